// The plug-in's window open in a host while the host restores states and the user
// switches A/B sets with the window's own button. Needs a display: ctest runs it under
// Xvfb with the other tests that open windows.

#include "HostedPlugin.h"
#include "editor/EditorLayout.h"
#include "processor/ParameterModel.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cmath>

namespace velmora
{
namespace
{
using test::RunningAudio;

struct Crossovers
{
    double lowerHz, upperHz;
};

/** A frequency's place on the crossover parameters' logarithmic 16 Hz .. 20 kHz axis. */
float positionOf (double hz)
{
    return static_cast<float> (std::log10 (hz / 16.0) / std::log10 (20000.0 / 16.0));
}

void runMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** The mouse as a user moves it, made by the display server, so that it reaches the
    plug-in's own window: to a point of the screen, then a left click there if asked. */
void moveMouse (juce::Point<int> where, bool thenClick = false)
{
    auto* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr);
    XTestFakeMotionEvent (display, -1, where.x, where.y, CurrentTime);

    if (thenClick)
    {
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XTestFakeButtonEvent (display, 1, False, 20);
    }

    XFlush (display);
    XCloseDisplay (display);
}

/** What the screen shows in an area, pixel by pixel, as the display server has it. */
std::vector<unsigned long> screenPixels (juce::Rectangle<int> area)
{
    std::vector<unsigned long> pixels;
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return pixels;

    if (auto* image = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                 static_cast<unsigned int> (area.getWidth()), static_cast<unsigned int> (area.getHeight()),
                                 AllPlanes, ZPixmap))
    {
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                pixels.push_back (XGetPixel (image, x, y));

        XDestroyImage (image);
    }

    XCloseDisplay (display);
    return pixels;
}

class HostedEditor : public test::HostedPlugin
{
protected:
    void SetUp() override
    {
        HostedPlugin::SetUp();
        ASSERT_TRUE (plugin->hasEditor());
        parameters = pluginParameters();
        ASSERT_EQ (parameters.size(), 52u);
    }

    void openEditor()
    {
        // Away from the window, so that no tooltip covers what a test looks at.
        moveMouse ({ 1, 1 });
        editor.reset (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (0);
        editor->setVisible (true);
        settle();
    }

    /** Long enough for the plug-in's timers to take a change up and for its window to
        show it several times over, with whatever that sends back reaching the host. */
    static void settle() { runMessages (400); }

    void setCrossovers (Crossovers c)
    {
        parameters[fxFreqCO1]->setValueNotifyingHost (positionOf (c.lowerHz));
        parameters[fxFreqCO2]->setValueNotifyingHost (positionOf (c.upperHz));
        settle();
    }

    juce::MemoryBlock stateWith (Crossovers c)
    {
        setCrossovers (c);
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        return state;
    }

    void restore (const juce::MemoryBlock& state)
    {
        plugin->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    }

    /** Where one of the window's own children is on the screen. */
    juce::Rectangle<int> onScreen (WindowChild child) const
    {
        return layOutEditor (editor->getWidth(), editor->getHeight()).of (child) + editor->getScreenPosition();
    }

    void clickSetABButton()
    {
        moveMouse (onScreen (WindowChild::setABButton).getCentre(), true);
        settle();
    }

    void expectHostSees (Crossovers c, const juce::String& when)
    {
        EXPECT_NEAR (parameters[fxFreqCO1]->getValue(), positionOf (c.lowerHz), 1e-5) << when << ": lower crossover";
        EXPECT_NEAR (parameters[fxFreqCO2]->getValue(), positionOf (c.upperHz), 1e-5) << when << ": upper crossover";
    }

    std::vector<juce::AudioProcessorParameter*> parameters;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

TEST_P (HostedEditor, KeepsRestoredCrossoversAboveAndBelowTheShownOnes)
{
    const Crossovers low { 100.0, 200.0 }, high { 1000.0, 5000.0 };
    const RunningAudio audio (*plugin, sampleRate, blockSize);
    const auto highState = stateWith (high);
    const auto lowState = stateWith (low);
    openEditor();

    juce::Random random (25);

    for (int round = 0; round < 8; ++round)
    {
        const auto goingUp = round % 2 == 0;
        restore (goingUp ? highState : lowState);
        // The restores fall at every phase of the window's 20 ms refresh.
        runMessages (random.nextInt (40));
        settle();
        expectHostSees (goingUp ? high : low, "restore " + juce::String (round));
    }

    EXPECT_TRUE (audio.outputWasFinite());
}

TEST_P (HostedEditor, SwitchesEachSetsCrossoversBackWithTheWindowsOwnButton)
{
    const Crossovers setA { 100.0, 200.0 }, setB { 1000.0, 5000.0 };
    const RunningAudio audio (*plugin, sampleRate, blockSize);
    openEditor();
    setCrossovers (setA);

    clickSetABButton();
    ASSERT_EQ (parameters[fxEnaAB]->getValue(), 1.0f) << "the click reached the window: set B is live";
    setCrossovers (setB);

    clickSetABButton();
    expectHostSees (setA, "back to set A");
    clickSetABButton();
    expectHostSees (setB, "back to set B");
    clickSetABButton();
    expectHostSees (setA, "set A again");
}

TEST_P (HostedEditor, AReopenedWindowShowsTheCrossoversAndLeavesThemAsTheyAre)
{
    const Crossovers held { 3000.0, 8000.0 };
    const RunningAudio audio (*plugin, sampleRate, blockSize);
    setCrossovers (held);

    for (int opening = 0; opening < 3; ++opening)
    {
        openEditor();
        const auto crossoverArea = onScreen (WindowChild::crossOverSlider).getUnion (onScreen (WindowChild::crossoverFreqLabel1))
                                                                          .getUnion (onScreen (WindowChild::crossoverFreqLabel2));
        const auto shownOnOpening = screenPixels (crossoverArea);
        ASSERT_FALSE (shownOnOpening.empty());

        // Any change makes the window refresh every control, so the crossovers are then
        // shown as the processor holds them whatever the window made of them before.
        parameters[fxThreshold1]->setValueNotifyingHost (opening % 2 == 0 ? 0.5f : 0.75f);
        settle();
        EXPECT_TRUE (screenPixels (crossoverArea) == shownOnOpening)
            << "opening " << opening << ": the thumbs and labels moved once the window refreshed";

        editor.reset();
        settle();
        expectHostSees (held, "after opening " + juce::String (opening));
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltFormats, HostedEditor, ::testing::Values (test::vst3Case, test::lv2Case),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

} // namespace
} // namespace velmora
