#include "editor/controls/AutoModeRotarySlider.h"

namespace velmora
{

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

} // namespace velmora
