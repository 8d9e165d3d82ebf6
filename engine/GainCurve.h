#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velmora
{

/** A band's static transfer curve: detected level in dB to the level in dB the band
    should have after compression.

    Up to four regions in order of rising input: the unity line; a circular arc (the
    first knee) rounding the corner at the threshold; the compressed line of slope
    1/ratio, or a second arc bending the curve back to slope 1; and, with the second
    knee on, a slope-1 line lying knee2Offset dB below the unity line. A ratio below 1
    gives the mirror image, about output = input, of the curve for 1/ratio.

    The record is plain data so that it can be copied into a spare and published to
    the audio thread as a whole; getOutput() reads nothing else.
*/
struct GainCurve
{
    static constexpr int numKneeSettings = 101;

    /** Distance in dB, along the input axis, from the start of the first knee to the
        threshold, for each first-knee setting. */
    static const std::array<double, numKneeSettings> knee1Table;

    /** Diameter in dB of the second knee's circle for each second-knee setting: a
        larger setting is a smaller circle, so less gain reduction at most. */
    static const std::array<double, numKneeSettings> knee2Table;

    /** Ratios above this count as infinite: the compressed line is flat. */
    static constexpr double infiniteRatioAbove = 99.0;

    /** The ranges the inputs of build() are held to. The processor keeps whatever a
        host or a restored state hands it; these keep every field finite and every
        table index valid. */
    static constexpr double lowestRatio = 0.01;
    static constexpr double highestRatio = 100.0;
    static constexpr double lowestThresholdDb = -60.0;
    static constexpr double highestThresholdDb = 0.0;
    static constexpr double levelLimitDb = 1.0e6;

    /** Rebuilds the record. A ratio of exactly 1 is the identity: only the first five
        fields and compressingPower change and the others keep what they held. NaN
        ratio counts as 1, NaN threshold as 0 dB; other values outside the ranges above
        are held at the nearer end, knee settings at 0 .. 100. */
    void build (double newRatio, double thresholdDb, int32_t newKnee1, int32_t newKnee2) noexcept;

    /** Output level in dB for an input level in dB. Finite for every finite input;
        inputs beyond +-levelLimitDb are treated as that limit. Inline: the gain
        computer asks for it in the sample loop. */
    double getOutput (double inputDb) const noexcept
    {
        const double x = std::clamp (inputDb, -levelLimitDb, levelLimitDb);
        double y = x > threshold ? x + (x - threshold) * slope : x;

        if (ratio == 1.0)
            return y;

        const bool upward = ratio < 1.0;

        if (knee1 > 0 && knee1RadiusSquared > 0.0 && knee1Start <= x && x <= knee1End)
        {
            const double root = rootOfNonNegative (knee1RadiusSquared - (x - knee1CentreX) * (x - knee1CentreX));
            y = upward ? knee1CentreY - root : knee1CentreY + root;
        }

        if (knee2 > 0)
        {
            if (knee1End < x && x < knee2End)
            {
                const double root = rootOfNonNegative (knee2RadiusSquared - (x - knee2CentreX) * (x - knee2CentreX));
                y = upward ? knee2CentreY + root : knee2CentreY - root;
            }
            else if (x >= knee2End)
            {
                return upward ? x + knee2Offset : x - knee2Offset;
            }
        }

        return y;
    }

    double ratio = 1.0;
    double slope = 0.0;
    double threshold = 0.0;
    int32_t knee1 = 0;
    int32_t knee2 = 0;
    double knee1CentreX = 0.0;
    double knee1CentreY = 0.0;
    double knee2CentreX = 0.0;
    double knee2CentreY = 0.0;
    double knee1RadiusSquared = 0.0;
    double knee2RadiusSquared = 0.0;
    double knee1Start = 0.0;
    double knee1End = 0.0;
    double knee2End = 0.0;
    /** Detector power at which the first knee begins: 2 * (10^(knee1Start / 20))^2. */
    double knee1StartPower = 0.0;
    double knee2Offset = 0.0;

    /** Detector power above which the band counts as compressing for the automatic
        laws: knee1StartPower, or one no signal reaches while the ratio is 1, since that
        curve compresses nothing. */
    double compressingPower = std::numeric_limits<double>::infinity();

private:
    /** Rounding can leave a difference of two nearly equal squares slightly below
        zero at the ends of an arc. */
    static double rootOfNonNegative (double x) noexcept { return std::sqrt (std::max (x, 0.0)); }
};

} // namespace velmora
