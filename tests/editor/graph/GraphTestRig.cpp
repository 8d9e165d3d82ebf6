/*
 * Builds the pieces for graph tests: a plugin, a bare editor through which the graph reaches the
 * engine, and a graph of the given size. Curves are set by writing band attributes into the
 * plugin's state XML, reading it back and rebuilding that band's curve. paint renders the whole
 * graph into an image. bandHueOf, hueCentreInColumn and countPixels then find each band's curve by
 * colour.
 */
#include "editor/graph/GraphTestRig.h"

#include "engine/Algo.h"

namespace velmora::test
{

// The editor is made before the graph because the graph is given the editor's pointer. The member
// order plugin, editor, graph keeps this true.
GraphRig::GraphRig (int width, int height)
    : editor (std::make_unique<BareEditor> (plugin)),
      graph (std::make_unique<Graph> (editor.get()))
{
    graph->setSize (width, height);
}

GraphRig::~GraphRig()
{
    // The graph is destroyed first, since it still holds the editor's pointer.
    graph.reset();
    editor.reset();
}

void GraphRig::setCurve (int band, double ratio, double thresholdDb, int knee1, int knee2)
{
    auto state = plugin.createStateXml();
    // Bands count from zero here but from one in attribute names: band 0 writes "fxRatio1".
    const auto number = juce::String (band + 1);
    state.setAttribute ("fxRatio" + number, ratio);
    state.setAttribute ("fxThreshold" + number, thresholdDb);
    state.setAttribute ("fxKnee1" + number, knee1);
    state.setAttribute ("fxKnee2" + number, knee2);
    // The state starts from createStateXml, so all other settings keep their values. The curve is
    // rebuilt only after the new state is read.
    plugin.readStateXml (state);
    plugin.getAlgo()->updateGainCurve (band);
}

juce::Image GraphRig::paint()
{
    juce::Image image (juce::Image::ARGB, graph->getWidth(), graph->getHeight(), true);
    juce::Graphics g (image);
    graph->paintEntireComponent (g, true);
    return image;
}

// A channel has to beat the others by more than 50. For example, (180, 170, 40) is yellow and grey
// (128, 128, 128) is none. Red is checked first, so (200, 140, 60) counts as red.
BandHue bandHueOf (juce::Colour c)
{
    const int r = c.getRed(), gr = c.getGreen(), b = c.getBlue();
    constexpr int clearly = 50;

    if (r > gr + clearly && r > b + clearly)
        return BandHue::red;
    if (b > r + clearly && b > gr + clearly)
        return BandHue::blue;
    if (r > b + clearly && gr > b + clearly)
        return BandHue::yellow;

    return BandHue::none;
}

namespace
{
    // How strongly a pixel shows a hue: the margin of its leading channel, or channels, over the
    // rest.
    int strength (juce::Colour c, BandHue hue)
    {
        const int r = c.getRed(), gr = c.getGreen(), b = c.getBlue();

        switch (hue)
        {
            case BandHue::red:    return r - juce::jmax (gr, b);
            case BandHue::blue:   return b - juce::jmax (r, gr);
            case BandHue::yellow: return juce::jmin (r, gr) - b;
            case BandHue::none:   break;
        }

        return 0;
    }
} // namespace

double hueCentreInColumn (const juce::Image& image, int x, BandHue hue)
{
    double weight = 0.0, sum = 0.0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        const auto c = image.getPixelAt (x, y);

        if (bandHueOf (c) != hue)
            continue;

        const auto w = static_cast<double> (strength (c, hue));
        weight += w;
        // Rows are weighted at their middle, so a single pixel in row 10 gives 10.5.
        sum += w * (y + 0.5);
    }

    return weight > 0.0 ? sum / weight : -1.0;
}

int countPixels (const juce::Image& image, BandHue hue)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += bandHueOf (image.getPixelAt (x, y)) == hue ? 1 : 0;

    return count;
}

} // namespace velmora::test
