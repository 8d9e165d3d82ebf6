/*
 * Shows the lit or dark picture at the component's size and latches a mouse click until setPeak
 * next runs. Each state keeps its own stretched copy, which is redone only when the size changes.
 */
#include "editor/meters/PeakMeter.h"

namespace velmora
{

PeakMeter::PeakMeter (const juce::Image& on, const juce::Image& off, bool isHorizontal)
    : onImage (on),
      offImage (off),
      scaledOnImage (on),
      scaledOffImage (off),
      horizontal (isHorizontal)
{
}

PeakMeter::~PeakMeter() = default;

void PeakMeter::setPeak (bool on)
{
    peak = on;
    clicked = false;
    repaint();
}

void PeakMeter::mouseDown (const juce::MouseEvent&)
{
    clicked = true;
}

const juce::Image& PeakMeter::pictureAtCurrentSize()
{
    auto& scaled = peak ? scaledOnImage : scaledOffImage;
    const auto& original = peak ? onImage : offImage;

    // An invalid original or an empty component leaves the copy as it is, so the copy can still be
    // the unscaled picture it started as.
    if (original.isValid() && ! getLocalBounds().isEmpty()
        && (scaled.getWidth() != getWidth() || scaled.getHeight() != getHeight()))
        scaled = original.rescaled (getWidth(), getHeight(), juce::Graphics::highResamplingQuality);

    return scaled;
}

void PeakMeter::paint (juce::Graphics& g)
{
    if (! getLocalBounds().isEmpty())
        g.drawImageAt (pictureAtCurrentSize(), 0, 0);
}

} // namespace velmora
