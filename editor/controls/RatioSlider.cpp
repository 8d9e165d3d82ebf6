/*
 * Shows fewer decimals as the ratio grows: 2.5 reads "2.50 : 1", 25 reads "25.0 : 1", exactly 100
 * reads "Inf : 1", and anything above it a whole number.
 */
#include "editor/controls/RatioSlider.h"

namespace velmora
{

juce::String RatioSlider::getTextFromValue (double value)
{
    const auto ratio = displayedNumber (value);

    if (ratio < 10.0)
        return juce::String::formatted ("%.2f : 1", ratio);

    if (ratio < 100.0)
        return juce::String::formatted ("%.1f : 1", ratio);

    if (ratio == 100.0)
        return "Inf : 1";

    return juce::String::formatted ("%.0f : 1", ratio);
}

} // namespace velmora
