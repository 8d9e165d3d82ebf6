/*
 * Checks how the look-and-feel maps fonts to typefaces and what fonts its font-returning methods
 * give. LookAndFeelFonts asks getTypefaceForFont for the embedded family in each of four style
 * combinations. It treats a face as embedded only when that face is pointer-equal to one of those
 * four. EmbeddedFaceSelection uses this to check each face's name and style, and that a repeated
 * request returns the same object; another test expects faces outside that set for other families
 * and unnamed fonts. MethodFonts runs one height, family and plain-style check over a table of
 * lambdas, each calling one VelmoraLookAndFeel font method on a throwaway component.
 */
#include "editor/lookandfeel/EmbeddedFont.h"
#include "editor/lookandfeel/PosedLookAndFeel.h"

#include <gtest/gtest.h>

namespace velmora
{
namespace
{
    class LookAndFeelFonts : public ::testing::Test
    {
    protected:
        juce::Typeface::Ptr typefaceFor (juce::Font font) { return lookAndFeel.getTypefaceForFont (font); }

        // Every request uses height 12, so faces from separate calls differ only by their style
        // flags.
        juce::Typeface::Ptr embeddedFace (int styleFlags)
        {
            return typefaceFor (embeddedFont (12.0f).withStyle (styleFlags));
        }

        bool isEmbeddedFace (const juce::Typeface::Ptr& face)
        {
            // The two single flags are cast to int so that the initializer list has one element
            // type alongside the int produced by bold | italic. The comparison is by pointer, so a
            // system face matches only if it is the very object returned for an embedded style.
            for (int flags : { static_cast<int> (juce::Font::plain), static_cast<int> (juce::Font::italic), static_cast<int> (juce::Font::bold), juce::Font::bold | juce::Font::italic })
                if (face == embeddedFace (flags))
                    return true;

            return false;
        }

        PosedLookAndFeel lookAndFeel;
    };

    struct StyleCase
    {
        const char* name;
        int styleFlags;
        // Compared with Typeface::getStyle, so it holds the style text, with a space in "Bold
        // Italic".
        const char* faceStyle;
    };

    void PrintTo (const StyleCase& c, std::ostream* os) { *os << c.name; }

    class EmbeddedFaceSelection : public LookAndFeelFonts,
                                  public ::testing::WithParamInterface<StyleCase> {};

    TEST_P (EmbeddedFaceSelection, FamilyNameWithStyleGivesTheMatchingEmbeddedFace)
    {
        const auto face = embeddedFace (GetParam().styleFlags);

        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), "Source Sans Pro");
        EXPECT_EQ (face->getStyle(), GetParam().faceStyle);
        // Asks again with the same flags and expects the identical pointer, so a face rebuilt for
        // each font fails here even when its name and style are right.
        EXPECT_EQ (embeddedFace (GetParam().styleFlags), face) << "the face is made once, not per font";
    }

    INSTANTIATE_TEST_SUITE_P (FourStyles, EmbeddedFaceSelection, ::testing::Values (
        StyleCase { "Regular",    juce::Font::plain,                     "Regular" },
        StyleCase { "Italic",     juce::Font::italic,                    "Italic" },
        StyleCase { "Bold",       juce::Font::bold,                      "Bold" },
        StyleCase { "BoldItalic", juce::Font::bold | juce::Font::italic, "Bold Italic" }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    TEST_F (LookAndFeelFonts, FontsOfOtherFamiliesOrWithoutANameUseSystemFaces)
    {
        // Covers a named family other than the embedded one, plus a plain and a bold font left
        // with the default typeface name. The unnamed bold font must not pick the embedded bold
        // face either.
        juce::Font arial (12.0f);
        arial.setTypefaceName ("Arial");
        const juce::Font unnamed (12.0f);
        const juce::Font unnamedBold (12.0f, juce::Font::bold);

        for (const auto& font : { arial, unnamed, unnamedBold })
        {
            const auto face = typefaceFor (font);
            ASSERT_NE (face, nullptr) << font.getTypefaceName();
            EXPECT_FALSE (isEmbeddedFace (face)) << font.getTypefaceName();
        }
    }

    //==============================================================================
    struct FontCase
    {
        const char* name;
        // Takes the look-and-feel by reference so that one lambda type can build whatever
        // component a method needs and call the method on the fixture's object.
        std::function<juce::Font (VelmoraLookAndFeel&)> get;
        float height;
        // True when the returned font's typeface name must equal embeddedFontFamily; false when it
        // must differ.
        bool embeddedFamily;
    };

    void PrintTo (const FontCase& c, std::ostream* os) { *os << c.name; }

    class MethodFonts : public ::testing::TestWithParam<FontCase>
    {
    protected:
        PosedLookAndFeel lookAndFeel;
    };

    TEST_P (MethodFonts, HaveTheirHeightFamilyAndPlainStyle)
    {
        const auto font = GetParam().get (lookAndFeel);

        // Bold and italic are expected off in every case, so a method handed a styled font must
        // return it plain, as LabelDropsBoldItalic checks.
        EXPECT_FLOAT_EQ (font.getHeight(), GetParam().height);
        EXPECT_EQ (font.getTypefaceName() == embeddedFontFamily, GetParam().embeddedFamily) << font.getTypefaceName();
        EXPECT_FALSE (font.isBold());
        EXPECT_FALSE (font.isItalic());
    }

    // Only the box height varies between callers: the table expects height 10 to give 8.5 and
    // height 40 to give 12.
    juce::Font comboBoxFont (VelmoraLookAndFeel& lf, int boxHeight)
    {
        juce::ComboBox box;
        box.setSize (100, boxHeight);
        return lf.getComboBoxFont (box);
    }

    // The table expects an own font of 10 to be raised to 14, a font of 20 to be kept, and a bold
    // italic 16 to keep its height but become plain.
    juce::Font labelFont (VelmoraLookAndFeel& lf, juce::Font ownFont)
    {
        juce::Label label;
        label.setFont (ownFont);
        return lf.getLabelFont (label);
    }

    // TextButtonIgnoresHeight passes a button height of 60 yet expects 15, so that argument must
    // not set the size. PopupMenuUsesSystemFace is the only case whose family must not be the
    // embedded one.
    INSTANTIATE_TEST_SUITE_P (EveryFontMethod, MethodFonts, ::testing::Values (
        FontCase { "TextButtonIgnoresHeight", [] (VelmoraLookAndFeel& lf) { juce::TextButton b; return lf.getTextButtonFont (b, 60); }, 15.0f, true },
        FontCase { "AlertMessage",  [] (VelmoraLookAndFeel& lf) { return lf.getAlertWindowMessageFont(); }, 15.0f, true },
        FontCase { "AlertWindow",   [] (VelmoraLookAndFeel& lf) { return lf.getAlertWindowFont(); }, 15.0f, true },
        FontCase { "SliderPopup",   [] (VelmoraLookAndFeel& lf) { juce::Slider s; return lf.getSliderPopupFont (s); }, 15.0f, true },
        FontCase { "ComboBoxSmall", [] (VelmoraLookAndFeel& lf) { return comboBoxFont (lf, 10); }, 8.5f, true },
        FontCase { "ComboBoxTall",  [] (VelmoraLookAndFeel& lf) { return comboBoxFont (lf, 40); }, 12.0f, true },
        FontCase { "LabelRaisedToMinimum", [] (VelmoraLookAndFeel& lf) { return labelFont (lf, juce::Font (10.0f)); }, 14.0f, true },
        FontCase { "LabelKeepsLargerHeight", [] (VelmoraLookAndFeel& lf) { return labelFont (lf, juce::Font (20.0f)); }, 20.0f, true },
        FontCase { "LabelDropsBoldItalic", [] (VelmoraLookAndFeel& lf) { return labelFont (lf, juce::Font (16.0f, juce::Font::bold | juce::Font::italic)); }, 16.0f, true },
        FontCase { "PopupMenuUsesSystemFace", [] (VelmoraLookAndFeel& lf) { return lf.getPopupMenuFont(); }, 12.0f, false }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
} // namespace velmora
