/*
 * Drives PluginWrapper over ObservedPlugin, a JucePlugin subclass that logs each processing call,
 * whether the callback lock was held during it, and each prepare before forwarding to the real
 * processor. The fixture feeds a cleared stereo buffer per block through wrapper.process. The
 * tests check how the wrapper registers the plug-in's 52 parameters plus a master bypass, formats
 * values, and ignores identifiers that are not plain decimal indices. They also check that it
 * routes its bypass to processBlockBypassed, prepares again when the block size changes, and saves
 * and restores state under one chunk id.
 */
#include "platform/PluginWrapper.h"
#include "processor/JucePlugin.h"
#include "support/ScopedConfigHome.h"

#include <gtest/gtest.h>

#include <map>

namespace velmora
{
namespace
{

// The tests call AudioProcessor's index-based parameter methods, which JUCE marks deprecated.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

/** Records which processing call the wrapper made, under which lock and after which
    preparation, on top of the real processor. */
class ObservedPlugin : public JucePlugin
{
public:
    void prepareToPlay (double sampleRate, int samplesPerBlock) override
    {
        // The block size is logged before forwarding, so the vector keeps every prepare in the
        // order the wrapper made them.
        preparedBlockSizes.push_back (samplesPerBlock);
        lastSampleRate = sampleRate;
        JucePlugin::prepareToPlay (sampleRate, samplesPerBlock);
    }

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        calls.push_back ("process");
        noteLock();
        JucePlugin::processBlock (buffer, midi);
    }

    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        calls.push_back ("bypassed");
        noteLock();
        JucePlugin::processBlockBypassed (buffer, midi);
    }

    // Another thread tries the lock without blocking. The 20 ms sleep gives it time to finish
    // before its result is read.
    void noteLock()
    {
        // Another thread cannot take the callback lock while the wrapper holds it.
        bool otherThreadGotIt = true;
        juce::Thread::launch ([this, &otherThreadGotIt] { otherThreadGotIt = getCallbackLock().tryEnter();
                                                            // A successful tryEnter is released at once, so the
                                                            // probe never keeps the lock from the wrapper.
                                                            if (otherThreadGotIt) getCallbackLock().exit(); });
        juce::Thread::sleep (20);
        callbackLockHeld.push_back (! otherThreadGotIt);
    }

    std::vector<std::string> calls;
    std::vector<bool> callbackLockHeld;
    std::vector<int> preparedBlockSizes;
    double lastSampleRate = 0.0;
};

class PluginWrapperTest : public ::testing::Test
{
protected:
    // Each block is silent stereo audio with an empty MIDI buffer, so only the wrapper's routing
    // and preparing are under test.
    void processBlock (int numSamples)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        buffer.clear();
        juce::MidiBuffer midi;
        wrapper.process (buffer, midi);
    }

    // Members are built in declaration order. The settings folder therefore exists before the
    // plug-in is constructed and outlives it, and the wrapper is built on an already constructed
    // plug-in.
    test::ScopedConfigHome configHome;
    ObservedPlugin plugin;
    PluginWrapper wrapper { plugin };
};

TEST_F (PluginWrapperTest, RegistersEveryParameterThenTheMasterBypass)
{
    const auto& parameters = wrapper.getParameters();
    // 53 entries are expected: the 52 plug-in parameters at indices 0 to 51, then the master
    // bypass last.
    ASSERT_EQ (parameters.size(), 53u);

    for (int i = 0; i < 52; ++i)
    {
        const auto& p = parameters[static_cast<size_t> (i)];
        EXPECT_EQ (p.identifier, juce::String (i));
        // The host name is cut to at most 31 characters for the name and to its first 4 for the
        // short name.
        EXPECT_EQ (p.name, ParameterModel::getHostName (i).substring (0, 31));
        EXPECT_EQ (p.shortName, ParameterModel::getHostName (i).substring (0, 4));
        EXPECT_EQ (p.defaultValue, plugin.getParameterDefaultValue (i));
        EXPECT_TRUE (p.automatable);
        // Every parameter keeps the default step count, however many steps the plug-in's own
        // mapping has.
        EXPECT_EQ (p.numSteps, juce::AudioProcessor::getDefaultNumParameterSteps()) << "continuous to the host";
    }

    EXPECT_EQ (parameters[31].name, "Processing Mode Band 1");
    EXPECT_EQ (parameters[49].name, "Gain Reduction Scale Band 1");
    // The short name is just the first four characters, "Gain" from "Gain Reduction Scale Band 1".
    EXPECT_EQ (parameters[49].shortName, "Gain");
    EXPECT_EQ (parameters.back().name, "Master Bypass");
    EXPECT_EQ (parameters.back().identifier, PluginWrapper::masterBypassIdentifier);
}

TEST_F (PluginWrapperTest, ShowsTheNormalisedValueWithThreeDecimals)
{
    // The text is the normalised value with three decimals, not a unit value such as dB or ms.
    EXPECT_EQ (wrapper.getDisplayText ("27"), "0.500");
    EXPECT_EQ (wrapper.getDisplayText ("13"), "0.040");
    EXPECT_EQ (wrapper.getDisplayText ("25"), "0.283");

    wrapper.setValue ("1", 0.25);
    // The wrapper passes 0.25 through as the normalised value, which the plug-in maps to a ratio
    // of 0.25 × 99 + 1 = 25.75.
    EXPECT_DOUBLE_EQ (plugin.ratio[0], 0.25 * 99.0 + 1.0);
    EXPECT_EQ (wrapper.getDisplayText ("1"), "0.250");
}

TEST_F (PluginWrapperTest, UnknownIdentifiersAreIgnored)
{
    // Only an exact decimal index from 0 to 51 matches. The values here are out of range,
    // negative, zero-padded, space-prefixed, non-numeric or empty, and none matches.
    for (const auto* id : { "52", "-1", "07", " 7", "abc", "" })
    {
        wrapper.setValue (id, 1.0);
        EXPECT_EQ (wrapper.getValue (id), 0.0) << id;
    }

    // Index 7 keeps its value, so neither "07" nor " 7" was read as 7.
    EXPECT_FLOAT_EQ (plugin.getParameter (7), 0.0f);
}

TEST_F (PluginWrapperTest, MasterBypassRoutesToTheBypassedCallUnderTheCallbackLock)
{
    wrapper.prepare (48000.0, 32);
    processBlock (32);
    wrapper.setValue (PluginWrapper::masterBypassIdentifier, 1.0);
    processBlock (32);
    wrapper.setValue (PluginWrapper::masterBypassIdentifier, 0.0);
    processBlock (32);

    // Bypass on sends the next block to processBlockBypassed, and bypass off sends it back to
    // processBlock.
    EXPECT_EQ (plugin.calls, (std::vector<std::string> { "process", "bypassed", "process" }));
    EXPECT_EQ (plugin.callbackLockHeld, (std::vector<bool> { true, true, true }));
    // The master bypass is kept by the wrapper and never written into the plug-in's fxBypass
    // field.
    EXPECT_FALSE (plugin.bypass) << "the host's bypass is not the plug-in's own parameter";
}

TEST_F (PluginWrapperTest, PreparesAgainWhenTheBlockSizeChanges)
{
    wrapper.prepare (96000.0, 64);
    processBlock (64);
    processBlock (64);
    processBlock (100);
    processBlock (100);
    processBlock (17);

    // Only a block size that differs from the last prepared one causes a new prepare, so 64, 64,
    // 100, 100, 17 gives three prepares.
    EXPECT_EQ (plugin.preparedBlockSizes, (std::vector<int> { 64, 100, 17 }));
    // A re-prepare reuses the sample rate given to wrapper.prepare.
    EXPECT_EQ (plugin.lastSampleRate, 96000.0);
    EXPECT_EQ (plugin.getBlockSize(), 17);
}

TEST_F (PluginWrapperTest, KeepsTheStateUnderTheJuceChunkAndReportsEveryParameterAfterARestore)
{
    EXPECT_EQ (wrapper.getChunkIdentifiers(), std::vector<uint32_t> { fourCharCode ("juce") });

    wrapper.setValue ("4", 0.5);
    juce::MemoryBlock chunk;
    ASSERT_TRUE (wrapper.getChunk (fourCharCode ("juce"), chunk));
    // The chunk id is matched exactly, so a difference in case alone returns false.
    EXPECT_FALSE (wrapper.getChunk (fourCharCode ("Juce"), chunk));

    // Setting 1.0 after saving makes the restore visible: 1.0 is 0 dB on band 1's threshold, and
    // the saved 0.5 is -30 dB.
    wrapper.setValue ("4", 1.0);

    std::map<juce::String, double> reported;
    wrapper.onParameterReported = [&] (const juce::String& id, double v) { reported[id] = v; };

    // A wrong chunk id is refused before anything is read, so no parameter is reported and the
    // threshold stays at 0 dB.
    EXPECT_FALSE (wrapper.setChunk (fourCharCode ("xxxx"), chunk.getData(), static_cast<int> (chunk.getSize())));
    EXPECT_TRUE (reported.empty());
    EXPECT_DOUBLE_EQ (plugin.thresholdDb[0], 0.0);

    ASSERT_TRUE (wrapper.setChunk (fourCharCode ("juce"), chunk.getData(), static_cast<int> (chunk.getSize())));
    EXPECT_DOUBLE_EQ (plugin.thresholdDb[0], -30.0);
    // After a restore all 52 plug-in parameters are reported to the host, each with its restored
    // value; the master bypass is not among them.
    ASSERT_EQ (reported.size(), 52u);
    EXPECT_DOUBLE_EQ (reported["4"], 0.5);
    EXPECT_DOUBLE_EQ (reported["39"], 1.0);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

} // namespace
} // namespace velmora
