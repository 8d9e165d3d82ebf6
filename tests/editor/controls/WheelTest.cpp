// Wheel steps of the two-segment knobs and the gain faders: at the ends of travel, with
// the fine Shift step, and on a disabled control, whose wheel events go to the parent.

#include "editor/controls/EditorKnobs.h"
#include "editor/controls/GainSlider.h"
#include "editor/controls/MouseEvents.h"

#include <gtest/gtest.h>

namespace velmora
{
namespace
{
    using test::wheelTurn;

    // Fixture for the release knob: it sits inside a WheelCatcher parent whose wheelEvents counter
    // shows whether an event the knob declined travelled up to it.
    class KnobWheel : public ::testing::Test
    {
    protected:
        KnobWheel()
        {
            // The knob has to be the parent's child, or a declined wheel event would have nowhere
            // to go and the parent's count would stay at zero.
            parent.addAndMakeVisible (*knob);
            knob->setSize (36, 56);
        }

        void turn (float deltaY, juce::ModifierKeys mods = {})
        {
            // Sends only a vertical delta. A positive deltaY moves the knob up its travel.
            knob->mouseWheelMove (test::mouseEventOn (*knob, mods), wheelTurn (0.0f, deltaY));
        }

        test::WheelCatcher parent;
        // The order of these members matters: release is bound to *knob, so knob must be built
        // before it.
        std::unique_ptr<RangedRotarySlider> knob = test::makeEditorKnob (test::KnobKind::release);
        // The same object as knob, reached through its auto-mode interface. A reference
        // dynamic_cast throws std::bad_cast if makeEditorKnob returns some other type.
        AutoModeRotarySlider& release = dynamic_cast<AutoModeRotarySlider&> (*knob);
    };

    // Steps are measured as a proportion of travel, not in value units. From 0.5, one unit gives
    // 0.65, then two units down give 0.65 - 0.30 = 0.35. Every event is used, so none reaches the
    // parent.
    TEST_F (KnobWheel, MovesTheProportionOfTravelBy0Point15PerUnit)
    {
        knob->setValue (knob->proportionOfLengthToValue (0.5), juce::dontSendNotification);

        turn (1.0f);
        EXPECT_NEAR (knob->valueToProportionOfLength (knob->getValue()), 0.65, 1e-6);

        turn (-2.0f);
        EXPECT_NEAR (knob->valueToProportionOfLength (knob->getValue()), 0.35, 1e-6);
        EXPECT_EQ (parent.wheelEvents, 0);
    }

    // The horizontal delta is applied with the opposite sign. A deltaX of 1 from 0.5 lands at
    // 0.35.
    TEST_F (KnobWheel, HorizontalWheelTurnsTheOtherWay)
    {
        knob->setValue (knob->proportionOfLengthToValue (0.5), juce::dontSendNotification);
        knob->mouseWheelMove (test::mouseEventOn (*knob, {}), wheelTurn (1.0f, 0.0f));

        EXPECT_NEAR (knob->valueToProportionOfLength (knob->getValue()), 0.35, 1e-6);
    }

    // From 0.95, a step of 0.15 would reach 1.10, so it is clamped to exactly 1.0. A further turn
    // stays there. The bottom end behaves the same way.
    TEST_F (KnobWheel, StopsExactlyAtTheEndsOfTravel)
    {
        knob->setValue (knob->proportionOfLengthToValue (0.95), juce::dontSendNotification);
        turn (1.0f);
        EXPECT_EQ (knob->getValue(), 1.0);
        turn (1.0f);
        EXPECT_EQ (knob->getValue(), 1.0);

        knob->setValue (knob->proportionOfLengthToValue (0.05), juce::dontSendNotification);
        turn (-1.0f);
        EXPECT_EQ (knob->getValue(), 0.0);
        turn (-1.0f);
        EXPECT_EQ (knob->getValue(), 0.0);
    }

    // Auto mode disables the knob, shows "Auto" and passes the wheel on (count 1) with the value
    // untouched. Once auto mode is off, the knob uses the next turn itself, so the count stays at
    // 1.
    TEST_F (KnobWheel, InAutoModeChangesNothingAndReachesTheParent)
    {
        knob->setValue (0.3, juce::dontSendNotification);
        release.setAutoMode (true);

        turn (1.0f);

        EXPECT_EQ (knob->getValue(), 0.3);
        EXPECT_EQ (parent.wheelEvents, 1);
        EXPECT_FALSE (knob->isEnabled());
        EXPECT_EQ (knob->getTextFromValue (knob->getValue()), "Auto");

        release.setAutoMode (false);
        turn (1.0f);

        EXPECT_GT (knob->getValue(), 0.3);
        EXPECT_EQ (parent.wheelEvents, 1);
        EXPECT_TRUE (knob->isEnabled());
    }

    // With a mouse button held, the wheel event is neither used nor passed to the parent.
    TEST_F (KnobWheel, IsIgnoredWhileAMouseButtonIsHeld)
    {
        knob->setValue (0.3, juce::dontSendNotification);
        turn (1.0f, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));

        EXPECT_EQ (knob->getValue(), 0.3);
        EXPECT_EQ (parent.wheelEvents, 0);
    }

    TEST_F (KnobWheel, StepsAtLeastOneInterval)
    {
        knob->setRange (0.0, 1.0, 0.25);
        knob->setValue (0.0, juce::dontSendNotification);

        // 0.02 of travel on the linear lower half is far below one interval.
        turn (0.02f / 0.15f);
        // 0.02 of travel is rounded up to one full 0.25 interval, so 0 moves to 0.25 rather than
        // snapping back to 0.
        EXPECT_EQ (knob->getValue(), 0.25);
    }

    TEST_F (KnobWheel, NotANumberValueStepsFromTheBottom)
    {
        // A NaN value counts as the bottom of travel, so one unit lands at 0.15.
        knob->setValue (std::numeric_limits<double>::quiet_NaN(), juce::dontSendNotification);
        turn (1.0f);

        EXPECT_NEAR (knob->valueToProportionOfLength (knob->getValue()), 0.15, 1e-6);
    }

    //==============================================================================
    class GainWheel : public ::testing::Test
    {
    protected:
        // The range 0..1 with 360 intervals over the fader's -18..18 dB makes each interval 0.1
        // dB. The value 0.5 shows as 0.0 dB.
        GainWheel()
        {
            parent.addAndMakeVisible (gain);
            gain.setSize (18, 150);
            gain.setRange (0.0, 1.0, 1.0 / 360.0);
            gain.setValue (0.5, juce::dontSendNotification);
        }

        void turn (float deltaY, juce::ModifierKeys mods = {})
        {
            gain.mouseWheelMove (test::mouseEventOn (gain, mods), wheelTurn (0.0f, deltaY));
        }

        // The fader's value as the user sees it, for example "5.4 dB".
        juce::String shown() { return gain.getTextFromValue (gain.getValue()); }

        test::WheelCatcher parent;
        GainSlider gain { "makeup", -18.0, 18.0 };
    };

    // One unit is 0.15 of travel: 0.15 × 36 dB = 5.4 dB. The Shift step of 0.015 is 5.4 intervals,
    // which snaps to 5 intervals, giving 0.5 dB. The opposite Shift step returns to 0.0 dB.
    TEST_F (GainWheel, OneUnitMoves5Point4DbOrAHalfDbWithShift)
    {
        turn (1.0f);
        EXPECT_EQ (shown(), "5.4 dB");

        gain.setValue (0.5, juce::dontSendNotification);
        turn (1.0f, juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
        EXPECT_EQ (shown(), "0.5 dB");

        turn (-1.0f, juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
        EXPECT_EQ (shown(), "0.0 dB");
    }

    // Near the top the remaining travel is less than ten intervals: a tenth of it would be
    // snapped back to where it started, so the fine step is one interval.
    TEST_F (GainWheel, ShiftStepStillReachesTheTop)
    {
        // One interval below the top, shown as 17.9 dB.
        gain.setValue (359.0 / 360.0, juce::dontSendNotification);
        turn (1.0f, juce::ModifierKeys (juce::ModifierKeys::shiftModifier));

        EXPECT_EQ (gain.getValue(), 1.0);
        EXPECT_EQ (shown(), "18.0 dB");
    }

    TEST_F (GainWheel, StopsAtTheEnds)
    {
        // 0.95 + 0.15 is clamped to 1.0. At the bottom, three units down (-0.45) stay at 0.
        gain.setValue (0.95, juce::dontSendNotification);
        turn (1.0f);
        EXPECT_EQ (gain.getValue(), 1.0);

        gain.setValue (0.0, juce::dontSendNotification);
        turn (-3.0f);
        EXPECT_EQ (gain.getValue(), 0.0);
    }

    // A disabled fader keeps its value and lets the parent take the event.
    TEST_F (GainWheel, DisabledFaderPassesTheEventToTheParent)
    {
        gain.setEnabled (false);
        turn (1.0f);

        EXPECT_EQ (gain.getValue(), 0.5);
        EXPECT_EQ (parent.wheelEvents, 1);
    }

    TEST_F (GainWheel, TwoValueStylePassesTheEventToTheParent)
    {
        // In the two-value style the fader does not use the wheel. The event goes to the parent.
        gain.setSliderStyle (juce::Slider::TwoValueVertical);
        turn (1.0f);

        EXPECT_EQ (parent.wheelEvents, 1);
    }
} // namespace
} // namespace velmora
