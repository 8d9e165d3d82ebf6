// usage: velmora_editor_picture <output.png> [width height]

#include "EditorPicture.h"

#include <juce_events/juce_events.h>

#include <iostream>

// Renders the editor at the size given on the command line, or 780 by 562 when only a path is
// given, and saves it as a PNG under the working directory. Any old file is deleted first, since
// FileOutputStream appends. Exits 2 on a wrong argument count and 1 when writing fails.
int main (int argc, char** argv)
{
    if (argc != 2 && argc != 4)
    {
        std::cerr << "usage: velmora_editor_picture <output.png> [width height]\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const auto width = argc == 4 ? std::atoi (argv[2]) : 780;
    const auto height = argc == 4 ? std::atoi (argv[3]) : 562;

    const auto image = velmora::renderEditorWithSignal (width, height);

    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    file.deleteFile();
    juce::FileOutputStream out (file);

    if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, out))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
