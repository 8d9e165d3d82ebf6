/*
 * Shared helpers for the primitive tests. One lists the variants from a primitive's dispatch
 * table, one per processor level, each marked with whether the running processor supports that
 * level. Another pairs a dispatching entry point with the runnable levels. The last is a buffer
 * whose data starts a chosen number of bytes past a 64-byte boundary, so kernels can run at every
 * alignment. Support is read from the compiler's CPU feature builtins.
 */
#pragma once

#include "PrimitiveVariants.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velmora::test
{

/** One processor level's variant of a primitive, with whether this machine can run it. */
template <typename Function>
struct LevelVariant
{
    std::string level;
    Function function;
    bool runsHere;
};

// Only sse2, ssse3 and sse4.1 are matched by name; any other string checks avx. __builtin_cpu_init
// sets up the feature data before it is queried.
inline bool machineRuns (const char* feature)
{
    __builtin_cpu_init();
    return std::string (feature) == "sse2"    ? __builtin_cpu_supports ("sse2") != 0
         : std::string (feature) == "ssse3"   ? __builtin_cpu_supports ("ssse3") != 0
         : std::string (feature) == "sse4.1"  ? __builtin_cpu_supports ("sse4.1") != 0
         : __builtin_cpu_supports ("avx") != 0;
}

/** The distinct variants behind the dispatch slots 1 to 4 (slot 0 repeats slot 1). */
template <typename Function>
std::vector<LevelVariant<Function>> levelsOf (const Function (&table)[numDispatchSlots])
{
    return { { "sse2", table[1], machineRuns ("sse2") },
             { "ssse3", table[2], machineRuns ("ssse3") },
             { "sse41", table[3], machineRuns ("sse4.1") },
             { "avx", table[4], machineRuns ("avx") } };
}

inline std::vector<LevelVariant<FirOneFunction>> firLevels()                { return levelsOf (ippsFIROne_Direct_32f_arraddr); }
inline std::vector<LevelVariant<Convert32f64fFunction>> conversionLevels()  { return levelsOf (ippsConvert_32f64f_arraddr); }

/** The dispatching entry point and every level that runs on this machine, by name. */
template <typename Function>
std::vector<std::pair<std::string, Function>> entryPointAndRunnableLevels (Function entryPoint,
                                                                           const std::vector<LevelVariant<Function>>& levels)
{
    // The entry point comes first, so a failure message names it.
    std::vector<std::pair<std::string, Function>> entries { { "entry point", entryPoint } };

    for (const auto& level : levels)
        if (level.runsHere)
            entries.emplace_back (level.level, level.function);

    return entries;
}

/** A buffer whose data starts a chosen number of bytes after a 64-byte boundary. */
template <typename T>
class OffsetBuffer
{
public:
    // Allocates size × sizeof(T) + offset + 64 bytes, rounded up to a multiple of 64 for
    // aligned_alloc: for example 10 floats at offset 12 ask for 116 bytes and get 128. The memory
    // is not initialised.
    OffsetBuffer (std::size_t size, std::size_t offsetBytes)
        : storage (static_cast<unsigned char*> (std::aligned_alloc (64, roundUp (size * sizeof (T) + offsetBytes + 64)))),
          data (reinterpret_cast<T*> (storage.get() + offsetBytes)),
          count (size)
    {
    }

    T* get() const noexcept                      { return data; }
    std::size_t size() const noexcept            { return count; }
    // The accessors are const yet give writable access, so a const OffsetBuffer& still lets
    // callers fill the data.
    T& operator[] (std::size_t i) const noexcept { return data[i]; }
    T* begin() const noexcept                    { return data; }
    T* end() const noexcept                      { return data + count; }

private:
    struct Free
    {
        void operator() (unsigned char* p) const noexcept { std::free (p); }
    };

    // Rounds up to the next multiple of 64, for example 116 → 128 and 128 → 128.
    static std::size_t roundUp (std::size_t bytes) { return (bytes + 63) / 64 * 64; }

    // Freed with std::free, which releases aligned_alloc memory.
    std::unique_ptr<unsigned char, Free> storage;
    T* data;
    std::size_t count;
};

} // namespace velmora::test
