/*
 * Checks where the per-product settings file lives, how it takes over a file found at one of two
 * older locations, and what a JucePlugin reads from it when constructed. The config home comes
 * from XDG_CONFIG_HOME and falls back to ~/.config; configHome gives each test a folder of its
 * own. Older files are copied rather than removed, and a file already at the new place is not
 * replaced by an older one. A file that cannot be read or parsed gives the defaults: width 780,
 * height 562 and automatic upsampling.
 */
#include "processor/JucePlugin.h"
#include "processor/SettingsFile.h"
#include "support/ScopedConfigHome.h"

#include <gtest/gtest.h>

namespace velmora
{
namespace
{

const juce::String productName { "Velmora Multiband Compressor" };

class SettingsFileTest : public ::testing::Test
{
protected:
    juce::File newFile() const  { return settings::getSettingsFile (productName); }

    // Writes the values with the options settings::makeOptions gives, so the file has the form the
    // code under test reads. The parent folder is made first, because a fresh config home has no
    // settings folder yet.
    static void writeProperties (const juce::File& file, const juce::StringPairArray& values)
    {
        file.getParentDirectory().createDirectory();
        juce::PropertiesFile properties (file, settings::makeOptions ("x"));
        for (const auto& key : values.getAllKeys())
            properties.setValue (key, values[key]);
        ASSERT_TRUE (properties.save());
    }

    test::ScopedConfigHome configHome;
};

TEST_F (SettingsFileTest, NamesAndPlacesFollowTheConfigHome)
{
    // The maker's word is dropped wherever it leads, and spaces become underscores: Velmora
    // Velmora X loses both words and gives X.
    EXPECT_EQ (settings::getSettingsName (productName), "Multiband_Compressor");
    EXPECT_EQ (settings::getSettingsName ("Velmora Velmora X"), "X");
    EXPECT_EQ (settings::getSettingsName ("velmora X"), "velmora_X") << "the maker's name is removed case-sensitively";
    EXPECT_EQ (settings::getOlderSettingsName (productName), "Velmora_Multiband_Compressor");

    const auto& home = configHome.getFolder();
    EXPECT_EQ (newFile(), home.getChildFile ("Multiband_Compressor/Multiband_Compressor.settings"));

    // Two older places, in the order they are tried; a file at the first one wins.
    const auto older = settings::getOlderSettingsFiles (productName);
    ASSERT_EQ (older.size(), 2);
    EXPECT_EQ (older[0], home.getChildFile ("Velmora_Multiband_Compressor/Velmora_Multiband_Compressor.settings"));
    EXPECT_EQ (older[1], home.getChildFile ("Preferences/Velmora_Multiband_Compressor/Velmora_Multiband_Compressor.settings"));
}

TEST_F (SettingsFileTest, ConfigHomeFallsBackToDotConfigWhenUnsetOrRelative)
{
    // A relative or empty XDG_CONFIG_HOME is ignored in favour of ~/.config; an absolute path is
    // used as it is.
    const auto dotConfig = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");

    ::setenv ("XDG_CONFIG_HOME", "relative/path", 1);
    EXPECT_EQ (settings::getConfigHome(), dotConfig);

    ::setenv ("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ (settings::getConfigHome(), dotConfig);

    ::setenv ("XDG_CONFIG_HOME", configHome.getFolder().getFullPathName().toRawUTF8(), 1);
    EXPECT_EQ (settings::getConfigHome(), configHome.getFolder());
}

struct OlderLocationCase
{
    const char* name;
    size_t olderIndex;
};

class OlderSettingsTakeOver : public SettingsFileTest,
                              public ::testing::WithParamInterface<OlderLocationCase> {};

TEST_P (OlderSettingsTakeOver, CopiesEveryKeyOnceAndLeavesTheOlderFile)
{
    // The case holds a size_t, but juce Array indexes with int.
    const auto olderFile = settings::getOlderSettingsFiles (productName)[static_cast<int> (GetParam().olderIndex)];
    juce::StringPairArray values;
    values.set (settings::settingsKeyEditorWidth, "700");
    values.set (settings::settingsKeyDefaultUpsampling, "1");
    // A key this release does not use must still be carried across.
    values.set ("someKeyOfAnOlderRelease", "kept");
    writeProperties (olderFile, values);

    {
        // Scoped so the settings file is closed before the plugin below opens it. upsamplingAuto
        // is only the default passed in, and it must not be written over the copied values.
        auto settingsFile = settings::openSettingsFile (productName, upsamplingAuto);
        ASSERT_TRUE (newFile().existsAsFile()) << "the taken-over file is saved at once";
        EXPECT_EQ (settingsFile->getValue ("someKeyOfAnOlderRelease"), "kept");
        EXPECT_EQ (settingsFile->getValue (settings::settingsKeyShowTooltips, "absent"), "absent")
            << "no defaults are written over a taken-over file";
    }

    // Taking over copies the file; the older one stays where it was.
    EXPECT_TRUE (olderFile.existsAsFile());

    JucePlugin plugin;
    // The copied width is read, the absent height falls back to 562, and the stored upsampling
    // value 1 becomes upsampling2x.
    EXPECT_EQ (plugin.editorWidth, 700);
    EXPECT_EQ (plugin.editorHeight, 562);
    EXPECT_EQ (plugin.upsampling.load(), upsampling2x);
}

INSTANTIATE_TEST_SUITE_P (BothOlderLocations, OlderSettingsTakeOver,
                          ::testing::Values (OlderLocationCase { "ApplicationSupport", 0 },
                                             OlderLocationCase { "Preferences", 1 }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Both older places hold a width; 701 from the first place wins over 702 from the second.
TEST_F (SettingsFileTest, TheFirstOlderLocationWinsOverTheSecond)
{
    const auto older = settings::getOlderSettingsFiles (productName);
    juce::StringPairArray first, second;
    first.set (settings::settingsKeyEditorWidth, "701");
    second.set (settings::settingsKeyEditorWidth, "702");
    writeProperties (older[0], first);
    writeProperties (older[1], second);

    JucePlugin plugin;
    EXPECT_EQ (plugin.editorWidth, 701);
}

TEST_F (SettingsFileTest, AnExistingFileIsNotReplacedByAnOlderOne)
{
    juce::StringPairArray current, older;
    current.set (settings::settingsKeyEditorHeight, "590");
    older.set (settings::settingsKeyEditorHeight, "530");
    writeProperties (newFile(), current);
    writeProperties (settings::getOlderSettingsFiles (productName)[0], older);

    JucePlugin plugin;
    // 590 comes from the current file, not 530 from the older one.
    EXPECT_EQ (plugin.editorHeight, 590);
    EXPECT_EQ (plugin.editorWidth, 780) << "a missing width key gives the default";
}

struct BadFileCase
{
    const char* name;
    std::function<void (const juce::File&)> write;
};

class BadSettingsFile : public SettingsFileTest,
                        public ::testing::WithParamInterface<BadFileCase> {};

TEST_P (BadSettingsFile, GivesTheDefaults)
{
    // Made so each case can put its bad entry exactly where the settings file is expected.
    newFile().getParentDirectory().createDirectory();
    GetParam().write (newFile());

    JucePlugin plugin;
    EXPECT_EQ (plugin.editorWidth, 780);
    EXPECT_EQ (plugin.editorHeight, 562);
    EXPECT_EQ (plugin.upsampling.load(), upsamplingAuto);
}

INSTANTIATE_TEST_SUITE_P (Cases, BadSettingsFile, ::testing::Values (
    BadFileCase { "Empty", [] (const juce::File& f) { f.create(); } },
    BadFileCase { "NotXml", [] (const juce::File& f) { f.replaceWithText ("\x01\x02 garbage <<<"); } },
    BadFileCase { "ForeignXml", [] (const juce::File& f) { f.replaceWithText ("<OTHER><VALUE name=\"q\" val=\"1\"/></OTHER>"); } },
    BadFileCase { "Truncated", [] (const juce::File& f) { f.replaceWithText ("<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"f1WeBcx37vg\" val="); } },
    BadFileCase { "Unreadable", [] (const juce::File& f) { f.replaceWithText ("<PROPERTIES/>"); f.setReadOnly (true); ::chmod (f.getFullPathName().toRawUTF8(), 0); } },
    BadFileCase { "ADirectory", [] (const juce::File& f) { f.createDirectory(); } }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST_F (SettingsFileTest, TextThatIsNotANumberReadsAsZero)
{
    juce::StringPairArray values;
    values.set (settings::settingsKeyEditorWidth, "abc");
    writeProperties (newFile(), values);

    JucePlugin plugin;
    // A present key whose text is not a number reads as 0, not as the default 780; keys that are
    // absent keep their defaults.
    EXPECT_EQ (plugin.editorWidth, 0);
    EXPECT_EQ (plugin.editorHeight, 562);
}

} // namespace
} // namespace velmora
