#include "engine/ParameterLimits.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace limits
{

double attackMs (double value) noexcept       { return hold (value, 0.0, 1000.0, 40.0); }
double releaseMs (double value) noexcept      { return hold (value, 1.0, 5000.0, 250.0); }
double gainDb (double value) noexcept         { return hold (value, -18.0, 18.0, 0.0); }
double sidechainLink (double value) noexcept  { return hold (value, 0.0, 1.0, 0.0); }
double ratio (double value) noexcept          { return hold (value, 1.0, 100.0, 1.0); }

double crossoverHz (double value, double fallback, double filterRate) noexcept
{
    const auto highest = std::min (20000.0, filterRate * highestCrossoverFraction);
    return hold (value, std::min (16.0, highest), highest, std::min (fallback, highest));
}

double sampleRate (double value) noexcept
{
    if (! std::isfinite (value) || value < 1000.0)
        return defaultSampleRate;

    return std::min (value, 4.0e6);
}

int32_t bandMode (int32_t value) noexcept
{
    return (value >= 0 && value <= 5) ? value : 0;
}

} // namespace limits
} // namespace velmora
