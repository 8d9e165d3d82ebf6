// The editor window's own costs at the default size 780 x 562:
// - one tick of the 20 ms refresh when nothing changed (no parameter, no new meter value),
//   which runs 50 times a second for as long as the window is open;
// - one repaint of the whole window with every child, as after opening or uncovering it.
// Run build/bench/editor/velmora_editor_window_benchmark for the figures.

#include "editor/JuceEditor.h"
#include "engine/Algo.h"
#include "processor/JucePlugin.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace velmora
{
namespace
{
    /** A processor with its window open and nothing pending. */
    struct OpenWindow
    {
        OpenWindow()
        {
            plugin.getAlgo()->timerCallback();
            editor.reset (dynamic_cast<JuceEditor*> (plugin.createEditorIfNeeded()));
            editor->timerCallback();
        }

        JucePlugin plugin;
        std::unique_ptr<JuceEditor> editor;
    };

    void refreshTickWithNothingChanged (benchmark::State& state)
    {
        OpenWindow window;

        for (auto _ : state)
            window.editor->timerCallback();

        if (window.plugin.getChangedParameterForEditor() != noParameterChanged)
            state.SkipWithError ("a change was pending: the tick did more than a quiet one does");
    }

    void fullRepaint (benchmark::State& state)
    {
        OpenWindow window;
        juce::Image image (juce::Image::ARGB, window.editor->getWidth(), window.editor->getHeight(), true);

        for (auto _ : state)
        {
            juce::Graphics g (image);
            window.editor->paintEntireComponent (g, true);
            benchmark::DoNotOptimize (image.getPixelAt (390, 281));
        }
    }

    BENCHMARK (refreshTickWithNothingChanged)->Unit (benchmark::kMicrosecond);
    BENCHMARK (fullRepaint)->Unit (benchmark::kMillisecond);
} // namespace
} // namespace velmora
