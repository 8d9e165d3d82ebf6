/*
 * Helpers for the meter tests. They build solid source images, paint a component into an offscreen
 * image, count lit pixels along the middle column or row, and make a left-button mouse event on a
 * component.
 */
#include "editor/meters/MeterTestSupport.h"

namespace velmora::test
{

juce::Image solidImage (juce::uint32 colour, int width, int height)
{
    // An RGB image has no alpha, so every pixel is the given colour, fully opaque.
    juce::Image image (juce::Image::RGB, width, height, false);
    image.clear (image.getBounds(), juce::Colour (colour));
    return image;
}

juce::Image paintOffscreen (juce::Component& component)
{
    // The image starts cleared to transparent; passing true paints the component whatever its
    // alpha level.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

namespace
{
    bool isLit (juce::Colour c)
    {
        // The threshold sits between the green channels of the two test colours, so it separates
        // lit from unlit pixels.
        return c.getGreen() > 0xa0;
    }
} // namespace

int litRows (const juce::Image& image)
{
    int count = 0;

    // Sampling only the middle column measures an upright bar's lit length.
    for (int y = 0; y < image.getHeight(); ++y)
        count += isLit (image.getPixelAt (image.getWidth() / 2, y)) ? 1 : 0;

    return count;
}

int litColumns (const juce::Image& image)
{
    int count = 0;

    // Sampling only the middle row measures a lying bar's lit length.
    for (int x = 0; x < image.getWidth(); ++x)
        count += isLit (image.getPixelAt (x, image.getHeight() / 2)) ? 1 : 0;

    return count;
}

juce::MouseEvent clickOn (juce::Component& component)
{
    const juce::Point<float> where (2.0f, 2.0f);
    const auto now = juce::Time::getCurrentTime();

    // A single left-button click at (2, 2) inside the component, with the event and mouse-down
    // times both set to now.
    return { juce::Desktop::getInstance().getMainMouseSource(), where, juce::ModifierKeys::leftButtonModifier,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &component, &component, now, where, now, 1, false };
}

} // namespace velmora::test
