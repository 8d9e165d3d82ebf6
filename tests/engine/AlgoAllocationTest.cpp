#include "AllocationCounter.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace velmora::test
{
namespace
{

/** Processing allocates and frees nothing: not in steady state, not while taking over
    a new oversampling set-up with its new lookahead length, not when bypassed. */
TEST (AlgoAllocation, ProcessingNeitherAllocatesNorFrees)
{
    EngineRig rig (44100.0);
    for (int b = 0; b < 3; ++b)
        rig.setBandCompressing (b, 4.0, -30.0);
    rig.parameters.autoAttack[0] = true;
    rig.parameters.autoRelease[1] = true;
    rig.parameters.compressorStyle[2] = feedbackStyle;
    rig.parameters.bandEnable[1] = bandModeM;
    rig.prepare();

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    const auto sine = makeSine (440.0, 0.9, 44100.0, 256);

    for (const auto setting : { upsamplingOff, upsampling2x, upsampling4x, upsampling8x, upsamplingAuto })
    {
        // The message thread builds the new set-up; the audio thread only takes it over.
        rig.parameters.setNormalisedValue (fxUpsampling, static_cast<float> (setting) * 0.25f);
        rig.algo->timerCallback();

        for (int block = 0; block < 8; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, sine.data(), 256);

            const CountingAllocations counting;
            rig.algo->processBlock (buffer, midi, block == 5);
            EXPECT_EQ (counting.getAllocations(), 0) << "oversampling setting " << setting << ", block " << block;
            EXPECT_EQ (counting.getDeallocations(), 0) << "oversampling setting " << setting << ", block " << block;
        }
    }

    EXPECT_GT (rig.parameters.meterValues[meterGainReductionLeft1].load(), 0.0f) << "the bands compressed";
}

/** Automation that arrives between two timer ticks (or during an offline render, with no
    tick at all) is taken up by the audio thread itself: that recomputation allocates
    nothing either. */
TEST (AlgoAllocation, ChangesTakenUpByTheAudioThreadNeitherAllocateNorFree)
{
    EngineRig rig (48000.0);
    for (int b = 0; b < 3; ++b)
        rig.setBandCompressing (b, 4.0, -30.0);
    rig.prepare();

    juce::AudioBuffer<float> buffer (2, 128);
    juce::MidiBuffer midi;
    const auto sine = makeSine (440.0, 0.9, 48000.0, 128);
    const ParameterIndex automated[] = { fxRatio1, fxThreshold2, fxKnee13, fxAttack1, fxRelease2, fxAutoRelease3,
                                         fxFreqCO1, fxFreqCO2, fxVolGain, fxVolGainBand2, fxMode3, fxStyle1,
                                         fxLink2, fxEna3 };

    for (int block = 0; block < 64; ++block)
    {
        const auto index = automated[static_cast<size_t> (block) % std::size (automated)];
        rig.parameters.setNormalisedValue (index, static_cast<float> ((block * 37) % 100) / 100.0f);
        ASSERT_NE (rig.parameters.changedParameterForAlgo.load(), noParameterChanged);

        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, sine.data(), 128);

        const CountingAllocations counting;
        rig.algo->processBlock (buffer, midi, false);
        EXPECT_EQ (counting.getAllocations(), 0) << "block " << block << ", parameter " << index;
        EXPECT_EQ (counting.getDeallocations(), 0) << "block " << block << ", parameter " << index;
    }
}

TEST (AlgoAllocation, TheCounterSeesAllocationsOfTheCountingThread)
{
    const CountingAllocations counting;
    auto vector = std::make_unique<std::vector<int>> (100);
    vector.reset();

    EXPECT_EQ (counting.getAllocations(), 2);
    EXPECT_EQ (counting.getDeallocations(), 2);
}

} // namespace
} // namespace velmora::test
