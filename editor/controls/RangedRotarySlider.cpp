/*
 * Maps a knob's normalised 0-to-1 value linearly onto displayMin to displayMax and back; with a
 * range of -60 to 0 dB, value 0.25 shows -45. Typed text goes through the overridable typedNumber
 * before it is clamped and normalised.
 */
#include "editor/controls/RangedRotarySlider.h"

#include "editor/controls/ControlValues.h"

namespace velmora
{

RangedRotarySlider::RangedRotarySlider (const juce::String& name, const juce::Image& knob,
                                        double displayMinimum, double displayMaximum)
    : RotarySlider (name, knob), displayMin (displayMinimum), displayMax (displayMaximum)
{
}

double RangedRotarySlider::getValueFromText (const juce::String& text)
{
    return normaliseShownNumber (typedNumber (text), displayMin, displayMax);
}

double RangedRotarySlider::typedNumber (const juce::String& text) const
{
    return readTypedNumber (text);
}

double RangedRotarySlider::displayedNumber (double value) const
{
    return displayMin + (displayMax - displayMin) * shownValue (value);
}

} // namespace velmora
