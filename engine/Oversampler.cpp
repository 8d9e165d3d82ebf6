#include "engine/Oversampler.h"

#include "engine/OversamplingFilters.h"
#include "engine/primitives/SignalPrimitives.h"

#include <algorithm>

namespace velmora
{

namespace
{
    constexpr int centreTap = 144;

    size_t factorSlot (int factor) noexcept { return factor == 2 ? 0 : (factor == 4 ? 1 : 2); }

    void fillPhases (std::array<double, 288>& phases, const float* filter, int factor)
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
    switch (factor)
    {
        case 2:  return oversamplingFilter2x;
        case 4:  return oversamplingFilter4x;
        default: return oversamplingFilter8x;
    }
}

//==============================================================================
PolyphaseTaps::PolyphaseTaps()
{
    fillPhases (taps2x, oversamplingFilter2x, 2);
    fillPhases (taps4x, oversamplingFilter4x, 4);
    fillPhases (taps8x, oversamplingFilter8x, 8);

    for (const auto factor : { 2, 4, 8 })
        centre[factorSlot (factor)] = static_cast<double> (getOversamplingFilter (factor)[centreTap]) * factor;
}

const double* PolyphaseTaps::getPhase (int factor, int phase) const noexcept
{
    const auto& phases = factor == 2 ? taps2x : (factor == 4 ? taps4x : taps8x);
    return phases.data() + phase * getPhaseLength (factor);
}

double PolyphaseTaps::getCentreTap (int factor) const noexcept
{
    return centre[factorSlot (factor)];
}

//==============================================================================
void Interpolator::reset (int newFactor) noexcept
{
    factor = (newFactor == 2 || newFactor == 4) ? newFactor : 8;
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
