#include "support/ScopedConfigHome.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // Every processor opens the per-user settings file; keep the real one out of reach.
    const velmora::test::ScopedConfigHome configHome;
    const juce::ScopedJuceInitialiser_GUI juce;

    return RUN_ALL_TESTS();
}
