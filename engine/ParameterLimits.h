#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmora
{

/** The ranges the engine holds parameter values to before it computes anything from
    them.

    The processor keeps whatever a host or a restored state hands it, including values
    beyond the ends of each parameter's range, NaN and infinity. Coefficients computed
    from such values would make filters and envelopes unstable, so the engine reads
    every value through these functions: a value inside the parameter's own range
    passes unchanged, one outside is held at the nearer end, and NaN gives the default.
*/
namespace limits
{
    /** Holds a value to lowest .. highest; NaN gives fallback. */
    inline double hold (double value, double lowest, double highest, double fallback) noexcept
    {
        return std::isnan (value) ? fallback : std::clamp (value, lowest, highest);
    }

    // Each parameter's own range and default, as the parameter table gives them.
    double attackMs (double value) noexcept;        // 0 .. 1000
    double releaseMs (double value) noexcept;       // 1 .. 5000
    double gainDb (double value) noexcept;          // -18 .. +18
    double sidechainLink (double value) noexcept;   // 0 .. 1

    /** Ratios: 1 .. 100. Below 1 the curve would turn the band into an upward
        expander with up to 60 dB of gain, which no setting of this compressor means. */
    double ratio (double value) noexcept;

    /** Crossover frequency of parameter fxFreqCO1 or fxFreqCO2: 16 Hz .. 20 kHz, and
        below Nyquist of the rate the filters run at. */
    double crossoverHz (int index, double value, double filterRate) noexcept;

    /** Host sample rates outside any real one (0 before the host prepares, NaN)
        fall back to 44.1 kHz. */
    double sampleRate (double value) noexcept;

    /** A band mode outside the known ones counts as off: the band passes unchanged. */
    int32_t bandMode (int32_t value) noexcept;

    constexpr double defaultSampleRate = 44100.0;
    constexpr double highestCrossoverFraction = 0.49; // of the filters' rate
} // namespace limits

} // namespace velmora
