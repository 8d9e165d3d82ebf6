#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace velmora
{

class Algo;
class JucePlugin;

/** The three bands' static transfer curves, input level across and output level down,
    both from -50 dB to 0 dB, over a faint dB grid.

    It holds no curve data: every paint asks the engine's control side for one point per
    pixel column and band (Algo::getGainCurveOutput, which reads the curves that the
    message thread builds, under the engine's own lock, so a curve is never seen half
    built). The audio thread's copy is never read. Everything here runs on the message
    thread; the owner calls refresh() when a curve may have changed.
*/
class Graph : public juce::Component,
              public juce::SettableTooltipClient
{
public:
    /** Draws the curves of the engine of the editor's processor. An editor of any other
        processor gets an empty grid. */
    explicit Graph (juce::AudioProcessorEditor* editor);
    ~Graph() override;

    /** Message thread: asks for a repaint of the whole graph. */
    void refresh();

    void paint (juce::Graphics& g) override;
    void resized() override;

    double getDbPerPixel() const noexcept { return dbPerPixel; }
    double getPixelsPerDb() const noexcept { return pixelsPerDb; }

    /** Width of the strip at the left with no curve; -50 dB lies on its right edge. */
    static constexpr int margin = 20;
    static constexpr double rangeDb = 50.0;

    static constexpr juce::uint32 backgroundColour = 0xff555555;
    static constexpr juce::uint32 band1Colour = 0xffbb0000;
    static constexpr juce::uint32 band2Colour = 0xff0000bb;
    static constexpr juce::uint32 band3Colour = 0xffffd800;
    static constexpr juce::uint32 gridColour = 0x55bbbbbb;
    static constexpr juce::uint32 textColour = 0xffdddddd;

private:
    /** The columns of the input labels "-50" to "-10"; 0 for a label no column took. */
    using LabelColumns = std::array<int, 5>;

    void updateScales() noexcept;
    void drawPanel (juce::Graphics& g);
    static juce::Image renderPanel (int width, int height);
    LabelColumns drawCurves (juce::Graphics& g) const;
    void drawInputGrid (juce::Graphics& g, const LabelColumns& columns) const;
    void drawOutputGrid (juce::Graphics& g) const;

    double dbPerPixel = 0.0;
    double pixelsPerDb = 0.0;
    JucePlugin* processor;
    const Algo* algo;
    juce::Image panel;   // the frame and gradient at the current size

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Graph)
};

} // namespace velmora
