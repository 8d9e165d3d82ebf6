#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora
{

/** Where the user guide of the running plug-in lies.

    The build puts the PDF into every format's bundle, so it is found from the binary
    that is running this code:
    - VST3: <name>.vst3/Contents/x86_64-linux/<name>.so -> <name>.vst3/Contents/Resources/
    - LV2: <name>.lv2/<name>.so -> <name>.lv2/
    - Standalone (and anything else): beside the executable.
    Working from the binary rather than from the bundle's expected name keeps the guide
    reachable when the user renames a bundle.
*/
class HelpDocument
{
public:
    /** The product name with blanks made underscores, then ".pdf". */
    static juce::String getFileName (const juce::String& productName);

    /** The document for a binary of the given format at the given place. */
    static juce::File locate (juce::AudioProcessor::WrapperType format,
                              const juce::File& runningBinary,
                              const juce::String& productName);

    /** The binary that holds this code: the shared object for a plug-in, the executable
        for the standalone application. */
    static juce::File getRunningBinary (juce::AudioProcessor::WrapperType format);

    /** The document of the running processor. */
    static juce::File find (const juce::AudioProcessor& processor);
};

} // namespace velmora
