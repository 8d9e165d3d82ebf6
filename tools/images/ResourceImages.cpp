/*
 * Draws every picture the editor embeds, in code, so the PNG files can be regenerated.
 * getResourceImages pairs each file name with a PNG layout and a drawing function. A function runs
 * only when the caller invokes draw, so lambdas capture their stop lists by value. Meter strips
 * are computed pixel by pixel from colour stops, and the clip lamps are flat fills. The knob,
 * About picture and icons are drawn with juce::Graphics onto cleared ARGB images, so whatever is
 * not painted stays transparent.
 */
#include "ResourceImages.h"

namespace velmora
{
namespace
{
    // Every strip is 30 by 645. Rows before the first stop or after the last take that stop's
    // colour flat.
    constexpr int meterWidth = 30;
    constexpr int meterHeight = 645;
    constexpr int iconSize = 70;

    /** A colour stop of a vertical strip: from this row on the colour moves linearly towards
        the next stop's colour, reached at the next stop's row. */
    struct Stop
    {
        int row;
        juce::uint32 rgb;
    };

    // Stops must be non-empty and sorted by row. The result is the colour interpolated within the
    // first segment whose end row is at or past the requested row.
    juce::Colour colourAtRow (const std::vector<Stop>& stops, int row)
    {
        // Stops store only RGB, so 0xff000000 is added to make each colour fully opaque.
        if (row <= stops.front().row)
            return juce::Colour (0xff000000 | stops.front().rgb);

        for (size_t i = 1; i < stops.size(); ++i)
        {
            if (row <= stops[i].row)
            {
                const auto from = juce::Colour (0xff000000 | stops[i - 1].rgb);
                const auto to = juce::Colour (0xff000000 | stops[i].rgb);
                // For example, levelLit at row 46 gives (46-13)/(80-13) = 33/67 ≈ 0.49, roughly
                // halfway from 0xd72929 to 0xd7cb29. The divisor is never zero: a row equal to an
                // earlier stop's row is returned one step sooner.
                const auto proportion = static_cast<float> (row - stops[i - 1].row) / static_cast<float> (stops[i].row - stops[i - 1].row);
                return from.interpolatedWith (to, proportion);
            }
        }

        return juce::Colour (0xff000000 | stops.back().rgb);
    }

    // Pixels are set one by one so that every row holds exactly the colour of its stop rule.
    juce::Image drawStrip (const std::vector<Stop>& stops)
    {
        // Opaque RGB, so the palette encoder loses no alpha when it masks it off.
        juce::Image image (juce::Image::RGB, meterWidth, meterHeight, false);

        for (int y = 0; y < meterHeight; ++y)
        {
            const auto colour = colourAtRow (stops, y);

            for (int x = 0; x < meterWidth; ++x)
                image.setPixelAt (x, y, colour);
        }

        return image;
    }

    juce::Image drawSolid (int width, int height, juce::uint32 rgb)
    {
        juce::Image image (juce::Image::RGB, width, height, false);
        image.clear (image.getBounds(), juce::Colour (0xff000000 | rgb));
        return image;
    }

    juce::Image drawKnob()
    {
        juce::Image image (juce::Image::ARGB, 36, 36, true);
        juce::Graphics g (image);

        // A blue ring spanning 1 to 35, then a lighter face from 4 to 32 painted over it, then a
        // faint dark outline around the face.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6f9cff), 0.0f, 1.0f,
                                                 juce::Colour (0xff1f4fc4), 0.0f, 35.0f, false));
        g.fillEllipse (1.0f, 1.0f, 34.0f, 34.0f);

        g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff4f4f4), 0.0f, 4.0f,
                                                 juce::Colour (0xffc4c4c4), 0.0f, 32.0f, false));
        g.fillEllipse (4.0f, 4.0f, 28.0f, 28.0f);

        g.setColour (juce::Colour (0x40000000));
        g.drawEllipse (4.0f, 4.0f, 28.0f, 28.0f, 0.8f);
        return image;
    }

    juce::Image drawAboutPicture()
    {
        juce::Image image (juce::Image::ARGB, 300, 200, true);
        juce::Graphics g (image);
        // Inset by one pixel so the 1-pixel border stroke is not clipped at the image edge.
        const auto card = juce::Rectangle<float> (0.0f, 0.0f, 300.0f, 200.0f).reduced (1.0f);

        g.setColour (juce::Colours::white);
        g.fillRoundedRectangle (card, 12.0f);
        g.setColour (juce::Colour (0xffd8d8d8));
        g.drawRoundedRectangle (card, 12.0f, 1.0f);

        // A faint grid with three transfer curves in the band colours: the picture of what
        // the plug-in does.
        const auto plot = juce::Rectangle<float> (40.0f, 30.0f, 220.0f, 140.0f);
        g.setColour (juce::Colour (0xffececec));

        for (int i = 1; i < 4; ++i)
        {
            // i runs from 1 to 3, giving only the inner quarter lines; the outer edges come from
            // drawRect below.
            g.drawHorizontalLine (static_cast<int> (plot.getY() + plot.getHeight() * static_cast<float> (i) / 4.0f), plot.getX(), plot.getRight());
            g.drawVerticalLine (static_cast<int> (plot.getX() + plot.getWidth() * static_cast<float> (i) / 4.0f), plot.getY(), plot.getBottom());
        }

        g.setColour (juce::Colour (0xffbdbdbd));
        g.drawRect (plot, 1.0f);

        const juce::Colour bandColours[] = { juce::Colour (0xffbb0000), juce::Colour (0xff0000bb), juce::Colour (0xffffd800) };
        const float thresholds[] = { 0.45f, 0.6f, 0.75f };
        const float slopes[] = { 0.25f, 0.45f, 0.65f };

        for (size_t band = 0; band < 3; ++band)
        {
            juce::Path curve;
            const auto knee = thresholds[band];
            curve.startNewSubPath (plot.getX(), plot.getBottom());
            // Each curve rises along the diagonal, in plot fractions, up to its knee, then
            // flattens by the band's slope. For band 0, it reaches 0.45 at x = 0.45, then 0.45 +
            // 0.55 × 0.25 ≈ 0.59 at the right edge.
            curve.lineTo (plot.getX() + plot.getWidth() * knee, plot.getBottom() - plot.getHeight() * knee);
            curve.lineTo (plot.getRight(), plot.getBottom() - plot.getHeight() * (knee + (1.0f - knee) * slopes[band]));
            g.setColour (bandColours[band]);
            g.strokePath (curve, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        return image;
    }

    // Shared by the info and question icons. It draws a 64-pixel gradient disc inside the 70-pixel
    // icon with a darker outline, then drawSign paints in white on the same Graphics.
    juce::Image drawDiscIcon (juce::Colour top, juce::Colour bottom, const std::function<void (juce::Graphics&)>& drawSign)
    {
        juce::Image image (juce::Image::ARGB, iconSize, iconSize, true);
        juce::Graphics g (image);
        const auto disc = juce::Rectangle<float> (3.0f, 3.0f, 64.0f, 64.0f);

        g.setGradientFill (juce::ColourGradient (top, 0.0f, disc.getY(), bottom, 0.0f, disc.getBottom(), false));
        g.fillEllipse (disc);
        g.setColour (bottom.darker (0.4f));
        g.drawEllipse (disc, 1.5f);

        g.setColour (juce::Colours::white);
        drawSign (g);
        return image;
    }

    juce::Image drawInfoIcon()
    {
        return drawDiscIcon (juce::Colour (0xff5b9bf0), juce::Colour (0xff1f5fc8), [] (juce::Graphics& g)
        {
            g.fillEllipse (30.0f, 14.0f, 10.0f, 10.0f);
            g.fillRoundedRectangle (30.0f, 29.0f, 10.0f, 27.0f, 3.0f);
        });
    }

    juce::Image drawQuestionIcon()
    {
        return drawDiscIcon (juce::Colour (0xff5fcf6a), juce::Colour (0xff218c35), [] (juce::Graphics& g)
        {
            juce::Path hook;
            // JUCE measures arc angles clockwise from 12 o'clock. The arc runs from the left side
            // over the top to 0.85 pi, and the line then drops to y = 45 to form the hook and
            // stem.
            hook.addCentredArc (35.0f, 27.0f, 10.0f, 10.0f, 0.0f,
                                -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::pi * 0.85f, true);
            hook.lineTo (35.0f, 45.0f);
            g.strokePath (hook, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
            g.fillEllipse (30.5f, 49.0f, 9.0f, 9.0f);
        });
    }

    juce::Image drawWarningIcon()
    {
        juce::Image image (juce::Image::ARGB, iconSize, iconSize, true);
        juce::Graphics g (image);

        juce::Path triangle;
        triangle.addTriangle (35.0f, 5.0f, 66.0f, 63.0f, 4.0f, 63.0f);
        // Fill and stroke both use the rounded path, so the outline follows the filled shape
        // exactly.
        const auto rounded = triangle.createPathWithRoundedCorners (5.0f);

        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffe14d), 0.0f, 5.0f,
                                                 juce::Colour (0xfff2b600), 0.0f, 63.0f, false));
        g.fillPath (rounded);
        // This dark colour also paints the exclamation bar and dot below.
        g.setColour (juce::Colour (0xff3c3214));
        g.strokePath (rounded, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        g.fillRoundedRectangle (31.0f, 22.0f, 8.0f, 24.0f, 3.0f);
        g.fillEllipse (31.0f, 50.0f, 8.0f, 8.0f);
        return image;
    }
} // namespace

std::vector<ResourceImage> getResourceImages()
{
    // Stop lists are captured by value in the lambdas below, because draw is called after this
    // function has returned.
    const std::vector<Stop> grLit { { 86, 0xffcc00 }, { 516, 0xff6f00 } };
    const std::vector<Stop> grDark { { 86, 0x947700 }, { 516, 0x944100 } };
    const std::vector<Stop> levelLit { { 13, 0xd72929 }, { 80, 0xd7cb29 }, { 230, 0x29d729 } };
    const std::vector<Stop> levelDark { { 13, 0x7b1717 }, { 80, 0x7b7517 }, { 230, 0x177b17 } };

    // Images drawn on transparent backgrounds use rgba, while the opaque strips and lamps use rgb
    // or palette. A palette image with more than 256 colours would make writePngFile fail for that
    // entry.
    return {
        { "knobImage.png",                 PngLayout::rgba,    drawKnob },
        { "grMeterLitImage.png",           PngLayout::palette, [grLit] { return drawStrip (grLit); } },
        { "grMeterBackgroundImage.png",    PngLayout::palette, [grDark] { return drawStrip (grDark); } },
        { "levelMeterLitImage.png",        PngLayout::rgb,     [levelLit] { return drawStrip (levelLit); } },
        { "levelMeterBackgroundImage.png", PngLayout::rgb,     [levelDark] { return drawStrip (levelDark); } },
        { "clipLampOnImage.png",           PngLayout::palette, [] { return drawSolid (30, 70, 0xd72929); } },
        { "clipLampOffImage.png",          PngLayout::palette, [] { return drawSolid (30, 70, 0x7b1717); } },
        { "aboutImage.png",                PngLayout::rgba,    drawAboutPicture },
        { "infoIconImage.png",             PngLayout::rgba,    drawInfoIcon },
        { "questionIconImage.png",         PngLayout::rgba,    drawQuestionIcon },
        { "warningIconImage.png",          PngLayout::rgba,    drawWarningIcon },
    };
}

} // namespace velmora
