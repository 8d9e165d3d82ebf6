#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace velmora::test
{
namespace
{

class ProcessorLevels : public ::testing::TestWithParam<RenderCase>
{
protected:
    EngineRig::Stereo render (SignalPath::Level level) const
    {
        return renderProgramme (GetParam(), [level] (Algo& algo)
        {
            algo.useProcessorLevel (level);
            EXPECT_EQ (algo.getProcessorLevel(), level);
        });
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
    RenderCase { "feedback_auto_times_48k_auto", 48000.0, upsamplingAuto, setFeedbackAutoTimesLinked },
    RenderCase { "feedforward_knees_44k_2x", 44100.0, upsampling2x, setKneesAndInfiniteRatio },
    RenderCase { "mid_side_left_right_96k_4x", 96000.0, upsampling4x, [] (ParameterModel& p)
    {
        p.bandEnable[0] = bandModeM;
        p.bandEnable[1] = bandModeS;
        p.bandEnable[2] = bandModeL;
        p.compressorStyle[1] = feedbackStyle;
    } },
    RenderCase { "highest_link_solo_monitor_44k_8x", 44100.0, upsampling8x, [] (ParameterModel& p)
    {
        p.processingMode[0] = highestLink;
        p.processingMode[2] = highestLink;
        p.compressorStyle[2] = feedbackStyle;
        p.solo[1] = true;
        p.solo[2] = true;
        p.monitorMode = monitorS;
    } },
    RenderCase { "band_off_makeup_output_48k_off", 48000.0, upsamplingOff, [] (ParameterModel& p)
    {
        p.bandEnable[1] = bandModeOff;
        p.gainDb[0] = -3.0;   // output
        p.gainDb[1] = 6.0;    // band 1's makeup
        p.bandEnable[2] = bandModeR;
    } }),
    [] (const ::testing::TestParamInfo<RenderCase>& testCase) { return std::string (testCase.param.name); });

} // namespace
} // namespace velmora::test
