#pragma once

#include "engine/BiquadCascade.h"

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
};

/** Designs the crossover for two frequencies (Hz) at a sample rate (Hz): Butterworth
    sections (Q = 1 / sqrt 2, with sqrt 2 rounded to 1.4142) and an all-pass of Q = 0.5.
    The caller holds the frequencies below Nyquist (see ParameterLimits). */
CrossoverCoefficients designCrossover (double frequency1, double frequency2, double sampleRate) noexcept;

/** Both channels of the three bands. */
struct BandSamples
{
    StereoValue low {}, mid {}, high {};
};

/** The filter state of the crossover, both channels side by side. */
class Crossover
{
public:
    void reset() noexcept;

    BandSamples process (StereoValue input, const CrossoverCoefficients& c) noexcept
    {
        BandSamples out;
        out.low = lowBand.process (input, c.lowBand);
        const auto upper = upperSplit.process (input, c.upperSplit);
        out.mid = midBand.process (upper, c.midBand);
        out.high = highBand.process (upper, c.highBand);
        return out;
    }

private:
    BiquadCascade<StereoValue> lowBand, upperSplit, midBand, highBand;
};

} // namespace velmora
