/*
 * Reads the processor's features through the current CPUID source, caches them as a feature mask
 * and turns that mask into a dispatch slot, a MOVBE flag and an enabled-feature mask, which
 * apply() publishes to process-wide atomics. ippStaticInit runs ippGetCpuFeatures, which calls
 * ownGetMaskFeatures, which computes readFeatureMask once and caches it. It then runs chooseLevel
 * and apply. ippInitCpu instead forces a level from a fixed table of processor codes and copies
 * the forced mask into the feature cache through ownMaskIsFeatures, so later feature queries and
 * ippInit work from that mask rather than from CPUID. The cache is published with a release store
 * that ownGetMaskFeatures reads with acquire.
 */
#include "CpuDispatch.h"
#include "CpuFeatures.h"
#include "CpuQueries.h"

using namespace velmora;

namespace
{

#if defined(__x86_64__)
constexpr bool is32BitBuild = false;
#else
constexpr bool is32BitBuild = true;
#endif

/** The lowest level uses MMX, SSE and SSE2 (the 32-bit build: MMX and SSE). */
constexpr uint64_t lowestLevelMask = is32BitBuild ? 0x3 : 0x7;

// position must be 0 to 31, or the shift is undefined.
constexpr uint32_t bitValue (int position) { return 1u << position; }

bool has (uint32_t word, int position)
{
    return (word & bitValue (position)) != 0;
}

// One level as apply() publishes it: the dispatch slot, the MOVBE flag and the features that the
// level may use.
struct LevelChoice
{
    int32_t slot;
    int32_t flag;
    uint64_t enabledMask;
};

// The three relaxed stores are independent, so no ordering among them is implied for a reader on
// another thread.
void apply (const LevelChoice& choice) noexcept
{
    ippJumpIndexForMergedLibs.store (choice.slot, std::memory_order_relaxed);
    ippJumpIndexForMergedLibsLP.store (choice.flag, std::memory_order_relaxed);
    ownEnabledFeatureMask.store (choice.enabledMask, std::memory_order_relaxed);
}

/** The processor's feature mask, from CPUID leaves 1, 7 and (family 11) 0x20000001. */
uint64_t readFeatureMask()
{
    const auto& source = currentCpuIdSource();
    const auto leaf1 = source.cpuid (1, 0);
    const auto ecx = leaf1.ecx;
    const auto edx = leaf1.edx;
    uint64_t mask = 0;

    auto setIf = [&mask] (bool present, uint64_t feature) {
        if (present)
            mask |= feature;
    };

    setIf (has (edx, 23), cpufeature::mmx);
    setIf (has (edx, 25), cpufeature::sse);
    setIf (has (edx, 26), cpufeature::sse2);
    setIf (has (ecx, 0), cpufeature::sse3);
    setIf (has (ecx, 9), cpufeature::ssse3);
    setIf (has (ecx, 22), cpufeature::movbe);
    setIf (has (ecx, 19), cpufeature::sse41);
    setIf (has (ecx, 20), cpufeature::sse42);
    setIf (has (ecx, 28), cpufeature::avx);

    // avxEnabled needs both OSXSAVE (bit 27) and AVX (bit 28) before XGETBV is consulted through
    // ipp_is_avx_extension.
    if (has (ecx, 27) && has (ecx, 28))
        setIf (ipp_is_avx_extension() != 0, cpufeature::avxEnabled);

    setIf (has (ecx, 25), cpufeature::aes);
    setIf (has (ecx, 1), cpufeature::clmul);

    // The family field is bits 8 to 11 of leaf 1 EAX, and the extra leaf is read only when that
    // field equals 11.
    if (((leaf1.eax >> 8) & 0xfu) == 11)
        setIf (has (source.cpuid (0x20000001, 0).edx, 1), cpufeature::family11);

    setIf (has (ecx, 30), cpufeature::rdrand);
    setIf (has (ecx, 29), cpufeature::f16c);

    const auto leaf7 = source.cpuid (7, 0);
    // Leaf 7 is always read. The group bit needs ECX bit 12 of leaf 1 together with EBX bits 3, 5
    // and 8 of leaf 7, so a processor missing any one of them gets none.
    setIf (has (ecx, 12) && has (leaf7.ebx, 5) && has (leaf7.ebx, 3) && has (leaf7.ebx, 8), cpufeature::avx2Group);

    return mask;
}

bool hasAll (uint64_t features, uint64_t wanted)
{
    return (features & wanted) == wanted;
}

/** The first matching rule, from the highest level down. */
PrimitiveStatus chooseLevel (uint64_t features, LevelChoice& choice)
{
    using namespace cpufeature;

    // ippIsCpuEnabled returns 1 for every code, so this rule depends only on the two AVX bits. A
    // processor with SSE4.1 but no OS-saved AVX state falls to slot 3.
    if (hasAll (features, avx | avxEnabled) && ippIsCpuEnabled (70) != 0)
        choice = { 4, 0, features & 0x6fdf };
    else if (hasAll (features, sse41))
        choice = { 3, 0, features & 0xcdf };
    else if (hasAll (features, ssse3 | movbe))
        choice = { 2, 1, features & 0x1f };
    else if (hasAll (features, ssse3))
        choice = { 2, 0, features & 0x1f };
    else if (! is32BitBuild && hasAll (features, sse3))
        choice = { 1, 0, features & 0xf };
    else if (is32BitBuild && hasAll (features, sse2))
        choice = { 1, 0, features & 0x7 };
    else
    {
        // The lowest choice is still filled in, so the caller publishes a level that runs even
        // though the status reports no support.
        choice = { 0, 0, features & lowestLevelMask };
        return statusCpuNotSupported;
    }

    return statusOk;
}

/** The processor codes that ippInitCpu() accepts, and the level each forces. */
bool forcedLevel (int32_t cpuCode, LevelChoice& choice)
{
    // Any unlisted code returns false and leaves choice as it was.
    switch (cpuCode)
    {
        case 0: case 32: case 66:   choice = { 1, 0, 0xf };   return true;
        case 33: case 34: case 67:  choice = { 2, 0, 0x1f };  return true;
        case 36:                    choice = { 2, 1, 0x1f };  return true;
        case 35: case 68:           choice = { 3, 0, 0x5f };  return true;
        case 37: case 69:           choice = { 3, 0, 0xdf };  return true;
        case 38: case 71:           choice = { 3, 0, 0xcdf }; return true;
        case 70: case 73: case 74:  choice = { 4, 0, 0xfdf }; return true;
        default:                    return false;
    }
}

/** Codes of processors below the lowest supported level. */
bool isUnsupportedCpuCode (int32_t cpuCode)
{
    // The unsupported codes are 1 to 11 and also 64, 65 and 96.
    return (cpuCode >= 1 && cpuCode <= 11) || cpuCode == 64 || cpuCode == 65 || cpuCode == 96;
}

} // namespace

extern "C"
{

// Before any init call, readers see slot 0 and the lowest level's features.
std::atomic<int32_t> ippJumpIndexForMergedLibs { 0 };
std::atomic<int32_t> ippJumpIndexForMergedLibsLP { 0 };
std::atomic<uint64_t> ownEnabledFeatureMask { lowestLevelMask };
std::atomic<uint64_t> ownCachedCpuFeatures { 0 };
std::atomic<int32_t> ownCachedCpuFeaturesValid { 0 };

PrimitiveStatus ippInit (void)
{
    return ippStaticInit();
}

PrimitiveStatus ippStaticInit (void)
{
    // A zero request makes ippGetCpuFeatures read leaf 1 into registers rather than a
    // caller-chosen leaf.
    uint64_t features = 0;  // anything but the leaf request: CPUID leaf 1 is read and not used
    CpuIdRegisters registers {};
    // This is the fallback when the feature query fails, for instance without CPUID: apply() then
    // publishes slot 0 and status stays not supported.
    LevelChoice choice { 0, 0, lowestLevelMask };
    auto status = statusCpuNotSupported;

    if (ippGetCpuFeatures (&features, &registers) == statusOk)
        status = chooseLevel (features, choice);

    // The choice is applied before the vendor check, so it stays in effect even when that check
    // changes the returned status.
    apply (choice);

    // Without CPUID, or when the leaf 0 vendor string does not match, the call reports a vendor
    // status instead of the level status.
    if (ipp_has_cpuid() == 0 || ipp_is_GenuineIntel() == 0)
        return statusNotIntelCpu;

    return status;
}

PrimitiveStatus ippInitCpu (int32_t cpuCode)
{
    return ownippStaticInitCpu (cpuCode);
}

PrimitiveStatus ownippStaticInitCpu (int32_t cpuCode)
{
    if (cpuCode == -1)
        return ippInit();

    // For example, code 35 forces slot 3 with mask 0x5f, and ownMaskIsFeatures caches 0x5f as the
    // processor's features. A later ippInit then finds the SSE4.1 bit in 0x5f and chooses slot 3
    // again, with 0x5f & 0xcdf = 0x5f.
    if (LevelChoice choice {}; forcedLevel (cpuCode, choice))
    {
        apply (choice);
        ownMaskIsFeatures();
        return statusOk;
    }

    // For an unsupported code the level is left as it was, but the feature cache is still pinned
    // to the current enabled mask.
    if (isUnsupportedCpuCode (cpuCode))
    {
        ownMaskIsFeatures();
        return statusCpuNotSupported;
    }

    // Neither the level nor the cache changes for an unknown code.
    return statusUnknownCpuCode;
}

PrimitiveStatus ippGetCpuFeatures (uint64_t* pFeatureMask, CpuIdRegisters* pCpuidRegisters)
{
    uint64_t features = 0;

    // CPUID availability is checked before the pointer, so without CPUID even a null pFeatureMask
    // gets not supported.
    if (ownGetMaskFeatures (&features) == 0)
        return statusCpuNotSupported;

    if (pFeatureMask == nullptr)
        return statusNullPointer;

    // The request word must be read before the feature mask overwrites it.
    const auto request = *pFeatureMask;
    *pFeatureMask = features;

    if (pCpuidRegisters == nullptr)
        return statusOk;

    // The leaf and sub-leaf come from the eax and ecx fields that the caller put in
    // pCpuidRegisters; both are overwritten with the answer.
    if (request == cpuFeaturesLeafRequest)
        ownGetReg (pCpuidRegisters, static_cast<int32_t> (pCpuidRegisters->eax), static_cast<int32_t> (pCpuidRegisters->ecx));
    else
        ownGetReg (pCpuidRegisters, 1, 0);

    return statusOk;
}

PrimitiveStatus ippSetCpuFeaturesMask (uint64_t featureMask)
{
    // Replaces only the enabled mask; the dispatch slot stays as chosen.
    ownSetFeatureMask (featureMask);
    return statusOk;
}

uint64_t ippGetEnabledCpuFeatures (void)
{
    return ownEnabledFeatureMask.load (std::memory_order_relaxed);
}

// Returns 1 for every code.
int ippIsCpuEnabled (int32_t)
{
    return 1;
}

PrimitiveStatus ippEnableCpu (void)
{
    return statusOk;
}

int ownGetMaskFeatures (uint64_t* pFeatureMask)
{
    // The acquire load pairs with the release stores of the valid flag, so a reader that sees 1
    // also sees the mask stored before it.
    if (ownCachedCpuFeaturesValid.load (std::memory_order_acquire) != 0)
    {
        *pFeatureMask = ownCachedCpuFeatures.load (std::memory_order_relaxed);
        return 1;
    }

    // Without CPUID nothing is cached, so every later call checks again and returns 0.
    if (ipp_has_cpuid() == 0)
        return 0;

    // Two first calls racing here compute and store the same mask.
    const auto mask = readFeatureMask();
    ownCachedCpuFeatures.store (mask, std::memory_order_relaxed);
    ownCachedCpuFeaturesValid.store (1, std::memory_order_release);
    *pFeatureMask = mask;
    return 1;
}

void ownGetReg (CpuIdRegisters* pRegisters, int32_t leaf, int32_t subLeaf)
{
    *pRegisters = currentCpuIdSource().cpuid (static_cast<uint32_t> (leaf), static_cast<uint32_t> (subLeaf));
}

// Returns 1 only when every bit of featureMask is enabled; a featureMask of 0 always gives 1.
int ownGetFeature (uint64_t featureMask)
{
    return hasAll (ownEnabledFeatureMask.load (std::memory_order_relaxed), featureMask) ? 1 : 0;
}

int ownSetFeatureMask (uint64_t featureMask)
{
    ownEnabledFeatureMask.store (featureMask, std::memory_order_relaxed);
    return 1;
}

// Makes the enabled mask, for instance a forced one, the cached processor features that later
// queries return.
void ownMaskIsFeatures (void)
{
    ownCachedCpuFeatures.store (ownEnabledFeatureMask.load (std::memory_order_relaxed), std::memory_order_relaxed);
    ownCachedCpuFeaturesValid.store (1, std::memory_order_release);
}

}
