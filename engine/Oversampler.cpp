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
    delayLeft.fill (0.0);
    delayRight.fill (0.0);
}

void Interpolator::push (double left, double right) noexcept
{
    const auto i = static_cast<size_t> (index);
    const auto mirror = i + static_cast<size_t> (phaseLength);
    delayLeft[i] = delayLeft[mirror] = left;
    delayRight[i] = delayRight[mirror] = right;
    index = (index + 1 >= phaseLength) ? 0 : index + 1;
}

void Interpolator::getSubSample (const PolyphaseTaps& taps, int k, double& left, double& right) const noexcept
{
    const auto* l = delayLeft.data() + index;
    const auto* r = delayRight.data() + index;

    if (k == 0)
    {
        const auto centre = taps.getCentreTap (factor);
        const auto newestMinusHalf = static_cast<size_t> (phaseLength - 1 - phaseLength / 2);
        left = centre * l[newestMinusHalf];
        right = centre * r[newestMinusHalf];
        return;
    }

    // Four partial sums per channel let the products run side by side.
    const auto* h = taps.getPhase (factor, k);
    double sl[4] = {}, sr[4] = {};

    for (int m = 0; m < phaseLength; m += 4)
    {
        for (int j = 0; j < 4; ++j)
        {
            const auto at = static_cast<size_t> (m + j);
            sl[j] += h[at] * l[at];
            sr[j] += h[at] * r[at];
        }
    }

    left = (sl[0] + sl[1]) + (sl[2] + sl[3]);
    right = (sr[0] + sr[1]) + (sr[2] + sr[3]);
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
