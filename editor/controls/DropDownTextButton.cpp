#include "editor/controls/DropDownTextButton.h"

#include <utility>

namespace velmora
{

DropDownTextButton::DropDownTextButton (const juce::String& name)
    : juce::TextButton (name)
{
    setClickingTogglesState (true);
    setTriggeredOnMouseDown (true);
}

DropDownTextButton::~DropDownTextButton() = default;

void DropDownTextButton::addItem (const juce::String& itemText)
{
    if (items.isEmpty())
        setButtonText (itemText);
    else
        itemMenu.addItem (items.size(), itemText);

    items.add (itemText);
}

void DropDownTextButton::setSelectedItem (int index)
{
    if (items.isEmpty() || index >= items.size())
        return;

    if (index >= 1)
    {
        selectedItem = index;
        setButtonText (items[index]);
    }
    else
    {
        setButtonText (items[0]);
    }
}

bool DropDownTextButton::isMenuClick (const juce::ModifierKeys& mods)
{
    return mods.isRightButtonDown() || (mods.isCtrlDown() && mods.isLeftButtonDown());
}

void DropDownTextButton::mouseDown (const juce::MouseEvent& event)
{
    const auto asksForMenu = isMenuClick (event.mods);

    // Off, the button has no menu to show, and a menu press must not switch it on either.
    if (asksForMenu && ! getToggleState())
        return;

    // The framework hands clicked() the global modifier state rather than this event's, so
    // the press itself is remembered for the click it causes.
    menuPress = asksForMenu;
    const juce::Component::BailOutChecker checker (this);
    juce::TextButton::mouseDown (event);

    if (! checker.shouldBailOut() && getTriggeredOnMouseDown())
        menuPress = false;
}

void DropDownTextButton::mouseUp (const juce::MouseEvent& event)
{
    const juce::Component::BailOutChecker checker (this);
    juce::TextButton::mouseUp (event);

    if (! checker.shouldBailOut())
        menuPress = false;
}

void DropDownTextButton::mouseDrag (const juce::MouseEvent&)
{
    // Moving the mouse while pressed leaves the press as it is.
}

void DropDownTextButton::clicked (const juce::ModifierKeys&)
{
    if (std::exchange (menuPress, false))
    {
        // The framework has just switched the button off; a menu press keeps it on.
        setToggleState (true, juce::dontSendNotification);

        juce::Component::SafePointer<DropDownTextButton> safeThis (this);
        showItemMenu (itemMenu, [safeThis] (int chosenId)
        {
            if (auto* button = safeThis.getComponent())
                button->menuFinished (chosenId);
        });
    }

    showSelectedText();
}

void DropDownTextButton::showItemMenu (juce::PopupMenu& menu, std::function<void (int)> onResult)
{
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this), std::move (onResult));
}

void DropDownTextButton::menuFinished (int chosenId)
{
    if (chosenId < 1 || chosenId >= items.size())
        return;

    selectedItem = chosenId;
    setButtonText (items[chosenId]);

    // Listeners learn of the choice as of any click: switched on, with the new selection.
    setToggleState (false, juce::dontSendNotification);
    setToggleState (true, juce::sendNotificationSync);
}

void DropDownTextButton::showSelectedText()
{
    if (items.isEmpty())
        return;

    setButtonText (items[getToggleState() ? selectedItem : 0]);
}

} // namespace velmora
