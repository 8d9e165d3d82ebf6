/*
 * Implements the editor test fixture. The constructor opens the editor as a host does and attaches
 * a HostRecorder as the processor's listener; the destructor detaches it before destroying the
 * editor. Parameter helpers use the processor's index-based getParameter and setParameter, whose
 * deprecation warnings are silenced. Ticks call the engine's and the editor's timer callbacks
 * directly, and runMessages pumps the JUCE message loop for a fixed time so asynchronous
 * notifications arrive. Mouse helpers build an event at a component's centre and call its handler
 * directly. ScopedControlKey swaps the global modifier state and restores it.
 */
#include "EditorFixture.h"

namespace velmora::test
{

std::vector<float> HostRecorder::valuesOf (int index) const
{
    // Changes are kept in recording order; an index never reported gives an empty vector.
    std::vector<float> result;

    for (const auto& change : changes)
        if (change.index == index)
            result.push_back (change.value);

    return result;
}

EditorTest::EditorTest()
{
    // The fixture's unique_ptr owns the editor. The cast yields null if the editor is not a
    // JuceEditor.
    editor.reset (dynamic_cast<JuceEditor*> (plugin.createEditorIfNeeded()));
    // The listener is added after the editor exists, so changes reported while the editor is built
    // are not recorded.
    plugin.addListener (&host);
}

EditorTest::~EditorTest()
{
    // host is declared after plugin and is destroyed first, so it must leave the processor's
    // listener list beforehand.
    plugin.removeListener (&host);
    editor.reset();
}

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

float EditorTest::parameter (int index)
{
    return plugin.getParameter (index);
}

void EditorTest::automate (int index, float normalisedValue)
{
    plugin.setParameter (index, normalisedValue);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

void EditorTest::engineAndWindowTick()
{
    // Engine first, so the window's refresh sees the change the engine has just taken.
    plugin.getAlgo()->timerCallback();
    editor->timerCallback();
}

void EditorTest::reopen()
{
    // The old editor must be gone first; createEditorIfNeeded returns the active editor when one
    // still exists.
    editor.reset();
    editor.reset (dynamic_cast<JuceEditor*> (plugin.createEditorIfNeeded()));
}

void EditorTest::showOnDesktop()
{
    editor->addToDesktop (0);
    editor->setVisible (true);
    runMessages (50);
}

juce::Component* EditorTest::openMenu()
{
    // Waits at most 50 rounds of 10 ms, about half a second, for a modal component; returns null
    // if none appears.
    for (int attempt = 0; attempt < 50 && juce::Component::getNumCurrentlyModalComponents() == 0; ++attempt)
        runMessages (10);

    return juce::Component::getCurrentlyModalComponent();
}

void EditorTest::runUntilMenusHaveClosed()
{
    // Up to 200 rounds of 10 ms, then 50 ms more for the menu's result to be delivered.
    for (int attempt = 0; attempt < 200 && juce::Component::getNumCurrentlyModalComponents() > 0; ++attempt)
        runMessages (10);

    runMessages (50);
}

void EditorTest::runMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

namespace
{
    juce::MouseEvent mouseEventOn (juce::Component& component, juce::ModifierKeys modifiers)
    {
        // Both the event and original components are the target, the click count is 1, and the
        // down time equals the event time.
        const auto position = component.getLocalBounds().getCentre().toFloat();
        const auto now = juce::Time::getCurrentTime();

        return { juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, 1, false };
    }
} // namespace

void EditorTest::pressMouse (juce::Component& component, juce::ModifierKeys modifiers)
{
    // The handler is called directly, without the desktop's mouse input, so no mouseUp follows.
    component.mouseDown (mouseEventOn (component, modifiers));
}

void EditorTest::click (juce::Button& button)
{
    // triggerClick performs the click asynchronously, so the messages are run to deliver it.
    button.triggerClick();
    runMessages (10);
}

void EditorTest::turnWheel (juce::Component& component, float deltaY)
{
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = deltaY;
    component.mouseWheelMove (mouseEventOn (component, juce::ModifierKeys()), wheel);
    runMessages (10);
}

ScopedControlKey::ScopedControlKey() : previous (juce::ModifierKeys::currentModifiers)
{
    // currentModifiers is global; withFlags adds Control to whatever keys and buttons were already
    // held.
    juce::ModifierKeys::currentModifiers = previous.withFlags (juce::ModifierKeys::ctrlModifier);
}

ScopedControlKey::~ScopedControlKey()
{
    juce::ModifierKeys::currentModifiers = previous;
}

} // namespace velmora::test
