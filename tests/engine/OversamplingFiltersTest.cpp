/*
 * Checks the 2x, 4x and 8x oversampling filter tables against fixed figures: symmetry about the
 * centre, the zero pattern that lets input samples through unchanged, per-phase DC sums, and a
 * frequency response computed directly from the taps. Each FilterCase pairs a table with the
 * pass-band ripple, -3 dB point and stop-band limits it must meet, and the parameterised fixture
 * reads taps relative to the shared centre index.
 */
#include "engine/OversamplingFilters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>

namespace velmora
{
namespace
{

struct FilterCase
{
    int factor;
    const float* taps;

    // Response figures, frequencies in units of the host sample rate.
    double passBandHighestDb;
    double passBandLowestDb;
    double minus3dBFrequency;
    // Two stop bands let a looser figure start near the edge and a tighter one start further out,
    // as the 8x case does; the 2x and 4x cases repeat one band.
    struct StopBand
    {
        double from;
        double attenuationDb;
    } stopBands[2];
};

void PrintTo (const FilterCase& c, std::ostream* os) { *os << c.factor << "x"; }

const FilterCase filterCases[] {
    { 2, oversamplingFilter2x, 0.01, -0.01, 0.4975, { { 0.53, 58.0 }, { 0.53, 58.0 } } },
    { 4, oversamplingFilter4x, 0.016, -0.016, 0.4945, { { 0.55, 58.0 }, { 0.55, 58.0 } } },
    { 8, oversamplingFilter8x, 0.023, -0.012, 0.489, { { 0.55, 53.0 }, { 0.6, 59.0 } } } };

constexpr double pi = 3.14159265358979323846;

class OversamplingFilter : public ::testing::TestWithParam<FilterCase>
{
protected:
    const FilterCase& filter = GetParam();

    // Indexed from the centre tap, so distances may run from minus to plus
    // oversamplingFilterCentre.
    float tapAt (int distanceFromCentre) const { return filter.taps[oversamplingFilterCentre + distanceFromCentre]; }

    /** Magnitude at a frequency given in units of the host rate; the filter runs at
        factor times that rate. */
    double magnitudeDb (double frequency) const
    {
        // The taps run at factor times the host rate, so a host-rate frequency becomes a smaller
        // angle per tap; each tap's phase is taken from its distance to the centre.
        const double omega = 2.0 * pi * frequency / filter.factor;
        std::complex<double> sum;
        for (int n = 0; n < oversamplingFilterLength; ++n)
            sum += static_cast<double> (filter.taps[n]) * std::polar (1.0, -omega * (n - oversamplingFilterCentre));
        return 20.0 * std::log10 (std::abs (sum));
    }
};

TEST_P (OversamplingFilter, IsSymmetricAboutItsCentreTap)
{
    for (int d = 1; d <= oversamplingFilterCentre; ++d)
        ASSERT_EQ (tapAt (-d), tapAt (d)) << "distance " << d;
}

TEST_P (OversamplingFilter, IsANyquistFilterForItsFactor)
{
    // The interpolator's phase that falls on input samples must pass them unchanged:
    // exactly 1/factor at the centre and exactly 0 at every other multiple of the factor.
    EXPECT_EQ (tapAt (0), 1.0f / static_cast<float> (filter.factor));

    for (int d = 1; d <= oversamplingFilterCentre; ++d)
    {
        if (d % filter.factor == 0)
            ASSERT_EQ (tapAt (d), 0.0f) << "distance " << d;
        else
            ASSERT_NE (tapAt (d), 0.0f) << "distance " << d;
    }
}

TEST_P (OversamplingFilter, EachPhaseSumsToAboutOneOverTheFactor)
{
    double total = 0.0;
    for (int phase = 0; phase < filter.factor; ++phase)
    {
        double sum = 0.0;
        for (int n = phase; n < oversamplingFilterLength; n += filter.factor)
            sum += static_cast<double> (filter.taps[n]);

        // Each polyphase branch sums to about 1/factor, so once the interpolator scales by the
        // factor every branch has unity gain at DC.
        EXPECT_NEAR (sum, 1.0 / filter.factor, 1e-4) << "phase " << phase;
        total += sum;
    }

    EXPECT_NEAR (total, 1.0, 1e-3);
}

TEST_P (OversamplingFilter, IsHalfGainAtHalfTheHostRate)
{
    // Half gain is 20 log10 0.5, about -6.02 dB, expected at half the host rate.
    EXPECT_NEAR (magnitudeDb (0.5), 20.0 * std::log10 (0.5), 0.003);
}

TEST_P (OversamplingFilter, IsFlatUpTo045OfTheHostRate)
{
    for (double f = 0.0; f <= 0.45; f += 0.0005)
    {
        const double db = magnitudeDb (f);
        ASSERT_LE (db, filter.passBandHighestDb) << "frequency " << f;
        ASSERT_GE (db, filter.passBandLowestDb) << "frequency " << f;
    }
}

TEST_P (OversamplingFilter, IsThreeDecibelsDownJustBelowHalfTheHostRate)
{
    double below = 0.45;
    double above = 0.5;
    for (int i = 0; i < 50; ++i)
    {
        // Bisection keeps the level above -3 dB at below and at or under -3 dB at above; 50
        // halvings of the 0.05 interval leave far less than the 5e-4 tolerance.
        const double middle = 0.5 * (below + above);
        (magnitudeDb (middle) > -3.0 ? below : above) = middle;
    }

    EXPECT_NEAR (below, filter.minus3dBFrequency, 5e-4);
}

TEST_P (OversamplingFilter, AttenuatesEverythingAboveItsStopBandEdge)
{
    // Half the oversampled rate, in host-rate units, is factor / 2, so each band is checked from
    // its edge up to the top of the filter's range.
    const double oversampledNyquist = 0.5 * filter.factor;

    for (const auto& band : filter.stopBands)
        for (double f = band.from; f <= oversampledNyquist; f += 0.0005)
            ASSERT_LE (magnitudeDb (f), -band.attenuationDb) << "frequency " << f;
}

INSTANTIATE_TEST_SUITE_P (Factors, OversamplingFilter, ::testing::ValuesIn (filterCases));

//==============================================================================
struct TellingTap
{
    const float* taps;
    int distanceFromCentre;
    double value;
};

// Pins a few taps next to the centre to within 3e-8; for 4x the tap at distance 4 is zero, as the
// Nyquist test also requires.
TEST (OversamplingFilters, NearCentreTapsHaveTheirDesignedValues)
{
    const TellingTap cases[] {
        { oversamplingFilter2x, 1, 0.31827503 },  { oversamplingFilter2x, 3, -0.10599879 },
        { oversamplingFilter4x, 1, 0.22505444 },  { oversamplingFilter4x, 2, 0.15908526 },
        { oversamplingFilter4x, 3, 0.07495247 },  { oversamplingFilter4x, 4, 0.0 },
        { oversamplingFilter8x, 1, 0.12179858 },  { oversamplingFilter8x, 2, 0.11249027 },
        { oversamplingFilter8x, 3, 0.09793012 },  { oversamplingFilter8x, 4, 0.07943818 } };

    for (const auto& c : cases)
        EXPECT_NEAR (static_cast<double> (c.taps[oversamplingFilterCentre + c.distanceFromCentre]), c.value, 3e-8)
            << "distance " << c.distanceFromCentre;
}

} // namespace
} // namespace velmora
