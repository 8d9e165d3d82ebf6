/*
 * Checks ChoiceMenu's three static menus in both directions: build ticks the item a normalised
 * value rounds to, and valueOf turns a chosen item id back into a normalised value. Each
 * parameterised case builds a menu and walks its items. On the way, tickedIds also checks that the
 * items are numbered from 1, carry the texts from items and are enabled.
 */
#include "editor/ChoiceMenu.h"

#include <gtest/gtest.h>

namespace velmora
{
namespace
{
    struct TickCase
    {
        const char* name;
        // Refers to one of ChoiceMenu's static menus, which outlive every test case.
        const ChoiceMenu& menu;
        float value;
        // The 1-based id of the item expected to be ticked; 0 means no item.
        int tickedId;
    };

    // Lets gtest print a case by its name instead of its raw bytes.
    void PrintTo (const TickCase& c, std::ostream* os) { *os << c.name; }

    class ChoiceMenuTick : public ::testing::TestWithParam<TickCase>
    {
    };

    /** The ids of the ticked items, and that every item is there and enabled. */
    std::vector<int> tickedIds (const juce::PopupMenu& menu, const ChoiceMenu& choices)
    {
        std::vector<int> result;
        juce::PopupMenu::MenuItemIterator items (menu);
        int id = 0;

        while (items.next())
        {
            const auto& item = items.getItem();
            ++id;
            EXPECT_EQ (item.itemID, id);
            EXPECT_EQ (item.text, choices.items[id - 1]);
            EXPECT_TRUE (item.isEnabled);

            if (item.isTicked)
                result.push_back (item.itemID);
        }

        // Catches a menu with fewer items than choices, which the checks inside the loop alone
        // would miss.
        EXPECT_EQ (id, choices.items.size());
        return result;
    }

    TEST_P (ChoiceMenuTick, TicksTheItemTheValueRoundsTo)
    {
        const auto& c = GetParam();
        const auto ticked = tickedIds (c.menu.build (c.value), c.menu);

        if (c.tickedId == 0)
            EXPECT_TRUE (ticked.empty());
        else
            EXPECT_EQ (ticked, std::vector<int> ({ c.tickedId }));
    }

    INSTANTIATE_TEST_SUITE_P (Values, ChoiceMenuTick, ::testing::Values (
        TickCase { "mode_0_49_variable", ChoiceMenu::processingMode, 0.49f, 1 },
        TickCase { "mode_0_5_highest", ChoiceMenu::processingMode, 0.5f, 2 },
        TickCase { "style_0_feedforward", ChoiceMenu::compressorStyle, 0.0f, 1 },
        TickCase { "style_1_feedback", ChoiceMenu::compressorStyle, 1.0f, 2 },
        TickCase { "monitor_0_3_left", ChoiceMenu::monitor, 0.3f, 2 },
        TickCase { "monitor_0_75_mid", ChoiceMenu::monitor, 0.75f, 4 },
        TickCase { "monitor_1_side", ChoiceMenu::monitor, 1.0f, 5 },
        TickCase { "monitor_out_of_range", ChoiceMenu::monitor, 2.0f, 0 }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    TEST (ChoiceMenu, SendsTheValueOfTheChosenItemAndNothingWhenDismissed)
    {
        EXPECT_EQ (ChoiceMenu::processingMode.valueOf (1), 0.0f);
        EXPECT_EQ (ChoiceMenu::processingMode.valueOf (2), 1.0f);
        EXPECT_EQ (ChoiceMenu::compressorStyle.valueOf (2), 1.0f);

        const float monitorValues[] { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f };
        for (int id = 1; id <= 5; ++id)
            EXPECT_EQ (ChoiceMenu::monitor.valueOf (id), monitorValues[id - 1]);

        // Id 0 is what a dismissed menu reports and 6 lies past the last monitor item; neither
        // gives a value.
        EXPECT_FALSE (ChoiceMenu::monitor.valueOf (0).has_value()) << "dismissed";
        EXPECT_FALSE (ChoiceMenu::monitor.valueOf (6).has_value());
    }
} // namespace
} // namespace velmora
