// The window on a real (virtual) display, where menus open in windows of their own.
// ctest runs this executable under Xvfb.

#include "EditorFixture.h"

#include "processor/SettingsFile.h"

namespace velmora
{
namespace
{
    using test::EditorTest;

    // Runs the window on the desktop, where pressing a menu button opens a popup menu in a window
    // of its own; the tests drive that menu with the keyboard.
    class EditorOnScreen : public EditorTest
    {
    protected:
        EditorOnScreen()
        {
            // Ticks and shows the window, then clears host.changes so each test sees only what its
            // own actions send.
            engineAndWindowTick();
            showOnDesktop();
            host.changes.clear();
        }

        ~EditorOnScreen() override
        {
            // Closes any menu a test left open and runs messages so the menu's window is gone
            // before the next test.
            juce::PopupMenu::dismissAllActiveMenus();
            runMessages (50);
        }

        /** Moves down the menu's items and takes the one reached. */
        static void choose (juce::Component& menu, int itemsDown)
        {
            // Each down key moves to the next item, and the first press reaches the first item, so
            // itemsDown is the item's position counted from one.
            for (int i = 0; i < itemsDown; ++i)
                menu.keyPressed (juce::KeyPress (juce::KeyPress::downKey));

            menu.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            // The choice is delivered after the menu closes, so messages run until it has.
            runUntilMenusHaveClosed();
        }
    };

    struct MenuCase
    {
        const char* name;
        // Returns the button that opens the menu under test.
        std::function<juce::Button& (JuceEditor&)> button;
        int index;
        int itemsDown;
        // The single value the host must receive for index.
        float sent;
    };

    void PrintTo (const MenuCase& c, std::ostream* os) { *os << c.name; }

    class MenuChoice : public EditorOnScreen,
                       public ::testing::WithParamInterface<MenuCase>
    {
    };

    TEST_P (MenuChoice, OpensWithoutWaitingAndSendsTheChosenValue)
    {
        const auto& c = GetParam();
        // Pressing opens the menu without blocking, so the test goes on while the menu is open.
        pressMouse (c.button (window()));
        EXPECT_TRUE (host.changes.empty()) << "nothing is sent while the menu is open";

        auto* menu = openMenu();
        ASSERT_NE (menu, nullptr);
        choose (*menu, c.itemsDown);

        // Exactly one change reaches the host. For monitor_M, four downs reach the fourth item and
        // fxListen is sent as 0.75, the value the window shows as Monitor M.
        EXPECT_EQ (host.valuesOf (c.index), std::vector<float> ({ c.sent }));
        EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0) << "the menu has closed";
    }

    INSTANTIATE_TEST_SUITE_P (Menus, MenuChoice, ::testing::Values (
        MenuCase { "monitor_M", [] (JuceEditor& e) -> juce::Button& { return *e.monitorButton; }, fxListen, 4, 0.75f },
        MenuCase { "monitor_LR", [] (JuceEditor& e) -> juce::Button& { return *e.monitorButton; }, fxListen, 1, 0.0f },
        MenuCase { "mode_highest_link", [] (JuceEditor& e) -> juce::Button& { return *e.bands[1].modeButton; }, fxMode2, 2, 1.0f },
        MenuCase { "style_feedback", [] (JuceEditor& e) -> juce::Button& { return *e.bands[2].styleButton; }, fxStyle3, 2, 1.0f }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    TEST_F (EditorOnScreen, ADismissedMenuSendsNothing)
    {
        pressMouse (*window().monitorButton);
        ASSERT_NE (openMenu(), nullptr);

        // Closing the menu without a choice must leave host.changes empty.
        juce::PopupMenu::dismissAllActiveMenus();
        runUntilMenusHaveClosed();

        EXPECT_TRUE (host.changes.empty());
    }

    TEST_F (EditorOnScreen, ChoosingABandModeFromTheRightClickMenuSendsIt)
    {
        auto& enable = *band (0).bandEnableButton;
        pressMouse (enable);
        // The left click comes first and sends 0.2, the value shown as LR.
        ASSERT_FLOAT_EQ (host.valuesOf (fxEna1).back(), 0.2f);

        pressMouse (enable, juce::ModifierKeys::rightButtonModifier);
        auto* menu = openMenu();
        ASSERT_NE (menu, nullptr);
        choose (*menu, 5);   // "LR", "L", "R", "M", "S"

        // The fifth item, S, sends 1.0, and the button text follows it.
        EXPECT_FLOAT_EQ (host.valuesOf (fxEna1).back(), 1.0f);
        EXPECT_EQ (enable.getButtonText(), "S");
    }

    TEST_F (EditorOnScreen, SettingsButtonOpensTheSettingsMenuWhoseTooltipSwitchReachesThisWindow)
    {
        ASSERT_EQ (window().getTooltipDelay(), 700);
        pressMouse (*window().settingsButton);
        auto* menu = openMenu();
        ASSERT_NE (menu, nullptr);

        choose (*menu, 7);   // Load, Save, Upsampling, Save as Default, Help, About, Show tooltips

        // The largest int is the delay used when tooltips are switched off, and the setting is
        // written as 0.
        EXPECT_EQ (window().getTooltipDelay(), 0x7fffffff);
        EXPECT_EQ (plugin.getSettings()->getValue (settings::settingsKeyShowTooltips), "0");
    }

    struct OpenMenuCase
    {
        const char* name;
        std::function<void (JuceEditor&)> open;
    };

    void PrintTo (const OpenMenuCase& c, std::ostream* os) { *os << c.name; }

    class HostClosesTheWindow : public EditorOnScreen,
                                public ::testing::WithParamInterface<OpenMenuCase>
    {
    };

    TEST_P (HostClosesTheWindow, WhileAMenuIsOpenWithoutHarm)
    {
        GetParam().open (window());
        auto* menu = openMenu();
        ASSERT_NE (menu, nullptr);
        // Cleared after opening, so a value sent by the opening clicks, as in band_mode, is not
        // counted.
        host.changes.clear();

        // The user picks an item, and before its answer arrives the host closes the window.
        menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        // The editor is destroyed between the choice and the arrival of the menu's result, so the
        // result must find no window to act on.
        editor.reset();
        runUntilMenusHaveClosed();

        EXPECT_TRUE (host.changes.empty()) << "the answer reaches nobody";
        EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);

        // A new window still opens at the default width after the old one went away with a menu
        // open.
        reopen();
        EXPECT_EQ (window().getWidth(), 780);
    }

    TEST_F (EditorOnScreen, AMenuLeftOpenClosesWithItsWindow)
    {
        pressMouse (*window().bands[1].styleButton);
        ASSERT_NE (openMenu(), nullptr);

        // Destroying the window with its menu still open must close the menu too, leaving no modal
        // component and sending nothing.
        editor.reset();
        runUntilMenusHaveClosed();

        EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
        EXPECT_TRUE (host.changes.empty());
    }

    INSTANTIATE_TEST_SUITE_P (Menus, HostClosesTheWindow, ::testing::Values (
        OpenMenuCase { "monitor", [] (JuceEditor& e) { test::EditorTest::pressMouse (*e.monitorButton); } },
        OpenMenuCase { "settings", [] (JuceEditor& e) { test::EditorTest::pressMouse (*e.settingsButton); } },
        OpenMenuCase { "mode", [] (JuceEditor& e) { test::EditorTest::pressMouse (*e.bands[0].modeButton); } },
        OpenMenuCase { "band_mode", [] (JuceEditor& e)
        {
            // The left click sets the band to LR, and the right click then opens the band mode
            // menu.
            test::EditorTest::pressMouse (*e.bands[2].bandEnableButton);
            test::EditorTest::pressMouse (*e.bands[2].bandEnableButton, juce::ModifierKeys::rightButtonModifier);
        } }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
} // namespace velmora
