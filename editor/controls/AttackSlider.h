#pragma once

#include "editor/controls/AutoModeRotarySlider.h"

namespace velmora
{

/** A band's attack time knob, in milliseconds; times under 0.1 ms read in microseconds. */
class AttackSlider : public AutoModeRotarySlider
{
public:
    using AutoModeRotarySlider::AutoModeRotarySlider;

protected:
    juce::String formatTime (double milliseconds) const override;
};

} // namespace velmora
