#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace velmora::test
{

/** Paints a component (and its children) with the given look-and-feel into a transparent
    ARGB image of the component's size; no window is involved. The component keeps the
    look-and-feel afterwards, so that its layout stays the one that was drawn. */
juce::Image renderComponent (juce::Component& component, juce::LookAndFeel& lookAndFeel);

/** Runs a drawing call on a transparent ARGB image of the given size. */
juce::Image renderDrawing (int width, int height, const std::function<void (juce::Graphics&)>& draw);

/** The most opaque pixel's alpha anywhere in the image. */
int maximumAlpha (const juce::Image& image);

/** The smallest red + green + blue sum over the pixels of one row whose alpha is above 128. */
int darkestInRow (const juce::Image& image, int y);

/** The leftmost and rightmost columns holding a pixel darker than the given brightness
    (0 to 1), or -1 when there is none. */
int firstDarkColumn (const juce::Image& image, float brightnessBelow);
int lastDarkColumn (const juce::Image& image, float brightnessBelow);

/** Which primary a pixel shows, for colours that are clearly one of them. */
enum class Hue
{
    none,
    red,
    green,
    blue,
    yellow,
    white
};

Hue hueOf (juce::Colour c);

} // namespace velmora::test
