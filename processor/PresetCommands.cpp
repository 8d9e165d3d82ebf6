// The settings menu's "Load" and "Save": choosing the file is kept apart from reading
// and writing it, which is what the tests drive.
#include "processor/JucePlugin.h"
#include "processor/PresetFile.h"

namespace velmora
{

namespace
{
    const juce::String presetPattern { "*.kdr" };
}

bool JucePlugin::writePresetFile (const juce::File& chosenFile)
{
    juce::MemoryBlock state;
    getStateInformation (state);

    return presetfile::replaceFile (presetfile::withPresetExtension (chosenFile),
                                    [&state] (juce::OutputStream& out) { return out.write (state.getData(), state.getSize()); });
}

bool JucePlugin::readPresetFile (const juce::File& file)
{
    const auto content = presetfile::readWhole (file);
    return content.has_value() && restoreStateFromBinary (content->getData(), content->getSize());
}

void JucePlugin::savePresetToFile()
{
    juce::FileChooser chooser ("Save settings to...", juce::File(), presetPattern, true);

    if (chooser.browseForFileToSave (true))
        writePresetFile (chooser.getResult());
}

void JucePlugin::loadPresetFromFile()
{
    juce::FileChooser chooser ("Open a settings file...", juce::File(), presetPattern, true);

    if (chooser.browseForFileToOpen())
        readPresetFile (chooser.getResult());
}

} // namespace velmora
