/*
 * Draws a bitmap knob with a turning pointer and keeps every mapping finite. A value passes
 * through shownValue, then becomes a proportion clamped to 0 to 1, then an angle between
 * rotaryStart and rotaryEnd. resized must run before paint, so that the scaled face and knobSize
 * match the bounds.
 */
#include "editor/controls/RotarySlider.h"

#include "editor/controls/ControlValues.h"

#include <cmath>

namespace velmora
{

RotarySlider::RotarySlider (const juce::String& name, const juce::Image& knob)
    : juce::Slider (name),
      knobFace (knob),
      knobSize (juce::jmin (getWidth(), getHeight()))
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setRange (0.0, 1.0);
}

RotarySlider::~RotarySlider() = default;

double RotarySlider::shownValue (double value) const
{
    return finiteValue (value, getMinimum(), getMaximum());
}

double RotarySlider::valueToProportionOfLength (double value)
{
    const auto proportion = juce::Slider::valueToProportionOfLength (shownValue (value));
    // A zero-width range makes the base mapping NaN or infinite, and such a knob draws at the
    // start of its arc.
    return std::isfinite (proportion) ? juce::jlimit (0.0, 1.0, proportion) : 0.0;
}

float RotarySlider::getPointerAngle()
{
    const auto proportion = static_cast<float> (valueToProportionOfLength (getValue()));
    // Proportion 0.5 gives 2 pi, straight up; the whole arc spans 1.6 pi, or 288 degrees.
    return rotaryStart + (rotaryEnd - rotaryStart) * proportion;
}

void RotarySlider::paint (juce::Graphics& g)
{
    const auto angle = getPointerAngle();

    // A hovered knob draws fully opaque and any other at 0.8; a disabled knob halves that to 0.5
    // or 0.4.
    auto opacity = isMouseOver (false) ? 1.0f : 0.8f;

    if (! isEnabled())
        opacity *= 0.5f;

    g.setOpacity (opacity);
    g.drawImageAt (scaledKnobFace, 0, getHeight() - knobSize);

    // Setting a colour replaces the dimmed fill: the pointer keeps its own half alpha.
    g.setColour (juce::Colour (0x80808080));

    const auto radius = juce::jmin (getWidth() / 2, getHeight() / 2);
    juce::Path pointer;
    pointer.addLineSegment ({ 0.0f, 0.0f, 0.0f, -static_cast<float> (radius - 2) }, 2.0f);

    const auto halfKnob = static_cast<float> (knobSize) / 2.0f;
    g.fillPath (pointer, juce::AffineTransform::rotation (angle)
                             .translated (static_cast<float> (getWidth()) - halfKnob,
                                          static_cast<float> (getHeight()) - halfKnob));
}

void RotarySlider::resized()
{
    knobSize = juce::jmin (getWidth(), getHeight());

    // A zero size or an empty face leaves the previous scaled face in place.
    if (knobSize != 0 && knobFace.isValid())
        scaledKnobFace = knobFace.rescaled (knobSize, knobSize, juce::Graphics::highResamplingQuality);

    juce::Slider::resized();
}

} // namespace velmora
