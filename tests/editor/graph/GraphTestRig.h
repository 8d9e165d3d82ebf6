#pragma once

#include "editor/graph/Graph.h"
#include "processor/JucePlugin.h"

#include <array>
#include <memory>

namespace velmora::test
{

/** A processor, a bare editor for it (the graph finds the engine through its editor) and
    a graph of the given size. */
struct GraphRig
{
    struct BareEditor : juce::AudioProcessorEditor
    {
        explicit BareEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) {}
    };

    GraphRig (int width, int height);
    ~GraphRig();

    /** Gives one band a curve, as a restored state would, and lets the engine rebuild it. */
    void setCurve (int band, double ratio, double thresholdDb, int knee1 = 0, int knee2 = 0);

    juce::Image paint();

    JucePlugin plugin;
    std::unique_ptr<BareEditor> editor;
    std::unique_ptr<Graph> graph;
};

/** A pixel clearly showing one of the bands' colours over the grey panel. */
enum class BandHue
{
    none,
    red,
    blue,
    yellow
};

BandHue bandHueOf (juce::Colour c);

/** The centre (in pixel coordinates, rows counted from the top edge) of the pixels of a
    column showing the hue, weighted by how strongly they show it; -1 when there are none. */
double hueCentreInColumn (const juce::Image& image, int x, BandHue hue);

int countPixels (const juce::Image& image, BandHue hue);

} // namespace velmora::test
