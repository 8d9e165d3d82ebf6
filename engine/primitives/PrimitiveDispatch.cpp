#include "CpuDispatch.h"
#include "PrimitiveVariants.h"

// The entry points cost one load of the slot and one indirect call. The slot only ever
// holds 0 to 4, and every value is a complete selection, so a stub that reads it while
// another instance runs ippInit() still reaches a valid variant.

extern "C"
{

const FirOneFunction ippsFIROne_Direct_32f_arraddr[numDispatchSlots] = {
    VELMORA_SSE2_NAME (ippsFIROne_Direct_32f),
    VELMORA_SSE2_NAME (ippsFIROne_Direct_32f),
    VELMORA_SSSE3_NAME (ippsFIROne_Direct_32f),
    VELMORA_SSE41_NAME (ippsFIROne_Direct_32f),
    VELMORA_AVX_NAME (ippsFIROne_Direct_32f),
};

const Convert32f64fFunction ippsConvert_32f64f_arraddr[numDispatchSlots] = {
    VELMORA_SSE2_NAME (ippsConvert_32f64f),
    VELMORA_SSE2_NAME (ippsConvert_32f64f),
    VELMORA_SSSE3_NAME (ippsConvert_32f64f),
    VELMORA_SSE41_NAME (ippsConvert_32f64f),
    VELMORA_AVX_NAME (ippsConvert_32f64f),
};

static unsigned int currentSlot() noexcept
{
    return static_cast<unsigned int> (ippJumpIndexForMergedLibs.load (std::memory_order_relaxed));
}

PrimitiveStatus ippsFIROne_Direct_32f (float src, float* pDst, const float* pTaps, int tapsLen,
                                       float* pDlyLine, int* pDlyLineIndex)
{
    return ippsFIROne_Direct_32f_arraddr[currentSlot()] (src, pDst, pTaps, tapsLen, pDlyLine, pDlyLineIndex);
}

PrimitiveStatus ippsConvert_32f64f (const float* pSrc, double* pDst, int len)
{
    return ippsConvert_32f64f_arraddr[currentSlot()] (pSrc, pDst, len);
}

}
