// States a host or a preset file may bring that the reader accepts although their
// values lie far outside every parameter's range: the audio must stay finite and bounded.
#include "engine/Algo.h"
#include "processor/JucePlugin.h"
#include "support/ScopedConfigHome.h"
#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velmora
{
namespace
{

/** Inputs stay within +-1; three bands at the greatest boost the engine allows, plus
    filter overshoot, stay far below this. */
constexpr float outputBound = 1.0e6f;

struct HostileStateCase
{
    const char* description;
    std::vector<std::pair<const char*, const char*>> attributes;
};

void PrintTo (const HostileStateCase& c, std::ostream* os) { *os << c.description; }

class HostileButAcceptedState : public ::testing::TestWithParam<HostileStateCase>
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;

    void SetUp() override
    {
        JucePlugin source;
        auto element = source.createStateXml();
        for (const auto& [name, text] : GetParam().attributes)
            element.setAttribute (name, text);

        state = test::binaryBlock (element);
    }

    /** Loud sine, then silence, then a full-scale square burst: every envelope rises,
        holds and falls. Returns the first sample that is not finite or out of bounds. */
    static std::optional<std::pair<int, float>> processAndFindBadSample (JucePlugin& plugin, int blocks)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (int block = 0; block < blocks; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
            {
                for (int n = 0; n < blockSize; ++n)
                {
                    const auto t = block * blockSize + n;
                    const auto phase = static_cast<float> (t) * 0.0916f + static_cast<float> (ch);
                    buffer.setSample (ch, n, block % 8 < 5 ? 0.95f * std::sin (phase)
                                           : block % 8 == 5 ? 0.0f
                                                            : (t % 2 == 0 ? 1.0f : -1.0f));
                }
            }

            plugin.processBlock (buffer, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < blockSize; ++n)
                    if (const auto y = buffer.getSample (ch, n); ! std::isfinite (y) || std::abs (y) > outputBound)
                        return std::make_pair (block * blockSize + n, y);
        }

        return std::nullopt;
    }

    test::ScopedConfigHome configHome;
    juce::MemoryBlock state;
};

TEST_P (HostileButAcceptedState, RestoredBeforePreparingGivesFiniteBoundedAudio)
{
    JucePlugin plugin;
    ASSERT_TRUE (plugin.restoreStateFromBinary (state.getData(), state.getSize()));
    plugin.prepareToPlay (sampleRate, blockSize);

    const auto bad = processAndFindBadSample (plugin, 64);
    EXPECT_FALSE (bad.has_value()) << "sample " << bad->first << " is " << bad->second;
}

TEST_P (HostileButAcceptedState, RestoredWhilePlayingGivesFiniteBoundedAudio)
{
    JucePlugin plugin;
    plugin.prepareToPlay (sampleRate, blockSize);
    ASSERT_FALSE (processAndFindBadSample (plugin, 4).has_value());

    ASSERT_TRUE (plugin.restoreStateFromBinary (state.getData(), state.getSize()));

    // The engine's coefficient timer tick that takes the restored values up.
    ASSERT_NE (plugin.getAlgo(), nullptr);
    plugin.getAlgo()->timerCallback();

    const auto bad = processAndFindBadSample (plugin, 64);
    EXPECT_FALSE (bad.has_value()) << "sample " << bad->first << " is " << bad->second;
}

INSTANTIATE_TEST_SUITE_P (States, HostileButAcceptedState, ::testing::Values (
    HostileStateCase { "ratios huge, negative and zero", { { "fxRatio1", "1e300" }, { "fxRatio2", "-5" }, { "fxRatio3", "0" },
                                                           { "fxThreshold1", "-60" }, { "fxThreshold2", "-60" }, { "fxThreshold3", "-60" },
                                                           { "fxEna1", "1" }, { "fxEna2", "1" }, { "fxEna3", "1" } } },
    HostileStateCase { "thresholds beyond any level", { { "fxThreshold1", "1e300" }, { "fxThreshold2", "-1e300" }, { "fxThreshold3", "-1e9" },
                                                        { "fxRatio1", "100" }, { "fxRatio2", "100" }, { "fxRatio3", "100" },
                                                        { "fxEna1", "1" }, { "fxEna2", "1" }, { "fxEna3", "1" } } },
    HostileStateCase { "knees at the ends of the integer range", { { "fxKnee11", "2147483647" }, { "fxKnee21", "-2147483648" },
                                                                   { "fxKnee12", "-5" }, { "fxKnee22", "99999" },
                                                                   { "fxRatio1", "20" }, { "fxThreshold1", "-40" }, { "fxEna1", "1" }, { "fxEna2", "1" } } },
    HostileStateCase { "attack and release zero, negative and huge", { { "fxAttack1", "0" }, { "fxAttack2", "-1" }, { "fxAttack3", "1e300" },
                                                                        { "fxRelease1", "0" }, { "fxRelease2", "-1e300" }, { "fxRelease3", "1e300" },
                                                                        { "fxRatio1", "10" }, { "fxRatio2", "10" }, { "fxRatio3", "10" },
                                                                        { "fxThreshold1", "-50" }, { "fxThreshold2", "-50" }, { "fxThreshold3", "-50" },
                                                                        { "fxEna1", "1" }, { "fxEna2", "1" }, { "fxEna3", "1" },
                                                                        { "fxAutoAttack2", "1" }, { "fxAutoRelease3", "1" } } },
    HostileStateCase { "crossovers zero, negative, above Nyquist and crossed", { { "fxFreqCO1", "1e300" }, { "fxFreqCO2", "-1" } } },
    HostileStateCase { "crossovers both zero", { { "fxFreqCO1", "0" }, { "fxFreqCO2", "0" } } },
    HostileStateCase { "gains huge", { { "fxVolGain", "1e300" }, { "fxVolGainBand1", "1e300" }, { "fxVolGainBand2", "-1e300" }, { "fxVolGainBand3", "400" } } },
    HostileStateCase { "modes and choices out of range", { { "fxMode1", "99" }, { "fxMode2", "-1" }, { "fxStyle1", "7" }, { "fxStyle2", "-3" },
                                                           { "fxListen", "42" }, { "fxUpsampling", "9" }, { "fxEna1", "99" }, { "fxEna2", "-1" },
                                                           { "fxEna3", "6" }, { "fxGR1", "99" }, { "fxSolo2", "1" } } },
    HostileStateCase { "oversampling below off", { { "fxUpsampling", "-3" }, { "fxEna1", "1" }, { "fxRatio1", "4" }, { "fxThreshold1", "-30" } } },
    HostileStateCase { "links beyond 0 to 1", { { "fxLink1", "1e300" }, { "fxLink2", "-1e300" }, { "fxLink3", "2" },
                                                { "fxEna1", "1" }, { "fxEna2", "1" }, { "fxEna3", "1" },
                                                { "fxRatio1", "8" }, { "fxRatio2", "8" }, { "fxRatio3", "8" },
                                                { "fxThreshold1", "-40" }, { "fxThreshold2", "-40" }, { "fxThreshold3", "-40" } } },
    HostileStateCase { "everything extreme at once", { { "fxRatio1", "1e300" }, { "fxThreshold1", "-1e300" }, { "fxKnee11", "2147483647" },
                                                       { "fxAttack1", "0" }, { "fxRelease1", "-1" }, { "fxFreqCO1", "0" }, { "fxFreqCO2", "1e300" },
                                                       { "fxVolGain", "1e300" }, { "fxVolGainBand1", "1e300" }, { "fxMode1", "5" },
                                                       { "fxStyle1", "0" }, { "fxListen", "3" }, { "fxUpsampling", "3" }, { "fxEna1", "5" },
                                                       { "fxLink1", "-9" }, { "fxRatio2", "-1e300" }, { "fxEna2", "4" }, { "fxEna3", "2" } } }));

} // namespace
} // namespace velmora
