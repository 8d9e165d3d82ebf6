#pragma once

#include "editor/controls/TwoSegmentRotarySlider.h"

namespace velmora
{

/** A band's ratio knob; a shown ratio of exactly 100 reads "Inf : 1" (limiting). */
class RatioSlider : public TwoSegmentRotarySlider
{
public:
    using TwoSegmentRotarySlider::TwoSegmentRotarySlider;

    juce::String getTextFromValue (double value) override;
};

} // namespace velmora
