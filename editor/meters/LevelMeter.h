#pragma once

#include "editor/meters/MeterBar.h"

namespace velmora
{

/** A peak-level bar: rises from the bottom (or grows from the left when lying), shows a
    rise at once and falls by at most its decay per update. */
class LevelMeter : public MeterBar
{
public:
    LevelMeter (const juce::Image& lit, const juce::Image& background, bool horizontal);
    ~LevelMeter() override;

    /** Message thread. 0 is empty, 1 full; values outside are clamped. */
    void setLevel (float newLevel) { moveTo (newLevel); }

    float getLevel() const noexcept { return getAmount(); }
};

} // namespace velmora
