#pragma once

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <ostream>
#include <thread>

namespace velmora::test
{

struct PluginFormatCase
{
    const char* name;
    std::function<std::unique_ptr<juce::AudioPluginFormat>()> makeFormat;
    /** Makes the format see the built plug-in; returns what findAllTypesForFile takes. */
    std::function<juce::String (juce::AudioPluginFormat&)> locate;
    juce::String category;
};

inline void PrintTo (const PluginFormatCase& c, std::ostream* os) { *os << c.name; }

inline const PluginFormatCase vst3Case {
    "VST3",
    [] { return std::make_unique<juce::VST3PluginFormat>(); },
    [] (juce::AudioPluginFormat&) { return juce::File (VELMORA_VST3_BUNDLE).getFullPathName(); },
    "Fx|Dynamics"
};

inline const PluginFormatCase lv2Case {
    "LV2",
    [] { return std::make_unique<juce::LV2PluginFormat>(); },
    [] (juce::AudioPluginFormat& format)
    {
        format.searchPathsForPlugins (juce::FileSearchPath (juce::File (VELMORA_LV2_BUNDLE).getParentDirectory().getFullPathName()), false);
        return juce::String (VELMORA_LV2_URI);
    },
    "Compressor Plugin"
};

/** Loads the built plug-in of one format through JUCE's hosting classes. */
class HostedPlugin : public ::testing::TestWithParam<PluginFormatCase>
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;

    void SetUp() override
    {
        format = GetParam().makeFormat();
        const auto fileOrIdentifier = GetParam().locate (*format);
        format->findAllTypesForFile (descriptions, fileOrIdentifier);
        ASSERT_EQ (descriptions.size(), 1) << "no plug-in found at " << fileOrIdentifier;

        plugin = createInstance();
        ASSERT_NE (plugin, nullptr);
    }

    std::unique_ptr<juce::AudioPluginInstance> createInstance()
    {
        juce::String error;
        auto instance = format->createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);
        EXPECT_TRUE (error.isEmpty()) << error;
        return instance;
    }

    /** LV2 hosts exchange parameter values with the plug-in only while it runs, so a
        host processes a block before it relies on a value having arrived. */
    static void processOneBlock (juce::AudioPluginInstance& instance)
    {
        instance.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        instance.prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        buffer.clear();
        juce::MidiBuffer midi;
        instance.processBlock (buffer, midi);
    }

    /** The hosted parameters other than the host's bypass, in the plug-in's order. */
    std::vector<juce::AudioProcessorParameter*> pluginParameters() const
    {
        std::vector<juce::AudioProcessorParameter*> result;
        for (auto* p : plugin->getParameters())
            if (p != plugin->getBypassParameter())
                result.push_back (p);
        return result;
    }

    std::unique_ptr<juce::AudioPluginFormat> format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

/** Processes a quiet two-tone signal block after block on a thread of its own, as a
    host's audio thread does, holding the instance's callback lock around each block as
    JUCE's players do, until destroyed. */
class RunningAudio
{
public:
    RunningAudio (juce::AudioPluginInstance& p, double rate, int blockSize)
        : plugin (p)
    {
        plugin.setPlayConfigDetails (2, 2, rate, blockSize);
        plugin.prepareToPlay (rate, blockSize);
        audioThread = std::thread ([this, blockSize]
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;

            for (int sample = 0; ! stopping; )
            {
                for (int n = 0; n < blockSize; ++n, ++sample)
                    for (int ch = 0; ch < 2; ++ch)
                        buffer.setSample (ch, n, 0.5f * std::sin (0.01f * static_cast<float> (sample))
                                                     + 0.3f * std::sin (0.2f * static_cast<float> (sample)));

                {
                    const juce::ScopedLock sl (plugin.getCallbackLock());
                    plugin.processBlock (buffer, midi);
                }

                for (int ch = 0; ch < 2; ++ch)
                    for (int n = 0; n < blockSize; ++n)
                        finite = finite && std::isfinite (buffer.getSample (ch, n));

                ++blocks;
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        });
    }

    ~RunningAudio()
    {
        stopping = true;
        audioThread.join();
        plugin.releaseResources();
    }

    int blocksPlayed() const noexcept { return blocks; }
    bool outputWasFinite() const noexcept { return finite; }

    /** Returns once the thread has played the given number of further blocks. */
    void waitForBlocks (int count) const
    {
        const auto target = blocks.load() + count;
        while (blocks.load() < target)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

private:
    juce::AudioPluginInstance& plugin;
    std::atomic<bool> stopping { false };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> finite { true };
    std::thread audioThread;
};

} // namespace velmora::test
