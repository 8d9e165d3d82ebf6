// Renders every kind of control the editor's look-and-feel draws, and the editor's own knobs,
// faders, crossover slider and band buttons, in their usual states, onto one PNG so that the
// look can be checked by eye. Runs without a display: components are painted straight into
// images, with posed mouse and focus states.
//
// usage: velmora_control_sheet <output.png>

#include "editor/graph/Graph.h"
#include "editor/controls/AttackSlider.h"
#include "editor/controls/CrossOverSlider.h"
#include "editor/controls/DropDownTextButton.h"
#include "editor/controls/GainSlider.h"
#include "editor/controls/KneeSlider.h"
#include "editor/controls/LinkSlider.h"
#include "editor/controls/RatioSlider.h"
#include "editor/controls/ReleaseSlider.h"
#include "editor/controls/ThresholdSlider.h"
#include "editor/lookandfeel/EmbeddedFont.h"
#include "editor/lookandfeel/PosedLookAndFeel.h"
#include "editor/meters/GRMeter.h"
#include "editor/meters/LevelMeter.h"
#include "editor/meters/PeakMeter.h"
#include "engine/Algo.h"
#include "processor/JucePlugin.h"
#include "support/ScopedConfigHome.h"

#include <BinaryData.h>

#include <iostream>

namespace velmora
{
namespace
{
    // Vertical budget of the sheet. The first five sections start at fixed y values given in main
    // (10, 90, 170, 370, 440) inside the first 820 px. The editor's controls start at 820 and the
    // meters and graph at 820 + 500 = 1320.
    constexpr int sheetWidth = 960;
    constexpr int lookAndFeelSectionsHeight = 820;
    constexpr int editorControlsSectionHeight = 500;
    constexpr int metersAndGraphSectionHeight = 320;
    // 820 + 500 + 320 = 1640 px tall. Each section must keep its controls and captions above the
    // next section's start.
    constexpr int sheetHeight = lookAndFeelSectionsHeight + editorControlsSectionHeight + metersAndGraphSectionHeight;
    // Height of the caption strip under each control. The alert grid also uses it to space its
    // rows.
    constexpr int captionHeight = 16;

    /** The sheet being drawn: a background like the editor's, with controls placed on it. */
    class Sheet
    {
    public:
        // The image is cleared to transparent and `g` is built on it. This relies on `image` being
        // declared before `g` in the class, so the image exists when the Graphics is constructed.
        Sheet() : image (juce::Image::ARGB, sheetWidth, sheetHeight, true), g (image)
        {
            // A vertical gradient over the whole sheet height, filled once before anything else is
            // drawn, so every control is painted over it.
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff6f3f2), 0.0f, 0.0f,
                                                     juce::Colour (0xfff1f0f2), 0.0f, static_cast<float> (sheetHeight), false));
            g.fillAll();
        }

        // Headings span the sheet width less 12 px margins on each side. Callers then move down 30
        // px before placing controls, so the 22 px heading is not overdrawn.
        void heading (int y, const juce::String& text)
        {
            g.setColour (juce::Colour (0xff202020));
            g.setFont (embeddedFont (17.0f).boldened());
            g.drawText (text, 12, y, sheetWidth - 24, 22, juce::Justification::centredLeft);
        }

        /** Paints the component at the given place with the look-and-feel, captioned below. */
        void place (juce::Component& component, juce::Rectangle<int> area, const juce::String& caption,
                    juce::LookAndFeel& lookAndFeel)
        {
            // The look-and-feel is set per call, so one component can be painted more than once
            // with different poses, as the text editor is.
            component.setLookAndFeel (&lookAndFeel);
            // The component has no parent. It is sized at the origin and the Graphics origin is
            // moved instead, so its own paint code works in local coordinates.
            component.setBounds (area.withZeroOrigin());

            {
                const juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (area.getTopLeft());
                // Paints the component and its children straight into the sheet's image, with no
                // window or display involved.
                component.paintEntireComponent (g, true);
            }

            // Detaches the look-and-feel so the component does not keep a pointer into `Looks`
            // after it is painted, and so the next `place` call can set another.
            component.setLookAndFeel (nullptr);
            // The caption is drawn after the saved state is restored, so it uses sheet coordinates
            // and is not affected by the component's origin.
            drawCaption (area, caption);
        }

        /** Runs a drawing call of the look-and-feel at the given place, captioned below. */
        void draw (juce::Rectangle<int> area, const juce::String& caption, const std::function<void (juce::Graphics&)>& paint)
        {
            {
                // Unlike `place`, nothing here clips the drawing for itself, so the region is
                // clipped to the area. The saved state undoes both the origin and the clip
                // afterwards.
                const juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (area.getTopLeft());
                g.reduceClipRegion (area.withZeroOrigin());
                paint (g);
            }

            drawCaption (area, caption);
        }

        // Returns false if the file can't be opened or the PNG can't be written; main turns that
        // into exit code 1.
        bool save (const juce::File& file)
        {
            // A `juce::FileOutputStream` on an existing file writes at its end. Deleting the file
            // first makes each run produce a fresh PNG.
            file.deleteFile();
            juce::FileOutputStream out (file);
            // Short-circuits: no encoding is tried when the stream failed to open.
            return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
        }

    private:
        void drawCaption (juce::Rectangle<int> area, const juce::String& caption)
        {
            g.setColour (juce::Colour (0xff505050));
            g.setFont (embeddedFont (12.0f));
            // The caption box is 40 px wider than the control and centred on it, so text under
            // narrow items such as the 12 px meter bars still fits. It starts 2 px below the
            // control's bottom edge.
            g.drawText (caption, area.getX() - 20, area.getBottom() + 2, area.getWidth() + 40, captionHeight,
                        juce::Justification::centredTop);
        }

        juce::Image image;
        juce::Graphics g;
    };

    // A pose with the mouse over and over-or-dragging both set, for drawing hover states without a
    // real mouse.
    PosedLookAndFeel::Interaction hovered()
    {
        PosedLookAndFeel::Interaction pose;
        pose.mouseOver = pose.mouseOverOrDragging = true;
        return pose;
    }

    // A pose with keyboard focus only, used for the focused text editors.
    PosedLookAndFeel::Interaction focused()
    {
        PosedLookAndFeel::Interaction pose;
        pose.keyboardFocus = true;
        return pose;
    }

    // One look-and-feel per pose, built once in main and shared by all sections. They must outlive
    // every `place` call, which is why main declares them before the sheet.
    struct Looks
    {
        PosedLookAndFeel plain;
        PosedLookAndFeel mouseOver { hovered() };
        PosedLookAndFeel keyboardFocus { focused() };
    };

    //==============================================================================
    void drawTextButtons (Sheet& sheet, Looks& looks, int y)
    {
        sheet.heading (y, "Text buttons");
        y += 30;

        struct Case
        {
            const char* text;
            const char* caption;
            juce::Button::ButtonState state;
            bool toggledOn;
            bool enabled;
        };

        // Each case fixes the button's state and toggle flag directly, so pressed and hovered
        // looks are drawn without mouse events.
        const Case cases[] = {
            { "Bypass",   "normal",         juce::Button::buttonNormal, false, true },
            { "Bypass",   "hovered",        juce::Button::buttonOver,   false, true },
            { "Bypass",   "held",           juce::Button::buttonDown,   false, true },
            { "Solo",     "toggled on",     juce::Button::buttonNormal, true,  true },
            { "Solo",     "on, hovered",    juce::Button::buttonOver,   true,  true },
            { "Settings", "disabled",       juce::Button::buttonNormal, false, false },
            { "Set A",    "disabled on",    juce::Button::buttonNormal, true,  false },
        };

        // Seven buttons at a 110 px pitch span x = 20 to 790. The connected pair then starts at x
        // = 790 and ends at 870.
        int x = 20;

        for (const auto& c : cases)
        {
            juce::TextButton button (c.text);
            button.setClickingTogglesState (true);
            button.setToggleState (c.toggledOn, juce::dontSendNotification);
            button.setEnabled (c.enabled);
            // `setState` poses the button as normal, over or down. Set after the toggle and
            // enabled flags, it is the last state the button holds before painting.
            button.setState (c.state);
            sheet.place (button, { x, y, 90, 24 }, c.caption, looks.plain);
            x += 110;
        }

        // Band buttons of the editor sit edge to edge.
        juce::TextButton left ("LR"), right ("M");
        left.setConnectedEdges (juce::Button::ConnectedOnRight);
        right.setConnectedEdges (juce::Button::ConnectedOnLeft);
        // The left half gets an empty caption. The caption "connected" of the right half names the
        // pair.
        sheet.place (left, { x, y, 40, 24 }, "", looks.plain);
        sheet.place (right, { x + 40, y, 40, 24 }, "connected", looks.plain);
    }

    void drawToggles (Sheet& sheet, Looks& looks, int y)
    {
        sheet.heading (y, "Toggle buttons: lamps and tick boxes");
        y += 30;

        struct Case
        {
            const char* name;
            const char* text;
            const char* caption;
            bool ticked;
            bool enabled;
            juce::Button::ButtonState state;
        };

        // Rows that share the name "new toggle button" and have no text are the lamp kind. Rows
        // with the text "Auto" are the tick-box kind. The name is set separately from the text so
        // the two can differ.
        const Case cases[] = {
            { "new toggle button", "", "lamp off",           false, true,  juce::Button::buttonNormal },
            { "new toggle button", "", "lamp on",            true,  true,  juce::Button::buttonNormal },
            { "new toggle button", "", "lamp off, pressed",  false, true,  juce::Button::buttonDown },
            { "new toggle button", "", "lamp on, disabled",  true,  false, juce::Button::buttonNormal },
            { "new toggle button", "", "lamp off, disabled", false, false, juce::Button::buttonNormal },
            { "auto", "Auto", "tick box off",      false, true,  juce::Button::buttonNormal },
            { "auto", "Auto", "tick box on",       true,  true,  juce::Button::buttonNormal },
            { "auto", "Auto", "on, hovered",       true,  true,  juce::Button::buttonOver },
            { "auto", "Auto", "on, disabled",      true,  false, juce::Button::buttonNormal },
        };

        int x = 20;

        for (const auto& c : cases)
        {
            juce::ToggleButton toggle (c.text);
            toggle.setName (c.name);
            toggle.setToggleState (c.ticked, juce::dontSendNotification);
            toggle.setEnabled (c.enabled);
            toggle.setState (c.state);
            sheet.place (toggle, { x, y, 70, 24 }, c.caption, looks.plain);
            // Nine toggles at a 102 px pitch put the last at x = 836, ending at 906, inside the
            // 960 px sheet.
            x += 102;
        }
    }

    void drawSliders (Sheet& sheet, Looks& looks, int y)
    {
        sheet.heading (y, "Linear sliders");
        y += 30;

        const auto makeSlider = [] (juce::Slider& slider, juce::Slider::SliderStyle style)
        {
            slider.setSliderStyle (style);
            // With no text box the whole area is track, so the thumb position shows the value
            // alone.
            slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            slider.setRange (0.0, 1.0);
            slider.setNumDecimalPlacesToDisplay (2);
            slider.setValue (0.65, juce::dontSendNotification);

            // Only the multi-value styles get a range. 0.3 and 0.8 bracket the value 0.65, so the
            // three-value slider's middle thumb lies between its outer ones.
            if (style == juce::Slider::TwoValueHorizontal || style == juce::Slider::TwoValueVertical
                || style == juce::Slider::ThreeValueHorizontal)
                slider.setMinAndMaxValues (0.3, 0.8, juce::dontSendNotification);
        };

        juce::Slider gain, gainDisabled, gainWithBox;
        makeSlider (gain, juce::Slider::LinearVertical);
        makeSlider (gainDisabled, juce::Slider::LinearVertical);
        gainDisabled.setEnabled (false);
        makeSlider (gainWithBox, juce::Slider::LinearVertical);
        // Set after `makeSlider`, this replaces the `NoTextBox` style for this one slider; the
        // other two keep no text box.
        gainWithBox.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 60, 16);

        sheet.place (gain, { 30, y, 30, 150 }, "gain", looks.plain);
        sheet.place (gainDisabled, { 100, y, 30, 150 }, "disabled", looks.plain);
        sheet.place (gainWithBox, { 160, y, 70, 150 }, "with text box", looks.plain);

        juce::Slider twoValueVertical;
        makeSlider (twoValueVertical, juce::Slider::TwoValueVertical);
        sheet.place (twoValueVertical, { 260, y, 30, 150 }, "two-value", looks.plain);

        juce::Slider crossover, crossoverHovered, horizontal, threeValue;
        makeSlider (crossover, juce::Slider::TwoValueHorizontal);
        makeSlider (crossoverHovered, juce::Slider::TwoValueHorizontal);
        makeSlider (horizontal, juce::Slider::LinearHorizontal);
        makeSlider (threeValue, juce::Slider::ThreeValueHorizontal);

        sheet.place (crossover, { 340, y, 280, 30 }, "crossover", looks.plain);
        // The same slider style as the one above, painted with the hover look to compare the two.
        sheet.place (crossoverHovered, { 340, y + 60, 280, 30 }, "crossover, mouse over it", looks.mouseOver);
        sheet.place (horizontal, { 650, y, 280, 30 }, "horizontal", looks.plain);
        sheet.place (threeValue, { 650, y + 60, 280, 30 }, "three-value", looks.plain);
    }

    void drawTextControls (Sheet& sheet, Looks& looks, int y)
    {
        sheet.heading (y, "Labels and text editors");
        y += 30;

        // Each label is given an empty component name and the shown text.
        juce::Label caption ({}, "Threshold"), editable ({}, "1200 Hz"), disabled ({}, "Release");
        caption.setJustificationType (juce::Justification::centred);
        editable.setEditable (true);
        disabled.setEnabled (false);
        disabled.setJustificationType (juce::Justification::centred);

        sheet.place (caption, { 20, y, 100, 22 }, "label", looks.plain);
        sheet.place (editable, { 140, y, 100, 22 }, "editable label", looks.plain);
        sheet.place (disabled, { 260, y, 100, 22 }, "disabled label", looks.plain);

        juce::TextEditor writable, readOnly;
        writable.setText ("-12.5 dB", false);
        readOnly.setText ("-12.5 dB", false);
        readOnly.setReadOnly (true);
        sheet.place (writable, { 400, y, 100, 22 }, "text editor", looks.plain);
        // The same editor is painted twice. Because `place` resets bounds and look-and-feel each
        // time, the second copy differs only by the focus pose.
        sheet.place (writable, { 520, y, 100, 22 }, "focused", looks.keyboardFocus);
        sheet.place (readOnly, { 640, y, 100, 22 }, "read-only, focused", looks.keyboardFocus);
    }

    void drawMenuAndTooltip (Sheet& sheet, Looks& looks, int y)
    {
        sheet.heading (y, "Menu, tooltip and alert boxes");
        y += 30;

        auto& lf = looks.plain;
        constexpr int itemHeight = 22;

        // The menu is drawn through look-and-feel calls rather than a real popup: the background
        // first, then each item in a 22 px row.
        sheet.draw ({ 20, y, 200, 6 * itemHeight }, "settings menu", [&lf] (juce::Graphics& g)
        {
            lf.drawPopupMenuBackground (g, 200, 6 * itemHeight);

            struct Item
            {
                const char* text;
                bool separator, highlighted, ticked, subMenu;
            };

            // Each row exercises one item style: plain, highlighted, separator, sub-menu arrow and
            // tick.
            const Item items[] = {
                { "Open a settings file...", false, false, false, false },
                { "Save settings to...",     false, true,  false, false },
                { "",                        true,  false, false, false },
                { "Oversampling",            false, false, false, true },
                { "Show tooltips",           false, false, true,  false },
                { "About",                   false, false, false, false },
            };

            int itemY = 0;

            for (const auto& item : items)
            {
                lf.drawPopupMenuItem (g, { 0, itemY, 200, itemHeight }, item.separator, true, item.highlighted,
                                      item.ticked, item.subMenu, item.text, {}, nullptr, nullptr);
                itemY += itemHeight;
            }
        });

        const juce::String tip ("Ratio of the band's compression above the threshold; above 99 the band limits.");
        // Only the size of the returned bounds is used. The 1000 × 1000 area just gives the
        // look-and-feel room to choose a width for the long text.
        const auto tipBounds = lf.getTooltipBounds (tip, {}, { 0, 0, 1000, 1000 });
        // The tip text is captured by reference. This is sound only because `sheet.draw` runs the
        // lambda before returning.
        sheet.draw ({ 250, y, tipBounds.getWidth(), tipBounds.getHeight() }, "tooltip", [&lf, &tip, tipBounds] (juce::Graphics& g)
        {
            lf.drawTooltip (g, tip, tipBounds.getWidth(), tipBounds.getHeight());
        });

        struct Alert
        {
            juce::MessageBoxIconType icon;
            const char* message;
            const char* caption;
        };

        const Alert alerts[] = {
            { juce::MessageBoxIconType::WarningIcon,  "Help file Velmora_Multiband_Compressor.pdf not found. Please re-install the software.", "warning" },
            { juce::MessageBoxIconType::InfoIcon,     "Settings saved.", "information" },
            { juce::MessageBoxIconType::QuestionIcon, "Overwrite the existing settings file?", "question" },
            { juce::MessageBoxIconType::NoIcon,       "An alert without an icon.", "no icon" },
        };

        int x = 250;
        int alertY = y + 90;

        for (const auto& alert : alerts)
        {
            const juce::Rectangle<int> box (x, alertY, 320, 90);
            sheet.draw (box, alert.caption, [&lf, &alert, box] (juce::Graphics& g)
            {
                juce::AttributedString text;
                text.append (alert.message, lf.getAlertWindowMessageFont(), lf.findColour (juce::AlertWindow::textColourId));
                const juce::Rectangle<int> textArea (10, 12, box.getWidth() - 20, box.getHeight() - 24);
                juce::TextLayout layout;
                // The text is laid out 70 px narrower than the text area, so the message wraps
                // inside the box beside anything the look-and-feel draws to its left.
                layout.createLayout (text, static_cast<float> (textArea.getWidth() - 70));

                // Colours are read from the plain look-and-feel's AlertWindow colour IDs, so the
                // box matches whatever that look-and-feel defines.
                lf.drawAlertBoxContent (g,
                                        { alert.icon,
                                          lf.findColour (juce::AlertWindow::backgroundColourId),
                                          lf.findColour (juce::AlertWindow::textColourId),
                                          lf.findColour (juce::AlertWindow::outlineColourId),
                                          box.withZeroOrigin() },
                                        textArea, layout);
            });

            x += 350;

            // Wraps the 320 px boxes two to a row. From x = 250 the next box is at 600 (ending
            // 920), and the one after would start at 950, past 960. The section starts at y = 440,
            // so rows start at 560 and 680 and the last captions end near 786, inside the 820 px
            // block.
            if (x + 320 > sheetWidth)
            {
                x = 250;
                // Each new row moves down by the box height, the caption strip and a 14 px gap: 90
                // + 16 + 14 = 120.
                alertY += 90 + captionHeight + 14;
            }
        }
    }

    //==============================================================================
    // The editor's own control classes (editor/controls), set up as the editor sets them up.

    /** A knob with its text box above, in the editor's 36 x 56 layout. */
    void placeKnob (Sheet& sheet, Looks& looks, juce::Slider& knob, double value, int x, int y, const juce::String& caption)
    {
        // Values given below are in the slider's 0..1 range. The editor classes take their real
        // ranges in their constructors.
        knob.setRange (0.0, 1.0);
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 80, 16);
        knob.setValue (value, juce::dontSendNotification);
        // The 36 px width is narrower than the 80 px text box requested above.
        sheet.place (knob, { x, y, 36, 56 }, caption, looks.plain);
    }

    void drawRotaryKnobs (Sheet& sheet, Looks& looks, int y)
    {
        sheet.heading (y, "Rotary knobs (36 x 56, text box above)");
        y += 30;

        const auto face = juce::ImageCache::getFromMemory (BinaryData::knobImage, BinaryData::knobImageSize);
        constexpr int spacing = 92;
        int x = 40;
        // Returns the current x and then advances it by 92 px. It captures `x` by reference, so
        // resetting `x` later starts the second row at 40 again.
        const auto next = [&x] { const auto at = x; x += spacing; return at; };

        KneeSlider kneeOff ("knee", face, 0.0, 100.0), kneeSoft ("knee", face, 0.0, 100.0);
        LinkSlider split ("link", face, 0.0, 100.0), half ("link", face, 0.0, 100.0), linked ("link", face, 0.0, 100.0);
        ThresholdSlider thresholdLow ("threshold", face, -60.0, 0.0), thresholdTop ("threshold", face, -60.0, 0.0);
        RatioSlider ratioOne ("ratio", face, 1.0, 100.0), ratioTwo ("ratio", face, 1.0, 100.0), ratioInf ("ratio", face, 1.0, 100.0);

        // The same figure is used below as the value of the "half travel" knob. On the 1..100
        // span, 1 + 99 × 1/99 = 2.
        for (auto* ratio : { &ratioOne, &ratioTwo, &ratioInf })
            ratio->setMidValue (1.0 / 99.0);

        // Ten knobs at a 92 px pitch run from x = 40 to 868 and end at 904.
        placeKnob (sheet, looks, kneeOff, 0.0, next(), y, "knee off");
        placeKnob (sheet, looks, kneeSoft, 0.35, next(), y, "knee 35 %");
        placeKnob (sheet, looks, split, 0.0, next(), y, "link 0");
        placeKnob (sheet, looks, half, 0.5, next(), y, "link 0.5");
        placeKnob (sheet, looks, linked, 1.0, next(), y, "link 1");
        placeKnob (sheet, looks, thresholdLow, 0.5, next(), y, "threshold 0.5");
        placeKnob (sheet, looks, thresholdTop, 1.0, next(), y, "threshold 1");
        placeKnob (sheet, looks, ratioOne, 0.0, next(), y, "ratio 0");
        placeKnob (sheet, looks, ratioTwo, 1.0 / 99.0, next(), y, "ratio, half travel");
        placeKnob (sheet, looks, ratioInf, 1.0, next(), y, "ratio 1");

        // The second row sits 100 px lower, clear of the 56 px knobs and their captions.
        y += 100;
        x = 40;

        AttackSlider attackShort ("attack", face, 0.0, 1000.0), attackMid ("attack", face, 0.0, 1000.0),
                     attackLong ("attack", face, 0.0, 1000.0), attackAuto ("attack", face, 0.0, 1000.0);
        ReleaseSlider releaseShort ("release", face, 1.0, 5000.0), releaseMid ("release", face, 1.0, 5000.0),
                      releaseLong ("release", face, 1.0, 5000.0), releaseAuto ("release", face, 1.0, 5000.0);

        // 0.04 of the 0..1000 span is 40. The "attack, half travel" knob is placed at that same
        // value.
        for (auto* attack : { &attackShort, &attackMid, &attackLong, &attackAuto })
            attack->setMidValue (0.04);

        // On the 1..5000 span, 1 + 4999 × 499/4999 = 500. The "release, half travel" knob uses the
        // same figure.
        for (auto* release : { &releaseShort, &releaseMid, &releaseLong, &releaseAuto })
            release->setMidValue (499.0 / 4999.0);

        // 0.00005 of the 0..1000 span is 0.05, the "50 us" of the caption if the span is in
        // milliseconds.
        placeKnob (sheet, looks, attackShort, 0.00005, next(), y, "attack 50 us");
        placeKnob (sheet, looks, attackMid, 0.04, next(), y, "attack, half travel");
        placeKnob (sheet, looks, attackLong, 1.0, next(), y, "attack 1");
        // Auto mode is switched on before placing, so the knob is painted in that mode.
        attackAuto.setAutoMode (true);
        placeKnob (sheet, looks, attackAuto, 0.04, next(), y, "attack auto");
        placeKnob (sheet, looks, releaseShort, 0.0, next(), y, "release 0");
        placeKnob (sheet, looks, releaseMid, 499.0 / 4999.0, next(), y, "release, half travel");
        placeKnob (sheet, looks, releaseLong, 1.0, next(), y, "release 1");
        releaseAuto.setAutoMode (true);
        placeKnob (sheet, looks, releaseAuto, 499.0 / 4999.0, next(), y, "release auto");
    }

    void drawGainCrossoverAndBandButtons (Sheet& sheet, Looks& looks, int y)
    {
        sheet.heading (y, "Gain faders, crossover slider and band buttons");
        y += 30;

        struct GainCase
        {
            double minDb, maxDb, value;
            bool enabled;
            const char* caption;
        };

        // The captions follow minDb + value × (maxDb − minDb). For example −18 + 0.65 × 36 = +5.4
        // and −18 + 0.5 × 36 = 0.
        const GainCase gains[] = {
            { -18.0, 18.0, 0.0, true, "-18 dB" },
            { -18.0, 18.0, 0.5, true, "0 dB" },
            { -18.0, 18.0, 0.65, true, "+5.4 dB" },
            { -18.0, 18.0, 1.0, false, "disabled" },
            { -60.0, 12.0, 0.0, true, "-60..12, at 0" },
        };

        int x = 20;

        for (const auto& c : gains)
        {
            GainSlider gain ("makeup", c.minDb, c.maxDb);
            // A step of 1/360 of the 0..1 range gives 0.1 dB steps on the 36 dB span and 0.2 dB
            // steps on the 72 dB span.
            gain.setRange (0.0, 1.0, 1.0 / 360.0);
            gain.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 80, 16);
            gain.setValue (c.value, juce::dontSendNotification);
            gain.setEnabled (c.enabled);
            sheet.place (gain, { x, y, 56, 150 }, c.caption, looks.plain);
            x += 80;
        }

        CrossOverSlider crossover ("CrossOver", 16.0, 20000.0), crossoverHovered ("CrossOver", 16.0, 20000.0);
        // Positions are log-scale fractions of the 16 Hz to 20 kHz span given to the sliders,
        // where 1250 = 20000 / 16. For 120 Hz this is log10 7.5 / log10 1250 ≈ 0.875 / 3.097 ≈
        // 0.28. For 2500 Hz it is log10 156.25 / log10 1250 ≈ 0.71.
        const auto low = std::log10 (120.0 / 16.0) / std::log10 (1250.0);
        const auto high = std::log10 (2500.0 / 16.0) / std::log10 (1250.0);

        for (auto* slider : { &crossover, &crossoverHovered })
        {
            slider->setTextBoxStyle (juce::Slider::TextBoxLeft, false, 0, 0);
            slider->setMinAndMaxValues (low, high, juce::dontSendNotification);
        }

        const auto crossoverX = 440;
        // The label texts come from the slider's own text conversion of its low and high
        // positions, so they show what the slider makes of 0.28 and 0.71.
        juce::Label lowText ({}, crossover.getTextFromValue (crossover.getMinValue()));
        juce::Label highText ({}, crossover.getTextFromValue (crossover.getMaxValue()));

        for (auto* label : { &lowText, &highText })
        {
            label->setFont (juce::Font (15.0f));
            label->setJustificationType (juce::Justification::centredLeft);
            // Editable on single and double click, and an edit is not discarded on loss of focus.
            label->setEditable (true, true, false);
        }

        sheet.place (lowText, { crossoverX, y, 80, 22 }, "low/mid text", looks.plain);
        sheet.place (highText, { crossoverX + 100, y, 80, 22 }, "mid/high text", looks.plain);
        sheet.place (crossover, { crossoverX, y + 50, 300, 30 }, "crossover 120 Hz / 2.5 kHz", looks.plain);
        sheet.place (crossoverHovered, { crossoverX, y + 110, 300, 30 }, "mouse over it", looks.mouseOver);

        // The band buttons go 200 px below the crossover labels, under the hovered crossover and
        // its caption.
        y += 200;
        x = 20;

        struct BandCase
        {
            bool on;
            int selected;
            bool enabled;
            const char* caption;
        };

        const BandCase bands[] = {
            { false, 1, true, "off" },
            { true, 1, true, "on, LR" },
            { true, 4, true, "on, M chosen" },
            { false, 4, true, "off again, keeps M" },
            { true, 5, false, "disabled, S" },
        };

        for (const auto& c : bands)
        {
            DropDownTextButton band ("new component");

            // Item 0 is "Off". The `selected` indices in the cases count from it: 1 is LR, 4 is M,
            // 5 is S.
            for (auto* item : { "Off", "LR", "L", "R", "M", "S" })
                band.addItem (item);

            band.setSelectedItem (c.selected);
            band.setToggleState (c.on, juce::dontSendNotification);
            band.setSelectedItem (c.on ? c.selected : 0);
            band.setEnabled (c.enabled);
            // Buttons at a 130 px pitch leave room for the wide captions.
            sheet.place (band, { x, y, 40, 20 }, c.caption, looks.plain);
            x += 130;
        }

        // The mode menu as it opens on a right-click of a switched-on band button.
        auto& lf = looks.plain;
        constexpr int itemHeight = 22;
        const char* const modes[] = { "LR", "L", "R", "M", "S" };

        // The menu sits at x = 800, 90 px above the band row, beside the crossover sliders. Its
        // five 22 px rows are 110 px tall.
        sheet.draw ({ 800, y - 90, 80, 5 * itemHeight }, "band mode menu", [&lf, &modes] (juce::Graphics& g)
        {
            lf.drawPopupMenuBackground (g, 80, 5 * itemHeight);
            int itemY = 0;

            for (const auto* mode : modes)
            {
                // Only the "M" row is highlighted, matching the case where M is chosen.
                lf.drawPopupMenuItem (g, { 0, itemY, 80, itemHeight }, false, true, juce::String (mode) == "M",
                                      false, false, mode, {}, nullptr, nullptr);
                itemY += itemHeight;
            }
        });
    }

    // Meters and the gain-transfer graph, at the sizes of the default window.
    juce::Image embeddedImage (const char* data, int size)
    {
        // The image cache returns a stored copy when the same data is asked for again, as with the
        // clip lamp images made anew on each pass of the loop below.
        return juce::ImageCache::getFromMemory (data, size);
    }

    void drawMeters (Sheet& sheet, Looks& looks, int y)
    {
        const auto levelLit = embeddedImage (BinaryData::levelMeterLitImage, BinaryData::levelMeterLitImageSize);
        const auto levelDark = embeddedImage (BinaryData::levelMeterBackgroundImage, BinaryData::levelMeterBackgroundImageSize);
        const auto grLit = embeddedImage (BinaryData::grMeterLitImage, BinaryData::grMeterLitImageSize);
        const auto grDark = embeddedImage (BinaryData::grMeterBackgroundImage, BinaryData::grMeterBackgroundImageSize);
        constexpr int barWidth = 12;
        constexpr int barHeight = 212;
        int x = 30;

        // Four level meters at a 60 px pitch, from x = 30 to 210. Three reduction meters then
        // follow from x = 270 at a 70 px pitch, and two lamps from 480. All of this ends before
        // the graph at x = 640.
        for (const float level : { 0.0f, 0.33f, 0.67f, 1.0f })
        {
            LevelMeter meter (levelLit, levelDark, false);
            meter.setSize (barWidth, barHeight);
            meter.setLevel (level);
            // `juce::String (level, 2)` gives two decimals, e.g. "level 0.33".
            sheet.place (meter, { x, y, barWidth, barHeight }, "level " + juce::String (level, 2), looks.plain);
            x += 60;
        }

        for (const float value : { 0.0f, 0.5f, 1.0f })
        {
            GRMeter meter (grLit, grDark, false);
            meter.setSize (barWidth, barHeight);
            meter.setValue (value);
            sheet.place (meter, { x, y, barWidth, barHeight }, "reduction " + juce::String (value, 1), looks.plain);
            x += 70;
        }

        for (const bool lit : { false, true })
        {
            PeakMeter lamp (embeddedImage (BinaryData::clipLampOnImage, BinaryData::clipLampOnImageSize),
                            embeddedImage (BinaryData::clipLampOffImage, BinaryData::clipLampOffImageSize), false);
            lamp.setPeak (lit);
            sheet.place (lamp, { x, y, barWidth, 20 }, lit ? "clip" : "no clip", looks.plain);
            x += 60;
        }
    }

    /** The graph of a processor whose bands carry three different curves. */
    void drawGraph (Sheet& sheet, Looks& looks, juce::Rectangle<int> area)
    {
        // A bare editor tied to the plug-in, giving `Graph` the editor it is constructed with
        // without building the plug-in's full editor.
        struct BareEditor : juce::AudioProcessorEditor
        {
            explicit BareEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) {}
        };

        // The processor opens its settings file: keep the user's own out of reach.
        const test::ScopedConfigHome configHome;
        // Declared after `configHome`, so the plug-in is destroyed first while the scoped config
        // home is still in place.
        JucePlugin plugin;

        struct Curve
        {
            double ratio, thresholdDb;
            int knee1, knee2;
        };

        // One curve per band, in band order 1 to 3. The knee values go into the attributes with
        // the 1 and 2 suffixes.
        const Curve curves[] = { { 4.0, -20.0, 50, 0 }, { 2.0, -35.0, 0, 60 }, { 100.0, -10.0, 30, 0 } };
        // The plug-in's current state is the starting point. Only the ratio, threshold and knee
        // attributes of the three bands are overwritten, then the state is read back.
        auto state = plugin.createStateXml();

        for (int band = 0; band < 3; ++band)
        {
            const juce::String number (band + 1);
            const auto& curve = curves[band];
            state.setAttribute ("fxRatio" + number, curve.ratio);
            state.setAttribute ("fxThreshold" + number, curve.thresholdDb);
            state.setAttribute ("fxKnee1" + number, curve.knee1);
            state.setAttribute ("fxKnee2" + number, curve.knee2);
        }

        plugin.readStateXml (state);

        // Rebuilds each band's gain curve from the state just read, before the graph is painted.
        for (int band = 0; band < 3; ++band)
            plugin.getAlgo()->updateGainCurve (band);

        BareEditor editor (plugin);
        // The graph holds a pointer to `editor`. Declaring it afterwards means it is destroyed
        // before the editor.
        Graph graph (&editor);
        sheet.place (graph, area, "graph: low 4:1 at -20 dB knee 50, mid 2:1 at -35 dB knee 2 60, high limiting at -10 dB",
                     looks.plain);
    }

    void drawMetersAndGraph (Sheet& sheet, Looks& looks, int y)
    {
        sheet.heading (y, "Meters and gain-transfer graph");
        y += 30;
        drawMeters (sheet, looks, y);
        // The graph's fixed size sits to the right of the meters, which end before x = 640.
        drawGraph (sheet, looks, { 640, y, 258, 259 });
    }
} // namespace
} // namespace velmora

int main (int argc, char** argv)
{
    // Exit codes: 2 for wrong usage, 1 when the PNG can't be written, 0 on success.
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <output.png>\n";
        return 2;
    }

    // Needed before any component, font or image is created, and kept until after the sheet's
    // scope closes.
    const juce::ScopedJuceInitialiser_GUI juce;

    // As in the plug-in: text naming the embedded family finds it through the default look-and-feel.
    juce::LookAndFeel::setDefaultLookAndFeel (velmora::VelmoraLookAndFeel::getInstance());

    // The inner scope below destroys the sheet, the components' look-and-feels and `Looks` before
    // the default look-and-feel is cleared and JUCE shuts down.
    bool saved = false;

    {
        velmora::Looks looks;
        velmora::Sheet sheet;
        velmora::drawTextButtons (sheet, looks, 10);
        velmora::drawToggles (sheet, looks, 90);
        velmora::drawSliders (sheet, looks, 170);
        velmora::drawTextControls (sheet, looks, 370);
        velmora::drawMenuAndTooltip (sheet, looks, 440);
        // The remaining sections start at the block boundaries: 820 for the knobs, 820 + 215 =
        // 1035 for the faders, crossover and band buttons, and 1320 for the meters and graph.
        velmora::drawRotaryKnobs (sheet, looks, velmora::lookAndFeelSectionsHeight);
        velmora::drawGainCrossoverAndBandButtons (sheet, looks, velmora::lookAndFeelSectionsHeight + 215);
        velmora::drawMetersAndGraph (sheet, looks, velmora::lookAndFeelSectionsHeight + velmora::editorControlsSectionHeight);

        // A relative argument is resolved against the current working directory.
        const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
        saved = sheet.save (output);

        if (! saved)
            std::cerr << "cannot write " << output.getFullPathName() << "\n";
    }

    // Clears the default look-and-feel before the initialiser goes out of scope, so no default is
    // left pointing at the instance set above.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    return saved ? 0 : 1;
}
