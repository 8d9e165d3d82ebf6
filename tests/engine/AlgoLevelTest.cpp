#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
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

/** The sample loop is built for plain x86-64 and for AVX2 with fused multiply-adds. A
    fused multiply-add rounds once where a product and a sum round twice, so the two
    levels differ by rounding alone: on these programmes by at most about two steps of
    the float output (1.4e-7), 137 to 145 dB below the signal. The bounds leave room
    for a rounding difference to tip a detector's comparison a sub-sample earlier or
    later, and lie some 100 dB below anything a listener could hear. */
TEST_P (ProcessorLevels, DifferByRoundingAlone)
{
    if (! SignalPath::canRun (SignalPath::Level::avx2))
        GTEST_SKIP() << "this processor runs only the plain level";

    const auto plain = render (SignalPath::Level::plain);
    const auto avx2 = render (SignalPath::Level::avx2);

    ASSERT_EQ (plain.left.size(), avx2.left.size());
    for (const auto* x : { &plain.left, &plain.right, &avx2.left, &avx2.right })
        for (const auto v : *x)
            ASSERT_TRUE (std::isfinite (v));

    EXPECT_LT (differenceDb (avx2, plain), -120.0);
    EXPECT_LT (largestDifference (avx2, plain), 1.0e-6);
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
