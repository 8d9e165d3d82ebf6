/*
 * Formats attack times: below 0.1 ms they read in whole microseconds, and otherwise in the shared
 * millisecond text.
 */
#include "editor/controls/AttackSlider.h"

namespace velmora
{

juce::String AttackSlider::formatTime (double milliseconds) const
{
    if (milliseconds < 0.1)
        return juce::String::formatted ("%.0f us", milliseconds * 1000.0);

    return millisecondsText (milliseconds);
}

} // namespace velmora
