#include "editor/graph/GraphTestRig.h"

#include "engine/Algo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace velmora::test
{
namespace
{

constexpr int largestWidth = 258;
constexpr int largestHeight = 259;

/** The input level a column plots: the first drawn column right of the margin is one
    step above -50 dB, the last one 0 dB. */
double inputDbOfColumn (const Graph& graph, int x)
{
    return -50.0 + (x - Graph::margin + 1) * graph.getDbPerPixel();
}

double rowOfOutput (const Graph& graph, double outputDb)
{
    return 2.0 - outputDb * graph.getPixelsPerDb();
}

void setEveryBandToUnity (GraphRig& rig)
{
    for (int band = 0; band < 3; ++band)
        rig.setCurve (band, 1.0, -20.0);
}

//==============================================================================
TEST (Graph, UnityRatioDrawsTheDiagonalInTheLowBandsColourOnly)
{
    GraphRig rig (largestWidth, largestHeight);
    setEveryBandToUnity (rig);
    const auto image = rig.paint();

    EXPECT_GT (countPixels (image, BandHue::red), largestWidth - Graph::margin);
    EXPECT_EQ (countPixels (image, BandHue::blue), 0);
    EXPECT_EQ (countPixels (image, BandHue::yellow), 0);

    // The lowest dB of output lies below the clipped bottom edge.
    for (const int x : { 30, 60, 140, 200, largestWidth - 10 })
        EXPECT_NEAR (hueCentreInColumn (image, x, BandHue::red),
                     rowOfOutput (*rig.graph, inputDbOfColumn (*rig.graph, x)), 0.75) << "column " << x;
}

TEST (Graph, FirstDrawnColumnIsTheOneRightOfTheMarginsGridLine)
{
    // No curve rises above the unity line (the engine holds every ratio at 1 or more),
    // and at the usual sizes the unity line's first point lies just below the bottom
    // edge. In a graph four times as tall as its plotting area is wide, one column's
    // step of input level spans several rows, which lifts that point into view.
    constexpr int columns = 40;
    GraphRig rig (Graph::margin + columns, 4 * columns);
    setEveryBandToUnity (rig);
    const auto image = rig.paint();

    EXPECT_LT (hueCentreInColumn (image, Graph::margin, BandHue::red), 0.0);
    EXPECT_NEAR (hueCentreInColumn (image, Graph::margin + 1, BandHue::red), rowOfOutput (*rig.graph, inputDbOfColumn (*rig.graph, Graph::margin + 1)), 0.75);

    for (int x = 0; x < Graph::margin; ++x)
        EXPECT_LT (hueCentreInColumn (image, x, BandHue::red), 0.0) << "column " << x;
}

TEST (Graph, CompressedCurveBendsAtItsThreshold)
{
    GraphRig rig (largestWidth, largestHeight);
    setEveryBandToUnity (rig);
    rig.setCurve (0, 4.0, -20.0);
    ASSERT_NEAR (rig.plugin.getAlgo()->getGainCurveOutput (0, 0.0), -15.0, 1.0e-9);

    const auto image = rig.paint();
    const auto& graph = *rig.graph;

    // 4:1 above -20 dB: each dB of input above the threshold gives a quarter dB more.
    const auto expectedOutput = [] (double in) { return in <= -20.0 ? in : -20.0 + (in + 20.0) / 4.0; };

    // The clip region leaves out the two rightmost columns.
    for (const int x : { 40, 90, 120, 150, 190, 230, largestWidth - 3 })
    {
        const auto in = inputDbOfColumn (graph, x);
        const auto lowBandRow = hueCentreInColumn (image, x, BandHue::red);
        const auto midBandRow = hueCentreInColumn (image, x, BandHue::blue);

        EXPECT_NEAR (lowBandRow, rowOfOutput (graph, expectedOutput (in)), 0.75) << "column " << x << " at " << in << " dB";

        // The unity mid band shows only where the low band's curve lies over a pixel away.
        if (in < -20.0)
        {
            EXPECT_LT (midBandRow, 0.0) << "column " << x;
        }
        else if (in > -15.0)
        {
            EXPECT_NEAR (midBandRow, rowOfOutput (graph, in), 0.75) << "column " << x;
        }
    }

    EXPECT_EQ (countPixels (image, BandHue::yellow), 0);
}

TEST (Graph, HighBandShowsWhereItLeavesTheMidBand)
{
    GraphRig rig (largestWidth, largestHeight);
    setEveryBandToUnity (rig);
    rig.setCurve (2, 100.0, -30.0);
    const auto image = rig.paint();

    // Above its threshold an infinite ratio stays at the threshold.
    const auto x = 200;
    ASSERT_GT (inputDbOfColumn (*rig.graph, x), -20.0);
    EXPECT_NEAR (hueCentreInColumn (image, x, BandHue::yellow), rowOfOutput (*rig.graph, -30.0), 0.75);
    EXPECT_LT (hueCentreInColumn (image, 40, BandHue::yellow), 0.0);
}

TEST (Graph, InputLabelsFallOnTheFirstColumnAboveTheirLevel)
{
    constexpr int width = 270;
    constexpr int height = 260;
    GraphRig rig (width, height);
    setEveryBandToUnity (rig);
    ASSERT_DOUBLE_EQ (rig.graph->getDbPerPixel(), 0.2);

    const auto image = rig.paint();

    // The running input level steps by 0.2 dB from -50 dB; its rounding leaves it just
    // above each ten-dB mark on the 50th, 100th, 150th and 200th drawn column.
    const std::set<int> expectedColumns { 20, 69, 119, 169, 219 };

    // A row between the horizontal grid lines, away from the labels: grid columns are
    // lighter than both neighbours on the vertical gradient.
    const int row = 130;
    const auto brightness = [&image, row] (int x)
    {
        const auto c = image.getPixelAt (x, row);
        return c.getRed() + c.getGreen() + c.getBlue();
    };

    std::set<int> gridColumns;

    for (int x = 1; x < width - 3; ++x)
        if (bandHueOf (image.getPixelAt (x, row)) == BandHue::none
            && brightness (x) > brightness (x - 1) + 30 && brightness (x) > brightness (x + 1) + 30)
            gridColumns.insert (x);

    EXPECT_EQ (gridColumns, expectedColumns);

    // Each grid line carries its label just right of it, at the bottom.
    for (const int column : expectedColumns)
    {
        bool labelled = false;

        for (int y = height - 16; y < height - 2 && ! labelled; ++y)
            for (int x = column + 2; x < column + 14 && ! labelled; ++x)
                labelled = image.getPixelAt (x, y).getBrightness() > 0.6f;

        EXPECT_TRUE (labelled) << "column " << column;
    }
}

TEST (Graph, OutputGridLinesLieAtWholeRowsAboveTheCurvesRow)
{
    GraphRig rig (largestWidth, largestHeight);
    setEveryBandToUnity (rig);
    const auto image = rig.paint();
    const auto& graph = *rig.graph;

    // A column with no vertical grid line and no curve near these rows.
    const int x = 100;

    for (const int dB : { 10, 20, 30, 40 })
    {
        const auto y = static_cast<int> (graph.getPixelsPerDb() * dB);
        const auto line = image.getPixelAt (x, y).getBrightness();
        EXPECT_GT (line, image.getPixelAt (x, y - 2).getBrightness() + 0.05f) << dB << " dB";
        EXPECT_GT (line, image.getPixelAt (x, y + 2).getBrightness() + 0.05f) << dB << " dB";
    }

    // A curve point at -10 dB output lies two rows lower than the -10 dB grid line.
    EXPECT_NEAR (rowOfOutput (graph, -10.0) - static_cast<int> (graph.getPixelsPerDb() * 10.0), 2.0, 1.0);
}

TEST (Graph, WithoutTheEnginesProcessorDrawsOnlyTheGrid)
{
    struct OtherProcessor : juce::AudioProcessor
    {
        const juce::String getName() const override { return "other"; }
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        double getTailLengthSeconds() const override { return 0.0; }
        bool acceptsMidi() const override { return false; }
        bool producesMidi() const override { return false; }
        juce::AudioProcessorEditor* createEditor() override { return nullptr; }
        bool hasEditor() const override { return false; }
        int getNumPrograms() override { return 1; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}
    };

    OtherProcessor other;
    GraphRig::BareEditor editor (other);
    Graph graph (&editor);
    graph.setSize (largestWidth, largestHeight);

    juce::Image image (juce::Image::ARGB, largestWidth, largestHeight, true);
    {
        juce::Graphics g (image);
        graph.paintEntireComponent (g, true);
    }

    EXPECT_EQ (countPixels (image, BandHue::red), 0);
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), Graph::backgroundColour);
}

} // namespace
} // namespace velmora::test

namespace velmora::test
{
namespace
{

TEST (Graph, PaintsNothingOutsideItsBounds)
{
    GraphRig rig (120, 100);
    juce::Image image (juce::Image::ARGB, 200, 200, true);

    {
        juce::Graphics g (image);
        g.setOrigin ({ 40, 50 });
        rig.graph->paint (g);
    }

    EXPECT_EQ (image.getPixelAt (40, 50).getARGB(), Graph::backgroundColour);
    EXPECT_EQ (image.getPixelAt (39, 50).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (160, 100).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (100, 150).getAlpha(), 0);
}

} // namespace
} // namespace velmora::test

namespace velmora::test
{
namespace
{

/** The graph reads the curves while another thread (a host preparing, say) has the engine
    rebuild them: every point read must lie on the old or the new curve, never on a record
    caught half way through its rebuild. */
TEST (Graph, CurvesReadDuringARebuildAreWhole)
{
    GraphRig rig (largestWidth, largestHeight);
    rig.setCurve (0, 2.0, -30.0, 50, 60);
    auto& algo = *rig.plugin.getAlgo();

    const double inputs[] = { -45.0, -34.0, -30.0, -25.0, -12.0, -3.0 };
    const auto curveAt = [&] (double ratio)
    {
        rig.setCurve (0, ratio, -30.0, 50, 60);
        std::vector<double> out;
        for (const auto in : inputs)
            out.push_back (algo.getGainCurveOutput (0, in));
        return out;
    };

    const auto gentle = curveAt (2.0);
    const auto steep = curveAt (8.0);
    ASSERT_NE (gentle, steep);

    std::atomic<bool> stop { false };
    std::thread rebuilder ([&]
    {
        juce::XmlElement gentleRatio ("state"), steepRatio ("state");
        gentleRatio.setAttribute ("fxRatio1", 2.0);
        steepRatio.setAttribute ("fxRatio1", 8.0);

        for (int i = 0; ! stop.load(); ++i)
        {
            rig.plugin.readStateXml (i % 2 == 0 ? gentleRatio : steepRatio);
            algo.updateGainCurve (0);
        }
    });

    int mixed = 0;

    for (int round = 0; round < 200000; ++round)
    {
        for (size_t i = 0; i < std::size (inputs); ++i)
        {
            const auto out = algo.getGainCurveOutput (0, inputs[i]);
            mixed += (out == gentle[i] || out == steep[i]) ? 0 : 1;
        }
    }

    stop = true;
    rebuilder.join();
    EXPECT_EQ (mixed, 0);
}

} // namespace
} // namespace velmora::test
