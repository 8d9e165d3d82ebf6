#pragma once

#include "editor/EditorLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

class AttackSlider;
class DropDownTextButton;
class GainSlider;
class GRMeter;
class KneeSlider;
class LevelMeter;
class LinkSlider;
class RatioSlider;
class ReleaseSlider;
class ThresholdSlider;

/** The 36 children of one band strip (low, mid or high). The editor owns them; this
    only names them, so that the three strips are built, laid out, refreshed and
    listened to by the same code. */
struct BandStrip
{
    ThresholdSlider* thresholdSlider = nullptr;
    RatioSlider* ratioSlider = nullptr;
    AttackSlider* attackSlider = nullptr;
    ReleaseSlider* releaseSlider = nullptr;
    KneeSlider* knee1Slider = nullptr;
    KneeSlider* knee2Slider = nullptr;
    LinkSlider* linkSlider = nullptr;
    GainSlider* makeupSlider = nullptr;

    juce::ToggleButton* autoAttackButton = nullptr;
    juce::ToggleButton* autoReleaseButton = nullptr;
    juce::TextButton* modeButton = nullptr;
    juce::TextButton* styleButton = nullptr;
    juce::TextButton* soloButton = nullptr;
    DropDownTextButton* bandEnableButton = nullptr;

    LevelMeter* levelMeterLeft = nullptr;
    LevelMeter* levelMeterRight = nullptr;
    GRMeter* grMeterLeft = nullptr;
    GRMeter* grMeterRight = nullptr;

    juce::Label* ratioLabel = nullptr;
    juce::Label* thresholdLabel = nullptr;
    juce::Label* knee1Label = nullptr;
    juce::Label* knee2Label = nullptr;
    juce::Label* attackLabel = nullptr;
    juce::Label* releaseLabel = nullptr;
    juce::Label* linkLabel = nullptr;
    juce::Label* grLabel = nullptr;
    juce::Label* makeupLabel = nullptr;
    juce::Label* levelLabel = nullptr;
    juce::Label* grScale0Label = nullptr;
    juce::Label* grScale2Label = nullptr;
    juce::Label* grScale4Label = nullptr;
    juce::Label* grScale6Label = nullptr;
    juce::Label* levelScale0Label = nullptr;
    juce::Label* levelScale20Label = nullptr;
    juce::Label* levelScale40Label = nullptr;
    juce::Label* levelScale60Label = nullptr;

    /** The child that a row of the layout table places. */
    juce::Component* component (BandChild child) const;
};

} // namespace velmora
