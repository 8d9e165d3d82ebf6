#include "editor/controls/LinkSlider.h"

namespace velmora
{

juce::String LinkSlider::getTextFromValue (double value)
{
    const auto shown = shownValue (value);

    if (shown == 0.0)
        return "Split";

    if (shown == 1.0)
        return "Linked";

    return juce::String::formatted ("%.0f", displayedNumber (value)) + " %";
}

double LinkSlider::getValueFromText (const juce::String& text)
{
    // "Split" already reads as 0, having no number; "Linked" would too, and flip the knob.
    if (text.trimStart().startsWithIgnoreCase ("link"))
        return 1.0;

    return RangedRotarySlider::getValueFromText (text);
}

} // namespace velmora
