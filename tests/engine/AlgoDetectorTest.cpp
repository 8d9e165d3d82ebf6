#include "EngineTestSupport.h"

#include "engine/LaneDetector.h"

#include <gtest/gtest.h>

#include <random>

namespace velmora::test
{
namespace
{

/** One lane of the gain computer fed with detector powers directly, with the
    coefficients an engine computed for its rate (no oversampling). */
class LaneFixture
{
public:
    explicit LaneFixture (double rate, double attackMs = 10.0, double releaseMs = 100.0)
        : rig (rate)
    {
        rig.parameters.upsampling = upsamplingOff;
        rig.setBandCompressing (0, 4.0, -20.0, attackMs, releaseMs);
        rig.prepare();
        settings = rig.algo->getSettings();
        curve = settings.gainCurve[0];
        control.attackCoefficient = settings.attackCoefficient[0];
        control.releaseCoefficient = settings.releaseCoefficient[0];
    }

    LaneGain step (double power, double previousReductionDb = 0.0)
    {
        return computeLaneGain (lane, power, previousReductionDb, control, curve, settings);
    }

    /** Powers far above the knee: 0 dB and -20 dB peaks. */
    static constexpr double loud = 2.0, quiet = 0.02;

    /** Samples until the envelope has covered 99 % of a step from `from` to `to`. */
    int samplesToOnePercent (double from, double to, int limit, double previousReductionDb = 0.0)
    {
        for (int n = 1; n <= limit; ++n)
        {
            step (to, previousReductionDb);
            if (std::abs (lane.envelopeOut - to) <= 0.01 * std::abs (to - from))
                return n;
        }

        return -1;
    }

    void settleAt (double power, int samples)
    {
        for (int n = 0; n < samples; ++n)
            step (power);
    }

    EngineRig rig;
    EngineSettings settings;
    GainCurve curve;
    BandControl control;
    LaneDetector lane;
};

//==============================================================================
struct TimeCase
{
    double rate;
    double timeMs;
};

class LaneTimes : public ::testing::TestWithParam<TimeCase>
{
};

/** The envelope covers 99 % of a step in the set attack or release time (the
    release only starts once the hold has passed). */
TEST_P (LaneTimes, AttackAndReleaseReachOnePercentInTheSetTime)
{
    const auto [rate, timeMs] = GetParam();
    const auto expectedSamples = timeMs * 0.001 * rate;

    LaneFixture attack (rate, timeMs, 100.0);
    attack.settleAt (LaneFixture::quiet, static_cast<int> (rate));
    const auto attackSamples = attack.samplesToOnePercent (attack.lane.envelopeOut, LaneFixture::loud, 2 * static_cast<int> (rate));
    EXPECT_NEAR (attackSamples, expectedSamples, 1.0) << "attack";

    LaneFixture release (rate, 1.0, timeMs);
    release.settleAt (LaneFixture::loud, static_cast<int> (rate) / 10);
    const auto holdSamples = release.settings.holdSamples - 2;
    const auto releaseSamples = release.samplesToOnePercent (LaneFixture::loud, LaneFixture::quiet, 20 * static_cast<int> (rate));
    EXPECT_NEAR (releaseSamples - holdSamples, expectedSamples, 1.0) << "release after a hold of " << holdSamples;
}

INSTANTIATE_TEST_SUITE_P (RatesAndTimes, LaneTimes,
                          ::testing::Values (TimeCase { 44100.0, 5.0 }, TimeCase { 48000.0, 40.0 },
                                             TimeCase { 96000.0, 250.0 }, TimeCase { 192000.0, 1000.0 }));

TEST (LaneDetector, ZeroAttackJumpsToTheLevelAtOnce)
{
    LaneFixture f (48000.0, 0.0);
    EXPECT_EQ (f.control.attackCoefficient, 0.0);

    f.settleAt (LaneFixture::quiet, 4800);
    f.step (LaneFixture::loud);
    EXPECT_EQ (f.lane.envelopeOut, LaneFixture::loud);
}

/** After the last rising sample the envelope stands still for about 10 ms; a new rise
    during the hold restarts it. */
TEST (LaneDetector, HoldsForTenMillisecondsBeforeReleasing)
{
    LaneFixture f (48000.0, 0.0, 50.0);
    EXPECT_EQ (f.settings.holdSamples, 481);

    const auto countFrozenSamples = [&f]
    {
        const auto held = f.lane.envelopeOut;
        int frozen = 0;

        while (frozen < 2000)
        {
            f.step (LaneFixture::quiet);
            if (f.lane.envelopeOut != held)
                break;
            ++frozen;
        }

        return frozen;
    };

    f.settleAt (LaneFixture::loud, 4800);
    f.step (LaneFixture::loud * 1.5);
    EXPECT_EQ (countFrozenSamples(), f.settings.holdSamples - 2);

    f.settleAt (LaneFixture::loud, 4800);
    f.step (LaneFixture::loud * 1.5);
    f.settleAt (LaneFixture::quiet, 200);
    f.step (LaneFixture::loud * 2.0);
    EXPECT_EQ (countFrozenSamples(), f.settings.holdSamples - 2) << "the hold starts again from the new peak";
}

/** The floor is set with the rounded dB-to-gain constant and read back by the
    detector's logarithm (within 4e-6 dB), so it sits at most that far above the knee:
    the gain is 1 within 3.5e-6 dB (the 4:1 slope times the error). */
TEST (LaneDetector, BelowTheKneeTheEnvelopeRestsOnItsFloorAndTheGainIsOne)
{
    LaneFixture f (48000.0);

    for (int n = 0; n < 48000; ++n)
    {
        const auto g = f.step (0.0);
        ASSERT_NEAR (g.gain, 1.0, 4e-7);
    }

    EXPECT_NEAR (f.lane.envelopeOut, f.curve.knee1StartPower, 1e-12 * f.curve.knee1StartPower);
}

//==============================================================================
struct AutoAttackCase
{
    double levelAverage;
    double expectedMs;
};

class AutoAttackLaw : public ::testing::TestWithParam<AutoAttackCase>
{
};

/** Auto attack: 20 - 0.8 A^2 ms, where A (0 to 5) tells how much of the last 20 s the
    band spent compressing. */
TEST_P (AutoAttackLaw, AttackTimeFallsWithTheTimeSpentCompressing)
{
    const auto [levelAverage, expectedMs] = GetParam();
    LaneFixture f (48000.0);
    f.control.autoAttack = true;
    f.lane.levelAverage = levelAverage;
    f.lane.mainEnvelope = f.lane.envelopeOut = LaneFixture::loud;

    // One falling sample sets the automatic attack time from the average.
    f.step (LaneFixture::quiet);
    const auto samples = f.samplesToOnePercent (f.lane.envelopeOut, 100.0 * LaneFixture::loud, 48000);

    EXPECT_NEAR (samples, expectedMs * 48.0, 1.0 + expectedMs * 48.0 * 0.01);
}

INSTANTIATE_TEST_SUITE_P (Averages, AutoAttackLaw,
                          ::testing::Values (AutoAttackCase { 0.0, 20.0 }, AutoAttackCase { 2.5, 15.0 },
                                             AutoAttackCase { 4.0, 7.2 }, AutoAttackCase { 5.0, 0.0 }));

/** A band left at ratio 1 compresses nothing, whatever it hears, so the automatic laws
    must not count that time as compressing: after 10 s of silence at ratio 1 and then
    ratio 4, a burst is attacked exactly as by a band that had ratio 4 all along and
    never reached its knee (auto attack 20 ms). */
TEST (AutoAttackLaw, ABandLeftAtRatioOneStartsAsOneThatNeverCompressed)
{
    constexpr double rate = 48000.0;
    const auto render = [] (bool startsAtRatioOne)
    {
        EngineRig rig (rate);
        rig.parameters.upsampling = upsamplingOff;
        rig.setBandCompressing (1, startsAtRatioOne ? 1.0 : 4.0, -20.0);
        rig.parameters.autoAttack[1] = true;
        rig.parameters.autoRelease[1] = true;
        rig.prepare();

        rig.process (std::vector<float> (static_cast<size_t> (10.0 * rate), 0.0f));

        if (startsAtRatioOne)
        {
            rig.parameters.setNormalisedValue (fxRatio2, 3.0f / 99.0f);
            rig.algo->timerCallback();
        }

        rig.process (std::vector<float> (static_cast<size_t> (0.5 * rate), 0.0f));
        return rig.process (makeSine (1000.0, 0.9, rate, static_cast<int> (0.2 * rate))).left;
    };

    const auto leftAtOne = render (true);
    const auto neverCompressed = render (false);

    // 2 ms windows over the first 60 ms of the burst, once it leaves the lookahead.
    const auto window = static_cast<size_t> (0.002 * rate);
    const auto from = static_cast<size_t> (EngineSettings::lookaheadSamples);
    const auto to = from + static_cast<size_t> (0.06 * rate);
    const auto a = windowLevelsDb (leftAtOne, window, from, to);
    const auto b = windowLevelsDb (neverCompressed, window, from, to);

    double largest = 0.0;
    size_t where = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs (a[i] - b[i]) > largest)
            largest = std::abs (a[i] - b[i]), where = i;

    EXPECT_LT (largest, 0.1) << "dB apart in the window at " << static_cast<double> (where * window) / rate * 1000.0 << " ms";
}

struct AutoReleaseCase
{
    bool feedback;
    double previousReductionDb;
    double levelAverage;
    double expectedSeconds;
};

class AutoReleaseLaw : public ::testing::TestWithParam<AutoReleaseCase>
{
};

/** Auto release: 0.25 |GR dB| + A seconds, held to 0.5 .. 5 s, a tenth of that in
    feed-forward style. */
TEST_P (AutoReleaseLaw, ReleaseTimeFollowsDepthAndTimeSpentCompressing)
{
    const auto& c = GetParam();
    constexpr double rate = 8000.0;
    LaneFixture f (rate, 0.0);
    f.control.autoRelease = true;
    f.control.feedback = c.feedback;

    f.settleAt (LaneFixture::loud, 800);
    f.lane.levelAverage = c.levelAverage;
    f.step (LaneFixture::loud * 1.01, c.previousReductionDb);   // the last rise records the release time
    const auto high = f.lane.envelopeOut;

    const auto samples = f.samplesToOnePercent (high, LaneFixture::quiet, static_cast<int> (10.0 * rate)) - (f.settings.holdSamples - 2);
    EXPECT_NEAR (samples / rate, c.expectedSeconds, 0.002 + 0.01 * c.expectedSeconds);
}

INSTANTIATE_TEST_SUITE_P (Laws, AutoReleaseLaw, ::testing::Values (
    AutoReleaseCase { true, 0.0, 0.0, 0.5 },       // floor
    AutoReleaseCase { true, -8.0, 1.0, 3.0 },
    AutoReleaseCase { true, -30.0, 4.0, 5.0 },     // ceiling
    AutoReleaseCase { false, 0.0, 0.0, 0.05 },     // feed-forward: a tenth, never below 50 ms
    AutoReleaseCase { false, -8.0, 1.0, 0.3 },
    AutoReleaseCase { false, -30.0, 4.0, 0.5 }));  // ... and never above 0.5 s

//==============================================================================
struct StyleCase
{
    bool autoAttack, autoRelease, feedback;
};

class LaneGainOnTheCurve : public ::testing::TestWithParam<StyleCase>
{
};

/** The engine keeps the last gain while the envelope's amplitude stands still. Through
    rises, holds and releases of an erratic level, every gain it gives is still the
    transfer curve's at the envelope's level (20 log10 of the amplitude), and the
    envelope never leaves the range of the levels fed to it.

    The detector's logarithm and exponential are short polynomials: the level is read
    within 4e-6 dB and the gain made within 1.1e-7, so gains stay within 1e-5 dB of the
    exact curve's (a thousandth of the curve's own 0.01 dB), far below anything
    audible. */
TEST_P (LaneGainOnTheCurve, EveryGainIsTheCurvesAtTheEnvelopesLevel)
{
    constexpr double detectorToleranceDb = 1.0e-5;
    const auto& c = GetParam();
    LaneFixture f (8000.0, 3.0, 80.0);
    f.control.autoAttack = c.autoAttack;
    f.control.autoRelease = c.autoRelease;
    f.control.feedback = c.feedback;

    double previousReduction = 0.0, power = 0.0;
    std::mt19937 generator (5);
    std::uniform_real_distribution<double> level (-60.0, 6.0);
    int gainsReused = 0;
    double lastAmplitude = -1.0;

    for (int n = 0; n < 40000; ++n)
    {
        // A new level now and then, held for a while.
        if (n % 97 == 0 || n % 1301 == 0)
            power = 2.0 * std::pow (10.0, level (generator) / 10.0);

        const auto gain = f.step (power, previousReduction);
        const auto amplitude = f.lane.amplitudeEnvelope;
        const auto levelDb = amplitude > 0.0 ? 20.0 * std::log10 (amplitude) : -144.0;
        const auto expectedReductionDb = f.curve.getOutput (levelDb) - levelDb;

        ASSERT_LE (expectedReductionDb, 1e-9) << "a compressing curve never adds gain; sample " << n;
        ASSERT_NEAR (gain.reductionDb, expectedReductionDb, detectorToleranceDb) << "sample " << n;
        // dB become gains through a dB-to-neper constant rounded to nine digits.
        const auto expectedGain = std::pow (10.0, expectedReductionDb / 20.0);
        ASSERT_NEAR (gain.gain, expectedGain, (1e-9 * (1.0 - expectedReductionDb) + detectorToleranceDb * 0.1152) * expectedGain) << "sample " << n;
        ASSERT_LE (f.lane.envelopeOut, 2.0 * std::pow (10.0, 0.6) * (1.0 + 1e-12)) << "sample " << n;

        gainsReused += amplitude == lastAmplitude ? 1 : 0;
        lastAmplitude = amplitude;
        previousReduction = gain.reductionDb;
    }

    EXPECT_GT (gainsReused, 100) << "the holds and steady stretches were reached";
}

INSTANTIATE_TEST_SUITE_P (Styles, LaneGainOnTheCurve, ::testing::Values (
    StyleCase { false, false, false }, StyleCase { true, true, false },
    StyleCase { false, false, true }, StyleCase { true, true, true }));

} // namespace
} // namespace velmora::test
