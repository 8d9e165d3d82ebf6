/*
 * Checks how the processor saves its state to preset files and reads them back, each test working
 * in a fresh temporary folder that TearDown deletes. Saves go through writePresetFile or
 * presetfile::replaceFile. Each save must either leave exactly one file holding the bytes of
 * getStateInformation, or fail and leave any earlier file untouched with nothing beside it. Reads
 * go through readPresetFile, which must either restore every value and raise the changed markers
 * or refuse the file and leave the processor as it was. presetfile::readWhole enforces the byte
 * limit maxBytes.
 */
#include "processor/JucePlugin.h"
#include "processor/PresetFile.h"
#include "support/ScopedConfigHome.h"
#include "StateTestSupport.h"

#include <gtest/gtest.h>

namespace velmora
{
namespace
{

/** Every test works in its own empty folder. */
class PresetFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // createTempFile only picks an unused name in the temporary folder; createDirectory turns
        // that name into the test's folder, and a failed ASSERT here stops the test before its
        // body runs.
        folder = juce::File::createTempFile ("velmora-presets");
        ASSERT_TRUE (folder.createDirectory().wasOk());
    }

    void TearDown() override { folder.deleteRecursively(); }

    /** Hidden files included: a leftover temporary file must show. */
    juce::StringArray fileNamesInFolder() const
    {
        juce::StringArray names;
        for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            names.add (file.getFileName());
        // Sorted so the comparison with an expected StringArray does not depend on the order the
        // file system lists entries in.
        names.sort (false);
        return names;
    }

    // The exact bytes a saved preset must hold: the block getStateInformation gives for the same
    // plugin.
    static juce::MemoryBlock stateOf (JucePlugin& plugin)
    {
        juce::MemoryBlock block;
        plugin.getStateInformation (block);
        return block;
    }

    // Any settings a JucePlugin reads or writes while the test runs stay under this fixture's
    // config home.
    test::ScopedConfigHome configHome;
    juce::File folder;
};

//==============================================================================
struct NamingCase
{
    const char* chosen;
    const char* written;
};

void PrintTo (const NamingCase& c, std::ostream* os) { *os << c.chosen << " -> " << c.written; }

class PresetNaming : public PresetFileTest, public ::testing::WithParamInterface<NamingCase> {};

TEST_P (PresetNaming, WritesExactlyTheStateUnderTheRightName)
{
    JucePlugin plugin;
    plugin.ratio[2] = 12.5;

    ASSERT_TRUE (plugin.writePresetFile (folder.getChildFile (GetParam().chosen)));

    EXPECT_EQ (fileNamesInFolder(), juce::StringArray (GetParam().written)) << "one file, no leftovers";

    juce::MemoryBlock written;
    ASSERT_TRUE (folder.getChildFile (GetParam().written).loadFileAsData (written));
    EXPECT_EQ (written, stateOf (plugin)) << "the file is the state block, nothing before or after";
}

// .kdr is appended unless the chosen name already ends in .kdr in any letter case. Drums.KDR is
// kept as it is, Drumskdr has no dot and becomes Drumskdr.kdr, and Drums.kdr.bak ends in .bak so
// it gains another .kdr. Spaces and brackets pass through unchanged.
INSTANTIATE_TEST_SUITE_P (Names, PresetNaming, ::testing::Values (
    NamingCase { "Drums", "Drums.kdr" },
    NamingCase { "Drums.txt", "Drums.txt.kdr" },
    NamingCase { "Drums.KDR", "Drums.KDR" },
    NamingCase { "Drums.kdr", "Drums.kdr" },
    NamingCase { "Drums.kDr", "Drums.kDr" },
    NamingCase { "Drumskdr", "Drumskdr.kdr" },
    NamingCase { "Drums.kdr.bak", "Drums.kdr.bak.kdr" },
    NamingCase { "Loud Drums (v2)", "Loud Drums (v2).kdr" }));

//==============================================================================
TEST_F (PresetFileTest, APresetRestoresEverythingAndMarksItChanged)
{
    JucePlugin source;
    // Every value differs from its default, so a value restored into the wrong member would show.
    test::makeEveryValueDistinct (source);
    const auto file = folder.getChildFile ("Bass.kdr");
    ASSERT_TRUE (source.writePresetFile (file));

    JucePlugin restored;
    ASSERT_TRUE (restored.readPresetFile (file));

    test::expectSameState (restored, source);
    // Loading a preset flags the change for both the algorithm and the editor.
    EXPECT_EQ (restored.getChangedParameterForAlgo(), severalParametersChanged);
    EXPECT_EQ (restored.getChangedParameterForEditor(), severalParametersChanged);
}

TEST_F (PresetFileTest, SavingOverAnExistingFileReplacesIt)
{
    const auto file = folder.getChildFile ("Vocals.kdr");
    // The old content is 22,000 bytes (11 characters repeated 2000 times), far longer than a fresh
    // state. A save that left the old tail in place would therefore fail the byte comparison
    // below.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("old preset ", 2000)));

    JucePlugin plugin;
    plugin.thresholdDb[0] = -30.0;
    ASSERT_TRUE (plugin.writePresetFile (file));

    juce::MemoryBlock written;
    ASSERT_TRUE (file.loadFileAsData (written));
    EXPECT_EQ (written, stateOf (plugin));
    EXPECT_EQ (fileNamesInFolder(), juce::StringArray ("Vocals.kdr"));
}

//==============================================================================
/** A save that fails at some step; the old file must survive it untouched. */
struct FailedSaveCase
{
    const char* description;
    // The whole save attempt for the given target; it must report failure by returning false.
    std::function<bool (const juce::File& target)> save;
};

void PrintTo (const FailedSaveCase& c, std::ostream* os) { *os << c.description; }

class FailedSave : public PresetFileTest, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P (FailedSave, KeepsTheOldFileAndLeavesNothingBehind)
{
    const auto file = folder.getChildFile ("Mix.kdr");
    const juce::String oldContent ("the user's earlier preset");
    ASSERT_TRUE (file.replaceWithText (oldContent));

    // After this failing save, the checks require the earlier text to be intact and no temporary
    // or partial file to be left beside it.
    EXPECT_FALSE (GetParam().save (file));

    EXPECT_EQ (file.loadFileAsString(), oldContent);
    EXPECT_EQ (fileNamesInFolder(), juce::StringArray ("Mix.kdr"));
}

INSTANTIATE_TEST_SUITE_P (Steps, FailedSave, ::testing::Values (
    FailedSaveCase { "writer fails half way", [] (const juce::File& target)
        {
            // The writer gets the output stream and returns whether it succeeded; returning false
            // after writing some bytes must still leave the target as it was.
            return presetfile::replaceFile (target, [] (juce::OutputStream& out)
            {
                out.writeString ("half a preset");
                return false;
            });
        } },
    FailedSaveCase { "writer writes nothing and fails", [] (const juce::File& target)
        {
            return presetfile::replaceFile (target, [] (juce::OutputStream&) { return false; });
        } }));

TEST_F (PresetFileTest, SavingIntoAMissingFolderFailsAndCreatesNothing)
{
    JucePlugin plugin;
    // Two levels down: the folder named missing does not exist, and the save must not create it.
    const auto missing = folder.getChildFile ("missing").getChildFile ("Keys.kdr");

    EXPECT_FALSE (plugin.writePresetFile (missing));
    EXPECT_FALSE (folder.getChildFile ("missing").exists());
}

TEST_F (PresetFileTest, SavingOntoAFolderWithContentFailsAndLeavesIt)
{
    JucePlugin plugin;
    const auto target = folder.getChildFile ("Kit.kdr");
    // create also makes the missing parent, so Kit.kdr becomes a non-empty folder standing where
    // the preset would go.
    ASSERT_TRUE (target.getChildFile ("inside.txt").create().wasOk());

    EXPECT_FALSE (plugin.writePresetFile (target));
    EXPECT_TRUE (target.isDirectory());
    EXPECT_EQ (fileNamesInFolder(), juce::StringArray ("Kit.kdr"));
}

//==============================================================================
/** A file that must be refused without changing the processor. */
struct UnreadableFileCase
{
    const char* description;
    std::function<juce::File (const juce::File& folder, const juce::MemoryBlock& validState)> make;
};

void PrintTo (const UnreadableFileCase& c, std::ostream* os) { *os << c.description; }

// Writes content as Preset.kdr in the given folder and returns that file.
juce::File fileWith (const juce::File& folder, const juce::MemoryBlock& content)
{
    const auto file = folder.getChildFile ("Preset.kdr");
    file.replaceWithData (content.getData(), content.getSize());
    return file;
}

class UnreadableFile : public PresetFileTest, public ::testing::WithParamInterface<UnreadableFileCase> {};

TEST_P (UnreadableFile, ChangesNothing)
{
    JucePlugin source;
    // The valid state handed to each case's make carries this ratio, so a file that was wrongly
    // accepted would change the plugin.
    source.ratio[0] = 40.0;

    JucePlugin plugin;
    test::makeEveryValueDistinct (plugin);
    const test::ProcessorSnapshot before (plugin);

    EXPECT_FALSE (plugin.readPresetFile (GetParam().make (folder, stateOf (source))));
    EXPECT_TRUE (test::ProcessorSnapshot (plugin) == before);
}

INSTANTIATE_TEST_SUITE_P (Files, UnreadableFile, ::testing::Values (
    UnreadableFileCase { "missing", [] (const juce::File& f, const auto&) { return f.getChildFile ("none.kdr"); } },
    UnreadableFileCase { "a folder", [] (const juce::File& f, const auto&) { return f; } },
    UnreadableFileCase { "empty", [] (const juce::File& f, const auto&) { return fileWith (f, {}); } },
    UnreadableFileCase { "text file", [] (const juce::File& f, const auto&)
        { const auto file = f.getChildFile ("notes.kdr"); file.replaceWithText ("fxRatio1=40"); return file; } },
    UnreadableFileCase { "a state followed by padding past 1 MiB", [] (const juce::File& f, const auto& s)
        {
            auto content = s;
            // Zero-fills the block up to one byte past maxBytes while keeping the valid state at
            // its start, so only the size can cause the refusal.
            content.setSize (presetfile::maxBytes + 1, true);
            return fileWith (f, content);
        } },
    UnreadableFileCase { "a state of another product", [] (const juce::File& f, const auto& s)
        { return fileWith (f, test::binaryBlock (test::textOf (s).replace ("1262768721", "1262768000"))); } }));

TEST_F (PresetFileTest, ReadsFilesUpToTheSizeLimitOnly)
{
    const auto file = folder.getChildFile ("big.kdr");

    struct SizeCase { size_t size; bool read; };
    // The limit is inclusive: exactly maxBytes is read, while maxBytes + 1 and eight times the
    // limit are refused.
    for (const auto& c : { SizeCase { 1, true }, SizeCase { 4096, true }, SizeCase { presetfile::maxBytes, true },
                           SizeCase { presetfile::maxBytes + 1, false }, SizeCase { 8 * presetfile::maxBytes, false } })
    {
        juce::MemoryBlock content (c.size, true);
        ASSERT_TRUE (file.replaceWithData (content.getData(), content.getSize()));

        const auto read = presetfile::readWhole (file);
        EXPECT_EQ (read.has_value(), c.read) << c.size << " bytes";

        if (read.has_value())
        {
            EXPECT_EQ (read->getSize(), c.size);
        }
    }
}

} // namespace
} // namespace velmora
