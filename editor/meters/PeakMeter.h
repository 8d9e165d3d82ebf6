#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** A clip lamp, lit or dark, that remembers a click until the next setPeak. The lamp
    itself never goes dark on a click: its owner reads the latch and decides. */
class PeakMeter : public juce::Component,
                  public juce::SettableTooltipClient
{
public:
    PeakMeter (const juce::Image& on, const juce::Image& off, bool horizontal);
    ~PeakMeter() override;

    /** Message thread. Lights or darkens the lamp and clears the click latch, whether
        the lamp changes or not. */
    void setPeak (bool on);

    bool isPeak() const noexcept { return peak; }
    bool wasClicked() const noexcept { return clicked; }
    bool isHorizontal() const noexcept { return horizontal; }

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    /** The picture for the lamp's state, stretched to the component's size the first
        time it is drawn at that size. */
    const juce::Image& pictureAtCurrentSize();

    juce::Image onImage;
    juce::Image offImage;
    juce::Image scaledOnImage;
    juce::Image scaledOffImage;
    bool horizontal;
    bool peak = false;
    bool clicked = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PeakMeter)
};

} // namespace velmora
