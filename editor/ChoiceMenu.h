#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace velmora
{

/** A menu of evenly spaced choices of one parameter: item i (id i + 1) stands for the
    normalised value i / (n - 1), and the item nearest to the current value is ticked.
    The mode, style and monitor buttons each open one. */
struct ChoiceMenu
{
    juce::StringArray items;

    /** The item the value stands for: (int) (v * (n - 1) + 0.5), in single precision. It
        may lie outside the items for values outside 0 to 1. */
    int indexOf (float normalisedValue) const noexcept;

    /** The value an item id sends; ids outside the menu give nothing. */
    std::optional<float> valueOf (int itemId) const noexcept;

    /** Every item enabled, the one at the value ticked. */
    juce::PopupMenu build (float normalisedValue) const;

    static const ChoiceMenu processingMode;
    static const ChoiceMenu compressorStyle;
    static const ChoiceMenu monitor;
};

} // namespace velmora
