/*
 * Checks the built plug-in as a host loads it through JUCE's VST3 and LV2 classes, with every test
 * run once per format. Each test gets a fresh instance from HostedPlugin::SetUp and reaches the 52
 * plug-in parameters by index through pluginParameters(), which leaves out the host's bypass. Some
 * tests play audio on RunningAudio's own thread while the test thread sets values, restores states
 * or opens the editor. States are compared either parameter by parameter as the host reads them,
 * or through the plug-in's own element that findEmbeddedStateElement takes out of the host's
 * block.
 */
#include "EmbeddedStateChunk.h"
#include "HostedPlugin.h"
#include "processor/ParameterModel.h"

#include <fstream>
#include <iostream>
#include <set>

#include <unistd.h>

namespace velmora
{
namespace
{
using test::HostedPlugin;
using test::RunningAudio;
using test::vst3Case;
using test::lv2Case;

TEST_P (HostedPlugin, IsFoundAsAStereoEffect)
{
    // SetUp has already asserted that exactly one description was found, so index 0 is the
    // plug-in.
    const auto& d = *descriptions[0];
    EXPECT_EQ (d.name, "Velmora Multiband Compressor");
    EXPECT_EQ (d.manufacturerName, "Velmora");
    EXPECT_FALSE (d.isInstrument);
    // Each format names the category in its own terms, so the expected string comes from the
    // PluginFormatCase: "Fx|Dynamics" for VST3, "Compressor Plugin" for LV2.
    EXPECT_EQ (d.category, GetParam().category) << "dynamics / compressor in the format's own terms";
    EXPECT_EQ (d.numInputChannels, 2);
    EXPECT_EQ (d.numOutputChannels, 2);
    EXPECT_EQ (plugin->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (plugin->getMainBusNumOutputChannels(), 2);
}

TEST_P (HostedPlugin, SeesTheFiftyTwoParametersByNameAndTheHostBypass)
{
    // The host adds the bypass on top of the plug-in's parameters; pluginParameters() drops it,
    // which is why the count below is 52.
    ASSERT_NE (plugin->getBypassParameter(), nullptr);

    const auto parameters = pluginParameters();
    ASSERT_EQ (parameters.size(), 52u);

    std::set<juce::String> identifiers;
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const auto index = static_cast<int> (i);
        // A limit of 1024 characters keeps the name from being shortened, and comparing by index
        // also checks that the host keeps the plug-in's order.
        EXPECT_EQ (parameters[i]->getName (1024), ParameterModel::getHostName (index)) << "index " << index;

        // Only parameters of this type add an identifier, and the set merges duplicates, so the
        // check of 52 below fails on a repeated identifier as well as on a missing one.
        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters[i]))
            identifiers.insert (withId->getParameterID());
    }

    EXPECT_EQ (identifiers.size(), 52u) << "every parameter has its own identifier";
}

TEST_P (HostedPlugin, SetsAndReadsAParameterThroughTheHost)
{
    const auto parameters = pluginParameters();
    ASSERT_EQ (parameters.size(), 52u);

    const ParameterModel defaults;
    // The instance is new, so the crossover must still hold the model's default normalised value.
    EXPECT_NEAR (parameters[fxFreqCO1]->getValue(), defaults.getNormalisedValue (fxFreqCO1), 1e-6);
    EXPECT_NEAR (parameters[fxVolGain]->getDefaultValue(), 0.5f, 1e-6);

    // Set and read back on the test thread with no block processed in between.
    parameters[fxThreshold2]->setValueNotifyingHost (0.25f);
    EXPECT_NEAR (parameters[fxThreshold2]->getValue(), 0.25f, 1e-6);

    parameters[fxKnee12]->setValueNotifyingHost (0.5f);
    EXPECT_NEAR (parameters[fxKnee12]->getValue(), 0.5f, 1e-6);
}

TEST_P (HostedPlugin, ProcessesABlockOfStereoAudio)
{
    // Prepared here rather than through RunningAudio, so each block runs on the test thread in
    // order.
    plugin->setPlayConfigDetails (2, 2, sampleRate, blockSize);
    plugin->prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    float outputEnergy = 0.0f;

    for (int block = 0; block < 8; ++block)
    {
        // The phase carries on across blocks through block * blockSize + n, giving one unbroken
        // 0.5-amplitude sine.
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < blockSize; ++n)
                buffer.setSample (ch, n, 0.5f * std::sin (0.05f * static_cast<float> (block * blockSize + n)));

        plugin->processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < blockSize; ++n)
            {
                const auto sample = buffer.getSample (ch, n);
                ASSERT_TRUE (std::isfinite (sample));
                outputEnergy += sample * sample;
            }
    }

    // The input carries about 0.125 per sample over 2 x 8 x 256 samples, roughly 512 in all, so
    // 1.0 only rules out silence.
    EXPECT_GT (outputEnergy, 1.0f) << "the signal comes through";
    // Pairs with the prepareToPlay above.
    plugin->releaseResources();
}

TEST_P (HostedPlugin, SavesAndRestoresTheState)
{
    auto parameters = pluginParameters();
    ASSERT_EQ (parameters.size(), 52u);

    // The restored instance is checked against what this instance reads back, so each of these
    // values only needs to survive the round trip as the host saw it.
    const std::vector<std::pair<int, float>> changes {
        { fxRatio1, 0.25f }, { fxThreshold3, 0.5f }, { fxKnee21, 0.3f }, { fxAttack2, 0.125f },
        { fxFreqCO2, 0.75f }, { fxEna1, 0.2f }, { fxListen, 0.75f }, { fxSolo2, 1.0f }, { fxLink3, 0.375f }
    };

    for (const auto& [index, value] : changes)
        parameters[static_cast<size_t> (index)]->setValueNotifyingHost (value);

    // LV2 hands values to the plug-in only during a block, so without this the saved state could
    // miss the changes.
    processOneBlock (*plugin);
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    auto restored = createInstance();
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    // Again a block, so the restored values reach the LV2 host's side before they are read.
    processOneBlock (*restored);

    // The same filtering as pluginParameters(), which only looks at the first instance.
    std::vector<juce::AudioProcessorParameter*> restoredParameters;
    for (auto* p : restored->getParameters())
        if (p != restored->getBypassParameter())
            restoredParameters.push_back (p);

    ASSERT_EQ (restoredParameters.size(), 52u);

    for (size_t i = 0; i < 52; ++i)
        EXPECT_NEAR (restoredParameters[i]->getValue(), parameters[i]->getValue(), 1e-6) << "index " << i;

    EXPECT_NEAR (restoredParameters[fxRatio1]->getValue(), 0.25f, 1e-6);
    EXPECT_NEAR (restoredParameters[fxSolo2]->getValue(), 1.0f, 1e-6);
}

TEST_P (HostedPlugin, KeepsEveryParameterAndBothStoredSetsThroughTheHostState)
{
    // The host sets every parameter; the stored A/B sets reach the host only inside the
    // plug-in's chunk, so every stored entry gets its own value there. What the restored
    // plug-in then saves must be that chunk again, attribute by attribute.
    auto parameters = pluginParameters();
    ASSERT_EQ (parameters.size(), 52u);

    // Indices 0, 3, 6 and so on get 0 and all others get 1, so every parameter sits at one end of
    // its range.
    for (size_t i = 0; i < parameters.size(); ++i)
        parameters[i]->setValueNotifyingHost (i % 3 == 0 ? 0.0f : 1.0f);

    // Hosts hand parameter changes to the plug-in with the next block of audio.
    plugin->setPlayConfigDetails (2, 2, sampleRate, blockSize);
    plugin->prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);

    juce::MemoryBlock original;
    plugin->getStateInformation (original);

    std::unique_ptr<juce::XmlElement> sent;
    // Each attribute whose name contains "_Buf" gets 0.001 + 0.0061 * its position, e.g. 0.062 at
    // position 10, so two entries that changed places would show; the edited element is copied
    // into sent for the comparison below.
    const auto edited = test::editEmbeddedStateElement (original, [&sent] (juce::XmlElement& element)
    {
        for (int i = 0; i < element.getNumAttributes(); ++i)
            if (element.getAttributeName (i).contains ("_Buf"))
                element.setAttribute (element.getAttributeName (i), 0.001 + 0.0061 * i);

        sent = std::make_unique<juce::XmlElement> (element);
    });
    // An empty block means no chunk of the plug-in was found in the host's state.
    ASSERT_GT (edited.getSize(), 0u) << "the plug-in's chunk is inside the host's state";
    EXPECT_EQ (sent->getDoubleAttribute ("fxRatio1"), 100.0) << "the host's settings are in the chunk";

    auto restored = createInstance();
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (edited.getData(), static_cast<int> (edited.getSize()));

    juce::MemoryBlock again;
    restored->getStateInformation (again);
    const auto received = test::findEmbeddedStateElement (again);
    ASSERT_NE (received, nullptr);
    // Same number of attributes, compared below position by position, so their order must come
    // back too.
    ASSERT_EQ (received->getNumAttributes(), sent->getNumAttributes());

    // The tolerance scales with size, e.g. 1e-4 for a value of 100 and 1e-6 for anything below 1.
    for (int i = 0; i < sent->getNumAttributes(); ++i)
    {
        const auto name = sent->getAttributeName (i);
        EXPECT_EQ (received->getAttributeName (i), name);
        // Stored entries are floats: compare at float precision.
        EXPECT_NEAR (received->getDoubleAttribute (name), sent->getDoubleAttribute (name),
                     1.0e-6 * std::max (1.0, std::abs (sent->getDoubleAttribute (name)))) << name;
    }
}

TEST_P (HostedPlugin, StateRestoredBeforePlayingIsInForceFromTheFirstSample)
{
    // A session is loaded: the plug-in is created, its state restored, and playback
    // starts. LV2 hosts prepare the plug-in before they restore its state (JUCE's
    // does so on every prepare), so the state must not wait for the engine's timer.
    auto parameters = pluginParameters();
    ASSERT_EQ (parameters.size(), 52u);
    // 1/6 of the normalised range is -12 dB.
    parameters[fxVolGain]->setValueNotifyingHost (1.0f / 6.0f);   // -12 dB
    processOneBlock (*plugin);
    juce::MemoryBlock state;
    plugin->getStateInformation (state);

    auto loaded = createInstance();
    ASSERT_NE (loaded, nullptr);
    // The state is restored before prepareToPlay, in the order an LV2 host uses.
    loaded->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    loaded->setPlayConfigDetails (2, 2, sampleRate, blockSize);
    loaded->prepareToPlay (sampleRate, blockSize);

    constexpr double toneAmplitude = 0.5;
    // 480 samples, 10 ms at 48 kHz.
    const auto window = static_cast<int> (0.01 * sampleRate);
    std::vector<float> out;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    // Blocks start while below 5760 samples (0.12 s), so 23 blocks, 5888 samples, are played.
    for (int start = 0; start < static_cast<int> (0.12 * sampleRate); start += blockSize)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < blockSize; ++n)
                buffer.setSample (ch, n, static_cast<float> (toneAmplitude * std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * (start + n) / sampleRate)));

        loaded->processBlock (buffer, midi);
        // Only the left channel is kept; both carry the same tone.
        out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
    }

    // A sine of amplitude 0.5 has an RMS of about 0.354, i.e. about -9.03 dB.
    const auto toneDb = 20.0 * std::log10 (toneAmplitude / std::sqrt (2.0));
    const auto latency = loaded->getLatencySamples();

    // Windows start after the reported latency and cover the next 100 ms, ten windows of 480, so
    // the very first one after the delay must already be 12 dB down.
    for (int from = latency; from + window <= latency + static_cast<int> (0.1 * sampleRate); from += window)
    {
        double sum = 0.0;
        for (int n = from; n < from + window; ++n)
            sum += static_cast<double> (out[static_cast<size_t> (n)]) * static_cast<double> (out[static_cast<size_t> (n)]);

        // The mean square over the window in dB, comparable with the tone's RMS level.
        const auto levelDb = 10.0 * std::log10 (sum / window);
        EXPECT_NEAR (levelDb - toneDb, -12.0, 0.5) << "10 ms from " << (from - latency) * 1000.0 / sampleRate << " ms";
    }
}


/** The latency the host sees follows the oversampling setting while audio runs: the
    lookahead plus the two oversampling filters' delay at the chosen factor (at 48 kHz
    "Auto" is 8x). */
TEST_P (HostedPlugin, ReportsTheLatencyOfEachOversamplingSettingWhileAudioRuns)
{
    auto parameters = pluginParameters();
    ASSERT_EQ (parameters.size(), 52u);
    auto& oversampling = *parameters[fxUpsampling];

    // Audio plays for the whole test, so every change is taken up while blocks run.
    const RunningAudio audio (*plugin, sampleRate, blockSize);

    // Polls for up to 3 s, running the message loop 10 ms at a time, and returns whatever latency
    // is then reported, so a timeout shows as a mismatch with its actual value.
    const auto latencyOnceSettled = [this] (int expected)
    {
        // The plug-in takes a change up on its 50 ms timer and tells the host; the
        // host learns of it on its message thread or with a later block.
        const auto deadline = juce::Time::getMillisecondCounter() + 3000;

        while (plugin->getLatencySamples() != expected && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        return plugin->getLatencySamples();
    };

    EXPECT_EQ (latencyOnceSettled (100), 100) << "default: Auto";

    // Normalised setting and the latency expected for it; 0.25 comes twice to check returning to a
    // setting, and 0.75 and 1.0 give the same 100 samples as the default.
    const std::vector<std::pair<float, int>> settings {
        { 0.25f, 208 }, { 0.0f, 64 }, { 0.5f, 136 }, { 0.75f, 100 }, { 0.25f, 208 }, { 1.0f, 100 }
    };

    for (const auto& [value, expectedLatency] : settings)
    {
        oversampling.setValueNotifyingHost (value);
        EXPECT_EQ (latencyOnceSettled (expectedLatency), expectedLatency) << "oversampling parameter " << value;
    }
}

TEST_P (HostedPlugin, StateRestoredDuringPlaybackWinsOverEarlierHostChanges)
{
    // A host automates every parameter while playing, then restores a state (a preset,
    // an undo) 0 to 65 ms later. An LV2 host hands its changes over at the start of its
    // next block; when no block came between the changes and the restore, they arrive
    // after the restore. Whatever the timing, what the plug-in then holds and what the
    // host shows must be the restored state.
    auto parameters = pluginParameters();
    ASSERT_EQ (parameters.size(), 52u);

    // Saved before any automation: these are the values every restore must bring back.
    processOneBlock (*plugin);
    juce::MemoryBlock restoredState;
    plugin->getStateInformation (restoredState);
    const auto restoredElement = test::findEmbeddedStateElement (restoredState);
    ASSERT_NE (restoredElement, nullptr);
    std::vector<float> restoredValues;
    for (auto* p : parameters)
        restoredValues.push_back (p->getValue());

    const RunningAudio audio (*plugin, sampleRate, blockSize);
    juce::Random random (1234);
    constexpr int restores = 100;
    int lost = 0;
    juce::String firstLoss;

    for (int round = 0; round < restores; ++round)
    {
        // Every parameter except fxEnaAB is moved, even indices to 0.75 and odd ones to 0.25, each
        // different from what the restore brings.
        for (size_t i = 0; i < parameters.size(); ++i)
            if (i != fxEnaAB)
                parameters[i]->setValueNotifyingHost (i % 2 == 0 ? 0.75f : 0.25f);

        // A delay of 0 to 65 ms; delays up to 5 ms skip the sleep, so some restores follow the
        // changes at once.
        if (const auto ms = random.nextInt (66); ms > 5)
            juce::Thread::sleep (ms);

        plugin->setStateInformation (restoredState.getData(), static_cast<int> (restoredState.getSize()));
        // Three further blocks give the LV2 host's pending changes and the restore time to arrive
        // in either order.
        audio.waitForBlocks (3);

        int hostShowsOld = 0;
        // The host's side: every parameter must read as saved.
        for (size_t i = 0; i < parameters.size(); ++i)
            if (std::abs (parameters[i]->getValue() - restoredValues[i]) > 1.0e-6f)
                ++hostShowsOld;

        juce::MemoryBlock now;
        plugin->getStateInformation (now);
        const auto element = test::findEmbeddedStateElement (now);
        ASSERT_NE (element, nullptr);
        int pluginHoldsOld = 0;
        // The plug-in's side: every attribute of the saved chunk must match as a string, so any
        // difference counts.
        for (int a = 0; a < restoredElement->getNumAttributes(); ++a)
            if (restoredElement->getAttributeValue (a) != element->getStringAttribute (restoredElement->getAttributeName (a)))
                ++pluginHoldsOld;

        if (hostShowsOld > 0 || pluginHoldsOld > 0)
        {
            // Every failing round is counted, but only the first is described.
            if (lost++ == 0)
                firstLoss << "round " << round << ": the host shows " << hostShowsOld << " old values, the plug-in holds " << pluginHoldsOld;
        }
    }

    EXPECT_EQ (lost, 0) << "restores lost of " << restores << "; " << firstLoss;
}

/** Resident memory of this process in bytes, as the kernel counts it. */
long residentBytes()
{
    // The second field of statm is the resident size in pages, converted to bytes below.
    std::ifstream statm ("/proc/self/statm");
    long totalPages = 0, residentPages = 0;
    statm >> totalPages >> residentPages;
    return residentPages * ::sysconf (_SC_PAGESIZE);
}

// Needs a display: ctest runs it under Xvfb, apart from the other hosted tests.
TEST_P (HostedPlugin, OpensAndClosesItsEditorWhileAudioRuns)
{
    ASSERT_TRUE (plugin->hasEditor());

    constexpr int timesOpened = 20;
    constexpr int warmUp = 5;
    // Memory is measured after the first five openings, so what those allocate once is not counted
    // as growth.
    long memoryAfterWarmUp = 0;

    {
        const RunningAudio audio (*plugin, sampleRate, blockSize);

        for (int i = 0; i < timesOpened; ++i)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);

            editor->setVisible (true);
            editor->addToDesktop (0);
            // 150 ms of messages for the window to lay itself out and paint.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (150);

            EXPECT_EQ (editor->getWidth(), 780) << "opening " << i;
            EXPECT_EQ (editor->getHeight(), 562) << "opening " << i;

            editor.reset();
            // Lets the closed window's pending messages run before the next opening.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (30);

            if (i + 1 == warmUp)
                memoryAfterWarmUp = residentBytes();
        }

        // Twenty openings take over 3.6 s of message loop, while the audio thread sleeps only 1 ms
        // per block, so more than 400 blocks must have played.
        EXPECT_GT (audio.blocksPlayed(), timesOpened * 20) << "audio ran all the while";
        EXPECT_TRUE (audio.outputWasFinite());
    }

    // Each window takes a few megabytes; what it took must come back when it closes.
    const auto growth = residentBytes() - memoryAfterWarmUp;
    std::cout << "memory growth over " << timesOpened - warmUp << " openings: " << growth / 1024 << " KiB\n";
    // Under 4 MiB over the fifteen openings counted.
    EXPECT_LT (growth, 4L * 1024 * 1024) << "memory grew by " << growth << " bytes over "
                                        << timesOpened - warmUp << " openings";
}

// Each test runs once per format; the case's name ends the test name, e.g. a suffix of VST3 or
// LV2.
INSTANTIATE_TEST_SUITE_P (BuiltFormats, HostedPlugin, ::testing::Values (vst3Case, lv2Case),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

} // namespace
} // namespace velmora
