#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora
{

/** The family of the embedded faces; fonts that name it are drawn with them. */
inline constexpr const char* embeddedFontFamily = "Source Sans Pro";

/** A plain font of the given height in the family the look-and-feel embeds. The name
    alone selects the embedded faces, through VelmoraLookAndFeel::getTypefaceForFont. */
inline juce::Font embeddedFont (float height)
{
    juce::Font font (height);
    font.setTypefaceName (embeddedFontFamily);
    return font;
}

} // namespace velmora
