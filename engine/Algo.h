#pragma once

#include "engine/EngineParameters.h"
#include "engine/EngineSettings.h"
#include "engine/LockFreeTripleBuffer.h"
#include "engine/SignalPath.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <functional>

namespace velmora
{

/** The compressor engine.

    The message thread turns parameter changes into coefficients, curves and gain
    targets (from the 50 ms timer, or all at once when the host prepares or a state is
    restored) and publishes them whole; the audio thread processes blocks with the
    newest published set, and takes up changes the timer has not reached yet at the
    start of each block, so automation lands with the block it was written for however
    fast the host renders. The
    length of the lookahead ring follows the oversampling factor as part of that set.

    The engine reads the parameters as they are stored and holds every value
    to a range in which its filters and envelopes stay stable, so no setting, however it
    got there, makes the output infinite or NaN.
*/
class Algo : private juce::Timer
{
public:
    /** Told the latency in host samples whenever the oversampling set-up is computed. */
    using LatencyReporter = std::function<void (int)>;

    /** Computes everything for the given host sample rate (0 or another rate no host
        uses counts as 44.1 kHz until prepareToPlay) and starts the timer. */
    Algo (EngineParameters& parameters, LatencyReporter reportLatency, double initialSampleRate);
    ~Algo() override;

    Algo (const Algo&) = delete;
    Algo& operator= (const Algo&) = delete;

    /** Recomputes everything for the rate and starts the signal from silence. Must not
        run at the same time as processBlock (hosts never prepare while processing). */
    void prepareToPlay (double sampleRate);

    /** Sets the 14 meter values to 0. */
    void resetMeters() noexcept;

    /** Turns the processor's change marker into new coefficients (every 50 ms). */
    void timerCallback() override;

    /** Computes everything from the parameters now and publishes it, so that a restored
        state or a loaded preset is in force from the next block, whenever the timer
        runs. The change markers stay as they are. */
    void takeUpAllParameters();

    void updateOversampling();
    void updateCrossover();
    void updateGainCurve (int band);

    /** Audio thread: processes channels 0 and 1 in place. Allocates, locks and waits
        for nothing. Parameter changes still waiting for the timer are taken up at the
        start of the block (see settingsForBlock). */
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool hostBypassed) noexcept;

    /** The band's transfer curve (input dB to output dB), as the graph draws it. An
        unknown band gives the input back. */
    double getGainCurveOutput (int band, double inputDb) const;

    /** A copy of the settings as last computed (for inspection). */
    EngineSettings getSettings() const;

    int getLatencySamples() const;

    /** The processor level the sample loop runs at (the highest the processor has,
        unless told otherwise; a level it lacks is ignored). Not while processing. */
    void useProcessorLevel (SignalPath::Level level) noexcept { signalPath.useLevel (level); }
    SignalPath::Level getProcessorLevel() const noexcept   { return signalPath.getLevel(); }
    /** See SignalPath::setGainStepDb. */
    void setGainStepDb (double stepDb) noexcept             { signalPath.setGainStepDb (stepDb); }

    static constexpr int timerIntervalMs = 50;

private:
    /** What a change of one parameter index makes the timer recompute. */
    enum Recompute : unsigned
    {
        nothing          = 0,
        gainCurve        = 1u << 0,
        attack           = 1u << 1,
        release          = 1u << 2,
        crossover        = 1u << 3,
        outputGain       = 1u << 4,
        makeupGain       = 1u << 5,
        oversampling     = 1u << 6,
        everything       = gainCurve | attack | release | crossover | outputGain | makeupGain | oversampling
    };

    struct MarkerAction
    {
        unsigned what = nothing;
        int band = -1;   // -1: every band
    };

    static MarkerAction actionForMarker (int marker) noexcept;
    void apply (const MarkerAction& action);

    // Computation steps. Oversampling works on the control copy (the caller holds
    // controlLock and publishes); the others compute into the record they are given and
    // read nothing but the parameters and that record's oversampling set-up, so the
    // audio thread may run them on a copy of its own.
    void computeOversampling();
    void computeCrossover (EngineSettings& s) const noexcept;
    void computeGainCurve (EngineSettings& s, size_t band) const noexcept;
    void computeAttack (EngineSettings& s, size_t band) const noexcept;
    void computeRelease (EngineSettings& s, size_t band) const noexcept;
    void computeOutputGain (EngineSettings& s) const noexcept;
    void computeMakeupGain (EngineSettings& s, size_t band) const noexcept;
    void publish();

    /** Audio thread: the settings a block works with. While the change marker shows
        changes the timer has not taken up yet, the newest published record with every
        parameter but the oversampling computed afresh, in a copy of the audio thread's
        own; that copy stays in use until the timer publishes a newer record. A host that
        renders faster than real time (export, freewheel) runs many blocks between two
        timer ticks, or none at all, and its automation must still land where it was
        written. */
    const EngineSettings& settingsForBlock (const EngineSettings& publishedSettings) noexcept;

    EngineParameters& parameters;
    LatencyReporter reportLatency;

    mutable juce::CriticalSection controlLock;
    EngineSettings control;
    int32_t autoOversamplingIndex = upsampling8x;

    LockFreeTripleBuffer<EngineSettings> published;
    SignalPath signalPath;

    // The audio thread's own settings (see settingsForBlock).
    EngineSettings blockSettings;
    uint64_t blockSettingsBase = 0;
    bool blockSettingsInUse = false;

    JUCE_LEAK_DETECTOR (Algo)
};

} // namespace velmora
