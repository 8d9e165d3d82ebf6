#pragma once

#include "PrimitiveLevels.h"
#include "SignalPrimitives.h"

/*  The processor-level variants behind the entry points of SignalPrimitives.h, their
    kernels and the dispatch tables. The engine calls only the entry points; the
    variants are declared here so that tests and benchmarks can reach each level.
*/

/** A complex float, real and imaginary part interleaved. */
struct Complex32f
{
    float re;
    float im;
};

using FirOneFunction = PrimitiveStatus (*) (float, float*, const float*, int, float*, int*);
using Convert32f64fFunction = PrimitiveStatus (*) (const float*, double*, int);

/** Number of entries of each dispatch table: one per value of the dispatch slot. */
constexpr int numDispatchSlots = 5;

#define VELMORA_DECLARE_FIR_VARIANTS(LEVEL)                                                              \
    PrimitiveStatus LEVEL (ippsFIROne_Direct_32f) (float src, float* pDst, const float* pTaps,           \
                                                   int tapsLen, float* pDlyLine, int* pDlyLineIndex);    \
    void LEVEL (ownFIRSROne_Direct_32f) (const float* pSrc, float* pDst, const float* pTaps,             \
                                         int tapsLen, float* pDlyLine, int* pDlyLineIndex);              \
    void LEVEL (ownFIRSROne_Direct_32fc) (const Complex32f* pSrc, Complex32f* pDst,                      \
                                          const Complex32f* pTaps, int tapsLen,                          \
                                          Complex32f* pDlyLine, int* pDlyLineIndex);                     \
    PrimitiveStatus LEVEL (ippsConvert_32f64f) (const float* pSrc, double* pDst, int len);

/* The kernels below exist at the three SSE levels; the AVX conversion has no kernel. */
#define VELMORA_DECLARE_CONVERSION_KERNELS(LEVEL)                                                        \
    void LEVEL (ownsConvert_32f64f_M7) (const float* pSrc, double* pDst, int len);                       \
    void LEVEL (ownsConvert_64f32f_M7) (const double* pSrc, float* pDst, int len);                       \
    void LEVEL (ownsConvert_16s64f_M7) (const int16_t* pSrc, double* pDst, int len);                     \
    void LEVEL (ownsConvert_16s64f_Sfs_M7) (const int16_t* pSrc, double* pDst, int len,                  \
                                            const double* pScale);                                       \
    void LEVEL (ownsConvert_16s32f_M7) (const int16_t* pSrc, float* pDst, int len);                      \
    void LEVEL (ownsConvert_16s32f_Sfs_M7) (const int16_t* pSrc, float* pDst, int len,                   \
                                            const float* pScale);

extern "C"
{

VELMORA_DECLARE_FIR_VARIANTS (VELMORA_SSE2_NAME)
VELMORA_DECLARE_FIR_VARIANTS (VELMORA_SSSE3_NAME)
VELMORA_DECLARE_FIR_VARIANTS (VELMORA_SSE41_NAME)
VELMORA_DECLARE_FIR_VARIANTS (VELMORA_AVX_NAME)

VELMORA_DECLARE_CONVERSION_KERNELS (VELMORA_SSE2_NAME)
VELMORA_DECLARE_CONVERSION_KERNELS (VELMORA_SSSE3_NAME)
VELMORA_DECLARE_CONVERSION_KERNELS (VELMORA_SSE41_NAME)

/** Indexed by the dispatch slot: the SSE2 level twice, then SSSE3, SSE4.1 and AVX. */
extern const FirOneFunction ippsFIROne_Direct_32f_arraddr[numDispatchSlots];
extern const Convert32f64fFunction ippsConvert_32f64f_arraddr[numDispatchSlots];

}

#undef VELMORA_DECLARE_FIR_VARIANTS
#undef VELMORA_DECLARE_CONVERSION_KERNELS
