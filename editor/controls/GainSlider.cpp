/*
 * A fader for gain in dB: its 0–1 value maps linearly onto the dB range. Wheel steps go through a
 * shared helper, with Shift shrinking the step.
 */
#include "editor/controls/GainSlider.h"

#include "editor/controls/ControlValues.h"
#include "editor/controls/WheelStep.h"

#include <cmath>

namespace velmora
{

GainSlider::GainSlider (const juce::String& name, double minimumDb, double maximumDb)
    : juce::Slider (name), minDb (minimumDb), maxDb (maximumDb)
{
    setSliderStyle (juce::Slider::LinearVertical);
    setRange (0.0, 1.0);
}

void GainSlider::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    const auto stepScale = event.mods.isShiftDown() ? 0.1 : 1.0;

    // A wheel event the helper does not use goes to the Component default, which passes it on to
    // the parent.
    if (! stepSliderByWheel (*this, event, wheel, stepScale))
        juce::Component::mouseWheelMove (event, wheel);
}

double GainSlider::getValueFromText (const juce::String& text)
{
    return normaliseShownNumber (readTypedNumber (text), minDb, maxDb);
}

juce::String GainSlider::getTextFromValue (double value)
{
    const auto shown = finiteValue (value, getMinimum(), getMaximum());

    // On -60 to 12 dB, 0 reads "Off" instead of "-60.0 dB". On -12 to 12 dB it reads "-12.0 dB".
    if (shown == 0.0 && std::abs (maxDb) != std::abs (minDb))
        return "Off";

    // On -12 to 12 dB, 0.5 gives -12 + 24 × 0.5 = "0.0 dB".
    return juce::String::formatted ("%.1f dB", minDb + (maxDb - minDb) * shown);
}

} // namespace velmora
