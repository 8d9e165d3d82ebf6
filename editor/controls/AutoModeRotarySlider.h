#pragma once

#include "editor/controls/TwoSegmentRotarySlider.h"

namespace velmora
{

/** A time knob (attack or release) that the band's automatic timing can take over: in auto
    mode it shows "Auto", is disabled and drawn at half opacity, and passes wheel events to
    its parent. Its value is kept and shown again when auto mode ends. */
class AutoModeRotarySlider : public TwoSegmentRotarySlider
{
public:
    using TwoSegmentRotarySlider::TwoSegmentRotarySlider;

    void setAutoMode (bool shouldBeAuto);
    bool isAutoMode() const noexcept { return autoMode; }

    juce::String getTextFromValue (double value) final;

protected:
    /** The text of a time in milliseconds, outside auto mode. */
    virtual juce::String formatTime (double milliseconds) const = 0;

    /** Milliseconds with two decimals below 1 ms, one below 10 ms, none above. */
    static juce::String millisecondsText (double milliseconds);

    /** A typed time in milliseconds: the leading number in the unit typed after it, "s",
        "ms" or "us" ("µs"), also spelt "sec", "msec", "usec", in any case. A bare number,
        or one followed by anything else, is milliseconds as on the other knobs. */
    double typedNumber (const juce::String& text) const override;

private:
    bool autoMode = false;
};

} // namespace velmora
