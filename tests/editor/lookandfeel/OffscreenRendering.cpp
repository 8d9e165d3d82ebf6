/*
 * Implements the offscreen helpers for the drawing tests. Two of them paint into a cleared ARGB
 * image: one paints a whole component, the other runs a drawing callback. The rest reduce an image
 * to a number or a column index for assertions. The scans read pixels with getPixelAt and count a
 * pixel only when it is more than half opaque, which ignores faint antialiased edges and the
 * untouched transparent background. hueOf sorts a colour into coarse buckets by channel
 * differences, so tests can assert a colour family without exact values.
 */
#include "editor/lookandfeel/OffscreenRendering.h"

namespace velmora::test
{

juce::Image renderComponent (juce::Component& component, juce::LookAndFeel& lookAndFeel)
{
    component.setLookAndFeel (&lookAndFeel);
    // The final true clears the image to transparent, so any alpha found later came from painting.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);

    {
        // The Graphics lives in its own scope, so its use of the image ends before the image is
        // returned.
        juce::Graphics g (image);
        // Passing true ignores the component's own alpha level, so the component paints at full
        // strength even if it has been made partly transparent.
        component.paintEntireComponent (g, true);
    }

    return image;
}

juce::Image renderDrawing (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

int maximumAlpha (const juce::Image& image)
{
    int result = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            result = juce::jmax (result, static_cast<int> (image.getPixelAt (x, y).getAlpha()));

    return result;
}

int darkestInRow (const juce::Image& image, int y)
{
    // Starts at 765, the largest possible sum, which is also the result when no pixel in the row
    // passes the alpha test.
    int result = 3 * 255;

    for (int x = 0; x < image.getWidth(); ++x)
    {
        const auto c = image.getPixelAt (x, y);

        // Only pixels more than half opaque count, so faint fringes don't lower the result.
        if (c.getAlpha() > 128)
            result = juce::jmin (result, c.getRed() + c.getGreen() + c.getBlue());
    }

    return result;
}

namespace
{
    bool isDark (juce::Colour c, float brightnessBelow)
    {
        return c.getAlpha() > 128 && c.getBrightness() < brightnessBelow;
    }
} // namespace

int firstDarkColumn (const juce::Image& image, float brightnessBelow)
{
    // Scans column by column, top to bottom within each, so the first hit is the leftmost column
    // holding any dark pixel.
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (isDark (image.getPixelAt (x, y), brightnessBelow))
                return x;

    return -1;
}

int lastDarkColumn (const juce::Image& image, float brightnessBelow)
{
    // The predecrement in the condition starts the scan at width - 1 and stops it after column 0;
    // an empty image returns -1 at once.
    for (int x = image.getWidth(); --x >= 0;)
        for (int y = 0; y < image.getHeight(); ++y)
            if (isDark (image.getPixelAt (x, y), brightnessBelow))
                return x;

    return -1;
}

Hue hueOf (juce::Colour c)
{
    const int r = c.getRed(), g = c.getGreen(), b = c.getBlue();

    // The checks run in order and the first match wins. Pixels with alpha under 200 never get a
    // hue, so antialiased edges read as none.
    if (c.getAlpha() < 200)
        return Hue::none;
    if (r > 240 && g > 240 && b > 240)
        return Hue::white;
    if (r > g + 80 && r > b + 80)
        return Hue::red;
    if (g > r + 80 && g > b + 80)
        return Hue::green;
    // Blue needs only a 40 lead over green, against 80 elsewhere. For example, r 40, g 120, b 200
    // is blue: its leads are 160 and 80, while green fails with a lead of exactly 80 over red.
    if (b > r + 80 && b > g + 40)
        return Hue::blue;
    // Yellow comes after red and green, so it catches colours where red and green both sit 80
    // above blue and neither leads the other by 80.
    if (r > b + 80 && g > b + 80)
        return Hue::yellow;

    return Hue::none;
}

} // namespace velmora::test
