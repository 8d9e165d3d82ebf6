#pragma once

#include "editor/EditorTooltipWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace velmora
{

class JucePlugin;

/** The Settings button's menu: preset files, oversampling, the default oversampling
    for new instances, the help document, the About window and the tooltip preference.

    The editor owns one and calls show() from its Settings button. Nothing here waits:
    the menu, the file choosers, the alerts and the About window all return at once,
    and a result that arrives after the editor has gone is dropped.
*/
class SettingsMenu
{
public:
    enum ItemId
    {
        loadId = 1,
        saveId = 2,
        saveAsDefaultId = 3,
        helpId = 4,
        aboutId = 5,
        showTooltipsId = 6,
        upsamplingOffId = 201,
        upsampling2xId,
        upsampling4xId,
        upsampling8xId,
        upsamplingAutoId
    };

    static constexpr int tooltipDelayShownMs = 700;
    static constexpr int tooltipDelayHiddenMs = EditorTooltipWindow::neverMs;

    /** Everything the menu shows or opens outside its own window. The defaults talk to
        the desktop; tests put recorders in their place. */
    struct Desktop
    {
        std::function<void (const juce::MessageBoxOptions&)> showAlert;
        std::function<bool (const juce::File&)> openDocument;
        std::function<juce::DialogWindow* (juce::DialogWindow::LaunchOptions&)> launchDialog;

        static Desktop system();
    };

    /** window: the editor, which the About window is centred on.
        applyTooltipDelay: sets the delay of the editor's tooltip window. */
    SettingsMenu (JucePlugin& processor,
                  juce::Component& window,
                  std::function<void (int milliseconds)> applyTooltipDelay,
                  Desktop desktop = Desktop::system());

    /** Closes an About window this menu opened: its code must not outlive the editor. */
    ~SettingsMenu();

    /** Builds the menu afresh and shows it at the button; returns at once. */
    void show (juce::Component& button);

    /** The menu as it stands now, ticks read from the parameter and the settings file. */
    juce::PopupMenu build() const;

    /** Carries out the item the user chose; 0 (dismissed) and unknown ids do nothing. */
    void handleResult (int itemId);

    /** The About window opened last, while it is open. */
    juce::DialogWindow* getAboutWindow() const noexcept { return aboutWindow.getComponent(); }

    /** Whether the settings file asks for tooltips; a missing key counts as yes. */
    static bool areTooltipsShown (const juce::PropertiesFile& settings);

    /** The tooltip window's delay that the settings file asks for. */
    static int getStoredTooltipDelay (const juce::PropertiesFile& settings);

    /** Fills in the About window's options, with a new AboutDialog for the processor's
        format as content owned by the window. */
    static void setUpAboutOptions (juce::DialogWindow::LaunchOptions& options,
                                   const JucePlugin& processor,
                                   juce::Component* centreAround);

private:
    void setUpsampling (int itemId);
    void saveUpsamplingAsDefault();
    void openHelpDocument();
    void showAbout();
    void toggleTooltips();

    JucePlugin& processor;
    juce::Component& window;
    std::function<void (int)> applyTooltipDelay;
    Desktop desktop;
    juce::Component::SafePointer<juce::DialogWindow> aboutWindow;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SettingsMenu)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsMenu)
};

} // namespace velmora
