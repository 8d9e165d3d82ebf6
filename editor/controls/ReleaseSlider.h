#pragma once

#include "editor/controls/AutoModeRotarySlider.h"

namespace velmora
{

/** A band's release time knob, in milliseconds. */
class ReleaseSlider : public AutoModeRotarySlider
{
public:
    using AutoModeRotarySlider::AutoModeRotarySlider;

protected:
    juce::String formatTime (double milliseconds) const override;
};

} // namespace velmora
