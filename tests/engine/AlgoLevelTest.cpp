#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

namespace velmora::test
{
namespace
{

/** Chords in every band, noise, and bursts 20 dB up: rises, holds and releases. */
std::vector<float> makeProgramme (double rate, unsigned seed, int length)
{
    std::vector<float> x (static_cast<size_t> (length));
    std::mt19937 generator (seed);
    std::normal_distribution<float> noise (0.0f, 0.03f);
    const double tones[] = { 70.0, 310.0, 1700.0, 7300.0 };

    for (size_t n = 0; n < x.size(); ++n)
    {
        const auto t = static_cast<double> (n) / rate;
        auto v = 0.0;
        for (const auto f : tones)
            v += 0.1 * std::sin (2.0 * M_PI * f * t);
        const auto burst = std::fmod (t, 0.12) < 0.03 ? 10.0 : 1.0;
        x[n] = static_cast<float> (v * burst * 0.3) + noise (generator);
    }

    return x;
}

struct LevelCase
{
    const char* name;
    double rate;
    int32_t upsampling;
    std::function<void (ParameterModel&)> setUp;
};

void PrintTo (const LevelCase& c, std::ostream* out) { *out << c.name; }

class ProcessorLevels : public ::testing::TestWithParam<LevelCase>
{
protected:
    EngineRig::Stereo render (SignalPath::Level level) const
    {
        const auto& c = GetParam();
        EngineRig rig (c.rate);
        for (int b = 0; b < numBands; ++b)
            rig.setBandCompressing (b, 4.0, -24.0, 3.0, 80.0);
        rig.parameters.upsampling = c.upsampling;
        c.setUp (rig.parameters);
        rig.prepare();
        rig.algo->useProcessorLevel (level);
        EXPECT_EQ (rig.algo->getProcessorLevel(), level);

        const auto length = static_cast<int> (0.4 * c.rate);
        return rig.process (makeProgramme (c.rate, 3, length), makeProgramme (c.rate, 4, length), false, 173);
    }
};

/** The sample loop is built for plain x86-64 and for AVX2; whichever the processor
    runs, the output is the same to the last bit. */
TEST_P (ProcessorLevels, GiveTheSameOutputToTheLastBit)
{
    if (! SignalPath::canRun (SignalPath::Level::avx2))
        GTEST_SKIP() << "this processor runs only the plain level";

    const auto plain = render (SignalPath::Level::plain);
    const auto avx2 = render (SignalPath::Level::avx2);

    ASSERT_EQ (plain.left.size(), avx2.left.size());
    for (const auto* x : { &plain.left, &plain.right })
        for (const auto v : *x)
            ASSERT_TRUE (std::isfinite (v));

    size_t firstDifference = plain.left.size();
    for (size_t n = 0; n < plain.left.size(); ++n)
    {
        if (std::memcmp (&plain.left[n], &avx2.left[n], sizeof (float)) != 0
            || std::memcmp (&plain.right[n], &avx2.right[n], sizeof (float)) != 0)
        {
            firstDifference = n;
            break;
        }
    }

    EXPECT_EQ (firstDifference, plain.left.size()) << "plain " << plain.left[std::min (firstDifference, plain.left.size() - 1)]
                                                    << ", AVX2 " << avx2.left[std::min (firstDifference, plain.left.size() - 1)];
}

INSTANTIATE_TEST_SUITE_P (Settings, ProcessorLevels, ::testing::Values (
    LevelCase { "feedback_auto_times_48k_auto", 48000.0, upsamplingAuto, [] (ParameterModel& p)
    {
        for (size_t b = 0; b < 3; ++b)
        {
            p.compressorStyle[b] = feedbackStyle;
            p.autoAttack[b] = true;
            p.autoRelease[b] = true;
            p.knee1[b] = 20;
            p.sidechainLink[b] = 0.5;
        }
    } },
    LevelCase { "feedforward_knees_44k_2x", 44100.0, upsampling2x, [] (ParameterModel& p)
    {
        p.knee1[0] = 40;
        p.knee2[1] = 60;
        p.ratio[2] = 100.0;
    } },
    LevelCase { "mid_side_left_right_96k_4x", 96000.0, upsampling4x, [] (ParameterModel& p)
    {
        p.bandEnable[0] = bandModeM;
        p.bandEnable[1] = bandModeS;
        p.bandEnable[2] = bandModeL;
        p.compressorStyle[1] = feedbackStyle;
    } },
    LevelCase { "highest_link_solo_monitor_44k_8x", 44100.0, upsampling8x, [] (ParameterModel& p)
    {
        p.processingMode[0] = highestLink;
        p.processingMode[2] = highestLink;
        p.compressorStyle[2] = feedbackStyle;
        p.solo[1] = true;
        p.solo[2] = true;
        p.monitorMode = monitorS;
    } },
    LevelCase { "band_off_makeup_output_48k_off", 48000.0, upsamplingOff, [] (ParameterModel& p)
    {
        p.bandEnable[1] = bandModeOff;
        p.gainDb[0] = -3.0;   // output
        p.gainDb[1] = 6.0;    // band 1's makeup
        p.bandEnable[2] = bandModeR;
    } }),
    [] (const ::testing::TestParamInfo<LevelCase>& testCase) { return std::string (testCase.param.name); });

} // namespace
} // namespace velmora::test
