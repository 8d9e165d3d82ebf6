#pragma once

#include "processor/ParameterModel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>

namespace velmora
{

class Algo;

/** The processor a host loads: the 52 parameters, the A/B stores, the settings file
    and the state, with thin host callbacks that hand the audio to the engine.

    It speaks the framework's index-based parameter interface, which the plug-in
    wrappers map onto each format's own parameters (identifiers "0" to "51").
*/
class JucePlugin : public juce::AudioProcessor,
                   public ParameterModel
{
public:
    JucePlugin();
    ~JucePlugin() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    void reset() override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    // The framework's index-based parameter interface. It is deprecated in JUCE, but
    // it is what the parameters of this plug-in are defined by.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    juce::String getParameterID (int index) override;
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    float getParameterDefaultValue (int index) override;
    void setParameter (int index, float newValue) override;
    bool isMetaParameter (int index) const override;
    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;
    bool silenceInProducesSilenceOut() const override;
    using juce::AudioProcessor::getParameterName;
    using juce::AudioProcessor::getParameterText;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    //==============================================================================
    /** The whole state as one element: every parameter's unit value and both A/B sets. */
    juce::XmlElement createStateXml() const;

    /** Reads every attribute that is there; a missing one leaves its member unchanged. */
    void readStateXml (const juce::XmlElement& element);

    /** setStateInformation that tells whether the block was taken. A refused block
        (wrong form, foreign element, hostile text) changes nothing at all. */
    bool restoreStateFromBinary (const void* data, size_t sizeInBytes);

    /** Asks for a file and saves the state there once it is chosen; returns at once.
        Cancelling or failing changes nothing. */
    void savePresetToFile();

    /** Asks for a preset file and restores the state from it once it is chosen; returns
        at once. Failures are silent. */
    void loadPresetFromFile();

    /** Writes the state to the chosen file, ".kdr" added unless the name ends with it.
        The old file is replaced only once the new one is completely written. */
    bool writePresetFile (const juce::File& chosenFile);

    /** Restores the state from a preset file; false (and nothing changed) when it
        cannot be read, is too large or is not a state of this plug-in. */
    bool readPresetFile (const juce::File& file);

    /** How often the meters were reset since the processor was made. An open editor
        empties its bars when this changes; no other thread ever touches the editor. */
    unsigned int getMeterResetCount() const noexcept { return meterResets.load (std::memory_order_acquire); }

    juce::PropertiesFile* getSettings() const noexcept { return settings.get(); }

    /** The compressor engine (for the editor's gain-curve graph). */
    Algo* getAlgo() const noexcept { return algo.get(); }

    //==============================================================================
    int editorWidth = 0;
    int editorHeight = 0;

    /** Normalised values of the set that is not live (entry fxEnaAB is never used). */
    std::array<RelaxedAtomic<float>, numParameters> storedSetB;
    std::array<RelaxedAtomic<float>, numParameters> storedSetA;

private:
    void fillStoredSetsFromLiveValues();
    void reportRestoredParametersToHost();
    bool isStaleHostValueAfterRestore() const noexcept;
    void clearOutputsBeyondInputs (juce::AudioBuffer<float>& buffer) const;

    std::unique_ptr<juce::PropertiesFile> settings;
    std::unique_ptr<Algo> algo;
    std::unique_ptr<juce::FileChooser> presetChooser;
    std::atomic<unsigned int> meterResets { 0 };

    /** Hosts hand their parameter changes over with a block, before it is processed
        (LV2 at the start of its run, VST3 with the process call, which JUCE's VST3 host
        lets run while it restores a state). Changes the host queued before a restore
        would then arrive after it and undo it, parameter by parameter. While a restore
        during playback runs, and after it until a block starts, the host's values are
        dropped: the restore wins. A restore into an instance that has not played yet is
        a host setting up (JUCE's LV2 host restores the old instance's state into a new
        one whenever it prepares), and the values it then hands over are newer. */
    enum RestoreGuard : int
    {
        noRestorePending,
        restoring,
        restoredAwaitingBlock
    };

    void endRestoreGuardAtBlockStart() noexcept;

    std::atomic<int> restoreGuard { noRestorePending };
    std::atomic<bool> hasPlayed { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JucePlugin)
};

} // namespace velmora
