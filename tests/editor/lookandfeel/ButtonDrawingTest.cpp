/*
 * Renders buttons and toggles offscreen with PosedLookAndFeel and checks chosen pixels. The checks
 * cover a text button's background saturation in each press state, half alpha when disabled, the
 * text colour by toggle state, the tick-box geometry caught through an override, the lamp sphere
 * and tick chosen by component name and state, and the size thresholds below which drawTickBox
 * draws nothing. Parameterised suites name each case through PrintTo and the name generator.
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
    using test::renderComponent;

    // Toggles with this component name are drawn as a lamp. The cases below named "auto" get a
    // tick box with a black tick instead.
    const juce::String lampName ("new toggle button");

    //==============================================================================
    struct PressCase
    {
        const char* name;
        bool clickingToggles;
        bool toggledOn;
        juce::Button::ButtonState state;
        // Multiplier on the base colour's saturation expected at the bottom edge, capped at 1.
        float saturationFactor;
    };

    // Lets gtest print a case by its name instead of its bytes.
    void PrintTo (const PressCase& c, std::ostream* os) { *os << c.name; }

    class TextButtonBackground : public ::testing::TestWithParam<PressCase>
    {
    protected:
        // The fill reaches the plain button colour at the bottom edge; one row above it
        // the colour is still within a few units.
        static float bottomSaturation (const juce::Image& image)
        {
            // The middle pixel of the bottom row.
            return image.getPixelAt (image.getWidth() / 2, image.getHeight() - 1).getSaturation();
        }

        PosedLookAndFeel lookAndFeel;
        juce::TextButton button;
        const juce::Colour base { 0xffe03931 };
    };

    TEST_P (TextButtonBackground, ShowsPressedAndHoveredStatesInItsSaturation)
    {
        button.setSize (80, 200);
        button.setColour (juce::TextButton::buttonColourId, base);
        button.setColour (juce::TextButton::buttonOnColourId, base);
        button.setClickingTogglesState (GetParam().clickingToggles);
        button.setToggleState (GetParam().toggledOn, juce::dontSendNotification);
        button.setState (GetParam().state);

        const auto image = renderComponent (button, lookAndFeel);
        // For example, hovered expects the base saturation × 1.3, held expects × 0.9, and either
        // result is capped at 1.0.
        const auto expected = juce::jmin (1.0f, base.getSaturation() * GetParam().saturationFactor);

        EXPECT_NEAR (bottomSaturation (image), expected, 0.02f);
    }

    // A button that toggles on click draws its on state like a held one (0.9), even when hovered.
    // A button that does not toggle on click ignores its toggle state.
    INSTANTIATE_TEST_SUITE_P (States, TextButtonBackground, ::testing::Values (
        PressCase { "Normal",                           false, false, juce::Button::buttonNormal, 1.0f },
        PressCase { "Hovered",                          false, false, juce::Button::buttonOver,   1.3f },
        PressCase { "Held",                             false, false, juce::Button::buttonDown,   0.9f },
        PressCase { "ToggledOnClickToggles",            true,  true,  juce::Button::buttonNormal, 0.9f },
        PressCase { "ToggledOnClickTogglesHovered",     true,  true,  juce::Button::buttonOver,   0.9f },
        PressCase { "ToggledOnWithoutClickToggling",    false, true,  juce::Button::buttonNormal, 1.0f },
        PressCase { "ToggledOnWithoutClickTogglingHov", false, true,  juce::Button::buttonOver,   1.3f }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    //==============================================================================
    TEST (TextButtonEnablement, DisabledButtonDrawsBackgroundAndTextAtHalfAlpha)
    {
        PosedLookAndFeel lookAndFeel;
        juce::TextButton button ("Bypass");
        button.setSize (80, 24);

        const auto alphaAtEdge = [&] (bool enabled)
        {
            button.setEnabled (enabled);
            // Pixel (3, 12) lies on the background near the left edge of the 24-pixel-high button,
            // away from the text.
            return static_cast<int> (renderComponent (button, lookAndFeel).getPixelAt (3, 12).getAlpha());
        };

        EXPECT_EQ (alphaAtEdge (true), 255);
        // Disabled drawing halves alpha: 255 becomes about 128.
        EXPECT_NEAR (alphaAtEdge (false), 128, 2);

        // Without a background only the text is left to measure.
        button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);

        const auto textAlpha = [&] (bool enabled)
        {
            button.setEnabled (enabled);
            // The most opaque pixel anywhere, which with a transparent background can only be
            // text.
            return test::maximumAlpha (renderComponent (button, lookAndFeel));
        };

        EXPECT_GE (textAlpha (true), 250);
        EXPECT_NEAR (textAlpha (false), 128, 3);
    }

    TEST (TextButtonText, UsesTheOnColourWhileToggledOn)
    {
        PosedLookAndFeel lookAndFeel;
        juce::TextButton button ("MMMM");
        button.setSize (80, 24);
        button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
        button.setColour (juce::TextButton::textColourOffId, juce::Colours::blue);
        button.setColour (juce::TextButton::textColourOnId, juce::Colours::red);

        const auto textHue = [&] (bool on)
        {
            button.setToggleState (on, juce::dontSendNotification);
            const auto image = renderComponent (button, lookAndFeel);

            // Scans rows from the top and returns the hue of the first fully opaque pixel. With
            // both backgrounds transparent, that pixel belongs to the text.
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    if (image.getPixelAt (x, y).getAlpha() == 255)
                        return hueOf (image.getPixelAt (x, y));

            return Hue::none;
        };

        EXPECT_EQ (textHue (false), Hue::blue);
        EXPECT_EQ (textHue (true), Hue::red);
    }

    //==============================================================================
    /** Keeps the tick-box geometry drawToggleButton asks for. */
    class TickBoxRecorder : public PosedLookAndFeel
    {
    public:
        // Records the area only and draws nothing, so the test reads the geometry drawToggleButton
        // chose.
        void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                          bool, bool, bool, bool) override
        {
            area = { x, y, w, h };
        }

        juce::Rectangle<float> area;
    };

    struct TickAreaCase
    {
        int buttonHeight;
        float tick;
    };

    class ToggleTickArea : public ::testing::TestWithParam<TickAreaCase> {};

    // The box always starts at x = 4 and is centred vertically. For a 12-pixel button the side is
    // 9.9, so y = (12 - 9.9) / 2 = 1.05. At heights 20 and 30 the side stays at 16.5.
    TEST_P (ToggleTickArea, IsCentredVerticallyAndLimitedTo16Point5)
    {
        TickBoxRecorder lookAndFeel;
        juce::ToggleButton toggle;
        toggle.setSize (100, GetParam().buttonHeight);
        renderComponent (toggle, lookAndFeel);

        const auto tick = GetParam().tick;
        EXPECT_FLOAT_EQ (lookAndFeel.area.getX(), 4.0f);
        EXPECT_NEAR (lookAndFeel.area.getWidth(), tick, 1.0e-5f);
        EXPECT_NEAR (lookAndFeel.area.getHeight(), tick, 1.0e-5f);
        EXPECT_NEAR (lookAndFeel.area.getY(), (static_cast<float> (GetParam().buttonHeight) - tick) * 0.5f, 1.0e-5f);
    }

    INSTANTIATE_TEST_SUITE_P (Heights, ToggleTickArea, ::testing::Values (
        TickAreaCase { 30, 16.5f }, TickAreaCase { 20, 16.5f }, TickAreaCase { 12, 9.9f }));

    //==============================================================================
    struct LampCase
    {
        const char* name;
        const char* componentName;
        bool ticked;
        bool enabled;
        // Expected hue at the sphere pixel. Hue::none means the pixel must be mostly transparent.
        Hue sphere;
        // Whether the tick pixel must be opaque and dark.
        bool tickMark;
    };

    void PrintTo (const LampCase& c, std::ostream* os) { *os << c.name; }

    class ToggleLamp : public ::testing::TestWithParam<LampCase>
    {
    protected:
        PosedLookAndFeel lookAndFeel;
        juce::ToggleButton toggle;
    };

    // A 30-pixel toggle: tick area 16.5 at (4, 6.75), sphere 11.55 wide centred at (9.8, 15);
    // the tick's second stroke runs from (9.5, 17.75) to (15, 6.75). Pixel (13, 17) lies in
    // the sphere clear of the tick, pixel (12, 12) on the tick.
    TEST_P (ToggleLamp, DrawsItsSphereAndTickByNameAndState)
    {
        toggle.setName (GetParam().componentName);
        toggle.setSize (100, 30);
        toggle.setToggleState (GetParam().ticked, juce::dontSendNotification);
        toggle.setEnabled (GetParam().enabled);

        const auto image = renderComponent (toggle, lookAndFeel);
        // In the sphere but clear of the tick, as the comment above works out.
        const auto centre = image.getPixelAt (13, 17);

        if (GetParam().sphere == Hue::none)
            EXPECT_LT (centre.getAlpha(), 200);
        else
            EXPECT_EQ (hueOf (centre), GetParam().sphere) << centre.toDisplayString (true);

        const auto onTick = image.getPixelAt (12, 12);
        // An opaque pixel with brightness below 0.25 counts as the black tick.
        EXPECT_EQ (onTick.getAlpha() > 200 && onTick.getBrightness() < 0.25f, GetParam().tickMark)
            << onTick.toDisplayString (true);
    }

    // A lamp shows red when ticked, enabled or not, and blue when unticked. An unticked disabled
    // lamp is only faint. A tick box always shows a blue sphere and adds a black tick only when
    // ticked.
    INSTANTIATE_TEST_SUITE_P (NamesAndStates, ToggleLamp, ::testing::Values (
        LampCase { "LampTickedIsRed",              "new toggle button", true,  true,  Hue::red,  false },
        LampCase { "LampUntickedIsBlue",           "new toggle button", false, true,  Hue::blue, false },
        LampCase { "LampTickedDisabledStaysRed",   "new toggle button", true,  false, Hue::red,  false },
        LampCase { "LampUntickedDisabledIsFaint",  "new toggle button", false, false, Hue::none, false },
        LampCase { "TickBoxTickedHasBlackTick",    "auto",              true,  true,  Hue::blue, true },
        LampCase { "TickBoxUntickedHasNoTick",     "auto",              false, true,  Hue::blue, false }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    TEST (ToggleLampColour, UntickedLampIsDesaturatedUnlessPressed)
    {
        PosedLookAndFeel lookAndFeel;
        juce::ToggleButton toggle (juce::String {});
        toggle.setName (lampName);
        toggle.setSize (100, 30);
        toggle.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffe03931));

        const auto saturationAt = [&] (juce::Button::ButtonState state)
        {
            toggle.setState (state);
            // Pixel (9, 20) lies inside the lamp's sphere.
            return renderComponent (toggle, lookAndFeel).getPixelAt (9, 20).getSaturation();
        };

        const auto normal = saturationAt (juce::Button::buttonNormal);
        const auto hovered = saturationAt (juce::Button::buttonOver);
        const auto pressed = saturationAt (juce::Button::buttonDown);

        // Normal and hovered must match within 0.01, while pressed must exceed 1.3 × normal.
        EXPECT_NEAR (normal, hovered, 0.01f) << "hovering alone does not count as pressed";
        EXPECT_GT (pressed, normal * 1.3f) << "pressed while hovered shows the hover saturation";
    }

    //==============================================================================
    struct ThresholdCase
    {
        const char* name;
        float width;
        bool enabled;
        bool hovered;
        bool drawn;
    };

    void PrintTo (const ThresholdCase& c, std::ostream* os) { *os << c.name; }

    class TickBoxThreshold : public ::testing::TestWithParam<ThresholdCase> {};

    TEST_P (TickBoxThreshold, SphereAppearsOnlyWhenLargerThanTheThreshold)
    {
        PosedLookAndFeel lookAndFeel;
        juce::ToggleButton toggle;
        toggle.setName (lampName);
        const auto& c = GetParam();

        const auto image = test::renderDrawing (8, 8, [&] (juce::Graphics& g)
        {
            // Calls drawTickBox directly at (2, 2) in an 8 × 8 image. Any pixel with nonzero alpha
            // counts as drawn.
            lookAndFeel.drawTickBox (g, toggle, 2.0f, 2.0f, c.width, c.width, false, c.enabled, c.hovered, false);
        });

        EXPECT_EQ (test::maximumAlpha (image) > 0, c.drawn);
    }

    // Box size is 0.7 x width; thresholds are 0.5 (enabled), 1.1 (hovered), 0.3 (disabled).
    INSTANTIATE_TEST_SUITE_P (Sizes, TickBoxThreshold, ::testing::Values (
        ThresholdCase { "EnabledAboveHalf",      1.0f, true,  false, true },
        ThresholdCase { "EnabledBelowHalf",      0.7f, true,  false, false },
        ThresholdCase { "HoveredBelow1Point1",   1.5f, true,  true,  false },
        ThresholdCase { "HoveredAbove1Point1",   2.0f, true,  true,  true },
        ThresholdCase { "DisabledAbove0Point3",  0.5f, false, false, true },
        ThresholdCase { "DisabledBelow0Point3",  0.4f, false, false, false }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
} // namespace velmora
