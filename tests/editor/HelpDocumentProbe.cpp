// A shared object that asks the help document's locator where the guide is, the way the
// code does inside a plug-in's binary. HelpDocumentTest loads it from inside made-up
// bundles to see that the answer follows the shared object, not the program loading it.
#include "editor/HelpDocument.h"

#include <string>

extern "C" __attribute__ ((visibility ("default"))) const char* velmoraProbeHelpDocument (int format)
{
    static std::string answer;
    const auto wrapperType = static_cast<juce::AudioProcessor::WrapperType> (format);
    answer = velmora::HelpDocument::locate (wrapperType,
                                            velmora::HelpDocument::getRunningBinary (wrapperType),
                                            "Velmora Multiband Compressor").getFullPathName().toStdString();
    return answer.c_str();
}
