#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** A knob drawn from a bitmap with a grey pointer turning over a 288-degree arc: clockwise
    from 7 o'clock at proportion 0 through 12 o'clock at 0.5 to 5 o'clock at 1. The knob
    sits at the bottom of the component, below the slider's text box; the look-and-feel's
    rotary drawing is not used. Works on the normalised value 0 to 1. */
class RotarySlider : public juce::Slider
{
public:
    RotarySlider (const juce::String& name, const juce::Image& knob);
    ~RotarySlider() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The slider's proportion of travel for a value, 0 to 1 and never NaN whatever the
        value: a NaN counts as the minimum, values beyond the range stop at its ends. */
    double valueToProportionOfLength (double value) override;

    /** The pointer's angle in radians, clockwise from straight up, for the current value. */
    float getPointerAngle();

protected:
    /** The value that texts and drawing show: a non-finite value is taken into the range. */
    double shownValue (double value) const;

private:
    juce::Image knobFace;
    juce::Image scaledKnobFace;
    int knobSize;
    float rotaryStart = 3.7699115f; // 1.2 pi
    float rotaryEnd = 8.796459f;    // 2.8 pi

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotarySlider)
};

} // namespace velmora
