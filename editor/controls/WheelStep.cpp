/*
 * Applies one wheel event to a juce::Slider. The turn becomes a change in proportion, the slider's
 * own proportionOfLengthToValue turns that into a target, and the value steps toward the target by
 * at least one interval.
 */
#include "editor/controls/WheelStep.h"

#include "editor/controls/ControlValues.h"

#include <cmath>

namespace velmora
{

namespace
{
    bool isTwoValueStyle (juce::Slider::SliderStyle style)
    {
        return style == juce::Slider::TwoValueHorizontal || style == juce::Slider::TwoValueVertical;
    }
} // namespace

bool stepSliderByWheel (juce::Slider& slider, const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel, double stepScale)
{
    if (! slider.isEnabled() || ! slider.isScrollWheelEnabled() || isTwoValueStyle (slider.getSliderStyle()))
        return false;

    const auto minimum = slider.getMinimum();
    const auto maximum = slider.getMaximum();

    // Returning true swallows the event: an empty range or a held mouse button takes no step and
    // passes nothing on.
    if (! (maximum > minimum) || event.mods.isAnyMouseButtonDown())
        return true;

    // The horizontal delta, negated, wins whenever it is non-zero; a deltaY of 0.5 becomes a
    // proportion change of 0.075.
    const auto turn = wheel.deltaX != 0.0f ? -wheel.deltaX : wheel.deltaY;
    const auto proportionChange = turn * 0.15f;

    if (! std::isfinite (proportionChange))
        return true;

    const auto current = juce::jlimit (minimum, maximum, finiteValue (slider.getValue(), minimum, maximum));
    const auto proportion = juce::jlimit (0.0, 1.0, slider.valueToProportionOfLength (current)
                                                        + static_cast<double> (proportionChange));
    const auto target = slider.proportionOfLengthToValue (proportion);

    if (! std::isfinite (target) || target == current)
        return true;

    // A fine step below one interval would be snapped straight back to where it started.
    const auto size = juce::jmax (slider.getInterval(), std::abs (target - current) * stepScale);
    const auto step = target < current ? -size : size;

    slider.setValue (slider.snapValue (current + step, juce::Slider::notDragging), juce::sendNotificationAsync);
    return true;
}

} // namespace velmora
