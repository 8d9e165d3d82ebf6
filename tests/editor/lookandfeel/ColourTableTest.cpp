/*
 * Checks that a freshly built PosedLookAndFeel gives the expected ARGB value from findColour for
 * each listed colour id. Each ColourCase pairs a readable name, a JUCE colour id and the 32-bit
 * value that id should resolve to. gtest runs the single HoldsTheEditorsColour test once per case.
 * There are two instantiations: one for ids the editor sets, and one for ids it leaves at the
 * framework's values. Each case's name becomes both its generated test name and its printed
 * parameter, so a failure names the colour instead of dumping struct bytes.
 */
#include "editor/lookandfeel/PosedLookAndFeel.h"

#include <gtest/gtest.h>

namespace velmora
{
namespace
{
    struct ColourCase
    {
        // Serves as the test-name suffix and as PrintTo output. It must stay a valid gtest name
        // (letters, digits and underscores) and be unique within its instantiation.
        const char* name;
        int colourId;
        // Compared whole against getARGB, so the top alpha byte must match as well as the colour
        // bytes.
        juce::uint32 argb;
    };

    // Makes gtest show only the case name when it prints a parameter, rather than the struct's raw
    // bytes.
    void PrintTo (const ColourCase& c, std::ostream* os) { *os << c.name; }

    // gtest builds a new fixture for every case, so a colour changed by one case cannot reach the
    // next.
    class ColourTable : public ::testing::TestWithParam<ColourCase>
    {
    protected:
        PosedLookAndFeel lookAndFeel;
    };

    TEST_P (ColourTable, HoldsTheEditorsColour)
    {
        // The extra message repeats the lookup and streams the actual value in hex, because
        // EXPECT_EQ prints the uint32 values in decimal.
        EXPECT_EQ (lookAndFeel.findColour (GetParam().colourId).getARGB(), GetParam().argb)
            << std::hex << "actual 0x" << lookAndFeel.findColour (GetParam().colourId).getARGB();
    }

    // Entries whose names say Copies expect the same value as another entry. The ListBox and
    // slider text-box outlines match the ComboBox outline, and the slider thumb matches the text
    // button colour, so these ids must stay equal. The trailing lambda turns each case's name into
    // its test name.
    INSTANTIATE_TEST_SUITE_P (SetEntries, ColourTable, ::testing::Values (
        ColourCase { "PopupMenuText",                juce::PopupMenu::textColourId,                  0xff000000 },
        ColourCase { "PopupMenuBackground",          juce::PopupMenu::backgroundColourId,            0xffffffff },
        ColourCase { "PopupMenuHighlightedText",     juce::PopupMenu::highlightedTextColourId,       0xffffffff },
        ColourCase { "PopupMenuHighlightedBack",     juce::PopupMenu::highlightedBackgroundColourId, 0xff3875d7 },
        ColourCase { "ComboBoxButton",               juce::ComboBox::buttonColourId,                 0xffbbbbff },
        ColourCase { "ComboBoxOutline",              juce::ComboBox::outlineColourId,                0xb3808080 },
        ColourCase { "ToggleButtonText",             juce::ToggleButton::textColourId,               0x99000000 },
        ColourCase { "TextButtonTextOn",             juce::TextButton::textColourOnId,               0xfff2f0ee },
        ColourCase { "TextButtonTextOff",            juce::TextButton::textColourOffId,              0xfff2f0ee },
        ColourCase { "TextButtonButton",             juce::TextButton::buttonColourId,               0xff306cf5 },
        ColourCase { "TextButtonButtonOn",           juce::TextButton::buttonOnColourId,             0xffe03931 },
        ColourCase { "ListBoxOutlineCopiesComboBox", juce::ListBox::outlineColourId,                 0xb3808080 },
        ColourCase { "ScrollBarBackground",          juce::ScrollBar::backgroundColourId,            0x00000000 },
        ColourCase { "ScrollBarThumb",               juce::ScrollBar::thumbColourId,                 0xffffffff },
        ColourCase { "SliderThumbCopiesButton",      juce::Slider::thumbColourId,                    0xff306cf5 },
        ColourCase { "SliderTrack",                  juce::Slider::trackColourId,                    0xffffffff },
        ColourCase { "SliderTextBoxOutlineCopies",   juce::Slider::textBoxOutlineColourId,           0xb3808080 },
        ColourCase { "SliderRotaryFill",             juce::Slider::rotarySliderFillColourId,         0xffffffff },
        ColourCase { "ProgressBarBackground",        juce::ProgressBar::backgroundColourId,          0xffffffff },
        ColourCase { "ProgressBarForeground",        juce::ProgressBar::foregroundColourId,          0xffaaaaee },
        ColourCase { "TextEditorText",               juce::TextEditor::textColourId,                 0xff545454 },
        ColourCase { "TextEditorOutline",            juce::TextEditor::outlineColourId,              0xff8f8f8f },
        ColourCase { "TextEditorShadow",             juce::TextEditor::shadowColourId,               0xffffffff },
        ColourCase { "TextEditorBackground",         juce::TextEditor::backgroundColourId,           0xffffffff },
        ColourCase { "TextEditorFocusedOutline",     juce::TextEditor::focusedOutlineColourId,       0xff4682b4 },
        ColourCase { "TextEditorHighlightedText",    juce::TextEditor::highlightedTextColourId,      0xffffffff },
        ColourCase { "TextEditorHighlight",          juce::TextEditor::highlightColourId,            0xff3875d7 },
        ColourCase { "AlertWindowBackground",        juce::AlertWindow::backgroundColourId,          0xffededed },
        ColourCase { "AlertWindowText",              juce::AlertWindow::textColourId,                0xff000000 },
        ColourCase { "AlertWindowOutline",           juce::AlertWindow::outlineColourId,             0xff666666 },
        ColourCase { "LabelText",                    juce::Label::textColourId,                      0xff404040 },
        ColourCase { "LabelBackground",              juce::Label::backgroundColourId,                0xffffffff }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    // Ids the editor reads without setting them keep the framework's values.
    INSTANTIATE_TEST_SUITE_P (FrameworkDefaults, ColourTable, ::testing::Values (
        ColourCase { "TooltipBackground",   juce::TooltipWindow::backgroundColourId, 0xffeeeebb },
        ColourCase { "TooltipText",         juce::TooltipWindow::textColourId,       0xff000000 },
        ColourCase { "LabelOutline",        juce::Label::outlineColourId,            0x00000000 },
        ColourCase { "SliderTextBoxText",   juce::Slider::textBoxTextColourId,       0xff000000 }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
} // namespace velmora
