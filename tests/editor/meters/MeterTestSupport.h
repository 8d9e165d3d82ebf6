#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora::test
{

/** Solid pictures in two clearly different colours, so a painted pixel tells whether it
    came from the lit or the unlit picture. */
inline constexpr juce::uint32 litColour = 0xff20e020;
inline constexpr juce::uint32 unlitColour = 0xff103010;

juce::Image solidImage (juce::uint32 colour, int width = 30, int height = 645);

/** Paints the component alone into an image of its size. */
juce::Image paintOffscreen (juce::Component& component);

/** How many rows (or columns, for a lying bar) show the lit colour, counted along the
    middle of the picture. */
int litRows (const juce::Image& image);
int litColumns (const juce::Image& image);

/** A left-button press on the component, as a user's click delivers it. */
juce::MouseEvent clickOn (juce::Component& component);

} // namespace velmora::test
