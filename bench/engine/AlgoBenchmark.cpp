/*  Speed of the whole engine: 10 s of stereo audio through Algo::processBlock in blocks
    of 512 samples, every band LR and compressing, at 44.1, 48 and 96 kHz for each
    oversampling setting (off, 2x, 4x, 8x and the default, auto).

    "realtime" is seconds of audio processed per second of CPU time on one core.
    For figures run it directly, e.g.
        build/bench/engine/velmora_engine_benchmark --benchmark_filter='48000/4'
    (the second argument is the oversampling setting: 0 off, 1 2x, 2 4x, 3 8x, 4 auto).
    processTenSecondsPlain runs the same at 48 kHz on the plain x86-64 build of the
    sample loop, as processors without AVX2 run it. count-instructions.sh, beside this
    file, counts the instructions one of these runs takes.
*/

#include "engine/Algo.h"
#include "processor/ParameterModel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{

using namespace velmora;

constexpr double audioSeconds = 10.0;
constexpr int blockSize = 512;

void setEveryBandCompressing (ParameterModel& p)
{
    for (size_t b = 0; b < 3; ++b)
    {
        p.bandEnable[b] = bandModeLR;
        p.ratio[b] = 4.0;
        p.thresholdDb[b] = -30.0;
        p.knee1[b] = 20;
        p.attackMs[b] = 5.0;
        p.sidechainLink[b] = 0.5;
    }
}

/** Music-like: a chord across the bands, plus noise, with a slow swell. */
std::vector<float> makeProgramme (double rate, unsigned seed)
{
    std::vector<float> x (static_cast<size_t> (audioSeconds * rate));
    std::mt19937 generator (seed);
    std::normal_distribution<float> noise (0.0f, 0.05f);
    const double tones[] = { 55.0, 220.0, 1300.0, 5100.0 };
    const auto twoPi = 2.0 * M_PI;

    for (size_t n = 0; n < x.size(); ++n)
    {
        const auto t = static_cast<double> (n) / rate;
        auto v = 0.0;
        for (const auto f : tones)
            v += 0.15 * std::sin (twoPi * f * t);
        v *= 0.6 + 0.4 * std::sin (twoPi * 0.5 * t);
        x[n] = static_cast<float> (v) + noise (generator);
    }

    return x;
}

void processTenSecondsAt (benchmark::State& state, SignalPath::Level level)
{
    const auto rate = static_cast<double> (state.range (0));
    ParameterModel parameters;
    setEveryBandCompressing (parameters);
    parameters.upsampling = static_cast<int32_t> (state.range (1));

    Algo algo (parameters, {}, rate);
    algo.prepareToPlay (rate);
    algo.useProcessorLevel (level);

    if (algo.getProcessorLevel() != level)
    {
        state.SkipWithError ("this processor lacks the level");
        return;
    }

    const auto left = makeProgramme (rate, 1);
    const auto right = makeProgramme (rate, 2);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        for (size_t start = 0; start + blockSize <= left.size(); start += blockSize)
        {
            buffer.copyFrom (0, 0, left.data() + start, blockSize);
            buffer.copyFrom (1, 0, right.data() + start, blockSize);
            algo.processBlock (buffer, midi, false);
        }

        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.counters["realtime"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["gainReductionDb"] = parameters.meterValues[meterGainReductionLeft2].load();
}

/** At the level the engine chooses for this processor. */
void processTenSeconds (benchmark::State& state)
{
    const auto best = SignalPath::canRun (SignalPath::Level::avx2) ? SignalPath::Level::avx2 : SignalPath::Level::plain;
    processTenSecondsAt (state, best);
}

/** At the plain x86-64 level, as processors without AVX2 run it. */
void processTenSecondsPlain (benchmark::State& state)
{
    processTenSecondsAt (state, SignalPath::Level::plain);
}

BENCHMARK (processTenSeconds)
    ->ArgsProduct ({ { 44100, 48000, 96000 }, { upsamplingOff, upsampling2x, upsampling4x, upsampling8x, upsamplingAuto } })
    ->Unit (benchmark::kMillisecond);

BENCHMARK (processTenSecondsPlain)
    ->ArgsProduct ({ { 48000 }, { upsamplingOff, upsampling2x, upsampling4x, upsampling8x, upsamplingAuto } })
    ->Unit (benchmark::kMillisecond);

} // namespace
