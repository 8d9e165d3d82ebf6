#pragma once

#include "editor/EditorComponents.h"
#include "editor/JuceEditor.h"
#include "engine/Algo.h"
#include "processor/JucePlugin.h"
#include "support/ScopedConfigHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velmora::test
{

/** What the host is told: every parameter change the processor reports to its listeners. */
class HostRecorder : public juce::AudioProcessorListener
{
public:
    struct Change
    {
        int index;
        float value;
    };

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.push_back ({ index, value });
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    /** The changes of one parameter, in order. */
    std::vector<float> valuesOf (int index) const;

    std::vector<Change> changes;
};

/** A processor with its editor open, as a host opens it, and the host's ears on it. */
class EditorTest : public ::testing::Test
{
protected:
    EditorTest();
    ~EditorTest() override;

    JuceEditor& window() { return *editor; }
    BandStrip& band (int index) { return editor->bands[static_cast<size_t> (index)]; }

    /** A parameter as the host or the engine sees it. */
    float parameter (int index);

    /** Sets a parameter as host automation would. */
    void automate (int index, float normalisedValue);

    /** The engine takes the pending change (its 50 ms timer), then the window refreshes
        (its 20 ms timer); the change markers are clear afterwards. */
    void engineAndWindowTick();

    /** Closes the window and opens a new one, as a host does. */
    void reopen();

    /** Puts the window on the display, as a host shows it (window tests only). */
    void showOnDesktop();

public:
    /** Runs the message loop, where asynchronous notifications arrive. */
    static void runMessages (int milliseconds = 30);

    /** A press of the mouse on the middle of a component, with the given buttons and keys. */
    static void pressMouse (juce::Component& component, juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier);

    /** A click as the user makes it, delivered through the message loop. */
    static void click (juce::Button& button);

    /** A turn of the mouse wheel over a component; one unit is a full notch or two. */
    static void turnWheel (juce::Component& component, float deltaY);

    /** The menu window the last press opened, once it is up; null when none appeared. */
    static juce::Component* openMenu();

    /** Runs the message loop until no menu is open any more, for two seconds at most,
        and a little beyond, so that the menu's answer has arrived. */
    static void runUntilMenusHaveClosed();

protected:
    /** Each test has its own settings file: window sizes do not leak between tests. */
    ScopedConfigHome configHome;
    JucePlugin plugin;
    HostRecorder host;
    std::unique_ptr<JuceEditor> editor;
};

/** Holds the Control key down for its lifetime, as the framework reads it. */
class ScopedControlKey
{
public:
    ScopedControlKey();
    ~ScopedControlKey();

    ScopedControlKey (const ScopedControlKey&) = delete;
    ScopedControlKey& operator= (const ScopedControlKey&) = delete;

private:
    juce::ModifierKeys previous;
};

} // namespace velmora::test
