#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace velmora::test
{
namespace
{

constexpr double testRate = 48000.0;

/** Tone bursts of changing level over noise, so that every band compresses, holds and
    releases many times, with the automatic release law busy throughout. */
std::vector<float> makeProgramme (int length)
{
    std::mt19937 generator (77);
    std::uniform_real_distribution<float> noise (-0.05f, 0.05f);
    auto x = makeSine (220.0, 1.0, testRate, length);
    const auto high = makeSine (3100.0, 1.0, testRate, length);

    for (size_t n = 0; n < x.size(); ++n)
    {
        const auto section = (n / 2400) % 5;
        const auto level = section == 0 ? 0.9f : section == 2 ? 0.3f : section == 4 ? 0.6f : 0.01f;
        x[n] = level * (0.6f * x[n] + 0.4f * high[n]) + noise (generator);
    }

    return x;
}

struct BlockSizeCase
{
    const char* name;
    int32_t style;
    bool autoAttack;
    int32_t upsampling;
};

std::ostream& operator<< (std::ostream& os, const BlockSizeCase& c) { return os << c.name; }

class AlgoBlockSizes : public ::testing::TestWithParam<BlockSizeCase>
{
protected:
    /** All three bands compressing with the automatic release on (the default). */
    static void setUp (EngineRig& rig)
    {
        const auto& c = GetParam();
        rig.parameters.upsampling = c.upsampling;

        for (int b = 0; b < 3; ++b)
        {
            const auto band = static_cast<size_t> (b);
            rig.setBandCompressing (b, 6.0, -30.0, 5.0, 80.0);
            rig.parameters.autoRelease[band] = true;
            rig.parameters.autoAttack[band] = c.autoAttack;
            rig.parameters.compressorStyle[band] = c.style;
        }

        rig.prepare();
    }

    /** Processes the programme in blocks whose sizes come from nextSize. */
    template <typename NextSize>
    static EngineRig::Stereo render (const std::vector<float>& input, NextSize&& nextSize)
    {
        EngineRig rig (testRate);
        setUp (rig);

        EngineRig::Stereo out;
        size_t start = 0;

        while (start < input.size())
        {
            const auto n = std::min (input.size() - start, static_cast<size_t> (nextSize()));
            const std::vector<float> block (input.begin() + static_cast<long> (start), input.begin() + static_cast<long> (start + n));
            const auto processed = rig.process (block, false, static_cast<int> (n));
            out.left.insert (out.left.end(), processed.left.begin(), processed.left.end());
            out.right.insert (out.right.end(), processed.right.begin(), processed.right.end());
            start += n;
        }

        return out;
    }
};

/** The same audio gives the same output, to the bit, whatever block sizes the host
    chooses: the gain reduction the automatic release reads carries from one block to
    the next like every other state. */
TEST_P (AlgoBlockSizes, GiveBitIdenticalOutput)
{
    const auto input = makeProgramme (36000);
    const auto reference = render (input, [] { return 4096; });

    std::mt19937 generator (5);
    std::uniform_int_distribution<int> randomSize (1, 700);

    const std::vector<std::pair<std::string, std::function<int()>>> schedules {
        { "1", [] { return 1; } },
        { "17", [] { return 17; } },
        { "256", [] { return 256; } },
        { "random", [&] { return randomSize (generator); } }
    };

    for (const auto& [name, nextSize] : schedules)
    {
        const auto out = render (input, nextSize);
        ASSERT_EQ (out.left.size(), reference.left.size());

        float largest = 0.0f;
        for (size_t n = 0; n < out.left.size(); ++n)
            largest = std::max ({ largest, std::abs (out.left[n] - reference.left[n]), std::abs (out.right[n] - reference.right[n]) });

        EXPECT_EQ (largest, 0.0f) << "blocks of " << name << " against 4096";
    }
}

INSTANTIATE_TEST_SUITE_P (Styles, AlgoBlockSizes, ::testing::Values (
    BlockSizeCase { "feedback, 8x", feedbackStyle, false, upsampling8x },
    BlockSizeCase { "feed-forward with auto attack, no oversampling", feedforwardStyle, true, upsamplingOff },
    BlockSizeCase { "feedback with auto attack, 2x", feedbackStyle, true, upsampling2x }),
    [] (const auto& testInfo) { return std::string ("case") + std::to_string (testInfo.index); });

} // namespace
} // namespace velmora::test
