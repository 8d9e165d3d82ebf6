/*
 * Tests how the editor's timer turns the processor's meterValues slots into level bars,
 * gain-reduction bars and clip lamps. The engine's side is simulated by writing slots directly,
 * and the window reads them on its tick and writes −1 back to mark each one read. A slot still at
 * −1 leaves its meter where it was. The fixture ticks once at construction so the window starts
 * from the processor's state. Resets requested from another thread reach the bars only on the
 * window's next tick.
 */
#include "EditorFixture.h"

#include <thread>

namespace velmora
{
namespace
{
    using test::EditorTest;

    class EditorMeters : public EditorTest
    {
    protected:
        EditorMeters() { engineAndWindowTick(); }

        // Writes the slot directly; slot must be one of the meter enumerators, as nothing checks
        // the range.
        void deliver (int slot, float value) { plugin.meterValues[static_cast<size_t> (slot)] = value; }

        /** One tick of the window with these values freshly written by the engine. */
        void tickWith (std::initializer_list<std::pair<int, float>> values)
        {
            for (const auto& [slot, value] : values)
                deliver (slot, value);

            // Runs only the window's timer, not the engine's.
            window().timerCallback();
        }
    };

    struct PeakCase
    {
        const char* name;
        float peak;
        float level;
        bool clipLit;
    };

    void PrintTo (const PeakCase& c, std::ostream* os) { *os << c.name; }

    class PeakOnTheOutputMeter : public EditorMeters,
                                 public ::testing::WithParamInterface<PeakCase>
    {
    };

    TEST_P (PeakOnTheOutputMeter, ShowsItsLevelOnTheSixtyDecibelScale)
    {
        const auto& c = GetParam();
        tickWith ({ { meterOutputLeft, c.peak } });

        EXPECT_NEAR (window().outputLevelMeterLeft->getLevel(), c.level, 1e-5);
        EXPECT_EQ (window().clipMeterLeft->isPeak(), c.clipLit);
        EXPECT_FALSE (window().clipMeterRight->isPeak());
    }

    // The bar maps decibels from −60 to 0 onto 0 to 1. A peak of 0.1 is −20 dB, giving 40 / 60 =
    // 2/3, and 0.001 is −60 dB, giving 0. The lamp lights only above 1.0, so full scale leaves it
    // dark.
    INSTANTIATE_TEST_SUITE_P (Peaks, PeakOnTheOutputMeter, ::testing::Values (
        PeakCase { "silence", 0.0f, 0.0f, false },
        PeakCase { "minus_60_dB", 0.001f, 0.0f, false },
        PeakCase { "minus_20_dB", 0.1f, 2.0f / 3.0f, false },
        PeakCase { "full_scale", 1.0f, 1.0f, false },
        PeakCase { "above_full_scale", 1.0001f, 1.0f, true }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    TEST_F (EditorMeters, MarksEverySlotAsReadAndLeavesMetersAloneWithoutNewValues)
    {
        for (int slot = 0; slot < numMeterSlots; ++slot)
            deliver (slot, 0.5f);

        window().timerCallback();

        // After one tick every slot holds the −1 read marker.
        for (int slot = 0; slot < numMeterSlots; ++slot)
            EXPECT_EQ (plugin.meterValues[static_cast<size_t> (slot)], -1.0f) << "slot " << slot;

        const auto level = band (2).levelMeterRight->getLevel();
        const auto reduction = band (2).grMeterRight->getValue();
        // This second tick finds every slot at −1.
        window().timerCallback();

        EXPECT_EQ (band (2).levelMeterRight->getLevel(), level) << "no new value: the bar neither rises nor falls";
        EXPECT_EQ (band (2).grMeterRight->getValue(), reduction);
    }

    TEST_F (EditorMeters, RoutesEverySlotToItsOwnMeter)
    {
        // With the default 6 dB full scale, 6 dB of reduction fills the high band's right bar. A
        // 1.0 peak fills the mid band's left level bar, and every other meter stays at 0.
        tickWith ({ { meterBandPeakLeft2, 1.0f }, { meterGainReductionRight3, 6.0f } });

        for (int b = 0; b < numBandStrips; ++b)
        {
            EXPECT_EQ (band (b).levelMeterLeft->getLevel(), b == 1 ? 1.0f : 0.0f) << "band " << b;
            EXPECT_EQ (band (b).levelMeterRight->getLevel(), 0.0f) << "band " << b;
            EXPECT_EQ (band (b).grMeterLeft->getValue(), 0.0f) << "band " << b;
            EXPECT_EQ (band (b).grMeterRight->getValue(), b == 2 ? 1.0f : 0.0f) << "band " << b;
        }

        EXPECT_EQ (window().outputLevelMeterLeft->getLevel(), 0.0f);
    }

    TEST_F (EditorMeters, ScalesGainReductionToTheBandsFullScale)
    {
        tickWith ({ { meterGainReductionLeft1, 3.0f } });
        EXPECT_FLOAT_EQ (band (0).grMeterLeft->getValue(), 0.5f) << "3 dB fill half of 6 dB";

        // The engine and window ticks let band 2 take the new full scale before the meter tick, so
        // 3 dB fills 3 / 18 of the bar.
        automate (fxGR2, 1.0f);
        engineAndWindowTick();
        tickWith ({ { meterGainReductionLeft2, 3.0f } });
        EXPECT_FLOAT_EQ (band (1).grMeterLeft->getValue(), 1.0f / 6.0f) << "and a sixth of 18 dB";
    }

    TEST_F (EditorMeters, AClickOnEitherLampDarkensBothOnTheNextTick)
    {
        tickWith ({ { meterOutputLeft, 1.5f }, { meterOutputRight, 1.2f } });
        ASSERT_TRUE (window().clipMeterLeft->isPeak());
        ASSERT_TRUE (window().clipMeterRight->isPeak());

        // The press only registers the click; both lamps darken on the following tick.
        pressMouse (*window().clipMeterRight);
        EXPECT_TRUE (window().clipMeterRight->isPeak()) << "the lamp itself stays lit until the tick";

        window().timerCallback();
        EXPECT_FALSE (window().clipMeterLeft->isPeak());
        EXPECT_FALSE (window().clipMeterRight->isPeak());
    }

    TEST_F (EditorMeters, AClickDoesNotCountWhenTheClickedChannelClipsAgainInThatTick)
    {
        tickWith ({ { meterOutputLeft, 1.5f }, { meterOutputRight, 1.2f } });
        pressMouse (*window().clipMeterLeft);

        // The left channel clips again (1.1) in the tick that would honour the click, so the click
        // is dropped. The right slot holds −1, so that lamp keeps its state too.
        tickWith ({ { meterOutputLeft, 1.1f } });
        EXPECT_TRUE (window().clipMeterLeft->isPeak());
        EXPECT_TRUE (window().clipMeterRight->isPeak());
    }

    struct ResetCase
    {
        const char* name;
        std::function<void (JucePlugin&, JuceEditor&)> reset;
    };

    void PrintTo (const ResetCase& c, std::ostream* os) { *os << c.name; }

    class MeterResetFromAnotherThread : public EditorMeters,
                                        public ::testing::WithParamInterface<ResetCase>
    {
    };

    TEST_P (MeterResetFromAnotherThread, ReachesTheBarsOnlyOnTheMessageThread)
    {
        tickWith ({ { meterOutputLeft, 1.0f }, { meterBandPeakRight1, 1.0f }, { meterGainReductionLeft3, 6.0f } });

        // The reset runs on its own thread and is joined, so it has finished before the checks;
        // the bars keep their values until the window ticks.
        std::thread ([this] { GetParam().reset (plugin, window()); }).join();

        EXPECT_EQ (window().outputLevelMeterLeft->getLevel(), 1.0f) << "nothing touched off the message thread";

        window().timerCallback();
        EXPECT_EQ (window().outputLevelMeterLeft->getLevel(), 0.0f);
        EXPECT_EQ (band (0).levelMeterRight->getLevel(), 0.0f);
        EXPECT_EQ (band (2).grMeterLeft->getValue(), 0.0f);
        EXPECT_TRUE (window().clipMeterLeft->isPeak() == false) << "the lamps are not part of a reset";
    }

    INSTANTIATE_TEST_SUITE_P (Callers, MeterResetFromAnotherThread, ::testing::Values (
        ResetCase { "processor_releases_its_resources", [] (JucePlugin& p, JuceEditor&) { p.releaseResources(); } },
        ResetCase { "reset_asked_of_the_window", [] (JucePlugin&, JuceEditor& e) { e.resetMeters(); } }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    TEST_F (EditorMeters, ResetOnTheMessageThreadEmptiesTheBarsAtOnce)
    {
        tickWith ({ { meterBandPeakLeft3, 1.0f } });
        // Called on the message thread, the reset empties the bar without waiting for a tick.
        window().resetMeters();
        EXPECT_EQ (band (2).levelMeterLeft->getLevel(), 0.0f);
    }
} // namespace
} // namespace velmora
