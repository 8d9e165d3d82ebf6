#include "engine/GainCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora
{

const std::array<double, GainCurve::numKneeSettings> GainCurve::knee1Table {
    0.0, 0.15, 0.3, 0.45, 0.6, 0.75, 0.9, 1.05, 1.2, 1.35,
    1.5, 1.65, 1.8, 1.95, 2.1, 2.25, 2.4, 2.55, 2.7, 2.85,
    3.0, 3.15, 3.3, 3.45, 3.6, 3.75, 3.9, 4.05, 4.2, 4.35,
    4.5, 4.65, 4.8, 4.95, 5.1, 5.25, 5.4, 5.55, 5.7, 5.85,
    6.0, 6.15, 6.3, 6.45, 6.6, 6.75, 6.9, 7.05, 7.2, 7.35,
    7.5, 7.65, 7.8, 7.95, 8.1, 8.25, 8.4, 8.55, 8.7, 8.85,
    9.0, 9.15, 9.3, 9.45, 9.6, 9.75, 9.9, 10.05, 10.2, 10.35,
    10.5, 10.65, 10.8, 10.95, 11.1, 11.25, 11.4, 11.55, 11.7, 11.85,
    12.0, 12.15, 12.3, 12.45, 12.6, 12.75, 12.9, 13.05, 13.2, 13.35,
    13.5, 13.65, 13.8, 13.95, 14.1, 14.25, 14.4, 14.55, 14.7, 14.85,
    15.0
};

// Every fifth entry repeats the one before it, so neighbouring settings such as 4 and
// 5 give the same curve.
const std::array<double, GainCurve::numKneeSettings> GainCurve::knee2Table {
    984.0, 954.4, 925.8, 897.9, 870.9, 870.9, 819.3, 794.6, 770.6, 747.4,
    747.4, 702.9, 681.7, 661.1, 641.0, 641.0, 602.8, 584.5, 566.7, 549.5,
    549.5, 516.6, 500.9, 485.6, 470.8, 470.8, 442.4, 428.9, 415.7, 403.0,
    403.0, 378.6, 366.9, 355.6, 344.6, 344.6, 323.6, 313.6, 303.8, 294.4,
    294.4, 276.3, 267.7, 259.3, 251.1, 251.1, 235.6, 228.1, 220.9, 213.9,
    213.9, 200.5, 194.1, 187.9, 181.9, 181.9, 170.4, 164.9, 159.5, 154.3,
    154.3, 144.4, 139.7, 135.1, 130.6, 130.6, 122.1, 118.0, 114.0, 110.2,
    110.2, 102.8, 99.3, 95.9, 92.6, 92.6, 86.3, 83.3, 80.3, 77.5,
    77.5, 72.0, 69.4, 66.9, 64.5, 64.5, 59.8, 57.5, 55.4, 53.3,
    53.3, 49.2, 47.3, 45.4, 43.6, 43.6, 40.1, 38.5, 36.9, 35.3,
    35.0
};

namespace
{
    constexpr double sqrt2 = 1.4142135623730950488;
    constexpr double dbToLogGain = 0.115129254; // ln 10 / 20

    double square (double x) noexcept { return x * x; }

    double holdRatio (double value) noexcept
    {
        return std::isnan (value) ? 1.0 : std::clamp (value, GainCurve::lowestRatio, GainCurve::highestRatio);
    }

    double holdThreshold (double value) noexcept
    {
        return std::isnan (value) ? 0.0
                                  : std::clamp (value, GainCurve::lowestThresholdDb, GainCurve::highestThresholdDb);
    }

    int32_t holdKnee (int32_t value) noexcept
    {
        return std::clamp (value, int32_t { 0 }, int32_t { GainCurve::numKneeSettings - 1 });
    }
} // namespace

void GainCurve::build (double newRatio, double thresholdDb, int32_t newKnee1, int32_t newKnee2) noexcept
{
    ratio = holdRatio (newRatio);
    const bool infinite = ratio > infiniteRatioAbove;
    slope = infinite ? -1.0 : 1.0 / ratio - 1.0;
    threshold = holdThreshold (thresholdDb);
    knee1 = holdKnee (newKnee1);
    knee2 = holdKnee (newKnee2);

    // The identity never reads the remaining fields.
    if (ratio == 1.0)
    {
        compressingPower = std::numeric_limits<double>::infinity();
        return;
    }

    const bool mirrored = ratio < 1.0;
    const double effectiveRatio = mirrored ? 1.0 / ratio : ratio;
    const double inverseRatioSquaredPlusOne = 1.0 / square (effectiveRatio) + 1.0;

    // First knee: tangent to the unity line at its start and to the compressed line at
    // its end, both the same distance from the corner at (threshold, threshold).
    const double knee1Width = knee1Table[static_cast<size_t> (knee1)];
    knee1Start = threshold - knee1Width;
    const double tangentLength = std::sqrt (knee1Width * knee1Width + knee1Width * knee1Width);

    double dx = tangentLength;
    double dy = 0.0;
    if (! infinite)
    {
        dx = std::sqrt (square (tangentLength) / inverseRatioSquaredPlusOne);
        dy = dx / effectiveRatio;
    }

    const double xEnd = threshold + dx;
    const double yEnd = threshold + dy;
    knee1End = xEnd;

    const double halfChord = 0.5 * std::sqrt (square (yEnd - knee1Start) + square (xEnd - knee1Start));
    const double s = rootOfNonNegative (square (tangentLength) - square (halfChord));
    // s is 0 when both lines are (numerically) one line: nothing to round, and the
    // evaluation then keeps to the straight lines.
    const double radius = s == 0.0 ? 0.0 : tangentLength * halfChord / s;
    knee1RadiusSquared = square (radius);
    knee1CentreX = knee1Start + radius / sqrt2;
    knee1CentreY = knee1Start - radius / sqrt2;

    if (mirrored)
    {
        knee1CentreX = knee1Start - (knee1CentreX - knee1Start);
        knee1CentreY = knee1Start - (knee1CentreY - knee1Start);
    }

    const double knee1StartGain = std::exp (knee1Start * dbToLogGain);
    knee1StartPower = 2.0 * knee1StartGain * knee1StartGain;
    compressingPower = knee1StartPower;

    // Second knee: starts where the first ends, tangent to the compressed line, and
    // bends the curve back to slope 1.
    const double knee2Radius = knee2Table[static_cast<size_t> (knee2)] * 0.5;
    knee2RadiusSquared = square (knee2Radius);
    const double t = infinite ? 0.0 : std::sqrt (36.0 / inverseRatioSquaredPlusOne) / effectiveRatio;
    const double u = ((t + threshold) - threshold) * knee2Radius / 6.0;

    knee2CentreX = xEnd - u;
    knee2CentreY = yEnd + rootOfNonNegative (square (knee2Radius) - square (u));
    knee2End = knee2CentreX + knee2Radius / sqrt2;
    const double knee2EndOutput = knee2CentreY - knee2Radius / sqrt2;
    knee2Offset = (knee2End - threshold) - (knee2EndOutput - threshold);

    if (mirrored)
    {
        // Reflect the second arc about output = input through its slope-1 point.
        const double midX = knee2End - knee2Offset / 2.0;
        const double midY = knee2EndOutput + knee2Offset / 2.0;
        knee2CentreX = 2.0 * midX - knee2CentreX;
        knee2CentreY = 2.0 * midY - knee2CentreY;
        knee1End = yEnd;
        knee2End = knee2EndOutput;
    }
}

} // namespace velmora
