#include "engine/Algo.h"
#include "processor/JucePlugin.h"
#include "support/HostileValues.h"
#include "support/ScopedConfigHome.h"
#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace velmora
{
namespace
{

/** When the hostile state arrives. */
enum class Arrival { beforePreparing, whilePlaying };

struct HostileStateCase
{
    test::HostileValues values;
    Arrival arrival;
};

void PrintTo (const HostileStateCase& c, std::ostream* os)
{
    *os << c.values.name << (c.arrival == Arrival::beforePreparing ? ", restored before preparing" : ", restored while playing");
}

/** The attribute text of a unit value, as a state stores it. */
juce::String stateText (int index, double value)
{
    if (describe (index).mapping == MappingKind::stepped)
        return juce::String (static_cast<int> (std::clamp (value, -2147483648.0, 2147483647.0)));

    char text[32] {};
    const auto result = std::to_chars (std::begin (text), std::end (text) - 1, value, std::chars_format::general, 17);
    *result.ptr = '\0';
    return text;
}

class HostileButAcceptedState : public ::testing::TestWithParam<HostileStateCase>
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;

    /** The case's finite values as a state: a state cannot carry NaN or infinity (the
        reader treats them as missing). */
    static juce::MemoryBlock makeState()
    {
        JucePlugin source;
        auto element = source.createStateXml();

        for (const auto& [index, value] : GetParam().values.unitValues)
            if (std::isfinite (value))
                element.setAttribute (describe (index).stateAttribute, stateText (index, value));

        return test::binaryBlock (element);
    }

    /** Feeds the shared hostile signal to both channels; returns the first sample that
        is not finite or out of bounds. */
    static std::optional<std::pair<long, float>> processAndFindBadSample (JucePlugin& plugin, int blocks)
    {
        const auto signal = test::makeHostileTestSignal (sampleRate, static_cast<size_t> (blocks * blockSize));
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (int block = 0; block < blocks; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, signal.data() + block * blockSize, blockSize);

            plugin.processBlock (buffer, midi);

            for (int ch = 0; ch < 2; ++ch)
            {
                const std::vector<float> out (buffer.getReadPointer (ch), buffer.getReadPointer (ch) + blockSize);

                if (const auto n = test::findOutOfBoundSample (out); n >= 0)
                    return std::make_pair (block * blockSize + n, out[static_cast<size_t> (n)]);
            }
        }

        return std::nullopt;
    }

    test::ScopedConfigHome configHome;
};

/** States a host or a preset file may bring that the reader accepts although their
    values lie far outside every parameter's range: restored before the host prepares
    or while it plays (taken up by the engine's next timer tick), the audio stays finite
    and bounded. */
TEST_P (HostileButAcceptedState, GivesFiniteBoundedAudio)
{
    const auto state = makeState();
    JucePlugin plugin;

    if (GetParam().arrival == Arrival::beforePreparing)
    {
        ASSERT_TRUE (plugin.restoreStateFromBinary (state.getData(), state.getSize()));
        plugin.prepareToPlay (sampleRate, blockSize);
    }
    else
    {
        plugin.prepareToPlay (sampleRate, blockSize);
        ASSERT_FALSE (processAndFindBadSample (plugin, 4).has_value());
        ASSERT_TRUE (plugin.restoreStateFromBinary (state.getData(), state.getSize()));
        ASSERT_NE (plugin.getAlgo(), nullptr);
        plugin.getAlgo()->timerCallback();
    }

    const auto bad = processAndFindBadSample (plugin, 64);
    EXPECT_FALSE (bad.has_value()) << "sample " << bad->first << " is " << bad->second;
}

std::vector<HostileStateCase> everyCaseBothWays()
{
    std::vector<HostileStateCase> cases;

    for (const auto& values : test::hostileValueCases())
        for (const auto arrival : { Arrival::beforePreparing, Arrival::whilePlaying })
            cases.push_back ({ values, arrival });

    return cases;
}

INSTANTIATE_TEST_SUITE_P (States, HostileButAcceptedState, ::testing::ValuesIn (everyCaseBothWays()));

} // namespace
} // namespace velmora
