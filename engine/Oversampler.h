#pragma once

#include "engine/OversamplingFilters.h"
#include "engine/StereoValue.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace velmora
{

/** The polyphase taps of the three interpolators, made once from the filter tables.

    Phase k of factor F uses every F-th tap from k on; stored reversed, each phase is a
    plain dot product with the delay line's contiguous run of the P most recent
    samples (P = oversamplingFilterSpan / F, a multiple of 4). Each tap is stored twice
    in a row, once per channel, so that the sum reads them as they are multiplied with
    the stereo delay line. The factor that restores the level lost to zero-stuffing is
    folded into the taps (a power of two, so no rounding changes). */
class PolyphaseTaps
{
public:
    PolyphaseTaps();

    /** The P taps of phase k for factor 2, 4 or 8, each twice. */
    const float* getPhase (int factor, int phase) const noexcept
    {
        return taps[static_cast<size_t> (oversamplingFilterSlot (factor))].data() + 2 * phase * getPhaseLength (factor);
    }

    /** The centre tap times the factor: phase 0 needs nothing else. */
    double getCentreTap (int factor) const noexcept;

    /** P of factor 2, 4 or 8 (any other factor gives 8x's), without a division: the
        interpolator asks for it every sub-sample. */
    static int getPhaseLength (int factor) noexcept
    {
        return factor == 2 ? oversamplingFilterSpan / 2 : (factor == 4 ? oversamplingFilterSpan / 4 : oversamplingFilterSpan / 8);
    }

private:
    std::array<std::array<float, 2 * oversamplingFilterSpan>, numOversamplingFilters> taps {};
    std::array<double, numOversamplingFilters> centre {};
};

/** Raises both channels to the oversampled rate, one host sample at a time.

    Like the decimator, it sums in single precision: the host's samples and the
    filter's taps are single precision already, and the sum of a phase's products
    lands within about 3e-7 of the sum in double precision, 130 dB below the signal. */
class Interpolator
{
public:
    /** Silences the delay lines; factor 2, 4 or 8 decides the phase length. */
    void reset (int factor) noexcept;

    /** Stores a new host sample of each channel (sub-sample 0 of the next group). */
    void push (double left, double right) noexcept;

    /** Sub-sample k (0 .. factor - 1) of the most recent host sample. Inline, so that
        it is built with the signal path it runs in (see SignalPath::process). */
    void getSubSample (const PolyphaseTaps& taps, int k, double& left, double& right) const noexcept
    {
        const auto* d = delay.data() + 2 * index;

        if (k == 0)
        {
            const auto centreTap = taps.getCentreTap (factor);
            const auto centre = static_cast<size_t> (2 * (phaseLength - 1 - phaseLength / 2));
            left = centreTap * static_cast<double> (d[centre]);
            right = centreTap * static_cast<double> (d[centre + 1]);
            return;
        }

        // Four taps at a time, both channels of each, into two partial sums that take
        // turns, added up in a fixed order: the width of the processor's vectors
        // changes nothing.
        using EightValues = float __attribute__ ((vector_size (32)));
        const auto* h = taps.getPhase (factor, k);
        EightValues first {}, second {}, x, t;
        int m = 0;

        for (; m + 8 <= phaseLength; m += 8)
        {
            std::memcpy (&x, d + 2 * m, sizeof (x));
            std::memcpy (&t, h + 2 * m, sizeof (t));
            first += x * t;
            std::memcpy (&x, d + 2 * m + 8, sizeof (x));
            std::memcpy (&t, h + 2 * m + 8, sizeof (t));
            second += x * t;
        }

        if (m < phaseLength)
        {
            std::memcpy (&x, d + 2 * m, sizeof (x));
            std::memcpy (&t, h + 2 * m, sizeof (t));
            first += x * t;
        }

        const EightValues s = first + second;
        left = static_cast<double> ((s[0] + s[4]) + (s[2] + s[6]));
        right = static_cast<double> ((s[1] + s[5]) + (s[3] + s[7]));
    }

private:
    static constexpr size_t maxPhaseLength = oversamplingFilterSpan / 2;

    /** Both channels interleaved (left, right), each sample stored twice (see push). */
    std::array<float, 2 * 2 * maxPhaseLength> delay {};
    int factor = 2;
    int phaseLength = static_cast<int> (maxPhaseLength);
    int index = 0;
};

/** Brings both channels back to the host rate with the filter of the factor.
    Every sub-sample enters the filter's delay line, but the sum is only formed for the
    one that becomes the output.

    Both channels share one delay line, interleaved (left, right), and every sub-sample
    is stored twice, so that the newest `span` pairs always lie in one contiguous run,
    oldest first. The sum runs in single precision over that run, eight values at a
    time in four independent partial sums, and adds the lanes up in a fixed order: the
    width of the processor's vectors changes nothing. (The AVX2 build of the signal
    path fuses each product into its partial sum, which changes the sum by rounding
    alone.) */
class Decimator
{
public:
    /** The filter's 289 taps and, on the oldest side, zeros up to a whole number of
        steps of the sum (four vectors of four pairs). */
    static constexpr int span = 304;
    static constexpr int tapCount = oversamplingFilterLength;
    static_assert (span >= tapCount && (2 * span) % 32 == 0);

    /** One value per channel per tap, newest tap last: see getDecimatorTaps. */
    using StereoTaps = std::array<float, 2 * span>;

    void reset() noexcept;

    /** Any sub-sample but the first of a host sample: only stored. */
    void store (float left, float right) noexcept
    {
        const auto i = static_cast<size_t> (2 * index);
        delay[i] = delay[i + 2 * span] = left;
        delay[i + 1] = delay[i + 1 + 2 * span] = right;
        index = index + 1 >= span ? 0 : index + 1;
    }

    /** Sub-sample 0 of a host sample: stores it and returns both channels' output.
        Inline, so that it is built with the signal path it runs in. */
    StereoValue filter (float left, float right, const StereoTaps& taps) noexcept
    {
        store (left, right);

        using EightValues = float __attribute__ ((vector_size (32)));
        const auto* window = delay.data() + 2 * index;
        const auto* h = taps.data();
        std::array<EightValues, 4> sums {};

        for (size_t m = 0; m < taps.size(); m += 32)
        {
            for (size_t j = 0; j < sums.size(); ++j)
            {
                EightValues x, k;
                std::memcpy (&x, window + m + 8 * j, sizeof (x));
                std::memcpy (&k, h + m + 8 * j, sizeof (k));
                sums[j] += x * k;
            }
        }

        const EightValues s = (sums[0] + sums[2]) + (sums[1] + sums[3]);
        return makeStereo (static_cast<double> ((s[0] + s[4]) + (s[2] + s[6])),
                           static_cast<double> ((s[1] + s[5]) + (s[3] + s[7])));
    }

private:
    std::array<float, 4 * span> delay {};
    int index = 0;
};

/** The filter table of factor 2, 4 or 8 (any other factor gives 8x). */
const float* getOversamplingFilter (int factor) noexcept;

/** The decimator's taps of factor 2, 4 or 8 (any other factor gives 8x). */
const Decimator::StereoTaps& getDecimatorTaps (int factor) noexcept;

} // namespace velmora
