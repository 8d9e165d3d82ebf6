/*
 * Converts between the crossover slider's 0–1 positions and frequencies on a log10 axis between
 * the two limits. It also parses typed frequencies that may use "k". logRange, the axis width in
 * decades, is computed once in the constructor, and both conversions check it before using it.
 */
#include "editor/controls/CrossOverSlider.h"

#include "editor/controls/ControlValues.h"

#include <cmath>

namespace velmora
{

namespace
{
    /** Hz from typed text: "120", "2500 Hz", "2.5k", "2.5 kHz", "2k5", "2k25" (2250 Hz). */
    double readTypedFrequency (const juce::String& text)
    {
        const auto lower = text.toLowerCase();
        const auto k = lower.indexOfChar ('k');

        // Text without a k, with k first, or with more than one k is read as plain hertz.
        if (k <= 0 || k != lower.lastIndexOfChar ('k'))
            return readTypedNumber (text);

        const auto thousands = readTypedNumber (text.substring (0, k));
        const auto decimals = text.substring (k + 1).trimStart().initialSectionContainingOnly ("0123456789");
        // Digits after the k become decimals: "2k25" gives (2 + 0.25) × 1000 = 2250 Hz. In "2.5
        // kHz" no digits follow the k, so the text after it adds 0, giving 2500.
        return (thousands + ("0." + decimals).getDoubleValue()) * 1000.0;
    }
} // namespace

CrossOverSlider::CrossOverSlider (const juce::String& name, double minimumFreq, double maximumFreq)
    : juce::Slider (name),
      minFreq (minimumFreq),
      maxFreq (maximumFreq),
      logRange (std::log10 (maximumFreq / minimumFreq))
{
    setSliderStyle (juce::Slider::TwoValueHorizontal);
    setRange (0.0, 1.0);
}

double CrossOverSlider::frequencyForValue (double value) const
{
    const auto position = finiteValue (value, 0.0, 1.0);

    // Equal, reversed or zero limits give a zero, negative or non-finite range, and then every
    // value maps to the lower limit.
    if (! (std::isfinite (logRange) && logRange > 0.0))
        return minFreq;

    // From 20 Hz to 20000 Hz logRange is 3, so position 0.5 gives 20 × 10^1.5 ≈ 632 Hz.
    return minFreq * std::pow (10.0, position * logRange);
}

juce::String CrossOverSlider::getTextFromValue (double value)
{
    const auto frequency = frequencyForValue (value);

    if (frequency < 1000.0)
        return juce::String::formatted ("%.0f Hz", frequency);

    return juce::String::formatted ("%.1f kHz", frequency / 1000.0);
}

double CrossOverSlider::getValueFromText (const juce::String& text)
{
    const auto frequency = readTypedFrequency (text);

    if (! (std::isfinite (logRange) && logRange > 0.0) || std::isnan (frequency))
        return 0.0;

    const auto clamped = juce::jlimit (minFreq, maxFreq, frequency);
    // This is the inverse of frequencyForValue: with the same axis, 632 Hz returns about 0.5.
    return juce::jlimit (0.0, 1.0, std::log10 (clamped / minFreq) / logRange);
}

} // namespace velmora
