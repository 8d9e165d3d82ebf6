/*
 * Places and paints the window. resized asks layOutEditor for a layout at the current size, walks
 * every band child and every window-wide child in enum order (windowChild maps each WindowChild to
 * its pointer), and records the size on the plug-in. paint draws the background, the middle band's
 * panel, the graph's frame and the title from that stored layout, so it depends on resized having
 * set the layout first.
 */
#include "editor/JuceEditor.h"

#include "editor/EditorComponents.h"
#include "editor/lookandfeel/EmbeddedFont.h"
#include "processor/JucePlugin.h"

namespace velmora
{
namespace
{
    const juce::Colour windowTop (0xfff6f3f2);
    const juce::Colour windowBottom (0xfff1f0f2);
    const juce::Colour graphPanel (0xfff6f6f6);
    const char* const title = "Velmora Multiband Compressor";
} // namespace

// Every WindowChild below count needs a case here. A row without one would hand resized a null
// pointer. count itself is never asked for, because resized stops below numWindowChildren.
juce::Component* JuceEditor::windowChild (WindowChild child) const
{
    switch (child)
    {
        case WindowChild::graph:                   return graph;
        case WindowChild::setABButton:             return setABButton;
        case WindowChild::bypassButton:            return bypassButton;
        case WindowChild::settingsButton:          return settingsButton;
        case WindowChild::monitorButton:           return monitorButton;
        case WindowChild::clipMeterLeft:           return clipMeterLeft;
        case WindowChild::clipMeterRight:          return clipMeterRight;
        case WindowChild::outputLevelMeterLeft:    return outputLevelMeterLeft;
        case WindowChild::outputLevelMeterRight:   return outputLevelMeterRight;
        case WindowChild::outputLevelScale0Label:  return outputLevelScale0Label;
        case WindowChild::outputLevelScale20Label: return outputLevelScale20Label;
        case WindowChild::outputLevelScale40Label: return outputLevelScale40Label;
        case WindowChild::outputLevelScale60Label: return outputLevelScale60Label;
        case WindowChild::outLabel:                return outLabel;
        case WindowChild::outputGainSlider:        return outputGainSlider;
        case WindowChild::outputGainLabel:         return outputGainLabel;
        case WindowChild::crossOverSlider:         return crossOverSlider;
        case WindowChild::crossoverLabel:          return crossoverLabel;
        case WindowChild::crossoverFreqLabel1:     return crossoverFreqLabel1;
        case WindowChild::crossoverFreqLabel2:     return crossoverFreqLabel2;
        case WindowChild::count:                   break;
    }

    return nullptr;
}

void JuceEditor::resized()
{
    // Kept in a member because paint reads the band boundaries and the graph bounds from it.
    layout = layOutEditor (getWidth(), getHeight());

    for (int band = 0; band < numBandStrips; ++band)
        for (int row = 0; row < numBandChildren; ++row)
        {
            // The row index is cast straight to BandChild, so the enum's values must run
            // contiguously from 0 to numBandChildren - 1.
            const auto child = static_cast<BandChild> (row);
            bands[static_cast<size_t> (band)].component (child)->setBounds (layout.of (band, child));
        }

    for (int row = 0; row < numWindowChildren; ++row)
    {
        const auto child = static_cast<WindowChild> (row);
        windowChild (child)->setBounds (layout.of (child));
    }

    // Without a resizer nothing more is placed.
    if (resizer != nullptr)
        resizer->setBounds (layout.resizer);

    // The next window opens at this size, and the settings file keeps it.
    plugin.editorWidth = getWidth();
    plugin.editorHeight = getHeight();
}

void JuceEditor::paint (juce::Graphics& g)
{
    const auto height = static_cast<float> (getHeight());

    g.fillAll (juce::Colours::white);

    g.setGradientFill (juce::ColourGradient (windowTop, 0.0f, 0.0f, windowBottom, 0.0f, height, false));
    g.fillRect (getLocalBounds());

    // The middle band's panel, a little darker towards the bottom.
    const auto panelLeft = static_cast<float> (layout.bandBoundary1);
    // The panel spans from bandBoundary1 to bandBoundary2, with a vertical gradient from the
    // window's top colour down to a 15% darker bottom colour.
    g.setGradientFill (juce::ColourGradient (windowTop, panelLeft, 0.0f, windowBottom.darker (0.15f), panelLeft, height, false));
    g.fillRect (juce::Rectangle<float> (panelLeft, 0.0f, static_cast<float> (layout.bandBoundary2 - layout.bandBoundary1), height));

    // A sunken frame around the graph.
    const auto graphBounds = layout.of (WindowChild::graph);
    // The frame lies one pixel outside the graph's bounds, so the graph child does not cover it.
    const auto frame = graphBounds.expanded (1);
    g.setColour (getLookAndFeel().findColour (juce::TextEditor::outlineColourId));
    g.drawRect (frame, 1);
    g.setColour (getLookAndFeel().findColour (juce::TextEditor::shadowColourId));
    // Shadow lines along the frame's inner bottom and right edges give the sunken look.
    g.drawRect (frame.getX() + 1, frame.getBottom() - 1, frame.getWidth() - 1, 1, 1);
    g.drawRect (frame.getRight() - 1, frame.getY() + 1, 1, frame.getHeight() - 1, 1);
    g.setColour (graphPanel);
    // Fills the area the graph child occupies, under the graph's own drawing.
    g.fillRect (graphBounds);

    // The title, with a white copy one pixel lower and to the right as its shadow.
    g.setFont (embeddedFont (16.0f));
    // The title gets the strip above the graph and may wrap onto at most two lines.
    const auto titleHeight = graphBounds.getY();
    g.setColour (juce::Colours::white);
    g.drawFittedText (title, 1, 1, getWidth(), titleHeight, juce::Justification::centredTop, 2);
    g.setColour (getLookAndFeel().findColour (juce::Label::textColourId));
    g.drawFittedText (title, 0, 0, getWidth(), titleHeight, juce::Justification::centredTop, 2);
}

} // namespace velmora
