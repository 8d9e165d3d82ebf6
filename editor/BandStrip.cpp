/*
 * Gives the pointer of the strip's child for each BandChild, so the layout table, which names
 * children by enumerator, can be applied to any of the three strips through the same loop.
 */
#include "editor/BandStrip.h"

#include "editor/EditorComponents.h"

namespace velmora
{

juce::Component* BandStrip::component (BandChild child) const
{
    // Each enumerator returns the field of the same name, so a field still null gives null; count
    // is not a child and, like any value outside the enumeration, falls through to nullptr. With
    // no default label, a compiler's unhandled-enumerator warning still catches a BandChild added
    // without a case here.
    switch (child)
    {
        case BandChild::grMeterLeft:       return grMeterLeft;
        case BandChild::grMeterRight:      return grMeterRight;
        case BandChild::makeupSlider:      return makeupSlider;
        case BandChild::levelMeterLeft:    return levelMeterLeft;
        case BandChild::levelMeterRight:   return levelMeterRight;
        case BandChild::grScale0Label:     return grScale0Label;
        case BandChild::grScale2Label:     return grScale2Label;
        case BandChild::grScale4Label:     return grScale4Label;
        case BandChild::grScale6Label:     return grScale6Label;
        case BandChild::levelScale0Label:  return levelScale0Label;
        case BandChild::levelScale20Label: return levelScale20Label;
        case BandChild::levelScale40Label: return levelScale40Label;
        case BandChild::levelScale60Label: return levelScale60Label;
        case BandChild::grLabel:           return grLabel;
        case BandChild::makeupLabel:       return makeupLabel;
        case BandChild::levelLabel:        return levelLabel;
        case BandChild::bandEnableButton:  return bandEnableButton;
        case BandChild::soloButton:        return soloButton;
        case BandChild::styleButton:       return styleButton;
        case BandChild::modeButton:        return modeButton;
        case BandChild::linkSlider:        return linkSlider;
        case BandChild::linkLabel:         return linkLabel;
        case BandChild::ratioSlider:       return ratioSlider;
        case BandChild::thresholdSlider:   return thresholdSlider;
        case BandChild::ratioLabel:        return ratioLabel;
        case BandChild::thresholdLabel:    return thresholdLabel;
        case BandChild::attackSlider:      return attackSlider;
        case BandChild::releaseSlider:     return releaseSlider;
        case BandChild::autoAttackButton:  return autoAttackButton;
        case BandChild::autoReleaseButton: return autoReleaseButton;
        case BandChild::attackLabel:       return attackLabel;
        case BandChild::releaseLabel:      return releaseLabel;
        case BandChild::knee1Slider:       return knee1Slider;
        case BandChild::knee2Slider:       return knee2Slider;
        case BandChild::knee1Label:        return knee1Label;
        case BandChild::knee2Label:        return knee2Label;
        case BandChild::count:             break;
    }

    return nullptr;
}

} // namespace velmora
