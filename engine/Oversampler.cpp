/*
 * Builds the tables that the inline interpolator and decimator sums read, from the filter tables
 * of factors 2, 4 and 8, and resets and fills both delay lines. The decimator's taps are built
 * once, as a static object, and each PolyphaseTaps builds its own. Every tap is stored reversed
 * and twice, left then right. This matches delay lines whose writes keep the newest samples in one
 * contiguous run, oldest first.
 */
#include "engine/Oversampler.h"

#include "engine/OversamplingFilters.h"

#include <algorithm>

namespace velmora
{

namespace
{
    size_t factorSlot (int factor) noexcept { return static_cast<size_t> (oversamplingFilterSlot (factor)); }

    void fillPhases (std::array<float, 2 * oversamplingFilterSpan>& phases, const float* filter, int factor)
    {
        const auto length = PolyphaseTaps::getPhaseLength (factor);

        for (int k = 0; k < factor; ++k)
        {
            for (int m = 0; m < length; ++m)
            {
                const auto slot = static_cast<size_t> (2 * (k * length + m));
                // Sample m of the run (m = 0 oldest) meets tap k + (P - 1 - m) F: for F = 2, phase
                // 1, the newest sample (m = P - 1) takes tap 1 and the one before it takes tap 3.
                phases[slot] = phases[slot + 1] = filter[static_cast<size_t> (k + (length - 1 - m) * factor)] * static_cast<float> (factor);
            }
        }
    }

    /** Each tap reversed (the line runs oldest first) and given once per channel; the
        taps beyond the filter's length are zero. Made once, when the library loads. */
    class DecimatorTapTable
    {
    public:
        DecimatorTapTable() noexcept
        {
            for (const auto factor : { 2, 4, 8 })
            {
                const auto* filter = getOversamplingFilter (factor);
                auto& stereo = tables[factorSlot (factor)];

                for (size_t m = 0; m < static_cast<size_t> (Decimator::span); ++m)
                {
                    // With span 304 and the filter's 289 taps, m = 0 .. 14 give delays 303 .. 289
                    // and so zeros, while m = 303, the newest pair, takes tap 0.
                    const auto delay = static_cast<size_t> (Decimator::span) - 1 - m;
                    const auto tap = delay < static_cast<size_t> (Decimator::tapCount) ? filter[delay] : 0.0f;
                    stereo[2 * m] = stereo[2 * m + 1] = tap;
                }
            }
        }

        const Decimator::StereoTaps& get (int factor) const noexcept { return tables[factorSlot (factor)]; }

    private:
        std::array<Decimator::StereoTaps, numOversamplingFilters> tables {};
    };

    const DecimatorTapTable decimatorTapTable;
} // namespace

const float* getOversamplingFilter (int factor) noexcept
{
    // Listed in the slot order oversamplingFilterSlot gives each factor, since both constructors
    // here index by that slot.
    static constexpr std::array<const float*, numOversamplingFilters> filters { oversamplingFilter2x, oversamplingFilter4x, oversamplingFilter8x };
    return filters[factorSlot (factor)];
}

const Decimator::StereoTaps& getDecimatorTaps (int factor) noexcept
{
    return decimatorTapTable.get (factor);
}

//==============================================================================
PolyphaseTaps::PolyphaseTaps()
{
    for (const auto factor : { 2, 4, 8 })
    {
        fillPhases (taps[factorSlot (factor)], getOversamplingFilter (factor), factor);
        centre[factorSlot (factor)] = static_cast<double> (getOversamplingFilter (factor)[oversamplingFilterCentre]) * factor;
    }
}

double PolyphaseTaps::getCentreTap (int factor) const noexcept
{
    return centre[factorSlot (factor)];
}

//==============================================================================
void Interpolator::reset (int newFactor) noexcept
{
    factor = (newFactor == 2 || newFactor == 4) ? newFactor : maxOversamplingFactor;
    phaseLength = PolyphaseTaps::getPhaseLength (factor);
    index = 0;
    delay.fill (0.0f);
}

void Interpolator::push (double left, double right) noexcept
{
    // Stored twice, so that the newest P samples always lie in one contiguous run.
    const auto i = static_cast<size_t> (2 * index);
    // Each sample also goes P pairs further on: with P = 4 and index 1 after a push, the run read
    // from pair 1 holds pairs 1, 2, 3 and the copy of 0, oldest to newest.
    const auto copy = static_cast<size_t> (2 * phaseLength);
    delay[i] = delay[i + copy] = static_cast<float> (left);
    delay[i + 1] = delay[i + 1 + copy] = static_cast<float> (right);
    index = (index + 1 >= phaseLength) ? 0 : index + 1;
}

//==============================================================================
void Decimator::reset() noexcept
{
    delay.fill (0.0f);
    index = 0;
}

} // namespace velmora
