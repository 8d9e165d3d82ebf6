/*
 * Checks GainCurve, the static transfer curve built from a ratio, a threshold and two knee
 * settings, through its output level in dB and the border and shape fields that build fills in.
 * Point cases pin output levels in each region. Shape cases sweep levelSweep's inputs and look for
 * steps and slope changes at the borders. Mirror cases check that the inverse ratio undoes the
 * curve, and hostile cases expect out-of-range settings to give exactly the curve of the nearest
 * usable settings. Every curve comes from makeCurve or a direct build, so build always runs before
 * getOutput or any field is read.
 */
#include "engine/GainCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace velmora
{
namespace
{

// Builds a default-constructed curve in one step; every test gets its curves here or through the
// Settings overload below.
GainCurve makeCurve (double ratio, double thresholdDb, int32_t knee1, int32_t knee2)
{
    GainCurve curve;
    curve.build (ratio, thresholdDb, knee1, knee2);
    return curve;
}

/** Input levels from -120 to +40 dB, fine enough to land inside the narrowest knee. */
std::vector<double> levelSweep()
{
    std::vector<double> levels;
    // 16001 levels from -120 to +40 in 0.01 dB steps, each computed from its index rather than by
    // summing steps, so each level carries one rounding instead of an accumulated one.
    for (int i = 0; i <= 16000; ++i)
        levels.push_back (-120.0 + 0.01 * i);
    return levels;
}

// One set of build arguments, so that parameterised tests can carry them and print them.
struct Settings
{
    double ratio;
    double thresholdDb;
    int32_t knee1;
    int32_t knee2;
};

// gtest uses this overload to show a Settings value in failure messages and in PrintToString.
void PrintTo (const Settings& s, std::ostream* os)
{
    *os << "ratio " << s.ratio << ", threshold " << s.thresholdDb << ", knee1 " << s.knee1 << ", knee2 " << s.knee2;
}

GainCurve makeCurve (const Settings& s) { return makeCurve (s.ratio, s.thresholdDb, s.knee1, s.knee2); }

//==============================================================================
struct PointCase
{
    const char* what;
    Settings settings;
    double inputDb;
    double expectedDb;
    double tolerance;
};

void PrintTo (const PointCase& c, std::ostream* os) { *os << c.what; }

class GainCurvePoints : public ::testing::TestWithParam<PointCase> {};

TEST_P (GainCurvePoints, GiveTheLevelsOfTheTransferCurve)
{
    const auto& c = GetParam();
    EXPECT_NEAR (makeCurve (c.settings).getOutput (c.inputDb), c.expectedDb, c.tolerance);
}

// Worked case: with ratio 4 and threshold -20, input 0 is 20 dB over, 20 / 4 = 5 dB over, so -15.
// With ratio 99, input 79 is 99 dB over and comes out 1 dB over, so -19. Ratios 99.5 and 100 are
// both expected to hold the output at the threshold exactly, with zero tolerance.
INSTANTIATE_TEST_SUITE_P (HardKnee, GainCurvePoints, ::testing::Values (
    PointCase { "below the threshold the level is unchanged", { 4.0, -20.0, 0, 0 }, -30.0, -30.0, 1e-12 },
    PointCase { "at the threshold the level is unchanged", { 4.0, -20.0, 0, 0 }, -20.0, -20.0, 1e-12 },
    PointCase { "20 dB over the threshold comes out 5 dB over", { 4.0, -20.0, 0, 0 }, 0.0, -15.0, 1e-12 },
    PointCase { "an infinite ratio holds the level at the threshold", { 100.0, -20.0, 0, 0 }, 0.0, -20.0, 0.0 },
    PointCase { "a ratio just above 99 counts as infinite", { 99.5, -35.0, 0, 0 }, 10.0, -35.0, 0.0 },
    PointCase { "ratio 99 is still a finite ratio", { 99.0, -20.0, 0, 0 }, 79.0, -19.0, 1e-12 }));

// With knee1 50 the knee starts 7.5 dB below the threshold and with 100 it starts 15 dB below; at
// the threshold the arc gives -21.667, under the hard corner's -20.
INSTANTIATE_TEST_SUITE_P (FirstKnee, GainCurvePoints, ::testing::Values (
    PointCase { "the knee starts on the unity line", { 4.0, -20.0, 50, 0 }, -27.5, -27.5, 1e-9 },
    PointCase { "the arc passes below the corner", { 4.0, -20.0, 50, 0 }, -20.0, -21.667, 5e-4 },
    PointCase { "above the knee the compressed line applies", { 4.0, -20.0, 50, 0 }, 0.0, -15.0, 1e-12 },
    PointCase { "the widest knee starts 15 dB below the threshold", { 4.0, -20.0, 100, 0 }, -35.0, -35.0, 1e-9 }));

// With knee2 100 the gain reduction stops at about 3.527 dB, so input 500 gives 500 - 3.527 =
// 496.473; with knee2 0 the ratio line goes on, 520 dB over / 4 = 130 dB over, so 110.
INSTANTIATE_TEST_SUITE_P (SecondKnee, GainCurvePoints, ::testing::Values (
    PointCase { "inside the second arc", { 4.0, -20.0, 0, 100 }, -15.0, -17.882, 5e-4 },
    PointCase { "above the second knee the gain reduction stops growing", { 4.0, -20.0, 0, 100 }, 0.0, -3.527, 5e-4 },
    PointCase { "far above, still the same reduction", { 4.0, -20.0, 0, 100 }, 500.0, 496.473, 5e-4 },
    PointCase { "second knee off keeps the straight line to any level", { 4.0, -20.0, 0, 0 }, 500.0, 110.0, 1e-9 }));

TEST (GainCurve, KneeBordersAreWhereTheCurveChangesRegion)
{
    // knee1End is where the arc hands over to the compressed line, so the output there must equal
    // -20 + (-9.710 + 20) / 4 = -17.428.
    const auto firstKnee = makeCurve (4.0, -20.0, 50, 0);
    EXPECT_DOUBLE_EQ (firstKnee.knee1Start, -27.5);
    EXPECT_NEAR (firstKnee.knee1End, -9.710, 5e-4);
    EXPECT_NEAR (firstKnee.getOutput (firstKnee.knee1End), -17.428, 1e-3) << "the arc meets the compressed line";

    // With the first knee off, both of its borders collapse onto the threshold and the second arc
    // runs from the threshold up to knee2End.
    const auto secondKnee = makeCurve (4.0, -20.0, 0, 100);
    EXPECT_DOUBLE_EQ (secondKnee.knee1Start, -20.0);
    EXPECT_DOUBLE_EQ (secondKnee.knee1End, -20.0);
    EXPECT_NEAR (secondKnee.knee2End, -11.870, 5e-4);
    EXPECT_NEAR (secondKnee.knee2Offset, 3.527, 5e-4);
}

TEST (GainCurve, FirstKneeStartPowerIsTwiceTheSquaredLinearLevel)
{
    for (const int32_t knee1 : { 0, 1, 37, 100 })
    {
        const auto curve = makeCurve (3.0, -42.0, knee1, 0);
        // Turns the knee start from dB back into a linear amplitude, so the expected power is 2
        // times that level squared.
        const double level = std::pow (10.0, curve.knee1Start / 20.0);
        // The power conversion's constant is ln 10 / 20 rounded to nine digits.
        EXPECT_NEAR (curve.knee1StartPower, 2.0 * level * level, 2.0 * level * level * 2e-7) << "knee1 " << knee1;
    }
}

//==============================================================================
TEST (GainCurve, RatioOneIsTheIdentityWhateverTheKnees)
{
    // With ratio 1, every knee setting must give output equal to input bit for bit, not merely
    // within a tolerance.
    for (const auto s : { Settings { 1.0, -20.0, 0, 0 }, Settings { 1.0, -60.0, 100, 0 },
                          Settings { 1.0, 0.0, 0, 100 }, Settings { 1.0, -33.0, 50, 1 } })
    {
        const auto curve = makeCurve (s);
        for (const double x : levelSweep())
            ASSERT_EQ (curve.getOutput (x), x) << ::testing::PrintToString (s) << ", input " << x;
    }
}

TEST (GainCurve, RatioOneLeavesTheShapeFieldsOfTheLastCurve)
{
    // The gain computer floors its envelope with knee1StartPower, so a curve switched to
    // ratio 1 must not disturb it.
    auto curve = makeCurve (4.0, -20.0, 50, 100);
    const auto before = curve;

    // Rebuilding with ratio 1 stores the new settings and a slope of 0, but the knee start, its
    // power and the second knee's offset must keep the values of the ratio-4 curve.
    curve.build (1.0, -40.0, 10, 20);

    EXPECT_EQ (curve.threshold, -40.0);
    EXPECT_EQ (curve.knee1, 10);
    EXPECT_EQ (curve.knee2, 20);
    EXPECT_EQ (curve.slope, 0.0);
    EXPECT_EQ (curve.knee1Start, before.knee1Start);
    EXPECT_EQ (curve.knee1StartPower, before.knee1StartPower);
    EXPECT_EQ (curve.knee2Offset, before.knee2Offset);
}

TEST (GainCurve, NeighbouringSecondKneeSettingsWithEqualTableEntriesGiveTheSameCurve)
{
    // In steps of 5 from 5 to 95, the setting one below each multiple must give exactly the same
    // output at every swept level, while the setting one above must already have a smaller
    // knee2Offset.
    for (int32_t knee2 = 5; knee2 <= 95; knee2 += 5)
    {
        const auto lower = makeCurve (6.0, -30.0, 20, knee2 - 1);
        const auto upper = makeCurve (6.0, -30.0, 20, knee2);
        const auto next = makeCurve (6.0, -30.0, 20, knee2 + 1);

        EXPECT_LT (next.knee2Offset, upper.knee2Offset) << "a larger setting limits the reduction further, knee2 " << knee2;

        for (const double x : levelSweep())
            ASSERT_EQ (lower.getOutput (x), upper.getOutput (x)) << "knee2 " << knee2 << ", input " << x;
    }
}

//==============================================================================
/** Settings that put every region and border somewhere in the sweep. */
const Settings finiteRatioSettings[] {
    { 2.0, -20.0, 0, 0 },   { 4.0, -20.0, 50, 0 },   { 4.0, -20.0, 0, 100 },   { 4.0, -20.0, 50, 100 },
    { 1.5, -60.0, 100, 1 }, { 10.0, 0.0, 1, 99 },    { 99.0, -30.0, 30, 50 },  { 1.01, -40.0, 70, 70 },
    { 20.0, -45.0, 100, 100 } };

// Ratio 100 counts as infinite, so these curves are flat above the knee; they run through the
// shape tests but are kept out of the mirror test.
const Settings infiniteRatioSettings[] { { 100.0, -30.0, 30, 50 }, { 100.0, -10.0, 100, 0 } };

class GainCurveShape : public ::testing::TestWithParam<Settings>
{
protected:
    // Built once per test from the parameter; every helper below reads this curve.
    GainCurve curve = makeCurve (GetParam());

    // Forward difference, so slopeAt (x, step) measures the slope just to the right of x.
    double slopeAt (double x, double step) const { return (curve.getOutput (x + step) - curve.getOutput (x)) / step; }

    /** Where the curve changes from one region to the next. */
    std::vector<double> borders() const { return { curve.knee1Start, curve.threshold, curve.knee1End, curve.knee2End }; }

    /** The borders that a knee rounds off; with the first knee off, the corner at the
        threshold stays sharp (the second arc only starts there). */
    std::vector<double> roundedBorders() const
    {
        std::vector<double> result;
        if (curve.knee1 > 0)
            result.insert (result.end(), { curve.knee1Start, curve.threshold, curve.knee1End });
        if (curve.knee2 > 0)
            result.push_back (curve.knee2End);
        return result;
    }
};

TEST_P (GainCurveShape, HasNoStepAtAnyBorderAndNoCornerWhereAKneeRoundsIt)
{
    // Where the slope is at most 1, the output moves at most step across a step of input, so any
    // jump shows as a difference above 2 * step.
    constexpr double step = 1e-6;

    for (const double border : borders())
    {
        EXPECT_NEAR (curve.getOutput (border), curve.getOutput (border - step), 2.0 * step) << "border " << border;
        EXPECT_NEAR (curve.getOutput (border), curve.getOutput (border + step), 2.0 * step) << "border " << border;
    }

    for (const double border : roundedBorders())
        EXPECT_NEAR (slopeAt (border - step, step), slopeAt (border, step), 1e-3) << "border " << border;
}

TEST_P (GainCurveShape, SlopeFallsThroughTheFirstKneeAndRisesThroughTheSecond)
{
    // Compression never raises the level and never reverses its direction: the slope
    // stays within 0 .. 1, falls up to the end of the first knee and, with the second
    // knee on, rises back towards 1 after it.
    constexpr double step = 1e-3;
    // Seeded with the slope at the sweep's first level, so the first comparison is of that slope
    // with itself.
    double previous = slopeAt (-120.0, step);

    for (const double x : levelSweep())
    {
        const double slope = slopeAt (x, step);
        // The 1e-6 margins absorb the finite difference's rounding.
        ASSERT_GE (slope, -1e-6) << "input " << x;
        ASSERT_LE (slope, 1.0 + 1e-6) << "input " << x;

        // Pairs of slopes measured on both sides of the first knee's end are not compared.
        if (x + step <= curve.knee1End)
        {
            ASSERT_LE (slope, previous + 1e-6) << "input " << x;
        }
        else if (x - 0.01 >= curve.knee1End)
        {
            // x - 0.01 is one sweep step back, so this branch only runs once the previous slope
            // was also measured past knee1End.
            ASSERT_GE (slope, previous - 1e-6) << "input " << x;
        }

        previous = slope;
    }
}

using GainCurveMirror = GainCurveShape;

TEST_P (GainCurveMirror, RatioBelowOneMirrorsTheCurveOfItsInverse)
{
    const auto s = GetParam();
    // The same threshold and knees with ratio 1 / r: feeding this curve's output into the mirrored
    // curve must give the input back within 1e-7 dB.
    const auto mirrored = makeCurve (1.0 / s.ratio, s.thresholdDb, s.knee1, s.knee2);

    for (const double x : levelSweep())
    {
        const double y = curve.getOutput (x);
        ASSERT_NEAR (mirrored.getOutput (y), x, 1e-7) << "input " << x << ", output " << y;
        ASSERT_GE (mirrored.getOutput (x), x - 1e-9) << "an expander raises the level, input " << x;
    }
}

INSTANTIATE_TEST_SUITE_P (FiniteRatio, GainCurveShape, ::testing::ValuesIn (finiteRatioSettings));
INSTANTIATE_TEST_SUITE_P (InfiniteRatio, GainCurveShape, ::testing::ValuesIn (infiniteRatioSettings));

// A flat line has no mirror image: below 1/99 the ratio is an ordinary steep
// expander, so only finite ratios are mirrored.
INSTANTIATE_TEST_SUITE_P (FiniteRatio, GainCurveMirror, ::testing::ValuesIn (finiteRatioSettings));

//==============================================================================
struct HostileCase
{
    const char* what;
    Settings hostile;
    Settings heldTo;
};

void PrintTo (const HostileCase& c, std::ostream* os) { *os << c.what; }

class GainCurveHostileSettings : public ::testing::TestWithParam<HostileCase> {};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST_P (GainCurveHostileSettings, AreHeldToTheNearestUsableCurve)
{
    const auto& c = GetParam();
    // Each hostile setting must give output bit-identical to its held settings and finite across
    // the sweep, and must stay finite even for the largest and lowest double inputs.
    const auto hostile = makeCurve (c.hostile);
    const auto held = makeCurve (c.heldTo);

    const double extremes[] { -1e300, -1e7, -1e6, 1e6, 1e7, 1e300,
                              std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max() };

    for (const double x : levelSweep())
    {
        ASSERT_TRUE (std::isfinite (hostile.getOutput (x))) << "input " << x;
        ASSERT_EQ (hostile.getOutput (x), held.getOutput (x)) << "input " << x;
    }

    for (const double x : extremes)
        EXPECT_TRUE (std::isfinite (hostile.getOutput (x))) << "input " << x;
}

// Expected holds: ratios at or below 0 go to 0.01, a NaN ratio to 1, huge or infinite ratios to
// 100; knees to 0 .. 100; a NaN or infinite threshold to 0, a minus infinite or far too low one to
// -60.
INSTANTIATE_TEST_SUITE_P (Inputs, GainCurveHostileSettings, ::testing::Values (
    HostileCase { "ratio 0", { 0.0, -20.0, 0, 0 }, { 0.01, -20.0, 0, 0 } },
    HostileCase { "negative ratio", { -3.0, -20.0, 50, 50 }, { 0.01, -20.0, 50, 50 } },
    HostileCase { "NaN ratio", { nan, -20.0, 50, 50 }, { 1.0, -20.0, 50, 50 } },
    HostileCase { "huge ratio", { 1e300, -20.0, 50, 50 }, { 100.0, -20.0, 50, 50 } },
    HostileCase { "infinite ratio", { inf, -20.0, 50, 50 }, { 100.0, -20.0, 50, 50 } },
    HostileCase { "minus infinite ratio", { -inf, -20.0, 50, 50 }, { 0.01, -20.0, 50, 50 } },
    HostileCase { "negative knees", { 4.0, -20.0, -5, -5 }, { 4.0, -20.0, 0, 0 } },
    HostileCase { "knees beyond the tables", { 4.0, -20.0, 1000, 1000 }, { 4.0, -20.0, 100, 100 } },
    HostileCase { "lowest knee values", { 4.0, -20.0, std::numeric_limits<int32_t>::min(), 7 }, { 4.0, -20.0, 0, 7 } },
    HostileCase { "NaN threshold", { 4.0, nan, 50, 50 }, { 4.0, 0.0, 50, 50 } },
    HostileCase { "infinite threshold", { 4.0, inf, 50, 50 }, { 4.0, 0.0, 50, 50 } },
    HostileCase { "minus infinite threshold", { 4.0, -inf, 50, 50 }, { 4.0, -60.0, 50, 50 } },
    HostileCase { "threshold far below the range", { 4.0, -1e300, 0, 100 }, { 4.0, -60.0, 0, 100 } },
    HostileCase { "everything at once", { nan, nan, 1000, -1000 }, { 1.0, 0.0, 100, 0 } }));

TEST (GainCurve, RatiosNextToOneGiveAFiniteCurveCloseToTheIdentity)
{
    // Both lines of the first knee almost coincide: the rounding circle's radius comes
    // from a difference of nearly equal squares.
    for (const double ratio : { 1.0 + 1e-15, 1.0 + 1e-12, 1.0 + 1e-9, 1.0 + 1e-7, 1.0 - 1e-15, 1.0 - 1e-9 })
    {
        // The tolerance grows with distance from the -30 threshold: at +40, 70 dB away, it is 1e-4
        // + 7e-5.
        const auto curve = makeCurve (ratio, -30.0, 100, 0);
        for (const double x : levelSweep())
            ASSERT_NEAR (curve.getOutput (x), x, 1e-4 + std::abs (x + 30.0) * 1e-6) << "ratio " << ratio << ", input " << x;
    }
}

} // namespace
} // namespace velmora
