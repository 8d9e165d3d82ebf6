/*
 * Tests JucePlugin on its own as a juce::AudioProcessor: the fixed answers it gives hosts, the
 * program calls it ignores, and its stereo-only layout. They also cover parameter text and names,
 * the parameter stores, meters and change markers at construction, and that both processing calls
 * pass audio through the engine with its latency and clear extra outputs. Meters are reset by
 * reset and releaseResources. The settings file holds the editor size and default oversampling: it
 * is written on first start, read back by the next instance, and rewritten on destruction.
 */
#include "processor/JucePlugin.h"
#include "processor/SettingsFile.h"
#include "support/ScopedConfigHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{

// The tests call AudioProcessor's index-based parameter methods, which JUCE marks deprecated.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

/** Every test gets its own settings folder, so a file from one never feeds another. */
class JucePluginTest : public ::testing::Test
{
protected:
    // The fixture member outlives every plug-in made in a test body, so each settings file is
    // written into this test's folder.
    test::ScopedConfigHome configHome;
};

TEST_F (JucePluginTest, DescribesItselfWithFixedAnswers)
{
    JucePlugin plugin;

    EXPECT_EQ (plugin.getName(), "Velmora Multiband Compressor");
    EXPECT_EQ (plugin.getNumParameters(), 52);
    // Channel names are the 1-based channel number as text.
    EXPECT_EQ (plugin.getInputChannelName (0), "1");
    EXPECT_EQ (plugin.getOutputChannelName (1), "2");
    // Every channel index counts as part of a stereo pair, even 7, which is beyond the two
    // channels.
    EXPECT_TRUE (plugin.isInputChannelStereoPair (7));
    EXPECT_TRUE (plugin.isOutputChannelStereoPair (0));
    EXPECT_FALSE (plugin.silenceInProducesSilenceOut());
    EXPECT_EQ (plugin.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (plugin.acceptsMidi());
    EXPECT_FALSE (plugin.producesMidi());
    EXPECT_FALSE (plugin.isMetaParameter (3));
    EXPECT_TRUE (plugin.hasEditor());
    // With no programs the current program still reads 0 and its name reads empty.
    EXPECT_EQ (plugin.getNumPrograms(), 0);
    EXPECT_EQ (plugin.getCurrentProgram(), 0);
    EXPECT_EQ (plugin.getProgramName (0), "");
}

TEST_F (JucePluginTest, ProgramCallsChangeNothing)
{
    JucePlugin plugin;
    // Both program calls are accepted and ignored; the checks below still see program 0 with an
    // empty name and no programs.
    plugin.setCurrentProgram (3);
    plugin.changeProgramName (0, "name");

    EXPECT_EQ (plugin.getCurrentProgram(), 0);
    EXPECT_EQ (plugin.getProgramName (0), "");
    EXPECT_EQ (plugin.getNumPrograms(), 0);
}

TEST_F (JucePluginTest, AcceptsOnlyStereoInAndStereoOut)
{
    JucePlugin plugin;
    using Set = juce::AudioChannelSet;

    // Builds a layout with exactly one input bus and one output bus.
    const auto layout = [] (Set in, Set out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.outputBuses.add (out);
        return l;
    };

    EXPECT_TRUE (plugin.checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_FALSE (plugin.checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
    EXPECT_FALSE (plugin.checkBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
    EXPECT_FALSE (plugin.checkBusesLayoutSupported (layout (Set::mono(), Set::mono())));
    // Equal input and output counts are not enough; only stereo on both sides is accepted.
    EXPECT_FALSE (plugin.checkBusesLayoutSupported (layout (Set::create5point1(), Set::create5point1())));
    // Asking for a mono input fails, and both buses keep two channels.
    EXPECT_FALSE (plugin.setChannelLayoutOfBus (true, 0, Set::mono()));
    EXPECT_EQ (plugin.getTotalNumInputChannels(), 2);
    EXPECT_EQ (plugin.getTotalNumOutputChannels(), 2);
}

TEST_F (JucePluginTest, ParameterTextHasTwoDecimals)
{
    JucePlugin plugin;

    // getParameterText shows the normalised value with two decimals, not a unit value.
    EXPECT_EQ (plugin.getParameterText (fxVolGain), "0.50");
    EXPECT_EQ (plugin.getParameterText (fxAttack1), "0.04");
    EXPECT_EQ (plugin.getParameterText (fxThreshold1), "1.00");
    // An index beyond the 52 parameters gives "0.00" rather than failing.
    EXPECT_EQ (plugin.getParameterText (60), "0.00");
    EXPECT_EQ (plugin.getParameterName (27), "");
    // The second argument caps the name's length: "Ratio" becomes "Rati", while a 19-character
    // name under a cap of 31 is returned whole.
    EXPECT_EQ (plugin.getParameterName (1, 4), "Rati");
    EXPECT_EQ (plugin.getParameterName (22, 31), "Auto Release Band 1");
    // Parameter ids are the index written in decimal.
    EXPECT_EQ (plugin.getParameterID (0), "0");
    EXPECT_EQ (plugin.getParameterID (51), "51");
}

TEST_F (JucePluginTest, StartsWithDefaultsBothStoresAndBothMarkersAtSeveral)
{
    JucePlugin plugin;

    // A fresh plug-in reports several changed parameters to both the engine and the editor.
    EXPECT_EQ (plugin.getChangedParameterForAlgo(), severalParametersChanged);
    EXPECT_EQ (plugin.getChangedParameterForEditor(), severalParametersChanged);
    EXPECT_EQ (plugin.getParameter (fxUpsampling), 1.0f);

    for (size_t i = 0; i < numParameters; ++i)
    {
        // The A/B switch itself is not compared against the stores.
        if (i == fxEnaAB)
            continue;

        // Each stored set starts as a copy of the live normalised values.
        EXPECT_EQ (plugin.storedSetA[i].load(), plugin.getParameter (static_cast<int> (i))) << i;
        EXPECT_EQ (plugin.storedSetB[i].load(), plugin.getParameter (static_cast<int> (i))) << i;
    }

    for (const auto& meter : plugin.meterValues)
        EXPECT_EQ (meter.load(), 0.0f);
}

TEST_F (JucePluginTest, HandsTheAudioToTheEngineInBothProcessingCalls)
{
    JucePlugin plugin;
    // Crossovers at their lowest leave the impulse's peak where the delay puts it.
    plugin.crossoverFreq1 = 16.0;
    plugin.crossoverFreq2 = 16.0;
    plugin.prepareToPlay (48000.0, 512);

    // Automatic oversampling at 48 kHz is 8x: 64 samples of lookahead and 36 of filters.
    ASSERT_EQ (plugin.getLatencySamples(), 100);
    // prepareToPlay has created the engine that both processing calls hand the audio to.
    ASSERT_NE (plugin.getAlgo(), nullptr);

    // The bypassed call runs through the same delay as normal processing, so both calls must put
    // the peak at sample 100.
    for (const bool bypassed : { false, true })
    {
        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        // A different level per channel shows each channel comes out on its own side.
        buffer.setSample (0, 0, 0.5f);
        buffer.setSample (1, 0, 0.25f);

        juce::MidiBuffer midi;
        if (bypassed)
            plugin.processBlockBypassed (buffer, midi);
        else
            plugin.processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
        {
            const auto* samples = buffer.getReadPointer (ch);
            // Picks the first sample with the largest magnitude, so a negative peak counts too.
            const auto peak = std::max_element (samples, samples + 512, [] (float a, float b) { return std::abs (a) < std::abs (b); });
            EXPECT_EQ (peak - samples, 100) << "bypassed " << bypassed << ", channel " << ch;
            // The 0.05 tolerance allows for the filters reshaping the impulse around its peak.
            EXPECT_NEAR (*peak, ch == 0 ? 0.5f : 0.25f, 0.05f) << "bypassed " << bypassed;
        }
    }
}

/** The plug-in itself refuses every layout but stereo; this one lets a test give it a
    mono input to see that the output channel without an input is cleared. */
class MonoInputPlugin : public JucePlugin
{
public:
    // Accepts any layout, so setChannelLayoutOfBus can switch the input to mono.
    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
};

TEST_F (JucePluginTest, ClearsOutputChannelsBeyondTheInputsInBothCalls)
{
    MonoInputPlugin plugin;
    ASSERT_TRUE (plugin.setChannelLayoutOfBus (true, 0, juce::AudioChannelSet::mono()));
    ASSERT_EQ (plugin.getTotalNumInputChannels(), 1);

    for (const bool bypassed : { false, true })
    {
        // Long enough for the input to come out of the engine's delay.
        constexpr int length = 1024;
        juce::AudioBuffer<float> buffer (2, length);
        // Both channels start at 0.5, so a cleared second channel shows the plug-in zeroed it.
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.5f, length);

        juce::MidiBuffer midi;
        if (bypassed)
            plugin.processBlockBypassed (buffer, midi);
        else
            plugin.processBlock (buffer, midi);

        // Channel 1 has no input behind it and ends fully silent in both calls, while channel 0
        // carries the input.
        EXPECT_EQ (buffer.getMagnitude (1, 0, length), 0.0f) << "bypassed " << bypassed;
        EXPECT_GT (buffer.getMagnitude (0, 0, length), 0.0f) << "bypassed " << bypassed;
    }
}

TEST_F (JucePluginTest, ResetAndReleaseClearTheMeters)
{
    JucePlugin plugin;

    // Each reset is tested from a non-zero value, including a negative one, so leftover meter
    // values cannot pass by chance.
    for (auto& meter : plugin.meterValues)
        meter = 0.7f;
    plugin.reset();
    for (const auto& meter : plugin.meterValues)
        EXPECT_EQ (meter.load(), 0.0f);

    for (auto& meter : plugin.meterValues)
        meter = -1.0f;
    plugin.releaseResources();
    for (const auto& meter : plugin.meterValues)
        EXPECT_EQ (meter.load(), 0.0f);
}

//==============================================================================
TEST_F (JucePluginTest, FirstStartWritesTheDefaultSettings)
{
    {
        // The inner scope ends this instance before the file is checked, so whatever it writes at
        // destruction is in the file too.
        JucePlugin plugin;
        EXPECT_EQ (plugin.editorWidth, 780);
        EXPECT_EQ (plugin.editorHeight, 562);
        EXPECT_EQ (plugin.upsampling.load(), upsamplingAuto);
    }

    // The settings file lives in a folder of its own under the config home, named like the file.
    const auto file = configHome.getFolder().getChildFile ("Multiband_Compressor/Multiband_Compressor.settings");
    ASSERT_TRUE (file.existsAsFile());

    juce::PropertiesFile saved (file, settings::makeOptions ("Multiband_Compressor"));
    EXPECT_EQ (saved.getValue (settings::settingsKeyEditorWidth), "780");
    EXPECT_EQ (saved.getValue (settings::settingsKeyEditorHeight), "562");
    // The automatic oversampling setting is stored as "4".
    EXPECT_EQ (saved.getValue (settings::settingsKeyDefaultUpsampling), "4");
    EXPECT_EQ (saved.getValue (settings::settingsKeyShowTooltips), "1");
}

TEST_F (JucePluginTest, TheDefaultOversamplingComesFromTheSettingsButNotIntoTheStores)
{
    {
        // The settings file is saved when the returned object is destroyed at the end of this
        // scope, before the plug-in reads it.
        auto file = settings::openSettingsFile ("Velmora Multiband Compressor", upsamplingAuto);
        file->setValue (settings::settingsKeyDefaultUpsampling, "2");
    }

    JucePlugin plugin;

    // The stored "2" becomes 4x oversampling, and the live normalised value follows as 0.5.
    EXPECT_EQ (plugin.upsampling.load(), upsampling4x);
    EXPECT_EQ (plugin.getParameter (fxUpsampling), 0.5f);
    // Both stored sets keep the built-in default of 1.0 instead of the value from the settings.
    EXPECT_EQ (plugin.storedSetA[fxUpsampling].load(), 1.0f);
    EXPECT_EQ (plugin.storedSetB[fxUpsampling].load(), 1.0f);
}

TEST_F (JucePluginTest, DestructionWritesTheEditorSizeBack)
{
    {
        JucePlugin plugin;
        plugin.editorWidth = 812;
        plugin.editorHeight = 590;
    }

    JucePlugin reopened;
    // The size set on the destroyed instance is read back by the next one.
    EXPECT_EQ (reopened.editorWidth, 812);
    EXPECT_EQ (reopened.editorHeight, 590);
}

TEST_F (JucePluginTest, TheLastInstanceDestroyedWinsTheEditorSize)
{
    {
        auto first = std::make_unique<JucePlugin>();
        auto second = std::make_unique<JucePlugin>();
        first->editorWidth = 700;
        second->editorWidth = 880;
        // The first instance writes 700 on destruction; the second then writes 880 over it.
        first.reset();
        second.reset();
    }

    JucePlugin reopened;
    EXPECT_EQ (reopened.editorWidth, 880);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

} // namespace
} // namespace velmora
