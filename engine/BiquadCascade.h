#pragma once

#include "engine/StereoValue.h"

#include <array>
#include <cstddef>
#include <cstring>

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

/** The running state of one section for one value (Sample = double), both channels
    (StereoValue) or two stereo values (StereoPair, see PairedBiquadState).

    Each section remembers its last two inputs and outputs (direct form I), so the
    state never grows beyond the scale of the signal itself. A section with its poles
    close to 1, as a 16 Hz crossover at an oversampled rate has, would otherwise keep
    values a million times the signal in its state, and a change of coefficients would
    turn them into a burst at the output.

    Every lane goes through the same operations in the same order whatever the width,
    so a lane gives the same result alone as side by side with others.
*/
template <typename Sample>
struct BiquadSectionState
{
    /** The tiny offset added to every section's input keeps denormal values out of
        the recursion when the input falls silent. */
    static constexpr double denormalGuard = 1e-20;

    Sample x1 {}, x2 {}, y1 {}, y2 {};

    /** Filters x in place. */
    template <typename Coefficients>
    void process (Sample& x, const Coefficients& k) noexcept
    {
        const auto in = x + denormalGuard;
        // The history terms first: only the last product waits for this sample's input.
        const auto history = (k.b1 * x1 + k.b2 * x2) - (k.a1 * y1 + k.a2 * y2);
        const auto y = history + k.b0 * in;
        x2 = x1;
        x1 = in;
        y2 = y1;
        y1 = y;
        x = y;
    }
};

/** The running state of one cascade, for one channel (Sample = double) or both
    channels at once (Sample = StereoValue). */
template <typename Sample>
class BiquadCascade
{
public:
    void reset() noexcept { state = {}; }

    /** Filters one sample. */
    Sample process (Sample input, const BiquadCascadeCoefficients& c) noexcept
    {
        auto x = input;

        for (size_t i = 0; i < static_cast<size_t> (c.sectionCount); ++i)
            state[i].process (x, c.sections[i]);

        return x;
    }

private:
    std::array<BiquadSectionState<Sample>, BiquadCascadeCoefficients::maxSections> state {};
};

/** Two sections side by side, for two stereo values at once: lanes 0-1 run the first
    section, lanes 2-3 the second. Each coefficient is stored once per lane. */
struct PairedBiquadSection
{
    std::array<double, 4> b0 { 1.0, 1.0, 1.0, 1.0 }, b1 {}, b2 {}, a1 {}, a2 {};
};

inline PairedBiquadSection pairSections (const BiquadSection& first, const BiquadSection& second) noexcept
{
    const auto pair = [] (double a, double b) { return std::array<double, 4> { a, a, b, b }; };

    PairedBiquadSection p;
    p.b0 = pair (first.b0, second.b0);
    p.b1 = pair (first.b1, second.b1);
    p.b2 = pair (first.b2, second.b2);
    p.a1 = pair (first.a1, second.a1);
    p.a2 = pair (first.a2, second.a2);
    return p;
}

/** The state of two sections side by side, kept as plain doubles and taken into
    registers for each step. */
class PairedBiquadState
{
public:
    void reset() noexcept { x1 = x2 = y1 = y2 = {}; }

    /** Filters both stereo values of x in place, each with its own section. */
    void process (StereoPair& x, const PairedBiquadSection& k) noexcept
    {
        struct Coefficients
        {
            StereoPair b0, b1, b2, a1, a2;
        } c;

        load (c.b0, k.b0);
        load (c.b1, k.b1);
        load (c.b2, k.b2);
        load (c.a1, k.a1);
        load (c.a2, k.a2);

        BiquadSectionState<StereoPair> s;
        load (s.x1, x1);
        load (s.x2, x2);
        load (s.y1, y1);
        load (s.y2, y2);

        s.process (x, c);

        store (x1, s.x1);
        store (x2, s.x2);
        store (y1, s.y1);
        store (y2, s.y2);
    }

private:
    using Lanes = std::array<double, 4>;
    Lanes x1 {}, x2 {}, y1 {}, y2 {};

    static void load (StereoPair& v, const Lanes& from) noexcept { std::memcpy (&v, from.data(), sizeof (v)); }
    static void store (Lanes& to, const StereoPair& v) noexcept  { std::memcpy (to.data(), &v, sizeof (v)); }
};

} // namespace velmora
