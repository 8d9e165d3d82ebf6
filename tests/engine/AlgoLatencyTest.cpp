/*
 * Checks that the engine reports the right latency for each upsampling setting and host rate, and
 * that the audio really is delayed by that amount. With every band off, an impulse's measured
 * spectrum is compared with the designed crossover all-pass sum shifted by the reported latency.
 * The crossover is designed at the oversampled rate, so test frequencies are divided by the
 * oversampling factor before that comparison. Further tests check which factor the automatic
 * setting picks at rate borders. They also check that moving the upsampling parameter, carried by
 * the timer, changes the latency and the impulse peak without a new prepare.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace velmora::test
{
namespace
{

// One parameter row: the host rate, the upsampling setting and the latency in host-rate samples it
// must produce.
struct LatencyCase
{
    double rate;
    int32_t upsampling;
    int expectedLatency;
};

std::ostream& operator<< (std::ostream& os, const LatencyCase& c)
{
    return os << c.rate << " Hz, upsampling setting " << c.upsampling;
}

class AlgoLatency : public ::testing::TestWithParam<LatencyCase>
{
};

// Multiplies each biquad section's transfer function evaluated at the given z^-1; with
// sectionCount 0 the response is 1.
std::complex<double> cascadeResponse (const BiquadCascadeCoefficients& c, std::complex<double> zInverse)
{
    auto h = std::complex<double> (1.0);

    for (int i = 0; i < c.sectionCount; ++i)
    {
        const auto& s = c.sections[static_cast<size_t> (i)];
        h *= (s.b0 + s.b1 * zInverse + s.b2 * zInverse * zInverse) / (1.0 + s.a1 * zInverse + s.a2 * zInverse * zInverse);
    }

    return h;
}

/** The sum of the three bands as designed, at a frequency in cycles per sample of the
    rate the crossover runs at. */
std::complex<double> designedAllPass (const CrossoverCoefficients& x, double f)
{
    // A point on the unit circle, e^(-j 2 pi f), with f in cycles per sample.
    const auto zInverse = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * f);
    return cascadeResponse (x.lowBand, zInverse)
         + cascadeResponse (x.upperSplit, zInverse) * (cascadeResponse (x.midBand, zInverse) + cascadeResponse (x.highBand, zInverse));
}

/** With every band off the engine is the crossover's all-pass sum delayed by the
    reported latency: an impulse's response matches that delay times the designed
    all-pass in magnitude (flat) and phase, up to the edge of the oversampling filters'
    pass band. Crossovers at the lowest frequency leave the impulse's peak in place. */
TEST_P (AlgoLatency, ImpulseResponseIsTheAllPassSumAtTheReportedLatency)
{
    const auto& c = GetParam();
    EngineRig rig (c.rate);
    rig.setTransparent();
    rig.parameters.upsampling = c.upsampling;
    rig.prepare();

    // ASSERT, not EXPECT, because the spectral and peak checks below rely on this latency.
    ASSERT_EQ (rig.reportedLatency, c.expectedLatency);
    EXPECT_EQ (rig.algo->getLatencySamples(), c.expectedLatency);

    const auto out = rig.process (makeImpulse (32768, 0, 0.5f));
    EXPECT_EQ (out.left, out.right);

    const auto settings = rig.algo->getSettings();
    // The crossover runs at the oversampled rate, so a host-rate frequency f becomes f / factor
    // there.
    const auto factor = static_cast<double> (settings.oversamplingFactor);
    // Measurement stops at 0.45 of the host rate with oversampling, below its filters' pass band
    // edge, and at 0.49 without it.
    const auto highest = c.upsampling == upsamplingOff ? 0.49 : 0.45;

    // Geometric sweep in 15 % steps from 0.0005, which is 24 Hz at 48 kHz.
    for (double f = 0.0005; f < highest; f *= 1.15)
    {
        // Divides out the impulse's 0.5 amplitude, so the result is the engine's own response.
        const auto measured = responseAt (out.left, f) / 0.5;
        // Pure delay of expectedLatency samples, as a linear phase term.
        const auto expected = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * f * c.expectedLatency)
                            * designedAllPass (settings.crossover, f / factor);

        EXPECT_NEAR (toDb (std::abs (measured)), 0.0, 0.1) << "at " << f * c.rate << " Hz";
        EXPECT_LT (std::abs (measured - expected), 0.01) << "at " << f * c.rate << " Hz";
    }

    // Both crossovers at 16 Hz leave nearly all the band-limited impulse in one band, so its peak
    // lands exactly at the latency.
    rig.parameters.crossoverFreq1 = 16.0;
    rig.parameters.crossoverFreq2 = 16.0;
    rig.prepare();
    EXPECT_EQ (indexOfPeak (rig.process (makeImpulse (4096, 0, 0.5f)).left), static_cast<size_t> (c.expectedLatency));
}

std::vector<LatencyCase> latencyCases()
{
    std::vector<LatencyCase> cases;

    for (const auto rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        // Auto resolves to 8x below 50 kHz, 4x below 100 kHz, else 2x, so it shares that factor's
        // latency; for example, 96000 Hz gives 4x and 136.
        const auto autoLatency = rate < 50000.0 ? 100 : (rate < 100000.0 ? 136 : 208);
        cases.push_back ({ rate, upsamplingOff, 64 });
        cases.push_back ({ rate, upsampling2x, 208 });
        cases.push_back ({ rate, upsampling4x, 136 });
        cases.push_back ({ rate, upsampling8x, 100 });
        cases.push_back ({ rate, upsamplingAuto, autoLatency });
    }

    return cases;
}

INSTANTIATE_TEST_SUITE_P (EveryFactorAndRate, AlgoLatency, ::testing::ValuesIn (latencyCases()));

//==============================================================================
struct AutoCase
{
    double rate;
    int32_t factor;
};

class AlgoAutoOversampling : public ::testing::TestWithParam<AutoCase>
{
};

TEST_P (AlgoAutoOversampling, ChoosesTheFactorFromTheHostRate)
{
    EngineRig rig (GetParam().rate);
    const auto settings = rig.algo->getSettings();

    EXPECT_EQ (settings.oversamplingFactor, GetParam().factor);
    // Ring size is 64 samples per oversampling step; for example, 4x gives 256.
    EXPECT_EQ (settings.getRingSize(), static_cast<size_t> (64 * GetParam().factor));
}

// 49999 and 50000, then 96000 and 100000, pin each border of the automatic choice.
INSTANTIATE_TEST_SUITE_P (RateBorders, AlgoAutoOversampling,
                          ::testing::Values (AutoCase { 44100.0, 8 }, AutoCase { 49999.0, 8 },
                                             AutoCase { 50000.0, 4 }, AutoCase { 96000.0, 4 },
                                             AutoCase { 100000.0, 2 }, AutoCase { 192000.0, 2 }));

TEST (AlgoLatencyChange, FollowsTheUpsamplingParameterThroughTheTimer)
{
    EngineRig rig (48000.0);
    rig.setTransparent();
    rig.parameters.crossoverFreq1 = 16.0;
    rig.parameters.crossoverFreq2 = 16.0;
    rig.prepare();
    // Auto at 48 kHz picks 8x, hence 100.
    EXPECT_EQ (rig.reportedLatency, 100);

    // Normalised positions 0, 0.25, 0.5 and 0.75 give off, 2x, 4x and 8x; the final return to off
    // checks the move back.
    const std::pair<float, int> steps[] = { { 0.0f, 64 }, { 0.25f, 208 }, { 0.5f, 136 }, { 0.75f, 100 }, { 0.0f, 64 } };

    for (const auto& [normalised, latency] : steps)
    {
        rig.parameters.setNormalisedValue (fxUpsampling, normalised);
        // Only the timer carries the parameter change into the reported latency.
        rig.algo->timerCallback();
        EXPECT_EQ (rig.reportedLatency, latency);

        // The audio side takes the new set-up with the next block, without a prepare.
        const auto out = rig.process (makeImpulse (2048, 0, 1.0f));
        EXPECT_EQ (indexOfPeak (out.left), static_cast<size_t> (latency)) << normalised;
    }
}

} // namespace
} // namespace velmora::test
