/*
 * Drives SettingsMenu without a display. The fixture gives it a Desktop whose alert, open-document
 * and dialog hooks only record their requests; tests then build the menu and feed item ids to
 * handleResult, as if the user had picked them. Results are read back from the processor's
 * upsampling parameter and setting, from the settings file, from the recorded tooltip delays and
 * from the recorded desktop requests. entriesOf and tickedIds flatten a PopupMenu so that item
 * order and ticks can be compared as plain vectors.
 */
#include "editor/SettingsMenu.h"
#include "editor/about/AboutDialog.h"
#include "processor/JucePlugin.h"
#include "processor/SettingsFile.h"
#include "support/ScopedConfigHome.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora
{
namespace
{

// Copy of the item fields the tests compare. Separators and the Upsampling header both carry id 0;
// only a separator has empty text.
struct MenuEntry
{
    int id;
    juce::String text;
    bool ticked;
    bool enabled;
    bool separator;
    bool hasSubMenu;
};

// With withSubMenus true the iterator also walks into the Upsampling sub-menu, so its five items
// are listed too.
std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu, bool withSubMenus)
{
    std::vector<MenuEntry> entries;

    for (juce::PopupMenu::MenuItemIterator it (menu, withSubMenus); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.itemID, item.text, item.isTicked, item.isEnabled,
                             item.isSeparator, item.subMenu != nullptr });
    }

    return entries;
}

// Ticked ids across the top menu and the sub-menu in iteration order. A fresh menu gives {205, 6}:
// Auto upsampling, then Show tooltips.
std::vector<int> tickedIds (const juce::PopupMenu& menu)
{
    std::vector<int> ids;

    for (const auto& entry : entriesOf (menu, true))
        if (entry.ticked)
            ids.push_back (entry.id);

    return ids;
}

/** A processor with the menu of an editor window, on a settings folder of its own; what
    the menu would show on the desktop is recorded instead. */
class SettingsMenuTest : public ::testing::Test
{
protected:
    // Each hook records instead of acting. openDocument reports success, and launchDialog returns
    // launchedWindow, which is null unless a test sets it.
    SettingsMenuTest()
    {
        SettingsMenu::Desktop desktop;
        desktop.showAlert = [this] (const juce::MessageBoxOptions& options) { alerts.push_back (options); };
        desktop.openDocument = [this] (const juce::File& file) { openedDocuments.push_back (file); return true; };
        desktop.launchDialog = [this] (juce::DialogWindow::LaunchOptions& options)
        {
            // Records the About title, or a marker text if some other component was launched, so a
            // test can tell the two apart.
            const auto* about = dynamic_cast<const AboutDialog*> (options.content.get());
            launchedTitles.push_back (about != nullptr ? about->getTitleLabel().getText() : juce::String ("not an About dialog"));
            return launchedWindow;
        };

        // The menu holds the processor and the window. Both are declared before it, so they are
        // built first and destroyed after it.
        menu = std::make_unique<SettingsMenu> (*processor, window,
                                               [this] (int ms) { tooltipDelays.push_back (ms); },
                                               std::move (desktop));
    }

    // The processor's own settings file, kept under configHome. configHome is declared first, so
    // it is in place before the processor exists and is undone only after the processor is gone.
    juce::PropertiesFile& settingsFile() { return *processor->getSettings(); }

    juce::String storedValue (const char* key) { return settingsFile().getValue (key); }

    // The host-facing value in 0..1. The five settings map to 0, 0.25, 0.5, 0.75 and 1.
    float upsamplingParameter() { return processor->getParameter (fxUpsampling); }

    /** Exactly one alert was shown, with one "OK" button and attached to no window. */
    void expectOneAlert (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message) const
    {
        // ASSERT stops the check on a wrong count, so the index 0 reads below never go past the
        // end.
        ASSERT_EQ (alerts.size(), 1u);
        EXPECT_EQ (alerts[0].getIconType(), icon);
        EXPECT_EQ (alerts[0].getTitle(), title);
        EXPECT_EQ (alerts[0].getMessage(), message);
        ASSERT_EQ (alerts[0].getNumButtons(), 1);
        EXPECT_EQ (alerts[0].getButtonText (0), "OK");
        EXPECT_EQ (alerts[0].getAssociatedComponent(), nullptr);
    }

    test::ScopedConfigHome configHome;
    std::unique_ptr<JucePlugin> processor = std::make_unique<JucePlugin>();
    juce::Component window;
    std::vector<int> tooltipDelays;
    std::vector<juce::MessageBoxOptions> alerts;
    std::vector<juce::File> openedDocuments;
    std::vector<juce::String> launchedTitles;
    // What launchDialog hands back. A test that sets it gets it held by the menu, which deletes it
    // when the menu is destroyed.
    juce::DialogWindow* launchedWindow = nullptr;
    std::unique_ptr<SettingsMenu> menu;
};

TEST_F (SettingsMenuTest, MenuHoldsItsItemsInOrder)
{
    // Top level only, so the five Upsampling items are not among these entries.
    const auto entries = entriesOf (menu->build(), false);

    // Id 0 marks the separators (empty text) and the Upsampling header, which opens a sub-menu
    // instead of returning an id.
    const std::vector<std::pair<int, juce::String>> expected {
        { 1, "Load" }, { 2, "Save" }, { 0, "" }, { 0, "Upsampling" }, { 3, "Save as Default" }, { 0, "" },
        { 4, "Help" }, { 5, "About" }, { 0, "" }, { 6, "Show tooltips" }
    };

    ASSERT_EQ (entries.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (entries[i].id, expected[i].first);
        EXPECT_EQ (entries[i].text, expected[i].second);
        EXPECT_EQ (entries[i].separator, expected[i].second.isEmpty());
        EXPECT_TRUE (entries[i].enabled);
    }

    // Index 3 is the Upsampling header.
    EXPECT_TRUE (entries[3].hasSubMenu);
}

TEST_F (SettingsMenuTest, UpsamplingSubMenuListsTheFiveSettings)
{
    const auto top = menu->build();
    const juce::PopupMenu* subMenu = nullptr;

    // The iterator here is not recursive, so it visits only the top level, where the header that
    // owns the sub-menu lies.
    for (juce::PopupMenu::MenuItemIterator it (top); it.next();)
        if (it.getItem().text == "Upsampling")
            subMenu = it.getItem().subMenu.get();

    ASSERT_NE (subMenu, nullptr);
    const auto entries = entriesOf (*subMenu, false);
    // Sub-menu ids run 201..205, apart from the top-level ids 1..6.
    const std::vector<std::pair<int, juce::String>> expected { { 201, "Off" }, { 202, "2x" }, { 203, "4x" }, { 204, "8x" }, { 205, "Auto" } };

    ASSERT_EQ (entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (entries[i].id, expected[i].first);
        EXPECT_EQ (entries[i].text, expected[i].second);
    }
}

TEST_F (SettingsMenuTest, FreshInstanceTicksAutoAndTooltips)
{
    // Auto is the fresh upsampling setting, and tooltips start on.
    EXPECT_EQ (tickedIds (menu->build()), (std::vector<int> { 205, 6 }));
}

struct UpsamplingChoice
{
    int itemId;
    float valueSent;
    int setting;
};

class UpsamplingChoiceTest : public SettingsMenuTest,
                             public ::testing::WithParamInterface<UpsamplingChoice>
{
};

TEST_P (UpsamplingChoiceTest, SendsItsValueAndIsTickedNextTime)
{
    const auto choice = GetParam();

    // Start from a different setting, so that the choice is seen to change it.
    menu->handleResult (choice.itemId == 205 ? 201 : 205);
    // The value sent is (itemId - 201) / 4, e.g. 203 gives 0.5; the stored setting is the matching
    // upsampling constant.
    menu->handleResult (choice.itemId);

    EXPECT_FLOAT_EQ (upsamplingParameter(), choice.valueSent);
    EXPECT_EQ (processor->upsampling.load(), choice.setting);
    // Ticks are read from the processor each time the menu is built, so a newly built menu shows
    // the choice.
    EXPECT_EQ (tickedIds (menu->build()), (std::vector<int> { choice.itemId, 6 }));
}

INSTANTIATE_TEST_SUITE_P (EveryItem, UpsamplingChoiceTest,
                          ::testing::Values (UpsamplingChoice { 201, 0.0f, upsamplingOff },
                                             UpsamplingChoice { 202, 0.25f, upsampling2x },
                                             UpsamplingChoice { 203, 0.5f, upsampling4x },
                                             UpsamplingChoice { 204, 0.75f, upsampling8x },
                                             UpsamplingChoice { 205, 1.0f, upsamplingAuto }));

TEST_F (SettingsMenuTest, TickFollowsTheRoundedParameterSetByTheHost)
{
    // Hosts may send any value; the tick goes to the nearest of the five settings.
    const std::vector<std::pair<float, int>> cases { { 0.1f, 201 }, { 0.13f, 202 }, { 0.6f, 203 }, { 0.87f, 204 }, { 0.9f, 205 } };

    // Nearest of 0, 0.25, 0.5, 0.75 and 1. For example, 0.13 is 0.12 from 0.25 but 0.13 from 0, so
    // it ticks 202; 0.87 ticks 204 the same way.
    for (const auto& [value, ticked] : cases)
    {
        // The index-based setter is deprecated in the framework. The warning is silenced for this
        // one call, which acts as the host's change.
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        processor->setParameterNotifyingHost (fxUpsampling, value);
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
        EXPECT_EQ (tickedIds (menu->build()), (std::vector<int> { ticked, 6 })) << value;
    }
}

TEST_F (SettingsMenuTest, SaveAsDefaultStoresTheSettingForNewInstancesOnly)
{
    // Created before the default is saved, to show that saving leaves a running instance's own
    // setting alone.
    JucePlugin otherRunningInstance;

    menu->handleResult (SettingsMenu::upsampling8xId);
    menu->handleResult (SettingsMenu::saveAsDefaultId);

    // The default is kept as the setting's number: 8x is stored as "3".
    EXPECT_EQ (storedValue (settings::settingsKeyDefaultUpsampling), "3");

    expectOneAlert (juce::MessageBoxIconType::InfoIcon, "Velmora Multiband Compressor",
                    "Upsampling settings have been saved as default.");

    EXPECT_FLOAT_EQ (upsamplingParameter(), 0.75f);
    EXPECT_FLOAT_EQ (otherRunningInstance.getParameter (fxUpsampling), 1.0f) << "a running instance keeps its own setting";

    // Inserted at once, before the file's usual save delay has passed.
    const JucePlugin newInstance;
    // A new instance starts at the saved default instead of Auto.
    EXPECT_EQ (newInstance.upsampling.load(), upsampling8x);
}

TEST_F (SettingsMenuTest, ShowTooltipsTwiceReturnsToTheFirstState)
{
    menu->handleResult (SettingsMenu::showTooltipsId);
    // Off sends the largest int as the delay, so tooltips never appear; on sends 700 ms.
    EXPECT_EQ (tooltipDelays, (std::vector<int> { 0x7fffffff }));
    // Stored as "0" or "1". With tooltips off, only Auto stays ticked.
    EXPECT_EQ (storedValue (settings::settingsKeyShowTooltips), "0");
    EXPECT_EQ (tickedIds (menu->build()), (std::vector<int> { 205 }));
    // The static reader gives, from the file alone, the same delay the toggle sent.
    EXPECT_EQ (SettingsMenu::getStoredTooltipDelay (settingsFile()), 0x7fffffff);

    menu->handleResult (SettingsMenu::showTooltipsId);
    EXPECT_EQ (tooltipDelays, (std::vector<int> { 0x7fffffff, 700 }));
    EXPECT_EQ (storedValue (settings::settingsKeyShowTooltips), "1");
    EXPECT_EQ (tickedIds (menu->build()), (std::vector<int> { 205, 6 }));
    EXPECT_EQ (SettingsMenu::getStoredTooltipDelay (settingsFile()), 700);
}

TEST_F (SettingsMenuTest, TooltipValueOtherThanOneCountsAsOffAndAMissingKeyAsOn)
{
    // Only the exact text "1" counts as on, so "yes" reads as off, and toggling it turns tooltips
    // on.
    settingsFile().setValue (settings::settingsKeyShowTooltips, "yes");
    EXPECT_EQ (tickedIds (menu->build()), (std::vector<int> { 205 }));
    EXPECT_EQ (SettingsMenu::getStoredTooltipDelay (settingsFile()), 0x7fffffff);

    menu->handleResult (SettingsMenu::showTooltipsId);
    EXPECT_EQ (tooltipDelays, (std::vector<int> { 700 }));
    EXPECT_EQ (storedValue (settings::settingsKeyShowTooltips), "1");

    // With the key removed, tooltips read as on, as in a fresh settings file.
    settingsFile().removeValue (settings::settingsKeyShowTooltips);
    EXPECT_EQ (tickedIds (menu->build()), (std::vector<int> { 205, 6 }));
    EXPECT_EQ (SettingsMenu::getStoredTooltipDelay (settingsFile()), 700);
}

TEST_F (SettingsMenuTest, DismissedMenuOrUnknownIdChangesNothing)
{
    // A non-default setting first, so that any stray reset to Auto would show up in the state.
    menu->handleResult (SettingsMenu::upsampling4xId);
    const auto before = processor->createStateXml();
    const auto settingsBefore = settingsFile().getAllProperties().getDescription();

    // 0 is what a dismissed PopupMenu returns. The other ids lie just outside the ranges 1..6 and
    // 201..205.
    for (const auto id : { 0, -1, 7, 200, 206 })
        menu->handleResult (id);

    // The false argument makes attribute order count, so the whole saved state must be unchanged.
    EXPECT_TRUE (processor->createStateXml().isEquivalentTo (&before, false));
    EXPECT_EQ (settingsFile().getAllProperties().getDescription(), settingsBefore);
    EXPECT_TRUE (tooltipDelays.empty());
    EXPECT_TRUE (alerts.empty());
    EXPECT_TRUE (openedDocuments.empty());
    EXPECT_TRUE (launchedTitles.empty());
}

TEST_F (SettingsMenuTest, HelpWithoutTheDocumentShowsTheErrorNamingTheFile)
{
    // The test executable has no user guide beside it.
    menu->handleResult (SettingsMenu::helpId);

    // With the file missing, nothing is opened, and the alert names the file that getFileName
    // builds.
    EXPECT_TRUE (openedDocuments.empty());
    expectOneAlert (juce::MessageBoxIconType::WarningIcon, "Error!",
                    "Help file Velmora_Multiband_Compressor.pdf not found. Please re-install the software.");
}

TEST_F (SettingsMenuTest, HelpOpensTheDocumentBesideTheRunningBinary)
{
    // Placed beside the test executable, which is the running binary here, so the menu's lookup
    // finds it.
    const auto document = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                              .getSiblingFile ("Velmora_Multiband_Compressor.pdf");
    // Refuses to run over an existing file, since the test deletes it afterwards.
    ASSERT_FALSE (document.exists());
    // Only the file's presence matters: openDocument just records the file and never reads it.
    ASSERT_TRUE (document.replaceWithText ("%PDF-1.4"));

    menu->handleResult (SettingsMenu::helpId);
    // Deleted right after the choice, before any check can stop the test.
    document.deleteFile();

    EXPECT_TRUE (alerts.empty());
    EXPECT_EQ (openedDocuments, (std::vector<juce::File> { document }));
}

TEST_F (SettingsMenuTest, AboutOpensTheDialogCentredOnTheWindow)
{
    juce::DialogWindow::LaunchOptions options;
    // Filled in directly because handleResult passes the options only to launchDialog, which here
    // records the title.
    SettingsMenu::setUpAboutOptions (options, *processor, &window);

    EXPECT_EQ (options.dialogTitle, "About");
    EXPECT_EQ (options.dialogBackgroundColour, juce::Colour (0xfff0f0f0));
    EXPECT_TRUE (options.escapeKeyTriggersCloseButton);
    EXPECT_FALSE (options.resizable);
    EXPECT_FALSE (options.useBottomRightCornerResizer);
    EXPECT_EQ (options.componentToCentreAround, &window);
    // The dialog window deletes its content when it closes.
    EXPECT_TRUE (options.content.willDeleteObject()) << "the window outlives the menu's callback";

    auto* about = dynamic_cast<AboutDialog*> (options.content.get());
    ASSERT_NE (about, nullptr);
    EXPECT_EQ (about->getBounds(), juce::Rectangle<int> (0, 0, 640, 282));

    menu->handleResult (SettingsMenu::aboutId);
    EXPECT_EQ (launchedTitles, (std::vector<juce::String> { "Velmora Multiband Compressor 1.0.0 64bit" }))
        << "the test program runs without a plug-in wrapper";
}

TEST_F (SettingsMenuTest, AboutWindowStillOpenIsClosedWithTheMenu)
{
    // A window that is never put on the desktop, so that no display is needed.
    launchedWindow = new juce::DialogWindow ("About", juce::Colour (0xfff0f0f0), true, false);
    // SafePointer turns null when the window is deleted, so the last check can see the menu delete
    // it.
    juce::Component::SafePointer<juce::DialogWindow> open (launchedWindow);

    menu->handleResult (SettingsMenu::aboutId);
    // The menu keeps the window that launchDialog returned.
    EXPECT_EQ (menu->getAboutWindow(), launchedWindow);

    // While that window is open, a second About choice does not call launchDialog again.
    menu->handleResult (SettingsMenu::aboutId);
    EXPECT_EQ (launchedTitles.size(), 1u) << "a second choice brings the open window forward instead";

    // Destroying the menu deletes the window it still holds.
    menu.reset();
    EXPECT_EQ (open.getComponent(), nullptr);
}

} // namespace
} // namespace velmora
