#include "engine/Oversampler.h"

#include "engine/OversamplingFilters.h"
#include "engine/primitives/SignalPrimitives.h"

#include <algorithm>

namespace velmora
{

namespace
{
    size_t factorSlot (int factor) noexcept { return static_cast<size_t> (oversamplingFilterSlot (factor)); }

    void fillPhases (std::array<double, oversamplingFilterSpan>& phases, const float* filter, int factor)
    {
        std::array<double, Decimator::tapCount> wide {};
        ippsConvert_32f64f (filter, wide.data(), Decimator::tapCount);

        const auto length = PolyphaseTaps::getPhaseLength (factor);

        for (int k = 0; k < factor; ++k)
            for (int m = 0; m < length; ++m)
                phases[static_cast<size_t> (k * length + m)] = wide[static_cast<size_t> (k + (length - 1 - m) * factor)] * factor;
    }
} // namespace

const float* getOversamplingFilter (int factor) noexcept
{
    static constexpr std::array<const float*, numOversamplingFilters> filters { oversamplingFilter2x, oversamplingFilter4x, oversamplingFilter8x };
    return filters[factorSlot (factor)];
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

const double* PolyphaseTaps::getPhase (int factor, int phase) const noexcept
{
    return taps[factorSlot (factor)].data() + phase * getPhaseLength (factor);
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
    delay.fill (StereoValue {});
}

void Interpolator::push (double left, double right) noexcept
{
    // Stored twice, so that the newest P samples always lie in one contiguous run.
    const auto i = static_cast<size_t> (index);
    delay[i] = delay[i + static_cast<size_t> (phaseLength)] = makeStereo (left, right);
    index = (index + 1 >= phaseLength) ? 0 : index + 1;
}

//==============================================================================
void Decimator::reset() noexcept
{
    for (auto& c : channels)
    {
        c.delay.fill (0.0f);
        c.index = 0;
    }
}

float Decimator::filter (float input, const float* taps, bool right) noexcept
{
    auto& c = channels[right ? 1 : 0];
    float output = 0.0f;
    ippsFIROne_Direct_32f (input, &output, taps, tapCount, c.delay.data(), &c.index);
    return output;
}

void Decimator::store (float input, bool right) noexcept
{
    auto& c = channels[right ? 1 : 0];
    const auto i = static_cast<size_t> (c.index);
    c.delay[i] = c.delay[i + tapCount] = input;
    c.index = (c.index + 1 >= tapCount) ? 0 : c.index + 1;
}

} // namespace velmora
