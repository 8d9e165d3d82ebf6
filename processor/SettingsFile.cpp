/*
 * Finds and opens the per-user settings file, and the first time it is opened, takes in the
 * contents of a file left by older releases. The location comes from getConfigHome and the
 * settings name; the current file and the older ones each sit in a folder of their own name.
 * openSettingsFile prefers an existing current file, then the first older file that exists, and
 * fills in defaults only when neither is found.
 */
#include "processor/SettingsFile.h"

namespace velmora::settings
{

namespace
{
    const juce::String settingsSuffix { ".settings" };

    juce::File fileIn (const juce::File& folder, const juce::String& name)
    {
        // The name "Multiband_Compressor" gives
        // <folder>/Multiband_Compressor/Multiband_Compressor.settings.
        return folder.getChildFile (name).getChildFile (name + settingsSuffix);
    }

    bool takeOver (juce::PropertiesFile& settings, const juce::File& olderFile, const juce::String& olderName)
    {
        if (! olderFile.existsAsFile())
            return false;

        // The older file is read with the options of its own name. Its properties are copied into
        // the current file and saved there, while the older file itself is left in place.
        juce::PropertiesFile older (olderFile, makeOptions (olderName));
        settings.addAllPropertiesFrom (older);
        settings.save();
        return true;
    }

    void writeDefaults (juce::PropertiesFile& settings, int currentUpsampling)
    {
        // Every value is stored as text, the form in which getIntValue parses them back.
        settings.setValue (settingsKeyEditorWidth, juce::var (juce::String (defaultEditorWidth)));
        settings.setValue (settingsKeyEditorHeight, juce::var (juce::String (defaultEditorHeight)));
        settings.setValue (settingsKeyDefaultUpsampling, juce::var (juce::String (currentUpsampling)));
        settings.setValue (settingsKeyShowTooltips, juce::var (juce::String ("1")));
    }
} // namespace

juce::File getConfigHome()
{
    // An unset variable yields the empty default, which is not absolute and so falls through to
    // ~/.config.
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});

    // The XDG rules say a relative path is to be ignored.
    if (juce::File::isAbsolutePath (fromEnvironment))
        return juce::File (fromEnvironment);

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
}

juce::String getSettingsName (const juce::String& productName)
{
    // Every occurrence of the prefix and its trailing blank is dropped, not only a leading one;
    // the older name below keeps it.
    return productName.replace ("Velmora ", "").replaceCharacter (' ', '_');
}

juce::String getOlderSettingsName (const juce::String& productName)
{
    return productName.replaceCharacter (' ', '_');
}

juce::PropertiesFile::Options makeOptions (const juce::String& name)
{
    juce::PropertiesFile::Options options;
    options.applicationName = name;
    options.folderName = name;
    options.filenameSuffix = settingsSuffix;
    options.osxLibrarySubFolder = "Application Support";
    return options;
}

juce::File getSettingsFile (const juce::String& productName)
{
    return fileIn (getConfigHome(), getSettingsName (productName));
}

juce::Array<juce::File> getOlderSettingsFiles (const juce::String& productName)
{
    const auto name = getOlderSettingsName (productName);
    const auto home = getConfigHome();
    return { fileIn (home, name), fileIn (home.getChildFile ("Preferences"), name) };
}

std::unique_ptr<juce::PropertiesFile> openSettingsFile (const juce::String& productName, int currentUpsampling)
{
    const auto file = getSettingsFile (productName);
    auto settings = std::make_unique<juce::PropertiesFile> (file, makeOptions (getSettingsName (productName)));

    if (file.existsAsFile())
        return settings;

    // Older files are tried in the order getOlderSettingsFiles lists them; the first that exists
    // is taken over and the rest are ignored.
    for (const auto& olderFile : getOlderSettingsFiles (productName))
        if (takeOver (*settings, olderFile, getOlderSettingsName (productName)))
            return settings;

    // Defaults are written only when no file from any release exists. They are set on the returned
    // object and not saved here.
    writeDefaults (*settings, currentUpsampling);
    return settings;
}

int getIntValue (const juce::PropertiesFile& file, const char* key, int defaultValue)
{
    // The default is passed as text and parsed back. A missing key therefore yields defaultValue,
    // while a key that is present but not numeric yields 0.
    return file.getValue (key, juce::String (defaultValue)).getIntValue();
}

} // namespace velmora::settings
