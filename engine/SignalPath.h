#pragma once

#include "engine/EngineParameters.h"
#include "engine/LaneDetector.h"
#include "engine/Crossover.h"
#include "engine/EngineSettings.h"
#include "engine/LookaheadRing.h"
#include "engine/Oversampler.h"

#include <array>

namespace velmora
{

/** The engine's work on the audio thread, sample by sample: gain smoothing,
    oversampling, the crossover, the lookahead delay, compression per band, summing
    with solo, output gain and monitoring, decimation and the meter values.

    All of its state belongs to the audio thread; it reads the settings the message
    thread published and the parameters (atomics), and allocates, locks and waits for
    nothing.
*/
class SignalPath
{
public:
    explicit SignalPath (EngineParameters& parameters);

    /** A fresh start: silences every filter, delay and detector. The next block starts
        with every smoothed value (gains, crossover, curves) at the settings it is given:
        nothing was playing to glide from. */
    void reset (const EngineSettings& settings) noexcept;

    /** Sets the smoothed gains without smoothing. */
    void snapGains (double output, const std::array<double, numBands>& makeup) noexcept;

    /** Processes both channels in place (a single channel is processed as both). */
    void process (float* left, float* right, int numSamples, bool hostBypassed,
                  const EngineSettings& settings) noexcept;

    /** The processor levels the sample loop is built for: plain x86-64, and x86-64 with
        AVX2 and FMA (the x86-64-v3 level). They differ by rounding alone (the AVX2
        build fuses multiplies and adds); the higher one the processor has is chosen
        when the engine is made. */
    enum class Level { plain, avx2 };

    static bool canRun (Level level) noexcept;

    /** Uses the given level from the next block on, if the processor has it. */
    void useLevel (Level level) noexcept;
    Level getLevel() const noexcept { return level; }

    /** How far, in dB, a lane's gain may trail the curve's gain at its amplitude before
        it is taken afresh (see computeGains); 0 takes it afresh whenever the amplitude
        moves at all. For tests, before processing starts.

        0.01 dB is the tolerance the static curve is held to, and some twenty times
        below the smallest change of level, or slow wobble of level, a listener can
        detect (about 0.2 dB). Without oversampling the amplitudes move far more per
        sub-sample than at 8x, and a finer step would take most gains afresh at every
        sample (at 0.001 dB the engine ran about 15 % slower there). */
    static constexpr double defaultGainStepDb = 0.01;
    void setGainStepDb (double stepDb) noexcept;

private:
    using ProcessFunction = void (SignalPath::*) (float*, float*, int, bool, const EngineSettings&) noexcept;
    void processForPlain (float* left, float* right, int numSamples, bool hostBypassed, const EngineSettings& s) noexcept;
    void processForAvx2 (float* left, float* right, int numSamples, bool hostBypassed, const EngineSettings& s) noexcept;
    __attribute__ ((always_inline)) void processSamples (float* left, float* right, int numSamples, bool hostBypassed,
                                                         const EngineSettings& s) noexcept;

    /** The parameters that act from one sample to the next, read once per block, and
        the makeup gains, settled once per host sample (after they are smoothed). */
    struct SampleControls
    {
        bool bypassed = false;
        std::array<int32_t, numBands> mode {};
        std::array<bool, numBands> highestLink {};
        std::array<double, numBands> link {};
        /** 2 (1 - link): the weight of a lane's own power in its linked power. */
        std::array<double, numBands> ownWeight {};
        std::array<BandControl, numBands> band {};
        std::array<bool, numBands> audible {};
        /** The makeup gain of each lane of each band, 1 where the lane is not made up
            (multiplying by 1 changes nothing). */
        std::array<double, numBands> makeupLeft {}, makeupRight {};
        /** Where each lane's gain comes from once its detectors ran: its own detector,
            the left lane's when the highest lane leads, or unity for an idle lane. */
        std::array<const LaneGain*, numBands> leftGain {}, rightGain {};
        int32_t monitor = 0;
    };

    /** The block's largest magnitude per meter slot, kept in double precision and
        turned into the meters' floats once per block (rounding keeps the order of
        magnitudes, so the largest float is the largest value's). */
    struct BlockMeters
    {
        std::array<double, numMeterSlots> maxima {};
        void note (int slot, double value) noexcept;
    };

    SampleControls readControls (bool hostBypassed, const EngineSettings& s) const noexcept;
    void settleMakeup (SampleControls& c) const noexcept;
    void smoothGains (const EngineSettings& s) noexcept;
    StereoValue processSubSample (StereoValue input, const SampleControls& c, const EngineSettings& s,
                                   DelayNode& node, BlockMeters& meters, bool lastSubSample) noexcept;
    void detect (int band, double l, double r, const SampleControls& c, const EngineSettings& s, DelayNode& node) noexcept;
    /** exact: every lane whose amplitude moved at all gets its gain afresh. */
    void computeGains (const SampleControls& c, const EngineSettings& s, bool exact) noexcept;
    void updateLaneGain (LaneDetector& d, size_t band, bool fading) noexcept;
    __attribute__ ((noinline, cold)) void updateGainsWhileFading (const SampleControls& c) noexcept;
    /** The crossover and the curves at the settings at once, without gliding. */
    void snapToSettings (const EngineSettings& s) noexcept;
    void takeNewTargets (const EngineSettings& s) noexcept;
    void glideCrossover (const EngineSettings& s) noexcept;
    void startCurveFade (size_t band, const GainCurve& curve) noexcept;
    void updateAmplitudeTolerances() noexcept;
    double amplitudeToleranceOf (const GainCurve& curve) const noexcept;
    void advanceCurveFades (const EngineSettings& s) noexcept;
    static StereoValue monitor (StereoValue y, int32_t mode) noexcept;
    void adoptOversampling (const EngineSettings& s) noexcept;
    void publishMeters (const BlockMeters& meters) noexcept;

    EngineParameters& parameters;
    Level level = Level::plain;
    ProcessFunction processAtLevel = &SignalPath::processForPlain;
    PolyphaseTaps polyphaseTaps;
    Interpolator interpolator;
    Decimator decimator;
    Crossover crossover;

    /** [lane][band]: lane 0 is left or mid, lane 1 right or side. */
    std::array<std::array<LaneDetector, numBands>, 2> detectors;
    /** Each lane's gain and gain reduction of the last sub-sample. The automatic release
        reads the reduction of the sub-sample before, so it carries from block to block:
        the output then does not depend on how the host cuts the audio into blocks. */
    std::array<std::array<LaneGain, numBands>, 2> laneGain;
    /** Whether laneGain may differ from what its sources hold: most sub-samples no gain
        moves, and the copy is skipped. */
    bool laneGainsMayHaveMoved = true;
    /** Sub-samples counted towards the next exact gain pass: every exactGainInterval-th
        takes the gain of every lane whose amplitude moved at all. */
    static constexpr uint32_t exactGainInterval = 8;
    uint32_t gainSubSamples = 0;
    std::array<double, numBands> lastRightPeak {};

    double outputGain = 1.0;
    std::array<double, numBands> makeupGain { 1.0, 1.0, 1.0 };

    LookaheadRing ring;
    size_t cursor = 0;
    int currentFactor = 0;
    bool startingFresh = true;

    /** The crossover in use. Coefficients that jumped inside filters that keep their
        state would add zipper noise and level swells, so they follow a change of
        frequency in small steps: the frequencies glide (on a log scale) towards the
        published ones and the coefficients are designed anew every host sample, each
        set an exact crossover whose bands still sum to an all-pass. Once there, the
        published coefficients themselves are used. */
    struct CrossoverGlide
    {
        CrossoverCoefficients coefficients {};
        std::array<double, 2> logHz {};
        std::array<double, 2> targetHz {};
        std::array<double, 2> targetLogHz {};
        double rate = 0.0;          // the filters' rate the coefficients are for
        double coefficient = 0.0;   // one-pole step per host sample
        bool moving = false;
    };
    CrossoverGlide crossoverGlide;

    /** The curve each band uses, and the one a changed curve is eased in from: for a
        few milliseconds the gain reduction crossfades from the old curve's to the new
        one's, so a jump of threshold or ratio does not switch the gain at once. A
        change that arrives during a fade follows when that fade ends. */
    std::array<GainCurve, numBands> activeCurve {};
    std::array<GainCurve, numBands> fadingCurve {};
    std::array<int32_t, numBands> curveFadeLeft {};   // sub-samples
    /** How far, as a fraction, each band's lane amplitudes may move before their gains
        move by the gain step on the band's active curve; the step as a fraction of a
        gain (10^(dB / 20) - 1), worked out once rather than at every curve change. */
    std::array<double, numBands> amplitudeTolerance {};
    double gainStepFraction = 0.0;
    int32_t curveFadeLength = 1;
};

} // namespace velmora
