#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora
{

/** The PNG pixel layouts the embedded images use. JUCE's own PNG writer picks RGB or RGBA
    by itself and never writes a palette, so the images are encoded here with libpng. */
enum class PngLayout
{
    palette,        // colour type 3, smallest bit depth that holds the palette
    rgb,            // colour type 2, 8 bits per channel
    rgba            // colour type 6, 8 bits per channel, straight (not premultiplied) alpha
};

/** Encodes an image as a non-interlaced PNG with fixed compression settings and no time
    or text chunks, so that the same pixels always give the same bytes.
    Returns false (and writes nothing) when a palette image has more than 256 colours
    or the file cannot be written. */
bool writePngFile (const juce::Image& image, PngLayout layout, const juce::File& file);

} // namespace velmora
