/*
 * Builds and handles the settings pop-up. build reads the upsampling parameter and the tooltip
 * setting to tick items, and show opens the menu asynchronously. show passes the chosen id to
 * handleResult through a weak reference, so a choice that arrives after this object is gone is
 * dropped. Each item leads to one action: preset load and save go to the processor, upsampling is
 * written as a parameter, and the upsampling default and tooltip visibility are written straight
 * into the settings file. Help and About go through the Desktop functions, which system() connects
 * to the real desktop and which the constructor lets the caller replace.
 */
#include "editor/SettingsMenu.h"

#include "editor/HelpDocument.h"
#include "editor/about/AboutDialog.h"
#include "processor/JucePlugin.h"
#include "processor/SettingsFile.h"

namespace velmora
{

namespace
{
    // The tooltip setting is stored as this text, and a missing key reads as shown.
    const juce::String shownText { "1" };
    const juce::String hiddenText { "0" };

    constexpr float upsamplingStep = 0.25f;

    int tickedUpsamplingSetting (float normalisedValue)
    {
        // Rounds to the nearest of five steps: 0.25 gives 1.5, which becomes 1, and 0.5 gives 2.5,
        // which becomes 2.
        return static_cast<int> (normalisedValue * 4.0f + 0.5f);
    }

    // Written through at once rather than after the file's usual delay: an instance
    // inserted right after "Save as Default" reads the file from disk.
    void storeSetting (JucePlugin& processor, const char* key, const juce::String& text)
    {
        // Without a settings file nothing is stored.
        if (auto* settings = processor.getSettings())
        {
            settings->setValue (key, juce::var (text));
            settings->saveIfNeeded();
        }
    }
} // namespace

SettingsMenu::Desktop SettingsMenu::Desktop::system()
{
    // Alerts are shown asynchronously with no callback, a document is opened by its full path, and
    // launchAsync returns the dialog window it creates.
    return {
        [] (const juce::MessageBoxOptions& options) { juce::AlertWindow::showAsync (options, nullptr); },
        [] (const juce::File& file) { return juce::Process::openDocument (file.getFullPathName(), {}); },
        [] (juce::DialogWindow::LaunchOptions& options) { return options.launchAsync(); }
    };
}

SettingsMenu::SettingsMenu (JucePlugin& processorToUse,
                            juce::Component& windowToUse,
                            std::function<void (int)> applyTooltipDelayToUse,
                            Desktop desktopToUse)
    : processor (processorToUse),
      window (windowToUse),
      applyTooltipDelay (std::move (applyTooltipDelayToUse)),
      desktop (std::move (desktopToUse))
{
}

SettingsMenu::~SettingsMenu()
{
    // The window deletes itself when closed; one still open would run this plug-in's
    // code after the host may have unloaded it.
    delete aboutWindow.getComponent();
}

//==============================================================================
bool SettingsMenu::areTooltipsShown (const juce::PropertiesFile& settings)
{
    return settings.getValue (settings::settingsKeyShowTooltips, shownText) == shownText;
}

int SettingsMenu::getStoredTooltipDelay (const juce::PropertiesFile& settings)
{
    return areTooltipsShown (settings) ? tooltipDelayShownMs : tooltipDelayHiddenMs;
}

juce::PopupMenu SettingsMenu::build() const
{
    const auto ticked = tickedUpsamplingSetting (processor.getParameter (fxUpsampling));

    juce::PopupMenu upsamplingMenu;
    upsamplingMenu.addItem (upsamplingOffId,  "Off",  true, ticked == upsamplingOff);
    upsamplingMenu.addItem (upsampling2xId,   "2x",   true, ticked == upsampling2x);
    upsamplingMenu.addItem (upsampling4xId,   "4x",   true, ticked == upsampling4x);
    upsamplingMenu.addItem (upsampling8xId,   "8x",   true, ticked == upsampling8x);
    upsamplingMenu.addItem (upsamplingAutoId, "Auto", true, ticked == upsamplingAuto);

    const auto* settings = processor.getSettings();
    // Without a settings file the item is ticked.
    const auto tooltipsShown = settings == nullptr || areTooltipsShown (*settings);

    juce::PopupMenu menu;
    menu.addItem (loadId, "Load", true, false);
    menu.addItem (saveId, "Save", true, false);
    menu.addSeparator();
    menu.addSubMenu ("Upsampling", upsamplingMenu, true);
    menu.addItem (saveAsDefaultId, "Save as Default", true, false);
    menu.addSeparator();
    menu.addItem (helpId, "Help", true, false);
    menu.addItem (aboutId, "About", true, false);
    menu.addSeparator();
    menu.addItem (showTooltipsId, "Show tooltips", true, tooltipsShown);
    return menu;
}

void SettingsMenu::show (juce::Component& button)
{
    // The menu closes asynchronously, after show has returned.
    build().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&button),
                           [safeThis = juce::WeakReference<SettingsMenu> (this)] (int itemId)
                           {
                               if (auto* menu = safeThis.get())
                                   menu->handleResult (itemId);
                           });
}

void SettingsMenu::handleResult (int itemId)
{
    switch (itemId)
    {
        case loadId:            processor.loadPresetFromFile(); break;
        case saveId:            processor.savePresetToFile(); break;
        case saveAsDefaultId:   saveUpsamplingAsDefault(); break;
        case helpId:            openHelpDocument(); break;
        case aboutId:           showAbout(); break;
        case showTooltipsId:    toggleTooltips(); break;
        case upsamplingOffId:
        case upsampling2xId:
        case upsampling4xId:
        case upsampling8xId:
        case upsamplingAutoId:  setUpsampling (itemId); break;
        // Id 0, from a dismissed menu, and any unknown id do nothing.
        default:                break;
    }
}

//==============================================================================
void SettingsMenu::setUpsampling (int itemId)
{
    // The five item ids must be consecutive from upsamplingOffId. For example, the third item
    // gives 2 × 0.25 = 0.5, which tickedUpsamplingSetting reads back as step 2.
    const auto value = static_cast<float> (itemId - upsamplingOffId) * upsamplingStep;

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    processor.setParameterNotifyingHost (fxUpsampling, value);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

void SettingsMenu::saveUpsamplingAsDefault()
{
    // Stores the processor's current upsampling value, not the normalised parameter.
    storeSetting (processor, settings::settingsKeyDefaultUpsampling, juce::String (processor.upsampling.load()));

    desktop.showAlert (juce::MessageBoxOptions()
                           .withIconType (juce::MessageBoxIconType::InfoIcon)
                           .withTitle ("Velmora Multiband Compressor")
                           .withMessage ("Upsampling settings have been saved as default.")
                           .withButton ("OK"));
}

void SettingsMenu::openHelpDocument()
{
    const auto document = HelpDocument::find (processor);

    // The help file is opened only if it exists and the desktop manages to open it. Any other
    // outcome shows the warning below.
    if (document.existsAsFile() && desktop.openDocument (document))
        return;

    desktop.showAlert (juce::MessageBoxOptions()
                           .withIconType (juce::MessageBoxIconType::WarningIcon)
                           .withTitle ("Error!")
                           .withMessage ("Help file " + document.getFileName()
                                         + " not found. Please re-install the software.")
                           .withButton ("OK"));
}

void SettingsMenu::setUpAboutOptions (juce::DialogWindow::LaunchOptions& options,
                                      const JucePlugin& processor,
                                      juce::Component* centreAround)
{
    options.dialogTitle = "About";
    // The dialog options take ownership of the About content.
    options.content.setOwned (new AboutDialog (processor.wrapperType));
    options.componentToCentreAround = centreAround;
    options.dialogBackgroundColour = juce::Colour (0xfff0f0f0);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = false;
    options.resizable = false;
    options.useBottomRightCornerResizer = false;
}

void SettingsMenu::showAbout()
{
    // One About window at a time: a second choice brings the open one forward.
    if (auto* open = aboutWindow.getComponent())
    {
        open->toFront (true);
        return;
    }

    juce::DialogWindow::LaunchOptions options;
    setUpAboutOptions (options, processor, &window);
    // The returned window is kept so that a second choice finds it and the destructor can delete
    // it. Once the window deletes itself, getComponent returns null.
    aboutWindow = desktop.launchDialog (options);
}

void SettingsMenu::toggleTooltips()
{
    const auto* settings = processor.getSettings();
    // The new state is the opposite of the stored one. Without a settings file the result is
    // hidden, and nothing is stored.
    const auto showNow = settings != nullptr && ! areTooltipsShown (*settings);

    // The delay is applied to the window first and then written through to the file.
    applyTooltipDelay (showNow ? tooltipDelayShownMs : tooltipDelayHiddenMs);
    storeSetting (processor, settings::settingsKeyShowTooltips, showNow ? shownText : hiddenText);
}

} // namespace velmora
