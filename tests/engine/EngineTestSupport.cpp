#include "EngineTestSupport.h"

#include <algorithm>
#include <cmath>

namespace velmora::test
{

EngineRig::EngineRig (double sampleRate)
    : rate (sampleRate)
{
    algo = std::make_unique<Algo> (parameters, [this] (int latency) { reportedLatency = latency; }, sampleRate);
    prepare (sampleRate);
}

void EngineRig::prepare (double sampleRate)
{
    rate = sampleRate;
    algo->prepareToPlay (sampleRate);
    parameters.clearChangedParameterForAlgo();
}

EngineRig::Stereo EngineRig::process (const std::vector<float>& left, const std::vector<float>& right,
                                      bool hostBypassed, int blockSize)
{
    Stereo out { left, right };
    juce::MidiBuffer midi;

    for (size_t start = 0; start < left.size(); start += static_cast<size_t> (blockSize))
    {
        const auto n = static_cast<int> (std::min (left.size() - start, static_cast<size_t> (blockSize)));
        float* channels[] = { out.left.data() + start, out.right.data() + start };
        juce::AudioBuffer<float> buffer (channels, 2, n);
        algo->processBlock (buffer, midi, hostBypassed);
    }

    return out;
}

void EngineRig::setTransparent()
{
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
    const auto peak = std::max_element (x.begin(), x.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); });
    return static_cast<size_t> (peak - x.begin());
}

double toDb (double gain)
{
    return 20.0 * std::log10 (gain);
}

} // namespace velmora::test
