#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace velmora::test
{

/** The plug-in's own state element inside a hosted instance's state. Both the VST3 and
    the LV2 hosting classes keep the plug-in's chunk base64-encoded inside their own
    form (a binary XML block, a Turtle text); this finds it there. */
std::unique_ptr<juce::XmlElement> findEmbeddedStateElement (const juce::MemoryBlock& hostState);

/** The hosted state with the plug-in's element changed by edit, re-encoded in place;
    an empty block when the host state holds no chunk of the plug-in. */
juce::MemoryBlock editEmbeddedStateElement (const juce::MemoryBlock& hostState,
                                            const std::function<void (juce::XmlElement&)>& edit);

} // namespace velmora::test
