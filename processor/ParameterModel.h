#pragma once

#include "engine/EngineParameters.h"
#include "engine/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace velmora
{

/** The host's view of the engine's parameters: normalised values (0 to 1), host
    names and defaults, and the change markers a change updates.

    Hosts and the editor speak in normalised values; each value is converted to its
    unit at once and only the unit value is kept. How, and everything else about a
    parameter, comes from parameterTable.
*/
class ParameterModel : public EngineParameters
{
public:
    ParameterModel();

    //==============================================================================
    /** Stores the unit value of a normalised value and updates both change markers.
        An index outside 0 to 51 stores nothing, but still updates the markers; a value
        that is not finite changes nothing at all. */
    void setNormalisedValue (int index, float normalisedValue) noexcept;

    /** The normalised value of the stored unit value; 0 for an index out of range. */
    float getNormalisedValue (int index) const noexcept;

    /** The host name ("Ratio Band 1"); empty for index 27 and out of range. */
    static juce::String getHostName (int index);

    /** The normalised default; 0 for an index out of range. */
    float getDefaultNormalisedValue (int index) const noexcept;

    /** Sets every unit member to its default. */
    void resetToDefaults() noexcept;

    //==============================================================================
    int getChangedParameterForAlgo() const noexcept     { return changedParameterForAlgo; }
    int getChangedParameterForEditor() const noexcept   { return changedParameterForEditor; }
    void clearChangedParameterForAlgo() noexcept        { changedParameterForAlgo = noParameterChanged; }

    /** Clears the editor's marker, but only once the engine has consumed the same change. */
    void clearChangedParameterForEditor() noexcept;

    /** Marks everything as changed, as after a restore or at start-up. */
    void markAllParametersChanged() noexcept;

    //==============================================================================
    /** R = log10 (20000 / 16) held at single precision, as both crossover mappings use it. */
    const double crossoverLogRange;

private:
    void noteChange (int index) noexcept;
    float normalisedOf (const ParameterDescriptor& descriptor, double unitValue) const noexcept;
};

/** x + 0.5 in single precision, truncated toward zero. Values beyond the int range
    saturate and NaN gives 0, so that no input is undefined behaviour. */
int32_t stepToInt (float x) noexcept;

} // namespace velmora
