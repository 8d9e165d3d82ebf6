#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The window's tooltip window, with tips that can be switched off.

    Off is a delay of "never", 0x7fffffff ms. The framework adds the delay to its 32-bit
    millisecond counter, which wraps once the computer has been up for about 25 days; the
    sum then lies in the past and tips would show at once. So while tips are off this
    window has no tip for any component, whatever the counter says.
*/
class EditorTooltipWindow : public juce::TooltipWindow
{
public:
    static constexpr int neverMs = 0x7fffffff;

    explicit EditorTooltipWindow (int delayMs);

    /** How long the mouse rests on a component before its tip shows; neverMs: no tips. */
    void setDelay (int milliseconds);
    int getDelay() const noexcept { return delayMs; }

    juce::String getTipFor (juce::Component& component) override;

private:
    int delayMs;
};

} // namespace velmora
