// Draws the editor's embedded pictures and writes them as PNG files into the folder named
// on the command line (resources/images when regenerating the committed files).

#include "ResourceImages.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <output folder>\n";
        return 2;
    }

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    for (const auto& resource : velmora::getResourceImages())
    {
        const auto file = folder.getChildFile (resource.fileName);

        if (! velmora::writePngFile (resource.draw(), resource.layout, file))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }

    return 0;
}
