/*
 * Builds the editor window of a three-band compressor. Every control, meter and label is made in a
 * fixed order into one owning list. Each then gets its ranges, tooltips, listeners, meter decays
 * and size limits. The constructor then clamps the stored window size, fills every control from
 * the processor and starts a 20 ms timer. All sliders work on a normalised 0..1 value, and the
 * three band strips share one member layout. The tooltip delay comes from stored settings and
 * later from the settings menu's callback, and both go into one tooltip window.
 */
#include "editor/JuceEditor.h"

#include "editor/EditorComponents.h"
#include "editor/SettingsMenu.h"
#include "processor/JucePlugin.h"

#include <BinaryData.h>

namespace velmora
{
namespace
{
    // All three solo buttons share this radio group id as siblings in the editor, so switching one
    // on switches the others off and only one band is soloed at a time.
    constexpr int soloRadioGroup = 3;

    // ImageCache keys each image on its data pointer, so the knob and meter images are decoded
    // once and later calls get the cached image.
    juce::Image embeddedImage (const char* data, int size)
    {
        return juce::ImageCache::getFromMemory (data, size);
    }

    // Shared component names, given to every button and custom child of a kind when it is made.
    const juce::String toggleButtonName ("new toggle button");
    const juce::String textButtonName ("new button");
    const juce::String childComponentName ("new component");

    namespace tips
    {
        const char* const bypass = "The bypass button switches bypass on or off. The bypass is a soft bypass, disabling the plugin, the volume stage and the monitor setting.";
        const char* const settings = "The settings button opens the plugin settings menu.";
        const char* const setAB = "The set A/B button switches between settings A and B for comparison. All adjustments are automatically saved to the current set. Copying from one set to another is possible by pressing the Control key and the set A/B key at the same time.";
        const char* const mode = "The mode button opens the menu where the processing mode can be set. Variable Link: sidechain linking is adjustable from fully linked to fully split, while sharing the controls for the left and right channel. Highest Link: sidechains are linked and fed with the highest value of the left and right channel, while sharing the controls for the left and right channel.";
        // Between the two times stands an en dash (UTF-8).
        const char* const styleUtf8 = "The style button largely controls the character of the compressor. In feedback mode the sidechain signal is coming from the compressor output. This means that the sidechain is following the compressed signal and this results in a smoother overall behaviour. You will find that it is easier to set the threshold. In this mode there is also a two stage release. The first stage is always between 40 \xe2\x80\x93 80 msec, as a result of the compression level. The second stage is set by the release value. In feedforward mode the sidechain signal is coming from the compressor input. This results in a more aggressive behaviour.";
        const char* const monitor = "The monitor button controls what signal will be heard. You can monitor the output in stereo, the left and right channels individually or the mid and side channels.";
        const char* const graph = "The gain transfer display shows the transfer curve of the compressor. You can see the effect of the ratio, threshold and knees.";
        const char* const makeup = "The makeup slider controls the output gain of the compressor to make up for the gain reduction. The makeup value ranges from -18 dB to +18 dB.";
        const char* const grMeter = "The gain reduction meters show the amount of gain reduction.";
        const char* const crossover = "The crossover slider sets the crossover frequencies between the three bands. The phase correct Linkwitz-Riley crossover filters guarantee there are no phase cancellation problems around the crossover frequencies.";
        const char* const crossoverFreq1 = "The crossover frequency between the low and mid bands.";
        const char* const crossoverFreq2 = "The crossover frequency between the mid and high bands.";
        const char* const outputLevel = "The level meters show the peak level of the output signal.";
        const char* const bandLevel = "The band level meters show the peak level of the band output signal.";
        const char* const clip = "The clip indicator lights up if the output signal exceeds the maximum level. You can reset this indicator by clicking on it.";
        const char* const knee1 = "The knee 1 knob controls the shape of the first knee in the compression curve. If set to \"Off\" the transition between the non-compressed and the compressed area will be abrupt. This is a hard knee. If set to a larger value, up to 100%, the transition will be smoother, towards a soft knee. This way, the ratio will change less abrupt and this results in a less noticeable compression.";
        const char* const knee2 = "The knee 2 knob controls the shape of the second knee in the compression curve. If set to a value other than \"Off\" the ratio is restored towards 1:1 if the sound level increases above the threshold. If the level gets even higher, there will only be a gain shift and no more compression. This essentially limits the maximum gain reduction of the compressor.";
        const char* const threshold = "The threshold knob controls the sidechain level above which the compressor starts reducing gain. The threshold value ranges from -60dBfs to 0 dBfs.";
        const char* const attack = "The attack knob controls how fast the compressor reacts if the sidechain signal exceeds the threshold. The attack value ranges from 0 usec. to 1 sec.";
        const char* const release = "The release knob controls how fast the compressor restores if the sidechain signal has gone below the threshold. The release value ranges from 20 msec. to 5 sec.";
        const char* const ratio = "The ratio knob controls how much gain reduction will be applied if the signal exceeds the threshold. For example, with a ratio of 2:1 the output increases 1 dB for every 2 dB at the input. The maximum ratio is \"Inf\" and this sets the compressor in limiter mode.";
        const char* const autoAttack = "The auto attack button makes the attack time program dependent. This means that the attack time is reduced if gain reduction has occurred in the last 20 secs approximately. The auto attack value centres around 10 msecs.";
        const char* const autoRelease = "The auto release button makes the release time program dependent. This means that the release time is reduced on short peaks. If the gain reduction is high and/or lasted long, the release time is increased. This is similar to how our ears work, so maximum transparency can be achieved in this mode. The auto release time ranges from 500 msec. to 5 sec.";
        const char* const solo = "The solo button switches the solo mode for the band.";
        const char* const link = "The link knob controls the ratio of sidechain linking in Variable Link mode from fully split to fully linked and anything in between.";

        // band indexes the name table without a check, so it must be 0, 1 or 2, as the tooltip
        // loop passes.
        juce::String bandEnable (int band)
        {
            static const char* const bandNames[] { "low", "mid", "high" };
            return juce::String ("This switch toggles the ") + bandNames[band]
                 + " band compressor on or off. Right clicking opens the band mode menu. In this menu you can select between stereo, left, right, mid or side compression.";
        }
    } // namespace tips

    /** How a knob or fader of the editor moves, and where a double-click puts it. */
    struct SliderSetUp
    {
        // Slider style, and the step of the normalised 0..1 value; an interval of 0 leaves the
        // value continuous.
        juce::Slider::SliderStyle style;
        double interval;
        // Normalised value that a double-click returns the control to.
        double doubleClickValue;
    };

    // Every editor knob is a rotary control dragged vertically; only the step and the double-click
    // value differ.
    constexpr SliderSetUp knobWith (double interval, double doubleClickValue)
    {
        return { juce::Slider::RotaryVerticalDrag, interval, doubleClickValue };
    }

    // Over a -18..+18 dB span read linearly, a step of 1/360 is 36/360 = 0.1 dB, and 0.5 is the
    // middle, 0 dB.
    constexpr SliderSetUp gainSlider { juce::Slider::LinearVertical, 1.0 / 360.0, 0.5 };

    // Gives a control the normalised 0..1 range with its step and style, an editable 80x16 text
    // box above it, this editor as its listener and its double-click reset.
    void setUp (juce::Slider& slider, const SliderSetUp& how, juce::Slider::Listener& listener)
    {
        slider.setRange (0.0, 1.0, how.interval);
        slider.setSliderStyle (how.style);
        slider.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 80, 16);
        slider.addListener (&listener);
        slider.setDoubleClickReturnValue (true, how.doubleClickValue);
    }
} // namespace

// The children are built first because every setUp step and the tooltip setup use their pointers.
JuceEditor::JuceEditor (JucePlugin& owner)
    : juce::AudioProcessorEditor (owner),
      plugin (owner)
{
    createChildren();

    // The stored delay is applied before the settings menu exists; the menu changes it later only
    // through this callback, which reaches the same tooltip window.
    setTooltipDelay (SettingsMenu::getStoredTooltipDelay (*plugin.getSettings()));
    settingsMenu = std::make_unique<SettingsMenu> (plugin, *this, [this] (int milliseconds) { setTooltipDelay (milliseconds); });

    setUpTooltips();
    // Sliders get their 0..1 range here, before refreshFromProcessor below writes the processor's
    // values into them.
    setUpSliders();
    setUpButtons();
    setUpMeters();
    setUpResizer();

    // A size from a damaged settings file would otherwise open an unusable window.
    setSize (juce::jlimit (minimumEditorWidth, maximumEditorWidth, plugin.editorWidth),
             juce::jlimit (minimumEditorHeight, maximumEditorHeight, plugin.editorHeight));

    // Every control shows the processor's state before the window is first drawn.
    graph->refresh();
    refreshFromProcessor();
    updateMeters();
    // The processor's current reset count becomes the baseline that later counts are compared
    // with.
    meterResetsSeen = plugin.getMeterResetCount();
    // The timer ticks every 20 ms, 50 times a second, and starts last, once every child is built
    // and set up.
    startTimer (20);
}

JuceEditor::~JuceEditor()
{
    // The timer stops first so no tick reaches children while they are being torn down.
    stopTimer();
    setConstrainer (nullptr);   // the limits go before the editor base that points to them
    // Closes an About window that the menu opened; its answers go nowhere from now on.
    settingsMenu.reset();
    // The two Values are members that outlive this body, so the editor takes itself off their
    // listener lists here.
    crossoverFreq1Value.removeListener (this);
    crossoverFreq2Value.removeListener (this);

    // Destroys the children one by one in creation order, inside the body, so they all go before
    // any member of the editor is destroyed.
    for (auto& child : children)
        child.reset();
}

//==============================================================================
template <typename ComponentType, typename... Args>
ComponentType* JuceEditor::addChild (Args&&... args)
{
    // The children list owns each child; the raw pointer returned stays valid until the destructor
    // resets that entry.
    auto child = std::make_unique<ComponentType> (std::forward<Args> (args)...);
    auto* raw = child.get();
    // Each new child is stacked above the earlier ones, so creation order is also drawing order.
    addAndMakeVisible (*raw);
    children.push_back (std::move (child));
    return raw;
}

juce::Label* JuceEditor::addLabel (const juce::String& text, juce::Justification justification)
{
    // Labels carry translated text in an 11 pt plain font and cannot be edited. The black text and
    // clear background colours apply to a label's text editor, which only the crossover labels can
    // open once their editability is changed.
    auto* label = addChild<juce::Label> ("new label", juce::translate (text));
    label->setFont (juce::Font (11.0f, juce::Font::plain));
    label->setJustificationType (justification);
    label->setEditable (false, false, false);
    label->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    return label;
}

// Creation order fixes the stacking order and the total checked at the end. Part of each strip is
// made strip by strip, and the rest kind by kind across all three strips.
void JuceEditor::createChildren()
{
    const auto caption = juce::Justification::centred;
    const auto grScale = juce::Justification::centredRight;
    const auto levelScale = juce::Justification::centredLeft;

    // Each factory builds one kind of meter from a lit and an unlit image taken from the embedded
    // binary data through the image cache.
    const auto levelMeter = [this]
    {
        return addChild<LevelMeter> (embeddedImage (BinaryData::levelMeterLitImage, BinaryData::levelMeterLitImageSize),
                                     embeddedImage (BinaryData::levelMeterBackgroundImage, BinaryData::levelMeterBackgroundImageSize),
                                     false);
    };
    const auto grMeter = [this]
    {
        return addChild<GRMeter> (embeddedImage (BinaryData::grMeterLitImage, BinaryData::grMeterLitImageSize),
                                  embeddedImage (BinaryData::grMeterBackgroundImage, BinaryData::grMeterBackgroundImageSize),
                                  false);
    };
    const auto clipLamp = [this]
    {
        return addChild<PeakMeter> (embeddedImage (BinaryData::clipLampOnImage, BinaryData::clipLampOnImageSize),
                                    embeddedImage (BinaryData::clipLampOffImage, BinaryData::clipLampOffImageSize),
                                    false);
    };
    const auto textButton = [this] (const char* text)
    {
        auto* button = addChild<juce::TextButton> (textButtonName);
        button->setButtonText (juce::translate (text));
        return button;
    };

    bypassButton = textButton ("Bypass");
    graph = addChild<Graph> (this);
    settingsButton = textButton ("Settings");
    setABButton = textButton ("Set A");

    // In the first strip's pass, the output meters, the Out caption and the clip lamps come
    // between its left GR meter and its knobs. The output gain fader follows its makeup fader, so
    // these children stack among band 0's.
    for (int band = 0; band < numBandStrips; ++band)
    {
        auto& strip = bands[static_cast<size_t> (band)];
        strip.grMeterLeft = grMeter();

        if (band == 0)
        {
            outputLevelMeterLeft = levelMeter();
            outputLevelMeterRight = levelMeter();
            outLabel = addLabel ("Out", caption);
            clipMeterLeft = clipLamp();
            clipMeterRight = clipLamp();
        }

        // Adds the strip's captions, knobs, auto buttons and GR caption in one block.
        createBandStrip (strip);
        strip.levelMeterLeft = levelMeter();
        strip.levelMeterRight = levelMeter();
        strip.makeupSlider = addChild<GainSlider> (childComponentName, -18.0, 18.0);
        strip.makeupLabel = addLabel ("Makeup", caption);

        if (band == 0)
        {
            outputGainSlider = addChild<GainSlider> (childComponentName, -18.0, 18.0);
            outputGainLabel = addLabel ("Makeup", caption);
        }
    }

    // Each strip's level caption and right GR meter are made in passes of their own, so they come
    // after the first part of all three strips.
    for (auto& strip : bands)  strip.levelLabel = addLabel ("Level", caption);
    for (auto& strip : bands)  strip.grMeterRight = grMeter();

    // The same cached knob image serves every link knob.
    const auto knob = embeddedImage (BinaryData::knobImage, BinaryData::knobImageSize);

    for (auto& strip : bands)
    {
        strip.linkLabel = addLabel ("Link", caption);
        strip.linkSlider = addChild<LinkSlider> (childComponentName, knob, 0.0, 100.0);
    }

    for (auto& strip : bands)  strip.modeButton = textButton ("Var");
    for (auto& strip : bands)  strip.styleButton = textButton ("FF");
    for (auto& strip : bands)  strip.soloButton = textButton ("Solo");

    for (auto& strip : bands)
    {
        strip.grScale0Label = addLabel ("0", grScale);
        strip.grScale2Label = addLabel ("2", grScale);
        strip.grScale4Label = addLabel ("4", grScale);
        strip.grScale6Label = addLabel ("6", grScale);
    }

    for (auto& strip : bands)
    {
        strip.levelScale0Label = addLabel ("0", levelScale);
        strip.levelScale20Label = addLabel ("-20", levelScale);
        strip.levelScale40Label = addLabel ("-40", levelScale);
        strip.levelScale60Label = addLabel ("-60", levelScale);
    }

    outputLevelScale0Label = addLabel ("0", levelScale);
    outputLevelScale20Label = addLabel ("-20", levelScale);
    outputLevelScale40Label = addLabel ("-40", levelScale);
    outputLevelScale60Label = addLabel ("-60", levelScale);

    for (auto& strip : bands)
        strip.bandEnableButton = addChild<DropDownTextButton> (childComponentName);

    // The crossover slider is made with a 16 to 20000 span, while setUpSliders later gives its two
    // thumbs a continuous 0..1 range.
    crossOverSlider = addChild<CrossOverSlider> ("CrossOver", 16.0, 20000.0);

    // The two frequency readouts start empty and use a larger 15 pt font. Unlike the captions,
    // they can be edited on a single or double click, and losing focus keeps the typed text. The
    // editor listens for each edit.
    for (auto* label : { &crossoverFreqLabel1, &crossoverFreqLabel2 })
    {
        *label = addLabel ({}, juce::Justification::centredLeft);
        (*label)->setFont (juce::Font (15.0f, juce::Font::plain));
        (*label)->setEditable (true, true, false);
        (*label)->addListener (this);
    }

    monitorButton = textButton ("Output");
    crossoverLabel = addLabel ("Crossover", caption);

    // The number of adds above must equal numChildren, so adding or removing a child means
    // changing that constant too.
    jassert (children.size() == static_cast<size_t> (numChildren));
}

// The number pairs given to each knob are its own value spans: ratio 1..100, threshold -60..0,
// knees 0..100, attack 0..1000, release 1..5000. The slider range itself becomes 0..1 in
// setUpSliders.
void JuceEditor::createBandStrip (BandStrip& strip)
{
    const auto caption = juce::Justification::centred;
    // Fetched again for each strip, but the image cache hands back the same image each time.
    const auto knob = embeddedImage (BinaryData::knobImage, BinaryData::knobImageSize);

    strip.ratioLabel = addLabel ("Ratio", caption);
    strip.thresholdLabel = addLabel ("Threshold", caption);
    strip.knee1Label = addLabel ("Knee1", caption);
    strip.knee2Label = addLabel ("Knee2", caption);
    strip.attackLabel = addLabel ("Attack", caption);
    strip.releaseLabel = addLabel ("Release", caption);

    strip.ratioSlider = addChild<RatioSlider> (childComponentName, knob, 1.0, 100.0);
    strip.thresholdSlider = addChild<ThresholdSlider> (childComponentName, knob, -60.0, 0.0);
    strip.knee1Slider = addChild<KneeSlider> (childComponentName, knob, 0.0, 100.0);
    strip.knee2Slider = addChild<KneeSlider> (childComponentName, knob, 0.0, 100.0);
    strip.attackSlider = addChild<AttackSlider> (childComponentName, knob, 0.0, 1000.0);
    strip.releaseSlider = addChild<ReleaseSlider> (childComponentName, knob, 1.0, 5000.0);

    strip.autoAttackButton = addChild<juce::ToggleButton> (toggleButtonName);
    strip.autoReleaseButton = addChild<juce::ToggleButton> (toggleButtonName);
    strip.grLabel = addLabel ("GR", caption);
}

//==============================================================================
void JuceEditor::setTooltipDelay (int milliseconds)
{
    // Both the constructor and the settings menu's callback end here; neverMs switches all tips
    // off in the tooltip window.
    tooltipWindow.setDelay (milliseconds);
}

void JuceEditor::setUpTooltips()
{
    // The output meters and clip lamps exist once, so they get their tips outside the band loop.
    // Each strip then gets the same texts, except the enable switch, whose text names its band.
    bypassButton->setTooltip (tips::bypass);
    settingsButton->setTooltip (tips::settings);
    setABButton->setTooltip (tips::setAB);
    monitorButton->setTooltip (tips::monitor);
    graph->setTooltip (tips::graph);
    outputGainSlider->setTooltip (tips::makeup);
    crossOverSlider->setTooltip (tips::crossover);
    crossoverFreqLabel1->setTooltip (tips::crossoverFreq1);
    crossoverFreqLabel2->setTooltip (tips::crossoverFreq2);
    outputLevelMeterLeft->setTooltip (tips::outputLevel);
    outputLevelMeterRight->setTooltip (tips::outputLevel);
    clipMeterLeft->setTooltip (tips::clip);
    clipMeterRight->setTooltip (tips::clip);

    for (int band = 0; band < numBandStrips; ++band)
    {
        const auto& strip = bands[static_cast<size_t> (band)];
        strip.modeButton->setTooltip (tips::mode);
        // The style text holds a UTF-8 en dash, and a juce::String built straight from a char
        // pointer expects ASCII, so this one is decoded explicitly.
        strip.styleButton->setTooltip (juce::String::fromUTF8 (tips::styleUtf8));
        strip.makeupSlider->setTooltip (tips::makeup);
        strip.grMeterLeft->setTooltip (tips::grMeter);
        strip.grMeterRight->setTooltip (tips::grMeter);
        strip.levelMeterLeft->setTooltip (tips::bandLevel);
        strip.levelMeterRight->setTooltip (tips::bandLevel);
        strip.knee1Slider->setTooltip (tips::knee1);
        strip.knee2Slider->setTooltip (tips::knee2);
        strip.thresholdSlider->setTooltip (tips::threshold);
        strip.attackSlider->setTooltip (tips::attack);
        strip.releaseSlider->setTooltip (tips::release);
        strip.ratioSlider->setTooltip (tips::ratio);
        strip.autoAttackButton->setTooltip (tips::autoAttack);
        strip.autoReleaseButton->setTooltip (tips::autoRelease);
        strip.soloButton->setTooltip (tips::solo);
        strip.linkSlider->setTooltip (tips::link);
        // band runs 0..2 here, matching the name table in tips::bandEnable.
        strip.bandEnableButton->setTooltip (tips::bandEnable (band));
    }
}

void JuceEditor::setUpSliders()
{
    for (int band = 0; band < numBandStrips; ++band)
    {
        const auto& strip = bands[static_cast<size_t> (band)];
        // The high band's threshold has always moved in coarser steps (1/6 dB).
        const auto thresholdStep = band == 2 ? 1.0 / 360.0 : 1.0 / 600.0;

        // A ratio double-click goes to 0, the bottom of the 1..100 span, which is 1:1; read
        // linearly, the mid value 1/99 is a ratio of 2.
        setUp (*strip.ratioSlider, knobWith (0.0, 0.0), *this);
        strip.ratioSlider->setMidValue (1.0 / 99.0);
        // Read linearly over attack's 0..1000 span, 0.04 is 40 for both the double-click value and
        // the mid value.
        setUp (*strip.attackSlider, knobWith (0.0, 0.04), *this);
        strip.attackSlider->setMidValue (0.04);
        // Threshold steps over its 60 dB span are 60/600 = 0.1 dB for low and mid and 60/360 = 1/6
        // dB for high. Double-click goes to 1.0, the top of the span, 0 dB.
        setUp (*strip.thresholdSlider, knobWith (thresholdStep, 1.0), *this);
        // Over release's 1..5000 span, which is 4999 wide, 249/4999 lands on 250 and the mid value
        // 499/4999 on 500.
        setUp (*strip.releaseSlider, knobWith (0.0, 249.0 / 4999.0), *this);
        strip.releaseSlider->setMidValue (499.0 / 4999.0);
        // Knee and link steps of 0.01 are one unit of their 0..100 spans. Knees reset to 0, which
        // the knee tips call Off, and link resets to 1.0, the top of its span.
        setUp (*strip.knee1Slider, knobWith (0.01, 0.0), *this);
        setUp (*strip.knee2Slider, knobWith (0.01, 0.0), *this);
        setUp (*strip.linkSlider, knobWith (0.01, 1.0), *this);
        setUp (*strip.makeupSlider, gainSlider, *this);
    }

    setUp (*outputGainSlider, gainSlider, *this);

    // The editor listens on its own two Values. After referTo below, the slider's thumbs share
    // those Values' sources, so moving a thumb notifies the editor through them.
    crossoverFreq1Value.addListener (this);
    crossoverFreq2Value.addListener (this);
    crossOverSlider->setRange (0.0, 1.0, 0.0);
    crossOverSlider->setSliderStyle (juce::Slider::TwoValueHorizontal);
    // A zero-sized text box hides the slider's own readout, since the two editable labels carry
    // the frequencies, and double-click reset is off.
    crossOverSlider->setTextBoxStyle (juce::Slider::TextBoxLeft, false, 0, 0);
    crossOverSlider->setDoubleClickReturnValue (false, 0.0);
    crossOverSlider->getMinValueObject().referTo (crossoverFreq1Value);
    crossOverSlider->getMaxValueObject().referTo (crossoverFreq2Value);
    // The pair the slider holds right after linking becomes the first agreed pair of crossover
    // values.
    agreedCrossovers = { crossOverSlider->getMinValue(), crossOverSlider->getMaxValue() };
}

void JuceEditor::setUpButtons()
{
    bypassButton->setClickingTogglesState (true);
    setABButton->setClickingTogglesState (true);
    // Giving the on state the off state's text colour keeps the set A/B button looking the same
    // whichever set is active.
    setABButton->setColour (juce::TextButton::textColourOnId, setABButton->findColour (juce::TextButton::textColourOffId));

    for (auto& strip : bands)
    {
        strip.bandEnableButton->setClickingTogglesState (true);

        // The enable switch's menu items in order are Off, then the five that the band enable tip
        // calls stereo, left, right, mid and side; each is translated like the captions.
        for (const auto* item : { "Off", "LR", "L", "R", "M", "S" })
            strip.bandEnableButton->addItem (juce::translate (item));

        strip.soloButton->setClickingTogglesState (true);
        strip.soloButton->setRadioGroupId (soloRadioGroup);

        // Buttons that open menus fire on mouse down, so the menu appears on press rather than
        // after release.
        for (auto* menuButton : { static_cast<juce::Button*> (strip.bandEnableButton), static_cast<juce::Button*> (strip.modeButton),
                                  static_cast<juce::Button*> (strip.styleButton) })
            menuButton->setTriggeredOnMouseDown (true);

        // Each strip's six buttons report to the editor's button listener; the sliders were
        // already registered in setUp.
        for (auto* button : { static_cast<juce::Button*> (strip.autoAttackButton), static_cast<juce::Button*> (strip.autoReleaseButton),
                              static_cast<juce::Button*> (strip.modeButton), static_cast<juce::Button*> (strip.styleButton),
                              static_cast<juce::Button*> (strip.soloButton), static_cast<juce::Button*> (strip.bandEnableButton) })
            button->addListener (this);
    }

    settingsButton->setTriggeredOnMouseDown (true);
    monitorButton->setTriggeredOnMouseDown (true);

    // The window-wide buttons report to the same listener; settings and monitor also fire on
    // press, like the strip's menu buttons.
    for (auto* button : { bypassButton, settingsButton, setABButton, monitorButton })
        button->addListener (this);
}

void JuceEditor::setUpMeters()
{
    for (auto* meter : { outputLevelMeterLeft, outputLevelMeterRight })
    {
        // Output and band level meters share a decay of 0.01, while the gain reduction meters use
        // 1/15; each meter is reset after its decay is set.
        meter->setDecay (0.01f);
        meter->reset();
    }

    for (auto& strip : bands)
    {
        for (auto* meter : { strip.levelMeterLeft, strip.levelMeterRight })
        {
            meter->setDecay (0.01f);
            meter->reset();
        }

        for (auto* meter : { strip.grMeterLeft, strip.grMeterRight })
        {
            meter->setDecay (1.0f / 15.0f);
            meter->reset();
            // Only the gain reduction meters send change messages to the editor; the level meters
            // and clip lamps are not registered.
            meter->addChangeListener (this);
        }
    }
}

void JuceEditor::setUpResizer()
{
    // The corner and the host share these limits, the same ones the constructor clamps the stored
    // size to.
    resizeLimits.setSizeLimits (minimumEditorWidth, minimumEditorHeight, maximumEditorWidth, maximumEditorHeight);
    // Hosts that resize the window from outside obey the same limits as the corner.
    setConstrainer (&resizeLimits);

    // The corner resizer is kept outside the children list, so it is not counted in numChildren,
    // and it uses the same constrainer as the editor.
    resizer = std::make_unique<juce::ResizableCornerComponent> (this, &resizeLimits);
    addAndMakeVisible (*resizer);
}

} // namespace velmora
