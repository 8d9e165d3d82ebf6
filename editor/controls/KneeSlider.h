#pragma once

#include "editor/controls/RangedRotarySlider.h"

namespace velmora
{

/** A band's knee 1 or knee 2 knob, in percent; 0 reads "Off". */
class KneeSlider : public RangedRotarySlider
{
public:
    using RangedRotarySlider::RangedRotarySlider;

    juce::String getTextFromValue (double value) override;
};

} // namespace velmora
