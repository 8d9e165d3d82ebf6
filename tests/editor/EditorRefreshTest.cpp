/*
 * Checks how the window's timer tick turns the processor's change markers into control and graph
 * updates, and which texts and visibility each parameter value produces. Tests move a parameter
 * with automate, which leaves markers set. They then call the window's timerCallback directly or
 * through engineAndWindowTick. The EditorRefresh fixture counts the graph's repaint requests by
 * installing a RepaintCounter. changeWithoutMarker lets a test change a value while clearing both
 * markers, so the tick sees nothing pending.
 */
#include "EditorFixture.h"

namespace velmora
{
namespace
{
    using test::EditorTest;

    /** Counts the graph's repaint requests; drawing is not needed here. */
    class RepaintCounter : public juce::CachedComponentImage
    {
    public:
        void paint (juce::Graphics&) override {}
        // Returning true reports the invalidation as handled; every repaint request on the graph,
        // whole or partial, adds one.
        bool invalidateAll() override { ++count; return true; }
        bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
        void releaseResources() override {}

        int count = 0;
    };

    class EditorRefresh : public EditorTest
    {
    protected:
        EditorRefresh()
        {
            // The pending refresh is consumed before counting starts, so the counter sees only
            // what each test's own tick asks for.
            engineAndWindowTick();   // the window opens with everything pending
            graphRepaints = new RepaintCounter();
            // The component takes ownership of the counter and deletes it, so graphRepaints is a
            // non-owning pointer that is valid only while this window lives.
            window().graph->setCachedComponentImage (graphRepaints);
            // Reset after installing, so any invalidation caused by the installation itself is not
            // counted.
            graphRepaints->count = 0;
        }

        /** The parameter changes as the engine and the host see it, while the window is told
            nothing: the change markers are cleared behind its back. */
        void changeWithoutMarker (int index, float value)
        {
            automate (index, value);
            // The value stays changed and only the pending markers go, so a following tick has
            // nothing to refresh.
            plugin.clearChangedParameterForAlgo();
            plugin.clearChangedParameterForEditor();
        }

        RepaintCounter* graphRepaints = nullptr;
    };

    struct MarkerCase
    {
        const char* name;
        int index;          // the parameter changed
        bool marked;        // whether its marker is left set
        bool several;       // whether the marker says "several"
        // Whether a single tick must request at least one graph repaint.
        bool graphRepaints;
    };

    void PrintTo (const MarkerCase& c, std::ostream* os) { *os << c.name; }

    class RefreshByMarker : public EditorRefresh,
                            public ::testing::WithParamInterface<MarkerCase>
    {
    };

    TEST_P (RefreshByMarker, RefreshesControlsAndGraphAsTheMarkerSays)
    {
        const auto& c = GetParam();
        // Each case's parameter maps to the slider that shows it: fxAttack1 to band 0's attack,
        // fxRatio2 to band 1's ratio, and anything else, here fxVolGainBand1, to band 0's makeup.
        juce::Slider* slider = c.index == fxAttack1 ? static_cast<juce::Slider*> (band (0).attackSlider)
                             : c.index == fxRatio2  ? static_cast<juce::Slider*> (band (1).ratioSlider)
                                                    : static_cast<juce::Slider*> (band (0).makeupSlider);
        const auto before = slider->getValue();

        if (c.marked)
            automate (c.index, 0.25f);
        else
            changeWithoutMarker (c.index, 0.25f);

        if (c.several)
            plugin.markAllParametersChanged();

        window().timerCallback();

        // For ratio_of_band_2 the marker stays set, so the one tick moves band 1's ratio slider to
        // 0.25 and asks the graph to repaint; for none_pending the slider keeps its old value and
        // the graph is left alone.
        EXPECT_EQ (graphRepaints->count > 0, c.graphRepaints);
        EXPECT_NEAR (slider->getValue(), c.marked ? 0.25 : before, 1e-6);
    }

    // In these cases a changed attack refreshes its slider without redrawing the graph, while
    // ratio, makeup and the several marker also repaint it.
    INSTANTIATE_TEST_SUITE_P (Markers, RefreshByMarker, ::testing::Values (
        MarkerCase { "none_pending", fxAttack1, false, false, false },
        MarkerCase { "attack_of_band_1", fxAttack1, true, false, false },
        MarkerCase { "ratio_of_band_2", fxRatio2, true, false, true },
        MarkerCase { "makeup_of_band_1", fxVolGainBand1, true, false, true },
        MarkerCase { "several", fxAttack1, true, true, true }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    TEST_F (EditorRefresh, KeepsRefreshingUntilTheEngineHasTakenTheChange)
    {
        automate (fxKnee12, 0.5f);
        window().timerCallback();
        // The window's tick alone leaves the marker set, because the engine's own timerCallback
        // has not run yet.
        EXPECT_EQ (plugin.getChangedParameterForEditor(), fxKnee12) << "the engine has not taken it yet";

        // The slider is set back without notification, so the next tick must write 0.5 again; this
        // shows the window keeps refreshing while the marker stays.
        band (1).knee1Slider->setValue (0.0, juce::dontSendNotification);
        window().timerCallback();
        EXPECT_DOUBLE_EQ (band (1).knee1Slider->getValue(), 0.5) << "refreshed again on the next tick";

        // Only after the engine's tick, followed by another window tick, does the editor's marker
        // read noParameterChanged.
        plugin.getAlgo()->timerCallback();
        window().timerCallback();
        EXPECT_EQ (plugin.getChangedParameterForEditor(), noParameterChanged);
    }

    TEST_F (EditorRefresh, SetsControlsWithoutTellingTheHost)
    {
        automate (fxThreshold3, 0.75f);
        automate (fxBypass, 1.0f);
        automate (fxFreqCO1, 0.4f);
        engineAndWindowTick();
        // Pumps pending messages so that any asynchronous send to the host would have arrived
        // before host.changes is checked.
        runMessages();

        EXPECT_DOUBLE_EQ (band (2).thresholdSlider->getValue(), 0.75);
        EXPECT_TRUE (window().bypassButton->getToggleState());
        // The first crossover frequency is the crossover slider's minimum value.
        EXPECT_NEAR (window().crossOverSlider->getMinValue(), 0.4, 1e-6);
        EXPECT_TRUE (host.changes.empty()) << "the refresh sends nothing back, not even the crossover";
    }

    //==============================================================================
    struct TextCase
    {
        const char* name;
        int index;
        float value;
        // Reads the text under test from the window after the refresh.
        std::function<juce::String (JuceEditor&)> shown;
        juce::String expected;
    };

    void PrintTo (const TextCase& c, std::ostream* os) { *os << c.name; }

    class RefreshedText : public EditorRefresh,
                          public ::testing::WithParamInterface<TextCase>
    {
    };

    TEST_P (RefreshedText, ShowsTheParameter)
    {
        const auto& c = GetParam();
        automate (c.index, c.value);
        engineAndWindowTick();
        window().updateMeters();   // the scale texts follow the scale on the next meter update

        EXPECT_EQ (c.shown (window()), c.expected);
    }

    const auto monitorText = [] (JuceEditor& e) { return e.monitorButton->getButtonText(); };
    // Appends the toggle state so one string checks both the label and whether the button is on;
    // set_A expects off.
    const auto abText = [] (JuceEditor& e) { return e.setABButton->getButtonText() + (e.setABButton->getToggleState() ? " on" : " off"); };
    const auto enableText = [] (JuceEditor& e)
    {
        const auto& button = *e.bands[0].bandEnableButton;
        return button.getButtonText() + (button.getToggleState() ? " on" : " off");
    };
    // Joins band 1's four gain-reduction scale labels, so scale_12dB, with fxGR2 at 0.5, reads 0 4
    // 8 12.
    const auto grScaleTexts = [] (JuceEditor& e)
    {
        const auto& strip = e.bands[1];
        return strip.grScale0Label->getText() + " " + strip.grScale2Label->getText() + " "
             + strip.grScale4Label->getText() + " " + strip.grScale6Label->getText();
    };

    // fxListen values 0.75, 0.6 and 0.0 show M, R and LR; fxEna1 values 0.0, 0.2 and 1.0 show Off,
    // LR and S; fxMode3 at 1.0 shows High, while 0.49 still shows Var.
    INSTANTIATE_TEST_SUITE_P (Texts, RefreshedText, ::testing::Values (
        TextCase { "monitor_M", fxListen, 0.75f, monitorText, "Monitor M" },
        TextCase { "monitor_R", fxListen, 0.6f, monitorText, "Monitor R" },
        TextCase { "monitor_LR", fxListen, 0.0f, monitorText, "Monitor LR" },
        TextCase { "set_B", fxEnaAB, 1.0f, abText, "Set B on" },
        TextCase { "set_A", fxEnaAB, 0.0f, abText, "Set A off" },
        TextCase { "band_off", fxEna1, 0.0f, enableText, "Off off" },
        TextCase { "band_LR", fxEna1, 0.2f, enableText, "LR on" },
        TextCase { "band_S", fxEna1, 1.0f, enableText, "S on" },
        TextCase { "mode_high", fxMode3, 1.0f, [] (JuceEditor& e) { return e.bands[2].modeButton->getButtonText(); }, "High" },
        TextCase { "mode_variable", fxMode3, 0.49f, [] (JuceEditor& e) { return e.bands[2].modeButton->getButtonText(); }, "Var" },
        TextCase { "style_feedback", fxStyle2, 1.0f, [] (JuceEditor& e) { return e.bands[1].styleButton->getButtonText(); }, "FB" },
        TextCase { "scale_6dB", fxGR2, 0.0f, grScaleTexts, "0 2 4 6" },
        TextCase { "scale_12dB", fxGR2, 0.5f, grScaleTexts, "0 4 8 12" },
        TextCase { "scale_18dB", fxGR2, 1.0f, grScaleTexts, "0 6 12 18" },
        TextCase { "crossover_low", fxFreqCO1, 0.0f, [] (JuceEditor& e) { return e.crossoverFreqLabel1->getText(); }, "16 Hz" },
        TextCase { "crossover_high", fxFreqCO2, 1.0f, [] (JuceEditor& e) { return e.crossoverFreqLabel2->getText(); }, "20.0 kHz" }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    //==============================================================================
    struct LinkingCase
    {
        const char* name;
        std::vector<std::pair<int, float>> changes;   // applied in order, each refreshed
        bool modeButtonShown;
        bool linkShown;
    };

    void PrintTo (const LinkingCase& c, std::ostream* os) { *os << c.name; }

    class LinkingControls : public EditorRefresh,
                            public ::testing::WithParamInterface<LinkingCase>
    {
    };

    TEST_P (LinkingControls, AreShownOnlyWhileTheBandCompressesBothChannelsTogether)
    {
        // Each change gets its own tick, so the off cases see the earlier mode refreshed before
        // the band is switched off.
        for (const auto& [index, value] : GetParam().changes)
        {
            automate (index, value);
            engineAndWindowTick();
        }

        const auto& strip = band (0);
        EXPECT_EQ (strip.modeButton->isVisible(), GetParam().modeButtonShown);
        EXPECT_EQ (strip.linkSlider->isVisible(), GetParam().linkShown);
        EXPECT_EQ (strip.linkLabel->isVisible(), GetParam().linkShown);
    }

    // In these cases the mode button shows for stereo (fxEna1 0.2) and stays when the band is
    // switched off from stereo. The link also needs fxMode1 at 0.0, because 1.0 hides it. Left,
    // side, and off after mid show neither.
    INSTANTIATE_TEST_SUITE_P (BandModes, LinkingControls, ::testing::Values (
        LinkingCase { "stereo_variable_link", { { fxEna1, 0.2f }, { fxMode1, 0.0f } }, true, true },
        LinkingCase { "stereo_highest_link", { { fxEna1, 0.2f }, { fxMode1, 1.0f } }, true, false },
        LinkingCase { "left_only", { { fxEna1, 0.4f }, { fxMode1, 0.0f } }, false, false },
        LinkingCase { "side_only", { { fxEna1, 1.0f } }, false, false },
        LinkingCase { "off_after_stereo_keeps_its_look", { { fxEna1, 0.2f }, { fxEna1, 0.0f } }, true, true },
        LinkingCase { "off_after_mid_keeps_its_look", { { fxEna1, 0.8f }, { fxEna1, 0.0f } }, false, false }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    TEST_F (EditorRefresh, DisablesAttackAndReleaseKnobsInAutoMode)
    {
        // Parameters numbered 2 appear on band (1), the second strip.
        automate (fxAutoAttack2, 1.0f);
        automate (fxAutoRelease2, 0.0f);
        engineAndWindowTick();

        // Auto attack on disables only the attack knob; with auto release off, the release knob
        // stays enabled.
        EXPECT_TRUE (band (1).autoAttackButton->getToggleState());
        EXPECT_FALSE (band (1).attackSlider->isEnabled());
        EXPECT_FALSE (band (1).autoReleaseButton->getToggleState());
        EXPECT_TRUE (band (1).releaseSlider->isEnabled());
    }
} // namespace
} // namespace velmora
