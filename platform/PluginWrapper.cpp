/*
 * Sits between a host and a juce::AudioProcessor that defines its parameters by index.
 * Construction lists each processor parameter under its decimal index text and then appends a
 * master bypass that the wrapper owns. getValue and setValue send an identifier either to that
 * atomic flag or, through indexOf, to the processor's index. process prepares the processor again
 * when the block length changes, then runs it under the processor's callback lock. setChunk
 * reports each restored value through onParameterReported.
 */
#include "platform/PluginWrapper.h"

namespace velmora
{

// The wrapped processors define their parameters through the framework's index-based
// interface, which JUCE marks as deprecated.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

PluginWrapper::PluginWrapper (juce::AudioProcessor& processorToWrap)
    : processor (processorToWrap)
{
    registerParameters();
}

void PluginWrapper::registerParameters()
{
    // The identifier is the index itself, so with count parameters the bypass always sits at
    // position count in the list.
    const auto count = processor.getNumParameters();

    for (int i = 0; i < count; ++i)
    {
        ParameterInfo info;
        info.identifier = juce::String (i);
        info.name = processor.getParameterName (i, maximumNameLength);
        info.shortName = processor.getParameterName (i, shortNameLength);
        info.defaultValue = processor.getParameterDefaultValue (i);
        info.automatable = processor.isParameterAutomatable (i);
        info.numSteps = processor.getParameterNumSteps (i);
        parameters.push_back (info);
    }

    ParameterInfo bypassInfo;
    bypassInfo.identifier = masterBypassIdentifier;
    bypassInfo.name = masterBypassName;
    // "Master Bypass" cut to the same four characters as the others gives "Mast".
    bypassInfo.shortName = juce::String (masterBypassName).substring (0, shortNameLength);
    bypassInfo.numSteps = 2;
    parameters.push_back (bypassInfo);
}

int PluginWrapper::indexOf (const juce::String& identifier) const
{
    // Only the exact decimal text of an index names a parameter ("07" or " 7" do not).
    const auto index = identifier.getIntValue();

    // "07" parses to 7, but "7" differs from "07", so the result is -1. Text such as "abc" parses
    // to 0 and fails the same way. "52" fails the range check when the processor has 52
    // parameters.
    if (juce::String (index) != identifier || ! juce::isPositiveAndBelow (index, processor.getNumParameters()))
        return -1;

    return index;
}

double PluginWrapper::getValue (const juce::String& identifier) const
{
    if (identifier == masterBypassIdentifier)
        return isMasterBypassed() ? 1.0 : 0.0;

    const auto index = indexOf (identifier);
    // An unknown identifier reads as 0.0 rather than failing.
    return index < 0 ? 0.0 : static_cast<double> (processor.getParameter (index));
}

juce::String PluginWrapper::getDisplayText (const juce::String& identifier) const
{
    // The text is the normalised value that getValue returns, not a value in the processor's own
    // units.
    return juce::String (getValue (identifier), 3);
}

void PluginWrapper::setValue (const juce::String& identifier, double normalisedValue)
{
    if (identifier == masterBypassIdentifier)
    {
        // Only values above one half switch the bypass on, so 0.5 itself is off. The processor is
        // not told; process reads the flag on the next block.
        masterBypass.store (normalisedValue > 0.5, std::memory_order_relaxed);
        return;
    }

    if (const auto index = indexOf (identifier); index >= 0)
        processor.setParameter (index, static_cast<float> (normalisedValue));
}

//==============================================================================
void PluginWrapper::prepare (double sampleRate, int blockSize)
{
    // Both are kept so that process can prepare again at the same rate when only the block size
    // changes.
    preparedSampleRate = sampleRate;
    preparedBlockSize = blockSize;
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

void PluginWrapper::process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // For example, if it was prepared for 512 and a 256-sample block arrives, it is prepared again
    // for 256. Because preparedBlockSize starts at 0, a first non-empty block prepares it even if
    // prepare was never called, at 44100.
    if (buffer.getNumSamples() != preparedBlockSize)
        prepare (preparedSampleRate, buffer.getNumSamples());

    // The lock is held across the whole call, so nothing else holding the processor's callback
    // lock can run while a block is processed.
    const juce::ScopedLock callbackLock (processor.getCallbackLock());

    if (isMasterBypassed())
        processor.processBlockBypassed (buffer, midi);
    else
        processor.processBlock (buffer, midi);
}

//==============================================================================
bool PluginWrapper::getChunk (uint32_t chunkIdentifier, juce::MemoryBlock& destData)
{
    if (chunkIdentifier != stateChunkIdentifier)
        return false;

    processor.getStateInformation (destData);
    return true;
}

bool PluginWrapper::setChunk (uint32_t chunkIdentifier, const void* data, int sizeInBytes)
{
    if (chunkIdentifier != stateChunkIdentifier)
        return false;

    processor.setStateInformation (data, sizeInBytes);

    // Only the processor's indexed parameters are reported. The master bypass is not part of the
    // processor's state, so it keeps its value.
    if (onParameterReported != nullptr)
        for (int i = 0; i < processor.getNumParameters(); ++i)
            onParameterReported (juce::String (i), static_cast<double> (processor.getParameter (i)));

    return true;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

} // namespace velmora
