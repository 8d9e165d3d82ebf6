#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace velmora
{

/** The common part of the level and gain-reduction bars: a lit picture drawn over an
    unlit one, both stretched once per size change, with a boundary that rises at once
    and falls by at most the decay per update. An update repaints only the strip between
    the old and the new boundary.

    Everything here runs on the message thread except reset(), which a processor may
    call from whatever thread the host releases its resources on: from another thread it
    only leaves a request that the message thread carries out before its next update (or
    when the owner's timer calls applyPendingReset()). So no other thread ever touches the
    component, and a reset asked for before an update is always applied before it.
*/
class MeterBar : public juce::Component,
                 public juce::SettableTooltipClient
{
public:
    ~MeterBar() override;

    /** The largest fall per update; takes effect at the next update. */
    void setDecay (float newDecay) noexcept { decay = newDecay; }
    float getDecay() const noexcept { return decay; }

    /** Empties the bar. Safe from any thread: on the message thread it happens at once,
        elsewhere it is carried out on the message thread before the next update. */
    void reset() noexcept;

    /** Message thread: carries out a reset that another thread asked for, if any. */
    void applyPendingReset();

    bool isResetPending() const noexcept { return resetRequested.load (std::memory_order_acquire); }

    bool isHorizontal() const noexcept { return horizontal; }

    /** The boundary between lit and unlit part, in pixels of the stretched pictures. */
    int getPosition() const noexcept { return position; }

    /** The area the last update or reset asked to repaint; empty when it asked for none. */
    juce::Rectangle<int> getLastRepaintArea() const noexcept { return lastRepaintArea; }

    /** The part of the stretched lit picture that is drawn at the current boundary. */
    juce::Rectangle<int> getLitArea() const noexcept;

    void paint (juce::Graphics& g) override;
    void resized() override;

protected:
    /** Upright bars either rise from the bottom (level) or grow from the top (gain
        reduction); lying bars always grow from the left. */
    enum class Growth
    {
        fromBottom,
        fromTop
    };

    MeterBar (const juce::Image& lit, const juce::Image& background, bool horizontal, Growth growth);

    /** Clamps the new amount to 0..1, limits a fall to the decay, moves the boundary and
        repaints the strip it crossed. */
    void moveTo (float newAmount);

    float getAmount() const noexcept { return amount; }

private:
    int positionFor (float shownAmount) const noexcept;
    int emptyPosition() const noexcept { return positionFor (0.0f); }
    void applyReset();

    juce::Image litImage;
    juce::Image backgroundImage;
    juce::Image scaledLitImage;
    juce::Image scaledBackgroundImage;
    int position = 0;
    int previousPosition = 0;
    float amount = 0.0f;
    bool horizontal;
    Growth growth;
    float decay = 0.01f;
    juce::Rectangle<int> lastRepaintArea;
    std::atomic<bool> resetRequested { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterBar)
};

} // namespace velmora
