#pragma once

#include "editor/controls/RangedRotarySlider.h"

namespace velmora
{

/** A knob whose travel is split at half: the lower half runs linearly from value 0 up to
    the mid value, the upper half along a parabola from the mid value up to the slider's
    maximum. Puts a chosen value (ratio 2, 40 ms, 500 ms) at 12 o'clock while keeping the
    whole range reachable. */
class TwoSegmentRotarySlider : public RangedRotarySlider
{
public:
    using RangedRotarySlider::RangedRotarySlider;

    /** The value at half travel. Takes effect at the next mapping call. */
    void setMidValue (double newMidValue) { midValue = newMidValue; }
    double getMidValue() const noexcept { return midValue; }

    double proportionOfLengthToValue (double proportion) override;
    double valueToProportionOfLength (double value) override;

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    /** The mid value as the mapping uses it: inside [0, maximum]; a non-finite one counts
        as half the maximum. */
    double usableMidValue() const;

    double midValue = 0.5;
};

} // namespace velmora
