/*
 * Turns the stored parameters into an EngineSettings record on the message thread and publishes it
 * through a triple buffer for the audio thread. Every change to the control record goes through
 * apply with controlLock held. apply computes the oversampling first, because attack, release and
 * crossover read that record's oversampled rate. The timer maps the single change marker to the
 * parts it affects. Meanwhile settingsForBlock lets the audio thread recompute a private copy, so
 * that no block waits for a tick.
 */
#include "engine/Algo.h"

#include "engine/ParameterLimits.h"

#include <cmath>

namespace velmora
{

namespace
{
    constexpr double logOnePercent = LaneDetector::logOnePercent;
    constexpr double nepersPerDb = LaneDetector::nepersPerDb;

    constexpr double levelAverageTime = 20.0;       // s
    constexpr double feedbackReleaseTime = 0.2;     // s
    constexpr double amplitudeReleaseTime = 0.014;  // s
    constexpr double gainSmoothingTime = 0.02;      // s
    constexpr double holdTime = 0.01;               // s

    /** A one-pole coefficient that falls to 1 % of a step in the given number of samples. */
    double onePole (double samples) noexcept
    {
        return std::exp (logOnePercent / samples);
    }

    double gainFromDb (double db) noexcept
    {
        // The dB value is held to the engine's range first. With nepers per dB being ln 10 / 20, 6
        // dB gives about 1.995.
        return std::exp (limits::gainDb (db) * nepersPerDb);
    }
} // namespace

Algo::Algo (EngineParameters& p, LatencyReporter reporter, double initialSampleRate)
    : parameters (p),
      reportLatency (std::move (reporter)),
      signalPath (p)
{
    {
        const juce::ScopedLock sl (controlLock);
        control.hostSampleRate = limits::sampleRate (initialSampleRate);
        control.gainSmoothingCoefficient = onePole (gainSmoothingTime * control.hostSampleRate);
        apply ({ everything, -1 });
    }

    // The first block then starts at the target gains instead of ramping up to them from the
    // signal path's defaults.
    signalPath.snapGains (control.outputGainTarget, control.makeupGainTarget);
    startTimer (timerIntervalMs);
}

Algo::~Algo()
{
    stopTimer();
}

//==============================================================================
void Algo::prepareToPlay (double sampleRate)
{
    const juce::ScopedLock sl (controlLock);

    control.hostSampleRate = limits::sampleRate (sampleRate);
    control.gainSmoothingCoefficient = onePole (gainSmoothingTime * control.hostSampleRate);
    // For example, 44.1 and 48 kHz give 8x, 88.2 and 96 kHz give 4x, and 192 kHz gives 2x, so the
    // oversampled rate stays between about 350 and 400 kHz for these rates. The automatic index
    // applies only when the upsampling parameter is out of range (see computeOversampling).
    autoOversamplingIndex = control.hostSampleRate < 50000.0 ? upsampling8x : (control.hostSampleRate < 100000.0 ? upsampling4x : upsampling2x);

    // Attack and release are not listed because computeOversampling recomputes them for every
    // band.
    apply ({ oversampling | outputGain | makeupGain | gainCurve | crossover, -1 });

    // The host is not processing now, so the audio side may be set up from here. The
    // first block then starts with the gains at the targets it is given, which may
    // come from a state restored after this.
    const auto& settings = published.read();
    signalPath.reset (settings);
}

void Algo::resetMeters() noexcept
{
    for (auto& meter : parameters.meterValues)
        meter = 0.0f;
}

//==============================================================================
void Algo::timerCallback()
{
    // Taking the marker before recomputing means a change that arrives meanwhile marks
    // again and is picked up by the next tick instead of being cleared unseen.
    const auto marker = parameters.changedParameterForAlgo.update ([] (int32_t) { return int32_t { noParameterChanged }; });

    // A negative marker means that nothing has changed since the last tick, so no record is
    // published.
    if (marker < 0)
        return;

    const juce::ScopedLock sl (controlLock);
    apply (actionForMarker (marker));
}

void Algo::takeUpAllParameters()
{
    const juce::ScopedLock sl (controlLock);
    apply ({ everything, -1 });
}

// Maps one parameter index to the parts it affects and the band it belongs to. Each band has two
// knee parameters next to each other, so fxKnee11 + 3 gives band (3 / 2) = 1. An index at or past
// numParameters, or one in the listen, solo or enable range, recomputes everything.
Algo::MarkerAction Algo::actionForMarker (int marker) noexcept
{
    const auto bandOf = [marker] (int first) { return marker - first; };

    if (marker >= fxRatio1 && marker <= fxRatio3)             return { gainCurve, bandOf (fxRatio1) };
    if (marker >= fxThreshold1 && marker <= fxThreshold3)     return { gainCurve, bandOf (fxThreshold1) };
    if (marker >= fxKnee11 && marker <= fxKnee23)             return { gainCurve, (marker - fxKnee11) / 2 };
    if (marker >= fxAttack1 && marker <= fxAttack3)           return { attack, bandOf (fxAttack1) };
    if (marker >= fxAutoAttack1 && marker <= fxAutoAttack3)   return { attack, bandOf (fxAutoAttack1) };
    if (marker >= fxRelease1 && marker <= fxRelease3)         return { release, bandOf (fxRelease1) };
    if (marker >= fxAutoRelease1 && marker <= fxAutoRelease3) return { release, bandOf (fxAutoRelease1) };
    if (marker == fxFreqCO1 || marker == fxFreqCO2)           return { crossover, -1 };
    if (marker == fxVolGain)                                  return { outputGain, -1 };
    if (marker >= fxVolGainBand1 && marker <= fxVolGainBand3) return { makeupGain, bandOf (fxVolGainBand1) };
    // A new factor changes the oversampled rate, so every rate-dependent part is redone; attack
    // and release follow inside computeOversampling.
    if (marker == fxUpsampling)                               return { oversampling | outputGain | makeupGain | crossover, -1 };
    if (marker == fxListen || (marker >= fxSolo1 && marker <= fxEna3) || marker >= numParameters)
        return { everything, -1 };

    return { nothing, -1 };   // bypass, modes, A/B, styles, links and meter scales are read as they are
}

// The caller holds controlLock. Parts run in the order oversampling, output gain, per-band parts,
// crossover. A band of -1 runs every band, while any other band limits only the per-band parts.
// The whole record is published even when a single band changed.
void Algo::apply (const MarkerAction& action)
{
    if (action.what == nothing)
        return;

    if ((action.what & oversampling) != 0)
        computeOversampling();

    if ((action.what & outputGain) != 0)
        computeOutputGain (control);

    for (size_t b = 0; b < numBands; ++b)
    {
        if (action.band >= 0 && static_cast<size_t> (action.band) != b)
            continue;

        if ((action.what & makeupGain) != 0)  computeMakeupGain (control, b);
        if ((action.what & attack) != 0)      computeAttack (control, b);
        if ((action.what & release) != 0)     computeRelease (control, b);
        if ((action.what & gainCurve) != 0)   computeGainCurve (control, b);
    }

    if ((action.what & crossover) != 0)
        computeCrossover (control);

    publish();
}

//==============================================================================
void Algo::updateOversampling()
{
    const juce::ScopedLock sl (controlLock);
    apply ({ oversampling, -1 });
}

void Algo::updateCrossover()
{
    const juce::ScopedLock sl (controlLock);
    apply ({ crossover, -1 });
}

void Algo::updateGainCurve (int band)
{
    // An unknown band does nothing, and it returns before taking the lock.
    if (! juce::isPositiveAndBelow (band, numBands))
        return;

    const juce::ScopedLock sl (controlLock);
    apply ({ gainCurve, band });
}

double Algo::getGainCurveOutput (int band, double inputDb) const
{
    if (! juce::isPositiveAndBelow (band, numBands))
        return inputDb;

    const juce::ScopedLock sl (controlLock);
    return control.gainCurve[static_cast<size_t> (band)].getOutput (inputDb);
}

EngineSettings Algo::getSettings() const
{
    const juce::ScopedLock sl (controlLock);
    return control;
}

int Algo::getLatencySamples() const
{
    const juce::ScopedLock sl (controlLock);
    return control.getLatencySamples();
}

//==============================================================================
void Algo::computeOversampling()
{
    // Any index outside off .. 8x stands for the automatic choice that prepareToPlay made from the
    // host rate.
    auto index = parameters.upsampling.load();

    if (index < upsamplingOff || index > upsampling8x)
        index = autoOversamplingIndex;

    control.oversamplingIndex = index;
    control.oversamplingFactor = oversamplingFactorOfIndex (index);
    // The filter span is shared by all factors, so a higher factor gives a shorter half length.
    // For example, a factor of 4 gives span / 8.
    control.firHalfLength = oversamplingFilterSpan / (2 * control.oversamplingFactor);

    const auto rate = control.getOversampledRate();
    control.levelAverageCoefficient = onePole (levelAverageTime * rate);
    control.feedbackReleaseCoefficient = onePole (feedbackReleaseTime * rate);
    control.amplitudeReleaseCoefficient = onePole (amplitudeReleaseTime * rate);
    control.samplePeriod = 1.0 / rate;
    control.samplePeriodMs = 1000.0 / rate;
    // At 384 kHz this gives 0.01 × 384000 + 1 = 3841 samples. The + 1 keeps the hold at least one
    // sample long.
    control.holdSamples = static_cast<int32_t> (rate * holdTime) + 1;

    for (size_t b = 0; b < numBands; ++b)
    {
        computeAttack (control, b);
        computeRelease (control, b);
    }

    // The latency is reported on every oversampling computation, including the one in the
    // constructor.
    if (reportLatency != nullptr)
        reportLatency (control.getLatencySamples());
}

void Algo::computeAttack (EngineSettings& s, size_t band) const noexcept
{
    // While auto attack is on, the record keeps whatever coefficient it already had.
    if (parameters.autoAttack[band])
        return;

    const auto ms = limits::attackMs (parameters.attackMs[band]);
    // 0 ms gives a coefficient of 0, which is an instant attack. Otherwise, for example, 10 ms at
    // 384 kHz is 3840 samples.
    s.attackCoefficient[band] = ms == 0.0 ? 0.0 : onePole (ms * s.getOversampledRate() * 0.001);
}

void Algo::computeRelease (EngineSettings& s, size_t band) const noexcept
{
    if (parameters.autoRelease[band])
        return;

    const auto ms = limits::releaseMs (parameters.releaseMs[band]);
    s.releaseCoefficient[band] = onePole (s.getOversampledRate() * 0.001 * ms);
}

void Algo::computeCrossover (EngineSettings& s) const noexcept
{
    const auto rate = s.getOversampledRate();
    // The frequencies are limited against the oversampled rate, because the filters run at that
    // rate.
    s.crossoverHz = { limits::crossoverHz (fxFreqCO1, parameters.crossoverFreq1, rate),
                      limits::crossoverHz (fxFreqCO2, parameters.crossoverFreq2, rate) };
    s.crossover = designCrossover (s.crossoverHz[0], s.crossoverHz[1], rate);
}

void Algo::computeGainCurve (EngineSettings& s, size_t band) const noexcept
{
    s.gainCurve[band].build (limits::ratio (parameters.ratio[band]), parameters.thresholdDb[band],
                                   parameters.knee1[band], parameters.knee2[band]);
}

void Algo::computeOutputGain (EngineSettings& s) const noexcept
{
    // gainDb[0] is the output gain, and gainDb[b + 1] is the makeup gain of band b.
    s.outputGainTarget = gainFromDb (parameters.gainDb[0]);
}

void Algo::computeMakeupGain (EngineSettings& s, size_t band) const noexcept
{
    s.makeupGainTarget[band] = gainFromDb (parameters.gainDb[band + 1]);
}

void Algo::publish()
{
    // The audio thread compares this generation with the base of its own copy to know when to drop
    // that copy.
    ++control.generation;
    published.publish (control);
}

//==============================================================================
void Algo::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&, bool hostBypassed) noexcept
{
    const juce::ScopedNoDenormals noDenormals;

    const auto& publishedSettings = published.read();

    if (buffer.getNumChannels() == 0)
        return;

    // A mono buffer passes a null second channel.
    signalPath.process (buffer.getWritePointer (0),
                        buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr,
                        buffer.getNumSamples(), hostBypassed, settingsForBlock (publishedSettings));
}

const EngineSettings& Algo::settingsForBlock (const EngineSettings& publishedSettings) noexcept
{
    // A record published since the copy was made already holds the timer's results, so the copy is
    // dropped.
    if (publishedSettings.generation != blockSettingsBase)
        blockSettingsInUse = false;

    // While the marker is set, every block recomputes every part except oversampling, from the
    // newest parameters. This keeps the oversampling set-up, and with it the lookahead length, as
    // published.
    if (parameters.changedParameterForAlgo != noParameterChanged)
    {
        blockSettings = publishedSettings;
        blockSettingsBase = publishedSettings.generation;
        blockSettingsInUse = true;

        computeOutputGain (blockSettings);

        for (size_t b = 0; b < numBands; ++b)
        {
            computeMakeupGain (blockSettings, b);
            computeAttack (blockSettings, b);
            computeRelease (blockSettings, b);
            computeGainCurve (blockSettings, b);
        }

        computeCrossover (blockSettings);
    }

    return blockSettingsInUse ? blockSettings : publishedSettings;
}

} // namespace velmora
