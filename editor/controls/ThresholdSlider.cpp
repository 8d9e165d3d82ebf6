#include "editor/controls/ThresholdSlider.h"

namespace velmora
{

juce::String ThresholdSlider::getTextFromValue (double value)
{
    return juce::String::formatted ("%.1f dB", displayedNumber (value));
}

} // namespace velmora
