/*
 * Drives the editor's controls as a user would and checks what the host is told. It uses the
 * EditorTest fixture's recorded host changes, its parameter reads and its click, wheel and mouse
 * helpers. Each fixture constructor settles the engine and the window, then empties the recorded
 * changes, so every test sees only the changes its own actions caused. The cases cover sliders,
 * toggles, solo exclusivity, band enable modes, the A/B sets, the gain reduction scale and the
 * crossover, both dragged and typed.
 */
#include "EditorFixture.h"

#include <cmath>

namespace velmora
{
namespace
{
    using test::EditorTest;
    using test::ScopedControlKey;

    class EditorActions : public EditorTest
    {
    protected:
        EditorActions()
        {
            engineAndWindowTick();
            // Clearing after the first tick drops whatever the window sent while it was settling.
            host.changes.clear();
        }

        /** What the host was last told of a parameter, or NaN when nothing. */
        float lastSent (int index) const
        {
            const auto values = host.valuesOf (index);
            // NaN never compares equal, so an EXPECT_EQ against it fails whenever nothing was
            // sent.
            return values.empty() ? std::numeric_limits<float>::quiet_NaN() : values.back();
        }
    };

    //==============================================================================
    struct SliderCase
    {
        const char* name;
        std::function<juce::Slider& (JuceEditor&)> slider;
        int index;
    };

    void PrintTo (const SliderCase& c, std::ostream* os) { *os << c.name; }

    class SliderMove : public EditorActions,
                       public ::testing::WithParamInterface<SliderCase>
    {
    };

    TEST_P (SliderMove, SendsItsValueToItsParameter)
    {
        auto& slider = GetParam().slider (window());
        // Whatever the starting value, the new one differs from it by at least 0.25, so exactly
        // one change is expected.
        slider.setValue (slider.getValue() < 0.5 ? 0.75 : 0.25, juce::sendNotificationSync);   // what a drag ends in

        ASSERT_EQ (host.changes.size(), 1u);
        EXPECT_EQ (host.changes[0].index, GetParam().index);
        EXPECT_FLOAT_EQ (host.changes[0].value, static_cast<float> (slider.getValue()));
        EXPECT_FLOAT_EQ (parameter (GetParam().index), static_cast<float> (slider.getValue()));
    }

    TEST_P (SliderMove, MovesWithTheMouseWheel)
    {
        // Knobs in auto mode pass the wheel on; these are not.
        for (const auto index : { fxAutoAttack1, fxAutoAttack2, fxAutoAttack3, fxAutoRelease1, fxAutoRelease2, fxAutoRelease3 })
            automate (index, 0.0f);

        engineAndWindowTick();
        auto& slider = GetParam().slider (window());
        // Setting 0.5 without notification gives a known start without sending anything, so the
        // first recorded value comes from the wheel.
        slider.setValue (0.5, juce::dontSendNotification);
        turnWheel (slider, -0.1f);

        ASSERT_FALSE (host.valuesOf (GetParam().index).empty());
        EXPECT_LT (lastSent (GetParam().index), 0.5f);
        EXPECT_FLOAT_EQ (lastSent (GetParam().index), static_cast<float> (slider.getValue()));
    }

    template <typename Member>
    std::function<juce::Slider& (JuceEditor&)> bandSlider (int band, Member member)
    {
        // member points to a BandStrip member that holds a slider pointer; the lambda applies it
        // to the chosen band strip and dereferences the result.
        return [band, member] (JuceEditor& e) -> juce::Slider& { return *(e.bands[static_cast<size_t> (band)].*member); };
    }

    INSTANTIATE_TEST_SUITE_P (Sliders, SliderMove, ::testing::Values (
        SliderCase { "ratio_1", bandSlider (0, &BandStrip::ratioSlider), fxRatio1 },
        SliderCase { "threshold_3", bandSlider (2, &BandStrip::thresholdSlider), fxThreshold3 },
        SliderCase { "knee1_2", bandSlider (1, &BandStrip::knee1Slider), fxKnee12 },
        SliderCase { "knee2_3", bandSlider (2, &BandStrip::knee2Slider), fxKnee23 },
        SliderCase { "attack_2", bandSlider (1, &BandStrip::attackSlider), fxAttack2 },
        SliderCase { "release_1", bandSlider (0, &BandStrip::releaseSlider), fxRelease1 },
        SliderCase { "makeup_3", bandSlider (2, &BandStrip::makeupSlider), fxVolGainBand3 },
        SliderCase { "link_2", bandSlider (1, &BandStrip::linkSlider), fxLink2 },
        SliderCase { "output_gain", [] (JuceEditor& e) -> juce::Slider& { return *e.outputGainSlider; }, fxVolGain }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    TEST_F (EditorActions, DoubleClickReturnsEveryKnobToItsHomeValue)
    {
        const std::pair<juce::Slider*, double> homes[] {
            { band (0).ratioSlider, 0.0 }, { band (1).attackSlider, 0.04 }, { band (2).thresholdSlider, 1.0 },
            { band (0).releaseSlider, 249.0 / 4999.0 }, { band (1).knee1Slider, 0.0 }, { band (2).knee2Slider, 0.0 },
            { band (0).linkSlider, 1.0 }, { band (1).makeupSlider, 0.5 }, { window().outputGainSlider, 0.5 }
        };

        for (const auto& [slider, home] : homes)
        {
            EXPECT_TRUE (slider->isDoubleClickReturnEnabled());
            EXPECT_NEAR (slider->getDoubleClickReturnValue(), home, 1e-7);
        }

        // The crossover slider is the one checked control whose double-click return is switched
        // off.
        EXPECT_FALSE (window().crossOverSlider->isDoubleClickReturnEnabled());
    }

    TEST_F (EditorActions, TheHighBandsThresholdMovesInCoarserSteps)
    {
        EXPECT_DOUBLE_EQ (band (0).thresholdSlider->getInterval(), 1.0 / 600.0);
        EXPECT_DOUBLE_EQ (band (1).thresholdSlider->getInterval(), 1.0 / 600.0);
        // A larger interval means fewer steps across the range: 360 for the third band's threshold
        // against 600 for the first two.
        EXPECT_DOUBLE_EQ (band (2).thresholdSlider->getInterval(), 1.0 / 360.0);
    }

    //==============================================================================
    TEST_F (EditorActions, ToggleButtonsSendTheirState)
    {
        const std::pair<juce::Button*, int> buttons[] {
            { window().bypassButton, fxBypass }, { band (0).autoAttackButton, fxAutoAttack1 },
            { band (2).autoReleaseButton, fxAutoRelease3 }
        };

        for (const auto& [button, index] : buttons)
        {
            // Reading the state first lets the test pass from either start: two clicks must flip
            // the parameter and then flip it back.
            const auto wasOn = parameter (index) > 0.5f;
            click (*button);
            EXPECT_EQ (lastSent (index), wasOn ? 0.0f : 1.0f) << index;
            click (*button);
            EXPECT_EQ (lastSent (index), wasOn ? 1.0f : 0.0f) << index;
        }
    }

    TEST_F (EditorActions, SoloingOneBandUnsolosTheOthers)
    {
        click (*band (0).soloButton);
        EXPECT_EQ (host.valuesOf (fxSolo1), std::vector<float> ({ 1.0f }));

        host.changes.clear();
        click (*band (1).soloButton);
        // Soloing band 2 while band 1 is soloed sends exactly two changes: band 1 off and band 2
        // on.
        EXPECT_EQ (host.valuesOf (fxSolo1), std::vector<float> ({ 0.0f }));
        EXPECT_EQ (host.valuesOf (fxSolo2), std::vector<float> ({ 1.0f }));
        EXPECT_EQ (host.changes.size(), 2u) << "two parameter changes";
        EXPECT_FALSE (band (0).soloButton->getToggleState());

        host.changes.clear();
        click (*band (1).soloButton);
        EXPECT_EQ (host.valuesOf (fxSolo2), std::vector<float> ({ 0.0f })) << "a click on the soloed band un-solos it";
        EXPECT_FALSE (band (1).soloButton->getToggleState());

        // After the un-solo, no band is left soloed.
        for (const auto index : { fxSolo1, fxSolo2, fxSolo3 })
            EXPECT_EQ (parameter (index), 0.0f);
    }

    TEST_F (EditorActions, BandEnableButtonSendsItsModeWhileOnAndZeroWhileOff)
    {
        auto& enable = *band (2).bandEnableButton;

        pressMouse (enable);
        EXPECT_FLOAT_EQ (lastSent (fxEna3), 0.2f) << "the first click switches the band on in LR";
        pressMouse (enable);
        EXPECT_FLOAT_EQ (lastSent (fxEna3), 0.0f);

        // Items 1 to 5 send 0.2 to 1.0, and times 5 they read back as the item: item 3 gives 0.6 *
        // 5 + 0.5, which truncates to 3. Clearing the toggle state first makes each press switch
        // the band on again.
        for (int item = 1; item <= 5; ++item)
        {
            enable.setSelectedItem (item);
            enable.setToggleState (false, juce::dontSendNotification);
            pressMouse (enable);
            EXPECT_FLOAT_EQ (lastSent (fxEna3), 0.2f * static_cast<float> (item)) << enable.getButtonText();
            EXPECT_EQ (stepToInt (parameter (fxEna3) * 5.0f), item) << "the processor reads the same band mode back";
        }
    }

    //==============================================================================
    class ABSets : public EditorActions
    {
    protected:
        ABSets()
        {
            // Set B holds 0.125 everywhere with bypass on, so a swap is visible on every
            // parameter.
            for (size_t i = 0; i < static_cast<size_t> (numParameters); ++i)
                plugin.storedSetB[i] = setBValue (static_cast<int> (i));

            // The live set gets a ratio and a bypass state that differ from set B's.
            automate (fxRatio1, 0.3f);
            automate (fxBypass, 0.0f);
            engineAndWindowTick();
            host.changes.clear();
        }

        static float setBValue (int index) { return index == fxBypass ? 1.0f : 0.125f; }
    };

    TEST_F (ABSets, SwitchingSwapsTheLiveSetWithTheStoredOne)
    {
        // Set A is recorded before the swap so it can be compared with what the plugin stores for
        // it.
        std::array<float, numParameters> setA {};
        for (int i = 0; i < numParameters; ++i)
            setA[static_cast<size_t> (i)] = parameter (i);

        click (*window().setABButton);

        EXPECT_EQ (host.valuesOf (fxEnaAB), std::vector<float> ({ 1.0f }));
        EXPECT_EQ (parameter (fxBypass), 1.0f) << "the effect's own bypass switches with the set";

        for (int i = 0; i < numParameters; ++i)
        {
            const auto index = static_cast<size_t> (i);
            // fxEnaAB is the switch itself; it is sent as 1 rather than taken from set B.
            if (i == fxEnaAB)
                continue;

            EXPECT_EQ (lastSent (i), plugin.storedSetB[index].load()) << "index " << i;
            EXPECT_EQ (plugin.storedSetA[index].load(), setA[index]) << "index " << i;
        }

        engineAndWindowTick();
        // The button names the live set once the window has caught up with the engine.
        EXPECT_EQ (window().setABButton->getButtonText(), "Set B");

        click (*window().setABButton);
        EXPECT_EQ (parameter (fxEnaAB), 0.0f);
        EXPECT_FLOAT_EQ (parameter (fxRatio1), 0.3f) << "set A is live again";
        EXPECT_EQ (parameter (fxBypass), 0.0f);
        // Swapping back stored the then-live values into set B, and since nothing had changed
        // them, B still holds 0.125.
        EXPECT_EQ (plugin.storedSetB[fxRatio1].load(), setBValue (fxRatio1)) << "set B kept what was live in it";
    }

    TEST_F (ABSets, ControlClickCopiesTheLiveSetIntoBothWithoutChangingAnything)
    {
        {
            // The control key is held only for this click; ScopedControlKey releases it at the end
            // of the block.
            const ScopedControlKey control;
            click (*window().setABButton);
        }

        EXPECT_TRUE (host.changes.empty()) << "no parameter is set, the host is told nothing";
        EXPECT_FALSE (window().setABButton->getToggleState());
        EXPECT_EQ (window().setABButton->getButtonText(), "Set A");

        for (int i = 0; i < numParameters; ++i)
        {
            EXPECT_EQ (plugin.storedSetA[static_cast<size_t> (i)].load(), parameter (i)) << "index " << i;
            EXPECT_EQ (plugin.storedSetB[static_cast<size_t> (i)].load(), parameter (i)) << "index " << i;
        }

        const auto ratio = parameter (fxRatio1);
        click (*window().setABButton);
        // Even with both sets equal, a plain click sends all 52 parameters, fxEnaAB included, and
        // the ratio ends where it was.
        EXPECT_EQ (host.changes.size(), static_cast<size_t> (numParameters)) << "all sent again";
        EXPECT_EQ (parameter (fxRatio1), ratio) << "two equal sets swapped";
    }

    //==============================================================================
    TEST_F (EditorActions, ClickingAGainReductionMeterCyclesItsBandsScale)
    {
        // Each click steps to the next of 0, 0.5 and 1 and then wraps. The window's full scale for
        // the band follows as 12, 18, 6 and 12 dB.
        const float expected[] { 0.5f, 1.0f, 0.0f, 0.5f };
        const int fullScales[] { 12, 18, 6, 12 };

        for (size_t i = 0; i < std::size (expected); ++i)
        {
            // Alternating between the left and right meters shows that both meters of a band step
            // the same parameter.
            pressMouse (i % 2 == 0 ? *band (1).grMeterLeft : *band (1).grMeterRight);
            runMessages();
            EXPECT_EQ (host.valuesOf (fxGR2).back(), expected[i]) << "click " << i;

            engineAndWindowTick();
            EXPECT_EQ (window().grScaleDb[1], fullScales[i]);
        }

        EXPECT_TRUE (host.valuesOf (fxGR1).empty());
        EXPECT_TRUE (host.valuesOf (fxGR3).empty());
    }

    TEST_F (EditorActions, AnOddGainReductionScaleStartsTheCycleWhereItRoundsTo)
    {
        // A value between steps is rounded first. 0.75 counts as 1 (18 dB), so the next is 0; 0.3
        // rounds to 0.5, so the next is 1; 0.2 rounds to 0, so the next is 0.5.
        const std::pair<float, float> steps[] { { 0.75f, 0.0f }, { 0.3f, 1.0f }, { 0.2f, 0.5f } };

        for (const auto& [from, to] : steps)
        {
            automate (fxGR3, from);
            pressMouse (*band (2).grMeterLeft);
            runMessages();
            EXPECT_EQ (lastSent (fxGR3), to) << from;
        }
    }

    //==============================================================================
    TEST_F (EditorActions, DraggingTheCrossoverSendsBothFrequencies)
    {
        // Each end sends its change synchronously; the single-change check confirms that moving
        // the upper end does not send the lower one again.
        window().crossOverSlider->setMinValue (0.3, juce::sendNotificationSync);
        window().crossOverSlider->setMaxValue (0.8, juce::sendNotificationSync);
        runMessages();

        EXPECT_FLOAT_EQ (lastSent (fxFreqCO1), 0.3f);
        EXPECT_FLOAT_EQ (lastSent (fxFreqCO2), 0.8f);
        EXPECT_EQ (host.valuesOf (fxFreqCO1).size(), 1u);
    }

    struct TypedCase
    {
        const char* name;
        bool lowerLabel;
        const char* text;
        /** What the crossover becomes; none: it stays; NaN: anything finite in range. */
        std::optional<double> frequency;
    };

    constexpr auto anyFiniteFrequency = std::numeric_limits<double>::quiet_NaN();

    void PrintTo (const TypedCase& c, std::ostream* os) { *os << c.name; }

    class TypedCrossover : public EditorActions,
                           public ::testing::WithParamInterface<TypedCase>
    {
    };

    TEST_P (TypedCrossover, SetsAFiniteFrequencyOrNothing)
    {
        const auto& c = GetParam();
        // Gives both crossovers known starting points well inside the range before the text is
        // typed.
        automate (fxFreqCO1, 0.2f);
        automate (fxFreqCO2, 0.9f);
        engineAndWindowTick();
        host.changes.clear();

        const auto index = c.lowerLabel ? fxFreqCO1 : fxFreqCO2;
        const auto before = parameter (index);
        auto& label = c.lowerLabel ? *window().crossoverFreqLabel1 : *window().crossoverFreqLabel2;

        label.showEditor();
        ASSERT_NE (label.getCurrentTextEditor(), nullptr);
        label.getCurrentTextEditor()->setText (c.text);
        // hideEditor (false) keeps the typed text and hands it to the label instead of discarding
        // it.
        label.hideEditor (false);
        runMessages();

        for (const auto& change : host.changes)
            EXPECT_TRUE (std::isfinite (change.value) && change.value >= 0.0f && change.value <= 1.0f) << change.value;

        if (c.frequency && std::isnan (*c.frequency))
        {
            EXPECT_LE (host.changes.size(), 1u);
        }
        else if (c.frequency)
        {
            // The expected normalised value; for example, 120 Hz gives log10 (7.5) / log10 (1250),
            // about 0.2826.
            const auto expected = std::log10 (*c.frequency / 16.0) / std::log10 (1250.0);
            EXPECT_NEAR (lastSent (index), expected, 1e-5);
        }
        else
        {
            EXPECT_TRUE (host.changes.empty());
            EXPECT_EQ (parameter (index), before);
        }

        EXPECT_EQ (label.getText(), window().crossOverSlider->getTextFromValue (parameter (index)))
            << "the label shows what the slider made of the text";
    }

    INSTANTIATE_TEST_SUITE_P (Texts, TypedCrossover, ::testing::Values (
        TypedCase { "thousands_separator", true, "2k5", 2500.0 },
        TypedCase { "above_the_range", false, "50000", 20000.0 },
        TypedCase { "plain_hertz", true, "120", 120.0 },
        TypedCase { "words", true, "loud", 16.0 },
        TypedCase { "empty", true, "", std::nullopt },
        TypedCase { "huge_exponent", false, "1e999", 20000.0 },
        TypedCase { "negative_huge", true, "-1e999", 16.0 },
        TypedCase { "not_a_number", true, "nan", anyFiniteFrequency },
        TypedCase { "infinity", false, "inf", 20000.0 }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
} // namespace velmora
