#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace velmora::test
{
namespace
{

struct SplitCase
{
    double rate;
    int32_t upsampling;
};

std::string nameOf (const ::testing::TestParamInfo<SplitCase>& info)
{
    static const char* const settings[] = { "Off", "2x", "4x", "8x", "Auto" };
    return std::to_string (static_cast<int> (info.param.rate)) + "Hz" + settings[info.param.upsampling];
}

class BandSplit : public ::testing::TestWithParam<SplitCase>
{
protected:
    static constexpr double lowCrossover = 150.0, highCrossover = 1500.0;

    /** The level (dB) at each frequency of what the engine puts out with only this
        band soloed and every band passing unchanged, from its impulse response. */
    template <typename... Frequencies>
    std::array<double, sizeof... (Frequencies)> soloedLevelsDb (int band, Frequencies... frequencies)
    {
        const auto [rate, upsampling] = GetParam();
        EngineRig rig (rate);
        rig.setTransparent();
        rig.parameters.solo[static_cast<size_t> (band)] = true;
        rig.parameters.crossoverFreq1 = lowCrossover;
        rig.parameters.crossoverFreq2 = highCrossover;
        rig.parameters.upsampling = upsampling;
        rig.prepare();

        const auto out = rig.process (makeImpulse (static_cast<int> (rate)));
        return { toDb (std::abs (responseAt (out.left, frequencies / rate)))... };
    }

    /** Level lost over the octave from 2 to 4 times the distance from the crossover:
        a fourth-order slope is about 24 dB there. */
    static double octaveFall (double nearDb, double farDb) { return nearDb - farDb; }

    static constexpr double crossoverDb = -6.0206, levelTolerance = 0.05;
    static constexpr double slopeDb = 24.0, slopeTolerance = 1.5;
};

/** The bands split where the crossovers are set: each band is 6.02 dB down at its
    crossover frequencies, whatever the rate and oversampling. */
TEST_P (BandSplit, EachBandIsSixDecibelsDownAtItsCrossovers)
{
    const auto low = soloedLevelsDb (0, lowCrossover);
    const auto mid = soloedLevelsDb (1, lowCrossover, highCrossover);
    const auto high = soloedLevelsDb (2, highCrossover);

    EXPECT_NEAR (low[0], crossoverDb, levelTolerance) << "low band at the lower crossover";
    EXPECT_NEAR (mid[0], crossoverDb, levelTolerance) << "mid band at the lower crossover";
    EXPECT_NEAR (mid[1], crossoverDb, levelTolerance) << "mid band at the upper crossover";
    EXPECT_NEAR (high[0], crossoverDb, levelTolerance) << "high band at the upper crossover";
}

/** Beyond the crossovers every band falls at about 24 dB per octave. */
TEST_P (BandSplit, BandsFallAtAboutTwentyFourDecibelsPerOctave)
{
    const auto low = soloedLevelsDb (0, 2.0 * lowCrossover, 4.0 * lowCrossover);
    const auto mid = soloedLevelsDb (1, lowCrossover / 2.0, lowCrossover / 4.0, 2.0 * highCrossover, 4.0 * highCrossover);
    const auto high = soloedLevelsDb (2, highCrossover / 2.0, highCrossover / 4.0);

    EXPECT_NEAR (octaveFall (low[0], low[1]), slopeDb, slopeTolerance) << "low band above the lower crossover";
    EXPECT_NEAR (octaveFall (mid[0], mid[1]), slopeDb, slopeTolerance) << "mid band below the lower crossover";
    EXPECT_NEAR (octaveFall (mid[2], mid[3]), slopeDb, slopeTolerance) << "mid band above the upper crossover";
    EXPECT_NEAR (octaveFall (high[0], high[1]), slopeDb, slopeTolerance) << "high band below the upper crossover";
}

INSTANTIATE_TEST_SUITE_P (RatesAndOversampling, BandSplit, ::testing::Values (
    SplitCase { 44100.0, upsamplingOff }, SplitCase { 44100.0, upsampling2x }, SplitCase { 44100.0, upsampling4x },
    SplitCase { 44100.0, upsampling8x }, SplitCase { 44100.0, upsamplingAuto },
    SplitCase { 96000.0, upsamplingOff }, SplitCase { 96000.0, upsampling2x }, SplitCase { 96000.0, upsampling4x },
    SplitCase { 96000.0, upsampling8x }, SplitCase { 96000.0, upsamplingAuto }), nameOf);

} // namespace
} // namespace velmora::test
