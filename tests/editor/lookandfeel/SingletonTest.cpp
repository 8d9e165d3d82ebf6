/*
 * Checks the process-wide VelmoraLookAndFeel returned by getInstance. The tests cover: the same
 * object on every call and across threads, a fresh object after delete, no effect from other
 * objects of the class, and that constructing a JucePlugin installs the instance as JUCE's default
 * look-and-feel. The fixture's SetUp deletes whatever getInstance returns, so each test begins
 * with no instance. This relies on deletion letting the next call build a new one, which the third
 * test verifies.
 */
#include "editor/lookandfeel/PosedLookAndFeel.h"
#include "processor/JucePlugin.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace velmora
{
namespace
{
    // Starts each test without a shared instance, as at the first processor's construction.
    class LookAndFeelSingleton : public ::testing::Test
    {
    protected:
        // getInstance may create an instance here only for it to be deleted at once; the test's
        // own first call then builds a new one.
        void SetUp() override { delete VelmoraLookAndFeel::getInstance(); }
    };

    TEST_F (LookAndFeelSingleton, EveryCallReturnsTheSameObject)
    {
        auto* first = VelmoraLookAndFeel::getInstance();

        ASSERT_NE (first, nullptr);
        EXPECT_EQ (VelmoraLookAndFeel::getInstance(), first);
    }

    TEST_F (LookAndFeelSingleton, SimultaneousFirstCallsMakeOneObject)
    {
        // Eight threads race on the first call. Each writes only its own slot of seen, so the
        // vector needs no locking.
        constexpr size_t numThreads = 8;
        std::vector<VelmoraLookAndFeel*> seen (numThreads, nullptr);
        std::vector<std::thread> threads;

        for (size_t i = 0; i < numThreads; ++i)
            threads.emplace_back ([&seen, i] { seen[i] = VelmoraLookAndFeel::getInstance(); });

        for (auto& t : threads)
            t.join();

        ASSERT_NE (seen.front(), nullptr);

        for (auto* instance : seen)
            EXPECT_EQ (instance, seen.front());

        // The object every thread got must also be the one stored, not a loser's object that was
        // dropped.
        EXPECT_EQ (VelmoraLookAndFeel::getInstance(), seen.front());
    }

    TEST_F (LookAndFeelSingleton, DeletingTheInstanceLetsTheNextCallMakeAFreshOne)
    {
        auto* first = VelmoraLookAndFeel::getInstance();
        // Setting a red label text colour on the first object lets the check tell a fresh object,
        // which has the default colour, from the old one reused.
        first->setColour (juce::Label::textColourId, juce::Colours::red);
        delete first;

        auto* second = VelmoraLookAndFeel::getInstance();

        ASSERT_NE (second, nullptr);
        EXPECT_EQ (second->findColour (juce::Label::textColourId), juce::Colour (0xff404040));
    }

    TEST_F (LookAndFeelSingleton, AnotherObjectOfTheClassDoesNotReplaceOrClearTheInstance)
    {
        auto* shared = VelmoraLookAndFeel::getInstance();

        {
            // Constructing a separate object must not make it the instance, and destroying it at
            // the closing brace must not clear the instance.
            PosedLookAndFeel separate;
            EXPECT_EQ (VelmoraLookAndFeel::getInstance(), shared);
        }

        EXPECT_EQ (VelmoraLookAndFeel::getInstance(), shared);
    }

    TEST_F (LookAndFeelSingleton, TheProcessorMakesTheSharedInstanceTheDefault)
    {
        // The default is cleared before and after, so an earlier test's setting cannot make the
        // check pass. It also stops later tests from seeing a default that points at an instance a
        // fixture deletes.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);

        {
            const JucePlugin processor;
            EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), VelmoraLookAndFeel::getInstance());
        }

        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }
} // namespace
} // namespace velmora
