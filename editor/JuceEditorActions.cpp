/*
 * Turns the window's user input into parameter changes. Each listener callback finds the child
 * that called it by comparing pointers, first against the window-wide controls and then against
 * each band strip's controls, and sends a normalised value through setParameter. Buttons with more
 * than two states open choice menus whose result is applied later, and only if the window still
 * exists. The A/B button swaps or copies the whole parameter array between the processor's two
 * stored sets. A crossover thumb's position is sent only when it differs from agreedCrossovers,
 * which the refresh writes as well.
 */
#include "editor/JuceEditor.h"

#include "editor/BandParameters.h"
#include "editor/ChoiceMenu.h"
#include "editor/EditorComponents.h"
#include "editor/SettingsMenu.h"
#include "processor/JucePlugin.h"

#include <cmath>

namespace velmora
{
namespace
{
    // The toggle state as a normalised on/off value: 1 when on, 0 when off.
    float stateOf (const juce::Button& button) noexcept { return button.getToggleState() ? 1.0f : 0.0f; }

    /** 6 -> 12 -> 18 -> 6 dB full scale. */
    float nextGainReductionScale (float normalisedValue) noexcept
    {
        // Doubling puts the three scales on whole steps of the normalised range. Each case returns
        // the normalised position of the next larger scale, and an unknown step falls back to the
        // smallest scale, 0.
        switch (stepToInt (normalisedValue + normalisedValue))
        {
            case grScale6dB:  return 0.5f;
            case grScale12dB: return 1.0f;
            default:          return 0.0f;
        }
    }
} // namespace

// The processor's index-based getParameter and setParameterNotifyingHost are deprecated in JUCE,
// so the warnings are silenced for these two wrappers only.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

void JuceEditor::setParameter (int index, float normalisedValue)
{
    // Tells the host as well as setting the value, so a user's change can be recorded as
    // automation.
    plugin.setParameterNotifyingHost (index, normalisedValue);
}

float JuceEditor::getParameter (int index) const
{
    return plugin.getParameter (index);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

//==============================================================================
void JuceEditor::sliderValueChanged (juce::Slider* slider)
{
    // Each slider handled here must run over the normalised 0..1 range, because its value is sent
    // unchanged.
    const auto send = [this, slider] (int index) { setParameter (index, static_cast<float> (slider->getValue())); };

    if (slider == outputGainSlider)
        return send (fxVolGain);

    for (int band = 0; band < numBandStrips; ++band)
    {
        const auto& strip = bands[static_cast<size_t> (band)];
        const auto p = BandParameters::of (band);

        // Pairs each strip knob with its parameter index. The first pointer match returns, and a
        // slider found in no strip sends nothing.
        const std::pair<const juce::Slider*, int> sliders[] {
            { strip.ratioSlider, p.ratio }, { strip.thresholdSlider, p.threshold }, { strip.knee1Slider, p.knee1 },
            { strip.knee2Slider, p.knee2 }, { strip.attackSlider, p.attack }, { strip.releaseSlider, p.release },
            { strip.makeupSlider, p.makeup }, { strip.linkSlider, p.link }
        };

        for (const auto& [candidate, index] : sliders)
            if (slider == candidate)
                return send (index);
    }
}

void JuceEditor::valueChanged (juce::Value& value)
{
    // Two separate checks rather than else-if. sendCrossoverMove sends nothing when the position
    // equals agreedCrossovers, so the refresh's own thumb moves do not go back to the processor.
    if (value.refersToSameSourceAs (crossoverFreq1Value))
        sendCrossoverMove (0);

    if (value.refersToSameSourceAs (crossoverFreq2Value))
        sendCrossoverMove (1);
}

void JuceEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (int band = 0; band < numBandStrips; ++band)
    {
        const auto& strip = bands[static_cast<size_t> (band)];

        // A click on either gain-reduction meter of a band advances that band's scale. The meters
        // show the new scale only after refreshFromProcessor reads the parameter back into
        // grScaleDb.
        if (source == strip.grMeterLeft || source == strip.grMeterRight)
        {
            const auto index = BandParameters::of (band).grScale;
            setParameter (index, nextGainReductionScale (getParameter (index)));
        }
    }
}

void JuceEditor::buttonClicked (juce::Button* button)
{
    // Window-wide buttons are checked before the band loop. Every branch returns, so a click is
    // handled once.
    if (button == bypassButton)   return setParameter (fxBypass, stateOf (*button));
    if (button == setABButton)    return switchOrCopyABSets();
    if (button == monitorButton)  return showChoiceMenu (*button, fxListen, ChoiceMenu::monitor);
    if (button == settingsButton) return showSettingsMenu();

    for (int band = 0; band < numBandStrips; ++band)
    {
        const auto& strip = bands[static_cast<size_t> (band)];
        const auto p = BandParameters::of (band);

        if (button == strip.autoAttackButton)   return setParameter (p.autoAttack, stateOf (*button));
        if (button == strip.autoReleaseButton)  return setParameter (p.autoRelease, stateOf (*button));
        if (button == strip.soloButton)         return soloClicked (band);
        if (button == strip.modeButton)         return showChoiceMenu (*button, p.mode, ChoiceMenu::processingMode);
        if (button == strip.styleButton)        return showChoiceMenu (*button, p.style, ChoiceMenu::compressorStyle);

        if (button == strip.bandEnableButton)
        {
            const auto& enable = *strip.bandEnableButton;
            // The selected item's index becomes an even step of the normalised range. With three
            // items, item 2 sends 1.0 and item 1 sends 0.5. When the button is toggled off it
            // sends 0, the same value as item 0, and the refresh reverses this with stepToInt
            // (value * (items - 1)).
            const auto mode = static_cast<float> (enable.getSelectedItem()) / static_cast<float> (enable.getNumItems() - 1);
            return setParameter (p.enable, enable.getToggleState() ? mode : 0.0f);
        }
    }
}

void JuceEditor::labelTextChanged (juce::Label* label)
{
    if (label == crossoverFreqLabel1)
        setCrossoverFromText (*label, true);
    else if (label == crossoverFreqLabel2)
        setCrossoverFromText (*label, false);
}

//==============================================================================
void JuceEditor::soloClicked (int band)
{
    auto& solo = *bands[static_cast<size_t> (band)].soloButton;

    // The radio group alone would leave the soloed band's button on; a click on it
    // un-solos the band instead. Another band's click switches this one off through the
    // group, which calls back here for it.
    if (getParameter (BandParameters::of (band).solo) > 0.5f)
        solo.setToggleState (false, juce::dontSendNotification);

    setParameter (BandParameters::of (band).solo, stateOf (solo));
}

void JuceEditor::switchOrCopyABSets()
{
    // True when the click has just put the button on set B, meaning set B is to become the live
    // set.
    const auto setBBecomesLive = setABButton->getToggleState();

    if (juce::ModifierKeys::getCurrentModifiers().isCtrlDown())
    {
        // Copy: the live values stand in the other set as well; nothing changes audibly.
        for (size_t i = 0; i < static_cast<size_t> (numParameters); ++i)
        {
            const auto value = getParameter (static_cast<int> (i));
            plugin.storedSetA[i] = value;
            plugin.storedSetB[i] = value;
        }

        // Undoes the click's own toggle, so the button keeps naming the set that is still live.
        setABButton->setToggleState (! setBBecomesLive, juce::dontSendNotification);
        return;
    }

    // The live-set flag is sent first and then skipped in the loop, so the loaded set cannot
    // overwrite which set is live. The set being left still stores its own flag value.
    setParameter (fxEnaAB, setBBecomesLive ? 1.0f : 0.0f);

    auto& leftSet = setBBecomesLive ? plugin.storedSetA : plugin.storedSetB;
    auto& loadedSet = setBBecomesLive ? plugin.storedSetB : plugin.storedSetA;

    // Each index is stored before it is loaded, so every pair is swapped.
    for (size_t i = 0; i < static_cast<size_t> (numParameters); ++i)
    {
        const auto index = static_cast<int> (i);
        leftSet[i] = getParameter (index);

        if (index != fxEnaAB)
            setParameter (index, loadedSet[i]);
    }
}

void JuceEditor::showChoiceMenu (juce::Button& button, int parameterIndex, const ChoiceMenu& choices)
{
    // The host may close the window while the menu is open; the choice then goes nowhere.
    juce::Component::SafePointer<JuceEditor> editor (this);

    choices.build (getParameter (parameterIndex))
        .showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&button),
                        [editor, parameterIndex, &choices] (int itemId)
                        {
                            if (editor == nullptr)
                                return;

                            // An item id with no value, such as 0 for a dismissed menu, sends
                            // nothing.
                            if (const auto value = choices.valueOf (itemId))
                                editor->setParameter (parameterIndex, *value);
                        });
}

void JuceEditor::showSettingsMenu()
{
    settingsMenu->show (*settingsButton);
}

void JuceEditor::sendCrossoverMove (int thumb)
{
    const auto& thumbValue = thumb == 0 ? crossoverFreq1Value : crossoverFreq2Value;
    const auto position = static_cast<double> (thumbValue.getValue());
    auto& agreed = agreedCrossovers[static_cast<size_t> (thumb)];

    // Example: the refresh puts a thumb at 0.3 and also records 0.3 as agreed, so the value's
    // later report finds no difference and sends nothing. NaN and infinite positions are never
    // sent.
    if (position != agreed && std::isfinite (position))
    {
        agreed = position;
        setParameter (thumb == 0 ? fxFreqCO1 : fxFreqCO2, static_cast<float> (position));
    }
}

void JuceEditor::sendCrossoverMoves()
{
    sendCrossoverMove (0);
    sendCrossoverMove (1);
}

void JuceEditor::setCrossoverFromText (juce::Label& label, bool lowerFrequency)
{
    const auto text = label.getText();
    // The text is parsed with the crossover slider's own text-to-value conversion.
    const auto value = crossOverSlider->getValueFromText (text);

    // An emptied label is taken as a cancelled edit, and text that reads as no number at
    // all (nan, inf beyond the clamp) must never reach the engine.
    if (text.trim().isNotEmpty() && std::isfinite (value))
    {
        // The slider gets no notification, and nudging of the other thumb is off. Sending the new
        // position is left to the thumb's value object and sendCrossoverMove.
        if (lowerFrequency)
            crossOverSlider->setMinValue (value, juce::dontSendNotification, false);
        else
            crossOverSlider->setMaxValue (value, juce::dontSendNotification, false);
    }

    // The label shows what the slider made of the text (clamped, in Hz or kHz).
    refreshCrossoverTexts();
}

} // namespace velmora
