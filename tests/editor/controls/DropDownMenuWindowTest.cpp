// The band button's mode menu as a real pop-up window on a display (run under Xvfb): it is
// shown without a modal loop, answers through the message loop, and an answer that arrives
// after the button was deleted does nothing.

#include "editor/controls/DropDownTextButton.h"
#include "editor/controls/MouseEvents.h"

#include <gtest/gtest.h>

namespace velmora
{
namespace
{
    class MenuWindow : public ::testing::Test
    {
    protected:
        MenuWindow()
        {
            window.setSize (200, 100);
            window.addToDesktop (0);
            window.setVisible (true);

            // A menu closes itself when none of the process's windows has the focus, which
            // without a window manager only the test can give.
            window.setWantsKeyboardFocus (true);
            window.grabKeyboardFocus();

            button = std::make_unique<DropDownTextButton> ("new component");

            for (auto* item : { "Off", "LR", "L", "R", "M", "S" })
                button->addItem (item);

            window.addAndMakeVisible (*button);
            button->setBounds (10, 10, 40, 20);
            button->setToggleState (true, juce::dontSendNotification);
            button->setSelectedItem (1);
            button->onClick = [this] { ++clicks; };
        }

        ~MenuWindow() override
        {
            juce::PopupMenu::dismissAllActiveMenus();
            settle();
        }

        /** Right-clicks the button; returns once the right-click handler has returned,
            which it does at once: the menu runs on the message loop. */
        void rightClick()
        {
            const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
            button->mouseDown (test::mouseEventOn (*button, right, { 10.0f, 10.0f }, { 10.0f, 10.0f }));
            settle();
        }

        /** The framework's menu window ("menu") on the desktop, if one is showing. */
        static juce::Component* openMenu()
        {
            auto& desktop = juce::Desktop::getInstance();

            for (int i = desktop.getNumComponents(); --i >= 0;)
                if (auto* c = desktop.getComponent (i); c->getName() == "menu" && c->isShowing())
                    return c;

            return nullptr;
        }

        static void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil (150); }

        juce::Component window { "test window" };
        std::unique_ptr<DropDownTextButton> button;
        int clicks = 0;
    };

    TEST_F (MenuWindow, OpensWithoutBlockingAndTakesAModeChosenWithTheKeyboard)
    {
        rightClick();

        auto* menu = openMenu();
        ASSERT_NE (menu, nullptr) << "no menu window appeared";
        EXPECT_TRUE (button->getToggleState());

        for (int i = 0; i < 4; ++i)
            menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));

        menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        settle();

        EXPECT_EQ (openMenu(), nullptr);
        EXPECT_EQ (button->getSelectedItem(), 4);
        EXPECT_EQ (button->getButtonText(), "M");
        EXPECT_TRUE (button->getToggleState());
        EXPECT_EQ (clicks, 2) << "the right-click, then the choice";
    }

    TEST_F (MenuWindow, DismissedMenuChangesNothing)
    {
        rightClick();
        ASSERT_NE (openMenu(), nullptr);

        juce::PopupMenu::dismissAllActiveMenus();
        settle();

        EXPECT_EQ (openMenu(), nullptr);
        EXPECT_EQ (button->getSelectedItem(), 1);
        EXPECT_EQ (button->getButtonText(), "LR");
        EXPECT_TRUE (button->getToggleState());
        EXPECT_EQ (clicks, 1);
    }

    TEST_F (MenuWindow, ButtonDeletedWhileTheMenuIsOpenIsNotCalledBack)
    {
        rightClick();
        auto* menu = openMenu();
        ASSERT_NE (menu, nullptr);

        menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        button.reset();
        menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        settle();

        EXPECT_EQ (openMenu(), nullptr);
        EXPECT_EQ (clicks, 1);
    }
} // namespace
} // namespace velmora
