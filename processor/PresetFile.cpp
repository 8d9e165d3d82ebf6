#include "processor/PresetFile.h"

namespace velmora::presetfile
{

juce::File withPresetExtension (const juce::File& chosen)
{
    const auto path = chosen.getFullPathName();

    if (path.toLowerCase().endsWith (".kdr"))
        return chosen;

    return juce::File (path + ".kdr");
}

bool replaceFile (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writer)
{
    // The temporary file lies in the target's folder, so the final move is a rename
    // on the same file system; it is deleted again when anything fails.
    const juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        juce::FileOutputStream out (temporary.getFile(), 32768);

        if (! out.openedOk() || ! writer (out))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}

std::optional<juce::MemoryBlock> readWhole (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > static_cast<juce::int64> (maxBytes))
        return std::nullopt;

    juce::FileInputStream in (file);

    if (in.failedToOpen())
        return std::nullopt;

    // Reads one byte beyond the limit, so that a file that grew after the size check
    // is refused as well.
    juce::MemoryBlock content;
    in.readIntoMemoryBlock (content, static_cast<ssize_t> (maxBytes + 1));

    if (content.getSize() > maxBytes)
        return std::nullopt;

    return content;
}

} // namespace velmora::presetfile
