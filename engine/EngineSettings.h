#pragma once

#include "engine/Crossover.h"
#include "engine/GainCurve.h"
#include "engine/OversamplingFilters.h"
#include "engine/ParameterTable.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace velmora
{

/** Everything the audio thread takes from the message thread's computations: curves,
    time-constant coefficients, gain targets and the oversampling set-up. The message
    thread builds a complete record and publishes it whole, so a block always works
    with one consistent set. */
struct EngineSettings
{
    /** Counts the records published, so the audio side can tell a new one from the last. */
    uint64_t generation = 0;

    std::array<GainCurve, numBands> gainCurve {};

    /** The output gain and the three makeup gains as linear factors. */
    double outputGainTarget = 1.0;
    std::array<double, numBands> makeupGainTarget { 1.0, 1.0, 1.0 };

    std::array<double, numBands> attackCoefficient {};
    std::array<double, numBands> releaseCoefficient {};

    CrossoverCoefficients crossover {};

    /** The two crossover frequencies (Hz) the coefficients were designed for, held to
        the filters' range. */
    std::array<double, 2> crossoverHz { describe (fxFreqCO1).defaultValue, describe (fxFreqCO2).defaultValue };

    int32_t oversamplingIndex = 0;   // 0 none, 1 2x, 2 4x, 3 8x
    int32_t oversamplingFactor = 1;
    int32_t firHalfLength = oversamplingFilterCentre;

    double hostSampleRate = 44100.0;
    double levelAverageCoefficient = 0.0;
    double feedbackReleaseCoefficient = 0.0;
    double amplitudeReleaseCoefficient = 0.0;
    double gainSmoothingCoefficient = 0.0;
    int32_t holdSamples = 1;
    double samplePeriod = 0.0;       // seconds, at the oversampled rate
    double samplePeriodMs = 0.0;

    /** The rate the crossover and the detectors run at. */
    double getOversampledRate() const noexcept { return hostSampleRate * oversamplingFactor; }

    /** 64 host samples of lookahead, plus the delay of the two oversampling filters. */
    int getLatencySamples() const noexcept
    {
        return lookaheadSamples + (oversamplingIndex != 0 ? 2 * firHalfLength : 0);
    }

    /** Nodes of the lookahead ring in use: the lookahead in oversampled samples. The
        audio thread starts the ring afresh whenever this changes. */
    size_t getRingSize() const noexcept
    {
        return static_cast<size_t> (lookaheadSamples * oversamplingFactor);
    }

    static constexpr int lookaheadSamples = 64;
    static constexpr size_t maxRingSize = lookaheadSamples * maxOversamplingFactor;
};

} // namespace velmora
