/*  Speed of the editor's drawing work that recurs while it is open:
    - one paint of the gain-transfer graph at the largest window's size (258 x 259), three
      curve evaluations through the engine per pixel column, every band compressing with
      both knees on;
    - one update of the sixteen meters as the 20 ms refresh does it (eight level bars, six
      gain-reduction bars, two clip lamps), with values that move every bar, so that each
      update works out and requests a repaint strip. The components are not on screen, so
      the repaint requests stop at the component; the screen's own painting is not timed.

    For figures run it directly:
        build/bench/editor/velmora_editor_benchmark
*/

#include "BinaryData.h"
#include "editor/graph/Graph.h"
#include "editor/meters/GRMeter.h"
#include "editor/meters/LevelMeter.h"
#include "editor/meters/PeakMeter.h"
#include "engine/Algo.h"
#include "processor/JucePlugin.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace
{

using namespace velmora;

struct BareEditor : juce::AudioProcessorEditor
{
    explicit BareEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) {}
};

void setEveryBandCompressing (JucePlugin& plugin)
{
    auto state = plugin.createStateXml();

    for (int band = 1; band <= 3; ++band)
    {
        const juce::String number (band);
        state.setAttribute ("fxRatio" + number, 2.0 * band);
        state.setAttribute ("fxThreshold" + number, -10.0 * band);
        state.setAttribute ("fxKnee1" + number, 40);
        state.setAttribute ("fxKnee2" + number, 60);
    }

    plugin.readStateXml (state);

    for (int band = 0; band < 3; ++band)
        plugin.getAlgo()->updateGainCurve (band);
}

void paintGraph (benchmark::State& state)
{
    JucePlugin plugin;
    setEveryBandCompressing (plugin);
    BareEditor editor (plugin);
    Graph graph (&editor);
    graph.setSize (258, 259);

    juce::Image image (juce::Image::ARGB, graph.getWidth(), graph.getHeight(), true);
    juce::Graphics g (image);

    for (auto _ : state)
    {
        graph.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (100, 100));
    }
}

BENCHMARK (paintGraph)->Unit (benchmark::kMicrosecond);

juce::Image embeddedImage (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

void updateSixteenMeters (benchmark::State& state)
{
    const auto levelLit = embeddedImage (BinaryData::levelMeterLitImage, BinaryData::levelMeterLitImageSize);
    const auto levelDark = embeddedImage (BinaryData::levelMeterBackgroundImage, BinaryData::levelMeterBackgroundImageSize);
    const auto grLit = embeddedImage (BinaryData::grMeterLitImage, BinaryData::grMeterLitImageSize);
    const auto grDark = embeddedImage (BinaryData::grMeterBackgroundImage, BinaryData::grMeterBackgroundImageSize);
    const auto lampOn = embeddedImage (BinaryData::clipLampOnImage, BinaryData::clipLampOnImageSize);
    const auto lampOff = embeddedImage (BinaryData::clipLampOffImage, BinaryData::clipLampOffImageSize);

    std::array<std::unique_ptr<LevelMeter>, 8> levels;
    std::array<std::unique_ptr<GRMeter>, 6> reductions;
    std::array<std::unique_ptr<PeakMeter>, 2> lamps;

    for (auto& m : levels)
    {
        m = std::make_unique<LevelMeter> (levelLit, levelDark, false);
        m->setDecay (0.01f);
        m->setBounds (0, 0, 12, 200);
    }

    for (auto& m : reductions)
    {
        m = std::make_unique<GRMeter> (grLit, grDark, false);
        m->setDecay (1.0f / 15.0f);
        m->setBounds (0, 0, 12, 150);
    }

    for (auto& m : lamps)
        m = std::make_unique<PeakMeter> (lampOn, lampOff, false);

    // A rising and falling signal, so that bars alternately jump and decay.
    float phase = 0.0f;

    for (auto _ : state)
    {
        phase = phase > 1.0f ? 0.0f : phase + 0.037f;

        for (size_t i = 0; i < levels.size(); ++i)
            levels[i]->setLevel (phase * (0.5f + 0.06f * static_cast<float> (i)));

        for (size_t i = 0; i < reductions.size(); ++i)
            reductions[i]->setValue (phase * 0.8f - 0.1f * static_cast<float> (i));

        for (auto& lamp : lamps)
        {
            lamp->setPeak (phase > 0.9f);
            benchmark::DoNotOptimize (lamp->wasClicked());
        }
    }
}

BENCHMARK (updateSixteenMeters)->Unit (benchmark::kNanosecond);

} // namespace
