#include "editor/controls/AutoModeRotarySlider.h"

#include "editor/controls/ControlValues.h"

#include <optional>

namespace velmora
{

namespace
{
    /** The micro prefix: "u" as any keyboard types it, the micro sign, and the Greek small
        mu that some keyboards and converters give for it. */
    bool isMicroPrefix (const juce::String& prefix)
    {
        return prefix == "u" || prefix == juce::String::charToString (0xb5) || prefix == juce::String::charToString (0x3bc);
    }

    /** A time in milliseconds from a number and the unit after it; nothing when the unit is
        not one of s, ms and us. Microseconds are divided by 1000, not multiplied by 0.001,
        so that "100 us" reads as exactly the time that "0.10 ms" does. */
    std::optional<double> toMilliseconds (double number, const juce::String& unit)
    {
        auto prefix = unit.toLowerCase();

        if (prefix.endsWith ("sec"))
            prefix = prefix.dropLastCharacters (3);
        else if (prefix.endsWith ("s"))
            prefix = prefix.dropLastCharacters (1);
        else
            return std::nullopt;

        if (prefix.isEmpty())
            return number * 1000.0;

        if (prefix == "m")
            return number;

        if (isMicroPrefix (prefix))
            return number / 1000.0;

        return std::nullopt;
    }
} // namespace

void AutoModeRotarySlider::setAutoMode (bool shouldBeAuto)
{
    autoMode = shouldBeAuto;
    updateText();
    setEnabled (! autoMode);
}

juce::String AutoModeRotarySlider::getTextFromValue (double value)
{
    if (autoMode)
        return "Auto";

    return formatTime (displayedNumber (value));
}

juce::String AutoModeRotarySlider::millisecondsText (double milliseconds)
{
    if (milliseconds < 1.0)
        return juce::String::formatted ("%.2f ms", milliseconds);

    if (milliseconds < 10.0)
        return juce::String::formatted ("%.1f ms", milliseconds);

    return juce::String::formatted ("%.0f ms", milliseconds);
}

double AutoModeRotarySlider::typedNumber (const juce::String& text) const
{
    const auto typed = splitTypedNumber (text);
    return toMilliseconds (typed.number, typed.rest).value_or (typed.number);
}

} // namespace velmora
