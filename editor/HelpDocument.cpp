#include "editor/HelpDocument.h"

namespace velmora
{

juce::String HelpDocument::getFileName (const juce::String& productName)
{
    return productName.replaceCharacter (' ', '_') + ".pdf";
}

juce::File HelpDocument::locate (juce::AudioProcessor::WrapperType format,
                                 const juce::File& runningBinary,
                                 const juce::String& productName)
{
    const auto fileName = getFileName (productName);
    const auto binaryFolder = runningBinary.getParentDirectory();

    switch (format)
    {
        case juce::AudioProcessor::wrapperType_VST3:
            // The binary sits in Contents/<architecture>/, the resources in Contents/Resources/.
            return binaryFolder.getParentDirectory().getChildFile ("Resources").getChildFile (fileName);

        case juce::AudioProcessor::wrapperType_LV2:
        case juce::AudioProcessor::wrapperType_Standalone:
        default:
            return binaryFolder.getChildFile (fileName);
    }
}

juce::File HelpDocument::getRunningBinary (juce::AudioProcessor::WrapperType format)
{
    // The framework finds the module holding its own code (dladdr), which for a plug-in
    // is the shared object inside the bundle. For an executable that answer comes from
    // argv[0], which is a bare name when it was started through PATH; the kernel's link
    // to the executable is exact.
    if (format == juce::AudioProcessor::wrapperType_Standalone)
        return juce::File::getSpecialLocation (juce::File::hostApplicationPath);

    return juce::File::getSpecialLocation (juce::File::currentApplicationFile);
}

juce::File HelpDocument::find (const juce::AudioProcessor& processor)
{
    return locate (processor.wrapperType, getRunningBinary (processor.wrapperType), processor.getName());
}

} // namespace velmora
