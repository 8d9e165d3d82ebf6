/*
 * Builds a gain-reduction bar that grows from the top; a click only broadcasts a change message.
 */
#include "editor/meters/GRMeter.h"

namespace velmora
{

GRMeter::GRMeter (const juce::Image& lit, const juce::Image& background, bool isHorizontal)
    : MeterBar (lit, background, isHorizontal, Growth::fromTop)
{
}

GRMeter::~GRMeter() = default;

void GRMeter::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}

} // namespace velmora
