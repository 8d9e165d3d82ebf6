#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace velmora::test
{
namespace
{

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

/** Outputs stay finite and within this for inputs within +-1: a loose bound far above
    what three bands with the greatest boost the engine allows (+18 dB of makeup,
    mid/side doubling, +18 dB of output gain) and some filter overshoot can give. */
constexpr float outputBound = 1.0e6f;

struct HostileCase
{
    const char* name;
    std::function<void (ParameterModel&)> apply;
    double sampleRate = 48000.0;
};

std::ostream& operator<< (std::ostream& os, const HostileCase& c) { return os << c.name; }

std::vector<float> makeTestSignal (double rate)
{
    // Loud, with a sudden step and silence, so every envelope rises, holds and falls.
    auto x = makeSine (700.0, 0.95, rate, 24000);
    for (size_t n = 8000; n < 12000; ++n)
        x[n] = 0.0f;
    for (size_t n = 12000; n < 12100; ++n)
        x[n] = (n % 2 == 0) ? 1.0f : -1.0f;
    return x;
}

void expectFiniteAndBounded (const EngineRig::Stereo& out, const std::string& what)
{
    for (const auto* channel : { &out.left, &out.right })
    {
        for (size_t n = 0; n < channel->size(); ++n)
        {
            const auto y = (*channel)[n];
            if (! std::isfinite (y) || std::abs (y) > outputBound)
            {
                ADD_FAILURE() << what << ": sample " << n << " is " << y;
                return;
            }
        }
    }
}

class AlgoHostileSettings : public ::testing::TestWithParam<HostileCase>
{
};

/** Values no host should send, but the processor stores them as they come: the engine
    holds them to stable ranges and its output stays finite and bounded. Every band
    compresses, in each detector style, so every coefficient is in use. */
TEST_P (AlgoHostileSettings, OutputStaysFiniteAndBounded)
{
    const auto& c = GetParam();
    EngineRig rig (48000.0);

    for (int b = 0; b < 3; ++b)
        rig.setBandCompressing (b, 6.0, -30.0);
    rig.parameters.compressorStyle[1] = feedbackStyle;
    rig.parameters.autoAttack[2] = true;
    rig.parameters.autoRelease[2] = true;

    c.apply (rig.parameters);
    rig.prepare (c.sampleRate);

    const auto signal = makeTestSignal (48000.0);
    expectFiniteAndBounded (rig.process (signal), "after prepare");

    // The same values arriving through the timer, as host automation would.
    rig.parameters.markAllParametersChanged();
    rig.algo->timerCallback();
    expectFiniteAndBounded (rig.process (signal), "after the timer");

    for (int b = 0; b < 3; ++b)
        EXPECT_TRUE (std::isfinite (rig.algo->getGainCurveOutput (b, -20.0))) << b;
}

#define EACH_BAND(statement) [] (ParameterModel& p) { for (size_t b = 0; b < 3; ++b) { statement; } }

INSTANTIATE_TEST_SUITE_P (Table, AlgoHostileSettings, ::testing::Values (
    HostileCase { "ratio 0",                    EACH_BAND (p.ratio[b] = 0.0) },
    HostileCase { "ratio negative",             EACH_BAND (p.ratio[b] = -3.0) },
    HostileCase { "ratio tiny (upward curve)",  EACH_BAND (p.ratio[b] = 1.0e-9) },
    HostileCase { "ratio huge",                 EACH_BAND (p.ratio[b] = 1.0e300) },
    HostileCase { "ratio NaN",                  EACH_BAND (p.ratio[b] = nan) },
    HostileCase { "ratio infinite",             EACH_BAND (p.ratio[b] = inf) },
    HostileCase { "threshold NaN",              EACH_BAND (p.thresholdDb[b] = nan) },
    HostileCase { "threshold +infinity",        EACH_BAND (p.thresholdDb[b] = inf) },
    HostileCase { "threshold -1000 dB",         EACH_BAND (p.thresholdDb[b] = -1000.0) },
    HostileCase { "knees negative",             EACH_BAND (p.knee1[b] = -5; p.knee2[b] = std::numeric_limits<int32_t>::min()) },
    HostileCase { "knees beyond the tables",    EACH_BAND (p.knee1[b] = 1000; p.knee2[b] = std::numeric_limits<int32_t>::max()) },
    HostileCase { "attack negative",            EACH_BAND (p.attackMs[b] = -10.0) },
    HostileCase { "attack NaN",                 EACH_BAND (p.attackMs[b] = nan) },
    HostileCase { "attack infinite",            EACH_BAND (p.attackMs[b] = inf) },
    HostileCase { "release zero",               EACH_BAND (p.releaseMs[b] = 0.0) },
    HostileCase { "release negative",           EACH_BAND (p.releaseMs[b] = -250.0) },
    HostileCase { "release NaN",                EACH_BAND (p.releaseMs[b] = nan) },
    HostileCase { "gains far beyond +18 dB",    [] (ParameterModel& p) { for (auto& g : p.gainDb) g = 1.0e6; } },
    HostileCase { "gains NaN",                  [] (ParameterModel& p) { for (auto& g : p.gainDb) g = nan; } },
    HostileCase { "gains -infinity",            [] (ParameterModel& p) { for (auto& g : p.gainDb) g = -inf; } },
    HostileCase { "link beyond 0..1",           [] (ParameterModel& p) { p.sidechainLink[0] = -4.0; p.sidechainLink[1] = 9.0; p.sidechainLink[2] = nan; } },
    HostileCase { "crossovers at 0 Hz",         [] (ParameterModel& p) { p.crossoverFreq1 = 0.0; p.crossoverFreq2 = 0.0; } },
    HostileCase { "crossovers negative",        [] (ParameterModel& p) { p.crossoverFreq1 = -100.0; p.crossoverFreq2 = -1.0; } },
    HostileCase { "crossovers at Nyquist",      [] (ParameterModel& p) { p.crossoverFreq1 = 24000.0; p.crossoverFreq2 = 24000.0; p.upsampling = upsamplingOff; } },
    HostileCase { "crossovers far above",       [] (ParameterModel& p) { p.crossoverFreq1 = 1.0e9; p.crossoverFreq2 = inf; } },
    HostileCase { "crossovers NaN",             [] (ParameterModel& p) { p.crossoverFreq1 = nan; p.crossoverFreq2 = nan; } },
    HostileCase { "crossovers crossed",         [] (ParameterModel& p) { p.crossoverFreq1 = 15000.0; p.crossoverFreq2 = 30.0; } },
    HostileCase { "all-pass at a quarter of the rate", [] (ParameterModel& p) { p.crossoverFreq2 = 12000.0; p.upsampling = upsamplingOff; } },
    HostileCase { "band modes out of range",    [] (ParameterModel& p) { p.bandEnable[0] = -1; p.bandEnable[1] = 6; p.bandEnable[2] = 1000; } },
    HostileCase { "monitor mode out of range",  [] (ParameterModel& p) { p.monitorMode = -3; } },
    HostileCase { "upsampling out of range",    [] (ParameterModel& p) { p.upsampling = 77; } },
    HostileCase { "upsampling negative",        [] (ParameterModel& p) { p.upsampling = -2; } },
    HostileCase { "modes and styles out of range", [] (ParameterModel& p) { for (size_t b = 0; b < 3; ++b) { p.processingMode[b] = -7; p.compressorStyle[b] = 9; } } },
    HostileCase { "sample rate 0",              [] (ParameterModel&) {}, 0.0 },
    HostileCase { "sample rate NaN",            [] (ParameterModel&) {}, nan },
    HostileCase { "sample rate negative",       [] (ParameterModel&) {}, -48000.0 },
    HostileCase { "sample rate 8 kHz with default crossovers", [] (ParameterModel&) {}, 8000.0 },
    HostileCase { "sample rate huge",           [] (ParameterModel&) {}, 1.0e9 }));

#undef EACH_BAND

//==============================================================================
/** Host automation arrives as normalised values, and nothing stops a host sending
    values outside 0..1, NaN or infinity. A random sweep of such values over every
    parameter, each followed by the timer and a block, never makes the output NaN,
    infinite or unbounded. */
TEST (AlgoParameterSweep, RandomHostileAutomationKeepsTheOutputFiniteAndBounded)
{
    std::mt19937 generator (12345);
    std::uniform_int_distribution<int> anyParameter (0, numParameters - 1);
    std::uniform_real_distribution<float> wide (-3.0f, 4.0f);
    std::uniform_int_distribution<int> kind (0, 9);
    const float specials[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), 1.0e30f, -1.0e30f };

    for (const auto rate : { 44100.0, 96000.0 })
    {
        EngineRig rig (rate);
        const auto signal = makeTestSignal (rate);

        for (int round = 0; round < 150; ++round)
        {
            for (int i = 0; i < 6; ++i)
            {
                const auto k = kind (generator);
                const auto value = k < 5 ? specials[k] : wide (generator);
                rig.parameters.setNormalisedValue (anyParameter (generator), value);
            }

            rig.algo->timerCallback();

            const auto start = static_cast<long> ((round * 997) % 20000);
            const std::vector<float> block (signal.begin() + start, signal.begin() + start + 1024);
            expectFiniteAndBounded (rig.process (block), "round " + std::to_string (round) + " at " + std::to_string (rate));
        }
    }
}

/** Non-finite input samples enter as silence instead of filling every recursive filter
    with NaN for good. */
TEST (AlgoParameterSweep, NonFiniteInputDoesNotPoisonLaterOutput)
{
    EngineRig rig (48000.0);
    for (int b = 0; b < 3; ++b)
        rig.setBandCompressing (b, 4.0, -20.0);
    rig.prepare();

    auto signal = makeSine (300.0, 0.5, 48000.0, 4000);
    signal[100] = std::numeric_limits<float>::quiet_NaN();
    signal[200] = std::numeric_limits<float>::infinity();
    rig.process (signal);

    const auto later = rig.process (makeSine (300.0, 0.5, 48000.0, 4000));
    expectFiniteAndBounded (later, "after NaN input");
    EXPECT_GT (peakOf (later.left, 2000, 4000), 0.1f);
}

//==============================================================================
/** A few blocks of absurdly loud input (a broken plug-in before this one, a bad
    file) must not leave the bands silenced long after: every band compressing a tone,
    three blocks of +-1e30, then the tone again is back within 1 dB of its level inside
    the automatic release's longest time. */
TEST (AlgoHugeInput, ToneRecoversWithinTheReleaseTime)
{
    EngineRig rig (48000.0);
    for (int b = 0; b < 3; ++b)
    {
        rig.setBandCompressing (b, 4.0, -20.0, 40.0, 250.0);
        rig.parameters.autoRelease[static_cast<size_t> (b)] = true;
        rig.parameters.compressorStyle[static_cast<size_t> (b)] = feedbackStyle;
    }
    rig.prepare();

    constexpr int blockSize = 256;
    const auto settledLevel = rmsDb (rig.process (makeSine (1000.0, 0.25, 48000.0, 48000)).left, 24000, 48000);

    std::vector<float> burst (3 * blockSize);
    for (size_t n = 0; n < burst.size(); ++n)
        burst[n] = n % 2 == 0 ? 1.0e30f : -1.0e30f;
    rig.process (burst);

    constexpr double releaseLimitSeconds = 5.0;
    const auto window = static_cast<size_t> (0.05 * 48000.0);
    const auto after = rig.process (makeSine (1000.0, 0.25, 48000.0, 8 * 48000)).left;
    const auto levels = windowLevelsDb (after, window, 0, after.size());

    size_t recovered = levels.size();
    while (recovered > 0 && std::abs (levels[recovered - 1] - settledLevel) <= 1.0)
        --recovered;

    const auto recoverySeconds = static_cast<double> (recovered * window) / 48000.0;
    EXPECT_LE (recoverySeconds, releaseLimitSeconds)
        << "level " << (recovered > 0 ? levels[recovered - 1] - settledLevel : 0.0) << " dB off at " << recoverySeconds << " s";
    expectFiniteAndBounded ({ after, after }, "after the burst");
}

//==============================================================================
/** Host automation of every parameter except the gains, 20 000 events with NaN,
    infinities and values far outside 0..1 among them: the output stays finite and no
    louder than the makeup and output gains allow. Every band's curve reduces gain or
    leaves it; only the crossover's band split and summing may add a few dB to a peak. */
TEST (AlgoParameterSweep, HostileAutomationNeverMakesABandLouderThanItsGainsAllow)
{
    EngineRig rig (48000.0);
    rig.parameters.setNormalisedValue (fxVolGain, 0.5f);                 // 0 dB
    for (int b = 0; b < 3; ++b)
        rig.parameters.setNormalisedValue (fxVolGainBand1 + b, 24.0f / 36.0f);   // +6 dB
    rig.algo->timerCallback();

    std::mt19937 generator (2024);
    std::uniform_int_distribution<int> anyParameter (0, numParameters - 1);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    std::uniform_int_distribution<int> kind (0, 9);
    const float specials[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), -3.0f, 7.5f };

    constexpr float inputPeak = 0.56f;
    const auto makeupAndOutput = std::pow (10.0f, 6.0f / 20.0f);
    constexpr float summingMargin = 4.0f;   // 12 dB
    const auto bound = inputPeak * makeupAndOutput * summingMargin;

    auto signal = makeSine (700.0, static_cast<double> (inputPeak) * 0.5, 48000.0, 48000);
    const auto high = makeSine (5300.0, static_cast<double> (inputPeak) * 0.5, 48000.0, 48000);
    for (size_t n = 0; n < signal.size(); ++n)
        signal[n] += high[n];

    float loudest = 0.0f;
    int events = 0;

    for (int block = 0; events < 20000; ++block)
    {
        for (int i = 0; i < 4; ++i, ++events)
        {
            auto index = anyParameter (generator);
            if (index >= fxFreqCO1 && index <= fxVolGainBand3)
                index = fxRatio1 + index % 3;

            const auto k = kind (generator);
            rig.parameters.setNormalisedValue (index, k < 5 ? specials[k] : unit (generator));
        }

        if (block % 10 == 0)
            rig.algo->timerCallback();

        const auto start = static_cast<long> ((block * 64) % 40000);
        const auto out = rig.process (std::vector<float> (signal.begin() + start, signal.begin() + start + 64), false, 64);

        for (const auto* channel : { &out.left, &out.right })
        {
            for (const auto y : *channel)
            {
                ASSERT_TRUE (std::isfinite (y)) << "block " << block;
                loudest = std::max (loudest, std::abs (y));
            }
        }
    }

    EXPECT_LE (loudest, bound) << "input peak " << inputPeak << ", gains allow " << inputPeak * makeupAndOutput;
}

} // namespace
} // namespace velmora::test
