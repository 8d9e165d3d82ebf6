#include "EditorPicture.h"

#include "editor/JuceEditor.h"
#include "engine/Algo.h"
#include "processor/JucePlugin.h"

#include <cmath>

namespace velmora
{
namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 480;

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

    /** Settings that make every meter move: all bands on, thresholds well below the
        signal, enough output gain that the output clips, the mid band in highest-link
        mode, the high band on its left channel only with a 12 dB meter scale. */
    void setUpForPicture (JucePlugin& plugin)
    {
        const std::pair<int, float> settings[] {
            { fxThreshold1, 0.75f }, { fxThreshold2, 0.7f }, { fxThreshold3, 0.7f },
            { fxRatio1, 0.02f }, { fxRatio2, 0.03f }, { fxRatio3, 0.5f }, { fxLink1, 0.8f },
            { fxKnee11, 0.4f }, { fxKnee22, 0.3f }, { fxVolGain, 0.75f },
            { fxMode2, 1.0f }, { fxEna1, 0.2f }, { fxEna2, 0.2f }, { fxEna3, 0.4f }, { fxAutoRelease2, 1.0f }, { fxGR3, 0.5f }
        };

        for (const auto& [index, value] : settings)
            plugin.setParameter (index, value);
    }

    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    void playSignal (JucePlugin& plugin, int blocks, int& sample)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (int block = 0; block < blocks; ++block)
        {
            for (int n = 0; n < blockSize; ++n, ++sample)
            {
                const auto t = static_cast<double> (sample) / sampleRate;
                const auto low = 0.6 * std::sin (2.0 * juce::MathConstants<double>::pi * 80.0 * t);
                const auto high = 0.4 * std::sin (2.0 * juce::MathConstants<double>::pi * 3000.0 * t);
                buffer.setSample (0, n, static_cast<float> (low + high));
                buffer.setSample (1, n, static_cast<float> (0.8 * low + 0.5 * high));
            }

            plugin.processBlock (buffer, midi);
        }
    }
} // namespace

juce::Image renderEditorWithSignal (int width, int height)
{
    JucePlugin plugin;
    plugin.editorWidth = width;
    plugin.editorHeight = height;
    setUpForPicture (plugin);

    plugin.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);

    // The engine takes the new settings as its timer would; the timers are driven here
    // by hand, so that every run draws the same picture.
    plugin.getAlgo()->timerCallback();

    std::unique_ptr<JuceEditor> editor (dynamic_cast<JuceEditor*> (plugin.createEditorIfNeeded()));

    // Half a second of signal, read by the window's refresh every 20 ms as in a host.
    int sample = 0;

    for (int tick = 0; tick < 25; ++tick)
    {
        playSignal (plugin, 2, sample);
        editor->timerCallback();
    }

    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    {
        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
    }

    editor.reset();
    return image;
}

} // namespace velmora
