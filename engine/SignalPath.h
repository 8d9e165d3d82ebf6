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

    /** A fresh start: silences every filter, delay and detector. */
    void reset (const EngineSettings& settings) noexcept;

    /** Sets the smoothed gains without smoothing. */
    void snapGains (double output, const std::array<double, numBands>& makeup) noexcept;

    /** Processes both channels in place (a single channel is processed as both). */
    void process (float* left, float* right, int numSamples, bool hostBypassed,
                  const EngineSettings& settings) noexcept;

private:
    /** The parameters that act from one sample to the next, read once per host sample. */
    struct SampleControls
    {
        bool bypassed = false;
        std::array<int32_t, numBands> mode {};
        std::array<bool, numBands> highestLink {};
        std::array<double, numBands> link {};
        std::array<BandControl, numBands> band {};
        std::array<bool, numBands> audible {};
        int32_t monitor = 0;
    };

    struct BlockMeters
    {
        std::array<float, numMeterSlots> maxima {};
        void note (int slot, double value) noexcept;
    };

    SampleControls readControls (bool hostBypassed, const EngineSettings& s) const noexcept;
    void smoothGains (const EngineSettings& s) noexcept;
    StereoValue processSubSample (StereoValue input, const SampleControls& c, const EngineSettings& s,
                                   DelayNode& node, BlockMeters& meters, bool lastSubSample) noexcept;
    void detect (int band, double l, double r, const SampleControls& c, const EngineSettings& s, DelayNode& node) noexcept;
    void computeGains (const SampleControls& c, const EngineSettings& s) noexcept;
    static StereoValue monitor (StereoValue y, int32_t mode) noexcept;
    void adoptOversampling (const EngineSettings& s) noexcept;
    void publishMeters (const BlockMeters& meters) noexcept;

    EngineParameters& parameters;
    PolyphaseTaps polyphaseTaps;
    Interpolator interpolator;
    Decimator decimator;
    Crossover crossover;

    /** [lane][band]: lane 0 is left or mid, lane 1 right or side. */
    std::array<std::array<LaneDetector, numBands>, 2> detectors;
    std::array<std::array<LaneGain, numBands>, 2> laneGain;
    std::array<double, numBands> lastRightPeak {};

    double outputGain = 1.0;
    std::array<double, numBands> makeupGain { 1.0, 1.0, 1.0 };

    LookaheadRing ring;
    size_t cursor = 0;
    int currentFactor = 0;
    uint64_t settingsGeneration = 0;
};

} // namespace velmora
