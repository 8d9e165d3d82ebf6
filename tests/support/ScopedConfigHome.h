#pragma once

#include <juce_core/juce_core.h>

namespace velmora::test
{

/** Points $XDG_CONFIG_HOME at a fresh temporary folder for its lifetime, so that
    nothing a test does reaches the user's real settings; restores it afterwards. */
class ScopedConfigHome
{
public:
    ScopedConfigHome();
    ~ScopedConfigHome();

    ScopedConfigHome (const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator= (const ScopedConfigHome&) = delete;

    const juce::File& getFolder() const noexcept { return folder; }

private:
    juce::File folder;
    juce::String previousValue;
    bool hadPreviousValue = false;
};

} // namespace velmora::test
