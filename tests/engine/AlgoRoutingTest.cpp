#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora::test
{
namespace
{

constexpr double testRate = 48000.0;
constexpr int length = 24000;
constexpr size_t settled = 12000;

/** A rig without oversampling, every band off, so each test turns on only what it
    looks at. */
struct PlainRig : public EngineRig
{
    PlainRig() : EngineRig (testRate)
    {
        setTransparent();
        parameters.upsampling = upsamplingOff;
        prepare();
    }
};

/** Level change in dB of a channel against the same input through a transparent rig. */
double changeDb (const std::vector<float>& processed, const std::vector<float>& reference)
{
    return rmsDb (processed, settled, processed.size()) - rmsDb (reference, settled, reference.size());
}

//==============================================================================
struct BandModeCase
{
    int32_t mode;
    double rightSign;          // the right channel is the left one times this
    bool leftCompressed;
    bool rightCompressed;
};

std::ostream& operator<< (std::ostream& os, const BandModeCase& c)
{
    return os << "mode " << c.mode << ", right = " << c.rightSign << " * left";
}

class AlgoBandModes : public ::testing::TestWithParam<BandModeCase>
{
};

/** A loud tone in the mid band, compressed in one band mode: LR, L and R compress
    those channels; M and S compress the mid or side lane, so a mono signal is
    compressed on both channels in M and passes in S, and an anti-phase one the other
    way round; off passes the band unchanged. */
TEST_P (AlgoBandModes, CompressOnlyTheirLanes)
{
    const auto& c = GetParam();
    const auto left = makeSine (1000.0, 0.5, testRate, length);
    auto right = left;
    for (auto& x : right)
        x = static_cast<float> (c.rightSign * static_cast<double> (x));

    PlainRig reference;
    const auto expected = reference.process (left, right);

    PlainRig rig;
    rig.setBandCompressing (1, 8.0, -30.0);
    rig.parameters.bandEnable[1] = c.mode;
    rig.prepare();
    const auto out = rig.process (left, right);

    const auto check = [] (double db, bool compressed, const char* channel)
    {
        if (compressed)
            EXPECT_LT (db, -10.0) << channel;
        else
            EXPECT_NEAR (db, 0.0, 0.001) << channel;
    };

    check (changeDb (out.left, expected.left), c.leftCompressed, "left");
    check (changeDb (out.right, expected.right), c.rightCompressed, "right");
}

INSTANTIATE_TEST_SUITE_P (EveryMode, AlgoBandModes, ::testing::Values (
    BandModeCase { bandModeOff, 1.0, false, false },
    BandModeCase { bandModeLR, 1.0, true, true },
    BandModeCase { bandModeL, 1.0, true, false },
    BandModeCase { bandModeR, 1.0, false, true },
    BandModeCase { bandModeM, 1.0, true, true },
    BandModeCase { bandModeM, -1.0, false, false },
    BandModeCase { bandModeS, 1.0, false, false },
    BandModeCase { bandModeS, -1.0, true, true }));

//==============================================================================
struct LinkCase
{
    int32_t processingMode;
    double link;
    bool quietSideFollowsLoudSide;
};

class AlgoLinking : public ::testing::TestWithParam<LinkCase>
{
};

/** A loud left and a quiet right channel (below threshold) in one LR band: linked
    fully or by the louder channel, both lanes get the same gain reduction; unlinked,
    the quiet lane is left alone. */
TEST_P (AlgoLinking, DecidesWhetherTheQuietLaneIsCompressed)
{
    const auto& c = GetParam();
    PlainRig rig;
    rig.setBandCompressing (1, 8.0, -20.0);
    rig.parameters.processingMode[1] = c.processingMode;
    rig.parameters.sidechainLink[1] = c.link;
    rig.prepare();

    const auto left = makeSine (1000.0, 0.7, testRate, length);
    const auto right = makeSine (1000.0, 0.03, testRate, length);
    rig.process ({ left.begin(), left.begin() + static_cast<long> (settled) }, { right.begin(), right.begin() + static_cast<long> (settled) });

    for (auto& meter : rig.parameters.meterValues)
        meter = -1.0f;
    rig.process ({ left.begin() + static_cast<long> (settled), left.end() }, { right.begin() + static_cast<long> (settled), right.end() });

    const auto leftReduction = rig.parameters.meterValues[meterGainReductionLeft2].load();
    const auto rightReduction = rig.parameters.meterValues[meterGainReductionRight2].load();
    EXPECT_GT (leftReduction, 10.0f);

    if (c.quietSideFollowsLoudSide)
        EXPECT_NEAR (rightReduction, leftReduction, 0.5f);
    else
        EXPECT_LT (rightReduction, 1e-5f) << "a quiet lane rests on its floor (read back within the detector's 4e-6 dB)";
}

INSTANTIATE_TEST_SUITE_P (ModesAndLinks, AlgoLinking, ::testing::Values (
    LinkCase { variableLink, 0.0, false },
    LinkCase { variableLink, 1.0, true },
    LinkCase { highestLink, 0.0, true }));

//==============================================================================
/** With every band off the engine is linear, so the soloed bands of one set and of its
    complement add up to the output with no solo, which is also the output with every
    band soloed. */
TEST (AlgoSolo, SumsOnlyTheSoloedBands)
{
    std::vector<float> input (static_cast<size_t> (length));
    for (size_t n = 0; n < input.size(); ++n)
    {
        const auto t = static_cast<double> (n);
        input[n] = static_cast<float> (0.3 * std::sin (0.003 * t) + 0.3 * std::sin (0.15 * t) + 0.3 * std::sin (1.9 * t));
    }

    const auto runWithSolo = [&input] (std::array<bool, 3> solo)
    {
        PlainRig rig;
        for (size_t b = 0; b < 3; ++b)
            rig.parameters.solo[b] = solo[b];
        return rig.process (input).left;
    };

    const auto all = runWithSolo ({ false, false, false });
    const auto outer = runWithSolo ({ true, false, true });
    const auto middle = runWithSolo ({ false, true, false });

    EXPECT_EQ (runWithSolo ({ true, true, true }), all);

    double largestDifference = 0.0;
    for (size_t n = 0; n < all.size(); ++n)
        largestDifference = std::max (largestDifference, std::abs (static_cast<double> (outer[n]) + static_cast<double> (middle[n]) - static_cast<double> (all[n])));

    EXPECT_LT (largestDifference, 1e-6);
    EXPECT_GT (rmsDb (outer, settled, all.size()), -20.0) << "bands 1 and 3 carry signal";
    EXPECT_GT (rmsDb (middle, settled, all.size()), -20.0) << "band 2 carries signal";
}

//==============================================================================
struct MonitorCase
{
    int32_t mode;
    double leftFromLeft, leftFromRight, rightFromLeft, rightFromRight;
};

class AlgoMonitor : public ::testing::TestWithParam<MonitorCase>
{
};

/** What each monitor mode puts on the two outputs, from a stereo signal whose
    channels differ. */
TEST_P (AlgoMonitor, SelectsWhatIsHeard)
{
    const auto& c = GetParam();
    const auto left = makeSine (300.0, 0.4, testRate, 4000);
    const auto right = makeSine (2000.0, 0.25, testRate, 4000);

    PlainRig reference;
    const auto plain = reference.process (left, right);

    PlainRig rig;
    rig.parameters.monitorMode = c.mode;
    const auto out = rig.process (left, right);

    for (size_t n = 0; n < out.left.size(); ++n)
    {
        const auto l = static_cast<double> (plain.left[n]), r = static_cast<double> (plain.right[n]);
        ASSERT_NEAR (static_cast<double> (out.left[n]), c.leftFromLeft * l + c.leftFromRight * r, 1e-6) << n;
        ASSERT_NEAR (static_cast<double> (out.right[n]), c.rightFromLeft * l + c.rightFromRight * r, 1e-6) << n;
    }
}

INSTANTIATE_TEST_SUITE_P (EveryMode, AlgoMonitor, ::testing::Values (
    MonitorCase { monitorLR, 1.0, 0.0, 0.0, 1.0 },
    MonitorCase { monitorL, 1.0, 0.0, 1.0, 0.0 },
    MonitorCase { monitorR, 0.0, 1.0, 0.0, 1.0 },
    MonitorCase { monitorM, 0.5, 0.5, 0.5, 0.5 },
    MonitorCase { monitorS, 0.5, -0.5, 0.5, -0.5 },
    MonitorCase { 17, 1.0, 0.0, 0.0, 1.0 }));   // unknown: as LR

TEST (AlgoMonitor, SideOfAMonoSignalIsSilence)
{
    PlainRig rig;
    rig.parameters.monitorMode = monitorS;
    const auto out = rig.process (makeSine (440.0, 0.9, testRate, 4000));

    EXPECT_EQ (peakOf (out.left, 0, out.left.size()), 0.0f);
    EXPECT_EQ (peakOf (out.right, 0, out.right.size()), 0.0f);
}

//==============================================================================
/** The output gain follows a jump from -18 to +18 dB exponentially, reaching 1 % of
    the step in 20 ms, and lands exactly on the new gain once within 0.01 of it. */
TEST (AlgoGainSmoothing, OutputGainMovesExponentiallyThenSnaps)
{
    PlainRig rig;
    rig.parameters.gainDb[0] = -18.0;
    rig.prepare();

    // DC passes the crossover's all-pass sum unchanged, so the output shows the gain.
    constexpr float dc = 0.25f;
    const auto reference = static_cast<double> (rig.process (std::vector<float> (9600, dc)).left.back());
    const auto from = std::exp (-18.0 * 0.115129254), to = std::exp (18.0 * 0.115129254);
    EXPECT_NEAR (reference / static_cast<double> (dc), from, 1e-5);

    rig.parameters.setNormalisedValue (fxVolGain, 1.0f);
    rig.algo->timerCallback();
    const auto out = rig.process (std::vector<float> (4800, dc), false, 64).left;

    const auto gainAt = [&] (size_t n) { return static_cast<double> (out[n]) / static_cast<double> (dc); };
    const auto remainingAt = [&] (size_t n) { return (to - gainAt (n)) / (to - from); };
    const auto twentyMs = static_cast<size_t> (0.02 * testRate);

    EXPECT_GT (remainingAt (twentyMs - 20), 0.0105);
    EXPECT_NEAR (remainingAt (twentyMs - 1), 0.01, 0.0005);
    EXPECT_LT (remainingAt (twentyMs + 20), 0.0095);

    size_t snapped = 0;
    while (snapped < out.size() && std::abs (gainAt (snapped) - to) > 1e-5)
        ++snapped;

    ASSERT_LT (snapped, out.size());
    EXPECT_GT (to - gainAt (snapped - 1), 0.009) << "the last smoothed step ends just within 0.01 of the target";
    EXPECT_NEAR (gainAt (out.size() - 1), to, 1e-5);
}

//==============================================================================
/** A sudden loud burst into a band set to compress at once: feed-forward detection
    sees it 64 samples before it is heard and has the gain down when it arrives;
    feedback detection measures the band's output, so the start of the burst is heard
    uncompressed. */
TEST (AlgoDetectionStyles, FeedForwardActsBeforeTheBurstIsHeardFeedbackAfter)
{
    std::vector<float> input (9600, 0.0f);
    const auto burst = makeSine (1000.0, 0.8, testRate, 4800);
    std::copy (burst.begin(), burst.end(), input.begin() + 4800);
    const size_t heardAt = 4800 + 64;

    PlainRig reference;
    reference.parameters.solo[1] = true;
    const auto plain = reference.process (input).left;

    for (const auto style : { feedforwardStyle, feedbackStyle })
    {
        PlainRig rig;
        rig.setBandCompressing (1, 100.0, -40.0, 0.0, 100.0);
        rig.parameters.compressorStyle[1] = style;
        rig.parameters.solo[1] = true;
        rig.prepare();
        const auto out = rig.process (input).left;

        // The first sample of the burst above the threshold (-40 dB): feedback detection
        // has only seen quieter output before it.
        auto first = heardAt;
        while (std::abs (plain[first]) <= 0.0101f)
            ++first;

        ASSERT_LT (first, heardAt + 10);
        const auto firstDb = toDb (std::abs (static_cast<double> (out[first]) / static_cast<double> (plain[first])));

        if (style == feedforwardStyle)
            EXPECT_LT (firstDb, -20.0) << "feed-forward";
        else
            EXPECT_NEAR (firstDb, 0.0, 0.1) << "feedback";

        EXPECT_LT (rmsDb (out, heardAt + 2000, heardAt + 4000) - rmsDb (plain, heardAt + 2000, heardAt + 4000), -20.0) << style;
    }
}

//==============================================================================
/** The meters keep running maxima of the written output, of each band's output and of
    each lane's gain reduction; a slot read and marked -1 by the editor starts again. */
TEST (AlgoMeters, KeepRunningMaximaUntilRead)
{
    PlainRig rig;
    rig.setBandCompressing (1, 4.0, -30.0);
    rig.prepare();

    const auto input = makeSine (1000.0, 0.6, testRate, 9600);
    const auto out = rig.process (input);
    const auto& m = rig.parameters.meterValues;

    EXPECT_EQ (m[meterOutputLeft].load(), peakOf (out.left, 0, out.left.size()));
    EXPECT_EQ (m[meterOutputRight].load(), peakOf (out.right, 0, out.right.size()));
    EXPECT_GT (m[meterBandPeakLeft2].load(), 0.05f);
    EXPECT_LT (m[meterBandPeakLeft2].load(), 0.6f);
    EXPECT_LT (m[meterBandPeakLeft1].load(), m[meterBandPeakLeft2].load());
    EXPECT_GT (m[meterGainReductionLeft2].load(), 10.0f);
    EXPECT_EQ (m[meterGainReductionLeft1].load(), 0.0f) << "band off";
    EXPECT_EQ (m[meterGainReductionRight3].load(), 0.0f) << "band off";

    for (auto& meter : rig.parameters.meterValues)
        meter = -1.0f;

    const auto quiet = rig.process (std::vector<float> (48, 0.0f));
    EXPECT_GE (m[meterOutputLeft].load(), 0.0f) << "restarted from the read mark";
    EXPECT_LT (m[meterOutputLeft].load(), peakOf (out.left, 0, out.left.size()));

    rig.algo->resetMeters();
    for (const auto& meter : m)
        EXPECT_EQ (meter.load(), 0.0f);
}

} // namespace
} // namespace velmora::test
