#pragma once

#include "editor/controls/RangedRotarySlider.h"

namespace velmora
{

/** A band's threshold knob, in dB. */
class ThresholdSlider : public RangedRotarySlider
{
public:
    using RangedRotarySlider::RangedRotarySlider;

    juce::String getTextFromValue (double value) override;
};

} // namespace velmora
