#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace velmora
{

/** The children of one band strip, in the order of the layout table. */
enum class BandChild : int
{
    grMeterLeft, grMeterRight, makeupSlider, levelMeterLeft, levelMeterRight,
    grScale0Label, grScale2Label, grScale4Label, grScale6Label,
    levelScale0Label, levelScale20Label, levelScale40Label, levelScale60Label,
    grLabel, makeupLabel, levelLabel,
    bandEnableButton, soloButton, styleButton, modeButton, linkSlider, linkLabel,
    ratioSlider, thresholdSlider, ratioLabel, thresholdLabel,
    attackSlider, releaseSlider, autoAttackButton, autoReleaseButton, attackLabel, releaseLabel,
    knee1Slider, knee2Slider, knee1Label, knee2Label,
    count
};

/** The children that exist once in the window, in the order of the layout table. */
enum class WindowChild : int
{
    graph, setABButton, bypassButton, settingsButton, monitorButton,
    clipMeterLeft, clipMeterRight, outputLevelMeterLeft, outputLevelMeterRight,
    outputLevelScale0Label, outputLevelScale20Label, outputLevelScale40Label, outputLevelScale60Label,
    outLabel, outputGainSlider, outputGainLabel,
    crossOverSlider, crossoverLabel, crossoverFreqLabel1, crossoverFreqLabel2,
    count
};

inline constexpr int numBandStrips = 3;
inline constexpr int numBandChildren = static_cast<int> (BandChild::count);
inline constexpr int numWindowChildren = static_cast<int> (WindowChild::count);

inline constexpr int minimumEditorWidth = 660;
inline constexpr int minimumEditorHeight = 528;
inline constexpr int maximumEditorWidth = 900;
inline constexpr int maximumEditorHeight = 597;

/** Where every child of the editor sits at one window size.

    The band strips keep their knobs, buttons and captions at fixed distances from the
    bottom edge and stretch their meters with the height; the second and third strips,
    the output column and the graph move with the width. */
struct EditorLayout
{
    std::array<std::array<juce::Rectangle<int>, numBandChildren>, numBandStrips> bands;
    std::array<juce::Rectangle<int>, numWindowChildren> window;

    /** x of the line halfway between the low and mid strips, and between mid and high;
        the middle band's panel lies between them. */
    int bandBoundary1 = 0;
    int bandBoundary2 = 0;

    juce::Rectangle<int> resizer;

    /** band is 0 (low), 1 (mid) or 2 (high). */
    const juce::Rectangle<int>& of (int band, BandChild child) const
    {
        return bands[static_cast<size_t> (band)][static_cast<size_t> (child)];
    }

    const juce::Rectangle<int>& of (WindowChild child) const
    {
        return window[static_cast<size_t> (child)];
    }
};

/** Lays the window out at any size; sizes outside the resizer's limits follow the same
    formulas. */
EditorLayout layOutEditor (int width, int height);

} // namespace velmora
