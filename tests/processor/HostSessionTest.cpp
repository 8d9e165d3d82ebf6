// The processor driven the way hosts drive it: renders faster than real time, during
// which the message thread and the engine's timer do not get to run, and states restored
// or presets loaded just before a block.
#include "engine/Algo.h"
#include "processor/JucePlugin.h"
#include "support/ScopedConfigHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velmora
{
namespace
{

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct AutomationPoint
{
    double seconds;
    int index;
    float value;
};

/** Seven steps over four seconds: gains, a curve, a crossover and a band's mode. */
const std::vector<AutomationPoint> automation {
    { 0.40, fxEna2, 0.2f },                  // the mid band compresses (LR)
    { 0.90, fxThreshold2, 0.5f },            // -30 dB
    { 1.40, fxRatio2, 5.0f / 99.0f },        // 6:1
    { 1.90, fxVolGain, 0.25f },              // -9 dB
    { 2.40, fxFreqCO2, 0.6f },
    { 2.90, fxVolGainBand2, 0.75f },         // +9 dB
    { 3.40, fxThreshold2, 0.9f }             // -6 dB
};

class HostSession : public ::testing::Test
{
protected:
    static std::vector<float> makeTone (double seconds)
    {
        std::vector<float> x (static_cast<size_t> (seconds * sampleRate));
        for (size_t n = 0; n < x.size(); ++n)
            x[n] = static_cast<float> (0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * static_cast<double> (n) / sampleRate));
        return x;
    }

    /** Plays the mono input on both channels, block by block, calling beforeBlock
        with each block's start time; returns the left channel. */
    template <typename BeforeBlock>
    static std::vector<float> play (JucePlugin& plugin, const std::vector<float>& input, BeforeBlock&& beforeBlock)
    {
        std::vector<float> out;
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (size_t start = 0; start < input.size(); start += blockSize)
        {
            const auto n = static_cast<int> (std::min (input.size() - start, static_cast<size_t> (blockSize)));
            beforeBlock (static_cast<double> (start) / sampleRate);

            buffer.setSize (2, n, false, false, true);
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, input.data() + start, n);

            plugin.processBlock (buffer, midi);
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + n);
        }

        return out;
    }

    /** Renders the automation; with tickTimer the engine's timer runs right after each
        change (the best real-time playback can do), without it never, as in a render
        that finishes long before the timer's next tick. */
    static std::vector<float> renderAutomation (bool nonRealtime, bool tickTimer)
    {
        JucePlugin plugin;
        plugin.setNonRealtime (nonRealtime);
        plugin.prepareToPlay (sampleRate, blockSize);
        size_t next = 0;

        return play (plugin, makeTone (4.0), [&] (double t)
        {
            for (; next < automation.size() && automation[next].seconds <= t; ++next)
            {
                plugin.setParameter (automation[next].index, automation[next].value);

                if (tickTimer)
                    plugin.getAlgo()->timerCallback();
            }
        });
    }

    static float largestDifference (const std::vector<float>& a, const std::vector<float>& b)
    {
        float largest = 0.0f;
        for (size_t n = 0; n < std::min (a.size(), b.size()); ++n)
            largest = std::max (largest, std::abs (a[n] - b[n]));
        return largest;
    }

    /** A state with the output 12 dB down and the mid band compressing hard. */
    static juce::MemoryBlock quieterState()
    {
        JucePlugin source;
        source.setParameter (fxVolGain, 1.0f / 6.0f);
        source.setParameter (fxEna2, 0.2f);
        source.setParameter (fxRatio2, 7.0f / 99.0f);
        source.setParameter (fxThreshold2, 0.5f);
        juce::MemoryBlock state;
        source.getStateInformation (state);
        return state;
    }

    test::ScopedConfigHome configHome;
};

/** An offline render follows its automation exactly as real-time playback does whose
    timer takes each change up at once: every step lands with the block it was written
    for, although the timer never runs during the render. */
TEST_F (HostSession, OfflineRenderFollowsItsAutomationLikePlayback)
{
    const auto played = renderAutomation (false, true);
    const auto rendered = renderAutomation (true, false);

    ASSERT_EQ (rendered.size(), played.size());
    EXPECT_EQ (largestDifference (rendered, played), 0.0f);
}

/** A state restored after the host prepared (as LV2 hosts do) is in force from the
    first block: the first 100 ms sound exactly as with the state restored before the
    host prepared. */
TEST_F (HostSession, StateRestoredAfterPreparingIsInForceFromTheFirstBlock)
{
    const auto state = quieterState();
    const auto tone = makeTone (0.1);

    JucePlugin restoredFirst;
    restoredFirst.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    restoredFirst.prepareToPlay (sampleRate, blockSize);
    const auto reference = play (restoredFirst, tone, [] (double) {});

    JucePlugin preparedFirst;
    preparedFirst.prepareToPlay (sampleRate, blockSize);
    preparedFirst.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    const auto out = play (preparedFirst, tone, [] (double) {});

    EXPECT_EQ (largestDifference (out, reference), 0.0f);
}

/** A preset loaded while playing takes effect with the next block: the output gain
    it brings then only glides to its value in the usual 20 ms. */
TEST_F (HostSession, PresetLoadedWhilePlayingActsFromTheNextBlock)
{
    const auto folder = juce::File::createTempFile ("velmora-session");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    const auto preset = folder.getChildFile ("Quieter.kdr");
    {
        const auto state = quieterState();
        ASSERT_TRUE (preset.replaceWithData (state.getData(), state.getSize()));
    }

    JucePlugin plugin;
    plugin.prepareToPlay (sampleRate, blockSize);
    bool loaded = false;
    const auto out = play (plugin, makeTone (1.0), [&] (double t)
    {
        if (! loaded && t >= 0.5)
            loaded = plugin.readPresetFile (preset);
    });
    folder.deleteRecursively();
    ASSERT_TRUE (loaded);

    const auto levelDb = [&out] (double from, double to)
    {
        double sum = 0.0;
        const auto a = static_cast<size_t> (from * sampleRate), b = static_cast<size_t> (to * sampleRate);
        for (auto n = a; n < b; ++n)
            sum += static_cast<double> (out[n]) * static_cast<double> (out[n]);
        return 10.0 * std::log10 (sum / static_cast<double> (b - a));
    };

    const auto loadedAt = std::ceil (0.5 * sampleRate / blockSize) * blockSize / sampleRate;
    EXPECT_LT (levelDb (loadedAt + 0.04, loadedAt + 0.06), levelDb (0.3, 0.5) - 11.0)
        << "40 ms after the load the output is at least the preset's 12 dB quieter";
}

} // namespace
} // namespace velmora
