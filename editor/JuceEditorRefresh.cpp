#include "editor/JuceEditor.h"

#include "editor/BandParameters.h"
#include "editor/ChoiceMenu.h"
#include "editor/EditorComponents.h"
#include "processor/JucePlugin.h"

#include <cmath>

namespace velmora
{
namespace
{
    /** Whether a change of this parameter (or of several) can change a transfer curve
        or the gains the graph shows. */
    bool changesTheGraph (int marker) noexcept
    {
        return (marker >= fxRatio1 && marker <= fxKnee23)
            || (marker >= fxVolGain && marker <= fxVolGainBand3)
            || marker >= numParameters;
    }

    bool isOn (float normalisedValue) noexcept { return normalisedValue > 0.5f; }

    /** 6, 12 or 18 dB; any scale other than the first two shows 18 dB. */
    int grScaleInDb (float normalisedValue) noexcept
    {
        switch (stepToInt (normalisedValue + normalisedValue))
        {
            case grScale6dB:  return 6;
            case grScale12dB: return 12;
            default:          return 18;
        }
    }

    /** A peak magnitude on the level meters' 60 dB scale: 0 dB full, -60 dB empty. */
    float levelOf (float peak) noexcept
    {
        const auto db = peak == 0.0f ? -144.0f : static_cast<float> (20.0 * std::log10 (static_cast<double> (peak)));
        return (0.0f - db) / -60.0f + 1.0f;
    }

    /** A label's text without telling its listeners (the crossover labels have one). */
    void showText (juce::Label& label, const juce::String& text)
    {
        label.setText (text, juce::dontSendNotification);
    }

    /** Item i of the list, or nothing when i lies outside it. */
    void showChoice (juce::Button& button, const juce::StringArray& texts, int i)
    {
        if (juce::isPositiveAndBelow (i, texts.size()))
            button.setButtonText (juce::translate (texts[i]));
    }

    const juce::StringArray modeTexts { "Var", "High" };
    const juce::StringArray styleTexts { "FF", "FB" };
} // namespace

//==============================================================================
void JuceEditor::timerCallback()
{
    const auto resets = plugin.getMeterResetCount();

    if (resets != meterResetsSeen || meterResetRequested.exchange (false))
    {
        meterResetsSeen = resets;
        resetMeterBars();
    }

    const auto marker = plugin.getChangedParameterForEditor();

    if (marker >= 0)
    {
        if (changesTheGraph (marker))
            graph->refresh();

        refreshFromProcessor();
        // Cleared only once the engine has taken the change; until then every tick
        // refreshes again.
        plugin.clearChangedParameterForEditor();
    }

    updateMeters();
}

void JuceEditor::refreshFromProcessor()
{
    bypassButton->setToggleState (isOn (getParameter (fxBypass)), juce::dontSendNotification);
    setABButton->setToggleState (isOn (getParameter (fxEnaAB)), juce::dontSendNotification);
    setABButton->setButtonText (juce::translate (setABButton->getToggleState() ? "Set B" : "Set A"));
    showChoice (*monitorButton, ChoiceMenu::monitor.items, ChoiceMenu::monitor.indexOf (getParameter (fxListen)));

    outputGainSlider->setValue (getParameter (fxVolGain), juce::dontSendNotification);

    for (int band = 0; band < numBandStrips; ++band)
        refreshBand (band);

    refreshCrossover();
    refreshModeAndStyleTexts();

    for (int band = 0; band < numBandStrips; ++band)
        grScaleDb[static_cast<size_t> (band)] = grScaleInDb (getParameter (BandParameters::of (band).grScale));
}

void JuceEditor::refreshBand (int band)
{
    const auto& strip = bands[static_cast<size_t> (band)];
    const auto p = BandParameters::of (band);

    const std::pair<juce::Slider*, int> knobs[] {
        { strip.ratioSlider, p.ratio }, { strip.thresholdSlider, p.threshold }, { strip.knee1Slider, p.knee1 },
        { strip.knee2Slider, p.knee2 }, { strip.attackSlider, p.attack }, { strip.releaseSlider, p.release },
        { strip.linkSlider, p.link }
    };

    for (const auto& [slider, index] : knobs)
        slider->setValue (getParameter (index), juce::dontSendNotification);

    strip.autoAttackButton->setToggleState (isOn (getParameter (p.autoAttack)), juce::dontSendNotification);
    strip.autoReleaseButton->setToggleState (isOn (getParameter (p.autoRelease)), juce::dontSendNotification);
    strip.attackSlider->setAutoMode (strip.autoAttackButton->getToggleState());
    strip.releaseSlider->setAutoMode (strip.autoReleaseButton->getToggleState());

    strip.makeupSlider->setValue (getParameter (p.makeup), juce::dontSendNotification);
    strip.soloButton->setToggleState (isOn (getParameter (p.solo)), juce::dontSendNotification);

    auto& enable = *strip.bandEnableButton;
    const auto bandMode = stepToInt (getParameter (p.enable) * static_cast<float> (enable.getNumItems() - 1));
    enable.setToggleState (bandMode > 0, juce::dontSendNotification);
    enable.setSelectedItem (bandMode);

    // Linking only means something while both channels are compressed together; a band
    // that is off keeps what its last mode showed.
    const auto stereo = enable.getSelectedItem() == bandModeLR;
    const auto variableLinking = stepToInt (getParameter (p.mode)) == variableLink;
    strip.modeButton->setVisible (stereo);
    strip.linkLabel->setVisible (stereo && variableLinking);
    strip.linkSlider->setVisible (stereo && variableLinking);
}

void JuceEditor::refreshCrossover()
{
    // A user's move whose notification has not arrived yet would be lost under the
    // processor's values.
    sendCrossoverMoves();

    // Both thumbs at once: one at a time, the slider would hold the first against the
    // other's old position (a lower crossover restored above the shown upper one would
    // land on it).
    crossOverSlider->setMinAndMaxValues (getParameter (fxFreqCO1), getParameter (fxFreqCO2), juce::dontSendNotification);
    agreedCrossovers = { crossOverSlider->getMinValue(), crossOverSlider->getMaxValue() };
    refreshCrossoverTexts();
}

void JuceEditor::refreshCrossoverTexts()
{
    showText (*crossoverFreqLabel1, crossOverSlider->getTextFromValue (crossOverSlider->getMinValue()));
    showText (*crossoverFreqLabel2, crossOverSlider->getTextFromValue (crossOverSlider->getMaxValue()));
}

void JuceEditor::refreshModeAndStyleTexts()
{
    for (int band = 0; band < numBandStrips; ++band)
        showChoice (*bands[static_cast<size_t> (band)].styleButton, styleTexts, stepToInt (getParameter (BandParameters::of (band).style)));

    for (int band = 0; band < numBandStrips; ++band)
        showChoice (*bands[static_cast<size_t> (band)].modeButton, modeTexts, stepToInt (getParameter (BandParameters::of (band).mode)));
}

//==============================================================================
void JuceEditor::updateMeters()
{
    updateScaleTexts();

    auto& values = plugin.meterValues;
    updateLevelMeter (meterOutputLeft, *outputLevelMeterLeft);
    updateLevelMeter (meterOutputRight, *outputLevelMeterRight);

    // Lighting a lamp also clears its click latch: a click on a lamp whose channel
    // clips again in the same tick does not count.
    if (values[meterOutputLeft] > 1.0f)
        clipMeterLeft->setPeak (true);

    if (values[meterOutputRight] > 1.0f)
        clipMeterRight->setPeak (true);

    for (int band = 0; band < numBandStrips; ++band)
    {
        const auto& strip = bands[static_cast<size_t> (band)];
        updateLevelMeter (meterBandPeakLeft1 + band, *strip.levelMeterLeft);
        updateLevelMeter (meterBandPeakRight1 + band, *strip.levelMeterRight);
    }

    for (int band = 0; band < numBandStrips; ++band)
    {
        const auto& strip = bands[static_cast<size_t> (band)];
        updateGainReductionMeter (meterGainReductionLeft1 + band, band, *strip.grMeterLeft);
        updateGainReductionMeter (meterGainReductionRight1 + band, band, *strip.grMeterRight);
    }

    for (auto& value : values)
        value = -1.0f;

    if (clipMeterLeft->wasClicked() || clipMeterRight->wasClicked())
    {
        clipMeterLeft->setPeak (false);
        clipMeterRight->setPeak (false);
    }
}

void JuceEditor::updateScaleTexts()
{
    for (int band = 0; band < numBandStrips; ++band)
    {
        const auto& strip = bands[static_cast<size_t> (band)];
        const auto fullScale = grScaleDb[static_cast<size_t> (band)];
        showText (*strip.grScale2Label, juce::String (fullScale / 3));
        showText (*strip.grScale4Label, juce::String (2 * fullScale / 3));
        showText (*strip.grScale6Label, juce::String (fullScale));
    }
}

void JuceEditor::updateLevelMeter (int slot, LevelMeter& meter)
{
    const float peak = plugin.meterValues[static_cast<size_t> (slot)];

    // -1: nothing new since the last read, so the bar stays where it is.
    if (peak >= 0.0f)
        meter.setLevel (levelOf (peak));
}

void JuceEditor::updateGainReductionMeter (int slot, int band, GRMeter& meter)
{
    const float reductionDb = plugin.meterValues[static_cast<size_t> (slot)];

    if (reductionDb >= 0.0f)
        meter.setValue (reductionDb / static_cast<float> (grScaleDb[static_cast<size_t> (band)]));
}

void JuceEditor::resetMeters()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        resetMeterBars();
    else
        meterResetRequested = true;
}

void JuceEditor::resetMeterBars()
{
    outputLevelMeterLeft->reset();
    outputLevelMeterRight->reset();

    for (auto& strip : bands)
    {
        strip.levelMeterLeft->reset();
        strip.levelMeterRight->reset();
    }

    for (auto& strip : bands)
    {
        strip.grMeterLeft->reset();
        strip.grMeterRight->reset();
    }
}

} // namespace velmora
