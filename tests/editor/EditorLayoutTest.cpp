/*
 * Checks layOutEditor's geometry against worked numbers at three window sizes. It then builds a
 * real editor at each size and checks that every child sits where the layout puts it. Each
 * SizeCase row holds the expected positions for one size. Many expectations are offsets from the
 * height: labels at height − 272, the crossover slider at height − 303 and knob bottoms at height
 * − 39. Each test computes its own layout, and the last builds its own processor, so no state is
 * shared.
 */
#include "EditorFixture.h"

#include "editor/EditorLayout.h"

namespace velmora
{
namespace
{
    /** The positions every window size is checked against. */
    struct SizeCase
    {
        int width, height;
        int band2X, band3X, outputMetersX, outputGainX;
        juce::Rectangle<int> graph;
        int bandBoundary1, bandBoundary2;
        int meterHeight, innerScale1Y, innerScale2Y;
    };

    void PrintTo (const SizeCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }

    // Per row: size, x of the mid and high strips, output meters and gain, graph as {x, y, w, h},
    // the two band boundaries, meter height and two scale-label y positions. At 780 × 562 the
    // strips sit at 19, 203 and 387, 184 px apart.
    const SizeCase sizeCases[] {
        { 660, 528, 172, 327, 485, 525, { 452, 18, 190, 190 }, 155, 308, 178, 69, 128 },
        { 780, 562, 203, 387, 573, 620, { 538, 18, 224, 224 }, 170, 354, 212, 79, 149 },
        { 900, 597, 234, 447, 661, 715, { 624, 18, 258, 259 }, 186, 399, 247, 89, 171 },
    };

    class EditorLayoutAtSize : public ::testing::TestWithParam<SizeCase>
    {
    };

    TEST_P (EditorLayoutAtSize, PlacesStripsOutputColumnAndGraph)
    {
        const auto& c = GetParam();
        const auto layout = layOutEditor (c.width, c.height);

        EXPECT_EQ (layout.of (0, BandChild::grMeterLeft).getX(), 19);
        EXPECT_EQ (layout.of (1, BandChild::grMeterLeft).getX(), c.band2X);
        EXPECT_EQ (layout.of (2, BandChild::grMeterLeft).getX(), c.band3X);
        EXPECT_EQ (layout.of (WindowChild::outputLevelMeterLeft).getX(), c.outputMetersX);
        EXPECT_EQ (layout.of (WindowChild::outputGainSlider).getX(), c.outputGainX);
        EXPECT_EQ (layout.of (WindowChild::graph), c.graph);

        for (int band = 0; band < numBandStrips; ++band)
        {
            EXPECT_EQ (layout.of (band, BandChild::levelMeterRight).getHeight(), c.meterHeight) << "band " << band;
            EXPECT_EQ (layout.of (band, BandChild::grScale2Label).getY(), c.innerScale1Y) << "band " << band;
            EXPECT_EQ (layout.of (band, BandChild::levelScale40Label).getY(), c.innerScale2Y) << "band " << band;
            // Knobs and buttons keep their distance from the bottom edge.
            EXPECT_EQ (layout.of (band, BandChild::knee2Slider).getBottom(), c.height - 39) << "band " << band;
        }
    }

    TEST_P (EditorLayoutAtSize, PutsTheFrequencyLabelsOnTheBandBoundaries)
    {
        const auto& c = GetParam();
        const auto layout = layOutEditor (c.width, c.height);

        EXPECT_EQ (layout.bandBoundary1, c.bandBoundary1);
        EXPECT_EQ (layout.bandBoundary2, c.bandBoundary2);
        // Each label is 42 × 16 with its left edge 18 px left of its boundary. At 660 × 528 the
        // first is at (137, 256).
        EXPECT_EQ (layout.of (WindowChild::crossoverFreqLabel1), juce::Rectangle<int> (c.bandBoundary1 - 18, c.height - 272, 42, 16));
        EXPECT_EQ (layout.of (WindowChild::crossoverFreqLabel2), juce::Rectangle<int> (c.bandBoundary2 - 18, c.height - 272, 42, 16));
    }

    TEST_P (EditorLayoutAtSize, EndsTheCrossoverSliderUnderTheHighBandsLastMeter)
    {
        const auto& c = GetParam();
        const auto layout = layOutEditor (c.width, c.height);
        const auto crossover = layout.of (WindowChild::crossOverSlider);

        EXPECT_EQ (crossover.getX(), 19);
        EXPECT_EQ (crossover.getY(), c.height - 303);
        EXPECT_EQ (crossover.getHeight(), 18);
        // At 660 × 528 the slider runs from 19 to 327 + 105 = 432, a width of 413.
        EXPECT_EQ (crossover.getRight(), c.band3X + 99 + 6);
    }

    TEST_P (EditorLayoutAtSize, EveryChildOfTheWindowSitsWhereTheTableSays)
    {
        const auto& c = GetParam();
        JucePlugin plugin;
        plugin.editorWidth = c.width;
        plugin.editorHeight = c.height;
        // Size is set before the editor is created so the window opens at it. The editor is
        // declared after plugin and is destroyed before it.
        const std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        auto& window = dynamic_cast<JuceEditor&> (*editor);
        const auto layout = layOutEditor (c.width, c.height);

        ASSERT_EQ (window.getWidth(), c.width);
        ASSERT_EQ (window.getHeight(), c.height);

        for (int band = 0; band < numBandStrips; ++band)
            for (int row = 0; row < numBandChildren; ++row)
                EXPECT_EQ (window.bands[static_cast<size_t> (band)].component (static_cast<BandChild> (row))->getBounds(),
                           layout.of (band, static_cast<BandChild> (row)))
                    << "band " << band << ", row " << row;

        EXPECT_EQ (window.graph->getBounds(), c.graph);
        EXPECT_EQ (window.crossoverFreqLabel1->getX(), c.bandBoundary1 - 18);
        EXPECT_EQ (window.crossoverFreqLabel2->getX(), c.bandBoundary2 - 18);
        EXPECT_EQ (window.outputGainSlider->getBounds(), juce::Rectangle<int> (c.outputGainX, c.height - 297, 42, 258));
        EXPECT_EQ (window.getResizer()->getBounds(), juce::Rectangle<int> (c.width - 16, c.height - 16, 16, 16));
        // One extra child beyond the table: the corner resizer checked above.
        EXPECT_EQ (window.getNumChildComponents(), JuceEditor::numChildren + 1) << "128 children and the corner resizer";
    }

    INSTANTIATE_TEST_SUITE_P (WorkedExamples, EditorLayoutAtSize, ::testing::ValuesIn (sizeCases));

    TEST (EditorLayout, SetsTheMidAndHighStripsAPixelOffTheLowOne)
    {
        const auto layout = layOutEditor (780, 562);

        // The low strip's ratio knob sits 42 px into its strip, the mid and high ones 41.
        EXPECT_EQ (layout.of (0, BandChild::ratioSlider).getX(), 19 + 42);
        EXPECT_EQ (layout.of (1, BandChild::ratioSlider).getX(), 203 + 41);
        EXPECT_EQ (layout.of (2, BandChild::ratioSlider).getX(), 387 + 41);
        EXPECT_EQ (layout.of (1, BandChild::makeupLabel).getX(), 203 + 28);
        EXPECT_EQ (layout.of (2, BandChild::makeupLabel).getX(), 387 + 27);
    }

    TEST (EditorLayout, KeepsTheRightHandButtonsInOneColumnAtTheRightEdge)
    {
        const auto layout = layOutEditor (900, 597);
        const WindowChild column[] { WindowChild::setABButton, WindowChild::bypassButton, WindowChild::settingsButton, WindowChild::monitorButton };

        // Rows are 27 px apart from height − 297. At 900 × 597 they sit at y 300, 327, 354 and
        // 381, each 61 × 16 at x 816.
        for (size_t i = 0; i < std::size (column); ++i)
            EXPECT_EQ (layout.of (column[i]), juce::Rectangle<int> (900 - 84, 597 - 297 + 27 * static_cast<int> (i), 61, 16));
    }
} // namespace
} // namespace velmora
