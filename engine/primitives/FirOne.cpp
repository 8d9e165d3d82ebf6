/*
 * Defines, for each of four processor levels, a real and a complex single-sample FIR worker plus a
 * checked real entry point, each a thin wrapper around the shared inline kernels of FirKernel.h.
 * The macro takes the level's name prefix, the attribute for the entry point and the attribute for
 * the workers. The entry point runs checkArguments first and returns its error without touching
 * the delay line or index; on success it passes the address of its by-value sample to its own
 * level's real worker.
 */
#include "FirKernel.h"

// One copy of the single-sample FIR per processor level. The AVX level's kernel is
// compiled for SSE4.1: the filter is a 128-bit computation, and keeping it the same
// instruction sequence as the other levels keeps every level's result identical.

#define VELMORA_DEFINE_FIR_LEVEL(LEVEL, TARGET, KERNEL_TARGET)                                           \
    KERNEL_TARGET void LEVEL (ownFIRSROne_Direct_32f) (const float* pSrc, float* pDst, const float* pTaps, \
                                                       int tapsLen, float* pDlyLine, int* pDlyLineIndex) \
    {                                                                                                    \
        velmora::fir::filterOneSample (pSrc, pDst, pTaps, tapsLen, pDlyLine, pDlyLineIndex);             \
    }                                                                                                    \
                                                                                                         \
    KERNEL_TARGET void LEVEL (ownFIRSROne_Direct_32fc) (const Complex32f* pSrc, Complex32f* pDst,        \
                                                        const Complex32f* pTaps, int tapsLen,            \
                                                        Complex32f* pDlyLine, int* pDlyLineIndex)        \
    {                                                                                                    \
        velmora::fir::filterOneComplexSample (pSrc, pDst, pTaps, tapsLen, pDlyLine, pDlyLineIndex);      \
    }                                                                                                    \
                                                                                                         \
    TARGET PrimitiveStatus LEVEL (ippsFIROne_Direct_32f) (float src, float* pDst, const float* pTaps,     \
                                                          int tapsLen, float* pDlyLine, int* pDlyLineIndex) \
    {                                                                                                    \
        const auto status = velmora::fir::checkArguments (pDst, pTaps, tapsLen, pDlyLine, pDlyLineIndex); \
        if (status != statusOk)                                                                          \
            return status;                                                                               \
                                                                                                         \
        LEVEL (ownFIRSROne_Direct_32f) (&src, pDst, pTaps, tapsLen, pDlyLine, pDlyLineIndex);            \
        return statusOk;                                                                                 \
    }

// C linkage keeps the prefixed names unmangled, so they match the declarations in
// PrimitiveVariants.h and the dispatch tables that take their addresses.
extern "C"
{

// The level macro pastes its prefix onto each name, so a 64-bit build defines
// m7_ippsFIROne_Direct_32f here; the AVX line below passes the AVX attribute to its entry point
// only.
VELMORA_DEFINE_FIR_LEVEL (VELMORA_SSE2_NAME, VELMORA_TARGET_SSE2, VELMORA_TARGET_SSE2)
VELMORA_DEFINE_FIR_LEVEL (VELMORA_SSSE3_NAME, VELMORA_TARGET_SSSE3, VELMORA_TARGET_SSSE3)
VELMORA_DEFINE_FIR_LEVEL (VELMORA_SSE41_NAME, VELMORA_TARGET_SSE41, VELMORA_TARGET_SSE41)
VELMORA_DEFINE_FIR_LEVEL (VELMORA_AVX_NAME, VELMORA_TARGET_AVX, VELMORA_TARGET_SSE41)

}
