#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The two-value slider that carries both crossover frequencies. Each of its values 0 to 1
    is a position on a logarithmic axis from `minFreq` to `maxFreq`. Its text conversions
    also serve the editor's two crossover frequency labels. */
class CrossOverSlider : public juce::Slider
{
public:
    CrossOverSlider (const juce::String& name, double minFreq, double maxFreq);

    /** Reads a frequency in Hz; a single "k" after a number means kHz, and digits after it
        are its decimals ("2k5" and "2.5 kHz" are 2500 Hz). Clamped into the axis. */
    double getValueFromText (const juce::String& text) override;

    /** Whole hertz below 1000 Hz ("120 Hz"), else kHz with one decimal ("2.5 kHz"). */
    juce::String getTextFromValue (double value) override;

    /** The frequency in Hz that a slider value stands for. */
    double frequencyForValue (double value) const;

private:
    double minFreq;
    double maxFreq;
    double logRange;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrossOverSlider)
};

} // namespace velmora
