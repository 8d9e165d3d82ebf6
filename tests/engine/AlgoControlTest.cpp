/*
 * Tests how the engine's timer turns a changed-parameter marker into recomputed settings. Each
 * table case moves every derived parameter without marking it, then sets one marker and runs
 * timerCallback once. It compares snapshots of getSettings taken before and after, so it sees
 * exactly which parts were rebuilt. Other tests check that the marker is cleared or kept across
 * ticks and that automatic times keep their coefficients. They also cover how ring size and
 * latency follow the oversampling setting, and that bands outside 0 to 2 give the input back.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace velmora::test
{
namespace
{

// Byte comparison lets whole GainCurve and CrossoverCoefficients structs be compared without an
// equality operator for them.
bool sameBytes (const void* a, const void* b, size_t size) { return std::memcmp (a, b, size) == 0; }

/** Names of the parts of the engine's settings that differ. */
std::set<std::string> changedParts (const EngineSettings& before, const EngineSettings& after)
{
    std::set<std::string> changed;
    // A name goes in only when its part differs, so an empty set means the timer recomputed
    // nothing.
    const auto note = [&changed] (bool same, std::string name) { if (! same) changed.insert (std::move (name)); };

    for (size_t b = 0; b < 3; ++b)
    {
        // Names are 1-based, so index 0 becomes "curve1", matching the expected sets in the table.
        const auto band = std::to_string (b + 1);
        note (sameBytes (&before.gainCurve[b], &after.gainCurve[b], sizeof (GainCurve)), "curve" + band);
        note (before.attackCoefficient[b] == after.attackCoefficient[b], "attack" + band);
        note (before.releaseCoefficient[b] == after.releaseCoefficient[b], "release" + band);
        note (before.makeupGainTarget[b] == after.makeupGainTarget[b], "makeup" + band);
    }

    note (sameBytes (&before.crossover, &after.crossover, sizeof (CrossoverCoefficients)), "crossover");
    note (before.outputGainTarget == after.outputGainTarget, "output");
    note (before.oversamplingFactor == after.oversamplingFactor, "oversampling");
    return changed;
}

/** Every parameter the engine computes from moved to another value, without marking it. */
void changeEverythingQuietly (ParameterModel& p)
{
    // Fields are written directly rather than through setNormalisedValue, so no marker is set;
    // only the marker the test sets afterwards decides what the timer rebuilds.
    for (size_t b = 0; b < 3; ++b)
    {
        p.ratio[b] = 3.0 + static_cast<double> (b);
        p.thresholdDb[b] = -25.0;
        p.knee1[b] = 30;
        p.attackMs[b] = 12.0;
        p.releaseMs[b] = 333.0;
        // gainDb[b + 1] holds band b's makeup and gainDb[0] the output gain, so all four gains
        // move.
        p.gainDb[b + 1] = 4.0;
    }

    p.gainDb[0] = -5.0;
    p.crossoverFreq1 = 300.0;
    p.crossoverFreq2 = 4000.0;
    // The rigs start at 8x, so this is a real change of factor when the oversampling part is
    // recomputed.
    p.upsampling = upsampling2x;
}

struct MarkerCase
{
    // Every marker in the list is tried in its own rig and must give this same set of recomputed
    // parts.
    std::vector<int> markers;
    std::set<std::string> recomputed;
};

std::ostream& operator<< (std::ostream& os, const MarkerCase& c)
{
    // Printing the markers lets a failing case be identified in the test output.
    for (const auto m : c.markers)
        os << m << " ";
    return os;
}

class AlgoMarkerTable : public ::testing::TestWithParam<MarkerCase>
{
};

/** The timer recomputes only what the marked parameter affects, then clears the
    marker; a marker above 51 counts as several changes. */
TEST_P (AlgoMarkerTable, RecomputesWhatTheMarkedParameterAffects)
{
    for (const auto marker : GetParam().markers)
    {
        // A fresh rig per marker keeps one marker's recompute from hiding another's.
        EngineRig rig (48000.0);
        for (size_t b = 0; b < 3; ++b)
        {
            // With automatic times off, the coefficients follow the time parameters that
            // changeEverythingQuietly moves; automatic times would keep them, as a later test
            // shows.
            rig.parameters.autoAttack[b] = false;
            rig.parameters.autoRelease[b] = false;
        }
        rig.parameters.upsampling = upsampling8x;
        rig.prepare();

        const auto before = rig.algo->getSettings();
        changeEverythingQuietly (rig.parameters);
        rig.parameters.changedParameterForAlgo = marker;
        rig.algo->timerCallback();

        EXPECT_EQ (changedParts (before, rig.algo->getSettings()), GetParam().recomputed) << "marker " << marker;
        // The timer must clear the marker it consumed.
        EXPECT_EQ (rig.parameters.getChangedParameterForAlgo(), noParameterChanged) << "marker " << marker;
    }
}

const std::set<std::string> everything { "curve1", "curve2", "curve3", "attack1", "attack2", "attack3",
                                         "release1", "release2", "release3", "makeup1", "makeup2", "makeup3",
                                         "crossover", "output", "oversampling" };

// The first row holds parameters that change no computed setting. In the last row, listen, solo,
// enable and the "several changed" marker rebuild everything, and 60, being above 51, counts as
// several.
INSTANTIATE_TEST_SUITE_P (Table, AlgoMarkerTable, ::testing::Values (
    MarkerCase { { fxBypass, fxMode1, fxMode3, fxEnaAB, fxStyle1, fxStyle3, fxLink1, fxLink3, fxGR1, fxGR3 }, {} },
    MarkerCase { { fxRatio1, fxThreshold1, fxKnee11, fxKnee21 }, { "curve1" } },
    MarkerCase { { fxRatio2, fxThreshold2, fxKnee12, fxKnee22 }, { "curve2" } },
    MarkerCase { { fxRatio3, fxThreshold3, fxKnee13, fxKnee23 }, { "curve3" } },
    MarkerCase { { fxAttack1, fxAutoAttack1 }, { "attack1" } },
    MarkerCase { { fxAttack3, fxAutoAttack3 }, { "attack3" } },
    MarkerCase { { fxRelease2, fxAutoRelease2 }, { "release2" } },
    MarkerCase { { fxFreqCO1, fxFreqCO2 }, { "crossover" } },
    MarkerCase { { fxVolGain }, { "output" } },
    MarkerCase { { fxVolGainBand1 }, { "makeup1" } },
    MarkerCase { { fxVolGainBand3 }, { "makeup3" } },
    // A new factor means new time constants for the new rate, but the same curves.
    MarkerCase { { fxUpsampling }, { "oversampling", "crossover", "output", "makeup1", "makeup2", "makeup3",
                                     "attack1", "attack2", "attack3", "release1", "release2", "release3" } },
    MarkerCase { { fxListen, fxSolo1, fxSolo3, fxEna1, fxEna3, severalParametersChanged, 60 }, everything }));

TEST (AlgoMarkers, NoMarkerChangesNothing)
{
    // Not prepared, so the snapshot holds the settings as constructed.
    EngineRig rig (48000.0);
    const auto before = rig.algo->getSettings();
    changeEverythingQuietly (rig.parameters);
    rig.parameters.changedParameterForAlgo = noParameterChanged;

    rig.algo->timerCallback();

    EXPECT_TRUE (changedParts (before, rig.algo->getSettings()).empty());
    EXPECT_EQ (rig.parameters.getChangedParameterForAlgo(), noParameterChanged);
}

/** A change that arrives while the timer recomputes is kept for the next tick. */
TEST (AlgoMarkers, AChangeMadeAfterTheTimerTookTheMarkerIsNotLost)
{
    EngineRig rig (48000.0);
    rig.parameters.setNormalisedValue (fxRatio1, 0.5f);
    // This tick consumes the first change's marker; the second change must set it again.
    rig.algo->timerCallback();
    rig.parameters.setNormalisedValue (fxRatio1, 0.7f);

    EXPECT_EQ (rig.parameters.getChangedParameterForAlgo(), fxRatio1);
    rig.algo->timerCallback();
    // The curve's ratio must equal the parameter's current value, which is the later of the two
    // changes.
    EXPECT_EQ (rig.algo->getSettings().gainCurve[0].ratio, rig.parameters.ratio[0].load());
    EXPECT_GT (rig.parameters.ratio[0].load(), 70.0);
}

TEST (AlgoCoefficients, AutomaticTimesKeepTheirCoefficientsWhenTheTimeParametersMove)
{
    EngineRig rig (48000.0);
    // The automatic flags are written without a marker, before the snapshot is taken.
    rig.parameters.autoRelease[0] = true;
    rig.parameters.autoAttack[0] = true;
    const auto before = rig.algo->getSettings();

    rig.parameters.setNormalisedValue (fxRelease1, 0.9f);
    rig.algo->timerCallback();
    rig.parameters.setNormalisedValue (fxAttack1, 0.9f);
    rig.algo->timerCallback();

    const auto after = rig.algo->getSettings();
    EXPECT_EQ (after.releaseCoefficient[0], before.releaseCoefficient[0]);
    EXPECT_EQ (after.attackCoefficient[0], before.attackCoefficient[0]);
}

TEST (AlgoCoefficients, ZeroAttackIsAnInstantAttack)
{
    EngineRig rig (48000.0);
    rig.parameters.setNormalisedValue (fxAttack2, 0.0f);
    rig.algo->timerCallback();
    // A coefficient of 0 makes the envelope take each new level at once.
    EXPECT_EQ (rig.algo->getSettings().attackCoefficient[1], 0.0);
}

struct RingCase
{
    // The setting under test, then the expected ring size and the latency reported at 44.1 kHz.
    int32_t upsampling;
    size_t nodes;
    int latency;
};

class AlgoOversamplingSetUp : public ::testing::TestWithParam<RingCase>
{
};

TEST_P (AlgoOversamplingSetUp, RingLengthAndLatencyFollowTheFactor)
{
    EngineRig rig (44100.0);
    rig.parameters.upsampling = GetParam().upsampling;
    rig.prepare();

    // Ring size doubles with the factor, from 64 up to 512, while latency does not follow that
    // order: 208 at 2x, 136 at 4x, 100 at 8x.
    EXPECT_EQ (rig.algo->getSettings().getRingSize(), GetParam().nodes);
    EXPECT_EQ (rig.reportedLatency, GetParam().latency);
}

// Auto and the unknown values -3 and 99 all give the 8x results.
INSTANTIATE_TEST_SUITE_P (EverySetting, AlgoOversamplingSetUp, ::testing::Values (
    RingCase { upsamplingOff, 64, 64 }, RingCase { upsampling2x, 128, 208 },
    RingCase { upsampling4x, 256, 136 }, RingCase { upsampling8x, 512, 100 },
    RingCase { upsamplingAuto, 512, 100 }, RingCase { -3, 512, 100 }, RingCase { 99, 512, 100 }));

TEST (AlgoGainCurve, UnknownBandsGiveTheInputBack)
{
    EngineRig rig (48000.0);
    rig.parameters.ratio[0] = 4.0;
    rig.parameters.thresholdDb[0] = -20.0;
    rig.algo->updateGainCurve (0);
    // Rebuilding the curve for band 7, which does not exist, must leave band 0's curve intact.
    rig.algo->updateGainCurve (7);

    // At 4:1 with a -20 dB threshold, 0 dB input is 20 dB over, so the output is -20 + 20 / 4 =
    // -15 dB.
    EXPECT_DOUBLE_EQ (rig.algo->getGainCurveOutput (0, 0.0), -15.0);
    // Out-of-range bands on either side return the input level unchanged.
    EXPECT_EQ (rig.algo->getGainCurveOutput (-1, -3.0), -3.0);
    EXPECT_EQ (rig.algo->getGainCurveOutput (3, -3.0), -3.0);
}

} // namespace
} // namespace velmora::test
