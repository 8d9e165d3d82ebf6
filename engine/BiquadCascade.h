#pragma once

#include "engine/StereoValue.h"

#include <array>
#include <cstddef>

namespace velmora
{

/** One second-order section, every coefficient divided by a0. */
struct BiquadSection
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

/** Coefficients of a cascade of up to three sections. */
struct BiquadCascadeCoefficients
{
    static constexpr int maxSections = 3;

    int sectionCount = 0;
    std::array<BiquadSection, maxSections> sections {};
};

/** The running state of one cascade, for one channel (Sample = double) or both
    channels at once (Sample = StereoValue).

    Each section remembers its last two inputs and outputs (direct form I), so the
    state never grows beyond the scale of the signal itself. A section with its poles
    close to 1, as a 16 Hz crossover at an oversampled rate has, would otherwise keep
    values a million times the signal in its state, and a change of coefficients would
    turn them into a burst at the output.
*/
template <typename Sample>
class BiquadCascade
{
public:
    void reset() noexcept { state = {}; }

    /** Filters one sample. The tiny offset added to every section's input keeps
        denormal values out of the recursion when the input falls silent. */
    Sample process (Sample input, const BiquadCascadeCoefficients& c) noexcept
    {
        auto x = input;

        for (size_t i = 0; i < static_cast<size_t> (c.sectionCount); ++i)
        {
            const auto& k = c.sections[i];
            auto& s = state[i];
            const auto in = x + denormalGuard;
            // The history terms first: only the last product waits for this sample's input.
            const auto history = (k.b1 * s.x1 + k.b2 * s.x2) - (k.a1 * s.y1 + k.a2 * s.y2);
            const auto y = history + k.b0 * in;
            s.x2 = s.x1;
            s.x1 = in;
            s.y2 = s.y1;
            s.y1 = y;
            x = y;
        }

        return x;
    }

    static constexpr double denormalGuard = 1e-20;

private:
    struct SectionState
    {
        Sample x1 {}, x2 {}, y1 {}, y2 {};
    };

    std::array<SectionState, BiquadCascadeCoefficients::maxSections> state {};
};

} // namespace velmora
