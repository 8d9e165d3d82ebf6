#pragma once

#include "PngFileWriter.h"

#include <functional>
#include <vector>

namespace velmora
{

/** One embedded picture: the file it is stored in (its name is also the name of the byte
    array the build makes from it), how it is encoded, and how it is drawn. */
struct ResourceImage
{
    juce::String fileName;
    PngLayout layout;
    std::function<juce::Image()> draw;
};

/** Every picture the editor embeds: knob face, meter strips, clip lamps, the About
    picture and the three alert icons. */
std::vector<ResourceImage> getResourceImages();

} // namespace velmora
