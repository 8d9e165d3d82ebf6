/*
 * Paints the three bands' transfer curves onto a cached gradient panel, sampling the engine once
 * per pixel column. paint draws the panel, clips inside the frame, then runs drawCurves, which
 * also records where each input label falls, and then draws the two grids over the curves.
 * updateScales must run on every resize, because the curves, the labels and the output rows all
 * use dbPerPixel and pixelsPerDb.
 */
#include "editor/graph/Graph.h"

#include "editor/lookandfeel/EmbeddedFont.h"
#include "engine/Algo.h"
#include "processor/JucePlugin.h"

namespace velmora
{

namespace
{
    JucePlugin* pluginOf (juce::AudioProcessorEditor* editor)
    {
        // A null editor or another processor type leaves both processor and algo null, so paint
        // draws only the grid.
        return editor != nullptr ? dynamic_cast<JucePlugin*> (editor->getAudioProcessor()) : nullptr;
    }

    constexpr int numInputLabels = 5;
    constexpr const char* inputLabels[numInputLabels] = { "-50", "-40", "-30", "-20", "-10" };

    /** Top of the curves' clip region: an output of 0 dB is drawn on this row. */
    constexpr float topRow = 2.0f;

    void drawLabel (juce::Graphics& g, const char* text, int x, int y, int height)
    {
        g.drawFittedText (text, x, y, 32, height, juce::Justification::centredLeft, 1);
    }
} // namespace

Graph::Graph (juce::AudioProcessorEditor* owner)
    : processor (pluginOf (owner)),
      algo (processor != nullptr ? processor->getAlgo() : nullptr)
{
    updateScales();
}

Graph::~Graph() = default;

void Graph::refresh()
{
    // The repaint must come from the message thread; the curves are read again on the next paint.
    JUCE_ASSERT_MESSAGE_THREAD
    repaint();
}

void Graph::updateScales() noexcept
{
    // Width 220 gives 50 / 200 = 0.25 dB per column; height 150 gives 3 pixels per dB.
    dbPerPixel = rangeDb / static_cast<double> (getWidth() - margin);
    pixelsPerDb = static_cast<double> (getHeight()) / rangeDb;
}

void Graph::resized()
{
    updateScales();
    repaint();
}

//==============================================================================
void Graph::paint (juce::Graphics& g)
{
    drawPanel (g);

    const juce::Graphics::ScopedSaveState state (g);
    g.setFont (embeddedFont (10.0f));
    // Leaves out the top two rows, the bottom two rows and the right two columns, so lines stay
    // inside the panel's frame.
    g.reduceClipRegion (0, 2, getWidth() - 2, getHeight() - 4);

    // The curves come first so that the translucent grid lines lie over them.
    const auto labelColumns = drawCurves (g);
    drawInputGrid (g, labelColumns);
    drawOutputGrid (g);
}

void Graph::drawPanel (juce::Graphics& g)
{
    // The panel only changes with the size; a gradient costs more per pixel than a copy.
    if (panel.getWidth() != getWidth() || panel.getHeight() != getHeight())
        panel = renderPanel (getWidth(), getHeight());

    // An empty image, from a zero size, draws nothing.
    if (panel.isValid())
        g.drawImageAt (panel, 0, 0);
}

juce::Image Graph::renderPanel (int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};

    juce::Image image (juce::Image::RGB, width, height, false);
    juce::Graphics g (image);
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);

    // The background colour stays only as a one-pixel frame round the grey-to-black gradient.
    g.fillAll (juce::Colour (backgroundColour));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff808080), 1.0f, 1.0f,
                                             juce::Colour (0xff000000), 1.0f, h - 1.0f, false));
    g.fillRect (juce::Rectangle<float> (1.0f, 1.0f, w - 2.0f, h - 2.0f));
    return image;
}

Graph::LabelColumns Graph::drawCurves (juce::Graphics& g) const
{
    LabelColumns columns {};
    const auto numColumns = getWidth() - margin;
    auto inputDb = -rangeDb;

    for (int i = 0; i < numColumns; ++i)
    {
        const auto x = margin + i;
        const auto previousDb = inputDb;
        // The level is advanced before use, so column i samples -50 + (i + 1) x dbPerPixel.
        inputDb += dbPerPixel;

        if (algo != nullptr)
        {
            std::array<float, 3> y {};

            for (int band = 0; band < 3; ++band)
                y[static_cast<size_t> (band)] = topRow - static_cast<float> (algo->getGainCurveOutput (band, inputDb) * pixelsPerDb);

            // The first column samples the curves but draws no point.
            if (x > margin)
            {
                // One short upright line per band, two pixels tall and filling exactly its
                // own pixel column. A point within a pixel of the band drawn before it is
                // left out, so coinciding curves show in the lower band's colour.
                const auto left = static_cast<float> (x);
                const auto point = [&g, left] (float row, juce::uint32 colour)
                {
                    g.setColour (juce::Colour (colour));
                    g.fillRect (juce::Rectangle<float> (left, row - 1.0f, 1.0f, 2.0f));
                };
                const auto apart = [] (float a, float b) { return a > b + 1.0f || a < b - 1.0f; };

                point (y[0], band1Colour);

                // Band 3 is checked only against band 2, so it still shows where it meets band 1
                // while band 2 lies elsewhere.
                if (apart (y[1], y[0]))
                    point (y[1], band2Colour);

                if (apart (y[2], y[1]))
                    point (y[2], band3Colour);
            }
        }

        // The label of a level goes to the first column whose running input level lies
        // above it.
        if (x == margin)
        {
            // The -50 label always takes the margin column, the curves' left edge.
            columns[0] = x;
        }
        else
        {
            for (int label = 1; label < numInputLabels; ++label)
            {
                // At 0.25 dB per column, label 1 (-40) goes where previousDb reaches -40, which is
                // column 60.
                const auto level = -rangeDb + 10.0 * label;

                if (previousDb <= level && inputDb > level)
                {
                    columns[static_cast<size_t> (label)] = x;
                    break;
                }
            }
        }
    }

    return columns;
}

void Graph::drawInputGrid (juce::Graphics& g, const LabelColumns& columns) const
{
    const auto height = getHeight();
    auto previousColumn = 0;

    for (int label = 0; label < numInputLabels; ++label)
    {
        const auto column = columns[static_cast<size_t> (label)];

        // Labels no column took stay 0 and are skipped, as is any column that does not lie right
        // of the one before.
        if (column > previousColumn)
        {
            g.setColour (juce::Colour (gridColour));
            g.fillRect (column, 0, 1, height);
            g.setColour (juce::Colour (textColour));
            drawLabel (g, inputLabels[label], column + 2, height - 20, 24);
        }

        previousColumn = column;
    }

    g.setColour (juce::Colour (textColour));
    // The 0 dB label sits at the right edge and has no line.
    drawLabel (g, "0", getWidth() - 8, height - 20, 24);
}

void Graph::drawOutputGrid (juce::Graphics& g) const
{
    static constexpr const char* outputLabels[] = { "-10", "-20", "-30", "-40" };

    for (int step = 0; step < 4; ++step)
    {
        // Height 150 puts the -10 to -40 lines on rows 30, 60, 90 and 120.
        const auto y = static_cast<int> (pixelsPerDb * 10.0 * (step + 1));

        g.setColour (juce::Colour (gridColour));
        g.fillRect (0, y, getWidth(), 1);
        g.setColour (juce::Colour (textColour));
        // Each label sits just above its line, at the left edge.
        drawLabel (g, outputLabels[step], 1, y - 11, 11);
    }
}

} // namespace velmora
