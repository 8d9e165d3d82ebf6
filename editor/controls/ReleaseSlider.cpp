/*
 * Labels the release knob through the shared millisecondsText formatter.
 */
#include "editor/controls/ReleaseSlider.h"

namespace velmora
{

juce::String ReleaseSlider::formatTime (double milliseconds) const
{
    return millisecondsText (milliseconds);
}

} // namespace velmora
