/*
 * Renders horizontal, vertical and two-value sliders offscreen with the posed look-and-feel, and
 * checks the drawn track and thumb by sampling pixels and bucketing them with hueOf.
 * LinearSliderDrawing sets up the slider, sets the mouse-over pose on the look-and-feel, and maps
 * values to pixels with the slider's own getPositionOfValue. Checks therefore follow the slider's
 * layout rather than hard-coded coordinates. CrossoverTrack samples the three segments of a
 * two-value track and its two pointers. ThumbSphere probes around the thumb in both orientations,
 * and a last test compares the thumb's alpha when enabled and disabled.
 */
#include "editor/lookandfeel/OffscreenRendering.h"
#include "editor/lookandfeel/PosedLookAndFeel.h"

#include <gtest/gtest.h>

namespace velmora
{
namespace
{
    using test::Hue;
    using test::hueOf;

    class LinearSliderDrawing : public ::testing::Test
    {
    protected:
        // Set the value or the min and max before calling this; position() afterwards reads the
        // layout this render leaves on the slider. With no text box, the track spans the whole
        // component.
        juce::Image render (juce::Slider::SliderStyle style, int width, int height, bool mouseOver = false)
        {
            // Set before painting, and it stays set for later renders in the same test.
            lookAndFeel.pose.mouseOver = mouseOver;
            slider.setLookAndFeel (&lookAndFeel);
            slider.setSliderStyle (style);
            slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            slider.setRange (0.0, 1.0);
            slider.setSize (width, height);
            return test::renderComponent (slider, lookAndFeel);
        }

        // The slider's current size and style decide the mapping, so call this only after render
        // has sized the slider.
        int position (double value) const { return juce::roundToInt (slider.getPositionOfValue (value)); }

        PosedLookAndFeel lookAndFeel;
        juce::Slider slider;
    };

    //==============================================================================
    // A 300 x 30 two-value slider: its track (7 high) runs through rows 11 to 18.
    class CrossoverTrack : public LinearSliderDrawing
    {
    protected:
        std::array<Hue, 3> bandHues (bool mouseOver)
        {
            // setMinAndMaxValues is meant for two-value styles, so the style is set first; render
            // then sets the same style again, which changes nothing.
            slider.setSliderStyle (juce::Slider::TwoValueHorizontal);
            slider.setMinAndMaxValues (0.3, 0.7, juce::dontSendNotification);
            const auto image = render (juce::Slider::TwoValueHorizontal, 300, 30, mouseOver);
            const auto low = position (0.3), high = position (0.7);

            // Samples row 16 at the midpoint of each band: left of the minimum, between the two
            // values, and between the maximum and the right edge. If low were 90 and high 210, x
            // would be 45, 150 and 255.
            return { hueOf (image.getPixelAt (low / 2, trackRow)),
                     hueOf (image.getPixelAt ((low + high) / 2, trackRow)),
                     hueOf (image.getPixelAt ((high + 300) / 2, trackRow)) };
        }

        // Lies within the track rows 11 to 18 and clear of rows 8 and 22, where the pointers are
        // probed.
        static constexpr int trackRow = 16;
    };

    TEST_F (CrossoverTrack, ShowsTheThreeBandColoursWhileTheMouseIsOverIt)
    {
        EXPECT_EQ (bandHues (true), (std::array<Hue, 3> { Hue::red, Hue::blue, Hue::yellow }));
    }

    TEST_F (CrossoverTrack, IsPlainWhiteOtherwiseWhateverTheSlidersOwnTrackColour)
    {
        // Giving the slider its own red track colour shows that the track drawn without the mouse
        // over it ignores that colour.
        slider.setColour (juce::Slider::trackColourId, juce::Colours::red);

        EXPECT_EQ (bandHues (false), (std::array<Hue, 3> { Hue::white, Hue::white, Hue::white }));
    }

    TEST_F (CrossoverTrack, MinimumPointerSitsAboveTheTrackAndMaximumPointerBelow)
    {
        slider.setSliderStyle (juce::Slider::TwoValueHorizontal);
        slider.setMinAndMaxValues (0.3, 0.7, juce::dontSendNotification);
        const auto image = render (juce::Slider::TwoValueHorizontal, 300, 30);
        const auto low = position (0.3), high = position (0.7);

        // Rows 8 and 22 lie just above and just below the track. Each pointer must be blue on its
        // own side and not on the other.
        EXPECT_EQ (hueOf (image.getPixelAt (low, 8)), Hue::blue);
        EXPECT_EQ (hueOf (image.getPixelAt (high, 22)), Hue::blue);
        EXPECT_NE (hueOf (image.getPixelAt (low, 22)), Hue::blue);
        EXPECT_NE (hueOf (image.getPixelAt (high, 8)), Hue::blue);
    }

    //==============================================================================
    struct ThumbCase
    {
        juce::Slider::SliderStyle style;
        double value;
    };

    class ThumbSphere : public LinearSliderDrawing,
                        public ::testing::WithParamInterface<ThumbCase>
    {
    protected:
        // Pixel at `along` on the value axis and `across` off the track's centre line.
        juce::Colour pixel (const juce::Image& image, int along, int across) const
        {
            // A vertical slider has its value axis along y and crosses the track along x; a
            // horizontal slider is the other way round.
            if (GetParam().style == juce::Slider::LinearVertical)
                return image.getPixelAt (image.getWidth() / 2 + across, along);

            return image.getPixelAt (along, image.getHeight() / 2 + across);
        }
    };

    TEST_P (ThumbSphere, IsA9Point8PixelSphereCentredOnTheTrackAtTheValue)
    {
        const auto vertical = GetParam().style == juce::Slider::LinearVertical;
        slider.setValue (GetParam().value, juce::dontSendNotification);
        // A cross size of 40 centres the track with room around the sphere; the 200-pixel length
        // gives each value a distinct position.
        const auto image = render (GetParam().style, vertical ? 40 : 200, vertical ? 200 : 40);
        const auto at = position (GetParam().value);

        // Offsets of 3 along and across stay inside the 4.9 radius.
        EXPECT_EQ (hueOf (pixel (image, at, 0)), Hue::blue);
        EXPECT_EQ (hueOf (pixel (image, at - 3, 0)), Hue::blue);
        EXPECT_EQ (hueOf (pixel (image, at + 3, 0)), Hue::blue);
        EXPECT_EQ (hueOf (pixel (image, at, -3)), Hue::blue);
        EXPECT_EQ (hueOf (pixel (image, at, 3)), Hue::blue);

        // Past the sphere's radius of 4.9 the white track shows along the axis, nothing across it.
        EXPECT_EQ (hueOf (pixel (image, at - 7, 0)), Hue::white);
        EXPECT_EQ (hueOf (pixel (image, at + 7, 0)), Hue::white);
        // A limit of 10 rather than 0 allows for antialiasing just past the edge.
        EXPECT_LT (pixel (image, at, 7).getAlpha(), 10);
    }

    // Three vertical and two horizontal positions, including values near each end.
    INSTANTIATE_TEST_SUITE_P (Positions, ThumbSphere, ::testing::Values (
        ThumbCase { juce::Slider::LinearVertical, 0.1 },
        ThumbCase { juce::Slider::LinearVertical, 0.5 },
        ThumbCase { juce::Slider::LinearVertical, 0.9 },
        ThumbCase { juce::Slider::LinearHorizontal, 0.2 },
        ThumbCase { juce::Slider::LinearHorizontal, 0.75 }));

    TEST_F (LinearSliderDrawing, DisabledThumbIsDrawnAtHalfAlpha)
    {
        slider.setValue (0.5, juce::dontSendNotification);
        // A transparent slider background leaves column 23 covered by the thumb alone, so the
        // alpha sampled there belongs to the thumb.
        slider.setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);

        // On a 40-pixel wide vertical slider the track covers columns 16 to 22; column 23
        // is inside the sphere only.
        const auto thumbAlpha = [this] (bool enabled)
        {
            slider.setEnabled (enabled);
            const auto image = render (juce::Slider::LinearVertical, 40, 200);
            // Sampled at the value's position, which is the sphere's centre row.
            return static_cast<int> (image.getPixelAt (23, position (0.5)).getAlpha());
        };

        EXPECT_EQ (thumbAlpha (true), 255);
        // 128 is half of 255; the tolerance of 3 allows for rounding when blending.
        EXPECT_NEAR (thumbAlpha (false), 128, 3);
    }
} // namespace
} // namespace velmora
