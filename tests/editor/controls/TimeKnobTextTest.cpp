// The attack and release knobs' texts: a time typed with its unit, and every text the
// knobs show, read back as the time they stand for.

#include "editor/controls/EditorKnobs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora
{
namespace
{
    using test::KnobKind;

    // A time typed into the text box sets the knob and is shown in the knob's own format.
    struct BoxCase
    {
        KnobKind kind;
        const char* typed;
        double value;
        const char* shown;
    };

    void PrintTo (const BoxCase& c, std::ostream* os) { *os << c.kind << " \"" << c.typed << "\" -> " << c.shown; }

    class TimeTypedIntoTheTextBox : public ::testing::TestWithParam<BoxCase>
    {
    };

    TEST_P (TimeTypedIntoTheTextBox, SetsTheKnobAndShowsTheTime)
    {
        auto knob = test::makeEditorKnob (GetParam().kind);
        knob->setTextBoxStyle (juce::Slider::TextBoxAbove, false, 80, 16);
        knob->setSize (36, 56);

        auto* box = test::textBoxOf (*knob);
        ASSERT_NE (box, nullptr);

        box->setText (juce::String::fromUTF8 (GetParam().typed), juce::sendNotificationSync);
        EXPECT_NEAR (knob->getValue(), GetParam().value, 1e-12);
        EXPECT_EQ (box->getText(), GetParam().shown);
    }

    INSTANTIATE_TEST_SUITE_P (Texts, TimeTypedIntoTheTextBox, ::testing::Values (
        BoxCase { KnobKind::attack, "50 us", 0.00005, "50 us" },
        BoxCase { KnobKind::attack, "0.5 s", 0.5, "500 ms" },
        BoxCase { KnobKind::attack, "100 µs", 0.0001, "0.10 ms" },
        BoxCase { KnobKind::release, "2 s", 1999.0 / 4999.0, "2000 ms" },
        BoxCase { KnobKind::release, "2500us", 1.5 / 4999.0, "2.5 ms" }));

    //==============================================================================
    // One display format of a time knob: the times from `fromMs` up to `toMs` in steps of
    // the format's last digit. Times within half a step below `toMs` round up to
    // `roundedUpText`, which is the same time as the next format's first text, `reshownAs`:
    // such a text reads back as its time, but that time is shown in the next format. The
    // last format of a knob has no next one and shows `toMs` itself.
    struct TimeFormat
    {
        const char* name;
        KnobKind kind;
        double fromMs;
        double toMs;
        double stepMs;
        const char* roundedUpText = nullptr;
        const char* reshownAs = nullptr;
    };

    void PrintTo (const TimeFormat& f, std::ostream* os) { *os << f.name; }

    class TimeTextRoundTrip : public ::testing::TestWithParam<TimeFormat>
    {
    };

    // Walks every step of the format and times a little off each step to both sides, so that
    // every text the format shows is met. Each text reads back to the step nearest the time
    // it was shown for, is shown again as itself (or, rounded up to the next format, as the
    // same time in that format), and reading the text shown again gives the same value.
    TEST_P (TimeTextRoundTrip, EveryShownTextReadsBackAsTheTimeItShows)
    {
        const auto& format = GetParam();
        auto knob = test::makeEditorKnob (format.kind);
        const auto low = knob->getDisplayMin();
        const auto span = knob->getDisplayMax() - low;
        const auto isLast = format.roundedUpText == nullptr;
        const auto steps = juce::roundToInt ((format.toMs - format.fromMs) / format.stepMs);
        auto roundedUpSeen = false;

        for (int step = 0; step <= steps; ++step)
        {
            for (const auto offset : { -0.45, -0.2, 0.0, 0.2, 0.45 })
            {
                const auto ms = format.fromMs + (step + offset) * format.stepMs;

                if (ms < format.fromMs || ms > format.toMs || (ms == format.toMs && ! isLast))
                    continue;

                const auto value = (ms - low) / span;
                const auto text = knob->getTextFromValue (value);
                const auto readBack = knob->getValueFromText (text);
                EXPECT_NEAR (readBack, value, (std::abs (offset) * format.stepMs + 1e-9) / span) << ms << " ms shows " << text;

                const auto shownAgain = knob->getTextFromValue (readBack);

                if (! isLast && text == format.roundedUpText)
                {
                    roundedUpSeen = true;
                    EXPECT_EQ (shownAgain, format.reshownAs);
                }
                else
                {
                    EXPECT_EQ (shownAgain, text);
                }

                EXPECT_DOUBLE_EQ (knob->getValueFromText (shownAgain), readBack) << text << " shown again as " << shownAgain;
            }
        }

        if (! isLast)
        {
            EXPECT_TRUE (roundedUpSeen) << format.roundedUpText << " was never shown";
        }
    }

    INSTANTIATE_TEST_SUITE_P (Formats, TimeTextRoundTrip, ::testing::Values (
        TimeFormat { "AttackMicroseconds", KnobKind::attack, 0.0, 0.1, 0.001, "100 us", "0.10 ms" },
        TimeFormat { "AttackHundredths", KnobKind::attack, 0.1, 1.0, 0.01, "1.00 ms", "1.0 ms" },
        TimeFormat { "AttackTenths", KnobKind::attack, 1.0, 10.0, 0.1, "10.0 ms", "10 ms" },
        TimeFormat { "AttackWhole", KnobKind::attack, 10.0, 1000.0, 1.0 },
        TimeFormat { "ReleaseTenths", KnobKind::release, 1.0, 10.0, 0.1, "10.0 ms", "10 ms" },
        TimeFormat { "ReleaseWhole", KnobKind::release, 10.0, 5000.0, 1.0 }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
} // namespace velmora
