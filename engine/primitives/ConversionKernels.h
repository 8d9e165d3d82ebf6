#pragma once

#include "PrimitiveLevels.h"
#include "SignalPrimitives.h"

#include <cstdint>
#include <emmintrin.h>

/*  Bodies of the sample-format conversions, inlined into each processor level's
    kernel. Long conversions to doubles write with streaming stores, which bypass the
    cache: an array that large would only evict everything else from it.
*/

namespace velmora::conversion
{

/** Counts of remaining values above which the SSE levels stream their stores. */
constexpr int sse2StreamingThreshold = 174770;
constexpr int ssse3StreamingThreshold = 349533;

/** Doubles are clamped to the float range before narrowing, so that none turns into an infinity. */
constexpr double largestFloat = 3.402823466e38;

VELMORA_ALWAYS_INLINE PrimitiveStatus checkArguments (const void* pSrc, const void* pDst, int len) noexcept
{
    if (pSrc == nullptr || pDst == nullptr)
        return statusNullPointer;

    return len <= 0 ? statusSizeError : statusOk;
}

VELMORA_ALWAYS_INLINE bool isAlignedTo (const void* p, std::uintptr_t bytes) noexcept
{
    return reinterpret_cast<std::uintptr_t> (p) % bytes == 0;
}

struct FloatWidener
{
    const float* source;

    VELMORA_ALWAYS_INLINE double one (int n) const noexcept { return static_cast<double> (source[n]); }

    VELMORA_ALWAYS_INLINE void eight (int n, __m128d* pairs) const noexcept
    {
        const auto low = _mm_loadu_ps (source + n);
        const auto high = _mm_loadu_ps (source + n + 4);
        pairs[0] = _mm_cvtps_pd (low);
        pairs[1] = _mm_cvtps_pd (_mm_movehl_ps (low, low));
        pairs[2] = _mm_cvtps_pd (high);
        pairs[3] = _mm_cvtps_pd (_mm_movehl_ps (high, high));
    }
};

/** Eight 16-bit integers, sign-extended into two vectors of four 32-bit integers. */
VELMORA_ALWAYS_INLINE void loadEightShorts (const int16_t* source, __m128i& low, __m128i& high) noexcept
{
    const auto shorts = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (source));
    low = _mm_srai_epi32 (_mm_unpacklo_epi16 (shorts, shorts), 16);
    high = _mm_srai_epi32 (_mm_unpackhi_epi16 (shorts, shorts), 16);
}

VELMORA_ALWAYS_INLINE __m128i upperPair (__m128i v) noexcept
{
    return _mm_shuffle_epi32 (v, _MM_SHUFFLE (1, 0, 3, 2));
}

struct ShortWidener
{
    const int16_t* source;

    VELMORA_ALWAYS_INLINE double one (int n) const noexcept { return static_cast<double> (source[n]); }

    VELMORA_ALWAYS_INLINE void eight (int n, __m128d* pairs) const noexcept
    {
        __m128i low, high;
        loadEightShorts (source + n, low, high);
        pairs[0] = _mm_cvtepi32_pd (low);
        pairs[1] = _mm_cvtepi32_pd (upperPair (low));
        pairs[2] = _mm_cvtepi32_pd (high);
        pairs[3] = _mm_cvtepi32_pd (upperPair (high));
    }
};

struct ScaledShortWidener
{
    ShortWidener shorts;
    double scale;

    VELMORA_ALWAYS_INLINE double one (int n) const noexcept { return shorts.one (n) * scale; }

    VELMORA_ALWAYS_INLINE void eight (int n, __m128d* pairs) const noexcept
    {
        shorts.eight (n, pairs);
        const auto factor = _mm_set1_pd (scale);

        for (int j = 0; j < 4; ++j)
            pairs[j] = _mm_mul_pd (pairs[j], factor);
    }
};

struct CachedStore
{
    VELMORA_ALWAYS_INLINE static void store (double* destination, __m128d pair) noexcept { _mm_store_pd (destination, pair); }
};

struct StreamingStore
{
    VELMORA_ALWAYS_INLINE static void store (double* destination, __m128d pair) noexcept { _mm_stream_pd (destination, pair); }
};

/** Eight values per step with aligned stores from n on; returns where it stopped. */
template <typename Store, typename Widener>
VELMORA_ALWAYS_INLINE int convertBlocksOfEight (const Widener& widen, double* pDst, int n, int len) noexcept
{
    for (; len - n >= 8; n += 8)
    {
        __m128d pairs[4];
        widen.eight (n, pairs);

        for (int j = 0; j < 4; ++j)
            Store::store (pDst + n + 2 * j, pairs[j]);
    }

    return n;
}

/** Singly until the destination is on a 16-byte boundary, then eight per step, then
    the rest singly; streaming when more than streamingThreshold values remain. */
template <typename Widener>
VELMORA_ALWAYS_INLINE void convertToDoubles (const Widener& widen, double* pDst, int len, int streamingThreshold) noexcept
{
    int n = 0;

    for (; n < len && ! isAlignedTo (pDst + n, 16); ++n)
        pDst[n] = widen.one (n);

    if (len - n > streamingThreshold)
    {
        n = convertBlocksOfEight<StreamingStore> (widen, pDst, n, len);
        _mm_sfence();
    }
    else
    {
        n = convertBlocksOfEight<CachedStore> (widen, pDst, n, len);
    }

    for (; n < len; ++n)
        pDst[n] = widen.one (n);
}

/** NaN passes through unchanged: each comparison keeps x when x is NaN. */
VELMORA_ALWAYS_INLINE float narrowClamped (double x) noexcept
{
    const double clamped = x > largestFloat ? largestFloat : (x < -largestFloat ? -largestFloat : x);
    return static_cast<float> (clamped);
}

VELMORA_ALWAYS_INLINE __m128 narrowFourClamped (const double* source) noexcept
{
    const auto upper = _mm_set1_pd (largestFloat);
    const auto lower = _mm_set1_pd (-largestFloat);
    // min and max return their second operand when one is NaN, which keeps NaN.
    const auto low = _mm_max_pd (lower, _mm_min_pd (upper, _mm_loadu_pd (source)));
    const auto high = _mm_max_pd (lower, _mm_min_pd (upper, _mm_loadu_pd (source + 2)));
    return _mm_movelh_ps (_mm_cvtpd_ps (low), _mm_cvtpd_ps (high));
}

VELMORA_ALWAYS_INLINE void narrowToFloats (const double* pSrc, float* pDst, int len) noexcept
{
    int n = 0;

    for (; len - n >= 4; n += 4)
        _mm_storeu_ps (pDst + n, narrowFourClamped (pSrc + n));

    for (; n < len; ++n)
        pDst[n] = narrowClamped (pSrc[n]);
}

/** 16-bit integers to floats, each multiplied by scale (exact for a scale of 1). */
VELMORA_ALWAYS_INLINE void shortsToFloats (const int16_t* pSrc, float* pDst, int len, float scale) noexcept
{
    const auto factor = _mm_set1_ps (scale);
    int n = 0;

    for (; len - n >= 8; n += 8)
    {
        __m128i low, high;
        loadEightShorts (pSrc + n, low, high);
        _mm_storeu_ps (pDst + n, _mm_mul_ps (_mm_cvtepi32_ps (low), factor));
        _mm_storeu_ps (pDst + n + 4, _mm_mul_ps (_mm_cvtepi32_ps (high), factor));
    }

    for (; n < len; ++n)
        pDst[n] = static_cast<float> (pSrc[n]) * scale;
}

} // namespace velmora::conversion
