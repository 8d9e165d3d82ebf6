/*
 * Holds engine inputs to usable ranges, most of them by reading lowest, highest and default from
 * the parameter table, so a range changed there changes here too. Per-band values use band 1's
 * entry, and the output and makeup gains share the entry of fxVolGain.
 */
#include "engine/ParameterLimits.h"

#include "engine/ParameterTable.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace limits
{

namespace
{
    /** Within the parameter's own range; NaN gives its default. */
    double holdToParameter (int index, double value) noexcept
    {
        const auto& d = describe (index);
        return hold (value, d.lowest, d.highest, d.defaultValue);
    }
} // namespace

double attackMs (double value) noexcept       { return holdToParameter (fxAttack1, value); }
double releaseMs (double value) noexcept      { return holdToParameter (fxRelease1, value); }
double gainDb (double value) noexcept         { return holdToParameter (fxVolGain, value); }
double sidechainLink (double value) noexcept  { return holdToParameter (fxLink1, value); }
double ratio (double value) noexcept          { return holdToParameter (fxRatio1, value); }

double crossoverHz (int index, double value, double filterRate) noexcept
{
    const auto& d = describe (index);
    const auto highest = std::min (d.highest, filterRate * highestCrossoverFraction);
    // With a filter rate of 8000 Hz the highest value is 3920. The lowest and the default are held
    // under it too, so a rate of 20 Hz gives the range 9.8 .. 9.8 rather than an inverted one.
    return hold (value, std::min (d.lowest, highest), highest, std::min (d.defaultValue, highest));
}

double sampleRate (double value) noexcept
{
    if (! std::isfinite (value) || value < 1000.0)
        return defaultSampleRate;

    return std::min (value, 4.0e6);
}

int32_t bandMode (int32_t value) noexcept
{
    const auto& d = describe (fxEna1);
    return (value >= d.lowest && value <= d.highest) ? value : static_cast<int32_t> (d.defaultValue);
}

} // namespace limits
} // namespace velmora
