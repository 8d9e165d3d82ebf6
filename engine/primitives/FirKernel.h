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

/** Adds window[0..3] times the four taps read backwards from lastTap, lane by lane. */
VELMORA_ALWAYS_INLINE __m128 addFourProducts (__m128 sums, const float* window, const float* lastTap) noexcept
{
    return _mm_add_ps (sums, _mm_mul_ps (_mm_loadu_ps (window), loadTapsReversed (lastTap)));
}

/** Adds window[0] times *tap into the first lane. */
VELMORA_ALWAYS_INLINE __m128 addOneProduct (__m128 sums, const float* window, const float* tap) noexcept
{
    return _mm_add_ss (sums, _mm_mul_ss (_mm_load_ss (window), _mm_load_ss (tap)));
}

/** Four lanes of partial sums. Sixteen products per step go into four independent
    vectors of partial sums (so that consecutive additions do not wait for each other),
    which are then added together; the rest go in as groups of four, and single products
    (taken while the window is not yet on a 16-byte boundary, and the last 0 to 3) into
    the first lane. The rounding therefore depends on where the delay line lies in
    memory, but never on the processor level. The result is (s0 + s2) + (s1 + s3).

    The newest sample's product is formed from the sample itself, last: the sample was
    stored into the line a moment ago, and a vector load over that store would have to
    wait for it to reach the cache.
*/
VELMORA_ALWAYS_INLINE float sumInFourLanes (const float* window, const float* pTaps, int tapsLen, float newest) noexcept
{
    const float* lastTap = pTaps + tapsLen - 1;
    const int storedProducts = tapsLen - 1;
    auto partialSums = _mm_setzero_ps();
    int k = 0;

    const auto address = reinterpret_cast<std::uintptr_t> (window);

    // A window off even the 4-byte grid can never reach a 16-byte boundary.
    if (address % alignof (float) == 0)
    {
        for (; k < storedProducts && (address + sizeof (float) * static_cast<std::uintptr_t> (k)) % 16 != 0; ++k)
            partialSums = addOneProduct (partialSums, window + k, lastTap - k);
    }

    auto secondSums = _mm_setzero_ps();
    auto thirdSums = _mm_setzero_ps();
    auto fourthSums = _mm_setzero_ps();

    for (; storedProducts - k >= 16; k += 16)
    {
        partialSums = addFourProducts (partialSums, window + k, lastTap - k);
        secondSums = addFourProducts (secondSums, window + k + 4, lastTap - k - 4);
        thirdSums = addFourProducts (thirdSums, window + k + 8, lastTap - k - 8);
        fourthSums = addFourProducts (fourthSums, window + k + 12, lastTap - k - 12);
    }

    partialSums = _mm_add_ps (_mm_add_ps (partialSums, thirdSums), _mm_add_ps (secondSums, fourthSums));

    for (; storedProducts - k >= 4; k += 4)
        partialSums = addFourProducts (partialSums, window + k, lastTap - k);

    for (; k < storedProducts; ++k)
        partialSums = addOneProduct (partialSums, window + k, lastTap - k);

    partialSums = _mm_add_ss (partialSums, _mm_mul_ss (_mm_set_ss (newest), _mm_load_ss (pTaps)));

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
                                       : sumInFourLanes (window, pTaps, tapsLen, *pSrc);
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
