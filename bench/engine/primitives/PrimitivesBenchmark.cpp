// Speed of the signal primitives at each processor level.
// Run: build-<name>/bench/engine/primitives/velmora_primitives_bench
// The oversampling filters have 289 taps; the engine widens 289-value tables.

#include "CpuDispatch.h"
#include "FirDelayLine.h"
#include "PrimitiveVariants.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Shared by every FIR run and by the shorter conversion length, so both work on tables of the size
// the engine handles.
constexpr int oversamplingTaps = 289;

// One processor level: name is the benchmark-name suffix, slot indexes the per-level function
// tables, and feature is the string machineRuns tests.
struct Level
{
    const char* name;
    int slot;
    const char* feature;
};

constexpr Level levels[] { { "sse2", 1, "sse2" }, { "ssse3", 2, "ssse3" }, { "sse41", 3, "sse4.1" }, { "avx", 4, "avx" } };

bool machineRuns (const char* feature)
{
    // This runs from a static initialiser, before main, so the processor's features are detected
    // explicitly first; __builtin_cpu_supports takes only a string literal, hence one branch per
    // feature, and any other string is tested as avx.
    __builtin_cpu_init();
    const std::string f (feature);
    return f == "sse2" ? __builtin_cpu_supports ("sse2") != 0
         : f == "ssse3" ? __builtin_cpu_supports ("ssse3") != 0
         : f == "sse4.1" ? __builtin_cpu_supports ("sse4.1") != 0
         : __builtin_cpu_supports ("avx") != 0;
}

// 1, 1/2, 1/3 and so on down to 1/289, all nonzero and distinct.
std::vector<float> someTaps()
{
    std::vector<float> taps (oversamplingTaps);
    for (std::size_t j = 0; j < taps.size(); ++j)
        taps[j] = 1.0f / static_cast<float> (j + 1);
    return taps;
}

/** The filter written as the obvious loop: the yardstick for the vector code. */
float plainFir (float sample, const float* taps, int tapsLen, float* line, int& index)
{
    velmora::pushIntoDelayLine (sample, line, tapsLen, index);
    const float* window = line + index;
    float sum = 0.0f;

    // Taps are applied in reverse: with 289 taps, window[0] meets taps[288] and window[288] meets
    // taps[0].
    for (int k = 0; k < tapsLen; ++k)
        sum += window[k] * taps[tapsLen - 1 - k];

    return sum;
}

void BM_FirPlainLoop (benchmark::State& state)
{
    const auto taps = someTaps();
    std::vector<float> line (2 * taps.size(), 0.0f);
    int index = 0;
    float input = 0.0f;

    for (auto _ : state)
    {
        input += 0.001f;
        benchmark::DoNotOptimize (plainFir (input, taps.data(), oversamplingTaps, line.data(), index));
    }

    // One item per call, so items per second reads as output samples per second, comparable with
    // the runFir rows.
    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_FirPlainLoop);

// fir is either one level's slot from the table or the entry point; output and index are passed by
// address.
void runFir (benchmark::State& state, FirOneFunction fir)
{
    const auto taps = someTaps();
    std::vector<float> line (2 * taps.size(), 0.0f);
    int index = 0;
    float input = 0.0f, output = 0.0f;

    for (auto _ : state)
    {
        input += 0.001f;
        fir (input, &output, taps.data(), oversamplingTaps, line.data(), &index);
        benchmark::DoNotOptimize (output);
    }

    state.SetItemsProcessed (state.iterations());
}

void runConversion (benchmark::State& state, Convert32f64fFunction convert)
{
    // length comes from the registered Arg, 289 or 1,000,000. The allocation is rounded up to a
    // multiple of 64 bytes, as aligned_alloc requires, so 289 doubles (2312 bytes) take 2368.
    const auto length = static_cast<std::size_t> (state.range (0));
    const std::vector<float> source (length, 0.25f);
    // 16-byte aligned, as the engine's coefficient buffers are.
    std::unique_ptr<double, decltype (&std::free)> destination (
        static_cast<double*> (std::aligned_alloc (64, (length * sizeof (double) + 63) / 64 * 64)), &std::free);

    for (auto _ : state)
    {
        convert (source.data(), destination.get(), static_cast<int> (length));
        // Treats the destination as read, so the conversion's stores are kept.
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * state.range (0));
    // Each element reads a 4-byte float and writes an 8-byte double: 12 bytes.
    state.SetBytesProcessed (state.iterations() * state.range (0) * static_cast<int64_t> (sizeof (float) + sizeof (double)));
}

void registerLevels()
{
    for (const auto& level : levels)
    {
        // Levels the processor lacks are never registered, so no run executes instructions it
        // cannot decode.
        if (! machineRuns (level.feature))
            continue;

        benchmark::RegisterBenchmark ((std::string ("BM_FirOne289/") + level.name).c_str(), runFir,
                                      ippsFIROne_Direct_32f_arraddr[level.slot]);
        benchmark::RegisterBenchmark ((std::string ("BM_Convert32f64f/") + level.name).c_str(), runConversion,
                                      ippsConvert_32f64f_arraddr[level.slot])
            ->Arg (oversamplingTaps)
            ->Arg (1'000'000);
    }

    ippInit();
    benchmark::RegisterBenchmark ("BM_FirOne289/entry point", runFir, ippsFIROne_Direct_32f);
    benchmark::RegisterBenchmark ("BM_Convert32f64f/entry point", runConversion, ippsConvert_32f64f)
        ->Arg (oversamplingTaps)
        ->Arg (1'000'000);
}

// The initialiser's call registers every benchmark during static initialisation, before main hands
// control to the benchmark library; the 0 only gives it a value.
const int registered = (registerLevels(), 0);

} // namespace
