// libFuzzer target: any bytes handed to the processor as a host's state chunk.
// Besides crashes, leaks and hangs it checks what a restore promises: a refused block
// changes nothing, an accepted one leaves only finite values in the stores and
// processing produces finite, bounded audio.
#include "engine/Algo.h"
#include "processor/JucePlugin.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{

void require (bool condition)
{
    if (! condition)
        std::abort();
}

struct FuzzedProcessor
{
    static constexpr int blockSize = 64;

    /** Far above what the greatest boost the engine allows makes of a full-scale input. */
    static constexpr float outputBound = 1.0e6f;

    FuzzedProcessor()
    {
        plugin.prepareToPlay (48000.0, blockSize);
        plugin.getStateInformation (startingState);
    }

    void restoreAndCheck (const uint8_t* data, size_t size)
    {
        // Every input starts from the same state, so an input's effect shows on its own.
        require (plugin.restoreStateFromBinary (startingState.getData(), startingState.getSize()));
        plugin.clearChangedParameterForAlgo();
        plugin.clearChangedParameterForEditor();

        juce::MemoryBlock before;
        plugin.getStateInformation (before);

        if (! plugin.restoreStateFromBinary (data, size))
        {
            juce::MemoryBlock after;
            plugin.getStateInformation (after);
            require (after == before);
            require (plugin.getChangedParameterForAlgo() == velmora::noParameterChanged);
            require (plugin.getChangedParameterForEditor() == velmora::noParameterChanged);
            return;
        }

        require (plugin.getChangedParameterForAlgo() == velmora::severalParametersChanged);
        checkStoredSets();
        checkAudio();
    }

    void checkStoredSets() const
    {
        for (size_t i = 0; i < velmora::numParameters; ++i)
        {
            for (const float value : { plugin.storedSetA[i].load(), plugin.storedSetB[i].load() })
                require (value >= 0.0f && value <= 1.0f);
        }
    }

    void checkAudio()
    {
        // The engine's coefficient timer tick takes the restored values up.
        plugin.getAlgo()->timerCallback();

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < blockSize; ++n)
                buffer.setSample (ch, n, 0.9f * std::sin (0.3f * static_cast<float> (n + ch)));

        plugin.processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < blockSize; ++n)
                require (std::isfinite (buffer.getSample (ch, n)) && std::abs (buffer.getSample (ch, n)) < outputBound);
    }

    velmora::JucePlugin plugin;
    juce::MemoryBlock startingState;
};

FuzzedProcessor* fuzzed = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The processor opens the per-user settings file: keep it in a folder of its own.
    const auto configFolder = juce::File::createTempFile ("velmora-fuzz-config");
    configFolder.createDirectory();
    ::setenv ("XDG_CONFIG_HOME", configFolder.getFullPathName().toRawUTF8(), 1);

    juce::initialiseJuce_GUI();
    fuzzed = new FuzzedProcessor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    fuzzed->restoreAndCheck (data, size);
    return 0;
}
