#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace velmora::test
{
namespace
{

/** Between its exact passes a lane's gain is taken afresh only once it would move by
    more than the gain step; these hold the engine at its default step against the same
    engine taking every gain afresh (step 0). */
class GainStep : public ::testing::TestWithParam<RenderCase>
{
protected:
    EngineRig::Stereo render (double stepDb) const
    {
        return renderProgramme (GetParam(), [stepDb] (Algo& algo) { algo.setGainStepDb (stepDb); });
    }
};

/** A gain 0.01 dB off all the time would be an error 59 dB below the signal, itself a
    level change twenty times too small to hear. The lag is at most that and mostly far
    less: the default step lands 76 to 86 dB down on these programmes, and a step twice
    as large already reaches 71 dB down on the first two. */
TEST_P (GainStep, StaysFarBelowTheSignalAgainstTakingEveryGainAfresh)
{
    const auto exact = render (0.0);
    const auto stepped = render (SignalPath::defaultGainStepDb);

    for (const auto* x : { &stepped.left, &stepped.right })
        for (const auto v : *x)
            ASSERT_TRUE (std::isfinite (v));

    const auto db = differenceDb (stepped, exact);
    EXPECT_LT (db, -74.0);
}

INSTANTIATE_TEST_SUITE_P (Settings, GainStep, ::testing::Values (
    RenderCase { "feedback_auto_times_link_48k_auto", 48000.0, upsamplingAuto, setFeedbackAutoTimesLinked },
    RenderCase { "feedforward_knees_44k_4x", 44100.0, upsampling4x, setKneesAndInfiniteRatio },
    RenderCase { "band_modes_makeup_48k_off", 48000.0, upsamplingOff, [] (ParameterModel& p)
    {
        p.bandEnable[1] = bandModeR;
        p.bandEnable[2] = bandModeM;
        p.gainDb[2] = 6.0;   // band 1's makeup
    } },
    RenderCase { "mid_side_highest_link_fast_96k_2x", 96000.0, upsampling2x, [] (ParameterModel& p)
    {
        p.processingMode[0] = highestLink;
        p.bandEnable[1] = bandModeM;
        p.bandEnable[2] = bandModeS;
        p.compressorStyle[2] = feedbackStyle;
        for (size_t b = 0; b < 3; ++b)
        {
            p.attackMs[b] = 0.1;
            p.releaseMs[b] = 20.0;
        }
    } }),
    [] (const ::testing::TestParamInfo<RenderCase>& testCase) { return std::string (testCase.param.name); });

/** Once the level stands still, the exact pass every few sub-samples puts each gain
    exactly on the curve: a held level settles where the exact engine's does. */
TEST (GainStepOnAHeldLevel, SettlesExactlyOnTheCurve)
{
    const std::function<void (ParameterModel&)> setUps[] = {
        [] (ParameterModel& p)
        {
            p.upsampling = upsamplingAuto;
            for (size_t b = 0; b < 3; ++b)
            {
                p.compressorStyle[b] = feedbackStyle;
                p.knee1[b] = 20;
            }
        },
        [] (ParameterModel& p)
        {
            p.upsampling = upsampling4x;
            p.ratio[0] = 100.0;
            p.knee2[0] = 60;
        },
        [] (ParameterModel& p) { p.upsampling = upsamplingOff; }
    };

    for (const auto& setUp : setUps)
    {
        const auto render = [&setUp] (double stepDb)
        {
            EngineRig rig (48000.0);
            for (int b = 0; b < numBands; ++b)
                rig.setBandCompressing (b, 4.0, -24.0, 3.0, 80.0);
            setUp (rig.parameters);
            rig.prepare();
            rig.algo->setGainStepDb (stepDb);
            const std::vector<float> held (48000, 0.5f);
            return rig.process (held, held, false, 173);
        };

        const auto exact = render (0.0);
        const auto stepped = render (SignalPath::defaultGainStepDb);

        double largest = 0.0;
        for (size_t n = 40000; n < exact.left.size(); ++n)
            largest = std::max (largest, std::abs (static_cast<double> (stepped.left[n]) / static_cast<double> (exact.left[n]) - 1.0));

        EXPECT_LT (largest, 1.0e-7);
    }
}

} // namespace
} // namespace velmora::test
