// The band button's states: off and on, the mode menu on right-click or ctrl-click while on,
// the selection kept across switching, and a menu answer arriving after the button is gone.

#include "editor/controls/DropDownTextButton.h"
#include "editor/controls/MouseEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velmora
{
namespace
{
    /** A band button whose menu is answered by the test instead of by a user at a display. */
    class ScriptedDropDown : public DropDownTextButton
    {
    public:
        using DropDownTextButton::DropDownTextButton;

        /** The texts of the entries of the menu shown last, by item id. */
        std::vector<std::pair<int, juce::String>> shownEntries;
        // Holds the result callback from the last menu shown; a test calls it with an item id to
        // stand in for the user's choice, and 0 stands for a dismissed menu.
        std::function<void (int)> answerMenu;
        int menusShown = 0;

    protected:
        // Shows nothing and returns at once, so the button's handling of the result runs only when
        // the test later calls answerMenu.
        void showItemMenu (juce::PopupMenu& menu, std::function<void (int)> onResult) override
        {
            ++menusShown;
            // Cleared first so shownEntries describes only the latest menu, not every menu shown
            // since construction.
            shownEntries.clear();

            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                shownEntries.emplace_back (it.getItem().itemID, it.getItem().text);

            // Replaces any earlier callback, so only the most recent menu can be answered through
            // answerMenu.
            answerMenu = std::move (onResult);
        }
    };

    /** What the editor's listener sees at each click. */
    struct ClickRecorder : public juce::Button::Listener
    {
        // The cast to a reference throws std::bad_cast if another kind of button is registered.
        // Toggle state and selection are read during the notification, so each record shows the
        // state the listener saw at that moment.
        void buttonClicked (juce::Button* button) override
        {
            auto& dropDown = dynamic_cast<DropDownTextButton&> (*button);
            clicks.push_back ({ dropDown.getToggleState(), dropDown.getSelectedItem() });
        }

        struct Click
        {
            bool on;
            int selected;
            // Equality compares both fields, so expected click sequences can be compared as whole
            // vectors.
            bool operator== (const Click& other) const { return on == other.on && selected == other.selected; }
        };

        std::vector<Click> clicks;
    };

    // Lets gtest print a Click in failure messages, for example "on 4", instead of raw bytes.
    void PrintTo (const ClickRecorder::Click& c, std::ostream* os) { *os << (c.on ? "on " : "off ") << c.selected; }

    const juce::ModifierKeys leftButton (juce::ModifierKeys::leftButtonModifier);
    const juce::ModifierKeys rightButton (juce::ModifierKeys::rightButtonModifier);
    // Ctrl with the left button counts as a menu click, the same as the right button; see the
    // MenuClick test at the end.
    const juce::ModifierKeys ctrlLeftButton (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

    class BandButton : public ::testing::Test
    {
    protected:
        // Item 0, "Off", is the text shown while the band is off; items 1 to 5 are the selectable
        // modes. Every test therefore starts with a six-item button that is off and has no toggle
        // state set.
        BandButton()
        {
            button = std::make_unique<ScriptedDropDown> ("new component");

            for (auto* item : { "Off", "LR", "L", "R", "M", "S" })
                button->addItem (item);

            button->setSize (40, 20);
            button->setVisible (true);
            button->addListener (&listener);
        }

        // Sends the down and the up at the same point inside the 40 x 20 button. The up carries
        // the same keys with the buttons released, so each call is one complete click.
        void press (juce::ModifierKeys mods)
        {
            button->mouseDown (test::mouseEventOn (*button, mods, { 10.0f, 10.0f }, { 10.0f, 10.0f }));
            button->mouseUp (test::mouseEventOn (*button, mods.withoutMouseButtons(), { 10.0f, 10.0f }, { 10.0f, 10.0f }));
        }

        std::unique_ptr<ScriptedDropDown> button;
        ClickRecorder listener;
    };

    using Click = ClickRecorder::Click;

    TEST_F (BandButton, StartsOffShowingTheOffTextWithTheFirstModeSelected)
    {
        EXPECT_FALSE (button->getToggleState());
        EXPECT_EQ (button->getButtonText(), "Off");
        // A fresh button already reports mode 1 selected while off, so the first plain click
        // switches on in "LR".
        EXPECT_EQ (button->getSelectedItem(), 1);
        EXPECT_EQ (button->getNumItems(), 6);
    }

    TEST_F (BandButton, FirstItemBecomesTheTextAtOnceAndCounts)
    {
        // Built without the fixture's items, so a single added item is enough to set the text and
        // the count.
        DropDownTextButton fresh ("new component");
        fresh.addItem ("Off");

        EXPECT_EQ (fresh.getButtonText(), "Off");
        EXPECT_EQ (fresh.getNumItems(), 1);
    }

    TEST_F (BandButton, PlainClicksSwitchOnInTheSelectedModeAndOffAgain)
    {
        press (leftButton);
        EXPECT_TRUE (button->getToggleState());
        EXPECT_EQ (button->getButtonText(), "LR");

        press (leftButton);
        EXPECT_FALSE (button->getToggleState());
        EXPECT_EQ (button->getButtonText(), "Off");

        // The listener reads the state after the toggle has flipped, and the selection stays at 1
        // both times.
        EXPECT_EQ (listener.clicks, (std::vector<Click> { { true, 1 }, { false, 1 } }));
        EXPECT_EQ (button->menusShown, 0);
    }

    TEST_F (BandButton, MenuClicksOnAnOffButtonAreIgnored)
    {
        press (rightButton);
        press (ctrlLeftButton);

        EXPECT_FALSE (button->getToggleState());
        EXPECT_EQ (button->getButtonText(), "Off");
        EXPECT_EQ (button->menusShown, 0);
        // A menu click on an off button neither toggles it nor notifies the listener.
        EXPECT_TRUE (listener.clicks.empty());
    }

    TEST_F (BandButton, RightClickOnAnOnButtonOffersTheModesAndKeepsItOn)
    {
        press (leftButton);
        press (rightButton);

        EXPECT_EQ (button->menusShown, 1);
        EXPECT_TRUE (button->getToggleState());
        EXPECT_EQ (button->getButtonText(), "LR");
        // The menu lists only the modes, with item index as id; "Off" at index 0 is left out, and
        // id 0 stays free for the dismissed result.
        EXPECT_EQ (button->shownEntries, (std::vector<std::pair<int, juce::String>> {
                                             { 1, "LR" }, { 2, "L" }, { 3, "R" }, { 4, "M" }, { 5, "S" } }));
    }

    TEST_F (BandButton, ChosenModeIsSelectedShownAndAnnouncedAsAClick)
    {
        press (leftButton);
        press (ctrlLeftButton);
        ASSERT_EQ (button->menusShown, 1);

        // Stands in for choosing the fourth mode; the choice becomes the selection and the text,
        // and is reported to the listener as a click with the button on.
        button->answerMenu (4);

        EXPECT_TRUE (button->getToggleState());
        EXPECT_EQ (button->getSelectedItem(), 4);
        EXPECT_EQ (button->getButtonText(), "M");
        EXPECT_EQ (listener.clicks.back(), (Click { true, 4 }));
    }

    TEST_F (BandButton, DismissedMenuKeepsTheModeAndTheButtonOn)
    {
        press (leftButton);
        press (rightButton);
        const auto clicksBefore = listener.clicks.size();

        // An answer of 0, the dismissed result, leaves selection, text, toggle state and click
        // count all as they were.
        button->answerMenu (0);

        EXPECT_TRUE (button->getToggleState());
        EXPECT_EQ (button->getSelectedItem(), 1);
        EXPECT_EQ (button->getButtonText(), "LR");
        EXPECT_EQ (listener.clicks.size(), clicksBefore);
    }

    TEST_F (BandButton, SelectionSurvivesSwitchingOffAndOn)
    {
        press (leftButton);
        press (rightButton);
        // After choosing 5, switching off shows "Off" but keeps selection 5, so switching on again
        // shows "S".
        button->answerMenu (5);

        press (leftButton);
        EXPECT_EQ (button->getButtonText(), "Off");
        EXPECT_EQ (button->getSelectedItem(), 5);

        press (leftButton);
        EXPECT_EQ (button->getButtonText(), "S");
        EXPECT_EQ (listener.clicks.back(), (Click { true, 5 }));
    }

    TEST_F (BandButton, ModeChosenAfterTheButtonWasSwitchedOffTurnsItOnInThatMode)
    {
        press (leftButton);
        press (rightButton);

        // The refresh may switch the band off while the menu is open.
        button->setToggleState (false, juce::dontSendNotification);
        // The answer comes in with the button off, and choosing a mode switches it back on in that
        // mode.
        button->answerMenu (3);

        EXPECT_TRUE (button->getToggleState());
        EXPECT_EQ (button->getButtonText(), "R");
        EXPECT_EQ (listener.clicks.back(), (Click { true, 3 }));
    }

    // The button lives in storage of the test's own. After its destruction the storage is
    // filled with a pattern that reads as a long item list, so a call through a stale
    // pointer would go on to write into it (or crash) rather than return early.
    TEST (BandButtonLifetime, MenuAnswerAfterTheButtonIsGoneTouchesNothing)
    {
        // The button is built by placement new in this array, so after its destructor the bytes
        // can be overwritten and checked.
        alignas (ScriptedDropDown) unsigned char storage[sizeof (ScriptedDropDown)];
        auto* button = new (storage) ScriptedDropDown ("new component");
        ClickRecorder listener;

        for (auto* item : { "Off", "LR", "L", "R", "M", "S" })
            button->addItem (item);

        button->setSize (40, 20);
        button->setVisible (true);
        button->addListener (&listener);
        // Switched on without a notification, so the right-click opens the menu without a click
        // being recorded first.
        button->setToggleState (true, juce::dontSendNotification);
        button->mouseDown (test::mouseEventOn (*button, rightButton, { 10.0f, 10.0f }, { 10.0f, 10.0f }));
        ASSERT_EQ (button->menusShown, 1);

        // The callback is copied out before destruction because the answerMenu member lives in the
        // storage that is about to be overwritten.
        const auto answer = button->answerMenu;
        const auto clicksBefore = listener.clicks.size();
        button->~ScriptedDropDown();
        std::fill (std::begin (storage), std::end (storage), static_cast<unsigned char> (0x11));

        answer (4);

        // Every byte must still hold the fill pattern and no click may be recorded, so the late
        // answer neither wrote into the dead object nor reached the listener.
        EXPECT_TRUE (std::all_of (std::begin (storage), std::end (storage), [] (unsigned char b) { return b == 0x11; }));
        EXPECT_EQ (listener.clicks.size(), clicksBefore);
    }

    TEST_F (BandButton, DraggingDoesNotChangeThePress)
    {
        // With triggering on mouse-up, the toggle can only change when the button is released, so
        // a drag must leave the button held down and still off.
        button->setTriggeredOnMouseDown (false);
        const juce::Point<float> inside (10.0f, 10.0f), outside (200.0f, 200.0f);

        button->mouseDown (test::mouseEventOn (*button, leftButton, inside, inside));
        EXPECT_TRUE (button->isDown());

        // The event sits at (200, 200), well outside the 40 x 20 button.
        button->mouseDrag (test::mouseEventOn (*button, leftButton, outside, inside));
        EXPECT_TRUE (button->isDown());
        EXPECT_FALSE (button->getToggleState());
    }

    //==============================================================================
    TEST_F (BandButton, SetSelectedItemShowsTheModeOrTheOffTextAndIgnoresIndicesPastTheEnd)
    {
        button->setSelectedItem (3);
        EXPECT_EQ (button->getSelectedItem(), 3);
        EXPECT_EQ (button->getButtonText(), "R");

        // Index 0 is the off text: the button shows "Off" but the selected mode stays 3.
        button->setSelectedItem (0);
        EXPECT_EQ (button->getSelectedItem(), 3);
        EXPECT_EQ (button->getButtonText(), "Off");

        // Index 6 is one past the last item (0 to 5), so the selection stays 3, and the text stays
        // "Off" from the previous call.
        button->setSelectedItem (6);
        EXPECT_EQ (button->getSelectedItem(), 3);
        EXPECT_EQ (button->getButtonText(), "Off");

        button->setSelectedItem (-2);
        EXPECT_EQ (button->getButtonText(), "Off");
        EXPECT_FALSE (button->getToggleState());
        // None of these calls toggles the button or notifies the listener.
        EXPECT_TRUE (listener.clicks.empty());
    }

    TEST (BandButtonWithoutItems, IgnoresSelectionsAndKeepsItsText)
    {
        DropDownTextButton empty ("Bypass");
        empty.setButtonText ("Bypass");
        // With no items, both index 0 and index 1 are out of range, so the text set by
        // setButtonText stays.
        empty.setSelectedItem (0);
        empty.setSelectedItem (1);

        EXPECT_EQ (empty.getButtonText(), "Bypass");
        EXPECT_EQ (empty.getNumItems(), 0);
    }

    TEST (MenuClick, IsTheRightButtonOrCtrlWithTheLeftButton)
    {
        EXPECT_TRUE (DropDownTextButton::isMenuClick (rightButton));
        EXPECT_TRUE (DropDownTextButton::isMenuClick (ctrlLeftButton));
        EXPECT_FALSE (DropDownTextButton::isMenuClick (leftButton));
        // Ctrl without a mouse button, or shift with the left button, is not a menu click; only
        // the right button, or ctrl together with the left button, opens the menu.
        EXPECT_FALSE (DropDownTextButton::isMenuClick (juce::ModifierKeys (juce::ModifierKeys::ctrlModifier)));
        EXPECT_FALSE (DropDownTextButton::isMenuClick (juce::ModifierKeys (juce::ModifierKeys::shiftModifier
                                                                             | juce::ModifierKeys::leftButtonModifier)));
    }
} // namespace
} // namespace velmora
