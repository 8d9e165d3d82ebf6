/*
 * Points XDG_CONFIG_HOME at a new temporary folder on construction; destruction restores the
 * earlier value or unsets the variable, then deletes the folder and its contents.
 */
#include "support/ScopedConfigHome.h"

#include <cstdlib>

namespace velmora::test
{

ScopedConfigHome::ScopedConfigHome()
    : folder (juce::File::createTempFile ("velmora-config"))
{
    // createTempFile only picks an unused name; this makes the folder exist.
    folder.createDirectory();

    if (const auto* previous = std::getenv ("XDG_CONFIG_HOME"))
    {
        hadPreviousValue = true;
        previousValue = previous;
    }

    ::setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
}

ScopedConfigHome::~ScopedConfigHome()
{
    if (hadPreviousValue)
        ::setenv ("XDG_CONFIG_HOME", previousValue.toRawUTF8(), 1);
    else
        ::unsetenv ("XDG_CONFIG_HOME");

    folder.deleteRecursively();
}

} // namespace velmora::test
