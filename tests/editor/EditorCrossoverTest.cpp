/*
 * Tests that the two-thumb crossover slider and its two frequency labels follow the processor's
 * two crossover parameters. It covers a restored state, switching the A/B sets, reopening the
 * window, and automation or a user's move racing the window's refresh. The EditorCrossover fixture
 * settles the window once and empties the host recorder. Each test therefore starts with no
 * recorded changes, and showCrossovers empties it again after its own automation. Frequencies go
 * to and from parameters as normalised positions from positionOf. "Nothing is sent back" means
 * host.changes holds no entry for either crossover index.
 */
#include "EditorFixture.h"

#include <cmath>

namespace velmora
{
namespace
{
    using test::EditorTest;

    /** A frequency's place on the crossover slider's logarithmic 16 Hz .. 20 kHz axis. */
    float positionOf (double hz)
    {
        // Maps 16 Hz to 0 and 20 kHz to 1; 1000 Hz gives log10(62.5) / log10(1250), about 1.796 /
        // 3.097 ≈ 0.580. Nothing clamps, so a frequency outside the range gives a position below 0
        // or above 1.
        return static_cast<float> (std::log10 (hz / 16.0) / std::log10 (20000.0 / 16.0));
    }

    struct Crossovers
    {
        double lowerHz, upperHz;
    };

    class EditorCrossover : public EditorTest
    {
    protected:
        EditorCrossover()
        {
            // One tick lets the window take the processor's starting state, and running messages
            // delivers what that tick queued. The recorder is cleared last so that none of this
            // counts as a change sent to the host.
            engineAndWindowTick();
            runMessages();
            host.changes.clear();
        }

        /** The processor's state with these crossovers, as a host saves it. */
        juce::MemoryBlock stateWith (Crossovers c)
        {
            // The current values are saved and put back after the state is taken. The processor is
            // left where it was, and only the returned block carries c. Putting them back is
            // itself reported to the host, which the callers clear afterwards.
            const auto before = std::pair { parameter (fxFreqCO1), parameter (fxFreqCO2) };
            automate (fxFreqCO1, positionOf (c.lowerHz));
            automate (fxFreqCO2, positionOf (c.upperHz));
            juce::MemoryBlock state;
            plugin.getStateInformation (state);
            automate (fxFreqCO1, before.first);
            automate (fxFreqCO2, before.second);
            return state;
        }

        /** The window catches up as it does while the host runs: the engine's and the
            window's ticks, and whatever the message loop then delivers. */
        void catchUp()
        {
            // Three rounds of engine tick, window tick and 10 ms of messages give a change that
            // passes from a tick to the message loop and back several chances to settle.
            for (int tick = 0; tick < 3; ++tick)
            {
                engineAndWindowTick();
                runMessages (10);
            }
        }

        void showCrossovers (Crossovers c)
        {
            automate (fxFreqCO1, positionOf (c.lowerHz));
            automate (fxFreqCO2, positionOf (c.upperHz));
            catchUp();
            // Clears the setup's own automation from the recorder, so that later checks see only
            // what happens afterwards.
            host.changes.clear();
        }

        void expectProcessorAndWindowAt (Crossovers c)
        {
            // The label checks use the slider's own text for the expected position. Only the
            // reopen test depends on the actual label format.
            EXPECT_NEAR (parameter (fxFreqCO1), positionOf (c.lowerHz), 1e-6) << c.lowerHz << " Hz";
            EXPECT_NEAR (parameter (fxFreqCO2), positionOf (c.upperHz), 1e-6) << c.upperHz << " Hz";
            EXPECT_NEAR (window().crossOverSlider->getMinValue(), positionOf (c.lowerHz), 1e-6);
            EXPECT_NEAR (window().crossOverSlider->getMaxValue(), positionOf (c.upperHz), 1e-6);
            EXPECT_EQ (window().crossoverFreqLabel1->getText(), window().crossOverSlider->getTextFromValue (positionOf (c.lowerHz)));
            EXPECT_EQ (window().crossoverFreqLabel2->getText(), window().crossOverSlider->getTextFromValue (positionOf (c.upperHz)));
        }

        bool hostWasToldOfACrossover() const
        {
            // True when either crossover index has any recorded change since the recorder was last
            // cleared.
            return ! host.valuesOf (fxFreqCO1).empty() || ! host.valuesOf (fxFreqCO2).empty();
        }
    };

    struct RestoreCase
    {
        const char* name;
        Crossovers shown, restored;
    };

    // Lets gtest print a case by its name rather than by its bytes.
    void PrintTo (const RestoreCase& c, std::ostream* os) { *os << c.name; }

    class RestoredCrossovers : public EditorCrossover,
                               public ::testing::WithParamInterface<RestoreCase>
    {
    };

    TEST_P (RestoredCrossovers, AreShownAsRestoredAndNothingIsSentBack)
    {
        const auto& c = GetParam();
        // The state is taken before showCrossovers, whose clearing drops the changes stateWith
        // itself reported. Only the restore and the catch-up can then add entries.
        const auto restored = stateWith (c.restored);
        showCrossovers (c.shown);

        plugin.setStateInformation (restored.getData(), static_cast<int> (restored.getSize()));
        catchUp();

        expectProcessorAndWindowAt (c.restored);
        EXPECT_FALSE (hostWasToldOfACrossover()) << "catching up is not a user's change";
    }

    // In lower_above_the_shown_upper the restored lower thumb (800 Hz) lies above the shown upper
    // one (400 Hz), so setting one thumb at a time would pass the lower thumb over the upper. In
    // both_at_the_top both thumbs sit at position 1.
    INSTANTIATE_TEST_SUITE_P (Restores, RestoredCrossovers, ::testing::Values (
        RestoreCase { "both_above_the_shown_ones", { 100.0, 200.0 }, { 1000.0, 5000.0 } },
        RestoreCase { "both_below_the_shown_ones", { 1000.0, 5000.0 }, { 100.0, 200.0 } },
        RestoreCase { "lower_above_the_shown_upper", { 100.0, 400.0 }, { 800.0, 900.0 } },
        RestoreCase { "to_the_ends_of_the_range", { 500.0, 600.0 }, { 16.0, 20000.0 } },
        RestoreCase { "both_at_the_top", { 16.0, 20.0 }, { 20000.0, 20000.0 } }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    TEST_F (EditorCrossover, SwitchingABSetsBringsBackEachSetsCrossovers)
    {
        const Crossovers setA { 100.0, 200.0 }, setB { 1000.0, 5000.0 };
        showCrossovers (setA);

        // Switching to B and then showing setB leaves setA in A and setB in B. Each following
        // click therefore flips the live set, starting back at A.
        click (*window().setABButton);                 // B is live
        catchUp();
        showCrossovers (setB);

        for (const auto& live : { setA, setB, setA, setB })
        {
            click (*window().setABButton);
            catchUp();
            expectProcessorAndWindowAt (live);
        }

        // Exact comparison holds because every expected value comes from the same positionOf call
        // that fed the parameters. An interim or blended value would fail.
        for (const auto index : { fxFreqCO1, fxFreqCO2 })
            for (const auto value : host.valuesOf (index))
                EXPECT_TRUE (value == positionOf (setA.lowerHz) || value == positionOf (setA.upperHz)
                             || value == positionOf (setB.lowerHz) || value == positionOf (setB.upperHz))
                    << "index " << index << " was sent " << value << ", which no set holds";
    }

    TEST_F (EditorCrossover, AReopenedWindowShowsTheCrossoversTheProcessorHolds)
    {
        for (const auto& held : { Crossovers { 120.0, 2500.0 }, Crossovers { 3000.0, 8000.0 } })
        {
            showCrossovers (held);
            // The new window must read the crossovers from the processor, since it is built after
            // they were set.
            reopen();

            expectProcessorAndWindowAt (held);
            // Pins the label format: 120 Hz reads "120 Hz" and 3000 Hz reads "3.0 kHz", chosen by
            // whether the lower crossover is below 1000 Hz.
            EXPECT_EQ (window().crossoverFreqLabel1->getText(), juce::String (held.lowerHz < 1000.0 ? "120 Hz" : "3.0 kHz"));

            catchUp();
            expectProcessorAndWindowAt (held);
            EXPECT_FALSE (hostWasToldOfACrossover());
        }
    }

    TEST_F (EditorCrossover, AUsersMoveOfAThumbIsSentEvenWhenTheWindowRefreshesBeforeItArrives)
    {
        showCrossovers ({ 100.0, 5000.0 });
        // With a change pending, the next window tick is a real refresh, which the user's move
        // must survive.
        automate (fxThreshold1, 0.5f);   // a change the window has yet to show

        // The move reaches the editor's value listener asynchronously; the window's tick
        // may come first.
        window().crossOverSlider->setMinValue (positionOf (400.0), juce::sendNotificationSync, false);
        // The tick runs before runMessages delivers the move, which is the order described above.
        engineAndWindowTick();
        runMessages();

        EXPECT_NEAR (parameter (fxFreqCO1), positionOf (400.0), 1e-6);
        EXPECT_NEAR (window().crossOverSlider->getMinValue(), positionOf (400.0), 1e-6);
        // Exactly one value: the move reached the host once, neither lost nor repeated by the
        // refresh.
        EXPECT_EQ (host.valuesOf (fxFreqCO1).size(), 1u);
        EXPECT_TRUE (host.valuesOf (fxFreqCO2).empty());
    }

    TEST_F (EditorCrossover, AutomationThatArrivesBeforeTheRefreshesEchoIsNotOverwritten)
    {
        showCrossovers ({ 100.0, 5000.0 });

        // The window tick shows 300 Hz. The host then sets 600 Hz before runMessages delivers what
        // that refresh queued, and the newer value must not be replaced.
        automate (fxFreqCO1, positionOf (300.0));
        engineAndWindowTick();                         // the window shows 300 Hz ...
        automate (fxFreqCO1, positionOf (600.0));      // ... and the host moves on before the echo
        runMessages();

        EXPECT_NEAR (parameter (fxFreqCO1), positionOf (600.0), 1e-6) << "the host's newest value stands";
        EXPECT_FALSE (hostWasToldOfACrossover());
    }
} // namespace
} // namespace velmora
