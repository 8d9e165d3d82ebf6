#pragma once

// The classes of the editor's children, for the editor's own sources.
#include "editor/controls/AttackSlider.h"
#include "editor/controls/CrossOverSlider.h"
#include "editor/controls/DropDownTextButton.h"
#include "editor/controls/GainSlider.h"
#include "editor/controls/KneeSlider.h"
#include "editor/controls/LinkSlider.h"
#include "editor/controls/RatioSlider.h"
#include "editor/controls/ReleaseSlider.h"
#include "editor/controls/ThresholdSlider.h"
#include "editor/graph/Graph.h"
#include "editor/meters/GRMeter.h"
#include "editor/meters/LevelMeter.h"
#include "editor/meters/PeakMeter.h"
