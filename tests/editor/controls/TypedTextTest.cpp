// Whatever a user types into any control's text box ends in a value inside 0 to 1.

#include "editor/controls/CrossOverSlider.h"
#include "editor/controls/EditorKnobs.h"
#include "editor/controls/GainSlider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora
{
namespace
{
    using test::KnobKind;

    // Indexes 0 to 5 are cast straight to KnobKind, so the order of those kinds must match
    // controlNames. Index 6 is the gain (-18 to 18), and any other index gives the crossover.
    std::unique_ptr<juce::Slider> makeControl (int index)
    {
        if (index < 6)
            return test::makeEditorKnob (static_cast<KnobKind> (index));

        if (index == 6)
            return std::make_unique<GainSlider> ("gain", -18.0, 18.0);

        return std::make_unique<CrossOverSlider> ("CrossOver", 16.0, 20000.0);
    }

    const char* const controlNames[] = { "knee", "link", "threshold", "ratio", "release", "attack", "gain", "crossover" };

    // The value of a text without any number: the display range's end nearest to 0.
    const double valueOfNoNumber[] = { 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.5, 0.0 };

    // reading chooses the expected value: top is 1, bottom is 0, and noNumber takes the control's
    // entry in valueOfNoNumber. For the gain, 0 dB lies in the middle of -18 to 18, giving (0 +
    // 18) / 36 = 0.5.
    struct BadText
    {
        const char* name;
        juce::String text;
        enum { noNumber, top, bottom } reading;
    };

    void PrintTo (const BadText& c, std::ostream* os) { *os << c.name; }

    class TypedText : public ::testing::TestWithParam<BadText>
    {
    };

    TEST_P (TypedText, EndsInsideTheRangeForEveryControl)
    {
        // A fresh control for each index, so no text read earlier can leave state behind.
        for (int index = 0; index < 8; ++index)
        {
            const auto value = makeControl (index)->getValueFromText (GetParam().text);
            const auto expected = GetParam().reading == BadText::top      ? 1.0
                                : GetParam().reading == BadText::bottom ? 0.0
                                                                        : valueOfNoNumber[index];

            // Finiteness is asserted first, so a NaN or infinite reading stops with the control's
            // name before the distance check.
            ASSERT_TRUE (std::isfinite (value)) << controlNames[index];
            EXPECT_NEAR (value, expected, 1e-9) << controlNames[index];
        }
    }

    // 5000 nines overflow a double and so read as the top; the repeated words hold no number at
    // all; the long fraction underflows to 0.
    const auto longDigits = juce::String::repeatedString ("9", 5000);
    const auto longWords = juce::String::repeatedString ("level ", 2000);
    const auto longFraction = "0." + juce::String::repeatedString ("0", 5000) + "1";

    // "1e-999" underflows to 0 and so expects the same value as a text with no number.
    INSTANTIATE_TEST_SUITE_P (Inputs, TypedText, ::testing::Values (
        BadText { "Empty", "", BadText::noNumber },
        BadText { "Blanks", "   ", BadText::noNumber },
        BadText { "Words", "hello", BadText::noNumber },
        BadText { "Nan", "nan", BadText::noNumber },
        BadText { "MinusNan", "-NaN", BadText::noNumber },
        BadText { "Inf", "inf", BadText::top },
        BadText { "MinusInf", "-inf", BadText::bottom },
        BadText { "HugeExponent", "1e999", BadText::top },
        BadText { "MinusHugeExponent", "-1e999", BadText::bottom },
        BadText { "LongDigits", longDigits, BadText::top },
        BadText { "MinusLongDigits", "-" + longDigits, BadText::bottom },
        BadText { "LongWords", longWords, BadText::noNumber },
        BadText { "TinyNumber", "1e-999", BadText::noNumber }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    // For the gain and threshold "0" is inside the range, so 0 itself is what is read;
    // a long run of zeros before a digit is the same 0.
    TEST (TypedTextLongFraction, ReadsAsZero)
    {
        // Reads the long fraction on all eight controls, expecting each control's no-number value.
        for (int index = 0; index < 8; ++index)
            EXPECT_NEAR (makeControl (index)->getValueFromText (longFraction), valueOfNoNumber[index], 1e-9)
                << controlNames[index];
    }

    //==============================================================================
    // Typed into the text box, the reading reaches the slider's value the way an edit does.
    TEST (TypedIntoTheTextBox, SetsTheKnobsValue)
    {
        auto knob = test::makeEditorKnob (KnobKind::threshold);
        knob->setTextBoxStyle (juce::Slider::TextBoxAbove, false, 80, 16);
        knob->setSize (36, 56);

        auto* box = test::textBoxOf (*knob);
        ASSERT_NE (box, nullptr);

        // sendNotificationSync makes the slider read the text within this call; the box is then
        // reformatted to the knob's own "-12.5 dB".
        box->setText ("-12.5dB", juce::sendNotificationSync);
        EXPECT_NEAR (knob->getValue(), 47.5 / 60.0, 1e-9);
        EXPECT_EQ (box->getText(), "-12.5 dB");

        // An overflowing number clamps to the top, which the box shows as "0.0 dB".
        box->setText ("1e999", juce::sendNotificationSync);
        EXPECT_EQ (knob->getValue(), 1.0);
        EXPECT_EQ (box->getText(), "0.0 dB");

        // "-inf" clamps to the bottom, which the box shows as "-60.0 dB".
        box->setText ("-inf", juce::sendNotificationSync);
        EXPECT_EQ (knob->getValue(), 0.0);
        EXPECT_EQ (box->getText(), "-60.0 dB");
    }
} // namespace
} // namespace velmora
