/*
 * Builds a peak-level bar that fills from the bottom, or from the left when lying.
 */
#include "editor/meters/LevelMeter.h"

namespace velmora
{

LevelMeter::LevelMeter (const juce::Image& lit, const juce::Image& background, bool isHorizontal)
    : MeterBar (lit, background, isHorizontal, Growth::fromBottom)
{
}

LevelMeter::~LevelMeter() = default;

} // namespace velmora
