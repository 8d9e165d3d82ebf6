#pragma once

#include "editor/BandStrip.h"
#include "editor/EditorTooltipWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace velmora
{

struct ChoiceMenu;
class CrossOverSlider;
class GainSlider;
class Graph;
class JucePlugin;
class LevelMeter;
class PeakMeter;
class SettingsMenu;

/** The plug-in's window: three band strips of knobs, buttons and meters, the
    gain-transfer graph, the output column, the crossover slider, A/B, bypass, settings
    and monitor buttons.

    It never listens to the processor: a 20 ms timer polls the processor's change marker
    and meter values and brings the children up to date without notifying anybody. User
    input goes the other way, through the listener callbacks, as normalised parameter
    values sent with setParameterNotifyingHost.

    Everything here runs on the message thread. Menus are shown without waiting, and
    their results are dropped once the window has gone.
*/
class JuceEditor : public juce::AudioProcessorEditor,
                   private juce::Timer,
                   public juce::Slider::Listener,
                   public juce::ChangeListener,
                   public juce::Value::Listener,
                   public juce::Button::Listener,
                   public juce::Label::Listener
{
public:
    explicit JuceEditor (JucePlugin& owner);
    ~JuceEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    // User actions
    void sliderValueChanged (juce::Slider* slider) override;
    void valueChanged (juce::Value& value) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (juce::Button* button) override;
    void labelTextChanged (juce::Label* label) override;

    //==============================================================================
    // Refresh from the processor
    /** One tick of the 20 ms refresh. */
    void timerCallback() override;

    /** Every control to the processor's parameter values, without notification. */
    void refreshFromProcessor();

    /** The meters to the engine's latest meter values, which are then marked as read. */
    void updateMeters();

    /** Empties the level and gain-reduction bars. Safe from any thread: called elsewhere
        than on the message thread it only leaves a request for the next tick. */
    void resetMeters();

    //==============================================================================
    /** Band strips 0 (low), 1 (mid) and 2 (high). */
    std::array<BandStrip, numBandStrips> bands;

    juce::TextButton* bypassButton = nullptr;
    Graph* graph = nullptr;
    juce::TextButton* settingsButton = nullptr;
    juce::TextButton* setABButton = nullptr;
    juce::TextButton* monitorButton = nullptr;
    LevelMeter* outputLevelMeterLeft = nullptr;
    LevelMeter* outputLevelMeterRight = nullptr;
    PeakMeter* clipMeterLeft = nullptr;
    PeakMeter* clipMeterRight = nullptr;
    juce::Label* outLabel = nullptr;
    GainSlider* outputGainSlider = nullptr;
    juce::Label* outputGainLabel = nullptr;
    juce::Label* outputLevelScale0Label = nullptr;
    juce::Label* outputLevelScale20Label = nullptr;
    juce::Label* outputLevelScale40Label = nullptr;
    juce::Label* outputLevelScale60Label = nullptr;
    CrossOverSlider* crossOverSlider = nullptr;
    juce::Label* crossoverLabel = nullptr;
    juce::Label* crossoverFreqLabel1 = nullptr;
    juce::Label* crossoverFreqLabel2 = nullptr;

    /** Full scale in dB (6, 12 or 18) of each band's gain-reduction meters. */
    std::array<int, numBandStrips> grScaleDb { 6, 6, 6 };

    EditorTooltipWindow& getTooltipWindow() noexcept { return tooltipWindow; }
    /** How long the mouse rests on a control before its tooltip shows; 0x7fffffff: never. */
    int getTooltipDelay() const noexcept { return tooltipWindow.getDelay(); }
    juce::ComponentBoundsConstrainer& getSizeLimits() noexcept { return resizeLimits; }
    juce::ResizableCornerComponent* getResizer() const noexcept { return resizer.get(); }
    SettingsMenu& getSettingsMenu() const noexcept { return *settingsMenu; }

    static constexpr int numChildren = numBandStrips * numBandChildren + numWindowChildren;

private:
    JucePlugin& plugin;

    // Window-wide set-up steps of the constructor, in the order they run.
    void createChildren();
    void createBandStrip (BandStrip& strip);
    void setUpTooltips();
    void setUpSliders();
    void setUpButtons();
    void setUpMeters();
    void setUpResizer();
    void setTooltipDelay (int milliseconds);

    /** The window-wide child that a row of the layout table places. */
    juce::Component* windowChild (WindowChild child) const;

    template <typename ComponentType, typename... Args>
    ComponentType* addChild (Args&&... args);

    juce::Label* addLabel (const juce::String& text, juce::Justification justification);

    // Refresh helpers
    void refreshBand (int band);
    void refreshCrossover();
    void refreshCrossoverTexts();
    void refreshModeAndStyleTexts();
    void resetMeterBars();
    void updateScaleTexts();
    void updateLevelMeter (int slot, LevelMeter& meter);
    void updateGainReductionMeter (int slot, int band, GRMeter& meter);

    // Action helpers
    void setParameter (int index, float normalisedValue);
    float getParameter (int index) const;
    void soloClicked (int band);
    void switchOrCopyABSets();
    void showChoiceMenu (juce::Button& button, int parameterIndex, const ChoiceMenu& choices);
    void showSettingsMenu();
    void setCrossoverFromText (juce::Label& label, bool lowerFrequency);
    void sendCrossoverMove (int thumb);
    void sendCrossoverMoves();

    /** Owners of all children, in the order of creation; they go in the same order. */
    std::vector<std::unique_ptr<juce::Component>> children;

    /** Where the children sit at the current size; the background follows it too. */
    EditorLayout layout;

    std::unique_ptr<juce::ResizableCornerComponent> resizer;
    juce::ComponentBoundsConstrainer resizeLimits;
    EditorTooltipWindow tooltipWindow { 700 };
    juce::Value crossoverFreq1Value;
    juce::Value crossoverFreq2Value;
    /** The crossover thumbs' positions as last taken from, or sent to, the processor.
        Their value objects report the refresh's moves as well as the user's, and later:
        only a position that differs from these is a user's move still to be sent. */
    std::array<double, 2> agreedCrossovers {};
    std::unique_ptr<SettingsMenu> settingsMenu;

    /** Set by resetMeters on a thread other than the message thread. */
    std::atomic<bool> meterResetRequested { false };
    /** How many resets of the processor's meters this window has shown. */
    unsigned int meterResetsSeen = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JuceEditor)
};

} // namespace velmora
