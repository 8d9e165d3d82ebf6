/*
 * Maps travel in two pieces around usableMidValue, each the inverse of the other. Wheel turns go
 * through stepSliderByWheel, so each notch moves along the same curve.
 */
#include "editor/controls/TwoSegmentRotarySlider.h"

#include "editor/controls/WheelStep.h"

#include <cmath>

namespace velmora
{

double TwoSegmentRotarySlider::usableMidValue() const
{
    const auto maximum = juce::jmax (0.0, getMaximum());
    return std::isfinite (midValue) ? juce::jlimit (0.0, maximum, midValue) : 0.5 * maximum;
}

double TwoSegmentRotarySlider::proportionOfLengthToValue (double proportion)
{
    const auto mid = usableMidValue();
    const auto p = std::isfinite (proportion) ? juce::jlimit (0.0, 1.0, proportion) : 0.0;

    if (p <= 0.5)
        return 2.0 * p * mid;

    const auto above = p - 0.5;
    // With mid 0.2 and maximum 1, p 0.75 gives 0.2 + 0.8 x 4 x 0.0625 = 0.4.
    return mid + (juce::jmax (0.0, getMaximum()) - mid) * 4.0 * above * above;
}

double TwoSegmentRotarySlider::valueToProportionOfLength (double value)
{
    const auto mid = usableMidValue();
    const auto maximum = juce::jmax (0.0, getMaximum());
    const auto v = juce::jlimit (0.0, maximum, shownValue (value));

    if (v <= mid)
        return mid > 0.0 ? v / (2.0 * mid) : 0.0;

    // Reached only when v exceeds mid, so maximum - mid is positive here; 0.4 maps back to 0.75.
    return 0.5 + 0.5 * std::sqrt ((v - mid) / (maximum - mid));
}

void TwoSegmentRotarySlider::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (! stepSliderByWheel (*this, event, wheel, 1.0))
        juce::Component::mouseWheelMove (event, wheel);
}

} // namespace velmora
