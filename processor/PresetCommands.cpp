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
    // The chooser returns at once; it belongs to the processor, so its answer can only
    // arrive while the processor exists, whatever happens to the editor meanwhile.
    presetChooser = std::make_unique<juce::FileChooser> ("Save settings to...", juce::File(), presetPattern, true);

    constexpr auto flags = juce::FileBrowserComponent::saveMode
                         | juce::FileBrowserComponent::canSelectFiles
                         | juce::FileBrowserComponent::warnAboutOverwriting;

    presetChooser->launchAsync (flags, [this] (const juce::FileChooser& chooser)
    {
        if (const auto chosen = chooser.getResult(); chosen != juce::File())
            writePresetFile (chosen);
    });
}

void JucePlugin::loadPresetFromFile()
{
    presetChooser = std::make_unique<juce::FileChooser> ("Open a settings file...", juce::File(), presetPattern, true);

    constexpr auto flags = juce::FileBrowserComponent::openMode
                         | juce::FileBrowserComponent::canSelectFiles;

    presetChooser->launchAsync (flags, [this] (const juce::FileChooser& chooser)
    {
        if (const auto chosen = chooser.getResult(); chosen != juce::File())
            readPresetFile (chosen);
    });
}

} // namespace velmora
