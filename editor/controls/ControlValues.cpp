/*
 * Helpers shared by the controls that read typed numbers and keep values inside their ranges.
 */
#include "editor/controls/ControlValues.h"

#include <cmath>

namespace velmora
{

double readTypedNumber (const juce::String& text)
{
    return splitTypedNumber (text).number;
}

TypedNumber splitTypedNumber (const juce::String& text)
{
    auto afterNumber = text.getCharPointer();
    const auto number = juce::CharacterFunctions::readDoubleValue (afterNumber);
    // readDoubleValue moves afterNumber past what it read, so the rest is exactly what follows the
    // number. A NaN reading becomes 0.
    return { std::isnan (number) ? 0.0 : number, juce::String (afterNumber).trim() };
}

double normaliseShownNumber (double shown, double low, double high)
{
    // The negated comparison also rejects NaN bounds.
    if (! (high > low) || std::isnan (shown))
        return 0.0;

    const auto clamped = juce::jlimit (low, high, shown);
    // The outer clamp keeps rounding from leaving 0 to 1.
    return juce::jlimit (0.0, 1.0, (clamped - low) / (high - low));
}

double finiteValue (double value, double low, double high)
{
    if (std::isnan (value))
        return low;

    if (std::isinf (value))
        return value > 0.0 ? high : low;

    return value;
}

} // namespace velmora
