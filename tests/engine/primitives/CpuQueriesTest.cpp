/*
 * Tests the single-purpose CPU queries, such as the vendor, extensions, core count, processor
 * ident and cache size, against a FakeCpu whose CPUID leaves each test sets. Each fixture or case
 * installs its fake through ScopedFakeCpu before querying. The cache lookup is driven by a
 * descriptor table passed in by the test. A final test checks the queries against the compiler's
 * detection on the real processor.
 */
#include "CpuQueries.h"
#include "FakeCpu.h"

#include <gtest/gtest.h>

#include <string>

using namespace velmora::test;

namespace
{

enum class Register
{
    ecx,
    edx
};

// One query with the register and bit of CPUID leaf 1 it is expected to read.
struct BitQueryCase
{
    const char* name;
    int (*query)();
    Register source;
    int bit;
};

class SingleBitQuery : public testing::TestWithParam<BitQueryCase>
{
};

// Each query answers from its own bit of leaf 1: yes with only that bit set, no with
// every other bit set.
TEST_P (SingleBitQuery, AnswersFromItsOwnBit)
{
    const auto& c = GetParam();
    FakeCpu cpu;
    ScopedFakeCpu scope (cpu);

    const auto onlyBit = cpuid::bit (c.bit);
    const auto otherBits = ~onlyBit;

    // The other register is left at zero here, so only the chosen bit can produce the yes.
    cpu.setFeatures (c.source == Register::ecx ? onlyBit : 0, c.source == Register::edx ? onlyBit : 0);
    EXPECT_EQ (c.query(), 1);

    // Every bit except the chosen one is set in both registers, so any query reading the wrong bit
    // answers 1 and fails.
    cpu.setFeatures (c.source == Register::ecx ? otherBits : ~0u, c.source == Register::edx ? otherBits : ~0u);
    EXPECT_EQ (c.query(), 0);
}

INSTANTIATE_TEST_SUITE_P (CpuQueries, SingleBitQuery,
                          testing::Values (BitQueryCase { "Rdtsc", ipp_has_rdtsc, Register::edx, 4 },
                                           BitQueryCase { "Mmx", ipp_is_mmx_extension, Register::edx, 23 },
                                           BitQueryCase { "Sse", ipp_is_ssx_extension, Register::edx, 25 },
                                           BitQueryCase { "Sse2", ipp_is_wni_extension, Register::edx, 26 },
                                           BitQueryCase { "Sse3", ipp_is_pni_extension, Register::ecx, 0 },
                                           BitQueryCase { "Ssse3", ipp_is_mni_extension, Register::ecx, 9 },
                                           BitQueryCase { "Sse41", ipp_is_sse41_extension, Register::ecx, 19 },
                                           BitQueryCase { "Sse42", ipp_is_sse42_extension, Register::ecx, 20 },
                                           BitQueryCase { "Movbe", ipp_is_movbe, Register::ecx, 22 }),
                          [] (const testing::TestParamInfo<BitQueryCase>& param) { return std::string (param.param.name); });

class CpuQueriesOnFakeCpu : public testing::Test
{
protected:
    FakeCpu cpu;
    ScopedFakeCpu scope { cpu };
};

TEST_F (CpuQueriesOnFakeCpu, VendorAndHighestLeaf)
{
    EXPECT_EQ (ipp_has_cpuid(), 1);
    EXPECT_EQ (ipp_is_GenuineIntel(), 1);
    // The default fake reports GenuineIntel with a highest standard leaf of 0xd.
    EXPECT_EQ (ipp_max_cpuid_input(), 0xd);

    // Each near-miss differs from GenuineIntel by a single letter, showing that the whole vendor
    // string is compared.
    for (const auto* vendor : { "AuthenticAMD", "GenuineIntex", "GenuineIotel", "HygonGenuine" })
    {
        cpu.setVendor (vendor);
        EXPECT_EQ (ipp_is_GenuineIntel(), 0) << vendor;
    }

    cpu.cpuidPresent = false;
    EXPECT_EQ (ipp_has_cpuid(), 0);
}

TEST_F (CpuQueriesOnFakeCpu, HyperThreadingNeedsMoreThanOneLogicalProcessor)
{
    struct Case
    {
        uint32_t edx;
        uint32_t logicalProcessors;
        int expected;
    };

    for (const auto& c : { Case { cpuid::htt, 2, 1 }, Case { cpuid::htt, 255, 1 }, Case { cpuid::htt, 1, 0 },
                           Case { cpuid::htt, 0, 0 }, Case { 0, 4, 0 } })
    {
        // The logical processor count sits in bits 16–23 of ebx. HTT counts only with the flag set
        // and a count above 1, so counts 0 and 1 give 0.
        cpu.setLeaf (1, { 0, c.logicalProcessors << 16, 0, c.edx });
        EXPECT_EQ (ipp_is_htt_extension(), c.expected) << c.edx << ", " << c.logicalProcessors;
    }
}

TEST_F (CpuQueriesOnFakeCpu, SixtyFourBitModeNeedsTheExtendedLeaf)
{
    struct Case
    {
        uint32_t highestExtendedLeaf;
        uint32_t edx;
        int expected;
    };

    for (const auto& c : { Case { 0x80000008, cpuid::lm, 1 }, Case { 0x80000001, cpuid::lm, 1 },
                           Case { 0x80000000, cpuid::lm, 0 }, Case { 0, cpuid::lm, 0 }, Case { 0x80000008, ~cpuid::lm, 0 } })
    {
        // The long-mode bit is trusted only when the highest extended leaf reaches 0x80000001.
        // With 0x80000000 or 0 the answer is 0 even though lm is set.
        cpu.setLeaf (0x80000000, { c.highestExtendedLeaf, 0, 0, 0 });
        cpu.setLeaf (0x80000001, { 0, 0, 0, c.edx });
        EXPECT_EQ (ipp_is_em64t_extension(), c.expected) << std::hex << c.highestExtendedLeaf << ", " << c.edx;
    }
}

// AVX counts only when the operating system saves the SSE and AVX state; XGETBV is
// asked only when OSXSAVE says that it exists.
TEST_F (CpuQueriesOnFakeCpu, AvxNeedsTheOperatingSystemsSupport)
{
    struct Case
    {
        uint32_t ecx;
        uint64_t enabledStates;
        int expected;
        bool asksXgetbv;
    };

    // XCR0 bits 1 and 2 must both be set: 0x6 passes, while 0x3 and 0x5 fail. Without OSXSAVE,
    // XGETBV is never asked, and AVX is not reported.
    for (const auto& c : { Case { cpuid::osxsave | cpuid::avx, 0x7, 1, true }, Case { cpuid::osxsave | cpuid::avx, 0x6, 1, true },
                           Case { cpuid::osxsave | cpuid::avx, 0x3, 0, true }, Case { cpuid::osxsave | cpuid::avx, 0x5, 0, true },
                           Case { cpuid::avx, 0x7, 0, false }, Case { cpuid::osxsave, 0x7, 0, false } })
    {
        cpu.setFeatures (c.ecx, 0);
        cpu.enabledStates = c.enabledStates;
        // The question count is reset per case so that asksXgetbv reflects only this case.
        cpu.xgetbvQuestions = 0;
        EXPECT_EQ (ipp_is_avx_extension(), c.expected) << c.ecx << ", " << c.enabledStates;
        EXPECT_EQ (cpu.xgetbvQuestions > 0, c.asksXgetbv) << c.ecx;
    }
}

TEST_F (CpuQueriesOnFakeCpu, CoresOnDieFromLeafFour)
{
    struct Case
    {
        uint32_t highestLeaf;
        uint32_t leaf4Eax;
        int expected;
    };

    // The core count is bits 26–31 of leaf 4 eax plus one, so 5 gives 6 and 63 gives 64. The lower
    // bits are ignored, and a highest leaf below 4 gives 1.
    for (const auto& c : { Case { 0xd, 5u << 26, 6 }, Case { 4, 63u << 26, 64 }, Case { 4, 0x03ffffff, 1 },
                           Case { 3, 5u << 26, 1 }, Case { 1, 5u << 26, 1 } })
    {
        cpu.setLeaf (0, { c.highestLeaf, 0, 0, 0 });
        // Leaf 0 also carries the vendor string in ebx, edx and ecx, so the vendor is set again
        // after leaf 0 is replaced.
        cpu.setVendor ("GenuineIntel");
        cpu.setLeaf (4, { c.leaf4Eax, 0, 0, 0 });
        EXPECT_EQ (ipp_get_cores_on_die(), c.expected) << c.highestLeaf << ", " << c.leaf4Eax;
    }
}

TEST_F (CpuQueriesOnFakeCpu, IdentRecordTakesEveryField)
{
    // family 6, model 0xa, stepping 3, type 1, extended model 5, extended family 0x12
    const uint32_t eax = 3 | (0xa << 4) | (6 << 8) | (1 << 12) | (5 << 16) | (0x12u << 20);
    const uint32_t edx = cpuid::mmx | cpuid::sse2 | cpuid::htt;
    const uint32_t ecx = cpuid::sse3 | cpuid::sse41 | cpuid::movbe | cpuid::osxsave;
    cpu.setLeaf (1, { eax, 2u << 16, ecx, edx });
    cpu.setLeaf (2, { 0x00665b01, 0, 0, 0x00ca0000 });
    cpu.setLeaf (4, { 3u << 26, 0, 0, 0 });
    cpu.setLeaf (0x80000000, { 0x80000008, 0, 0, 0 });
    cpu.setLeaf (0x80000001, { 0, 0, 0, cpuid::lm });

    ProcessorIdentRecord ident {};
    // A marker value that the call must leave unchanged.
    ident.unused = 12345;
    // The return value is leaf 2's eax.
    EXPECT_EQ (ipp_get_pentium_ident (&ident), 0x00665b01u);

    EXPECT_EQ (ident.family, 6);
    EXPECT_EQ (ident.stepping, 3);
    EXPECT_EQ (ident.model, 0xa);
    EXPECT_EQ (ident.processorType, 1);
    EXPECT_EQ (ident.leaf1Edx, static_cast<int32_t> (edx));
    EXPECT_EQ (ident.leaf2Eax, 0x00665b01);
    EXPECT_EQ (ident.leaf2Edx, 0x00ca0000);
    EXPECT_EQ (ident.mmx, 1);
    EXPECT_EQ (ident.unused, 12345);
    EXPECT_EQ (ident.sse, 0);
    EXPECT_EQ (ident.sse2, 1);
    EXPECT_EQ (ident.hyperThreading, 1);
    EXPECT_EQ (ident.sse3, 1);
    EXPECT_EQ (ident.em64t, 1);
    EXPECT_EQ (ident.ssse3, 0);
    // Leaf 4 eax of 3 << 26 gives 3 + 1 cores.
    EXPECT_EQ (ident.coresOnDie, 4);
    EXPECT_EQ (ident.sse41, 1);
    EXPECT_EQ (ident.sse42, 0);
    EXPECT_EQ (ident.extendedFamily, 0x12);
    EXPECT_EQ (ident.extendedModel, 5);
    EXPECT_EQ (ident.movbe, 1);
    EXPECT_EQ (ident.avx, 0);
    EXPECT_EQ (ident.osxsave, 1);
}

struct CacheCase
{
    const char* name;
    uint32_t highestLeaf;
    CpuIdRegisters leaf2;
    int expected;
};

class CacheSizeLookup : public testing::TestWithParam<CacheCase>
{
};

TEST_P (CacheSizeLookup, FindsTheFirstTableEntryThatTheProcessorReports)
{
    const auto& c = GetParam();
    FakeCpu cpu;
    cpu.setLeaf (0, { c.highestLeaf, 0, 0, 0 });
    cpu.setVendor ("GenuineIntel");
    cpu.setLeaf (2, c.leaf2);
    ScopedFakeCpu scope (cpu);

    // Descriptor, size; 0x149 names the same descriptor byte as 0x49.
    const int32_t table[] = { 0x2c, 32, 0x149, 4096, 0x0d, 16, 0x01, 1, 0, 0 };
    EXPECT_EQ (ownGetCacheSize (table), c.expected);
}

// The low byte of eax is a count, not a descriptor, and a count other than 1 gives -1. A register
// with bit 31 set is skipped while the others still count. A highest leaf below 2 gives -1.
INSTANTIATE_TEST_SUITE_P (
    CpuQueries, CacheSizeLookup,
    testing::Values (CacheCase { "InEbx", 0xd, { 0x00000001, 0x00490000, 0, 0 }, 4096 },
                     CacheCase { "InUpperEaxBytes", 0xd, { 0x0d000001, 0, 0, 0 }, 16 },
                     CacheCase { "TableOrderWins", 0xd, { 0x00000001, 0, 0, 0x2c0d0049 }, 32 },
                     CacheCase { "RegisterWithBit31HoldsNoDescriptors", 0xd, { 0x00000001, 0x8049002c, 0, 0 }, -1 },
                     CacheCase { "OtherRegistersStillCount", 0xd, { 0x00000001, 0x8000002c, 0x0000000d, 0 }, 16 },
                     CacheCase { "CountByteIsNoDescriptor", 0xd, { 0x00000001, 0, 0, 0 }, -1 },
                     CacheCase { "NothingMatches", 0xd, { 0x00000001, 0x11223344, 0x55667788, 0x00aabbcc }, -1 },
                     CacheCase { "LeafMustBeReadOnce", 0xd, { 0x00000002, 0x00490000, 0, 0 }, -1 },
                     CacheCase { "NoLeafTwo", 1, { 0x00000001, 0x00490000, 0, 0 }, -1 }),
    [] (const testing::TestParamInfo<CacheCase>& param) { return std::string (param.param.name); });

// The running processor, against the compiler's own detection.
TEST (CpuQueries, AnswerForTheRunningProcessor)
{
    __builtin_cpu_init();
    EXPECT_EQ (ipp_has_cpuid(), 1);
    EXPECT_GE (ipp_max_cpuid_input(), 1);
    EXPECT_EQ (ipp_is_GenuineIntel(), __builtin_cpu_is ("intel") ? 1 : 0);
    EXPECT_EQ (ipp_is_wni_extension(), __builtin_cpu_supports ("sse2") ? 1 : 0);
    EXPECT_EQ (ipp_is_pni_extension(), __builtin_cpu_supports ("sse3") ? 1 : 0);
    EXPECT_EQ (ipp_is_mni_extension(), __builtin_cpu_supports ("ssse3") ? 1 : 0);
    EXPECT_EQ (ipp_is_sse41_extension(), __builtin_cpu_supports ("sse4.1") ? 1 : 0);
    EXPECT_EQ (ipp_is_sse42_extension(), __builtin_cpu_supports ("sse4.2") ? 1 : 0);
    EXPECT_EQ (ipp_is_avx_extension(), __builtin_cpu_supports ("avx") ? 1 : 0);
    EXPECT_GE (ipp_get_cores_on_die(), 1);

    const auto before = ipp_get_pentium_counter();
    // The counter must strictly increase between two back-to-back reads.
    EXPECT_GT (ipp_get_pentium_counter(), before);
}

} // namespace
