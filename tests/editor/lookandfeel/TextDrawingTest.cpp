/*
 * Checks the look-and-feel's text drawing by calling its draw methods directly on offscreen images
 * and inspecting the pixels. It covers labels (enabled, editable, being edited and with their own
 * colours), the text editor outline and background, the popup menu background, the slider text box
 * it creates, tooltips and alert box content. Most tests draw through renderDrawing, so no
 * component paints itself and only the method under test puts pixels in the image. Dark-text
 * thresholds are written as 3 * n because darkestInRow returns a red + green + blue sum.
 */
#include "editor/lookandfeel/OffscreenRendering.h"
#include "editor/lookandfeel/PosedLookAndFeel.h"

#include <gtest/gtest.h>

namespace velmora
{
namespace
{
    using test::renderDrawing;

    //==============================================================================
    class LabelDrawing : public ::testing::Test
    {
    protected:
        // Sizes the label to match the image, so the method lays out text in the same 120 x 30
        // area it draws into. Each call draws the label's current state afresh.
        juce::Image draw()
        {
            label.setSize (120, 30);
            return renderDrawing (120, 30, [this] (juce::Graphics& g) { lookAndFeel.drawLabel (g, label); });
        }

        PosedLookAndFeel lookAndFeel;
        // Starts with text, so tests that need only the background clear it.
        juce::Label label { {}, "MMMM" };
    };

    TEST_F (LabelDrawing, DisabledLabelTextIsHalfTransparent)
    {
        label.setEditable (true);   // a white background and no highlight copy: only the text varies
        const auto enabled = draw();
        label.setEnabled (false);
        const auto disabled = draw();

        // Enabled, row 15 must hold a pixel summing below 240. Disabled, its darkest pixel must
        // sum above 432, which shows the text was faded.
        EXPECT_LT (test::darkestInRow (enabled, 15), 3 * 0x50);
        EXPECT_GT (test::darkestInRow (disabled, 15), 3 * 0x90);
    }

    TEST_F (LabelDrawing, EditableLabelHasAWhiteRoundedBackgroundOthersNone)
    {
        // With the text cleared, the centre pixel and the fully empty plain drawing test the
        // background alone.
        label.setText ({}, juce::dontSendNotification);
        label.setEditable (true);
        const auto editable = draw();
        label.setEditable (false);
        const auto plain = draw();

        EXPECT_EQ (editable.getPixelAt (60, 15), juce::Colours::white);
        // The corner pixel falls outside the rounded edge, so under half alpha there shows the
        // corner is cut off.
        EXPECT_LT (editable.getPixelAt (0, 0).getAlpha(), 128) << "rounded corner";
        EXPECT_EQ (test::maximumAlpha (plain), 0);
    }

    TEST_F (LabelDrawing, OwnColoursOfALabelAreIgnoredOutsideEditing)
    {
        label.setColour (juce::Label::textColourId, juce::Colours::red);
        label.setColour (juce::Label::backgroundColourId, juce::Colours::red);
        const auto image = draw();

        // Every pixel is checked, and the ASSERT stops at the first red one, reporting its
        // coordinates.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ASSERT_NE (test::hueOf (image.getPixelAt (x, y)), test::Hue::red) << x << ", " << y;
    }

    struct OwnColoursCase
    {
        const char* name;
        std::vector<std::pair<int, juce::Colour>> colours;
        // Whether the drawing must contain any pixel with non-zero alpha, in both the editable and
        // the non-editable state.
        bool drawsAnything;
    };

    void PrintTo (const OwnColoursCase& c, std::ostream* os) { *os << c.name; }

    class LabelOwnColours : public LabelDrawing,
                            public ::testing::WithParamInterface<OwnColoursCase>
    {
    };

    TEST_P (LabelOwnColours, ALabelItsOwnColoursMakeInvisibleDrawsNothing)
    {
        for (const auto& [id, colour] : GetParam().colours)
            label.setColour (id, colour);

        for (const auto editable : { false, true })
        {
            label.setEditable (editable);
            EXPECT_EQ (test::maximumAlpha (draw()) > 0, GetParam().drawsAnything) << (editable ? "editable" : "not editable");
        }
    }

    const auto clear = juce::Colours::transparentBlack;

    // transparent_white_text has zero alpha but is not transparentBlack, so only a decision based
    // on alpha gives the expected empty drawing.
    INSTANTIATE_TEST_SUITE_P (Colours, LabelOwnColours, ::testing::Values (
        // What the framework's alert window gives the label it keeps for screen readers.
        OwnColoursCase { "all_transparent", { { juce::Label::textColourId, clear }, { juce::Label::backgroundColourId, clear },
                                              { juce::Label::outlineColourId, clear } }, false },
        OwnColoursCase { "transparent_text", { { juce::Label::textColourId, clear } }, false },
        OwnColoursCase { "transparent_white_text", { { juce::Label::textColourId, juce::Colours::white.withAlpha (0.0f) } }, false },
        OwnColoursCase { "none_of_its_own", {}, true },
        OwnColoursCase { "visible_text", { { juce::Label::textColourId, juce::Colours::red } }, true },
        OwnColoursCase { "transparent_text_on_a_visible_background", { { juce::Label::textColourId, clear },
                                                                       { juce::Label::backgroundColourId, juce::Colours::red } }, true },
        OwnColoursCase { "transparent_text_with_a_visible_outline", { { juce::Label::textColourId, clear },
                                                                      { juce::Label::outlineColourId, juce::Colours::red } }, true }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    TEST_F (LabelDrawing, NonEditableTextGetsAWhiteCopyOnePixelLower)
    {
        // Top-left text with no border places the glyphs high in the 30-pixel image, leaving rows
        // below the text to inspect.
        label.setJustificationType (juce::Justification::topLeft);
        label.setBorderSize ({});
        const auto image = draw();

        // Under the dark text's lowest row lies a row of the white copy.
        int lowestDarkRow = -1;

        // Any row whose darkest opaque pixel sums below 384 counts as text; the last such row
        // found is the lowest.
        for (int y = 0; y < image.getHeight(); ++y)
            if (test::darkestInRow (image, y) < 3 * 0x80)
                lowestDarkRow = y;

        // Fails when no row held dark text, which leaves -1.
        ASSERT_GT (lowestDarkRow, 0);
        bool whiteBelow = false;

        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, lowestDarkRow + 1);
            // A pixel more than half opaque with brightness above 0.9 counts as part of the white
            // copy.
            whiteBelow = whiteBelow || (c.getAlpha() > 128 && c.getBrightness() > 0.9f);
        }

        EXPECT_TRUE (whiteBelow);
    }

    TEST_F (LabelDrawing, LabelBeingEditedDrawsOnlyItsOutlineAndOnlyWhenEnabled)
    {
        label.setColour (juce::Label::outlineColourId, juce::Colours::red);
        label.setEditable (true);
        // showEditor needs the label to be editable. The ASSERT confirms the editor really opened,
        // since otherwise the checks would test the ordinary drawing.
        label.showEditor();
        ASSERT_TRUE (label.isBeingEdited());

        // Column 0 at mid-height lies on the outline.
        EXPECT_EQ (draw().getPixelAt (0, 15), juce::Colours::red);

        label.setEnabled (false);
        // The label is still being edited after disabling, so the empty drawing comes from the
        // disabled state, not from the editor closing.
        ASSERT_TRUE (label.isBeingEdited());
        EXPECT_EQ (test::maximumAlpha (draw()), 0);
    }

    //==============================================================================
    struct OutlineCase
    {
        const char* name;
        bool enabled;
        bool readOnly;
        bool focused;
        // Only the first case, which is focused, writable and enabled, expects an outline.
        bool outlined;
    };

    void PrintTo (const OutlineCase& c, std::ostream* os) { *os << c.name; }

    class TextEditorOutline : public ::testing::TestWithParam<OutlineCase> {};

    TEST_P (TextEditorOutline, IsDrawnTwoPixelsWideOnlyForAFocusedWritableEnabledEditor)
    {
        PosedLookAndFeel lookAndFeel;
        // Focus comes from the pose on the look-and-feel; the editor itself never takes keyboard
        // focus.
        lookAndFeel.pose.keyboardFocus = GetParam().focused;
        juce::TextEditor editor;
        editor.setLookAndFeel (&lookAndFeel);
        editor.setEnabled (GetParam().enabled);
        editor.setReadOnly (GetParam().readOnly);

        const auto image = renderDrawing (60, 20, [&] (juce::Graphics& g) { lookAndFeel.drawTextEditorOutline (g, 60, 20, editor); });
        // Same value as the focused outline entry in the colour table test.
        const auto steelBlue = juce::Colour (0xff4682b4);

        if (GetParam().outlined)
        {
            // Columns 0 and 1 carry the colour and column 2 is empty, which makes the outline
            // exactly two pixels wide at mid-height.
            EXPECT_EQ (image.getPixelAt (0, 10), steelBlue);
            EXPECT_EQ (image.getPixelAt (1, 10), steelBlue);
            EXPECT_EQ (image.getPixelAt (2, 10).getAlpha(), 0);
        }
        else
        {
            EXPECT_EQ (test::maximumAlpha (image), 0);
        }
    }

    INSTANTIATE_TEST_SUITE_P (States, TextEditorOutline, ::testing::Values (
        OutlineCase { "FocusedWritable",  true,  false, true,  true },
        OutlineCase { "Unfocused",        true,  false, false, false },
        OutlineCase { "FocusedReadOnly",  true,  true,  true,  false },
        OutlineCase { "FocusedDisabled",  false, false, true,  false }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    TEST (TextEditorBackground, IsTheLookAndFeelsWhiteNotTheEditorsOwnColour)
    {
        PosedLookAndFeel lookAndFeel;
        juce::TextEditor editor;
        // The editor's own red background must not appear; white at opposite corners shows the
        // whole area is filled.
        editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::red);

        const auto image = renderDrawing (20, 10, [&] (juce::Graphics& g) { lookAndFeel.fillTextEditorBackground (g, 20, 10, editor); });

        EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::white);
        EXPECT_EQ (image.getPixelAt (19, 9), juce::Colours::white);
    }

    TEST (PopupMenuBackground, IsPlainWhiteWithoutBorder)
    {
        PosedLookAndFeel lookAndFeel;
        const auto image = renderDrawing (40, 30, [&] (juce::Graphics& g) { lookAndFeel.drawPopupMenuBackground (g, 40, 30); });

        // Corners and centre are all white, so no border colour appears at the edges.
        for (auto [x, y] : { std::pair { 0, 0 }, { 39, 29 }, { 20, 15 }, { 0, 29 } })
            EXPECT_EQ (image.getPixelAt (x, y), juce::Colours::white) << x << ", " << y;
    }

    //==============================================================================
    TEST (SliderTextBox, IsAPlainCentredLabelWithTheEditorsColours)
    {
        PosedLookAndFeel lookAndFeel;
        juce::Slider slider;
        slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::green);
        // createSliderTextBox returns a new label, and the caller owns it, hence the unique_ptr.
        std::unique_ptr<juce::Label> box (lookAndFeel.createSliderTextBox (slider));

        EXPECT_EQ (box->getName(), "n");
        EXPECT_TRUE (box->getText().isEmpty());
        EXPECT_EQ (box->getJustificationType(), juce::Justification (juce::Justification::centred));
        EXPECT_FLOAT_EQ (box->getFont().getHeight(), 11.0f);

        // The text colours follow the slider's text-box colour (green here), while backgrounds and
        // outlines are fixed values. Both the label and the editor it opens are covered.
        const std::pair<int, juce::Colour> expected[] = {
            { juce::Label::textColourId,           juce::Colours::green },
            { juce::Label::backgroundColourId,     juce::Colours::white },
            { juce::Label::outlineColourId,        juce::Colour (0xffc7bfac) },
            { juce::TextEditor::backgroundColourId, juce::Colours::white },
            { juce::TextEditor::outlineColourId,   juce::Colour (0xff7575ac) },
            { juce::TextEditor::textColourId,      juce::Colours::green },
        };

        for (const auto& [id, colour] : expected)
        {
            // isColourSpecified shows each colour was set on the label itself rather than found
            // through the look-and-feel.
            EXPECT_TRUE (box->isColourSpecified (id)) << std::hex << id;
            EXPECT_EQ (box->findColour (id), colour) << std::hex << id;
        }
    }

    //==============================================================================
    class Tooltip : public ::testing::Test
    {
    protected:
        juce::Image render (const juce::String& text, int width, int height)
        {
            // text, width and height are captured by reference; renderDrawing runs the lambda
            // before it returns, so they are still alive.
            return renderDrawing (width, height, [&] (juce::Graphics& g) { lookAndFeel.drawTooltip (g, text, width, height); });
        }

        // Counts rows whose darkest opaque pixel sums below 288, a rough measure of how tall the
        // drawn text is.
        static int rowsWithText (const juce::Image& image)
        {
            int rows = 0;

            for (int y = 0; y < image.getHeight(); ++y)
                rows += test::darkestInRow (image, y) < 3 * 0x60 ? 1 : 0;

            return rows;
        }

        PosedLookAndFeel lookAndFeel;
        // Four copies of one sentence, long enough to wrap onto several lines within the 400 wrap
        // width.
        const juce::String longText = juce::String::repeatedString ("Compression ratio of the band above its threshold. ", 4);
    };

    TEST_F (Tooltip, FillsWithTheTooltipColourAndWrapsLongTextAt400Units)
    {
        const auto shortTip = render ("Ratio", 600, 120);
        const auto longTip = render (longText, 600, 120);

        EXPECT_EQ (shortTip.getPixelAt (0, 0), juce::Colour (0xffeeeebb));
        // The text must start at column 5 or later and end by column 405, a 5-pixel margin plus
        // the 400 wrap width. Taking more than twice the rows of the one-word tip shows the long
        // text wrapped.
        EXPECT_GE (test::firstDarkColumn (longTip, 0.4f), 5);
        EXPECT_LE (test::lastDarkColumn (longTip, 0.4f), 5 + 400);
        EXPECT_GT (rowsWithText (longTip), 2 * rowsWithText (shortTip));
    }

    TEST_F (Tooltip, TextStaysInsideTheBoxTheTooltipWindowIsGiven)
    {
        for (const auto& text : { longText, juce::String ("Ratio of the band's compression above the threshold; above 99 the band limits.") })
        {
            // getTooltipBounds is given an empty position and a 2000-pixel square area; the box
            // size it returns is what drawTooltip is then handed.
            const auto bounds = lookAndFeel.getTooltipBounds (text, {}, { 0, 0, 2000, 2000 });
            // Drawn onto a wider image, text running past the box would show instead of being cut.
            const auto image = renderDrawing (bounds.getWidth() + 200, bounds.getHeight(), [&] (juce::Graphics& g)
            {
                lookAndFeel.drawTooltip (g, text, bounds.getWidth(), bounds.getHeight());
            });

            EXPECT_GE (test::firstDarkColumn (image, 0.4f), 5) << text;
            // The last text column must stay more than two pixels inside the box width.
            EXPECT_LT (test::lastDarkColumn (image, 0.4f), bounds.getWidth() - 2) << text;
            // 238 + 238 + 187 = 663, the channel sum of the tooltip fill. Top and bottom rows
            // whose darkest pixel equals it contain no text.
            const auto background = 0xee + 0xee + 0xbb;
            EXPECT_EQ (test::darkestInRow (image, 0), background) << text;
            EXPECT_EQ (test::darkestInRow (image, image.getHeight() - 1), background) << text;
        }
    }

    //==============================================================================
    struct AlertCase
    {
        const char* name;
        juce::MessageBoxIconType icon;
        // Expected offset of the text's left edge from the text area's left edge.
        int textShift;
        // Hue expected at (50, 45), inside the icon area.
        test::Hue iconHue;
    };

    void PrintTo (const AlertCase& c, std::ostream* os) { *os << c.name; }

    class AlertBox : public ::testing::TestWithParam<AlertCase> {};

    TEST_P (AlertBox, DrawsItsIconAtTopLeftAndShiftsTheTextByTheIconWidth)
    {
        PosedLookAndFeel lookAndFeel;
        // The look uses the look-and-feel's own alert colours and a 400 x 120 box that matches the
        // image.
        const VelmoraLookAndFeel::AlertBoxLook look { GetParam().icon,
                                                      lookAndFeel.findColour (juce::AlertWindow::backgroundColourId),
                                                      lookAndFeel.findColour (juce::AlertWindow::textColourId),
                                                      lookAndFeel.findColour (juce::AlertWindow::outlineColourId),
                                                      { 0, 0, 400, 120 } };

        juce::AttributedString text;
        text.append ("Help file not found.", juce::Font (15.0f), juce::Colours::black);
        juce::TextLayout layout;
        // The layout is made once and handed to drawAlertBoxContent; its text is black at height
        // 15.
        layout.createLayout (text, 300.0f);

        const juce::Rectangle<int> textArea (20, 10, 360, 100);
        const auto image = renderDrawing (400, 120, [&] (juce::Graphics& g) { lookAndFeel.drawAlertBoxContent (g, look, textArea, layout); });

        // An icon's own dark edges lie left of where its text starts, so the search for the
        // text starts right of the icon; without an icon, inside the outline.
        const auto searchFrom = GetParam().icon == juce::MessageBoxIconType::NoIcon ? 1 : 5 + 70 + 1;
        // Clips one pixel inside the top, bottom and right edges, starting at searchFrom, so the
        // outline is not found as dark; searchFrom is then added back to give image columns. With
        // an icon the search starts at column 76, and a shift of 70 expects the text to start at x
        // 90 within 3.
        const auto textImage = image.getClippedImage ({ searchFrom, 1, 398 - searchFrom, 118 });
        EXPECT_NEAR (test::firstDarkColumn (textImage, 0.3f) + searchFrom, textArea.getX() + GetParam().textShift, 3);

        EXPECT_EQ (test::hueOf (image.getPixelAt (50, 45)), GetParam().iconHue);
        // Column 0 at mid-height lies on the outline, and (200, 115) near the bottom is plain
        // background.
        EXPECT_EQ (image.getPixelAt (0, 60), juce::Colour (0xff666666)) << "outline";
        EXPECT_EQ (image.getPixelAt (200, 115), juce::Colour (0xffededed)) << "background";
    }

    // Every icon expects the same 70-pixel shift; NoIcon expects no shift and no hue at (50, 45).
    INSTANTIATE_TEST_SUITE_P (Icons, AlertBox, ::testing::Values (
        AlertCase { "NoIcon",   juce::MessageBoxIconType::NoIcon,       0,  test::Hue::none },
        AlertCase { "Info",     juce::MessageBoxIconType::InfoIcon,     70, test::Hue::blue },
        AlertCase { "Question", juce::MessageBoxIconType::QuestionIcon, 70, test::Hue::green },
        AlertCase { "Warning",  juce::MessageBoxIconType::WarningIcon,  70, test::Hue::yellow }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
} // namespace velmora
