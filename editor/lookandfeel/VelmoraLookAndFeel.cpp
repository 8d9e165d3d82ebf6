/*
 * Builds the editor's look-and-feel: a colour table applied at construction, four embedded
 * typefaces chosen by family name, and drawing for labels, text editors, tooltips, alert boxes and
 * menus. getInstance creates the shared object lazily under a lock, and destroying an instance
 * clears the shared pointer only if it is that object, so separate instances such as posed ones
 * come and go freely. Drawing reads hover and focus through getInteraction, which posed subclasses
 * replace, so that state can be faked offscreen.
 */
#include "editor/lookandfeel/VelmoraLookAndFeel.h"

#include "editor/lookandfeel/EmbeddedFont.h"

#include <BinaryData.h>

namespace velmora
{

// Published with release ordering after construction, so the lock-free fast path in getInstance
// sees a fully built object.
std::atomic<VelmoraLookAndFeel*> VelmoraLookAndFeel::instance { nullptr };
juce::CriticalSection VelmoraLookAndFeel::creationLock;
// True only while the shared object's constructor runs, inside creationLock.
bool VelmoraLookAndFeel::creatingInstance = false;

namespace
{
    /** One entry of the colour table: either a value, or a copy of the entry already set
        for another id. */
    struct ColourEntry
    {
        int colourId;
        juce::uint32 argb;
        // noCopy here means argb is used; any other id names an entry already set.
        int copiedFromId;
    };

    constexpr int noCopy = 0;

    // Order matters: the copied entries read what was set above them.
    const ColourEntry colourTable[] = {
        { juce::PopupMenu::textColourId,                      0xff000000, noCopy },
        { juce::PopupMenu::backgroundColourId,                0xffffffff, noCopy },
        { juce::PopupMenu::highlightedTextColourId,           0xffffffff, noCopy },
        { juce::PopupMenu::highlightedBackgroundColourId,     0xff3875d7, noCopy },
        { juce::ComboBox::buttonColourId,                     0xffbbbbff, noCopy },
        { juce::ComboBox::outlineColourId,                    0xb3808080, noCopy },   // grey at alpha 0.7
        { juce::ToggleButton::textColourId,                   0x99000000, noCopy },
        { juce::TextButton::textColourOnId,                   0xfff2f0ee, noCopy },
        { juce::TextButton::textColourOffId,                  0xfff2f0ee, noCopy },
        { juce::TextButton::buttonColourId,                   0xff306cf5, noCopy },
        { juce::TextButton::buttonOnColourId,                 0xffe03931, noCopy },
        { juce::ListBox::outlineColourId,                     0, juce::ComboBox::outlineColourId },
        { juce::ScrollBar::backgroundColourId,                0x00000000, noCopy },
        { juce::ScrollBar::thumbColourId,                     0xffffffff, noCopy },
        { juce::Slider::thumbColourId,                        0, juce::TextButton::buttonColourId },
        { juce::Slider::trackColourId,                        0xffffffff, noCopy },
        { juce::Slider::textBoxOutlineColourId,               0, juce::ComboBox::outlineColourId },
        { juce::Slider::rotarySliderFillColourId,             0xffffffff, noCopy },
        { juce::ProgressBar::backgroundColourId,              0xffffffff, noCopy },
        { juce::ProgressBar::foregroundColourId,              0xffaaaaee, noCopy },
        { juce::TextEditor::textColourId,                     0xff545454, noCopy },
        { juce::TextEditor::outlineColourId,                  0xff8f8f8f, noCopy },
        { juce::TextEditor::shadowColourId,                   0xffffffff, noCopy },
        { juce::TextEditor::backgroundColourId,               0xffffffff, noCopy },
        { juce::TextEditor::focusedOutlineColourId,           0xff4682b4, noCopy },
        { juce::TextEditor::highlightedTextColourId,          0xffffffff, noCopy },
        { juce::TextEditor::highlightColourId,                0xff3875d7, noCopy },
        { juce::AlertWindow::backgroundColourId,              0xffededed, noCopy },
        { juce::AlertWindow::textColourId,                    0xff000000, noCopy },
        { juce::AlertWindow::outlineColourId,                 0xff666666, noCopy },
        { juce::Label::textColourId,                          0xff404040, noCopy },
        { juce::Label::backgroundColourId,                    0xffffffff, noCopy },
    };

    juce::Typeface::Ptr makeTypeface (const char* data, int size)
    {
        // Reads a whole font file from memory; the four faces come from the embedded binary data.
        return juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
    }

    juce::Image loadAlertIcon (juce::MessageBoxIconType type)
    {
        switch (type)
        {
            case juce::MessageBoxIconType::NoIcon:       return {};
            case juce::MessageBoxIconType::InfoIcon:     return juce::ImageCache::getFromMemory (BinaryData::infoIconImage, BinaryData::infoIconImageSize);
            case juce::MessageBoxIconType::QuestionIcon: return juce::ImageCache::getFromMemory (BinaryData::questionIconImage, BinaryData::questionIconImageSize);
            case juce::MessageBoxIconType::WarningIcon:  break;
        }

        // Any value not matched above, WarningIcon included, falls through to the warning image.
        return juce::ImageCache::getFromMemory (BinaryData::warningIconImage, BinaryData::warningIconImageSize);
    }

    /** A label whose own text colour is fully transparent, with no visible background or
        outline colour of its own either. */
    bool isMadeInvisibleByItsOwnColours (const juce::Label& label)
    {
        // Called only for ids the label itself specifies, so findColour returns the label's own
        // colour rather than a fallback.
        const auto ownColourIsClear = [&label] (int id) { return label.findColour (id).isTransparent(); };

        // A text colour the label does not set itself never counts, even when it is clear.
        if (! label.isColourSpecified (juce::Label::textColourId) || ! ownColourIsClear (juce::Label::textColourId))
            return false;

        // Background and outline count only when the label sets them and they are not clear.
        for (const auto id : { juce::Label::backgroundColourId, juce::Label::outlineColourId })
            if (label.isColourSpecified (id) && ! ownColourIsClear (id))
                return false;

        return true;
    }
} // namespace

//==============================================================================
VelmoraLookAndFeel* VelmoraLookAndFeel::getInstance()
{
    // Fast path: once the object is published, no lock is taken.
    if (auto* existing = instance.load (std::memory_order_acquire))
        return existing;

    const juce::ScopedLock creating (creationLock);

    // creationLock is re-entrant, so a getInstance call made from inside the constructor reaches
    // this point on the same thread; the flag makes that call return null instead of building a
    // second object.
    if (instance.load (std::memory_order_relaxed) == nullptr && ! creatingInstance)
    {
        creatingInstance = true;
        auto* created = new VelmoraLookAndFeel();
        creatingInstance = false;
        instance.store (created, std::memory_order_release);
    }

    // Another thread that waited on the lock finds the object already stored.
    return instance.load (std::memory_order_relaxed);
}

VelmoraLookAndFeel::VelmoraLookAndFeel()
{
    // Entries are applied in table order, so findColour for a copy reads the value set earlier in
    // this loop: the ListBox and slider text-box outlines get the combo box outline, and the
    // slider thumb gets the button colour.
    for (const auto& entry : colourTable)
        setColour (entry.colourId, entry.copiedFromId == noCopy ? juce::Colour (entry.argb)
                                                                : findColour (entry.copiedFromId));

    // Any face may come back null; getTypefaceForFont then falls back to the default lookup for
    // every font.
    regularTypeface = makeTypeface (BinaryData::regularFontData, BinaryData::regularFontDataSize);
    italicTypeface = makeTypeface (BinaryData::italicFontData, BinaryData::italicFontDataSize);
    boldTypeface = makeTypeface (BinaryData::boldFontData, BinaryData::boldFontDataSize);
    boldItalicTypeface = makeTypeface (BinaryData::boldItalicFontData, BinaryData::boldItalicFontDataSize);
}

VelmoraLookAndFeel::~VelmoraLookAndFeel()
{
    auto* self = this;
    // Clears the shared pointer only when it points at this object; destroying any other instance
    // leaves it alone.
    instance.compare_exchange_strong (self, nullptr, std::memory_order_acq_rel);

    boldItalicTypeface = nullptr;
    boldTypeface = nullptr;
    italicTypeface = nullptr;
    regularTypeface = nullptr;
}

VelmoraLookAndFeel::Interaction VelmoraLookAndFeel::getInteraction (const juce::Component& component) const
{
    Interaction interaction;
    // Mouse state ignores children, but keyboard focus counts a focused child as the component's
    // own.
    interaction.mouseOver = component.isMouseOver (false);
    interaction.mouseOverOrDragging = component.isMouseOverOrDragging (false);
    interaction.mouseButtonDown = component.isMouseButtonDown (false);
    interaction.keyboardFocus = component.hasKeyboardFocus (true);
    return interaction;
}

//==============================================================================
juce::Typeface::Ptr VelmoraLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    const auto haveAllFaces = regularTypeface != nullptr && italicTypeface != nullptr
                           && boldTypeface != nullptr && boldItalicTypeface != nullptr;

    // A font matches only when it names exactly the loaded regular face's name; an empty name
    // never matches.
    if (haveAllFaces && font.getTypefaceName().isNotEmpty() && font.getTypefaceName() == regularTypeface->getName())
    {
        // The bold and italic flags choose among the four faces.
        if (font.isBold())
            return font.isItalic() ? boldItalicTypeface : boldTypeface;

        return font.isItalic() ? italicTypeface : regularTypeface;
    }

    // Other names, or a missing face, go to the default lookup.
    return LookAndFeel::getTypefaceForFont (font);
}

juce::Font VelmoraLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    // Buttons, alert texts and slider popups all use the embedded family at height 15.
    return embeddedFont (15.0f);
}

juce::Font VelmoraLookAndFeel::getAlertWindowMessageFont()
{
    return embeddedFont (15.0f);
}

juce::Font VelmoraLookAndFeel::getAlertWindowFont()
{
    return embeddedFont (15.0f);
}

juce::Font VelmoraLookAndFeel::getSliderPopupFont (juce::Slider&)
{
    return embeddedFont (15.0f);
}

juce::Font VelmoraLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    // 85% of the box height, capped at 12: a 10-pixel box gets 8.5 and a 20-pixel box gets 12.
    return embeddedFont (juce::jmin (0.85f * static_cast<float> (box.getHeight()), 12.0f));
}

juce::Font VelmoraLookAndFeel::getLabelFont (juce::Label& label)
{
    // Never below 14: the slider text box's 11-point font draws at 14.
    return embeddedFont (juce::jmax (label.getFont().getHeight(), 14.0f));
}

juce::Font VelmoraLookAndFeel::getPopupMenuFont()
{
    // Menus get a plain font that is not given the embedded family name.
    return juce::Font (12.0f);
}

//==============================================================================
void VelmoraLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    // The fill uses this look-and-feel's text editor background, not a colour set on the editor.
    g.setColour (findColour (juce::TextEditor::backgroundColourId));
    g.fillRect (0, 0, width, height);
}

void VelmoraLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // Only an enabled, writable editor with focus as getInteraction reports it gets the 2-pixel
    // outline, so a posed rendering can show it without real focus.
    if (! editor.isEnabled() || editor.isReadOnly() || ! getInteraction (editor).keyboardFocus)
        return;

    g.setColour (editor.findColour (juce::TextEditor::focusedOutlineColourId));
    g.drawRect (0, 0, width, height, 2);
}

void VelmoraLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (findColour (juce::PopupMenu::backgroundColourId));
    g.fillRect (0, 0, width, height);
}

//==============================================================================
void VelmoraLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // The framework's own invisible labels (an alert window keeps one with its title and
    // message for screen readers) would otherwise show in this look's colours.
    if (isMadeInvisibleByItsOwnColours (label))
        return;

    const auto bounds = label.getLocalBounds();

    // While editing, the label's text editor shows the text; the label adds only its outline, and
    // none at all when disabled.
    if (label.isBeingEdited())
    {
        if (label.isEnabled())
        {
            g.setColour (label.findColour (juce::Label::outlineColourId));
            g.drawRect (bounds, 1);
        }

        return;
    }

    // A disabled label draws its text and outline at half alpha.
    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    const auto font = getLabelFont (label);
    g.setFont (font);

    const auto textArea = label.getBorderSize().subtractedFrom (bounds);
    const auto drawText = [&] (juce::Rectangle<int> area)
    {
        // A 30-pixel area with a 14-pixel font allows two lines; any area allows at least one.
        const auto maxLines = juce::jmax (1, static_cast<int> (static_cast<float> (area.getHeight()) / font.getHeight()));
        g.drawFittedText (label.getText(), area, label.getJustificationType(), maxLines, label.getMinimumHorizontalScale());
    };

    // An editable label gets a rounded fill in place of the shadow; its fill, text and outline
    // colours come from this look-and-feel's table.
    if (label.isEditableOnSingleClick() || label.isEditableOnDoubleClick())
    {
        g.setColour (findColour (juce::Label::backgroundColourId));
        g.fillRoundedRectangle (bounds.toFloat(), 4.0f);
    }
    else
    {
        // A white copy one pixel lower shows as a light edge under the dark text.
        g.setColour (juce::Colours::white);
        // The shadow area is one pixel shorter, so it ends where the text area does.
        drawText ({ textArea.getX(), textArea.getY() + 1, textArea.getWidth(), juce::jmax (0, textArea.getHeight() - 1) });
    }

    g.setColour (findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    drawText (textArea);

    g.setColour (findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    g.drawRect (bounds, 1);
}

juce::Label* VelmoraLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The slider takes ownership of the returned label.
    auto* box = new juce::Label ("n", {});
    box->setJustificationType (juce::Justification::centred);
    // The TextEditor ids set on the label serve the editor it opens for typing.
    box->setColour (juce::Label::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    box->setColour (juce::Label::backgroundColourId, findColour (juce::Slider::trackColourId));
    box->setColour (juce::Label::outlineColourId, juce::Colour (0xffc7bfac));
    box->setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    box->setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff7575ac));
    box->setColour (juce::TextEditor::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    box->setFont (juce::Font (11.0f));
    return box;
}

//==============================================================================
void VelmoraLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.fillAll (findColour (juce::TooltipWindow::backgroundColourId));

    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::centredLeft);
    attributed.append (text, juce::Font (13.0f, juce::Font::bold), findColour (juce::TooltipWindow::textColourId));

    // The window's size comes from getTooltipBounds, which balances the line lengths and so
    // often makes the box narrower than 400; wrapping at 400 regardless would run the text
    // past the box's right edge, where it is cut off.
    const auto wrapWidth = juce::jlimit (1.0f, 400.0f, static_cast<float> (width - 10));
    juce::TextLayout layout;
    layout.createLayout (attributed, wrapWidth);
    // The text is laid out in a 5-pixel inset on every side.
    layout.draw (g, juce::Rectangle<int> (5, 5, width - 10, height - 10).toFloat());
}

void VelmoraLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                                       const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    // Collects the live window's type, colours and bounds, so drawAlertBoxContent depends only on
    // AlertBoxLook.
    drawAlertBoxContent (g,
                         { alert.getAlertType(),
                           alert.findColour (juce::AlertWindow::backgroundColourId),
                           alert.findColour (juce::AlertWindow::textColourId),
                           alert.findColour (juce::AlertWindow::outlineColourId),
                           alert.getLocalBounds() },
                         textArea, textLayout);
}

void VelmoraLookAndFeel::drawAlertBoxContent (juce::Graphics& g, const AlertBoxLook& look,
                                              const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    g.setColour (look.background);
    g.fillRect (look.bounds);

    // The icon comes through the image cache, so repainting does not decode it again.
    const auto icon = loadAlertIcon (look.icon);
    // An invalid icon has width 0, so the text then keeps the full text area.
    const auto iconWidth = icon.getWidth();

    if (icon.isValid())
        g.drawImage (icon, 5, 5, icon.getWidth(), icon.getHeight(), 0, 0, icon.getWidth(), icon.getHeight(), false);

    g.setColour (look.text);
    textLayout.draw (g, juce::Rectangle<int> (textArea.getX() + iconWidth, textArea.getY(),
                                              textArea.getWidth() - iconWidth, textArea.getHeight()).toFloat());

    g.setColour (look.outline);
    // A one-pixel outline round the box's own size, starting at the origin.
    g.drawRect (0, 0, look.bounds.getWidth(), look.bounds.getHeight(), 1);
}

} // namespace velmora
