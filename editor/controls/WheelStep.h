#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** Turns a slider by one wheel event the way the editor's knobs and faders do: the wheel
    moves the slider's proportion of travel by 0.15 per unit of delta (stopping at the ends),
    and the value moves by at least one interval step, the step scaled by `stepScale` (a
    fine step below 1). Listeners are told asynchronously.

    Returns false when the event is not the slider's to take: the slider is disabled, has a
    two-value style or has its wheel turned off. The caller then passes it to the parent. */
bool stepSliderByWheel (juce::Slider& slider, const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel, double stepScale);

} // namespace velmora
