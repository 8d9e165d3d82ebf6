#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** A band's makeup gain or the output gain: a fader whose value 0 to 1 runs linearly from
    `minDb` to `maxDb`, shown in dB. Holding Shift makes the wheel step a tenth as large. */
class GainSlider : public juce::Slider
{
public:
    GainSlider (const juce::String& name, double minDb, double maxDb);

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    /** The typed text's leading number in dB, clamped into the gain range and normalised. */
    double getValueFromText (const juce::String& text) override;

    /** "%.1f dB" of the gain; "Off" at 0 when the range is not symmetric about 0 dB. */
    juce::String getTextFromValue (double value) override;

private:
    double minDb;
    double maxDb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GainSlider)
};

} // namespace velmora
