#pragma once

#include "FirDelayLine.h"
#include "PrimitiveLevels.h"
#include "PrimitiveVariants.h"

#include <cstdint>
#include <emmintrin.h>

/*  The bodies of the single-sample FIR, inlined into every processor level's variant.
    They use SSE2 only, and every level runs them unchanged, so all levels agree bit for
    bit on the same inputs at the same addresses.
*/

namespace velmora::fir
{

/** Below this many taps a single running sum is as fast as the vector loop. */
constexpr int shortFilterTaps = 16;

VELMORA_ALWAYS_INLINE PrimitiveStatus checkArguments (const float* pDst, const float* pTaps, int tapsLen,
                                                      const float* pDlyLine, const int* pDlyLineIndex) noexcept
{
    if (pDst == nullptr || pTaps == nullptr)
        return statusNullPointer;

    if (tapsLen <= 0)
        return statusFilterLengthError;

    if (pDlyLine == nullptr || pDlyLineIndex == nullptr)
        return statusNullPointer;

    return statusOk;
}

/** Products and sum in single precision, oldest sample first, one accumulator. */
VELMORA_ALWAYS_INLINE float sumSequentially (const float* window, const float* pTaps, int tapsLen) noexcept
{
    float sum = 0.0f;

    for (int k = 0; k < tapsLen; ++k)
        sum += window[k] * pTaps[tapsLen - 1 - k];

    return sum;
}

/** Four taps read backwards from last, so that lane j holds last[-j]. */
VELMORA_ALWAYS_INLINE __m128 loadTapsReversed (const float* last) noexcept
{
    const auto taps = _mm_loadu_ps (last - 3);
    return _mm_shuffle_ps (taps, taps, _MM_SHUFFLE (0, 1, 2, 3));
}

/** Four partial sums, eight products per step. Single products, taken while the window
    is not yet on a 16-byte boundary and for the last 0 to 3 taps, go into the first
    partial sum; so the rounding depends on where the delay line lies in memory, but
    never on the processor level.
*/
VELMORA_ALWAYS_INLINE float sumInFourLanes (const float* window, const float* pTaps, int tapsLen) noexcept
{
    const float* lastTap = pTaps + tapsLen - 1;
    auto partialSums = _mm_setzero_ps();
    int k = 0;

    auto addSingleProduct = [&] {
        partialSums = _mm_add_ss (partialSums, _mm_mul_ss (_mm_load_ss (window + k), _mm_load_ss (lastTap - k)));
        ++k;
    };

    const auto address = reinterpret_cast<std::uintptr_t> (window);

    // A window off even the 4-byte grid can never reach a 16-byte boundary.
    if (address % alignof (float) == 0)
        while (k < tapsLen && (address + sizeof (float) * static_cast<std::uintptr_t> (k)) % 16 != 0)
            addSingleProduct();

    for (; tapsLen - k >= 8; k += 8)
    {
        const auto first = _mm_mul_ps (_mm_loadu_ps (window + k), loadTapsReversed (lastTap - k));
        const auto second = _mm_mul_ps (_mm_loadu_ps (window + k + 4), loadTapsReversed (lastTap - k - 4));
        partialSums = _mm_add_ps (partialSums, _mm_add_ps (first, second));
    }

    if (tapsLen - k >= 4)
    {
        partialSums = _mm_add_ps (partialSums, _mm_mul_ps (_mm_loadu_ps (window + k), loadTapsReversed (lastTap - k)));
        k += 4;
    }

    while (k < tapsLen)
        addSingleProduct();

    alignas (16) float lanes[4];
    _mm_store_ps (lanes, partialSums);
    return (lanes[0] + lanes[2]) + (lanes[1] + lanes[3]);
}

VELMORA_ALWAYS_INLINE void filterOneSample (const float* pSrc, float* pDst, const float* pTaps, int tapsLen,
                                            float* pDlyLine, int* pDlyLineIndex) noexcept
{
    int index = *pDlyLineIndex;
    pushIntoDelayLine (*pSrc, pDlyLine, tapsLen, index);
    *pDlyLineIndex = index;

    const float* window = pDlyLine + index;
    *pDst = tapsLen <= shortFilterTaps ? sumSequentially (window, pTaps, tapsLen)
                                       : sumInFourLanes (window, pTaps, tapsLen);
}

/** The complex filter: the same delay line rule, complex products summed in single
    precision, oldest sample first. */
VELMORA_ALWAYS_INLINE void filterOneComplexSample (const Complex32f* pSrc, Complex32f* pDst, const Complex32f* pTaps,
                                                   int tapsLen, Complex32f* pDlyLine, int* pDlyLineIndex) noexcept
{
    int index = *pDlyLineIndex;
    pushIntoDelayLine (*pSrc, pDlyLine, tapsLen, index);
    *pDlyLineIndex = index;

    const Complex32f* window = pDlyLine + index;
    Complex32f sum { 0.0f, 0.0f };

    for (int k = 0; k < tapsLen; ++k)
    {
        const auto x = window[k];
        const auto h = pTaps[tapsLen - 1 - k];
        sum.re += x.re * h.re - x.im * h.im;
        sum.im += x.re * h.im + x.im * h.re;
    }

    *pDst = sum;
}

} // namespace velmora::fir
