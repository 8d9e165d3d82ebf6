#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>

namespace velmora::test
{
namespace
{

/** The audio thread processes while the message thread automates every parameter,
    runs the engine's timer (which rebuilds curves, coefficients and the lookahead
    length) and reads curves and meters as the editor does. Built with ThreadSanitizer
    as well, where any unsynchronised access fails the run. */
TEST (AlgoConcurrency, ProcessingWhileParametersChangeAndTheTimerRuns)
{
    EngineRig rig (48000.0);
    for (int b = 0; b < 3; ++b)
        rig.setBandCompressing (b, 4.0, -30.0);
    rig.prepare();

    std::atomic<bool> stop { false };
    std::atomic<bool> outputStayedFinite { true };
    std::atomic<int> blocksProcessed { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 128);
        juce::MidiBuffer midi;
        auto phase = 0.0;

        while (! stop.load())
        {
            for (int n = 0; n < buffer.getNumSamples(); ++n)
            {
                const auto x = static_cast<float> (0.8 * std::sin (phase));
                phase += 0.05;
                buffer.setSample (0, n, x);
                buffer.setSample (1, n, -x);
            }

            rig.algo->processBlock (buffer, midi, blocksProcessed.load() % 7 == 3);

            if (! std::isfinite (buffer.getMagnitude (0, buffer.getNumSamples())))
                outputStayedFinite = false;

            ++blocksProcessed;
        }
    });

    std::mt19937 generator (7);
    std::uniform_int_distribution<int> anyParameter (0, numParameters - 1);
    std::uniform_real_distribution<float> anyValue (0.0f, 1.0f);
    double curveSum = 0.0;

    // Enough rounds for many oversampling changes, each with a new lookahead length.
    for (int round = 0; round < 400 || blocksProcessed.load() < 200; ++round)
    {
        for (int i = 0; i < 4; ++i)
            rig.parameters.setNormalisedValue (anyParameter (generator), anyValue (generator));

        if (round % 5 == 0)
            rig.parameters.setNormalisedValue (fxUpsampling, static_cast<float> (round % 4) * 0.25f);

        rig.algo->timerCallback();

        for (int b = 0; b < 3; ++b)
            curveSum += rig.algo->getGainCurveOutput (b, -10.0);

        for (auto& meter : rig.parameters.meterValues)
            meter = -1.0f;

        std::this_thread::yield();
    }

    stop = true;
    audio.join();

    EXPECT_TRUE (outputStayedFinite.load());
    EXPECT_GT (blocksProcessed.load(), 0);
    EXPECT_TRUE (std::isfinite (curveSum));
}

} // namespace
} // namespace velmora::test
