/*
 * setDelay keeps its own copy of the delay beside the framework's, and getTipFor checks that copy,
 * not the counter, to give no tip at neverMs.
 */
#include "editor/EditorTooltipWindow.h"

namespace velmora
{

EditorTooltipWindow::EditorTooltipWindow (int delay)
    : juce::TooltipWindow (nullptr, delay),
      delayMs (delay)
{
}

void EditorTooltipWindow::setDelay (int milliseconds)
{
    delayMs = milliseconds;
    setMillisecondsBeforeTipAppears (milliseconds);
}

juce::String EditorTooltipWindow::getTipFor (juce::Component& component)
{
    return delayMs == neverMs ? juce::String() : juce::TooltipWindow::getTipFor (component);
}

} // namespace velmora
