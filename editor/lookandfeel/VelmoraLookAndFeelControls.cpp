// Buttons, toggle buttons, tick boxes and linear sliders of VelmoraLookAndFeel.

#include "editor/lookandfeel/VelmoraLookAndFeel.h"

#include "editor/lookandfeel/EmbeddedFont.h"

namespace velmora
{
namespace
{
    // Saturation factors used by withMouseSaturation.
    constexpr float pressedSaturation = 0.9f;
    constexpr float hoveredSaturation = 1.3f;
    // The thumb is placed by subtracting the radius from its centre, so the radius must stay half
    // the diameter.
    constexpr float thumbDiameter = 9.8f;
    constexpr float thumbRadius = 4.9f;

    // Every toggle button of the editor carries this name; it is drawn as a lamp.
    const juce::String lampToggleName ("new toggle button");

    // Fill colours of the three bands drawn under a hovered horizontal slider: below the low
    // position, between the two positions, and above the high one.
    const juce::Colour lowBandColour (0xffbb0000);
    const juce::Colour midBandColour (0xff0000bb);
    const juce::Colour highBandColour (0xffffd800);

    juce::Colour withMouseSaturation (juce::Colour c, bool pressed, bool hovered)
    {
        // Pressed wins, so a button that is both pressed and hovered gets 0.9 times the
        // saturation, not 1.3.
        if (pressed)
            return c.withMultipliedSaturation (pressedSaturation);

        return hovered ? c.withMultipliedSaturation (hoveredSaturation) : c;
    }

    float enabledAlpha (bool isEnabled)
    {
        // Disabled controls are drawn at half opacity.
        return isEnabled ? 1.0f : 0.5f;
    }

    juce::ColourGradient verticalGradient (juce::Colour top, float topY, juce::Colour bottom, float bottomY)
    {
        // Both points share x = 0, so the colour changes only down the y axis; false makes the
        // gradient linear rather than radial.
        return juce::ColourGradient (top, 0.0f, topY, bottom, 0.0f, bottomY, false);
    }

    int textIndent (bool connected, int fontHeight, int cornerSize)
    {
        // The indent is half the corner size plus 2, or a quarter plus 2 where the button joins a
        // neighbour, capped at fontHeight. For example, with cornerSize 12 and fontHeight 9 it is
        // 8 when free and 5 when connected.
        return juce::jmin (fontHeight, 2 + cornerSize / (connected ? 4 : 2));
    }
} // namespace

//==============================================================================
void VelmoraLookAndFeel::drawShadedSphere (juce::Graphics& g, const juce::Colour& colour,
                                           float x, float y, float diameter, float threshold)
{
    // Nothing is drawn unless the diameter exceeds the threshold; the negated comparison also
    // skips a NaN diameter or threshold.
    if (! (threshold < diameter))
        return;

    // The top edge is lighter and the bottom edge has the plain colour, which gives the shaded
    // look.
    g.setGradientFill (verticalGradient (colour.brighter (0.5f), y, colour, y + diameter));
    g.fillEllipse (x, y, diameter, diameter);
}

void VelmoraLookAndFeel::drawShadedPointer (juce::Graphics& g, const juce::Colour& colour, int direction,
                                            float x, float y, float diameter, float threshold)
{
    if (! (threshold < diameter))
        return;

    const auto d = diameter;
    // Before rotation the outline points up: its apex is at the top centre, its sides slant down
    // to 60% of the height, and it ends in a flat-bottomed square base.
    juce::Path pointer;
    pointer.startNewSubPath (x + d * 0.5f, y);
    pointer.lineTo (x + d, y + d * 0.6f);
    pointer.lineTo (x + d, y + d);
    pointer.lineTo (x, y + d);
    pointer.lineTo (x, y + d * 0.6f);
    pointer.closeSubPath();
    // The outline is rotated about its own centre by an angle proportional to direction, so one
    // shape serves both ends of a two- or three-value thumb.
    pointer.applyTransform (juce::AffineTransform::rotation (static_cast<float> (direction) * 1.5707964f,
                                                             x + d * 0.5f, y + d * 0.5f));

    auto gradient = verticalGradient (colour.brighter (0.5f), y, colour, y + d);
    // An extra stop at 40% of the height uses the colour laid over white, which comes out paler
    // when the colour is translucent, as for a disabled slider.
    gradient.addColour (0.4, juce::Colours::white.overlaidWith (colour));
    g.setGradientFill (gradient);
    g.fillPath (pointer);
}

//==============================================================================
void VelmoraLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                               bool isMouseOverButton, bool isButtonDown)
{
    // A button that toggles on click and is on stays drawn with the pressed saturation, as if it
    // were held down.
    const auto pressed = isButtonDown || (button.getClickingTogglesState() && button.getToggleState());
    const auto c = withMouseSaturation (backgroundColour, pressed, isMouseOverButton)
                       .withMultipliedAlpha (enabledAlpha (button.isEnabled()));
    const auto height = static_cast<float> (button.getHeight());

    // The gradient spans the button's full height, and the corners are rounded by 4 pixels
    // whatever the button's size.
    g.setGradientFill (verticalGradient (c.brighter (0.5f), 0.0f, c, height));
    g.fillRoundedRectangle (0.0f, 0.0f, static_cast<float> (button.getWidth()), height, 4.0f);
}

// The mouse flags are ignored; the text look depends only on toggle state and whether the button
// is enabled.
void VelmoraLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);

    const auto colourId = button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    g.setColour (button.findColour (colourId).withMultipliedAlpha (enabledAlpha (button.isEnabled())));

    // For a button 4 pixels high, p rounds to 1 and yIndent is -1, so the text box starts one
    // pixel above the top; once p reaches 2 the text box uses the plain height.
    const auto p = button.proportionOfHeight (0.3f);
    const auto yIndent = p < 2 ? p - 2 : 0;
    const auto cornerSize = juce::jmin (button.getWidth(), button.getHeight()) / 2;
    // fontHeight here only caps the side indents; the text itself is drawn with the full font.
    const auto fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    const auto leftIndent = textIndent (button.isConnectedOnLeft(), fontHeight, cornerSize);
    const auto rightIndent = textIndent (button.isConnectedOnRight(), fontHeight, cornerSize);

    // At most two lines, centred between the left and right indents.
    g.drawFittedText (button.getButtonText(), leftIndent, yIndent,
                      button.getWidth() - leftIndent - rightIndent, button.getHeight() - yIndent,
                      juce::Justification::centred, 2, 0.0f);
}

void VelmoraLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                           bool isMouseOverButton, bool isButtonDown)
{
    // The tick box side is 1.1 times three-quarters of the height, capped at 16.5. For a button 24
    // high, 18 is capped to 15, which gives 16.5, placed 4 pixels in and at y = (24 - 16.5) / 2 =
    // 3.75.
    const auto tick = 1.1f * juce::jmin (0.75f * static_cast<float> (button.getHeight()), 15.0f);

    drawTickBox (g, button, 4.0f, (static_cast<float> (button.getHeight()) - tick) * 0.5f, tick, tick,
                 button.getToggleState(), button.isEnabled(), isMouseOverButton, isButtonDown);

    // The tick box leaves its own fill behind; the text gets the toggle text colour.
    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    // The text is always 15 points high, whatever the button's height.
    g.setFont (embeddedFont (15.0f));

    // Sets the text colour's opacity to one half for a disabled toggle.
    if (! button.isEnabled())
        g.setOpacity (0.5f);

    // The text starts 5 pixels past the tick box size (21 in the 24-pixel example) and keeps 2
    // pixels clear on the right.
    const auto textX = static_cast<int> (tick) + 5;
    g.drawFittedText (button.getButtonText(), textX, 0, button.getWidth() - textX - 2, button.getHeight(),
                      juce::Justification::centredLeft, 10, 0.0f);
}

void VelmoraLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                                      bool ticked, bool isEnabled, bool isMouseOverButton, bool isButtonDown)
{
    // The sphere takes 70% of the given width and is centred in the given height; with w = h =
    // 16.5 at y 3.75 it is 11.55 across at y 6.225.
    const auto boxSize = 0.7f * w;
    const auto boxY = y + (h - boxSize) * 0.5f;
    const auto alpha = enabledAlpha (isEnabled);
    // The sphere is skipped unless boxSize exceeds this threshold, so a box at most 1.1 across
    // vanishes while it is hovered or pressed.
    const auto threshold = ! isEnabled ? 0.3f : ((isButtonDown || isMouseOverButton) ? 1.1f : 0.5f);
    const auto buttonColour = component.findColour (juce::TextButton::buttonColourId).withMultipliedAlpha (alpha);

    // A toggle with this name is drawn as a lamp: the sphere alone, red when ticked, with no tick
    // mark.
    if (component.getName() == lampToggleName)
    {
        auto c = ticked ? juce::Colours::red : buttonColour;

        if (! isButtonDown)
            c = c.withMultipliedSaturation (pressedSaturation);
        else if (isMouseOverButton)
            c = c.withMultipliedSaturation (hoveredSaturation);

        drawShadedSphere (g, c, x, boxY, boxSize, threshold);
        return;
    }

    // An ordinary tick box is a sphere in the button colour with mouse saturation, with the tick
    // drawn over it when ticked.
    drawShadedSphere (g, withMouseSaturation (buttonColour, isButtonDown, isMouseOverButton), x, boxY, boxSize, threshold);

    if (ticked)
    {
        juce::Path tickMark;
        // The tick is designed in a 9 by 9 box, then scaled to w by h and moved to (x, y); a box
        // 16.5 wide scales it by about 1.83.
        tickMark.startNewSubPath (1.5f, 3.0f);
        tickMark.lineTo (3.0f, 6.0f);
        tickMark.lineTo (6.0f, 0.0f);

        // The tick is black when enabled and grey when disabled.
        g.setColour (isEnabled ? juce::Colours::black : juce::Colour (0xff808080));
        g.strokePath (tickMark, juce::PathStrokeType (2.5f),
                      juce::AffineTransform::scale (w / 9.0f, h / 9.0f).translated (x, y));
    }
}

//==============================================================================
void VelmoraLookAndFeel::drawSliderHoverBands (juce::Graphics& g, float trackY, float trackHeight,
                                               float minSliderPos, float maxSliderPos, int sliderWidth)
{
    // All band edges are truncated to whole pixels; r is the track thickness and also where the
    // low band starts on the left.
    const auto r = static_cast<int> (trackHeight);
    const auto minPos = static_cast<int> (minSliderPos);
    const auto maxPos = static_cast<int> (maxSliderPos);

    // The bands use slider coordinates: low runs from r to minSliderPos, mid from min to max, and
    // high from max to r short of the right edge. With r 5, min 40, max 120 and width 200, they
    // cover 5–40, 40–120 and 120–195.
    const struct
    {
        juce::Colour colour;
        int left;
        int width;
    } bands[] = {
        { lowBandColour,  r,      minPos - r },
        { midBandColour,  minPos, maxPos - minPos },
        { highBandColour, maxPos, sliderWidth - (r + maxPos) },
    };

    for (const auto& band : bands)
    {
        // Each band fades from a much brighter top to its own colour at the bottom of the track.
        g.setGradientFill (verticalGradient (band.colour.brighter (1.0f), trackY, band.colour, trackY + trackHeight));
        g.fillRect (static_cast<float> (band.left), trackY, static_cast<float> (band.width), trackHeight);
    }
}

void VelmoraLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                                     float, float minSliderPos, float maxSliderPos,
                                                     juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The track thickness is the inherited thumb radius less 2, and the same value is the track's
    // overhang, split half to each end.
    const auto r = static_cast<float> (getSliderThumbRadius (slider) - 2);
    const auto track = findColour (juce::Slider::trackColourId);

    if (slider.isHorizontal())
    {
        // This is the top of the horizontal track, centred on the slider area's vertical middle.
        const auto iy = static_cast<float> (y) + static_cast<float> (height) * 0.5f - r * 0.5f;

        // Hovering the slider itself swaps the plain track for the three bands; getInteraction
        // lets offscreen renderings force this look.
        if (getInteraction (slider).mouseOver)
        {
            drawSliderHoverBands (g, iy, r, minSliderPos, maxSliderPos, slider.getWidth());
            return;
        }

        g.setColour (track);
        // The plain track runs r/2 beyond each end of the given range.
        g.fillRect (x - static_cast<int> (r * 0.5f), static_cast<int> (iy), width + static_cast<int> (r), static_cast<int> (r));
        return;
    }

    // Vertical sliders always get the plain track, centred across their width, and never the
    // bands.
    g.setColour (track);
    g.fillRect (static_cast<int> (static_cast<float> (x) + static_cast<float> (width) * 0.5f - r * 0.5f),
                y - static_cast<int> (r * 0.5f), static_cast<int> (r), height + static_cast<int> (r));
}

void VelmoraLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                                float sliderPos, float minSliderPos, float maxSliderPos,
                                                juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const auto enabled = slider.isEnabled();
    const auto interaction = getInteraction (slider);
    // Saturation reacts to the mouse only on enabled sliders; a disabled thumb also gets half
    // alpha.
    const auto c = withMouseSaturation (slider.findColour (juce::Slider::thumbColourId),
                                        enabled && interaction.mouseButtonDown,
                                        enabled && interaction.mouseOverOrDragging)
                       .withMultipliedAlpha (enabledAlpha (enabled));
    // Both thresholds are below thumbDiameter, so the sphere and the pointers are drawn whether
    // the slider is enabled or not.
    const auto threshold = enabled ? 0.8f : 0.3f;

    const auto fx = static_cast<float> (x);
    const auto fy = static_cast<float> (y);
    const auto fw = static_cast<float> (width);
    const auto fh = static_cast<float> (height);
    // kx and ky are the centre of the drawing area, on which thumbs are aligned across the track.
    const auto kx = fx + fw * 0.5f;
    const auto ky = fy + fh * 0.5f;

    using Style = juce::Slider::SliderStyle;

    // One- and three-value styles get a sphere centred on sliderPos; two-value styles draw only
    // the pointers.
    if (style == Style::LinearHorizontal || style == Style::ThreeValueHorizontal)
        drawShadedSphere (g, c, sliderPos - thumbRadius, ky - thumbRadius, thumbDiameter, threshold);
    else if (style == Style::LinearVertical || style == Style::ThreeValueVertical)
        drawShadedSphere (g, c, kx - thumbRadius, sliderPos - thumbRadius, thumbDiameter, threshold);

    if (style == Style::TwoValueHorizontal || style == Style::ThreeValueHorizontal)
    {
        // The min pointer sits above the centre line and the max pointer below it, both kept
        // inside the area. For y 0 and height 20, ky is 10, so the min pointer's top is at 0.2 and
        // the max pointer's at 10, and the min pointer is shifted left by min(8, 4.9) = 4.9.
        drawShadedPointer (g, c, 2, minSliderPos - juce::jmin (0.4f * fh, thumbRadius),
                           juce::jmax (0.0f, ky - thumbDiameter), thumbDiameter, threshold);
        drawShadedPointer (g, c, 4, maxSliderPos - thumbRadius,
                           juce::jmin (ky, fy + fh - thumbDiameter), thumbDiameter, threshold);
    }
    else if (style == Style::TwoValueVertical || style == Style::ThreeValueVertical)
    {
        // For vertical sliders the min pointer sits left of the centre line and the max pointer
        // right of it, each clamped the same way.
        drawShadedPointer (g, c, 1, juce::jmax (0.0f, kx - thumbDiameter), minSliderPos - thumbRadius,
                           thumbDiameter, threshold);
        drawShadedPointer (g, c, 3, juce::jmin (kx, fx + fw - thumbDiameter),
                           maxSliderPos - juce::jmin (0.4f * fw, thumbRadius), thumbDiameter, threshold);
    }
}

} // namespace velmora
