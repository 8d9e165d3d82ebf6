/*
 * Defines the three shared choice menus and converts between a parameter's normalised value and a
 * menu item, ids being indices plus one so that id 0 is free.
 */
#include "editor/ChoiceMenu.h"

#include "processor/ParameterModel.h"

namespace velmora
{

const ChoiceMenu ChoiceMenu::processingMode { { "Variable Link", "Highest Link" } };
const ChoiceMenu ChoiceMenu::compressorStyle { { "Feedforward Style", "Feedback Style" } };
const ChoiceMenu ChoiceMenu::monitor { { "Monitor LR", "Monitor L", "Monitor R", "Monitor M", "Monitor S" } };

int ChoiceMenu::indexOf (float normalisedValue) const noexcept
{
    // With monitor's five items, 0.6 gives 0.6 * 4 = 2.4, item 2.
    return stepToInt (normalisedValue * static_cast<float> (items.size() - 1));
}

std::optional<float> ChoiceMenu::valueOf (int itemId) const noexcept
{
    if (itemId < 1 || itemId > items.size())
        return std::nullopt;

    // Monitor id 3 sends 2 / 4 = 0.5, id 6 nothing.
    return static_cast<float> (itemId - 1) / static_cast<float> (items.size() - 1);
}

juce::PopupMenu ChoiceMenu::build (float normalisedValue) const
{
    const auto ticked = indexOf (normalisedValue);
    juce::PopupMenu menu;

    for (int i = 0; i < items.size(); ++i)
        menu.addItem (i + 1, juce::translate (items[i]), true, i == ticked);

    return menu;
}

} // namespace velmora
