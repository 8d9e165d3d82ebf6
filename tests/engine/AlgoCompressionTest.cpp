#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace velmora::test
{
namespace
{

std::vector<float> makeNoise (int length, float amplitude, unsigned seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> distribution (-amplitude, amplitude);
    std::vector<float> x (static_cast<size_t> (length));

    for (auto& v : x)
        v = distribution (generator);

    return x;
}

/** Whatever the compressor is set to, bypassing by the parameter or by the host gives
    exactly what the engine gives with every band off: the crossover's all-pass sum at
    the same latency, with solo, gains and monitoring ignored. */
TEST (AlgoBypass, EitherFlagGivesTheSameOutputAsEveryBandOff)
{
    const auto left = makeNoise (20000, 0.8f, 1);
    const auto right = makeNoise (20000, 0.8f, 2);

    EngineRig reference (48000.0);
    reference.setTransparent();
    reference.prepare();
    const auto expected = reference.process (left, right);

    const auto configureBusy = [] (EngineRig& rig)
    {
        for (int b = 0; b < 3; ++b)
            rig.setBandCompressing (b, 10.0, -40.0);

        rig.parameters.solo[1] = true;
        rig.parameters.gainDb[0] = 12.0;
        rig.parameters.gainDb[2] = -6.0;
        rig.parameters.monitorMode = monitorS;
    };

    for (const bool byParameter : { true, false })
    {
        EngineRig rig (48000.0);
        configureBusy (rig);
        rig.parameters.bypass = byParameter;
        rig.prepare();

        const auto out = rig.process (left, right, ! byParameter);

        EXPECT_EQ (out.left, expected.left) << "bypass by parameter: " << byParameter;
        EXPECT_EQ (out.right, expected.right) << "bypass by parameter: " << byParameter;

        for (int slot = meterGainReductionLeft1; slot <= meterGainReductionRight3; ++slot)
            EXPECT_EQ (rig.parameters.meterValues[static_cast<size_t> (slot)].load(), 0.0f) << slot;
    }
}

//==============================================================================
struct CurveCase
{
    double ratio;
    double thresholdDb;
    int32_t knee1, knee2;
    double amplitude;
};

std::ostream& operator<< (std::ostream& os, const CurveCase& c)
{
    return os << "ratio " << c.ratio << ", threshold " << c.thresholdDb << ", knees " << c.knee1 << "/" << c.knee2
              << ", amplitude " << c.amplitude;
}

class AlgoSteadyState : public ::testing::TestWithParam<CurveCase>
{
};

/** A steady sine in the mid band, soloed, feed-forward: once settled the band's gain
    reduction is what the transfer curve gives for the band's level. */
TEST_P (AlgoSteadyState, GainReductionFollowsTheTransferCurve)
{
    const auto& c = GetParam();
    constexpr double rate = 48000.0;
    const auto sine = makeSine (1000.0, c.amplitude, rate, 48000);
    const auto settled = sine.size() / 2;

    EngineRig rig (rate);
    rig.setTransparent();
    rig.setBandCompressing (1, 1.0, c.thresholdDb, 1.0, 300.0);
    rig.parameters.solo[1] = true;
    rig.prepare();
    const auto uncompressed = rig.process (sine);
    const auto bandLevelDb = toDb (peakOf (uncompressed.left, settled, sine.size()));

    rig.parameters.ratio[1] = c.ratio;
    rig.parameters.knee1[1] = c.knee1;
    rig.parameters.knee2[1] = c.knee2;
    rig.prepare();
    rig.process ({ sine.begin(), sine.begin() + static_cast<long> (settled) });

    // As the editor does after showing them: the meters restart their maxima.
    for (auto& meter : rig.parameters.meterValues)
        meter = -1.0f;

    const auto compressed = rig.process ({ sine.begin() + static_cast<long> (settled), sine.end() });
    const auto measuredDb = toDb (peakOf (compressed.left, 0, compressed.left.size())) - bandLevelDb;
    const auto expectedDb = rig.algo->getGainCurveOutput (1, bandLevelDb) - bandLevelDb;

    EXPECT_NEAR (measuredDb, expectedDb, 0.05 + 0.02 * std::abs (expectedDb));
    EXPECT_NEAR (rig.parameters.meterValues[meterGainReductionLeft2].load(), -expectedDb, 0.05 + 0.02 * std::abs (expectedDb));
    EXPECT_EQ (rig.parameters.meterValues[meterGainReductionLeft1].load(), 0.0f) << "other bands are off";
}

INSTANTIATE_TEST_SUITE_P (Curves, AlgoSteadyState,
                          ::testing::Values (CurveCase { 4.0, -20.0, 0, 0, 0.5 },
                                             CurveCase { 4.0, -20.0, 0, 0, 0.05 },    // below threshold
                                             CurveCase { 2.0, -30.0, 0, 0, 0.9 },
                                             CurveCase { 100.0, -24.0, 0, 0, 0.5 },
                                             CurveCase { 4.0, -20.0, 50, 0, 0.1 },    // inside the first knee
                                             CurveCase { 4.0, -20.0, 0, 100, 0.7 },   // beyond the second knee
                                             CurveCase { 8.0, -40.0, 20, 40, 0.3 }));

} // namespace
} // namespace velmora::test
