/*
 * Defines the sample-format conversion kernels and an argument-checked ippsConvert_32f64f entry
 * point once for each SSE level. It does this by expanding one macro with that level's name
 * wrapper, target attribute and streaming threshold. Each kernel hands its work to an inline body
 * from ConversionKernels.h, so the SSE levels run the same loops and differ only in the threshold.
 * The AVX level has its own ippsConvert_32f64f, written inline with 256-bit widenings and aligned
 * 32-byte stores. Every entry point returns the status from checkArguments before it touches
 * memory, so a null pointer or a non-positive length leaves the destination unwritten.
 */
#include "ConversionKernels.h"
#include "PrimitiveVariants.h"

#include <immintrin.h>

using namespace velmora::conversion;

// The SSE levels share their conversion kernels; they differ only in when the
// widening to doubles switches to streaming stores.

#define VELMORA_DEFINE_CONVERSION_LEVEL(LEVEL, TARGET, STREAMING_THRESHOLD)                              \
    TARGET void LEVEL (ownsConvert_32f64f_M7) (const float* pSrc, double* pDst, int len)                 \
    {                                                                                                    \
        convertToDoubles (FloatWidener { pSrc }, pDst, len, STREAMING_THRESHOLD);                        \
    }                                                                                                    \
                                                                                                         \
    TARGET void LEVEL (ownsConvert_64f32f_M7) (const double* pSrc, float* pDst, int len)                 \
    {                                                                                                    \
        narrowToFloats (pSrc, pDst, len);                                                                \
    }                                                                                                    \
                                                                                                         \
    TARGET void LEVEL (ownsConvert_16s64f_M7) (const int16_t* pSrc, double* pDst, int len)               \
    {                                                                                                    \
        convertToDoubles (ShortWidener { pSrc }, pDst, len, STREAMING_THRESHOLD);                        \
    }                                                                                                    \
                                                                                                         \
    TARGET void LEVEL (ownsConvert_16s64f_Sfs_M7) (const int16_t* pSrc, double* pDst, int len,           \
                                                   const double* pScale)                                 \
    {                                                                                                    \
        convertToDoubles (ScaledShortWidener { { pSrc }, *pScale }, pDst, len, STREAMING_THRESHOLD);     \
    }                                                                                                    \
                                                                                                         \
    TARGET void LEVEL (ownsConvert_16s32f_M7) (const int16_t* pSrc, float* pDst, int len)                \
    {                                                                                                    \
        shortsToFloats (pSrc, pDst, len, 1.0f);                                                          \
    }                                                                                                    \
                                                                                                         \
    TARGET void LEVEL (ownsConvert_16s32f_Sfs_M7) (const int16_t* pSrc, float* pDst, int len,            \
                                                   const float* pScale)                                  \
    {                                                                                                    \
        shortsToFloats (pSrc, pDst, len, *pScale);                                                       \
    }                                                                                                    \
                                                                                                         \
    TARGET PrimitiveStatus LEVEL (ippsConvert_32f64f) (const float* pSrc, double* pDst, int len)         \
    {                                                                                                    \
        const auto status = checkArguments (pSrc, pDst, len);                                            \
        if (status != statusOk)                                                                          \
            return status;                                                                               \
                                                                                                         \
        LEVEL (ownsConvert_32f64f_M7) (pSrc, pDst, len);                                                 \
        return statusOk;                                                                                 \
    }

// C linkage keeps the level-prefixed names that the name macros produce free of C++ mangling.
extern "C"
{

// The SSE4.1 level passes the SSSE3 threshold, so it switches to streaming stores at the same
// remaining count as SSSE3.
VELMORA_DEFINE_CONVERSION_LEVEL (VELMORA_SSE2_NAME, VELMORA_TARGET_SSE2, sse2StreamingThreshold)
VELMORA_DEFINE_CONVERSION_LEVEL (VELMORA_SSSE3_NAME, VELMORA_TARGET_SSSE3, ssse3StreamingThreshold)
VELMORA_DEFINE_CONVERSION_LEVEL (VELMORA_SSE41_NAME, VELMORA_TARGET_SSE41, ssse3StreamingThreshold)

/* The AVX level converts inline: singly until the destination is on a 32-byte boundary,
   then sixteen per step with four 256-bit widenings, then the rest singly. A short
   array, or a destination off the 8-byte grid, is converted singly throughout. */
VELMORA_TARGET_AVX PrimitiveStatus VELMORA_AVX_NAME (ippsConvert_32f64f) (const float* pSrc, double* pDst, int len)
{
    // A null pointer or a length of zero or below returns here, before any pointer is
    // dereferenced.
    const auto status = checkArguments (pSrc, pDst, len);
    if (status != statusOk)
        return status;

    // n counts the values already converted and is shared by the head, block and tail loops, so
    // each loop starts where the previous one stopped.
    int n = 0;

    // Stepping one double at a time moves the destination by 8 bytes, so only an 8-byte-aligned
    // destination can ever reach a 32-byte boundary. Any other destination, or fewer than 16
    // values, skips to the single loop below.
    if (len >= 16 && isAlignedTo (pDst, 8))
    {
        const auto misalignment = reinterpret_cast<std::uintptr_t> (pDst) % 32;
        // For a destination ending in 0x08, the misalignment is 8 and the head is (32 - 8) % 32 /
        // 8 = 3 doubles. An already aligned destination gives (32 - 0) % 32 = 0 and so no head.
        const auto headLength = static_cast<int> ((32 - misalignment) % 32 / sizeof (double));

        // With a 3-value head, len 20 leaves 17 values, enough for one block: 3 single, then 16,
        // then 1 single. Len 18 leaves 15, so every value goes through the single loop.
        if (len - headLength >= 16)
        {
            for (; n < headLength; ++n)
                pDst[n] = static_cast<double> (pSrc[n]);

            // Each 16-value step widens four groups of four floats. The loads are unaligned
            // because the source's alignment is not tied to the destination's, while the stores
            // are aligned, which the head loop guarantees.
            for (; len - n >= 16; n += 16)
                for (int j = 0; j < 16; j += 4)
                    _mm256_store_pd (pDst + n + j, _mm256_cvtps_pd (_mm_loadu_ps (pSrc + n + j)));
        }
    }

    // This loop converts the tail after the blocks, or the whole array when the vector path was
    // skipped.
    for (; n < len; ++n)
        pDst[n] = static_cast<double> (pSrc[n]);

    return statusOk;
}

}
