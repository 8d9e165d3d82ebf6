// Knobs and band buttons painted into offscreen images: where the pointer stands, how the
// knob face sits and dims, and what a value that is not a number draws.

#include "editor/controls/DropDownTextButton.h"
#include "editor/controls/EditorKnobs.h"
#include "editor/lookandfeel/OffscreenRendering.h"
#include "editor/lookandfeel/PosedLookAndFeel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmora
{
namespace
{
    using test::KnobKind;

    // An opaque white square used as a knob face, so face coverage can be read straight from pixel
    // alpha.
    juce::Image solidFace (int size)
    {
        juce::Image face (juce::Image::ARGB, size, size, true);
        face.clear (face.getBounds(), juce::Colours::white);
        return face;
    }

    /** A knob laid out as in the editor: 36 x 56, the knob at the bottom turning about
        (18, 38), the pointer 16 pixels long. No text box, so only the knob is drawn. */
    class KnobDrawing : public ::testing::Test
    {
    protected:
        juce::Image render (RangedRotarySlider& knob)
        {
            // Removing the text box means only the knob itself paints into the 36 x 56 image.
            knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            knob.setSize (36, 56);
            return test::renderComponent (knob, lookAndFeel);
        }

        // Alpha 10 pixels out from the pivot in the direction the pointer takes at a proportion.
        static int alphaAlong (const juce::Image& image, double proportion)
        {
            // The arc runs from 1.2π to 2.8π radians. Proportion 0 points down-left, at 7 o'clock.
            // Proportion 0.5 gives 2π, straight up, sampling (18, 28). Proportion 1 points
            // down-right, at 5 o'clock. At 0, sin is about -0.588 and cos about -0.809, so the
            // sample is at (12, 46).
            const auto angle = juce::MathConstants<double>::pi * (1.2 + 1.6 * proportion);
            const auto x = 18.0 + 10.0 * std::sin (angle);
            // Screen y grows downwards, so the cosine term is subtracted to make angle 2π point
            // up.
            const auto y = 38.0 - 10.0 * std::cos (angle);
            return image.getPixelAt (static_cast<int> (std::floor (x)), static_cast<int> (std::floor (y))).getAlpha();
        }

        PosedLookAndFeel lookAndFeel;
    };

    struct PointerCase
    {
        KnobKind kind;
        double value;
        double proportion;
    };

    void PrintTo (const PointerCase& c, std::ostream* os) { *os << c.kind << " at " << c.value; }

    class PointerAngle : public KnobDrawing,
                         public ::testing::WithParamInterface<PointerCase>
    {
    };

    TEST_P (PointerAngle, PointsAt7At12OrAt5OClock)
    {
        // makeEditorKnob sets the mid values, so a two-segment knob's mid value, for example ratio
        // 1 / 99, lands at proportion 0.5.
        auto knob = test::makeEditorKnob (GetParam().kind);
        knob->setValue (GetParam().value, juce::dontSendNotification);
        const auto image = render (*knob);

        for (const auto proportion : { 0.0, 0.5, 1.0 })
        {
            if (proportion == GetParam().proportion)
                EXPECT_GT (alphaAlong (image, proportion), 60) << "pointer missing at " << proportion;
            else
                EXPECT_EQ (alphaAlong (image, proportion), 0) << "pointer drawn at " << proportion;
        }

        // The pointer is half-transparent grey.
        EXPECT_LE (test::maximumAlpha (image), 0x80);
    }

    INSTANTIATE_TEST_SUITE_P (Positions, PointerAngle, ::testing::Values (
        PointerCase { KnobKind::knee, 0.0, 0.0 },
        PointerCase { KnobKind::knee, 0.5, 0.5 },
        PointerCase { KnobKind::threshold, 1.0, 1.0 },
        PointerCase { KnobKind::ratio, 0.0, 0.0 },
        PointerCase { KnobKind::ratio, 1.0 / 99.0, 0.5 },
        PointerCase { KnobKind::ratio, 1.0, 1.0 },
        PointerCase { KnobKind::attack, 0.04, 0.5 },
        PointerCase { KnobKind::attack, 1.0, 1.0 },
        PointerCase { KnobKind::release, 499.0 / 4999.0, 0.5 }));

    TEST_F (KnobDrawing, ValueThatIsNotANumberDrawsThePointerAtTheStart)
    {
        auto knob = test::makeEditorKnob (KnobKind::ratio);
        knob->setValue (std::numeric_limits<double>::quiet_NaN(), juce::dontSendNotification);

        // The framework's slider keeps whatever it is given; the knob must cope.
        ASSERT_TRUE (std::isnan (knob->getValue()));
        // NaN falls back to the start of the arc, 1.2π ≈ 3.7699115 rad, compared as an exact
        // float.
        EXPECT_EQ (knob->getPointerAngle(), 3.7699115f);

        const auto image = render (*knob);
        EXPECT_GT (alphaAlong (image, 0.0), 60);
        EXPECT_EQ (alphaAlong (image, 0.5), 0);
    }

    TEST_F (KnobDrawing, InfiniteValuesStopAtTheEndsOfTheArc)
    {
        auto knob = test::makeEditorKnob (KnobKind::knee);

        knob->setValue (std::numeric_limits<double>::infinity(), juce::dontSendNotification);
        // Positive infinity stops at the end of the arc, 2.8π ≈ 8.796459 rad, and negative
        // infinity at its start.
        EXPECT_EQ (knob->getPointerAngle(), 8.796459f);

        knob->setValue (-std::numeric_limits<double>::infinity(), juce::dontSendNotification);
        EXPECT_EQ (knob->getPointerAngle(), 3.7699115f);
    }

    TEST_F (KnobDrawing, FaceIsRescaledToTheWidthAndSitsAtTheBottom)
    {
        auto knob = test::makeEditorKnob (KnobKind::threshold, solidFace (72));
        const auto image = render (*knob);

        // The 72-pixel face is scaled to the 36-pixel width and placed at the bottom, covering
        // rows 20 to 55 (56 - 36 = 20); row 19 stays empty.
        EXPECT_EQ (image.getPixelAt (2, 19).getAlpha(), 0);
        EXPECT_GT (image.getPixelAt (2, 20).getAlpha(), 150);
        EXPECT_GT (image.getPixelAt (2, 55).getAlpha(), 150);
        EXPECT_GT (image.getPixelAt (33, 22).getAlpha(), 150);
    }

    TEST_F (KnobDrawing, AutoModeDimsTheFaceToHalfButNotThePointer)
    {
        auto knob = test::makeEditorKnob (KnobKind::attack, solidFace (36));
        auto& attack = dynamic_cast<AutoModeRotarySlider&> (*knob);
        knob->setValue (0.04, juce::dontSendNotification);

        const auto faceAlpha = [&]
        {
            return static_cast<int> (render (*knob).getPixelAt (3, 52).getAlpha());
        };

        // The face is normally drawn at 0.8 opacity, about 204 of 255; (3, 52) lies on the face
        // away from the pointer.
        EXPECT_NEAR (faceAlpha(), 204, 2); // 0.8 while the mouse is elsewhere

        attack.setAutoMode (true);
        // Auto mode halves the face to 0.4 opacity, about 102; turning it off restores 204.
        EXPECT_NEAR (faceAlpha(), 102, 2);

        attack.setAutoMode (false);
        EXPECT_NEAR (faceAlpha(), 204, 2);

        // Without a face only the pointer is drawn, at its own alpha in either mode.
        auto bare = test::makeEditorKnob (KnobKind::attack);
        bare->setValue (0.04, juce::dontSendNotification);
        const auto enabledPointer = alphaAlong (render (*bare), 0.5);
        dynamic_cast<AutoModeRotarySlider&> (*bare).setAutoMode (true);
        // The pointer's alpha is the same in auto mode, so only the face is dimmed.
        EXPECT_EQ (alphaAlong (render (*bare), 0.5), enabledPointer);
    }

    //==============================================================================
    TEST (BandButtonDrawing, OffShowsTheButtonColourOnTheOnColour)
    {
        PosedLookAndFeel lookAndFeel;
        DropDownTextButton button ("new component");

        for (auto* item : { "Off", "LR", "M" })
            button.addItem (item);

        button.setSize (40, 20);
        // (3, 18) is near the lower-left edge of the 40 x 20 button, where the colour shows rather
        // than the text.
        const auto hueAtEdge = [&] { return test::hueOf (test::renderComponent (button, lookAndFeel).getPixelAt (3, 18)); };

        EXPECT_EQ (hueAtEdge(), test::Hue::blue);

        button.setToggleState (true, juce::dontSendNotification);
        // Switching the button on changes the sampled colour from the off hue, blue, to the on
        // hue, red.
        EXPECT_EQ (hueAtEdge(), test::Hue::red);
    }
} // namespace
} // namespace velmora
