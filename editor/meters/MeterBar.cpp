/*
 * Moves, draws and resizes the shared meter bar. moveTo clamps and decays the amount, turns it
 * into a pixel boundary through positionFor, and repaints only the strip the boundary crossed.
 * paint then shows the matching part of the lit picture over the unlit one. resized stretches both
 * pictures again and works out the boundary anew. reset empties the bar at once on the message
 * thread; from any other thread it leaves a flag that moveTo or applyPendingReset acts on first.
 */
#include "editor/meters/MeterBar.h"

namespace velmora
{

MeterBar::MeterBar (const juce::Image& lit, const juce::Image& background, bool isHorizontal, Growth growthDirection)
    : litImage (lit),
      backgroundImage (background),
      scaledLitImage (lit),
      scaledBackgroundImage (background),
      horizontal (isHorizontal),
      growth (growthDirection)
{
    // The pictures are not stretched yet, so this empty position comes from their unscaled size
    // until resized recomputes it; an upright bar that rises from the bottom is empty at its full
    // height.
    position = previousPosition = emptyPosition();
}

MeterBar::~MeterBar() = default;

//==============================================================================
void MeterBar::moveTo (float newAmount)
{
    // This runs first so that a reset asked for by another thread is not overwritten by this
    // update decaying from the old amount.
    applyPendingReset();

    // A fall is limited to the decay per update so the eye can follow a peak; a rise
    // shows at once. NaN counts as empty.
    const auto clamped = newAmount > 0.0f ? juce::jmin (newAmount, 1.0f) : 0.0f;
    // With decay 0.01, an amount of 0.5 given 0.2 shows 0.49; given 0.8 it shows 0.8 at once.
    amount = juce::jmax (clamped, amount - decay);

    position = positionFor (amount);

    // An unchanged pixel boundary repaints nothing and records an empty area.
    if (position == previousPosition)
    {
        lastRepaintArea = {};
        return;
    }

    const auto from = juce::jmin (position, previousPosition);
    const auto length = juce::jmax (position, previousPosition) - from;

    // The strip covers the full cross size of the stretched picture between the old and the new
    // boundary.
    lastRepaintArea = horizontal ? juce::Rectangle<int> (from, 0, length, scaledBackgroundImage.getHeight())
                                 : juce::Rectangle<int> (0, from, scaledBackgroundImage.getWidth(), length);
    repaint (lastRepaintArea);
    previousPosition = position;
}

int MeterBar::positionFor (float shownAmount) const noexcept
{
    if (horizontal)
        return static_cast<int> (shownAmount * static_cast<float> (scaledBackgroundImage.getWidth()));

    const auto height = static_cast<float> (scaledBackgroundImage.getHeight());

    // For an upright bar 100 high, amount 0.3 gives 70 when rising from the bottom and 30 when
    // growing from the top.
    return growth == Growth::fromBottom ? static_cast<int> (height * (1.0f - shownAmount))
                                        : static_cast<int> (shownAmount * height);
}

juce::Rectangle<int> MeterBar::getLitArea() const noexcept
{
    const auto width = scaledLitImage.getWidth();
    const auto height = scaledLitImage.getHeight();

    if (horizontal)
        return { 0, 0, position, height };

    // A boundary of 70 on a bar 100 high that rises from the bottom lights rows 70 to 99.
    return growth == Growth::fromBottom ? juce::Rectangle<int> (0, position, width, height - position)
                                        : juce::Rectangle<int> (0, 0, width, position);
}

//==============================================================================
void MeterBar::reset() noexcept
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        resetRequested.store (false, std::memory_order_relaxed);
        applyReset();
        return;
    }

    // Another thread (a host releasing resources): only leave the request; the component
    // belongs to the message thread.
    resetRequested.store (true, std::memory_order_release);
}

void MeterBar::applyPendingReset()
{
    // The exchange clears the flag, so each request is carried out once.
    if (resetRequested.exchange (false, std::memory_order_acq_rel))
        applyReset();
}

void MeterBar::applyReset()
{
    amount = 0.0f;
    position = previousPosition = emptyPosition();
    lastRepaintArea = getLocalBounds();
    repaint();
}

//==============================================================================
void MeterBar::paint (juce::Graphics& g)
{
    g.drawImageAt (scaledBackgroundImage, 0, 0);

    const auto lit = getLitArea();

    // Source and destination rectangles match, so the lit picture is revealed in place rather than
    // squeezed.
    if (! lit.isEmpty())
        g.drawImage (scaledLitImage, lit.getX(), lit.getY(), lit.getWidth(), lit.getHeight(),
                     lit.getX(), lit.getY(), lit.getWidth(), lit.getHeight());
}

void MeterBar::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto stretch = [width, height] (const juce::Image& image)
    {
        // A zero size or an invalid picture gives an invalid image, whose zero size maps every
        // amount to position 0.
        return image.isValid() && width > 0 && height > 0
                   ? image.rescaled (width, height, juce::Graphics::highResamplingQuality)
                   : juce::Image();
    };

    scaledLitImage = stretch (litImage);
    scaledBackgroundImage = stretch (backgroundImage);

    // The bar keeps showing its amount at the new size.
    position = previousPosition = positionFor (amount);
    lastRepaintArea = {};
}

} // namespace velmora
