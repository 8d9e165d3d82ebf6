#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace velmora
{

/** The per-user settings file: editor size, the oversampling setting new instances
    start with, and whether tooltips are shown.

    It lives in the user's configuration folder ($XDG_CONFIG_HOME, or ~/.config when
    that is not set) as "<name>/<name>.settings", where the name is the product name
    without the maker's name and with blanks made underscores. Files that older
    releases kept under the full product name are taken over once.
*/
namespace settings
{
    inline constexpr const char* settingsKeyEditorWidth       = "f1WeBcx37vg";
    inline constexpr const char* settingsKeyEditorHeight      = "Wz2JC3hIq0O";
    inline constexpr const char* settingsKeyDefaultUpsampling = "CZ75PPfal5Y";
    inline constexpr const char* settingsKeyShowTooltips      = "Miz19mIq3Xz";

    inline constexpr int defaultEditorWidth = 780;
    inline constexpr int defaultEditorHeight = 562;

    /** $XDG_CONFIG_HOME when it holds an absolute path, otherwise ~/.config. */
    juce::File getConfigHome();

    /** "Velmora Multiband Compressor" -> "Multiband_Compressor". */
    juce::String getSettingsName (const juce::String& productName);

    /** "Velmora Multiband Compressor" -> "Velmora_Multiband_Compressor". */
    juce::String getOlderSettingsName (const juce::String& productName);

    /** The options the file is made with (the framework's defaults otherwise). */
    juce::PropertiesFile::Options makeOptions (const juce::String& name);

    /** Where the current file lives. */
    juce::File getSettingsFile (const juce::String& productName);

    /** Where older releases kept it, in the order in which they are taken over: their
        "Application Support" folder maps onto the configuration folder itself, their
        "Preferences" folder onto its subfolder "Preferences". */
    juce::Array<juce::File> getOlderSettingsFiles (const juce::String& productName);

    /** Opens the file, taking over an older one once, or filling in the defaults when
        there is none; the default oversampling written then is currentUpsampling. */
    std::unique_ptr<juce::PropertiesFile> openSettingsFile (const juce::String& productName,
                                                            int currentUpsampling);

    /** Reads a numeric key; text that is not a number reads as 0. */
    int getIntValue (const juce::PropertiesFile& file, const char* key, int defaultValue);
} // namespace settings

} // namespace velmora
