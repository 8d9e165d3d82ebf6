#pragma once

#include "editor/controls/RangedRotarySlider.h"

namespace velmora
{

/** A band's sidechain link knob, in percent; its ends read "Split" and "Linked". */
class LinkSlider : public RangedRotarySlider
{
public:
    using RangedRotarySlider::RangedRotarySlider;

    juce::String getTextFromValue (double value) override;

    /** As for every knob, plus the knob's own words: "Linked" reads as fully linked. */
    double getValueFromText (const juce::String& text) override;
};

} // namespace velmora
