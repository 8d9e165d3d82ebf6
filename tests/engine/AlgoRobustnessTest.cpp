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

} // namespace
} // namespace velmora::test
