// Parameters moved while audio plays, as host automation moves them: the transitions
// must not add audible clicks, zipper noise or level swells to a steady tone.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace velmora::test
{
namespace
{

constexpr double testRate = 48000.0;
constexpr int blockSize = 256;
constexpr double toneHz = 1000.0;

/** Plays a tone through the rig block by block, calling automate before each block
    with the block's start time in seconds, and ticks the engine's timer every 50 ms
    of audio, as it runs while a host plays in real time. */
std::vector<float> playWithAutomation (EngineRig& rig, double seconds, const std::function<void (double)>& automate)
{
    const auto length = static_cast<int> (seconds * testRate);
    const auto tone = makeSine (toneHz, 0.5, testRate, length);
    std::vector<float> out;
    const auto blocksPerTick = static_cast<int> (0.05 * testRate / blockSize);

    for (int start = 0, block = 0; start < length; start += blockSize, ++block)
    {
        automate (start / testRate);

        if (block % blocksPerTick == 0)
            rig.algo->timerCallback();

        const auto n = std::min (blockSize, length - start);
        const std::vector<float> chunk (tone.begin() + start, tone.begin() + start + n);
        const auto processed = rig.process (chunk, false, n);
        out.insert (out.end(), processed.left.begin(), processed.left.end());
    }

    return out;
}

float normalisedCrossover (const ParameterModel& p, double hz)
{
    return static_cast<float> (std::log10 (hz / 16.0) / p.crossoverLogRange);
}

//==============================================================================
class AlgoCrossoverSweep : public ::testing::TestWithParam<int>
{
};

/** Either crossover swept from 100 Hz to 5 kHz and back within one second over a
    1 kHz tone (all bands off, so the output is the crossover's sum): the sum stays
    an all-pass while the coefficients move, with no zipper noise above 4 kHz and no
    swell of the tone's level. */
TEST_P (AlgoCrossoverSweep, AddsNoZipperNoiseAndKeepsTheLevel)
{
    const auto parameter = GetParam();
    EngineRig rig (testRate);
    rig.parameters.setNormalisedValue (parameter, normalisedCrossover (rig.parameters, 100.0));
    rig.algo->timerCallback();
    rig.prepare();

    constexpr double settle = 0.25, sweep = 1.0;
    const auto out = playWithAutomation (rig, settle + sweep + 0.25, [&] (double t)
    {
        const auto phase = std::clamp ((t - settle) / sweep, 0.0, 1.0);
        const auto upAndDown = phase < 0.5 ? 2.0 * phase : 2.0 - 2.0 * phase;
        const auto hz = 100.0 * std::pow (50.0, upAndDown);
        rig.parameters.setNormalisedValue (parameter, normalisedCrossover (rig.parameters, hz));
    });

    // Each 20 ms window on its own, so a burst of zipper noise does not vanish in the
    // average over the sweep; the level in 2 ms windows (two periods of the tone).
    const auto from = static_cast<size_t> (settle * testRate), to = static_cast<size_t> ((settle + sweep + 0.1) * testRate);
    const auto aboveDb = loudestWindowEnergyAboveDb (out, testRate, 4000.0, from, to, static_cast<size_t> (0.02 * testRate));
    EXPECT_LT (aboveDb, -60.0) << "energy above 4 kHz against the tone, in the loudest 20 ms";

    const auto toneDb = rmsDb (makeSine (toneHz, 0.5, testRate, 4800), 0, 4800);
    double largestSwell = 0.0;
    for (const auto level : windowLevelsDb (out, static_cast<size_t> (0.002 * testRate), from, to))
        largestSwell = std::max (largestSwell, std::abs (level - toneDb));

    EXPECT_LT (largestSwell, 1.0) << "dB, the largest level change in 2 ms windows";
}

INSTANTIATE_TEST_SUITE_P (Crossovers, AlgoCrossoverSweep, ::testing::Values (fxFreqCO1, fxFreqCO2));

//==============================================================================
struct CurveStepCase
{
    const char* name;
    int parameter;
    float from, to;
};

std::ostream& operator<< (std::ostream& os, const CurveStepCase& c) { return os << c.name; }

class AlgoCurveStep : public ::testing::TestWithParam<CurveStepCase>
{
};

/** A threshold or ratio jumping across its whole range while the mid band compresses a
    1 kHz tone: the new curve is eased in, so the jump of gain adds no click (energy
    above 4 kHz stays 40 dB below the tone around the step). */
TEST_P (AlgoCurveStep, IsEasedInWithoutAClick)
{
    const auto& c = GetParam();
    EngineRig rig (testRate);
    rig.parameters.setNormalisedValue (fxEna2, 0.2f);                 // LR
    rig.parameters.setNormalisedValue (fxRatio2, c.parameter == fxRatio2 ? c.from : 1.0f);
    rig.parameters.setNormalisedValue (fxThreshold2, c.parameter == fxThreshold2 ? c.from : 0.0f);
    rig.algo->timerCallback();
    rig.prepare();

    constexpr double stepAt = 0.5;
    const auto out = playWithAutomation (rig, 1.0, [&] (double t)
    {
        if (t >= stepAt)
            rig.parameters.setNormalisedValue (c.parameter, c.to);
    });

    const auto step = static_cast<size_t> (stepAt * testRate);
    const auto window = static_cast<size_t> (0.05 * testRate);
    const auto aboveDb = energyAboveDb (out, testRate, 4000.0, step - window, step + window);
    EXPECT_LT (aboveDb, -40.0) << "energy above 4 kHz against the tone, 50 ms either side of the step";
}

INSTANTIATE_TEST_SUITE_P (FullRange, AlgoCurveStep, ::testing::Values (
    CurveStepCase { "threshold 0 to -60 dB at ratio 100", fxThreshold2, 1.0f, 0.0f },
    CurveStepCase { "threshold -60 to 0 dB at ratio 100", fxThreshold2, 0.0f, 1.0f },
    CurveStepCase { "ratio 1 to 100 at -60 dB", fxRatio2, 0.0f, 1.0f },
    CurveStepCase { "ratio 100 to 1 at -60 dB", fxRatio2, 1.0f, 0.0f }),
    [] (const auto& testInfo) { return std::string ("case") + std::to_string (testInfo.index); });

} // namespace
} // namespace velmora::test
