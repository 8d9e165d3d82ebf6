#pragma once

#include "engine/Algo.h"
#include "processor/ParameterModel.h"

#include <complex>
#include <functional>
#include <ostream>
#include <memory>
#include <vector>

namespace velmora::test
{

/** A parameter model and an engine on it, as the processor would hold them, with the
    latency the engine reports kept for inspection. */
class EngineRig
{
public:
    explicit EngineRig (double sampleRate = 48000.0);

    /** Recomputes everything from the parameters and starts from silence. */
    void prepare (double sampleRate);
    void prepare() { prepare (rate); }

    /** Runs both channels through the engine in blocks; returns them processed. */
    struct Stereo
    {
        std::vector<float> left, right;
    };
    Stereo process (const std::vector<float>& left, const std::vector<float>& right,
                    bool hostBypassed = false, int blockSize = 256);
    Stereo process (const std::vector<float>& mono, bool hostBypassed = false, int blockSize = 256)
    {
        return process (mono, mono, hostBypassed, blockSize);
    }

    /** Every band off, no solo, 0 dB, monitor LR: the engine only delays and splits. */
    void setTransparent();

    /** Every band compressing a band-limited signal: LR, feed-forward, fixed times. */
    void setBandCompressing (int band, double ratio, double thresholdDb,
                             double attackMs = 1.0, double releaseMs = 50.0);

    ParameterModel parameters;
    int reportedLatency = -1;
    double rate;
    std::unique_ptr<Algo> algo;
};

std::vector<float> makeSine (double frequency, double amplitude, double sampleRate, int length);
std::vector<float> makeImpulse (int length, int at = 0, float height = 1.0f);

/** Chords in every band, noise, and bursts 20 dB up every 120 ms: rises, holds and
    releases. */
std::vector<float> makeProgramme (double rate, unsigned seed, int length);

/** A named setting for tables of renders: every band compressing (4:1 at -24 dB, 3 ms
    attack, 80 ms release), then setUp's changes, at a rate and oversampling setting. */
struct RenderCase
{
    const char* name;
    double rate;
    int32_t upsampling;
    std::function<void (ParameterModel&)> setUp;
};

inline void PrintTo (const RenderCase& c, std::ostream* out) { *out << c.name; }

/** 0.4 s of makeProgramme (a different one per channel) through an engine set to the
    case, after `configure` has had the prepared engine; blocks of 173 samples. */
EngineRig::Stereo renderProgramme (const RenderCase& c, const std::function<void (Algo&)>& configure);

/** Energy of the difference between a render and a reference render of the same
    programme, in dB against the reference's energy. */
double differenceDb (const EngineRig::Stereo& x, const EngineRig::Stereo& reference);

/** The largest difference between two renders' samples. */
double largestDifference (const EngineRig::Stereo& x, const EngineRig::Stereo& reference);

/** Feedback style, automatic attack and release, a soft knee and half-linked lanes in
    every band. */
void setFeedbackAutoTimesLinked (ParameterModel& p);

/** Both knees and an infinite ratio, one band each. */
void setKneesAndInfiniteRatio (ParameterModel& p);

/** Peak magnitude over [from, to). */
float peakOf (const std::vector<float>& x, size_t from, size_t to);

/** RMS over [from, to) in dB. */
double rmsDb (const std::vector<float>& x, size_t from, size_t to);

/** The response at normalised frequency f (cycles per sample) of an impulse response. */
std::complex<double> responseAt (const std::vector<float>& impulseResponse, double f);

size_t indexOfPeak (const std::vector<float>& x);

/** Energy above cornerHz (an eighth-order Butterworth high-pass, 96 dB down an octave
    and more below its corner) over [from, to), in dB against the whole energy there. */
double energyAboveDb (const std::vector<float>& x, double sampleRate, double cornerHz, size_t from, size_t to);

/** The same, in each window of the given length over [from, to); returns the largest. */
double loudestWindowEnergyAboveDb (const std::vector<float>& x, double sampleRate, double cornerHz,
                                   size_t from, size_t to, size_t window);

/** RMS in dB of consecutive windows of the given length over [from, to). */
std::vector<double> windowLevelsDb (const std::vector<float>& x, size_t window, size_t from, size_t to);

double toDb (double gain);

} // namespace velmora::test
