#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace velmora
{

/** A band's on/off switch that also holds its channel mode. Off, it shows item 0 (the off
    text) and ignores right-clicks; a plain click turns it on. On, it shows the selected
    item; a plain click turns it off, and a right-click or ctrl-click opens a menu of the
    items after the first, leaving it on. The selection survives switching off and on.

    The menu is shown asynchronously. A chosen item is announced to the button's listeners
    as one more click, with the button on and the new item selected. */
class DropDownTextButton : public juce::TextButton
{
public:
    explicit DropDownTextButton (const juce::String& name);
    ~DropDownTextButton() override;

    /** The first item is the off text and becomes the button's text at once; every later
        one is a menu entry whose id is its index. */
    void addItem (const juce::String& itemText);

    int getSelectedItem() const noexcept { return selectedItem; }

    /** Items 1 and up are selected and shown; 0 or below shows the off text and keeps the
        selection; an index past the last item, or a button without items, changes nothing.
        The toggle state is left alone. */
    void setSelectedItem (int index);

    /** The number of items, the off item included. */
    int getNumItems() const noexcept { return items.size(); }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

    /** Whether a press with these modifiers asks for the menu: the right button, or the
        left button with ctrl. */
    static bool isMenuClick (const juce::ModifierKeys&);

protected:
    void clicked (const juce::ModifierKeys&) override;

    /** Shows the menu at the button and calls `onResult` with the chosen item id, or 0 when
        the menu is dismissed; the callback may come after the button is gone and copes with
        that. Overridable so that the menu's answer can be given without a display. */
    virtual void showItemMenu (juce::PopupMenu& menu, std::function<void (int)> onResult);

private:
    void menuFinished (int chosenId);
    void showSelectedText();

    juce::PopupMenu itemMenu;
    juce::StringArray items;
    int selectedItem = 1;
    bool menuPress = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DropDownTextButton)
};

} // namespace velmora
