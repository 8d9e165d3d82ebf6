// The settings menu and the About window on a real display (run under Xvfb): both open
// without blocking, answer through the message loop, and an answer that arrives after
// the menu's owner was deleted does nothing.

#include "editor/SettingsMenu.h"
#include "editor/about/AboutDialog.h"
#include "processor/JucePlugin.h"
#include "processor/SettingsFile.h"
#include "support/ScopedConfigHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velmora
{
namespace
{
    // A real top-level window with keyboard focus and a Settings button on it, a processor on its
    // own settings folder, and a menu built without a Desktop argument, so menus, dialogs and
    // alerts really appear on the display.
    class SettingsWindow : public ::testing::Test
    {
    protected:
        SettingsWindow()
        {
            // Mid-screen (ctest starts Xvfb at 1280 x 1024), so that a window centred on
            // it is not pushed back inside the screen's edge.
            window.setBounds (440, 362, 400, 300);
            // Style flags 0 give a window with no native title bar or border.
            window.addToDesktop (0);
            window.setVisible (true);

            // A menu closes itself when none of the process's windows has the focus, which
            // without a window manager only the test can give.
            window.setWantsKeyboardFocus (true);
            window.grabKeyboardFocus();

            // Placed inside the 400 by 300 window, so the menu opened at it lies on the screen.
            window.addAndMakeVisible (settingsButton);
            settingsButton.setBounds (300, 250, 61, 16);
        }

        // Any menu still open is closed and the loop run, so its window is gone before the
        // fixture's members are destroyed.
        ~SettingsWindow() override
        {
            juce::PopupMenu::dismissAllActiveMenus();
            settle();
        }

        /** The framework's menu windows on the desktop, the top menu first. */
        static std::vector<juce::Component*> openMenus()
        {
            std::vector<juce::Component*> menus;
            auto& desktop = juce::Desktop::getInstance();

            // Menu windows are found by the name "menu"; hidden ones are left out, so a closed
            // menu that has not been deleted yet is not counted.
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* c = desktop.getComponent (i); c->getName() == "menu" && c->isShowing())
                    menus.push_back (c);

            return menus;
        }

        /** Shows the menu at the Settings button; the menu window, or null if none appeared. */
        juce::Component* showMenu()
        {
            // show returns at once; settle lets the menu window appear. Exactly one window is
            // required, so a leftover menu makes this return null.
            menu->show (settingsButton);
            settle();
            const auto menus = openMenus();
            return menus.size() == 1 ? menus[0] : nullptr;
        }

        /** The framework's own file dialog (this machine has no desktop file chooser). */
        static juce::FileChooserDialogBox* openFileDialog()
        {
            auto& desktop = juce::Desktop::getInstance();

            // Returns the first file dialog box on the desktop, showing or not.
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (desktop.getComponent (i)))
                    return box;

            return nullptr;
        }

        // Depth first over every descendant: a matching child is returned before its own children
        // are searched, and the first match wins.
        template <typename ComponentType>
        static ComponentType* findChild (juce::Component& parent, const std::function<bool (ComponentType&)>& matches)
        {
            for (auto* child : parent.getChildren())
            {
                if (auto* typed = dynamic_cast<ComponentType*> (child); typed != nullptr && matches (*typed))
                    return typed;

                if (auto* found = findChild<ComponentType> (*child, matches))
                    return found;
            }

            return nullptr;
        }

        /** The framework's alert window on the desktop, or null when none is open. */
        static juce::AlertWindow* openAlert()
        {
            auto& desktop = juce::Desktop::getInstance();

            // Only a showing alert counts, so one already dismissed but not yet deleted is
            // skipped.
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* alert = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)); alert != nullptr && alert->isShowing())
                    return alert;

            return nullptr;
        }

        /** An open alert shows its message once: the label that the framework keeps for
            screen readers, over the text the alert draws itself, adds no pixel. */
        static void expectMessageShownOnce (juce::AlertWindow& alert, const juce::String& message)
        {
            auto* screenReaderLabel = findChild<juce::Label> (alert, [&] (auto& l) { return l.getText().contains (message); });
            ASSERT_NE (screenReaderLabel, nullptr);

            // Snapshots include child components at scale 1, taken once with the label and once
            // without it; equal pixels mean the label adds nothing visible.
            const auto shown = alert.createComponentSnapshot (alert.getLocalBounds(), true, 1.0f);
            screenReaderLabel->setVisible (false);
            const auto withoutTheLabel = alert.createComponentSnapshot (alert.getLocalBounds(), true, 1.0f);
            screenReaderLabel->setVisible (true);

            int differingPixels = 0, textPixels = 0;
            for (int y = 0; y < shown.getHeight(); ++y)
            {
                for (int x = 0; x < shown.getWidth(); ++x)
                {
                    // Counts every pixel that changed when the label was hidden.
                    differingPixels += shown.getPixelAt (x, y) != withoutTheLabel.getPixelAt (x, y) ? 1 : 0;
                    // Right of the icon, where the message is.
                    textPixels += x > 80 && shown.getPixelAt (x, y).getBrightness() < 0.2f ? 1 : 0;
                }
            }

            EXPECT_EQ (differingPixels, 0) << alert.getName();
            // More than 100 dark pixels to the right of x 80 show the alert drew the text itself,
            // so the zero count above does not come from an empty window.
            EXPECT_GT (textPixels, 100) << alert.getName() << ": the message itself is drawn";
        }

        static void dismiss (juce::AlertWindow& alert)
        {
            // Leaves the modal state with result 0; settle lets the alert close.
            alert.exitModalState (0);
            settle();
        }

        /** Picks a file name in the open file dialog and presses its action button. */
        static void chooseInFileDialog (juce::FileChooserDialogBox& box, const juce::File& file, const juce::String& actionVerb)
        {
            auto* browser = findChild<juce::FileBrowserComponent> (box, [] (auto&) { return true; });
            auto* action = findChild<juce::TextButton> (box, [&] (auto& b) { return b.getButtonText() == actionVerb; });
            ASSERT_NE (browser, nullptr);
            ASSERT_NE (action, nullptr);

            // Goes to the file's folder and types its name, as a user would, before clicking the
            // button named by actionVerb.
            browser->setRoot (file.getParentDirectory());
            browser->setFileName (file.getFileName());
            settle();
            action->triggerClick();
            settle();
        }

        // Runs the message loop for 150 ms, so that asynchronous menus, dialogs and callbacks take
        // effect before the next check.
        static void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil (150); }

        // Calls keyPressed directly, so the key reaches the given window whatever has the focus.
        static void press (juce::Component& target, int keyCode) { target.keyPressed (juce::KeyPress (keyCode)); }

        void setParameter (int index, float value)
        {
            JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
            processor.setParameterNotifyingHost (index, value);
            JUCE_END_IGNORE_WARNINGS_GCC_LIKE
        }

        juce::String storedTooltipSetting() { return processor.getSettings()->getValue (settings::settingsKeyShowTooltips); }

        test::ScopedConfigHome configHome;
        JucePlugin processor;
        juce::Component window { "editor" };
        juce::TextButton settingsButton { "Settings" };
        std::vector<int> tooltipDelays;
        // Declared last so it is destroyed first, before the processor, window and button it
        // refers to. Its tooltip callback writes into tooltipDelays.
        std::unique_ptr<SettingsMenu> menu = std::make_unique<SettingsMenu> (
            processor, window, [this] (int ms) { tooltipDelays.push_back (ms); });
    };

    TEST_F (SettingsWindow, MenuOpensWithoutBlockingAndTakesAnUpsamplingChoice)
    {

        auto* topMenu = showMenu();
        ASSERT_NE (topMenu, nullptr) << "no menu window appeared";

        // Load, Save, then the Upsampling sub-menu, which opens at its first item ("Off").
        for (int i = 0; i < 3; ++i)
            press (*topMenu, juce::KeyPress::downKey);
        // Right opens the sub-menu, which becomes the second menu window.
        press (*topMenu, juce::KeyPress::rightKey);
        settle();

        const auto menus = openMenus();
        ASSERT_EQ (menus.size(), 2u) << "the Upsampling sub-menu did not open";
        // Return picks the sub-menu's highlighted item, Off.
        press (*menus[1], juce::KeyPress::returnKey);
        settle();

        EXPECT_TRUE (openMenus().empty());
        // Off is value 0, the same result handleResult gives for item 201.
        EXPECT_EQ (processor.getParameter (fxUpsampling), 0.0f);
        EXPECT_EQ (processor.upsampling.load(), upsamplingOff);
    }

    TEST_F (SettingsWindow, ChoiceArrivingAfterTheOwnerWasDeletedDoesNothing)
    {
        auto* topMenu = showMenu();
        ASSERT_NE (topMenu, nullptr);

        // From no highlighted item, up goes to the last one: "Show tooltips".
        press (*topMenu, juce::KeyPress::upKey);
        // The menu is destroyed while its window stays open, so the choice made next finds no
        // owner.
        menu.reset();
        press (*topMenu, juce::KeyPress::returnKey);
        settle();

        EXPECT_TRUE (openMenus().empty());
        EXPECT_TRUE (tooltipDelays.empty());
        // Tooltips stay on: no delay was sent and the setting is still "1".
        EXPECT_EQ (storedTooltipSetting(), "1");
    }

    TEST_F (SettingsWindow, SameChoiceWithTheOwnerAliveSwitchesTooltipsOff)
    {
        auto* topMenu = showMenu();
        ASSERT_NE (topMenu, nullptr);

        // The same keys as above, with the menu alive this time.
        press (*topMenu, juce::KeyPress::upKey);
        press (*topMenu, juce::KeyPress::returnKey);
        settle();

        EXPECT_EQ (tooltipDelays, (std::vector<int> { 0x7fffffff }));
        EXPECT_EQ (storedTooltipSetting(), "0");
    }

    TEST_F (SettingsWindow, SaveAndLoadAskForTheFileWithoutBlocking)
    {
        const juce::TemporaryFile folder;
        ASSERT_TRUE (folder.getFile().createDirectory());

        // A known ratio, so that loading the preset later can be seen to restore it.
        setParameter (fxRatio2, 0.3f);

        // handleResult returns while the file dialog is still open.
        menu->handleResult (SettingsMenu::saveId);
        settle();
        auto* saveBox = openFileDialog();
        ASSERT_NE (saveBox, nullptr) << "the choice returned, and the dialog is open";
        EXPECT_EQ (saveBox->getName(), "Save settings to...");
        chooseInFileDialog (*saveBox, folder.getFile().getChildFile ("Drums"), "Save");

        // The typed name "Drums" is saved with the .kdr extension added.
        const auto preset = folder.getFile().getChildFile ("Drums.kdr");
        ASSERT_TRUE (preset.existsAsFile());
        EXPECT_EQ (openFileDialog(), nullptr);

        // Changed before loading, so that only the load can bring back 0.3.
        setParameter (fxRatio2, 0.9f);

        menu->handleResult (SettingsMenu::loadId);
        settle();
        auto* openBox = openFileDialog();
        ASSERT_NE (openBox, nullptr);
        EXPECT_EQ (openBox->getName(), "Open a settings file...");
        chooseInFileDialog (*openBox, preset, "Open");

        // Compared with a tolerance, because the value goes through a saved file and back.
        EXPECT_NEAR (processor.getParameter (fxRatio2), 0.3f, 1.0e-6f);
        folder.getFile().deleteRecursively();
    }

    TEST_F (SettingsWindow, AlertsShowTheirMessageOnce)
    {
        // This test program lies in no plug-in bundle, so the help document is missing.
        const std::pair<int, const char*> menuAlerts[] { { SettingsMenu::saveAsDefaultId, "Upsampling settings have been saved as default." },
                                                         { SettingsMenu::helpId, "Please re-install the software." } };

        // Each choice opens one alert, which is checked and dismissed before the next one, so
        // openAlert finds the new one.
        for (const auto& [choice, message] : menuAlerts)
        {
            menu->handleResult (choice);
            settle();
            auto* alert = openAlert();
            ASSERT_NE (alert, nullptr) << message;
            expectMessageShownOnce (*alert, message);
            dismiss (*alert);
        }

        const juce::TemporaryFile folder;
        ASSERT_TRUE (folder.getFile().createDirectory());
        const auto existing = folder.getFile().getChildFile ("Drums.kdr");
        ASSERT_TRUE (existing.replaceWithText ("an older preset"));

        menu->handleResult (SettingsMenu::saveId);
        settle();
        auto* saveBox = openFileDialog();
        ASSERT_NE (saveBox, nullptr);
        // Choosing a name that already exists brings up the framework's overwrite question.
        chooseInFileDialog (*saveBox, existing, "Save");
        auto* overwrite = openAlert();
        ASSERT_NE (overwrite, nullptr) << "the dialog asks before it overwrites";
        expectMessageShownOnce (*overwrite, "Drums.kdr");
        dismiss (*overwrite);

        // After the question is dismissed, the file dialog can still be open; it is closed so that
        // it does not outlive the test.
        if (auto* stillOpen = openFileDialog())
            stillOpen->exitModalState (0);

        settle();
        folder.getFile().deleteRecursively();
    }

    TEST_F (SettingsWindow, FileDialogStillOpenGoesWithTheProcessor)
    {
        // A second processor asks to save a preset on its own, without any menu.
        auto other = std::make_unique<JucePlugin>();
        other->savePresetToFile();
        settle();
        ASSERT_NE (openFileDialog(), nullptr);

        // Deleting that processor also closes the dialog it opened.
        other.reset();
        settle();
        EXPECT_EQ (openFileDialog(), nullptr);
    }

    TEST_F (SettingsWindow, AboutWindowShowsTheDialogAndClosesWithEscape)
    {
        menu->handleResult (SettingsMenu::aboutId);
        settle();

        juce::Component::SafePointer<juce::DialogWindow> about (menu->getAboutWindow());
        ASSERT_NE (about.getComponent(), nullptr);
        EXPECT_TRUE (about->isOnDesktop());
        // The About window is modal but was launched without blocking: handleResult has already
        // returned.
        EXPECT_TRUE (about->isCurrentlyModal());
        EXPECT_EQ (about->getName(), "About");
        EXPECT_FALSE (about->isResizable());

        auto* content = dynamic_cast<AboutDialog*> (about->getContentComponent());
        ASSERT_NE (content, nullptr);
        EXPECT_EQ (content->getWidth(), 640);
        EXPECT_EQ (content->getHeight(), 282);
        // The window's centre lines up with the editor's centre on the x axis.
        EXPECT_EQ (about->getBounds().getCentre().getX(), window.getScreenBounds().getCentre().getX())
            << "centred on the editor";

        // Escape closes the window and deletes it; the SafePointer shows the deletion.
        press (*about, juce::KeyPress::escapeKey);
        settle();
        EXPECT_EQ (about.getComponent(), nullptr) << "Escape closes and deletes the window";
    }

    TEST_F (SettingsWindow, AboutWindowStillOpenGoesWithTheEditor)
    {
        menu->handleResult (SettingsMenu::aboutId);
        settle();

        juce::Component::SafePointer<juce::DialogWindow> about (menu->getAboutWindow());
        ASSERT_NE (about.getComponent(), nullptr);

        // Destroying the menu closes the About window it still holds.
        menu.reset();
        settle();
        EXPECT_EQ (about.getComponent(), nullptr);
    }
} // namespace
} // namespace velmora
