// The ratio, attack and release knobs' split travel: linear up to the mid value at half
// travel, a parabola above it, each direction the inverse of the other.

#include "editor/controls/EditorKnobs.h"
#include "editor/controls/MouseEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmora
{
namespace
{
    // name becomes the test-name suffix; midValue is the normalized value that must sit at half
    // travel.
    struct MidCase
    {
        const char* name;
        double midValue;
    };

    void PrintTo (const MidCase& c, std::ostream* os) { *os << c.name; }

    class TwoSegmentMapping : public ::testing::TestWithParam<MidCase>
    {
    protected:
        // The mid value is set in the constructor, so every test sees its row's mid. The mapping
        // is checked on normalized values, which is why the ends are 0 and 1 whatever the slider's
        // 1 to 100 range.
        TwoSegmentMapping() { knob.setMidValue (GetParam().midValue); }

        RatioSlider knob { "ratio", {}, 1.0, 100.0 };
    };

    TEST_P (TwoSegmentMapping, PutsZeroMidAndMaximumAtTheStartHalfAndEndOfTravel)
    {
        // The ends are compared exactly, and the mid only with EXPECT_DOUBLE_EQ, because it comes
        // out of arithmetic.
        EXPECT_EQ (knob.proportionOfLengthToValue (0.0), 0.0);
        EXPECT_DOUBLE_EQ (knob.proportionOfLengthToValue (0.5), GetParam().midValue);
        EXPECT_EQ (knob.proportionOfLengthToValue (1.0), 1.0);

        EXPECT_EQ (knob.valueToProportionOfLength (0.0), 0.0);
        EXPECT_DOUBLE_EQ (knob.valueToProportionOfLength (GetParam().midValue), 0.5);
        EXPECT_EQ (knob.valueToProportionOfLength (1.0), 1.0);
    }

    TEST_P (TwoSegmentMapping, EachDirectionUndoesTheOtherAndRisesOverTheWholeTravel)
    {
        // previous starts at -1, so the first value, 0, passes the strictly rising check.
        double previous = -1.0;

        for (int i = 0; i <= 2000; ++i)
        {
            const auto proportion = i / 2000.0;
            const auto value = knob.proportionOfLengthToValue (proportion);

            EXPECT_GT (value, previous) << "at " << proportion;
            EXPECT_NEAR (knob.valueToProportionOfLength (value), proportion, 1e-12) << "at " << proportion;
            previous = value;
        }

        // The reverse direction: value to proportion and back must also return the start, within
        // 1e-12.
        for (int i = 0; i <= 2000; ++i)
        {
            const auto value = i / 2000.0;
            EXPECT_NEAR (knob.proportionOfLengthToValue (knob.valueToProportionOfLength (value)), value, 1e-12);
        }
    }

    TEST_P (TwoSegmentMapping, LowerHalfIsLinearUpperHalfAParabola)
    {
        const auto mid = GetParam().midValue;

        // Linear below half travel: 0.25 gives mid * 0.25 / 0.5 = mid / 2. At 0.75 the value is a
        // quarter of the way up the upper span, as (1 - mid) * t * t gives for t = 0.5; for
        // example, mid 0.04 gives 0.04 + 0.96 * 0.25 = 0.28.
        EXPECT_NEAR (knob.proportionOfLengthToValue (0.25), mid / 2.0, 1e-15);
        EXPECT_NEAR (knob.proportionOfLengthToValue (0.75), mid + (1.0 - mid) * 0.25, 1e-15);
    }

    INSTANTIATE_TEST_SUITE_P (MidValues, TwoSegmentMapping, ::testing::Values (
        MidCase { "Ratio2", 1.0 / 99.0 },
        MidCase { "Attack40ms", 0.04 },
        MidCase { "Release500ms", 499.0 / 4999.0 },
        MidCase { "Even", 0.5 },
        MidCase { "High", 0.9 }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    //==============================================================================
    TEST (TwoSegmentHalfTravel, ShowsRatio2Attack40msAndRelease500ms)
    {
        // Pairs each kind with the text its half-travel value must show; these match the Ratio2,
        // Attack40ms and Release500ms mids above.
        const std::pair<test::KnobKind, const char*> cases[] = {
            { test::KnobKind::ratio, "2.00 : 1" },
            { test::KnobKind::attack, "40 ms" },
            { test::KnobKind::release, "500 ms" },
        };

        for (const auto& [kind, text] : cases)
        {
            auto knob = test::makeEditorKnob (kind);
            EXPECT_EQ (knob->getTextFromValue (knob->proportionOfLengthToValue (0.5)), text) << kind;
        }
    }

    // Mid values at or past the ends, or not numbers at all, still give a usable knob.
    TEST (TwoSegmentOddMidValues, KeepBothDirectionsFiniteInsideTheRangeAndRising)
    {
        // Ends, values outside 0 to 1, NaN and infinity as mid values.
        const double odd[] = { 0.0, 1.0, -0.5, 2.0, std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity() };

        for (const auto mid : odd)
        {
            RatioSlider knob ("ratio", {}, 1.0, 100.0);
            knob.setMidValue (mid);
            double previous = -1.0;

            for (int i = 0; i <= 100; ++i)
            {
                const auto value = knob.proportionOfLengthToValue (i / 100.0);
                const auto proportion = knob.valueToProportionOfLength (i / 100.0);

                // A NaN result fails these range checks, because each comparison with NaN is
                // false; ASSERT stops at the first bad point.
                ASSERT_TRUE (value >= 0.0 && value <= 1.0) << "mid " << mid << " at " << i;
                ASSERT_TRUE (proportion >= 0.0 && proportion <= 1.0) << "mid " << mid << " at " << i;
                // GE rather than GT: with these mids a flat stretch is accepted, as long as the
                // value never falls.
                EXPECT_GE (value, previous);
                previous = value;
            }
        }
    }

    //==============================================================================
    // Dragging goes from value to proportion at mouse-down and back at every move, so the
    // first pixel of a drag moves the value by one pixel's worth of travel, never more.
    class TwoSegmentDrag : public ::testing::TestWithParam<double>
    {
    };

    TEST_P (TwoSegmentDrag, FirstPixelMovesTheValueByOnePixelsWorth)
    {
        auto knob = test::makeEditorKnob (test::KnobKind::ratio);
        // Gives the knob an area to drag in; the start point (18, 38) lies inside 36 by 56.
        knob->setSize (36, 56);
        knob->setValue (GetParam(), juce::dontSendNotification);

        const auto startProportion = knob->valueToProportionOfLength (GetParam());
        const juce::Point<float> start (18.0f, 38.0f);
        const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

        // A press alone must leave the value as it was; the value is only turned into a proportion
        // here.
        knob->mouseDown (test::mouseEventOn (*knob, left, start, start));
        EXPECT_DOUBLE_EQ (knob->getValue(), GetParam()) << "mouse-down alone";

        // Drags one pixel up, with the down position kept at start, so the move is measured from
        // the press.
        knob->mouseDrag (test::mouseEventOn (*knob, left, start.translated (0.0f, -1.0f), start));
        knob->mouseUp (test::mouseEventOn (*knob, {}, start.translated (0.0f, -1.0f), start));

        // The framework's drag covers the whole travel in 250 pixels.
        const auto expected = knob->proportionOfLengthToValue (startProportion + 1.0 / 250.0);
        // For 0.005 on the ratio knob (mid 1/99), the start proportion is 0.005 * 0.5 * 99 =
        // 0.2475; one pixel adds 0.004, giving 0.2515 * 2 / 99, about 0.00508.
        EXPECT_NEAR (knob->getValue(), expected, 1e-9);
        EXPECT_GT (knob->getValue(), GetParam());
    }

    // 0.005 lies below the ratio knob's mid of 1/99, in the linear half; the others lie in the
    // parabola.
    INSTANTIATE_TEST_SUITE_P (StartValues, TwoSegmentDrag, ::testing::Values (0.005, 0.3, 0.7, 0.95));
} // namespace
} // namespace velmora
