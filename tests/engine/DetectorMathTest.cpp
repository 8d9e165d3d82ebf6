#include "engine/DetectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmora::test
{
namespace
{

using namespace detectormath;

/** Over the whole range a detector's amplitude can take (1e-300 to 1e5, -6000 to
    +100 dB), at points dense enough to see every octave's polynomial from end to end,
    the level is within 4e-6 dB of 20 log10. */
TEST (DetectorMath, LevelIsWithinFourMillionthsOfADecibel)
{
    double worst = 0.0, where = 0.0;

    for (double a = 1.0e-300; a < 1.0e5; a *= 1.000173)
    {
        const auto error = std::abs (levelDbOf (a) - 20.0 * std::log10 (a));
        if (error > worst)
            worst = error, where = a;
    }

    EXPECT_LT (worst, 4.0e-6) << "at amplitude " << where;
}

/** Silence is -144 dB, as the detectors have always read it; amplitudes too small to
    matter count as 1e-300 instead of reaching the exponent field's denormals. */
TEST (DetectorMath, SilenceAndTheSmallestAmplitudes)
{
    EXPECT_EQ (levelDbOf (0.0), silenceDb);
    EXPECT_NEAR (levelDbOf (std::numeric_limits<double>::denorm_min()), -6000.0, 1e-3);
    EXPECT_NEAR (levelDbOf (1.0e-310), -6000.0, 1e-3);
}

/** Across each octave boundary and the polynomial's own seam at sqrt 2, neighbouring
    amplitudes give levels within the error bound of each other: no steps. */
TEST (DetectorMath, LevelHasNoStepsAtTheSeams)
{
    for (int octave = -40; octave <= 16; ++octave)
    {
        for (const auto seam : { std::ldexp (1.0, octave), std::ldexp (1.4142135623730951, octave) })
        {
            const auto below = std::nextafter (seam, 0.0);
            EXPECT_NEAR (levelDbOf (seam), levelDbOf (below), 8.0e-6) << "at 2^" << octave;
            EXPECT_GE (levelDbOf (seam) + 8.0e-6, levelDbOf (below));
        }
    }
}

/** Gains for every gain change the engine allows (-300 .. +60 dB) are within 1.1e-7 of
    the exact exponential of the same rounded dB-to-neper constant. */
TEST (DetectorMath, GainIsWithinATenthOfAMillionth)
{
    constexpr double nepersPerDb = 0.115129254;
    double worst = 0.0, where = 0.0;

    for (double db = -300.0; db <= 60.0; db += 0.000731)
    {
        const auto exact = std::exp (db * nepersPerDb);
        const auto error = std::abs (gainOfDb (db, nepersPerDb) / exact - 1.0);
        if (error > worst)
            worst = error, where = db;
    }

    EXPECT_LT (worst, 1.1e-7) << "at " << where << " dB";
    EXPECT_EQ (gainOfDb (0.0, nepersPerDb), exp2Of (0.0));
    EXPECT_NEAR (exp2Of (0.0), 1.0, 1e-7);
}

/** Whole powers of two come out exact in their exponent: 2^n is 2^n times 2^0. */
TEST (DetectorMath, WholePowersOfTwoScaleExactly)
{
    for (int n = -1000; n <= 1000; n += 37)
        EXPECT_EQ (exp2Of (static_cast<double> (n)), std::ldexp (exp2Of (0.0), n)) << n;
}

} // namespace
} // namespace velmora::test
