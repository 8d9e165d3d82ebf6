/*
 * Renders the whole editor window into an image and checks sampled pixels against expected
 * colours: the background gradient, the darker panel behind the middle band strip, the sunken
 * frame around the graph, and the title above it. Each test takes one snapshot from paintWindow
 * and reads pixels from it. near compares colours channel by channel.
 */
#include "EditorFixture.h"

namespace velmora
{
namespace
{
    using test::EditorTest;

    class EditorPaint : public EditorTest
    {
    protected:
        juce::Image paintWindow()
        {
            juce::Image image (juce::Image::ARGB, window().getWidth(), window().getHeight(), true);
            juce::Graphics g (image);
            window().paintEntireComponent (g, true);
            return image;
        }

        // Alpha is not compared, and with the default tolerance of 2 a channel value of 241
        // matches 239 to 243.
        static bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
        {
            return std::abs (a.getRed() - b.getRed()) <= tolerance
                && std::abs (a.getGreen() - b.getGreen()) <= tolerance
                && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
        }
    };

    TEST_F (EditorPaint, DrawsTheTwoGradientsBehindTheStrips)
    {
        const auto image = paintWindow();
        const auto h = image.getHeight();

        EXPECT_TRUE (near (image.getPixelAt (3, 3), juce::Colour (0xfff6f3f2))) << "window top";
        EXPECT_TRUE (near (image.getPixelAt (3, h - 1), juce::Colour (0xfff1f0f2))) << "window bottom";

        // The middle band's panel spans the two band boundaries, 170 to 354 at this size.
        EXPECT_TRUE (near (image.getPixelAt (171, h - 1), juce::Colour (0xfff1f0f2).darker (0.15f), 4));
        // One column outside each boundary the bottom colour is plain, so the darkening starts and
        // ends exactly at the boundaries; the darkened checks allow 4 for rounding in darker.
        EXPECT_TRUE (near (image.getPixelAt (169, h - 1), juce::Colour (0xfff1f0f2)));
        EXPECT_TRUE (near (image.getPixelAt (353, h - 1), juce::Colour (0xfff1f0f2).darker (0.15f), 4));
        EXPECT_TRUE (near (image.getPixelAt (355, h - 1), juce::Colour (0xfff1f0f2)));
    }

    TEST_F (EditorPaint, FramesTheGraphAsSunkenIntoTheWindow)
    {
        const auto image = paintWindow();
        const auto graph = window().graph->getBounds();   // (538, 18, 224, 224)

        EXPECT_TRUE (near (image.getPixelAt (graph.getX() - 1, graph.getCentreY()), juce::Colour (0xff8f8f8f))) << "outline, left";
        EXPECT_TRUE (near (image.getPixelAt (graph.getCentreX(), graph.getY() - 1), juce::Colour (0xff8f8f8f))) << "outline, top";
        // getRight and getBottom are one past the graph's last pixel, so these probes sit just
        // outside it, like the ones at x - 1 and y - 1: at this size that is column 762 and row
        // 242.
        EXPECT_TRUE (near (image.getPixelAt (graph.getRight(), graph.getCentreY()), juce::Colours::white)) << "light edge, right";
        EXPECT_TRUE (near (image.getPixelAt (graph.getCentreX(), graph.getBottom()), juce::Colours::white)) << "light edge, bottom";
    }

    TEST_F (EditorPaint, WritesTheTitleInDarkGreyWithAWhiteShadowAboveTheGraphsTop)
    {
        const auto image = paintWindow();
        int darkPixels = 0, whitePixels = 0, firstDarkColumn = image.getWidth(), lastDarkColumn = 0;

        // Rows 0 to 17 lie above the graph's top at y = 18, and columns 170 to 537 run from the
        // middle panel's left edge to the graph's left edge.
        for (int y = 0; y < 18; ++y)
            for (int x = 170; x < 538; ++x)
            {
                const auto c = image.getPixelAt (x, y);

                if (c.getBrightness() < 0.4f)
                {
                    ++darkPixels;
                    firstDarkColumn = std::min (firstDarkColumn, x);
                    lastDarkColumn = std::max (lastDarkColumn, x);
                }
                else if (near (c, juce::Colours::white, 3))
                {
                    ++whitePixels;
                }
            }

        EXPECT_GT (darkPixels, 100);
        EXPECT_GT (whitePixels, 20);
        // The midpoint of the dark span, found by integer division, must fall within 6 of 390,
        // which is half the default width of 780.
        EXPECT_NEAR ((firstDarkColumn + lastDarkColumn) / 2, 780 / 2, 6) << "centred on the window";
    }
} // namespace
} // namespace velmora
