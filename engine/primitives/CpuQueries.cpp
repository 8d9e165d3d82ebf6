/*
 * Answers single processor questions by reading CPUID leaves, and XGETBV for AVX, through the
 * current CpuIdSource, so a substituted source drives every answer. Nothing is cached: each call
 * reads its leaves again. The small bit helpers extract flags and fields from the returned
 * registers. ownGetCacheSize gathers the leaf 2 descriptor bytes and looks them up in a table the
 * caller supplies.
 */
#include "CpuQueries.h"
#include "CpuIdSource.h"

#include <cstring>
#include <x86intrin.h>

namespace
{

CpuIdRegisters readLeaf (uint32_t leaf, uint32_t subLeaf = 0)
{
    return velmora::currentCpuIdSource().cpuid (leaf, subLeaf);
}

int bit (uint32_t word, int position)
{
    return static_cast<int> ((word >> position) & 1u);
}

// count must be below 32. For example, bits (0x306a9, 8, 4) gives 0x306 & 0xf = 6.
int32_t bits (uint32_t word, int lowest, int count)
{
    return static_cast<int32_t> ((word >> lowest) & ((1u << count) - 1u));
}

constexpr uint32_t extendedLeafBase = 0x80000000;

/** Every byte of leaf 2 that names a cache or TLB, or 0 bytes when the leaf is unusable. */
int collectCacheDescriptors (uint8_t* descriptors)
{
    // Leaf 2 is read only when the maximum basic leaf reaches it.
    if (ipp_max_cpuid_input() < 2)
        return 0;

    const auto r = readLeaf (2);

    // The low byte of EAX is the number of times leaf 2 must be read; only 1 is supported.
    if ((r.eax & 0xffu) != 1)
        return 0;

    // The result holds at most 15 bytes: three from EAX, whose low byte is the count, plus four
    // from each of the other three registers, which fits descriptors[15] in ownGetCacheSize.
    int count = 0;
    auto collect = [&] (uint32_t word, int firstByte) {
        if ((word & 0x80000000u) != 0)  // the register holds no descriptors
            return;

        for (int b = firstByte; b < 4; ++b)
            if (const auto descriptor = static_cast<uint8_t> (word >> (8 * b)); descriptor != 0)
                descriptors[count++] = descriptor;
    };

    collect (r.eax, 1);
    collect (r.ebx, 0);
    collect (r.ecx, 0);
    collect (r.edx, 0);
    return count;
}

} // namespace

extern "C"
{

int ipp_has_cpuid (void)               { return velmora::currentCpuIdSource().hasCpuid() ? 1 : 0; }
int ipp_max_cpuid_input (void)         { return static_cast<int> (readLeaf (0).eax); }
int ipp_has_rdtsc (void)               { return bit (readLeaf (1).edx, 4); }
int ipp_is_mmx_extension (void)        { return bit (readLeaf (1).edx, 23); }
int ipp_is_ssx_extension (void)        { return bit (readLeaf (1).edx, 25); }
int ipp_is_wni_extension (void)        { return bit (readLeaf (1).edx, 26); }
int ipp_is_pni_extension (void)        { return bit (readLeaf (1).ecx, 0); }
int ipp_is_mni_extension (void)        { return bit (readLeaf (1).ecx, 9); }
int ipp_is_sse41_extension (void)      { return bit (readLeaf (1).ecx, 19); }
int ipp_is_sse42_extension (void)      { return bit (readLeaf (1).ecx, 20); }
int ipp_is_movbe (void)                { return bit (readLeaf (1).ecx, 22); }

int ipp_is_htt_extension (void)
{
    const auto r = readLeaf (1);
    // Needs the HTT flag together with a logical-processor count in EBX bits 16 to 23 above 1, so
    // a count of 1 gives 0 even with the flag set.
    return bit (r.edx, 28) == 1 && bits (r.ebx, 16, 8) > 1 ? 1 : 0;
}

int ipp_is_em64t_extension (void)
{
    // The extended leaf is read only when the maximum extended leaf reaches base + 1.
    if (readLeaf (extendedLeafBase).eax < extendedLeafBase + 1)
        return 0;

    return bit (readLeaf (extendedLeafBase + 1).edx, 29);
}

int ipp_is_avx_extension (void)
{
    const auto ecx = readLeaf (1).ecx;

    // XGETBV exists only when the operating system set OSXSAVE (bit 27).
    if (bit (ecx, 27) == 0 || bit (ecx, 28) == 0)
        return 0;

    const auto enabledStates = velmora::currentCpuIdSource().xgetbv (0);
    // Both XCR0 bits 1 and 2 must be set; a value of 0x2 alone gives 0.
    return (enabledStates & 0x6u) == 0x6u ? 1 : 0;  // SSE and AVX register state
}

int ipp_get_cores_on_die (void)
{
    if (ipp_max_cpuid_input() < 4)
        return 1;

    // The field holds the core count minus one, so a field of 3 returns 4. The function returns 1
    // when leaf 4 cannot be read.
    return bits (readLeaf (4).eax, 26, 6) + 1;
}

uint32_t ipp_get_pentium_ident (ProcessorIdentRecord* pIdent)
{
    const auto leaf1 = readLeaf (1);
    const auto leaf2 = readLeaf (2);

    pIdent->family = bits (leaf1.eax, 8, 4);
    pIdent->stepping = bits (leaf1.eax, 0, 4);
    pIdent->model = bits (leaf1.eax, 4, 4);
    pIdent->processorType = bits (leaf1.eax, 12, 2);
    pIdent->leaf1Edx = static_cast<int32_t> (leaf1.edx);
    pIdent->leaf2Eax = static_cast<int32_t> (leaf2.eax);
    pIdent->leaf2Edx = static_cast<int32_t> (leaf2.edx);
    pIdent->mmx = bit (leaf1.edx, 23);
    pIdent->sse = bit (leaf1.edx, 25);
    pIdent->sse2 = bit (leaf1.edx, 26);
    pIdent->hyperThreading = ipp_is_htt_extension();
    pIdent->sse3 = bit (leaf1.ecx, 0);
    pIdent->em64t = ipp_is_em64t_extension();
    pIdent->ssse3 = bit (leaf1.ecx, 9);
    pIdent->coresOnDie = ipp_get_cores_on_die();
    pIdent->sse41 = bit (leaf1.ecx, 19);
    pIdent->sse42 = bit (leaf1.ecx, 20);
    pIdent->extendedFamily = bits (leaf1.eax, 20, 8);
    pIdent->extendedModel = bits (leaf1.eax, 16, 4);
    pIdent->movbe = bit (leaf1.ecx, 22);
    pIdent->avx = bit (leaf1.ecx, 28);
    pIdent->osxsave = bit (leaf1.ecx, 27);
    return leaf2.eax;
}

uint64_t ipp_get_pentium_counter (void)
{
    return __rdtsc();
}

int ipp_is_GenuineIntel (void)
{
    const auto r = readLeaf (0);
    // The vendor text lies in EBX, EDX, ECX order. The 12-byte buffer has no terminator, so memcmp
    // compares exactly 12 bytes.
    char vendor[12];
    std::memcpy (vendor, &r.ebx, 4);
    std::memcpy (vendor + 4, &r.edx, 4);
    std::memcpy (vendor + 8, &r.ecx, 4);
    return std::memcmp (vendor, "GenuineIntel", sizeof (vendor)) == 0 ? 1 : 0;
}

int ownGetCacheSize (const int32_t* pTable)
{
    uint8_t descriptors[15];
    const int count = collectCacheDescriptors (descriptors);

    // The table holds pairs of a descriptor in the low byte and a value, ending at a zero
    // descriptor. Table order sets priority: with pairs A, 32 and B, 64 and only B present, the
    // result is 64. -1 means no match or an unusable leaf 2.
    for (const int32_t* entry = pTable; entry[0] != 0; entry += 2)
        for (int i = 0; i < count; ++i)
            if (static_cast<uint8_t> (entry[0] & 0xff) == descriptors[i])
                return entry[1];

    return -1;
}

}
