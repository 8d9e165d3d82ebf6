#pragma once

#include <cstdint>

/*  Small questions to the processor, through velmora::currentCpuIdSource(). Each test
    answers 1 or 0 and reads CPUID leaf 1 unless stated otherwise.
*/

/** Identification of the processor, one 32-bit word per item. */
struct ProcessorIdentRecord
{
    int32_t family;             // leaf 1 EAX bits 8 to 11
    int32_t stepping;           // bits 0 to 3
    int32_t model;              // bits 4 to 7
    int32_t processorType;      // bits 12 and 13
    int32_t leaf1Edx;
    int32_t leaf2Eax;
    int32_t leaf2Edx;
    int32_t mmx;
    int32_t unused;             // left as the caller set it
    int32_t sse;
    int32_t sse2;
    int32_t hyperThreading;     // as ipp_is_htt_extension
    int32_t sse3;
    int32_t em64t;              // as ipp_is_em64t_extension
    int32_t ssse3;
    int32_t coresOnDie;         // as ipp_get_cores_on_die
    int32_t sse41;
    int32_t sse42;
    int32_t extendedFamily;     // EAX bits 20 to 27
    int32_t extendedModel;      // EAX bits 16 to 19
    int32_t movbe;
    int32_t avx;                // ECX bit 28
    int32_t osxsave;            // ECX bit 27
};

extern "C"
{

int ipp_has_cpuid (void);
int ipp_max_cpuid_input (void);        // EAX of leaf 0
int ipp_has_rdtsc (void);
int ipp_is_mmx_extension (void);
int ipp_is_ssx_extension (void);       // SSE
int ipp_is_wni_extension (void);       // SSE2
int ipp_is_htt_extension (void);       // hyper-threading with more than one logical processor
int ipp_is_pni_extension (void);       // SSE3
int ipp_is_em64t_extension (void);     // 64-bit mode, from leaf 0x80000001
int ipp_is_mni_extension (void);       // SSSE3
int ipp_is_sse41_extension (void);
int ipp_is_sse42_extension (void);
int ipp_is_movbe (void);
int ipp_is_avx_extension (void);       // AVX and the operating system saves its state
int ipp_get_cores_on_die (void);
uint32_t ipp_get_pentium_ident (ProcessorIdentRecord* pIdent);   // returns leaf 2 EAX
uint64_t ipp_get_pentium_counter (void);                         // the time-stamp counter
int ipp_is_GenuineIntel (void);

/** Looks the cache descriptors of CPUID leaf 2 up in a table of (descriptor, size) pairs
    ended by a descriptor of 0; returns the size of the first entry whose descriptor's
    low byte the processor reports, or -1. */
int ownGetCacheSize (const int32_t* pTable);

}
