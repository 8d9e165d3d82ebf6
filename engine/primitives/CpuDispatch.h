#pragma once

#include "CpuIdSource.h"
#include "SignalPrimitives.h"

#include <atomic>
#include <cstdint>

/*  The choice of the primitives' processor level. ippInit() reads the processor's
    features once per process, condenses them into a feature mask (CpuFeatures.h) and
    sets the dispatch slot that every primitive's entry point reads:

        slot 0  lowest level (no SSE3, or no CPUID)     slot 3  SSE4.1
        slot 1  SSE3 (the same variants as slot 0)      slot 4  AVX with its state saved by the OS
        slot 2  SSSE3

    The 32-bit build chooses slot 1 from SSE2 on and slot 0 below it.

    The values are process-wide and shared by every plug-in instance. They are atomics:
    a constructor's ippInit() may run while another instance's audio thread reads the
    slot. Each store writes a final value, so a reader always sees a valid slot.
*/

extern "C"
{

extern std::atomic<int32_t> ippJumpIndexForMergedLibs;     // dispatch slot 0 .. 4
extern std::atomic<int32_t> ippJumpIndexForMergedLibsLP;   // 1 when slot 2 was chosen for a processor with MOVBE
extern std::atomic<uint64_t> ownEnabledFeatureMask;        // the features that the chosen level may use
extern std::atomic<uint64_t> ownCachedCpuFeatures;         // the processor's feature mask, once computed
extern std::atomic<int32_t> ownCachedCpuFeaturesValid;     // 1 once ownCachedCpuFeatures holds it

/** Chooses the level from the processor's features; statusOk, statusNotIntelCpu (another
    vendor, or no CPUID; the choice stands) or statusCpuNotSupported (below the lowest
    supported level; the lowest variants still run). */
PrimitiveStatus ippStaticInit (void);

/** Forces the level of a processor code (-1: as ippInit()). Returns statusOk,
    statusCpuNotSupported for codes of unsupported processors, statusUnknownCpuCode
    for unknown codes (nothing changes). Later selections work from the forced mask. */
PrimitiveStatus ippInitCpu (int32_t cpuCode);
PrimitiveStatus ownippStaticInitCpu (int32_t cpuCode);

/** Stores the processor's feature mask into *pFeatureMask and, when pCpuidRegisters is
    not null, fills it with CPUID leaf 1; or, when *pFeatureMask held the eight bytes
    "getinfoa" on entry, with the leaf and sub-leaf named by its first and third words.
    statusCpuNotSupported without CPUID, else statusNullPointer for a null pFeatureMask. */
PrimitiveStatus ippGetCpuFeatures (uint64_t* pFeatureMask, CpuIdRegisters* pCpuidRegisters);

PrimitiveStatus ippSetCpuFeaturesMask (uint64_t featureMask);
uint64_t ippGetEnabledCpuFeatures (void);
int ippIsCpuEnabled (int32_t cpuCode);
PrimitiveStatus ippEnableCpu (void);

/** 1 with the feature mask in *pFeatureMask (computed once, then cached), or 0 without CPUID. */
int ownGetMaskFeatures (uint64_t* pFeatureMask);
void ownGetReg (CpuIdRegisters* pRegisters, int32_t leaf, int32_t subLeaf);
int ownGetFeature (uint64_t featureMask);
int ownSetFeatureMask (uint64_t featureMask);
void ownMaskIsFeatures (void);

}

/** The request word of ippGetCpuFeatures that asks for a chosen CPUID leaf. */
constexpr uint64_t cpuFeaturesLeafRequest = 0x616f666e69746567;  // "getinfoa" in memory order
