/*
 * Designs the two Linkwitz-Riley splits as biquad sections, using the Butterworth low- and
 * high-pass and the all-pass formulas, and rearranges them into the paired layout that
 * Crossover::process runs. reset zeroes every section's history, so the next sample starts from
 * silence.
 */
#include "engine/Crossover.h"

#include <cmath>
#include <initializer_list>

namespace velmora
{

namespace
{
    constexpr double twoPi = 6.28318530717958;
    constexpr double butterworthDivisor = 1.4142; // 1 / Q for Q = 1 / sqrt 2

    BiquadSection lowOrHighPass (double frequency, double sampleRate, bool highPass) noexcept
    {
        // For example, 1 kHz at 48 kHz gives w ≈ 0.1309, cos ≈ 0.99144 and alpha ≈ 0.1305 / 1.4142
        // ≈ 0.0923.
        const auto w = frequency * twoPi / sampleRate;
        const auto c = std::cos (w);
        const auto alpha = std::sin (w) / butterworthDivisor;
        const auto a0 = 1.0 + alpha;
        // The high-pass uses (1 + cos) / 2 and the low-pass (1 - cos) / 2. b1 is twice b0, negated
        // for the high-pass.
        const auto b0 = (highPass ? (1.0 + c) * 0.5 : (1.0 - c) * 0.5) / a0;

        BiquadSection d;
        d.b0 = b0;
        d.b1 = highPass ? -2.0 * b0 : 2.0 * b0;
        d.b2 = b0;
        d.a1 = -2.0 * c / a0;
        d.a2 = (1.0 - alpha) / a0;
        return d;
    }

    /** Second-order all-pass with Q = 0.5: the phase of a Linkwitz-Riley pair's sum. */
    BiquadSection allPass (double frequency, double sampleRate) noexcept
    {
        const auto w = frequency * twoPi / sampleRate;
        const auto c = std::cos (w);
        const auto s = std::sin (w);
        // With Q = 0.5, alpha equals sin w. The mirrored coefficients (b0 = a2, b1 = a1, b2 = 1)
        // give unit magnitude at every frequency.
        const auto a0 = 1.0 + s;

        BiquadSection d;
        d.b0 = (1.0 - s) / a0;
        d.b1 = -2.0 * c / a0;
        d.b2 = 1.0;
        d.a1 = d.b1;
        d.a2 = d.b0;
        return d;
    }

    BiquadCascadeCoefficients cascade (std::initializer_list<BiquadSection> sections) noexcept
    {
        BiquadCascadeCoefficients c;

        // Sections are stored in the order given, and sectionCount ends at the number passed in.
        for (const auto& section : sections)
            c.sections[static_cast<size_t> (c.sectionCount++)] = section;

        return c;
    }
} // namespace

CrossoverCoefficients::Paired pairCascades (const CrossoverCoefficients& x) noexcept
{
    CrossoverCoefficients::Paired p;

    // Only the first two sections of each cascade are paired. The low band's third section, the
    // all-pass, runs separately on the low band alone.
    for (size_t i = 0; i < p.lowAndUpper.size(); ++i)
    {
        p.lowAndUpper[i] = pairSections (x.lowBand.sections[i], x.upperSplit.sections[i]);
        p.midAndHigh[i] = pairSections (x.midBand.sections[i], x.highBand.sections[i]);
    }

    p.lowAllPass = x.lowBand.sections[2];
    return p;
}

CrossoverCoefficients designCrossover (double frequency1, double frequency2, double sampleRate) noexcept
{
    const auto low1 = lowOrHighPass (frequency1, sampleRate, false);
    const auto high1 = lowOrHighPass (frequency1, sampleRate, true);
    const auto low2 = lowOrHighPass (frequency2, sampleRate, false);
    const auto high2 = lowOrHighPass (frequency2, sampleRate, true);

    CrossoverCoefficients x;
    x.lowBand = cascade ({ low1, low1, allPass (frequency2, sampleRate) });
    x.upperSplit = cascade ({ high1, high1 });
    x.midBand = cascade ({ low2, low2 });
    x.highBand = cascade ({ high2, high2 });
    x.paired = pairCascades (x);
    return x;
}

void Crossover::reset() noexcept
{
    lowAndUpperState = {};
    lowAllPassState = {};
    midAndHighState = {};
}

} // namespace velmora
