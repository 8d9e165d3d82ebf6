#pragma once

#include "CpuDispatch.h"
#include "CpuIdSource.h"

#include <cstring>
#include <map>
#include <utility>

namespace velmora::test
{

/** Bits of CPUID leaf 1 and leaf 7 that the feature mask is built from. */
namespace cpuid
{
constexpr uint32_t bit (int position) { return 1u << position; }

// leaf 1 EDX
constexpr uint32_t rdtsc = bit (4), mmx = bit (23), sse = bit (25), sse2 = bit (26), htt = bit (28), lm = bit (29);
// leaf 1 ECX
constexpr uint32_t sse3 = bit (0), clmul = bit (1), ssse3 = bit (9), fma = bit (12), sse41 = bit (19), sse42 = bit (20),
                   movbe = bit (22), aes = bit (25), osxsave = bit (27), avx = bit (28), f16c = bit (29), rdrand = bit (30);
// leaf 7 EBX
constexpr uint32_t bmi1 = bit (3), avx2 = bit (5), bmi2 = bit (8);
} // namespace cpuid

/** A made-up processor: CPUID answers by leaf and sub-leaf (all zero when not set),
    and the XGETBV answer. Counts the XGETBV questions, which a real processor answers
    only when the operating system enabled the instruction. */
class FakeCpu final : public CpuIdSource
{
public:
    FakeCpu (const char* vendor = "GenuineIntel")
    {
        leaves[{ 0, 0 }].eax = 0xd;  // the highest basic leaf
        setVendor (vendor);
    }

    void setVendor (const char* vendor)
    {
        auto& r = leaves[{ 0, 0 }];
        std::memcpy (&r.ebx, vendor, 4);
        std::memcpy (&r.edx, vendor + 4, 4);
        std::memcpy (&r.ecx, vendor + 8, 4);
    }

    void setLeaf (uint32_t leaf, CpuIdRegisters registers, uint32_t subLeaf = 0) { leaves[{ leaf, subLeaf }] = registers; }

    /** Leaf 1 with the given feature registers and family field. */
    void setFeatures (uint32_t ecx, uint32_t edx, uint32_t family = 6)
    {
        setLeaf (1, { family << 8, 0, ecx, edx });
    }

    void setLeaf7Ebx (uint32_t ebx) { setLeaf (7, { 0, ebx, 0, 0 }); }

    bool cpuidPresent = true;
    uint64_t enabledStates = 0x7;  // XCR0: x87, SSE and AVX state saved
    mutable int xgetbvQuestions = 0;

    bool hasCpuid() const override { return cpuidPresent; }

    CpuIdRegisters cpuid (uint32_t leaf, uint32_t subLeaf) const override
    {
        const auto found = leaves.find ({ leaf, subLeaf });
        return found != leaves.end() ? found->second : CpuIdRegisters {};
    }

    uint64_t xgetbv (uint32_t) const override
    {
        ++xgetbvQuestions;
        return enabledStates;
    }

private:
    std::map<std::pair<uint32_t, uint32_t>, CpuIdRegisters> leaves;
};

/** Installs a fake processor and an empty feature cache for one test, and puts the
    real processor and the dispatch values back afterwards. */
class ScopedFakeCpu
{
public:
    explicit ScopedFakeCpu (const CpuIdSource& fake)
        : previousSource (replaceCpuIdSource (&fake)),
          slot (ippJumpIndexForMergedLibs.load()),
          flag (ippJumpIndexForMergedLibsLP.load()),
          enabledMask (ownEnabledFeatureMask.load()),
          cachedFeatures (ownCachedCpuFeatures.load()),
          cacheValid (ownCachedCpuFeaturesValid.load())
    {
        ownCachedCpuFeaturesValid = 0;
    }

    ~ScopedFakeCpu()
    {
        replaceCpuIdSource (previousSource);
        ippJumpIndexForMergedLibs = slot;
        ippJumpIndexForMergedLibsLP = flag;
        ownEnabledFeatureMask = enabledMask;
        ownCachedCpuFeatures = cachedFeatures;
        ownCachedCpuFeaturesValid = cacheValid;
    }

    ScopedFakeCpu (const ScopedFakeCpu&) = delete;
    ScopedFakeCpu& operator= (const ScopedFakeCpu&) = delete;

private:
    const CpuIdSource* previousSource;
    int32_t slot, flag;
    uint64_t enabledMask, cachedFeatures;
    int32_t cacheValid;
};

} // namespace velmora::test
