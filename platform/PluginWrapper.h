#pragma once

#include "platform/FourCharCode.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <vector>

namespace velmora
{

/** Drives a processor the way the original format's wrapper does.

    It registers the processor's index-based parameters (identifier "0", "1", ...,
    name cut to 31 characters and short name to 4, default, shown as the normalised
    value with three decimals), adds the host's own "Master Bypass", routes processing
    to processBlockBypassed while that is on, holds the processor's callback lock
    around every processing call, prepares the processor again when the block size
    changes, and keeps the state as the single chunk 'juce', reporting every
    parameter's value back to the host after a restore.
*/
class PluginWrapper
{
public:
    struct ParameterInfo
    {
        juce::String identifier;
        juce::String name;
        juce::String shortName;
        float defaultValue = 0.0f;
        bool automatable = true;
        int numSteps = 0;
    };

    static constexpr const char* masterBypassIdentifier = "MasterBypassID";
    static constexpr const char* masterBypassName = "Master Bypass";
    static constexpr uint32_t stateChunkIdentifier = fourCharCode ("juce");
    static constexpr int maximumNameLength = 31;
    static constexpr int shortNameLength = 4;

    explicit PluginWrapper (juce::AudioProcessor& processorToWrap);

    /** The processor's parameters in index order, then the master bypass. */
    const std::vector<ParameterInfo>& getParameters() const noexcept { return parameters; }

    /** The host's view of a parameter, by identifier; 0 for an unknown identifier. */
    double getValue (const juce::String& identifier) const;
    juce::String getDisplayText (const juce::String& identifier) const;

    /** Host automation; an unknown identifier is ignored. */
    void setValue (const juce::String& identifier, double normalisedValue);

    bool isMasterBypassed() const noexcept { return masterBypass.load (std::memory_order_relaxed); }

    //==============================================================================
    void prepare (double sampleRate, int blockSize);
    void process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);

    //==============================================================================
    std::vector<uint32_t> getChunkIdentifiers() const { return { stateChunkIdentifier }; }

    /** Fills destData with the chunk; false for an unknown chunk identifier. */
    bool getChunk (uint32_t chunkIdentifier, juce::MemoryBlock& destData);

    /** Restores the chunk and reports every parameter; false for an unknown identifier. */
    bool setChunk (uint32_t chunkIdentifier, const void* data, int sizeInBytes);

    /** Called for every parameter after a restore, as the host is told its value. */
    std::function<void (const juce::String& identifier, double normalisedValue)> onParameterReported;

private:
    int indexOf (const juce::String& identifier) const;
    void registerParameters();

    juce::AudioProcessor& processor;
    std::vector<ParameterInfo> parameters;
    std::atomic<bool> masterBypass { false };
    double preparedSampleRate = 44100.0;
    int preparedBlockSize = 0;
};

} // namespace velmora
