// The window's tooltips on a real (virtual) display, switched off and on through the
// Settings menu. A program of its own: tips are only given to the application in the
// foreground, which this one makes itself and stays.

#include "EditorFixture.h"

#include "processor/SettingsFile.h"

namespace velmora
{
namespace
{
    using test::EditorTest;

    class EditorTooltips : public EditorTest
    {
    protected:
        EditorTooltips()
        {
            engineAndWindowTick();
            showOnDesktop();
            window().setWantsKeyboardFocus (true);
        }

        ~EditorTooltips() override
        {
            juce::PopupMenu::dismissAllActiveMenus();
            runMessages (50);
        }

        /** What the tooltip window would show for a child once the mouse rests on it.
            Without a window manager only the test can put the window in the foreground. */
        juce::String tipFor (juce::Component& child)
        {
            window().grabKeyboardFocus();
            runMessages (20);
            return window().getTooltipWindow().getTipFor (child);
        }

        /** "Show tooltips", the Settings menu's last item, chosen with the keyboard. */
        void switchTooltips()
        {
            pressMouse (*window().settingsButton);
            auto* menu = openMenu();
            ASSERT_NE (menu, nullptr);
            menu->keyPressed (juce::KeyPress (juce::KeyPress::upKey));
            menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            runUntilMenusHaveClosed();
        }
    };

    TEST_F (EditorTooltips, SwitchedOffGiveNoTipAtAllAndSwitchedOnComeBackAtOnce)
    {
        const std::initializer_list<juce::Component*> children { band (2).releaseSlider, window().settingsButton,
                                                                 window().crossoverFreqLabel1, band (0).grMeterLeft };
        const auto ownTip = [] (juce::Component* child) { return dynamic_cast<juce::TooltipClient&> (*child).getTooltip(); };

        ASSERT_EQ (window().getTooltipDelay(), 700);
        for (auto* child : children)
            ASSERT_EQ (tipFor (*child), ownTip (child)) << "tips are shown at first";

        switchTooltips();
        ASSERT_EQ (plugin.getSettings()->getValue (settings::settingsKeyShowTooltips), "0");
        EXPECT_EQ (window().getTooltipDelay(), 0x7fffffff);

        // The framework adds the delay to its 32-bit millisecond counter, which wraps after
        // about 25 days of uptime: "never" must not rest on the delay alone.
        for (auto* child : children)
            EXPECT_EQ (tipFor (*child), juce::String()) << ownTip (child);

        switchTooltips();
        ASSERT_EQ (plugin.getSettings()->getValue (settings::settingsKeyShowTooltips), "1");
        EXPECT_EQ (window().getTooltipDelay(), 700);

        for (auto* child : children)
            EXPECT_EQ (tipFor (*child), ownTip (child));
    }

    TEST_F (EditorTooltips, AWindowOpenedWithTooltipsOffGivesNone)
    {
        plugin.getSettings()->setValue (settings::settingsKeyShowTooltips, "0");
        reopen();
        showOnDesktop();
        window().setWantsKeyboardFocus (true);

        EXPECT_EQ (tipFor (*window().bypassButton), juce::String());
        EXPECT_EQ (tipFor (*window().graph), juce::String());
    }
} // namespace
} // namespace velmora
