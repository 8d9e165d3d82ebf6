/*
 * Drives the engine as a processor would and measures what it gives back. EngineRig holds a
 * parameter model and an Algo built on it. A test changes the parameters (directly or through
 * setTransparent and setBandCompressing), calls prepare so the engine takes them in, then calls
 * process. The generators make sines, impulses and a bursty programme. The measuring functions
 * compare renders and find peaks, levels, frequency responses and energy above a corner.
 * renderProgramme ties these together for tables of settings.
 */
#include "EngineTestSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

namespace velmora::test
{

EngineRig::EngineRig (double sampleRate)
    : rate (sampleRate)
{
    // The engine reports its latency through this callback, which stores it in this rig's
    // reportedLatency.
    algo = std::make_unique<Algo> (parameters, [this] (int latency) { reportedLatency = latency; }, sampleRate);
    prepare (sampleRate);
}

void EngineRig::prepare (double sampleRate)
{
    rate = sampleRate;
    algo->prepareToPlay (sampleRate);
    // prepareToPlay has just taken in every current value, so the model's record of changed
    // parameters is cleared.
    parameters.clearChangedParameterForAlgo();
}

EngineRig::Stereo EngineRig::process (const std::vector<float>& left, const std::vector<float>& right,
                                      bool hostBypassed, int blockSize)
{
    // The output starts as a copy of the input and is processed in place; right must be at least
    // as long as left.
    Stereo out { left, right };
    juce::MidiBuffer midi;

    for (size_t start = 0; start < left.size(); start += static_cast<size_t> (blockSize))
    {
        // The last block is whatever remains: 1000 samples in blocks of 256 run as 256, 256, 256
        // and 232.
        const auto n = static_cast<int> (std::min (left.size() - start, static_cast<size_t> (blockSize)));
        float* channels[] = { out.left.data() + start, out.right.data() + start };
        // The buffer refers to the output vectors' memory, so the engine writes straight into out.
        juce::AudioBuffer<float> buffer (channels, 2, n);
        algo->processBlock (buffer, midi, hostBypassed);
    }

    return out;
}

void EngineRig::setTransparent()
{
    // Three bands; gainDb holds one more entry, index 0, which is set after the loop.
    for (size_t b = 0; b < 3; ++b)
    {
        parameters.bandEnable[b] = bandModeOff;
        parameters.solo[b] = false;
        parameters.gainDb[b + 1] = 0.0;
    }

    parameters.gainDb[0] = 0.0;
    parameters.monitorMode = monitorLR;
    parameters.bypass = false;
}

void EngineRig::setBandCompressing (int band, double ratio, double thresholdDb, double attackMs, double releaseMs)
{
    const auto b = static_cast<size_t> (band);
    parameters.bandEnable[b] = bandModeLR;
    parameters.ratio[b] = ratio;
    parameters.thresholdDb[b] = thresholdDb;
    // Zero knees and fixed times keep the band's gain a plain function of the given ratio,
    // threshold, attack and release.
    parameters.knee1[b] = 0;
    parameters.knee2[b] = 0;
    parameters.attackMs[b] = attackMs;
    parameters.releaseMs[b] = releaseMs;
    parameters.autoAttack[b] = false;
    parameters.autoRelease[b] = false;
    parameters.compressorStyle[b] = feedforwardStyle;
    parameters.processingMode[b] = variableLink;
    parameters.sidechainLink[b] = 1.0;
}

//==============================================================================
std::vector<float> makeProgramme (double rate, unsigned seed, int length)
{
    std::vector<float> x (static_cast<size_t> (length));
    std::mt19937 generator (seed);
    std::normal_distribution<float> noise (0.0f, 0.03f);
    const double tones[] = { 70.0, 310.0, 1700.0, 7300.0 };

    for (size_t n = 0; n < x.size(); ++n)
    {
        const auto t = static_cast<double> (n) / rate;
        auto v = 0.0;
        for (const auto f : tones)
            v += 0.1 * std::sin (2.0 * M_PI * f * t);
        // The first 30 ms of every 120 ms are ten times (20 dB) louder.
        const auto burst = std::fmod (t, 0.12) < 0.03 ? 10.0 : 1.0;
        // The tones peak at 4 × 0.1 × 0.3 = 0.12, or 1.2 inside a burst, before the noise is
        // added.
        x[n] = static_cast<float> (v * burst * 0.3) + noise (generator);
    }

    return x;
}

EngineRig::Stereo renderProgramme (const RenderCase& c, const std::function<void (Algo&)>& configure)
{
    EngineRig rig (c.rate);
    // The defaults are set before c.setUp, so a case states only what it changes; prepare follows
    // so the engine takes everything in, and configure sees the prepared engine.
    for (int b = 0; b < numBands; ++b)
        rig.setBandCompressing (b, 4.0, -24.0, 3.0, 80.0);
    rig.parameters.upsampling = c.upsampling;
    c.setUp (rig.parameters);
    rig.prepare();
    configure (*rig.algo);

    // At 48 kHz this is 19200 samples; blocks of 173 leave a short last block of 170 (110 × 173 =
    // 19030).
    const auto length = static_cast<int> (0.4 * c.rate);
    return rig.process (makeProgramme (c.rate, 3, length), makeProgramme (c.rate, 4, length), false, 173);
}

namespace
{
    /** Calls f (x, reference) for every pair of samples of both channels. */
    template <typename Function>
    void forEachSamplePair (const EngineRig::Stereo& x, const EngineRig::Stereo& reference, Function&& f)
    {
        // Each channel is compared only up to the shorter of the two lengths.
        for (const auto& [a, b] : { std::pair { &x.left, &reference.left }, std::pair { &x.right, &reference.right } })
            for (size_t n = 0; n < std::min (a->size(), b->size()); ++n)
                f (static_cast<double> ((*a)[n]), static_cast<double> ((*b)[n]));
    }
} // namespace

double differenceDb (const EngineRig::Stereo& x, const EngineRig::Stereo& reference)
{
    double difference = 0.0, signal = 0.0;

    forEachSamplePair (x, reference, [&] (double a, double b)
    {
        difference += (a - b) * (a - b);
        signal += b * b;
    });

    // The floor keeps identical renders at -3000 dB instead of the logarithm of zero.
    return 10.0 * std::log10 (std::max (difference, 1.0e-300) / signal);
}

double largestDifference (const EngineRig::Stereo& x, const EngineRig::Stereo& reference)
{
    double largest = 0.0;
    forEachSamplePair (x, reference, [&] (double a, double b) { largest = std::max (largest, std::abs (a - b)); });
    return largest;
}

void setFeedbackAutoTimesLinked (ParameterModel& p)
{
    for (size_t b = 0; b < 3; ++b)
    {
        p.compressorStyle[b] = feedbackStyle;
        p.autoAttack[b] = true;
        p.autoRelease[b] = true;
        p.knee1[b] = 20;
        p.sidechainLink[b] = 0.5;
    }
}

void setKneesAndInfiniteRatio (ParameterModel& p)
{
    p.knee1[0] = 40;
    p.knee2[1] = 60;
    p.ratio[2] = 100.0;
}

std::vector<float> makeSine (double frequency, double amplitude, double sampleRate, int length)
{
    std::vector<float> x (static_cast<size_t> (length));

    for (size_t n = 0; n < x.size(); ++n)
        x[n] = static_cast<float> (amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * frequency
                                                         * static_cast<double> (n) / sampleRate));
    return x;
}

std::vector<float> makeImpulse (int length, int at, float height)
{
    std::vector<float> x (static_cast<size_t> (length), 0.0f);
    x[static_cast<size_t> (at)] = height;
    return x;
}

float peakOf (const std::vector<float>& x, size_t from, size_t to)
{
    float peak = 0.0f;

    for (auto n = from; n < std::min (to, x.size()); ++n)
        peak = std::max (peak, std::abs (x[n]));

    return peak;
}

double rmsDb (const std::vector<float>& x, size_t from, size_t to)
{
    double sum = 0.0;

    for (auto n = from; n < to; ++n)
        sum += static_cast<double> (x[n]) * static_cast<double> (x[n]);

    return 10.0 * std::log10 (sum / static_cast<double> (to - from));
}

std::complex<double> responseAt (const std::vector<float>& impulseResponse, double f)
{
    std::complex<double> sum;
    // Each sample's term is multiplied by e^(-j 2 pi f n); at f = 0.25 the step is -j, a quarter
    // turn per sample.
    const auto step = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * f);
    std::complex<double> phasor (1.0, 0.0);

    for (const auto h : impulseResponse)
    {
        sum += static_cast<double> (h) * phasor;
        phasor *= step;
    }

    return sum;
}

size_t indexOfPeak (const std::vector<float>& x)
{
    // Compares magnitudes, so a negative peak counts; ties give the first index.
    const auto peak = std::max_element (x.begin(), x.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); });
    return static_cast<size_t> (peak - x.begin());
}

namespace
{
    /** x through an eighth-order Butterworth high-pass (four sections of the
        Butterworth pole pairs), up to index to. */
    std::vector<double> highPassed (const std::vector<float>& x, double sampleRate, double cornerHz, size_t to)
    {
        std::array<juce::IIRFilter, 4> sections;
        // One Q for each of the four Butterworth pole pairs of the eighth order.
        const double qs[] = { 0.50979558, 0.60134489, 0.89997622, 2.56291545 };

        for (size_t i = 0; i < sections.size(); ++i)
            sections[i].setCoefficients (juce::IIRCoefficients::makeHighPass (sampleRate, cornerHz, qs[i]));

        std::vector<double> y (to);

        // Filtering always starts at index 0, so the sections have run through everything before
        // from by the time it is measured.
        for (size_t n = 0; n < to; ++n)
        {
            auto v = x[n];
            for (auto& section : sections)
                v = section.processSingleSampleRaw (v);
            y[n] = static_cast<double> (v);
        }

        return y;
    }

    double ratioDb (const std::vector<double>& high, const std::vector<float>& x, size_t from, size_t to)
    {
        double h = 0.0, all = 0.0;

        for (auto n = from; n < to; ++n)
        {
            h += high[n] * high[n];
            all += static_cast<double> (x[n]) * static_cast<double> (x[n]);
        }

        // High-passed energy against the unfiltered energy over the same range: half the energy
        // above the corner gives about -3 dB.
        return 10.0 * std::log10 (h / all);
    }
} // namespace

double energyAboveDb (const std::vector<float>& x, double sampleRate, double cornerHz, size_t from, size_t to)
{
    return ratioDb (highPassed (x, sampleRate, cornerHz, to), x, from, to);
}

double loudestWindowEnergyAboveDb (const std::vector<float>& x, double sampleRate, double cornerHz,
                                   size_t from, size_t to, size_t window)
{
    const auto high = highPassed (x, sampleRate, cornerHz, to);
    auto loudest = -std::numeric_limits<double>::infinity();

    // Only whole windows count: from 0 to 1000 in windows of 300 gives three, and the last 100
    // samples are left out.
    for (auto start = from; start + window <= to; start += window)
        loudest = std::max (loudest, ratioDb (high, x, start, start + window));

    return loudest;
}

std::vector<double> windowLevelsDb (const std::vector<float>& x, size_t window, size_t from, size_t to)
{
    std::vector<double> levels;

    // Windows step by their own length without overlap, as in loudestWindowEnergyAboveDb.
    for (auto start = from; start + window <= to; start += window)
        levels.push_back (rmsDb (x, start, start + window));

    return levels;
}

double toDb (double gain)
{
    // An amplitude ratio: 0.5 gives about -6.02 dB and 0 gives minus infinity.
    return 20.0 * std::log10 (gain);
}

} // namespace velmora::test
