#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

namespace
{
    /** A folder for the whole run that stands in for the user's home and settings, so
        that neither plug-ins installed in ~/.lv2 nor the user's settings file are seen. */
    juce::File makeScratchHome()
    {
        auto folder = juce::File::createTempFile ("velmora-host-home");
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", folder.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        ::unsetenv ("LV2_PATH");
        return folder;
    }
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    const auto home = makeScratchHome();
    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    home.deleteRecursively();
    return result;
}
