#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora
{

/** The editor window of a fresh processor at the given size, after a few seconds of a
    loud two-tone signal with the thresholds lowered: every meter shows signal, the gain
    reduction meters move and the output clips. Painted offscreen; needs no display. */
juce::Image renderEditorWithSignal (int width, int height);

} // namespace velmora
