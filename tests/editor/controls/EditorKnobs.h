#pragma once

#include "editor/controls/AttackSlider.h"
#include "editor/controls/KneeSlider.h"
#include "editor/controls/LinkSlider.h"
#include "editor/controls/RatioSlider.h"
#include "editor/controls/ReleaseSlider.h"
#include "editor/controls/ThresholdSlider.h"

#include <memory>
#include <ostream>

namespace velmora::test
{

enum class KnobKind
{
    knee,
    link,
    threshold,
    ratio,
    release,
    attack
};

inline std::ostream& operator<< (std::ostream& os, KnobKind kind)
{
    const char* const names[] = { "knee", "link", "threshold", "ratio", "release", "attack" };
    return os << names[static_cast<int> (kind)];
}

/** A knob of the given kind set up as the editor sets it up: display range, slider range
    0 to 1 and, for the two-segment knobs, the mid value that puts ratio 2, 40 ms or 500 ms
    at half travel. */
inline std::unique_ptr<RangedRotarySlider> makeEditorKnob (KnobKind kind, const juce::Image& face = {})
{
    std::unique_ptr<RangedRotarySlider> knob;

    switch (kind)
    {
        case KnobKind::knee:      knob = std::make_unique<KneeSlider> ("knee", face, 0.0, 100.0); break;
        case KnobKind::link:      knob = std::make_unique<LinkSlider> ("link", face, 0.0, 100.0); break;
        case KnobKind::threshold: knob = std::make_unique<ThresholdSlider> ("threshold", face, -60.0, 0.0); break;
        case KnobKind::ratio:     knob = std::make_unique<RatioSlider> ("ratio", face, 1.0, 100.0); break;
        case KnobKind::release:   knob = std::make_unique<ReleaseSlider> ("release", face, 1.0, 5000.0); break;
        case KnobKind::attack:    knob = std::make_unique<AttackSlider> ("attack", face, 0.0, 1000.0); break;
    }

    knob->setRange (0.0, 1.0);
    knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);

    if (auto* twoSegment = dynamic_cast<TwoSegmentRotarySlider*> (knob.get()))
    {
        if (kind == KnobKind::ratio)
            twoSegment->setMidValue (1.0 / 99.0);
        else if (kind == KnobKind::attack)
            twoSegment->setMidValue (0.04);
        else
            twoSegment->setMidValue (499.0 / 4999.0);
    }

    return knob;
}

/** The slider's text box, the label the framework puts in it; null without one. */
inline juce::Label* textBoxOf (juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;

    return nullptr;
}

} // namespace velmora::test
