#pragma once

#include "editor/meters/MeterBar.h"

namespace velmora
{

/** A gain-reduction bar: grows from the top (or from the left when lying). A click
    changes nothing in the bar; it is announced through the change broadcaster, so the
    owner can, for instance, cycle the meter's full scale. */
class GRMeter : public MeterBar,
                public juce::ChangeBroadcaster
{
public:
    GRMeter (const juce::Image& lit, const juce::Image& background, bool horizontal);
    ~GRMeter() override;

    /** Message thread. The share of the full scale: 0 lights nothing, 1 the whole bar;
        values outside are clamped. */
    void setValue (float newValue) { moveTo (newValue); }

    float getValue() const noexcept { return getAmount(); }

    void mouseDown (const juce::MouseEvent& event) override;
};

} // namespace velmora
