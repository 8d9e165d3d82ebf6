#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora::test
{

/** A mouse event on a component as the framework would deliver it, from the main mouse
    source, with the given modifier keys and buttons; no window is needed. */
juce::MouseEvent mouseEventOn (juce::Component& component, juce::ModifierKeys mods,
                               juce::Point<float> position = {}, juce::Point<float> downPosition = {});

/** A wheel turn of the given deltas. */
juce::MouseWheelDetails wheelTurn (float deltaX, float deltaY);

/** A component that counts the wheel events that reach it, as a knob's parent would. */
class WheelCatcher : public juce::Component
{
public:
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheelEvents; }

    int wheelEvents = 0;
};

} // namespace velmora::test
