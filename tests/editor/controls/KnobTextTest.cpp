// What each knob kind shows in its text box for a value, and how typed text is read back.

#include "editor/controls/EditorKnobs.h"

#include "editor/controls/TextCases.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmora
{
namespace
{
    using test::KnobKind;

    // Used in the tables below: a NaN value shows each knob's bottom text (for example "Off" or
    // "-60.0 dB"), and +inf shows its top text.
    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<double>::infinity();

    // One row of a display table: a normalized knob value, the exact text expected for it, and
    // whether auto mode is switched on first; autoMode defaults to false, so most rows leave it
    // out.
    struct ShownCase
    {
        double value;
        const char* text;
        bool autoMode = false;
    };

    // Lets gtest name a failing row readably, for example "0.5 auto -> Auto", instead of dumping
    // the struct's bytes.
    void PrintTo (const ShownCase& c, std::ostream* os) { *os << c.value << (c.autoMode ? " auto" : "") << " -> " << c.text; }

    class KnobText : public ::testing::TestWithParam<ShownCase>
    {
    protected:
        // Builds a fresh knob on each call, so nothing set by an earlier row carries over. Only
        // knobs that are AutoModeRotarySlider get the row's auto flag; for other kinds the cast
        // yields null and the flag is ignored. The normalized value goes straight to
        // getTextFromValue, so no slider range or drag is involved.
        juce::String textOf (KnobKind kind)
        {
            auto knob = test::makeEditorKnob (kind);

            if (auto* timed = dynamic_cast<AutoModeRotarySlider*> (knob.get()))
                timed->setAutoMode (GetParam().autoMode);

            return knob->getTextFromValue (GetParam().value);
        }
    };

    using KneeText = KnobText;
    using LinkText = KnobText;
    using ThresholdText = KnobText;
    using RatioText = KnobText;
    using ReleaseText = KnobText;
    using AttackText = KnobText;

    // Each alias gives its table its own suite name, so each instantiation below binds one table
    // to one knob kind while all of them share textOf.
    TEST_P (KneeText, Shows) { EXPECT_EQ (textOf (KnobKind::knee), GetParam().text); }
    TEST_P (LinkText, Shows) { EXPECT_EQ (textOf (KnobKind::link), GetParam().text); }
    TEST_P (ThresholdText, Shows) { EXPECT_EQ (textOf (KnobKind::threshold), GetParam().text); }
    TEST_P (RatioText, Shows) { EXPECT_EQ (textOf (KnobKind::ratio), GetParam().text); }
    TEST_P (ReleaseText, Shows) { EXPECT_EQ (textOf (KnobKind::release), GetParam().text); }
    TEST_P (AttackText, Shows) { EXPECT_EQ (textOf (KnobKind::attack), GetParam().text); }

    // Knee: only an exact 0 shows "Off"; 0.004 rounds to "0 %" but still shows a number, so the
    // word depends on the unrounded value. inf is shown as the top, "100 %".
    INSTANTIATE_TEST_SUITE_P (Values, KneeText, ::testing::Values (
        ShownCase { 0.0, "Off" },
        ShownCase { 0.004, "0 %" },
        ShownCase { 0.35, "35 %" },
        ShownCase { 1.0, "100 %" },
        ShownCase { nan, "Off" },
        ShownCase { inf, "100 %" }));

    // Link: the words appear only at exactly 0 and 1. 0.999 rounds to "100 %" but is not "Linked",
    // and -inf shows the bottom word, like NaN.
    INSTANTIATE_TEST_SUITE_P (Values, LinkText, ::testing::Values (
        ShownCase { 0.0, "Split" },
        ShownCase { 0.5, "50 %" },
        ShownCase { 0.999, "100 %" },
        ShownCase { 1.0, "Linked" },
        ShownCase { nan, "Split" },
        ShownCase { -inf, "Split" }));

    // Threshold runs linearly from -60 to 0 dB with one decimal: dB = 60 * v - 60, so 47.5/60
    // gives 47.5 - 60 = -12.5 dB.
    INSTANTIATE_TEST_SUITE_P (Values, ThresholdText, ::testing::Values (
        ShownCase { 0.0, "-60.0 dB" },
        ShownCase { 0.5, "-30.0 dB" },
        ShownCase { 47.5 / 60.0, "-12.5 dB" },
        ShownCase { 1.0, "0.0 dB" },
        ShownCase { nan, "-60.0 dB" }));

    // Ratio is 1 + 99 * v with three significant figures: 1/99 gives 2.00, 0.09 gives 9.91, 0.1
    // gives 10.9, 0.99 gives 99.01 shown as "99.0". "Inf" appears only at exactly 1 and at +inf;
    // 1.5 lies past the top, gives 149.5 and is shown as "150".
    INSTANTIATE_TEST_SUITE_P (Values, RatioText, ::testing::Values (
        ShownCase { 0.0, "1.00 : 1" },
        ShownCase { 1.0 / 99.0, "2.00 : 1" },
        ShownCase { 0.09, "9.91 : 1" },
        ShownCase { 0.1, "10.9 : 1" },
        ShownCase { 0.99, "99.0 : 1" },
        ShownCase { 1.0, "Inf : 1" },
        ShownCase { 1.5, "150 : 1" },
        ShownCase { nan, "1.00 : 1" },
        ShownCase { inf, "Inf : 1" }));

    // Release is ms = 1 + 4999 * v: 0.001 gives 5.999, shown as "6.0 ms", and 249/4999 gives 250
    // ms. -0.0001 gives 0.5001 ms, shown as "0.50 ms", so a value below the range is not clamped
    // to 1 ms. In auto mode the text is "Auto" whatever the value.
    INSTANTIATE_TEST_SUITE_P (Values, ReleaseText, ::testing::Values (
        ShownCase { 0.0, "1.0 ms" },
        ShownCase { 0.001, "6.0 ms" },
        ShownCase { 249.0 / 4999.0, "250 ms" },
        ShownCase { 499.0 / 4999.0, "500 ms" },
        ShownCase { 1.0, "5000 ms" },
        ShownCase { -0.0001, "0.50 ms" },
        ShownCase { 0.5, "Auto", true },
        ShownCase { nan, "1.0 ms" }));

    // Attack is ms = 1000 * v. The rows step through microseconds (0.00005 gives 0.05 ms, shown as
    // "50 us"), two decimals (0.50 ms), one decimal (5.0 ms) and whole milliseconds as the time
    // grows.
    INSTANTIATE_TEST_SUITE_P (Values, AttackText, ::testing::Values (
        ShownCase { 0.0, "0 us" },
        ShownCase { 0.00005, "50 us" },
        ShownCase { 0.0005, "0.50 ms" },
        ShownCase { 0.005, "5.0 ms" },
        ShownCase { 0.04, "40 ms" },
        ShownCase { 1.0, "1000 ms" },
        ShownCase { 0.04, "Auto", true },
        ShownCase { nan, "0 us" }));

    //==============================================================================
    using test::ReadCase;

    // read builds a fresh knob for each row and returns getValueFromText of the typed text, which
    // is compared with the row's value to within 1e-9, since values such as 47.5/60 come from a
    // division.
    class KnobReading : public ::testing::TestWithParam<ReadCase>
    {
    protected:
        // What a text box hands over is Unicode: "µs" must not be read as two Latin-1 bytes.
        double read (KnobKind kind) { return test::makeEditorKnob (kind)->getValueFromText (juce::String::fromUTF8 (GetParam().typed)); }
    };

    using KneeReading = KnobReading;
    using LinkReading = KnobReading;
    using ThresholdReading = KnobReading;
    using RatioReading = KnobReading;
    using ReleaseReading = KnobReading;
    using AttackReading = KnobReading;

    TEST_P (KneeReading, Reads) { EXPECT_NEAR (read (KnobKind::knee), GetParam().value, 1e-9); }
    TEST_P (LinkReading, Reads) { EXPECT_NEAR (read (KnobKind::link), GetParam().value, 1e-9); }
    TEST_P (ThresholdReading, Reads) { EXPECT_NEAR (read (KnobKind::threshold), GetParam().value, 1e-9); }
    TEST_P (RatioReading, Reads) { EXPECT_NEAR (read (KnobKind::ratio), GetParam().value, 1e-9); }
    TEST_P (ReleaseReading, Reads) { EXPECT_NEAR (read (KnobKind::release), GetParam().value, 1e-9); }
    TEST_P (AttackReading, Reads) { EXPECT_NEAR (read (KnobKind::attack), GetParam().value, 1e-9); }

    // Knee: a number is read as a percent whether or not it has "%", and leading blanks are
    // skipped. Numbers past either end are clamped: 150 reads as 1 and -3 as 0.
    INSTANTIATE_TEST_SUITE_P (Texts, KneeReading, ::testing::Values (
        ReadCase { "Off", 0.0 },
        ReadCase { "35", 0.35 },
        ReadCase { "35 %", 0.35 },
        ReadCase { "  72.5%", 0.725 },
        ReadCase { "150", 1.0 },
        ReadCase { "-3", 0.0 }));

    // Link: the words are matched regardless of case, and 101 is clamped to 1.
    INSTANTIATE_TEST_SUITE_P (Texts, LinkReading, ::testing::Values (
        ReadCase { "Split", 0.0 },
        ReadCase { "Linked", 1.0 },
        ReadCase { "linked", 1.0 },
        ReadCase { "50 %", 0.5 },
        ReadCase { "101", 1.0 }));

    // Threshold inverts the display: (-12.5 + 60) / 60 = 47.5/60. 10 dB lies above the top and
    // clamps to 1, -90 clamps to 0. "loud" has no number and reads as 1, the end whose display
    // value, 0 dB, is nearest to 0.
    INSTANTIATE_TEST_SUITE_P (Texts, ThresholdReading, ::testing::Values (
        ReadCase { "-12.5dB", 47.5 / 60.0 },
        ReadCase { "-30.0 dB", 0.5 },
        ReadCase { "10", 1.0 },
        ReadCase { "-90", 0.0 },
        ReadCase { "loud", 1.0 }));

    // "Inf" is what the knob shows at its top, so it reads back as the top.
    INSTANTIATE_TEST_SUITE_P (Texts, RatioReading, ::testing::Values (
        ReadCase { "2", 1.0 / 99.0 },
        ReadCase { "2.00 : 1", 1.0 / 99.0 },
        ReadCase { "Inf : 1", 1.0 },
        ReadCase { "Inf", 1.0 },
        ReadCase { "0.5", 0.0 },
        ReadCase { "1000", 1.0 }));

    // A bare number is read in milliseconds, a number followed by a time unit in that unit
    // (any case, with or without a blank); other words after the number are ignored, as on
    // every other knob. Release: 1 to 5000 ms, so the value is (ms - 1) / 4999.
    INSTANTIATE_TEST_SUITE_P (Texts, ReleaseReading, ::testing::Values (
        ReadCase { "500", 499.0 / 4999.0 },
        ReadCase { "500 ms", 499.0 / 4999.0 },
        ReadCase { "0", 0.0 },
        ReadCase { "9999", 1.0 },
        ReadCase { "20 ms", 19.0 / 4999.0 },
        ReadCase { "20ms", 19.0 / 4999.0 },
        ReadCase { "2 s", 1999.0 / 4999.0 },
        ReadCase { "2sec", 1999.0 / 4999.0 },
        ReadCase { "2 Sec", 1999.0 / 4999.0 },
        ReadCase { "0.5 S", 499.0 / 4999.0 },
        ReadCase { "5 s", 1.0 },
        ReadCase { "10 s", 1.0 },
        ReadCase { "1500 us", 0.5 / 4999.0 },
        ReadCase { "1500 µs", 0.5 / 4999.0 },
        ReadCase { "500 us", 0.0 },
        ReadCase { "5 Hz", 4.0 / 4999.0 }));

    // Attack: 0 to 1000 ms, so the value is the time in seconds. "µ" is the micro sign,
    // "μ" the Greek small mu; both are typed for micro.
    INSTANTIATE_TEST_SUITE_P (Texts, AttackReading, ::testing::Values (
        ReadCase { "40", 0.04 },
        ReadCase { "0.05", 0.00005 },
        ReadCase { "1e3", 1.0 },
        ReadCase { "-1", 0.0 },
        ReadCase { "50 us", 0.00005 },
        ReadCase { "50us", 0.00005 },
        ReadCase { "50 US", 0.00005 },
        ReadCase { "  50   us  ", 0.00005 },
        ReadCase { "50 µs", 0.00005 },
        ReadCase { "50µs", 0.00005 },
        ReadCase { "50 μs", 0.00005 },
        ReadCase { "50 usec", 0.00005 },
        ReadCase { "0 us", 0.0 },
        ReadCase { "99 us", 0.000099 },
        ReadCase { "500 us", 0.0005 },
        ReadCase { "1e3 us", 0.001 },
        ReadCase { "-5 us", 0.0 },
        ReadCase { "0.5 ms", 0.0005 },
        ReadCase { "0.5ms", 0.0005 },
        ReadCase { "0.5 MS", 0.0005 },
        ReadCase { "40 msec", 0.04 },
        ReadCase { "1 s", 1.0 },
        ReadCase { "2 s", 1.0 },
        ReadCase { "0.04 s", 0.04 },
        ReadCase { "0.04sec", 0.04 },
        ReadCase { "0.04 SEC", 0.04 },
        ReadCase { "4e-2s", 0.04 },
        ReadCase { "inf s", 1.0 },
        ReadCase { "5 Hz", 0.005 },
        ReadCase { "5 s!", 0.005 },
        ReadCase { "5 ms 2 s", 0.005 },
        ReadCase { "Auto", 0.0 },
        ReadCase { "us", 0.0 }));

    //==============================================================================
    TEST (KnobAutoMode, TextBoxShowsAutoAndTheValueAgainAfterwards)
    {
        // The attack knob is used because it is an AutoModeRotarySlider; the reference cast would
        // throw std::bad_cast for a kind that is not.
        auto knob = test::makeEditorKnob (KnobKind::attack);
        auto& attack = dynamic_cast<AutoModeRotarySlider&> (*knob);
        // A text box must be set up before textBoxOf can find one; it is placed above, editable,
        // and 80 by 16.
        knob->setTextBoxStyle (juce::Slider::TextBoxAbove, false, 80, 16);
        knob->setValue (0.04, juce::dontSendNotification);

        // ASSERT rather than EXPECT, because every later check dereferences box.
        auto* box = test::textBoxOf (*knob);
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->getText(), "40 ms");

        // Auto mode replaces the text with "Auto" and disables the knob but keeps the stored 0.04,
        // so switching it off shows "40 ms" again without the value being set anew.
        attack.setAutoMode (true);
        EXPECT_EQ (box->getText(), "Auto");
        EXPECT_FALSE (knob->isEnabled());
        EXPECT_EQ (knob->getValue(), 0.04);

        attack.setAutoMode (false);
        EXPECT_EQ (box->getText(), "40 ms");
        EXPECT_TRUE (knob->isEnabled());
    }

    //==============================================================================
    // Every text a knob shows reads back to (nearly) the value it was shown for.
    class KnobTextRoundTrip : public ::testing::TestWithParam<KnobKind>
    {
    };

    // Sweeps 201 evenly spaced values, 0 to 1 in steps of 0.005, through text and back for each
    // kind.
    TEST_P (KnobTextRoundTrip, ShownTextReadsBackToTheValueWithinItsRounding)
    {
        auto knob = test::makeEditorKnob (GetParam());
        // span is in display units, so the tolerance is half a unit as a normalized value:
        // threshold's 60 dB gives 0.5/60, about 0.0083, while release's 4999 ms gives about
        // 0.0001.
        const auto span = knob->getDisplayMax() - knob->getDisplayMin();

        for (int i = 0; i <= 200; ++i)
        {
            const auto value = i / 200.0;
            const auto text = knob->getTextFromValue (value);
            // Every text has at least whole units: half a unit is the most it can round off.
            const auto tolerance = 0.5 / span + 1e-12;

            // The word texts stand for exact end values and appear here only at i = 0 or 200,
            // where i / 200.0 is exactly 0 or 1, so they must read back exactly.
            if (text == "Inf : 1" || text == "Off" || text == "Split" || text == "Linked")
                EXPECT_EQ (knob->getValueFromText (text), value) << text;
            else
                EXPECT_NEAR (knob->getValueFromText (text), value, tolerance) << text;
        }
    }

    INSTANTIATE_TEST_SUITE_P (AllKinds, KnobTextRoundTrip, ::testing::Values (
        KnobKind::knee, KnobKind::link, KnobKind::threshold, KnobKind::ratio, KnobKind::release, KnobKind::attack));
} // namespace
} // namespace velmora
