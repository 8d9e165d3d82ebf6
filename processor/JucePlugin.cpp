/*
 * The processor a host loads: a fixed stereo-in, stereo-out effect whose parameter values live in
 * ParameterModel, are exposed through JUCE's index-based interface, and are rendered by Algo.
 * Construction resets the parameters, copies them into both A/B stored sets, reads the settings
 * file, and finally builds Algo, which reports latency back through setLatencySamples. A restore
 * guard, set by the state restore and cleared at each block start once that restore has finished,
 * makes setParameter drop values that arrive off the message thread in between. Each release bumps
 * a counter that an open editor watches.
 */
#include "processor/JucePlugin.h"

#include "editor/JuceEditor.h"
#include "editor/lookandfeel/VelmoraLookAndFeel.h"
#include "engine/Algo.h"
#include "engine/primitives/SignalPrimitives.h"
#include "processor/SettingsFile.h"

namespace velmora
{

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

JucePlugin::JucePlugin()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // The signal primitives pick their processor level before anything can use them.
    ippInit();

    // The default look and feel is installed globally here, before any editor can be created.
    juce::LookAndFeel::setDefaultLookAndFeel (VelmoraLookAndFeel::getInstance());
    juce::Logger::setCurrentLogger (nullptr);

    resetToDefaults();
    // Both stored sets begin as copies of the default values, taken before anything from the
    // settings file is applied.
    fillStoredSetsFromLiveValues();

    settings = settings::openSettingsFile (getName(), upsampling);
    editorWidth = settings::getIntValue (*settings, settings::settingsKeyEditorWidth, settings::defaultEditorWidth);
    editorHeight = settings::getIntValue (*settings, settings::settingsKeyEditorHeight, settings::defaultEditorHeight);

    markAllParametersChanged();

    // The stored sets were filled before this, so they keep "auto" for oversampling
    // whatever default the user saved.
    upsampling = settings::getIntValue (*settings, settings::settingsKeyDefaultUpsampling, upsampling);

    // The engine is built last, once every parameter and the oversampling default are settled. Its
    // callback lets it change the latency reported to the host at any time.
    algo = std::make_unique<Algo> (*this, [this] (int latency) { setLatencySamples (latency); }, getSampleRate());
}

JucePlugin::~JucePlugin()
{
    // The editor size is written back on destruction, so the next instance opens at the same size.
    settings->setValue (settings::settingsKeyEditorWidth, juce::var (juce::String (editorWidth)));
    settings->setValue (settings::settingsKeyEditorHeight, juce::var (juce::String (editorHeight)));
    algo.reset();
    settings.reset();
}

void JucePlugin::fillStoredSetsFromLiveValues()
{
    // Entry fxEnaAB is skipped, so the A/B switch's own value is never copied into either set.
    for (int i = 0; i < numParameters; ++i)
    {
        if (i == fxEnaAB)
            continue;

        const auto value = getParameter (i);
        storedSetB[static_cast<size_t> (i)] = value;
        storedSetA[static_cast<size_t> (i)] = value;
    }
}

void JucePlugin::reportRestoredParametersToHost()
{
    // The VST3 wrapper reads every value back after a restore by itself; the LV2 wrapper
    // learns of values only through change notifications, so it is told of each one.
    if (wrapperType != wrapperType_LV2)
        return;

    // Every parameter is sent with its current normalised value, not only those the restored state
    // changed.
    for (int i = 0; i < numParameters; ++i)
        sendParamChangeMessageToListeners (i, getParameter (i));
}

//==============================================================================
const juce::String JucePlugin::getName() const { return "Velmora Multiband Compressor"; }

void JucePlugin::prepareToPlay (double sampleRate, int) { algo->prepareToPlay (sampleRate); }

void JucePlugin::releaseResources()
{
    algo->resetMeters();
    // The release increment pairs with the acquire load in getMeterResetCount. A reader that sees
    // the new count also sees everything written before it, including the meter reset.
    meterResets.fetch_add (1, std::memory_order_release);
}

// Returns true only while a guard state is set and the caller is not the message thread. For
// example, a host value handed over on the audio thread during a restore is dropped by
// setParameter.
bool JucePlugin::isStaleHostValueAfterRestore() const noexcept
{
    // The wrappers hand the host's values over on the audio thread; the editor's changes
    // come on the message thread and always count.
    return restoreGuard.load() != noRestorePending && ! juce::MessageManager::existsAndIsCurrentThread();
}

void JucePlugin::endRestoreGuardAtBlockStart() noexcept
{
    // Once this is set, later restores guard. A restore before the first block does not.
    hasPlayed = true;

    // Only a restore that has finished ends here; one still running goes on guarding.
    auto finished = static_cast<int> (restoredAwaitingBlock);
    // Only restoredAwaitingBlock becomes noRestorePending. A guard still at restoring is left as
    // it is, and the failed exchange merely overwrites the local copy.
    restoreGuard.compare_exchange_strong (finished, noRestorePending);
}

void JucePlugin::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    endRestoreGuardAtBlockStart();
    // The two block callbacks differ only in the flag passed to the engine: false here, true in
    // processBlockBypassed.
    algo->processBlock (buffer, midi, false);
    clearOutputsBeyondInputs (buffer);
}

void JucePlugin::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    endRestoreGuardAtBlockStart();
    algo->processBlock (buffer, midi, true);
    clearOutputsBeyondInputs (buffer);
}

void JucePlugin::clearOutputsBeyondInputs (juce::AudioBuffer<float>& buffer) const
{
    // With the only supported layout, two in and two out, this range is empty. It clears channels
    // only when outputs outnumber inputs, and never beyond the buffer's own channel count.
    const auto lastChannel = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    for (auto channel = getTotalNumInputChannels(); channel < lastChannel; ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}

bool JucePlugin::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Exactly one stereo input bus and one stereo output bus are accepted. Mono, surround or an
    // extra bus is refused.
    return layouts.inputBuses.size() == 1
        && layouts.outputBuses.size() == 1
        && layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

double JucePlugin::getTailLengthSeconds() const { return 0.0; }
bool JucePlugin::acceptsMidi() const            { return false; }
bool JucePlugin::producesMidi() const           { return false; }

// A reset clears only the meters; parameter values are untouched.
void JucePlugin::reset() { algo->resetMeters(); }

juce::AudioProcessorEditor* JucePlugin::createEditor() { return new JuceEditor (*this); }
bool JucePlugin::hasEditor() const                      { return true; }

// No programs are offered: the count is 0 and selecting or renaming one does nothing.
int JucePlugin::getNumPrograms()                                { return 0; }
int JucePlugin::getCurrentProgram()                             { return 0; }
void JucePlugin::setCurrentProgram (int)                        {}
const juce::String JucePlugin::getProgramName (int)             { return {}; }
void JucePlugin::changeProgramName (int, const juce::String&)   {}

//==============================================================================
int JucePlugin::getNumParameters()                          { return numParameters; }
const juce::String JucePlugin::getParameterName (int index) { return getHostName (index); }
float JucePlugin::getParameter (int index)                  { return getNormalisedValue (index); }

// Under LV2, index 5 becomes "p05" and 12 becomes "p12"; other formats get plain "5" and "12".
juce::String JucePlugin::getParameterID (int index)
{
    // LV2 names parameters by IRIs, which must not start with a digit ("0" and "10"
    // would both become "_" there); hosts list them in IRI order, hence two digits.
    if (wrapperType == wrapperType_LV2)
        return "p" + juce::String (index).paddedLeft ('0', 2);

    return juce::String (index);
}

float JucePlugin::getParameterDefaultValue (int index)      { return getDefaultNormalisedValue (index); }
void JucePlugin::setParameter (int index, float newValue)
{
    // Values from the editor on the message thread always apply. A host value arriving elsewhere
    // while a restore is guarded is dropped, and the restored value stands.
    if (! isStaleHostValueAfterRestore())
        setNormalisedValue (index, newValue);
}

bool JucePlugin::isMetaParameter (int) const                { return false; }

const juce::String JucePlugin::getParameterText (int index)
{
    // Shows the normalised value to two decimals; the wrapper's three-decimal text is its own.
    return juce::String (getParameter (index), 2);
}

// Channels are named by their 1-based number, so "1" and "2".
const juce::String JucePlugin::getInputChannelName (int channelIndex) const  { return juce::String (channelIndex + 1); }
const juce::String JucePlugin::getOutputChannelName (int channelIndex) const { return juce::String (channelIndex + 1); }
bool JucePlugin::isInputChannelStereoPair (int) const                         { return true; }
bool JucePlugin::isOutputChannelStereoPair (int) const                        { return true; }
bool JucePlugin::silenceInProducesSilenceOut() const                          { return false; }

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

} // namespace velmora

// Each call makes a new processor for the format wrapper, which owns and deletes it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new velmora::JucePlugin();
}
