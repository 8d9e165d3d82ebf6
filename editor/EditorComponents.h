#pragma once

// The classes of the editor's children, for the editor's own sources.
#include "editor/controls/CrossOverSlider.h"
#include "editor/controls/DropDownTextButton.h"
#include "editor/controls/GainSlider.h"
#include "editor/controls/RotarySlider.h"
#include "editor/graph/Graph.h"
#include "editor/meters/GRMeter.h"
#include "editor/meters/LevelMeter.h"
#include "editor/meters/PeakMeter.h"
