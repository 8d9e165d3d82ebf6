#include "EngineTestSupport.h"
#include "support/HostileValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace velmora::test
{
namespace
{

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

void expectFiniteAndBounded (const EngineRig::Stereo& out, const std::string& what)
{
    for (const auto* channel : { &out.left, &out.right })
    {
        if (const auto n = findOutOfBoundSample (*channel); n >= 0)
        {
            ADD_FAILURE() << what << ": sample " << n << " is " << (*channel)[static_cast<size_t> (n)];
            return;
        }
    }
}

/** Every band compresses, in each detector style, so every coefficient is in use. */
void setEveryBandCompressing (EngineRig& rig)
{
    for (int b = 0; b < 3; ++b)
        rig.setBandCompressing (b, 6.0, -30.0);
    rig.parameters.compressorStyle[1] = feedbackStyle;
    rig.parameters.autoAttack[2] = true;
    rig.parameters.autoRelease[2] = true;
}

/** Prepares at the rate and checks the output; then again with the same values arriving
    through the timer, as host automation would bring them. */
void expectFiniteBoundedOutputAt (EngineRig& rig, double sampleRate)
{
    rig.prepare (sampleRate);

    const auto signal = makeHostileTestSignal (48000.0, 24000);
    expectFiniteAndBounded (rig.process (signal), "after prepare");

    rig.parameters.markAllParametersChanged();
    rig.algo->timerCallback();
    expectFiniteAndBounded (rig.process (signal), "after the timer");

    for (int b = 0; b < 3; ++b)
        EXPECT_TRUE (std::isfinite (rig.algo->getGainCurveOutput (b, -20.0))) << b;
}

class AlgoHostileSettings : public ::testing::TestWithParam<HostileValues>
{
};

/** Values no host should send, but the processor stores them as they come: the engine
    holds them to stable ranges and its output stays finite and bounded. */
TEST_P (AlgoHostileSettings, OutputStaysFiniteAndBounded)
{
    EngineRig rig (48000.0);
    setEveryBandCompressing (rig);

    for (const auto& [index, value] : GetParam().unitValues)
        storeUnitValue (describe (index).slot (rig.parameters), value);

    expectFiniteBoundedOutputAt (rig, 48000.0);
}

INSTANTIATE_TEST_SUITE_P (Table, AlgoHostileSettings, ::testing::ValuesIn (hostileValueCases()));

class AlgoHostileSampleRates : public ::testing::TestWithParam<double>
{
};

/** Rates no host uses (0 before the host prepares, NaN, negative, tiny, huge). */
TEST_P (AlgoHostileSampleRates, OutputStaysFiniteAndBounded)
{
    EngineRig rig (48000.0);
    setEveryBandCompressing (rig);
    expectFiniteBoundedOutputAt (rig, GetParam());
}

INSTANTIATE_TEST_SUITE_P (Rates, AlgoHostileSampleRates, ::testing::Values (0.0, nan, -48000.0, 8000.0, 1.0e9));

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
        const auto signal = makeHostileTestSignal (rate, 24000);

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
