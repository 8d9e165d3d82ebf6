#pragma once

#include <cstdint>

/*  The engine's signal primitives: a single-sample FIR filter and the widening of
    floats to doubles. Each entry point jumps to the variant of the processor level
    that ippInit() chose (see CpuDispatch.h); until then the lowest level runs, so
    calling them before ippInit() is safe.

    They never throw: every call reports through a PrimitiveStatus, and a call that
    fails writes nothing.
*/

/** 0 when done, negative for errors, positive for warnings. */
using PrimitiveStatus = int32_t;

constexpr PrimitiveStatus statusOk                = 0;
constexpr PrimitiveStatus statusSizeError         = -6;   // an array length is zero or negative
constexpr PrimitiveStatus statusNullPointer       = -8;   // a required pointer is null
constexpr PrimitiveStatus statusFilterLengthError = -26;  // the number of taps is zero or negative
constexpr PrimitiveStatus statusNotIntelCpu       = 20;   // the processor's vendor is not Intel; the choice stands
constexpr PrimitiveStatus statusUnknownCpuCode    = 21;   // a forced processor code that is not known; nothing changed
constexpr PrimitiveStatus statusCpuNotSupported   = 36;   // the processor lacks the lowest supported level

extern "C"
{

/** Passes one sample through a direct-form FIR filter and writes one output sample.

    pDlyLine holds 2 * tapsLen floats owned by the caller, zeroed before the first call
    together with *pDlyLineIndex = 0. Each sample is stored twice, at the index and at
    index + tapsLen, so that after a call the tapsLen most recent samples lie contiguously,
    oldest first, from the (updated) index on. pTaps[0] weights the newest sample.

    Returns statusNullPointer when pDst or pTaps is null, else statusFilterLengthError when
    tapsLen <= 0, else statusNullPointer when pDlyLine or pDlyLineIndex is null.
*/
PrimitiveStatus ippsFIROne_Direct_32f (float src, float* pDst, const float* pTaps, int tapsLen,
                                       float* pDlyLine, int* pDlyLineIndex);

/** Widens len floats to doubles (exactly). Returns statusNullPointer when a pointer is
    null (before the length is looked at), else statusSizeError when len <= 0.
*/
PrimitiveStatus ippsConvert_32f64f (const float* pSrc, double* pDst, int len);

/** Chooses the primitives' processor level for the running processor. Cheap after the
    first call in a process; the engine works whatever it returns.
    Returns statusOk, statusNotIntelCpu or statusCpuNotSupported.
*/
PrimitiveStatus ippInit (void);

}
