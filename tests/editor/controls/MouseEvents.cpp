/*
 * Builds mouse and wheel inputs that tests hand straight to a component's mouse handlers: a mouse
 * event on a component stamped with the current time, and a plain wheel turn.
 */
#include "editor/controls/MouseEvents.h"

namespace velmora::test
{

juce::MouseEvent mouseEventOn (juce::Component& component, juce::ModifierKeys mods,
                               juce::Point<float> position, juce::Point<float> downPosition)
{
    // Event time and mouse-down time are the same instant, with one click and no drag yet, so the
    // event reads as a fresh single press.
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                             now, downPosition, now, 1, false);
}

juce::MouseWheelDetails wheelTurn (float deltaX, float deltaY)
{
    juce::MouseWheelDetails wheel;
    wheel.deltaX = deltaX;
    wheel.deltaY = deltaY;
    wheel.isReversed = false;
    wheel.isSmooth = false;
    wheel.isInertial = false;
    return wheel;
}

} // namespace velmora::test
