/*
 * Shows the knee as a whole percentage, or "Off" when the shown value is zero.
 */
#include "editor/controls/KneeSlider.h"

namespace velmora
{

juce::String KneeSlider::getTextFromValue (double value)
{
    if (shownValue (value) == 0.0)
        return "Off";

    return juce::String::formatted ("%.0f", displayedNumber (value)) + " %";
}

} // namespace velmora
