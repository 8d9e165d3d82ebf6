#pragma once

#include "processor/JucePlugin.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <array>
#include <cstring>

namespace velmora::test
{

/** A block in the framework's binary form around any text: magic, length, text, zero.
    The length field can be given to build inconsistent blocks. */
inline juce::MemoryBlock binaryBlock (const juce::String& text, std::optional<uint32_t> lengthField = std::nullopt)
{
    const auto utf8 = text.toStdString();
    juce::MemoryBlock block;
    const auto magic = juce::ByteOrder::swapIfBigEndian (uint32_t { 0x21324356 });
    const auto length = juce::ByteOrder::swapIfBigEndian (lengthField.value_or (static_cast<uint32_t> (utf8.size())));
    block.append (&magic, 4);
    block.append (&length, 4);
    block.append (utf8.data(), utf8.size());
    block.append ("", 1);
    return block;
}

inline juce::MemoryBlock binaryBlock (const juce::XmlElement& element)
{
    return binaryBlock (element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
}

/** The text part of a block written by the processor. */
inline juce::String textOf (const juce::MemoryBlock& block)
{
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, static_cast<int> (block.getSize()) - 9);
}

/** Everything a restore may change: the state as written, both markers, and entry 34
    of both stores, which the state never carries. */
struct ProcessorSnapshot
{
    juce::MemoryBlock state;
    int markerForAlgo = 0;
    int markerForEditor = 0;
    std::array<float, 2> abSwitchEntries {};

    explicit ProcessorSnapshot (JucePlugin& plugin)
        : markerForAlgo (plugin.getChangedParameterForAlgo()),
          markerForEditor (plugin.getChangedParameterForEditor()),
          abSwitchEntries { plugin.storedSetA[fxEnaAB].load(), plugin.storedSetB[fxEnaAB].load() }
    {
        plugin.getStateInformation (state);
    }

    bool operator== (const ProcessorSnapshot& other) const
    {
        return state == other.state && markerForAlgo == other.markerForAlgo
            && markerForEditor == other.markerForEditor && abSwitchEntries == other.abSwitchEntries;
    }
};

/** Moves every parameter and every stored entry away from its default, each to its
    own value, and clears both markers: a restore that changes anything shows. */
inline void makeEveryValueDistinct (JucePlugin& plugin)
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (int i = 0; i < numParameters; ++i)
        plugin.setParameter (i, 0.13f + 0.0137f * static_cast<float> (i));
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    for (size_t i = 0; i < numParameters; ++i)
    {
        plugin.storedSetA[i] = 0.9f - 0.011f * static_cast<float> (i);
        plugin.storedSetB[i] = 0.05f + 0.017f * static_cast<float> (i);
    }

    plugin.clearChangedParameterForAlgo();
    plugin.clearChangedParameterForEditor();
}

/** Every parameter (as the host sees it, so doubles to float precision: the framework
    reads numbers back to about 17 digits) and every stored entry but fxEnaAB's. */
inline void expectSameState (JucePlugin& actual, JucePlugin& expected)
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (actual.getParameter (i), expected.getParameter (i)) << "parameter " << i;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    for (size_t i = 0; i < numParameters; ++i)
    {
        if (i == fxEnaAB)
            continue;

        EXPECT_EQ (actual.storedSetA[i].load(), expected.storedSetA[i].load()) << "set A entry " << i;
        EXPECT_EQ (actual.storedSetB[i].load(), expected.storedSetB[i].load()) << "set B entry " << i;
    }
}

} // namespace velmora::test
