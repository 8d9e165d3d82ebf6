/*
 * Checks that HelpDocument::locate finds the PDF user guide inside the bundle that holds the
 * running binary, for the VST3, LV2 and standalone layouts, including after the user renames the
 * bundle. One parameterised fixture feeds each BundleLayout to the path tests. A derived fixture
 * copies the probe shared object into the bundle, loads it with dlopen and calls its exported
 * function, so the answer comes from the binary's own place on disk rather than from the test
 * executable. Two plain tests cover the file name built from the product name and what
 * getRunningBinary returns inside an executable.
 */
#include "editor/HelpDocument.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace velmora
{
namespace
{

using Format = juce::AudioProcessor::WrapperType;

// One install layout: the wrapper format passed to locate, plus the paths of the binary and of the
// guide, both relative to the install folder.
struct BundleLayout
{
    const char* name;
    Format format;
    const char* binary;     // relative to the folder the bundle was installed in
    const char* document;
};

// Found by gtest through argument lookup, so failure messages and parameter listings show the
// layout's name instead of its raw bytes.
void PrintTo (const BundleLayout& layout, std::ostream* os) { *os << layout.name; }

class HelpDocumentLayoutTest : public ::testing::TestWithParam<BundleLayout>
{
protected:
    // A fresh path in the temporary folder for each test. The two path tests create nothing there,
    // so locate is expected to answer from the paths alone.
    juce::TemporaryFile installFolder;
};

TEST_P (HelpDocumentLayoutTest, IsFoundInTheBundleOfTheRunningBinary)
{
    const auto layout = GetParam();
    const auto root = installFolder.getFile();

    EXPECT_EQ (HelpDocument::locate (layout.format, root.getChildFile (layout.binary), "Velmora Multiband Compressor"),
               root.getChildFile (layout.document));
}

TEST_P (HelpDocumentLayoutTest, StillFoundWhenTheUserRenamedTheBundle)
{
    const auto layout = GetParam();
    const auto root = installFolder.getFile();
    // Swaps the bundle and binary stem, e.g. VelmoraMultibandCompressor.vst3 becomes My
    // Compressor.vst3. The guide name Velmora_Multiband_Compressor.pdf and the standalone binary
    // bin/VelmoraMultibandCompressor have no such stem followed by a dot, so they keep their names
    // and only the guide's folder changes.
    const auto renamed = [] (const char* path) { return juce::String (path).replace ("VelmoraMultibandCompressor.", "My Compressor."); };

    EXPECT_EQ (HelpDocument::locate (layout.format, root.getChildFile (renamed (layout.binary)), "Velmora Multiband Compressor"),
               root.getChildFile (renamed (layout.document)));
}

// In VST3 the guide sits in Contents/Resources, beside the architecture folder that holds the
// binary, not next to the binary itself.
const BundleLayout vst3Layout { "VST3", Format::wrapperType_VST3,
                               "VelmoraMultibandCompressor.vst3/Contents/x86_64-linux/VelmoraMultibandCompressor.so",
                               "VelmoraMultibandCompressor.vst3/Contents/Resources/Velmora_Multiband_Compressor.pdf" };
const BundleLayout lv2Layout { "LV2", Format::wrapperType_LV2,
                              "VelmoraMultibandCompressor.lv2/VelmoraMultibandCompressor.so",
                              "VelmoraMultibandCompressor.lv2/Velmora_Multiband_Compressor.pdf" };
// The standalone guide lies right beside the executable.
const BundleLayout standaloneLayout { "Standalone", Format::wrapperType_Standalone,
                                     "bin/VelmoraMultibandCompressor",
                                     "bin/Velmora_Multiband_Compressor.pdf" };

// Names each instance after its layout, so a failing case reads as VST3, LV2 or Standalone instead
// of an index.
std::string layoutName (const ::testing::TestParamInfo<BundleLayout>& testCase) { return testCase.param.name; }

INSTANTIATE_TEST_SUITE_P (EveryFormat, HelpDocumentLayoutTest,
                          ::testing::Values (vst3Layout, lv2Layout, standaloneLayout), layoutName);

/** The locator built into a shared object, copied to where a plug-in bundle keeps its
    binary and loaded from there, as a host loads a plug-in. */
class PluginBinaryTest : public HelpDocumentLayoutTest
{
};

TEST_P (PluginBinaryTest, SharedObjectInsideTheBundleFindsItsOwnBundle)
{
    const auto layout = GetParam();
    const auto root = installFolder.getFile();
    const auto binary = root.getChildFile (layout.binary);
    // The copy needs the bundle's folders to exist first; the guide file itself is never created.
    ASSERT_TRUE (binary.getParentDirectory().createDirectory());
    ASSERT_TRUE (juce::File (VELMORA_HELP_DOCUMENT_PROBE).copyFileTo (binary));

    // RTLD_NOW makes unresolved symbols fail here, where dlerror reports them; RTLD_LOCAL keeps
    // the probe's symbols out of the global namespace.
    auto* module = ::dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (module, nullptr) << ::dlerror();

    using Probe = const char* (*) (int);
    const auto probe = reinterpret_cast<Probe> (::dlsym (module, "velmoraProbeHelpDocument"));
    ASSERT_NE (probe, nullptr);

    // Copied into a juce::String before dlclose, because the returned pointer points into the
    // probe's static string, which is unmapped once the module is closed.
    const juce::String answer (probe (static_cast<int> (layout.format)));
    ::dlclose (module);
    root.deleteRecursively();

    EXPECT_EQ (answer, root.getChildFile (layout.document).getFullPathName());
}

// Plug-in formats only, because inside an executable getRunningBinary returns the executable
// itself (see below), not the probe.
INSTANTIATE_TEST_SUITE_P (PluginFormats, PluginBinaryTest, ::testing::Values (vst3Layout, lv2Layout), layoutName);

TEST (HelpDocumentTest, FileNameIsTheProductNameWithUnderscores)
{
    EXPECT_EQ (HelpDocument::getFileName ("Velmora Multiband Compressor"), "Velmora_Multiband_Compressor.pdf");
}

TEST (HelpDocumentTest, RunningBinaryOfAnExecutableIsTheExecutableItself)
{
    // This test program is an executable with the framework linked in, as the standalone
    // application is: both ways of asking must name this very file.
    const auto self = juce::File ("/proc/self/exe").getLinkedTarget();

    // Even when asked as VST3, the answer is this executable, because the code runs in it rather
    // than in a loaded shared object. In PluginBinaryTest, the same VST3 question gives the
    // probe's path.
    EXPECT_EQ (HelpDocument::getRunningBinary (Format::wrapperType_Standalone), self);
    EXPECT_EQ (HelpDocument::getRunningBinary (Format::wrapperType_VST3), self);
}

} // namespace
} // namespace velmora
