/*
 * Tests how the dispatcher turns processor features into a dispatch slot, a flag and an
 * enabled-feature mask. Most tests install a FakeCpu through ScopedFakeCpu and then call ippInit,
 * ippInitCpu or ippGetCpuFeatures, reading the globals they write. The feature mask is cached in
 * ownCachedCpuFeatures and guarded by ownCachedCpuFeaturesValid, and that cache is shared across
 * calls. Tests therefore clear the valid flag whenever they need the fake processor to be read
 * again. The last two tests instead compare the dispatcher against the compiler's own detection on
 * the real machine.
 */
#include "CpuDispatch.h"
#include "CpuFeatures.h"
#include "FakeCpu.h"
#include "PrimitiveVariants.h"

#include <gtest/gtest.h>

#include <string>

using namespace velmora::test;
namespace feature = velmora::cpufeature;

namespace
{

// Some expected slots and masks differ between 32-bit and 64-bit builds, so cases branch on this.
constexpr bool is32BitBuild = sizeof (void*) == 4;

// Read during static initialisation, before any test or ippInit() can run.
const int32_t slotAtLoad = ippJumpIndexForMergedLibs.load();
const uint64_t enabledMaskAtLoad = ownEnabledFeatureMask.load();

TEST (CpuDispatch, BeforeAnySelectionTheLowestLevelIsChosen)
{
    // Slot 0 is the lowest level, so a fresh process starts on the most widely runnable variants.
    EXPECT_EQ (slotAtLoad, 0);
    // The default enabled mask depends on the build width: 0x3 for 32-bit builds and 0x7
    // otherwise.
    EXPECT_EQ (enabledMaskAtLoad, is32BitBuild ? 0x3u : 0x7u);
}

// The leaf-1 register values build on each other, so each level's fake processor also reports
// every lower level.
constexpr uint32_t baseEdx = cpuid::mmx | cpuid::sse | cpuid::sse2;
constexpr uint32_t sse41Ecx = cpuid::sse3 | cpuid::ssse3 | cpuid::sse41 | cpuid::sse42;
// Both OSXSAVE and AVX are required before XGETBV is consulted for the saved AVX state.
constexpr uint32_t avxEcx = sse41Ecx | cpuid::osxsave | cpuid::avx;
constexpr uint32_t modernEcx = avxEcx | cpuid::movbe | cpuid::aes | cpuid::clmul | cpuid::fma | cpuid::f16c | cpuid::rdrand;
constexpr uint32_t avx2Ebx = cpuid::avx2 | cpuid::bmi1 | cpuid::bmi2;

// One row of the selection table. enabledStates is what the fake XGETBV returns. slot and flag are
// the expected values of ippJumpIndexForMergedLibs and ippJumpIndexForMergedLibsLP, and status is
// the expected ippInit result.
struct SelectionCase
{
    std::string name;
    const char* vendor;
    uint32_t ecx, edx, leaf7Ebx;
    uint64_t enabledStates;
    bool cpuidPresent;
    uint64_t expectedFeatures;
    int32_t slot, flag;
    uint64_t enabledMask;
    PrimitiveStatus status;
};

// Lets gtest print a failing case by its name rather than by its raw bytes.
std::ostream& operator<< (std::ostream& os, const SelectionCase& c) { return os << c.name; }

std::vector<SelectionCase> selectionCases()
{
    constexpr uint64_t modernFeatures = 0xefff;  // everything but the family-11 bit
    constexpr uint64_t sse41Features = 0xdf;     // MMX to SSE4.2 without MOVBE
    // Picks between two expected values by build width; for example, Sse3 expects 0xf on 64-bit
    // builds and 0x7 on 32-bit builds.
    const auto belowSsse3 = [] (uint64_t sse3Slot, uint64_t sse2Slot) { return is32BitBuild ? sse2Slot : sse3Slot; };

    // Other vendors still get a slot chosen from their features, but the status becomes
    // statusNotIntelCpu. Without CPUID the reported features are 0 and slot 0 is chosen even for a
    // GenuineIntel vendor string. On 64-bit builds an SSE2-only processor gets slot 0 with
    // statusCpuNotSupported.
    return {
        { "AvxWithItsStateSaved", "GenuineIntel", modernEcx, baseEdx, avx2Ebx, 0x7, true, modernFeatures, 4, 0, 0x6fdf, statusOk },
        { "AvxWithoutUpperStateSaved", "GenuineIntel", modernEcx, baseEdx, avx2Ebx, 0x3, true, modernFeatures & ~feature::avxEnabled,
          3, 0, (modernFeatures & 0xcdf), statusOk },
        { "AvxWithoutXgetbv", "GenuineIntel", modernEcx & ~cpuid::osxsave, baseEdx, 0, 0x7, true, 0x6fff & ~feature::avxEnabled,
          3, 0, 0x6fff & 0xcdf, statusOk },
        { "Sse41", "GenuineIntel", sse41Ecx, baseEdx, 0, 0x7, true, sse41Features, 3, 0, sse41Features, statusOk },
        { "Ssse3WithMovbe", "GenuineIntel", cpuid::sse3 | cpuid::ssse3 | cpuid::movbe, baseEdx, 0, 0x7, true, 0x3f, 2, 1, 0x1f, statusOk },
        { "Ssse3", "GenuineIntel", cpuid::sse3 | cpuid::ssse3 | cpuid::sse42, baseEdx, 0, 0x7, true, 0x9f, 2, 0, 0x1f, statusOk },
        { "Sse3", "GenuineIntel", cpuid::sse3 | cpuid::aes, baseEdx, 0, 0x7, true, 0x40f, 1, 0, belowSsse3 (0xf, 0x7), statusOk },
        { "Sse2", "GenuineIntel", cpuid::aes, baseEdx, 0, 0x7, true, 0x407, is32BitBuild ? 1 : 0, 0, 0x7,
          is32BitBuild ? statusOk : statusCpuNotSupported },
        { "SseOnly", "GenuineIntel", 0, cpuid::mmx | cpuid::sse, 0, 0x7, true, 0x3, 0, 0, 0x3, statusCpuNotSupported },
        { "OtherVendorWithAvx", "AuthenticAMD", modernEcx, baseEdx, avx2Ebx, 0x7, true, modernFeatures, 4, 0, 0x6fdf, statusNotIntelCpu },
        { "OtherVendorWithoutSse3", "AuthenticAMD", 0, baseEdx, 0, 0x7, true, 0x7, is32BitBuild ? 1 : 0, 0, 0x7, statusNotIntelCpu },
        { "NoCpuid", "GenuineIntel", modernEcx, baseEdx, avx2Ebx, 0x7, false, 0, 0, 0, belowSsse3 (0x7, 0x3), statusNotIntelCpu },
    };
}

class CpuSelection : public testing::TestWithParam<SelectionCase>
{
};

TEST_P (CpuSelection, ChoosesTheSlotFlagAndEnabledMask)
{
    // Each case builds its own fake processor, so nothing carries over between cases except the
    // dispatcher's globals.
    const auto& c = GetParam();
    FakeCpu cpu (c.vendor);
    cpu.setFeatures (c.ecx, c.edx);
    cpu.setLeaf7Ebx (c.leaf7Ebx);
    cpu.enabledStates = c.enabledStates;
    cpu.cpuidPresent = c.cpuidPresent;
    // ScopedFakeCpu is created last, after every field is set, so the dispatcher only ever sees
    // the finished fake.
    ScopedFakeCpu scope (cpu);

    // A previous choice must not leak into this one.
    ippJumpIndexForMergedLibs = 2;
    // Both globals start at values that differ from most expectations, so a case passes only if
    // ippInit actually overwrites them.
    ippJumpIndexForMergedLibsLP = 1;

    EXPECT_EQ (ippInit(), c.status);
    EXPECT_EQ (ippJumpIndexForMergedLibs.load(), c.slot);
    EXPECT_EQ (ippJumpIndexForMergedLibsLP.load(), c.flag);
    EXPECT_EQ (ippGetEnabledCpuFeatures(), c.enabledMask);

    uint64_t features = 0;
    // ippGetCpuFeatures reports statusCpuNotSupported when CPUID is absent, and the mask is only
    // compared when it is present.
    EXPECT_EQ (ippGetCpuFeatures (&features, nullptr), c.cpuidPresent ? statusOk : statusCpuNotSupported);
    if (c.cpuidPresent)
    {
        EXPECT_EQ (features, c.expectedFeatures);
    }

    // XGETBV faults unless the operating system enabled it (OSXSAVE).
    if ((c.ecx & cpuid::osxsave) == 0 || ! c.cpuidPresent)
    {
        // The fake counts its XGETBV calls, so zero proves the dispatcher never executed the
        // instruction.
        EXPECT_EQ (cpu.xgetbvQuestions, 0);
    }
}

// The generator names each instance after its case, so every name must be unique and form a valid
// identifier.
INSTANTIATE_TEST_SUITE_P (CpuDispatch, CpuSelection, testing::ValuesIn (selectionCases()),
                          [] (const testing::TestParamInfo<SelectionCase>& param) { return param.param.name; });

struct FeatureBitCase
{
    const char* name;
    // family is placed in leaf 1 and family11Edx in the edx of leaf 0x20000001.
    uint32_t ecx, edx, leaf7Ebx, family, family11Edx;
    uint64_t enabledStates;
    uint64_t expected;
};

class FeatureMask : public testing::TestWithParam<FeatureBitCase>
{
};

// Each bit of the mask comes from its own CPUID bit (or bits), and from nothing else.
TEST_P (FeatureMask, TakesEachBitFromItsSource)
{
    const auto& c = GetParam();
    FakeCpu cpu;
    cpu.setFeatures (c.ecx, c.edx, c.family);
    cpu.setLeaf7Ebx (c.leaf7Ebx);
    // The extra leaf matters only when the family is 11, as the Family11BitIgnoredOnOtherFamilies
    // case checks.
    cpu.setLeaf (0x20000001, { 0, 0, 0, c.family11Edx });
    cpu.enabledStates = c.enabledStates;
    ScopedFakeCpu scope (cpu);

    uint64_t features = 0;
    ASSERT_EQ (ippGetCpuFeatures (&features, nullptr), statusOk);
    EXPECT_EQ (features, c.expected);
}

// XCR0 bits 1 and 2 must both be set for avxEnabled, which is why enabledStates 3 and 5 drop it.
// The AVX2 group needs FMA, AVX2, BMI1 and BMI2 together, and any one missing clears it.
// UnrelatedBits sets every other input bit, leaving bit 31 of ecx clear, and expects an empty
// mask.
INSTANTIATE_TEST_SUITE_P (
    CpuDispatch, FeatureMask,
    testing::Values (
        FeatureBitCase { "Mmx", 0, cpuid::mmx, 0, 6, 0, 7, feature::mmx },
        FeatureBitCase { "Sse", 0, cpuid::sse, 0, 6, 0, 7, feature::sse },
        FeatureBitCase { "Sse2", 0, cpuid::sse2, 0, 6, 0, 7, feature::sse2 },
        FeatureBitCase { "Sse3", cpuid::sse3, 0, 0, 6, 0, 7, feature::sse3 },
        FeatureBitCase { "Ssse3", cpuid::ssse3, 0, 0, 6, 0, 7, feature::ssse3 },
        FeatureBitCase { "Movbe", cpuid::movbe, 0, 0, 6, 0, 7, feature::movbe },
        FeatureBitCase { "Sse41", cpuid::sse41, 0, 0, 6, 0, 7, feature::sse41 },
        FeatureBitCase { "Sse42", cpuid::sse42, 0, 0, 6, 0, 7, feature::sse42 },
        FeatureBitCase { "AvxWithoutOsxsave", cpuid::avx, 0, 0, 6, 0, 7, feature::avx },
        FeatureBitCase { "AvxStateSaved", cpuid::avx | cpuid::osxsave, 0, 0, 6, 0, 7, feature::avx | feature::avxEnabled },
        FeatureBitCase { "AvxUpperStateNotSaved", cpuid::avx | cpuid::osxsave, 0, 0, 6, 0, 3, feature::avx },
        FeatureBitCase { "AvxSseStateNotSaved", cpuid::avx | cpuid::osxsave, 0, 0, 6, 0, 5, feature::avx },
        FeatureBitCase { "OsxsaveAlone", cpuid::osxsave, 0, 0, 6, 0, 7, 0 },
        FeatureBitCase { "Aes", cpuid::aes, 0, 0, 6, 0, 7, feature::aes },
        FeatureBitCase { "Clmul", cpuid::clmul, 0, 0, 6, 0, 7, feature::clmul },
        FeatureBitCase { "Family11Bit", 0, 0, 0, 11, 0x2, 7, feature::family11 },
        FeatureBitCase { "Family11BitIgnoredOnOtherFamilies", 0, 0, 0, 6, 0x2, 7, 0 },
        FeatureBitCase { "Family11OtherBits", 0, 0, 0, 11, ~0x2u, 7, 0 },
        FeatureBitCase { "Rdrand", cpuid::rdrand, 0, 0, 6, 0, 7, feature::rdrand },
        FeatureBitCase { "F16c", cpuid::f16c, 0, 0, 6, 0, 7, feature::f16c },
        FeatureBitCase { "Avx2Group", cpuid::fma, 0, avx2Ebx, 6, 0, 7, feature::avx2Group },
        FeatureBitCase { "Avx2WithoutFma", 0, 0, avx2Ebx, 6, 0, 7, 0 },
        FeatureBitCase { "Avx2WithoutBmi2", cpuid::fma, 0, cpuid::avx2 | cpuid::bmi1, 6, 0, 7, 0 },
        FeatureBitCase { "Avx2WithoutBmi1", cpuid::fma, 0, cpuid::avx2 | cpuid::bmi2, 6, 0, 7, 0 },
        FeatureBitCase { "Bmi1And2WithoutAvx2", cpuid::fma, 0, cpuid::bmi1 | cpuid::bmi2, 6, 0, 7, 0 },
        FeatureBitCase { "UnrelatedBits", ~(modernEcx | cpuid::sse3 | cpuid::bit (31)) & ~cpuid::bit (31),
                         ~baseEdx, ~avx2Ebx, 6, 0, 7, 0 }),
    [] (const testing::TestParamInfo<FeatureBitCase>& param) { return std::string (param.param.name); });

// This fixture gives each test a GenuineIntel fake at the SSE4.1 level, which ippInit maps to slot
// 3.
class CpuDispatchWithFakeCpu : public testing::Test
{
protected:
    CpuDispatchWithFakeCpu()
    {
        cpu.setFeatures (sse41Ecx, baseEdx);
    }

    // EXPECT_EQ, rather than ASSERT, records a failed status and still returns the mask for the
    // caller to compare.
    uint64_t reportedFeatures()
    {
        uint64_t features = 0;
        EXPECT_EQ (ippGetCpuFeatures (&features, nullptr), statusOk);
        return features;
    }

    FakeCpu cpu;
    // scope is declared after cpu, so it is constructed after cpu and destroyed before it.
    ScopedFakeCpu scope { cpu };
    static constexpr uint64_t sse41Features = 0xdf;
};

// The mask is read once per process; later selections reuse it.
TEST_F (CpuDispatchWithFakeCpu, FeaturesAreReadOnceAndCached)
{
    ASSERT_EQ (ippInit(), statusOk);
    ASSERT_EQ (ippJumpIndexForMergedLibs.load(), 3);
    EXPECT_EQ (ownCachedCpuFeaturesValid.load(), 1);
    EXPECT_EQ (ownCachedCpuFeatures.load(), sse41Features);

    // With SSE3 through SSE4.2 removed, a re-read would drop the slot. The cache keeps it at 3
    // instead.
    cpu.setFeatures (0, baseEdx);
    EXPECT_EQ (ippInit(), statusOk);
    EXPECT_EQ (ippJumpIndexForMergedLibs.load(), 3);
    EXPECT_EQ (reportedFeatures(), sse41Features);

    // Clearing the valid flag forces the next query to read the now-reduced fake processor, which
    // yields 0x7.
    ownCachedCpuFeaturesValid = 0;
    EXPECT_EQ (reportedFeatures(), 0x7u);
}

// Each row lists the codes that should all map to the same slot, flag and enabled mask.
struct ForcedCodeCase
{
    std::vector<int32_t> codes;
    int32_t slot, flag;
    uint64_t enabledMask;
};

class ForcedCpuCode : public CpuDispatchWithFakeCpu, public testing::WithParamInterface<ForcedCodeCase>
{
};

// An accepted code sets the level and replaces the cached features with its mask, so
// a later ippInit() chooses from the forced mask.
TEST_P (ForcedCpuCode, ForcesTheLevelAndTheFeatureCache)
{
    const auto& c = GetParam();

    for (const auto code : c.codes)
    {
        SCOPED_TRACE (testing::Message() << "code " << code);
        // ippInit first resets the state from the fake processor, so each code starts from slot 3.
        ASSERT_EQ (ippInit(), statusOk);

        EXPECT_EQ (ippInitCpu (code), statusOk);
        EXPECT_EQ (ippJumpIndexForMergedLibs.load(), c.slot);
        EXPECT_EQ (ippJumpIndexForMergedLibsLP.load(), c.flag);
        EXPECT_EQ (ippGetEnabledCpuFeatures(), c.enabledMask);
        // The forced mask also becomes the cached feature mask that ippGetCpuFeatures reports.
        EXPECT_EQ (reportedFeatures(), c.enabledMask);

        // ippInit now selects from the cached forced mask, so it lands on the forced slot rather
        // than slot 3.
        EXPECT_EQ (ippInit(), statusOk);
        EXPECT_EQ (ippJumpIndexForMergedLibs.load(), c.slot);
        ownCachedCpuFeaturesValid = 0;  // back to the fake processor's own features
    }
}

INSTANTIATE_TEST_SUITE_P (CpuDispatch, ForcedCpuCode,
                          testing::Values (ForcedCodeCase { { 0, 32, 66 }, 1, 0, 0xf },
                                           ForcedCodeCase { { 33, 34, 67 }, 2, 0, 0x1f },
                                           ForcedCodeCase { { 36 }, 2, 1, 0x1f },
                                           ForcedCodeCase { { 35, 68 }, 3, 0, 0x5f },
                                           ForcedCodeCase { { 37, 69 }, 3, 0, 0xdf },
                                           ForcedCodeCase { { 38, 71 }, 3, 0, 0xcdf },
                                           ForcedCodeCase { { 70, 73, 74 }, 4, 0, 0xfdf }));

// Codes of unsupported processors keep the level but still freeze the enabled mask
// into the cache; unknown codes change nothing.
TEST_F (CpuDispatchWithFakeCpu, UnsupportedAndUnknownCodes)
{
    for (const int32_t code : { 1, 5, 11, 64, 65, 96 })
    {
        ASSERT_EQ (ippInit(), statusOk);
        // A narrower enabled mask is set first, so the test can see that the rejected code freezes
        // this mask into the cache.
        ippSetCpuFeaturesMask (0x1f);

        EXPECT_EQ (ippInitCpu (code), statusCpuNotSupported) << code;
        EXPECT_EQ (ippJumpIndexForMergedLibs.load(), 3) << code;
        EXPECT_EQ (ippGetEnabledCpuFeatures(), 0x1fu) << code;
        EXPECT_EQ (reportedFeatures(), 0x1fu) << code;
        // The cache now holds 0x1f, so it is cleared to keep the next ippInit reading the full
        // SSE4.1 features.
        ownCachedCpuFeaturesValid = 0;
    }

    for (const int32_t code : { 12, 31, 39, 72, 75, 97, -2, 1000 })
    {
        // Unknown codes leave the cache and every global as they were, so no reset is needed
        // between iterations.
        ASSERT_EQ (ippInit(), statusOk);

        EXPECT_EQ (ippInitCpu (code), statusUnknownCpuCode) << code;
        EXPECT_EQ (ippJumpIndexForMergedLibs.load(), 3) << code;
        EXPECT_EQ (ippJumpIndexForMergedLibsLP.load(), 0) << code;
        EXPECT_EQ (ippGetEnabledCpuFeatures(), sse41Features) << code;
        EXPECT_EQ (reportedFeatures(), sse41Features) << code;
    }
}

TEST_F (CpuDispatchWithFakeCpu, MinusOneChoosesAsIppInitDoes)
{
    // The vendor change makes -1's status differ from statusOk, while code 70 still forces slot 4.
    cpu.setVendor ("AuthenticAMD");
    ASSERT_EQ (ippInitCpu (70), statusOk);
    // Clearing the cache makes -1 detect from the fake processor instead of from the forced mask.
    ownCachedCpuFeaturesValid = 0;

    EXPECT_EQ (ippInitCpu (-1), statusNotIntelCpu);
    // -1 re-detects and falls back to slot 3 and the SSE4.1 mask, as ippInit would.
    EXPECT_EQ (ippJumpIndexForMergedLibs.load(), 3);
    EXPECT_EQ (ippGetEnabledCpuFeatures(), sse41Features);
}

TEST_F (CpuDispatchWithFakeCpu, GetCpuFeaturesChecksItsMaskPointer)
{
    CpuIdRegisters registers { 1, 2, 3, 4 };
    // A null mask pointer is rejected without touching the register block.
    EXPECT_EQ (ippGetCpuFeatures (nullptr, &registers), statusNullPointer);
    EXPECT_EQ (registers.eax, 1u);
    EXPECT_EQ (registers.ecx, 3u);

    // Without CPUID (and an empty cache) that is reported before the pointer is looked at.
    cpu.cpuidPresent = false;
    ownCachedCpuFeaturesValid = 0;
    // With no CPUID and nothing cached, the missing processor support is reported ahead of the
    // null pointer.
    EXPECT_EQ (ippGetCpuFeatures (nullptr, &registers), statusCpuNotSupported);
}

// Leaf 1 unless the request word asks for a chosen leaf and sub-leaf.
TEST_F (CpuDispatchWithFakeCpu, GetCpuFeaturesFillsTheRequestedRegisters)
{
    cpu.setLeaf (7, { 0, 0xabc, 0, 0 });
    // Sub-leaf 2 of leaf 4 is set, so the third request shows that ecx selects the sub-leaf.
    cpu.setLeaf (4, { 0x44, 0, 0, 0 }, 2);

    struct Request
    {
        uint64_t word;
        CpuIdRegisters registers;
        CpuIdRegisters expected;
    };

    // Leaf 1 is taken from the fake itself, so the expectation follows whatever features the
    // fixture set.
    const CpuIdRegisters leaf1 = cpu.cpuid (1, 0);
    // A word of 0 returns leaf 1 and ignores the registers passed in. cpuFeaturesLeafRequest uses
    // eax as the leaf and ecx as the sub-leaf, so {4, 9, 2, 9} yields leaf 4, sub-leaf 2. Any
    // other word, such as cpuFeaturesLeafRequest + 1, falls back to leaf 1.
    for (const auto& r : { Request { 0, { 7, 0, 0, 0 }, leaf1 },
                           Request { cpuFeaturesLeafRequest, { 7, 0, 0, 0 }, { 0, 0xabc, 0, 0 } },
                           Request { cpuFeaturesLeafRequest, { 4, 9, 2, 9 }, { 0x44, 0, 0, 0 } },
                           Request { cpuFeaturesLeafRequest + 1, { 7, 0, 0, 0 }, leaf1 } })
    {
        auto word = r.word;
        auto registers = r.registers;
        ASSERT_EQ (ippGetCpuFeatures (&word, &registers), statusOk);
        // The word is in and out: whatever the request, it comes back as the cached feature mask.
        EXPECT_EQ (word, sse41Features);
        EXPECT_EQ (registers.eax, r.expected.eax);
        EXPECT_EQ (registers.ebx, r.expected.ebx);
        EXPECT_EQ (registers.ecx, r.expected.ecx);
        EXPECT_EQ (registers.edx, r.expected.edx);
    }
}

TEST_F (CpuDispatchWithFakeCpu, EnabledMaskQueries)
{
    EXPECT_EQ (ippSetCpuFeaturesMask (0x5f), statusOk);
    EXPECT_EQ (ippGetEnabledCpuFeatures(), 0x5fu);
    // ownGetFeature returns 1 only when every requested bit is enabled. Under 0x5f, SSE4.1 with
    // SSSE3 passes, but SSE4.1 with MOVBE does not.
    EXPECT_EQ (ownGetFeature (feature::sse41 | feature::ssse3), 1);
    EXPECT_EQ (ownGetFeature (feature::sse41 | feature::movbe), 0);
    EXPECT_EQ (ownGetFeature (feature::avx), 0);
    // ownSetFeatureMask narrows the enabled mask to 0x1, leaving only MMX enabled.
    EXPECT_EQ (ownSetFeatureMask (0x1), 1);
    EXPECT_EQ (ownGetFeature (feature::mmx), 1);
    EXPECT_EQ (ownGetFeature (feature::sse), 0);

    for (const int32_t code : { -1, 0, 70, 1000 })
        EXPECT_EQ (ippIsCpuEnabled (code), 1);

    EXPECT_EQ (ippEnableCpu(), statusOk);
    // ippEnableCpu succeeds without widening the mask set just before.
    EXPECT_EQ (ippGetEnabledCpuFeatures(), 0x1u);
}

// Every slot leads to a working variant, and each slot's table entry is its level's.
TEST (CpuDispatch, EntryPointsFollowTheSlot)
{
    // Slots 0 and 1 both map to the SSE2 variants.
    const FirOneFunction firBySlot[] { VELMORA_SSE2_NAME (ippsFIROne_Direct_32f), VELMORA_SSE2_NAME (ippsFIROne_Direct_32f),
                                       VELMORA_SSSE3_NAME (ippsFIROne_Direct_32f), VELMORA_SSE41_NAME (ippsFIROne_Direct_32f),
                                       VELMORA_AVX_NAME (ippsFIROne_Direct_32f) };
    const Convert32f64fFunction conversionBySlot[] { VELMORA_SSE2_NAME (ippsConvert_32f64f), VELMORA_SSE2_NAME (ippsConvert_32f64f),
                                                     VELMORA_SSSE3_NAME (ippsConvert_32f64f), VELMORA_SSE41_NAME (ippsConvert_32f64f),
                                                     VELMORA_AVX_NAME (ippsConvert_32f64f) };
    const auto savedSlot = ippJumpIndexForMergedLibs.load();
    // Calling ippInit twice checks that re-selection is stable and leaves the machine's highest
    // runnable slot in the global.
    ASSERT_EQ (ippInit(), ippInit());
    const auto highestRunnable = ippJumpIndexForMergedLibs.load();

    for (int32_t slot = 0; slot < numDispatchSlots; ++slot)
    {
        EXPECT_EQ (ippsFIROne_Direct_32f_arraddr[slot], firBySlot[slot]) << slot;
        EXPECT_EQ (ippsConvert_32f64f_arraddr[slot], conversionBySlot[slot]) << slot;

        // Slots above the running processor's level are only checked in the table, never executed.
        if (slot > highestRunnable)
            continue;

        ippJumpIndexForMergedLibs = slot;
        const float taps[20] = { 0.5f, 0.25f };
        float line[40] = {};
        int index = 0;
        float y = 0.0f;
        // With an all-zero delay line, the output is the first tap times the new sample: 0.5 × 2.0
        // = 1.0. The index then advances from 0 to 1.
        EXPECT_EQ (ippsFIROne_Direct_32f (2.0f, &y, taps, 20, line, &index), statusOk);
        EXPECT_EQ (y, 1.0f) << slot;
        EXPECT_EQ (index, 1) << slot;

        double widened[20] = {};
        const float values[20] = { 0.1f, -3.0f };
        EXPECT_EQ (ippsConvert_32f64f (values, widened, 20), statusOk);
        // Widening 0.1f must reproduce the exact double value of that float, not the double value
        // of 0.1.
        EXPECT_EQ (widened[0], static_cast<double> (0.1f)) << slot;
        EXPECT_EQ (widened[1], -3.0) << slot;
    }

    // The slot is restored so the test leaves the global as it found it.
    ippJumpIndexForMergedLibs = savedSlot;
}

// On the machine the tests run on: the choice matches what the compiler's own
// processor detection reports.
TEST (CpuDispatch, ChoosesTheRunningProcessorsLevel)
{
    __builtin_cpu_init();
    const bool avxUsable = __builtin_cpu_supports ("avx") != 0;
    // The slot falls to the highest level the compiler's detection confirms, from AVX at 4 down to
    // 0.
    const int32_t expectedSlot = avxUsable ? 4
                               : __builtin_cpu_supports ("sse4.1") ? 3
                               : __builtin_cpu_supports ("ssse3") ? 2
                               : __builtin_cpu_supports ("sse3") ? 1 : 0;

    const auto status = ippInit();
    EXPECT_EQ (status, __builtin_cpu_is ("intel") ? statusOk : statusNotIntelCpu);
    EXPECT_EQ (ippJumpIndexForMergedLibs.load(), expectedSlot);

    uint64_t features = 0;
    ASSERT_EQ (ippGetCpuFeatures (&features, nullptr), statusOk);

    struct Check
    {
        const char* name;
        bool present;
        uint64_t bit;
    };

    for (const auto& check : { Check { "sse2", __builtin_cpu_supports ("sse2") != 0, feature::sse2 },
                               Check { "sse3", __builtin_cpu_supports ("sse3") != 0, feature::sse3 },
                               Check { "ssse3", __builtin_cpu_supports ("ssse3") != 0, feature::ssse3 },
                               Check { "sse4.1", __builtin_cpu_supports ("sse4.1") != 0, feature::sse41 },
                               Check { "sse4.2", __builtin_cpu_supports ("sse4.2") != 0, feature::sse42 },
                               Check { "avx", avxUsable, feature::avxEnabled },
                               Check { "aes", __builtin_cpu_supports ("aes") != 0, feature::aes },
                               Check { "avx2, fma, bmi, bmi2", __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma")
                                                                   && __builtin_cpu_supports ("bmi") && __builtin_cpu_supports ("bmi2"),
                                       feature::avx2Group } })
        EXPECT_EQ ((features & check.bit) != 0, check.present) << check.name;
}

} // namespace
