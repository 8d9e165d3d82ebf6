#pragma once

#include "engine/BiquadCascade.h"

#include <array>
#include <cstddef>

namespace velmora
{

/** The four cascades that split a signal into three bands: fourth-order
    Linkwitz-Riley pairs at both frequencies, with the low band also passed through an
    all-pass at the upper frequency so that the three bands sum to an all-pass. */
struct CrossoverCoefficients
{
    BiquadCascadeCoefficients lowBand;      // low-pass at f1 twice, all-pass at f2
    BiquadCascadeCoefficients upperSplit;   // high-pass at f1 twice
    BiquadCascadeCoefficients midBand;      // low-pass at f2 twice, after the upper split
    BiquadCascadeCoefficients highBand;     // high-pass at f2 twice, after the upper split

    /** The same sections as Crossover::process runs them: the low band's first two
        beside the upper split's (both on the input), then the low band's all-pass
        alone, then the mid band's beside the high band's (both on the upper split). */
    struct Paired
    {
        std::array<PairedBiquadSection, 2> lowAndUpper {};
        BiquadSection lowAllPass {};
        std::array<PairedBiquadSection, 2> midAndHigh {};
    };
    Paired paired {};
};

/** Designs the crossover for two frequencies (Hz) at a sample rate (Hz): Butterworth
    sections (Q = 1 / sqrt 2, with sqrt 2 rounded to 1.4142) and an all-pass of Q = 0.5.
    The caller holds the frequencies below Nyquist (see ParameterLimits). */
CrossoverCoefficients designCrossover (double frequency1, double frequency2, double sampleRate) noexcept;

/** The paired layout of a crossover's four cascades (low band and upper split of
    three and two sections, mid and high band of two). designCrossover fills it in. */
CrossoverCoefficients::Paired pairCascades (const CrossoverCoefficients& cascades) noexcept;

/** Both channels of the three bands. */
struct BandSamples
{
    StereoValue low {}, mid {}, high {};
};

/** The filter state of the crossover, both channels side by side, and two cascades
    side by side where they take the same input. Each lane computes exactly what the
    four cascades would compute one by one. */
class Crossover
{
public:
    void reset() noexcept;

    BandSamples process (StereoValue input, const CrossoverCoefficients& c) noexcept
    {
        const auto& p = c.paired;
        StereoPair lowAndUpper;
        setStereoPair (lowAndUpper, input, input);

        for (size_t i = 0; i < p.lowAndUpper.size(); ++i)
            lowAndUpperState[i].process (lowAndUpper, p.lowAndUpper[i]);

        const auto upper = secondOf (lowAndUpper);
        StereoPair midAndHigh;
        setStereoPair (midAndHigh, upper, upper);

        for (size_t i = 0; i < p.midAndHigh.size(); ++i)
            midAndHighState[i].process (midAndHigh, p.midAndHigh[i]);

        BandSamples out;
        out.low = firstOf (lowAndUpper);
        lowAllPassState.process (out.low, p.lowAllPass);
        out.mid = firstOf (midAndHigh);
        out.high = secondOf (midAndHigh);
        return out;
    }

private:
    std::array<PairedBiquadState, 2> lowAndUpperState {};
    BiquadSectionState<StereoValue> lowAllPassState {};
    std::array<PairedBiquadState, 2> midAndHighState {};
};

} // namespace velmora
