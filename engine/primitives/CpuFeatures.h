#pragma once

#include <cstdint>

namespace velmora::cpufeature
{

/** Bits of the processor's feature mask (bits 16 to 63 are always clear). */
constexpr uint64_t mmx        = 0x1;
constexpr uint64_t sse        = 0x2;
constexpr uint64_t sse2       = 0x4;
constexpr uint64_t sse3       = 0x8;
constexpr uint64_t ssse3      = 0x10;
constexpr uint64_t movbe      = 0x20;
constexpr uint64_t sse41      = 0x40;
constexpr uint64_t sse42      = 0x80;
constexpr uint64_t avx        = 0x100;
constexpr uint64_t avxEnabled = 0x200;   // the operating system saves the AVX register state
constexpr uint64_t aes        = 0x400;
constexpr uint64_t clmul      = 0x800;
constexpr uint64_t family11   = 0x1000;  // leaf 0x20000001 EDX bit 1, read on family-11 processors only
constexpr uint64_t rdrand     = 0x2000;
constexpr uint64_t f16c       = 0x4000;
constexpr uint64_t avx2Group  = 0x8000;  // AVX2 together with FMA, BMI1 and BMI2

} // namespace velmora::cpufeature
