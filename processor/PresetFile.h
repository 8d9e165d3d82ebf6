#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

namespace velmora::presetfile
{

/** Neither a preset nor a state block is ever near this size (a real one is a few
    kilobytes); anything larger is refused before it is read whole. */
constexpr size_t maxBytes = size_t { 1 } << 20;

/** The file a preset is saved as: the chosen one when its path ends with ".kdr" in
    any case, otherwise the chosen path with ".kdr" appended ("Drums.txt.kdr"). */
juce::File withPresetExtension (const juce::File& chosen);

/** Writes a new file beside the target and moves it over the target only once the
    writer has succeeded, so a failed save leaves the old file as it was.
    The writer returns false when it could not write everything. */
bool replaceFile (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writer);

/** The file's whole content, or nothing when it cannot be opened or holds more than
    maxBytes. */
std::optional<juce::MemoryBlock> readWhole (const juce::File& file);

} // namespace velmora::presetfile
