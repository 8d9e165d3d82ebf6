#pragma once

#include "editor/controls/RotarySlider.h"

namespace velmora
{

/** A knob that shows its value 0 to 1 as a number between `displayMin` and `displayMax`
    (percent, dB, ratio or milliseconds) and reads typed text in that same unit. */
class RangedRotarySlider : public RotarySlider
{
public:
    RangedRotarySlider (const juce::String& name, const juce::Image& knob, double displayMin, double displayMax);

    /** The typed text's number in the display unit, clamped into the display range and
        normalised; text without a number gives the display minimum. */
    double getValueFromText (const juce::String& text) override;

    double getDisplayMin() const noexcept { return displayMin; }
    double getDisplayMax() const noexcept { return displayMax; }

protected:
    /** The number shown for a slider value (NaN and infinities taken into the range). */
    double displayedNumber (double value) const;

    /** The number typed text stands for in the display unit, before clamping: its leading
        number, whatever follows it. */
    virtual double typedNumber (const juce::String& text) const;

private:
    double displayMin;
    double displayMax;
};

} // namespace velmora
