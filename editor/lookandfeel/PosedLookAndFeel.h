#pragma once

#include "editor/lookandfeel/VelmoraLookAndFeel.h"

namespace velmora
{

/** The editor's look-and-feel for offscreen renderings, which have no mouse and no
    keyboard focus: it draws every component as if the mouse and keyboard were doing
    what `pose` says. Not the shared instance: each one is a separate object. */
class PosedLookAndFeel : public VelmoraLookAndFeel
{
public:
    using VelmoraLookAndFeel::Interaction;

    PosedLookAndFeel() = default;
    explicit PosedLookAndFeel (Interaction interaction) : pose (interaction) {}

    Interaction pose;

protected:
    Interaction getInteraction (const juce::Component&) const override { return pose; }
};

} // namespace velmora
