#pragma once

#include "processor/ParameterIndex.h"
#include "processor/RelaxedAtomic.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace velmora
{

/** The 52 parameters in unit form, the two change markers and the meter values.

    Hosts and the editor speak in normalised values (0 to 1); each value is converted
    to its unit at once and only the unit value is kept. The engine reads the unit
    values on the audio thread while other threads write them, so every one of them is
    a RelaxedAtomic. Nothing is clamped here: the engine holds what it reads to the
    ranges in which its filters stay stable.

    Array element b of a per-band member belongs to band b + 1.
*/
class ParameterModel
{
public:
    ParameterModel();
    virtual ~ParameterModel() = default;

    ParameterModel (const ParameterModel&) = delete;
    ParameterModel& operator= (const ParameterModel&) = delete;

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

    RelaxedAtomic<bool> bypass;
    std::array<RelaxedAtomic<double>, numBands> ratio;
    std::array<RelaxedAtomic<double>, numBands> thresholdDb;
    std::array<RelaxedAtomic<int32_t>, numBands> knee1;
    std::array<RelaxedAtomic<int32_t>, numBands> knee2;
    std::array<RelaxedAtomic<double>, numBands> attackMs;
    std::array<RelaxedAtomic<double>, numBands> releaseMs;
    std::array<RelaxedAtomic<bool>, numBands> autoAttack;
    std::array<RelaxedAtomic<bool>, numBands> autoRelease;
    RelaxedAtomic<double> crossoverFreq1;
    RelaxedAtomic<double> crossoverFreq2;
    /** [0] the output gain, [1] to [3] the makeup gains of bands 1 to 3. */
    std::array<RelaxedAtomic<double>, numBands + 1> gainDb;
    std::array<RelaxedAtomic<int32_t>, numBands> processingMode;
    RelaxedAtomic<bool> setBActive;
    std::array<RelaxedAtomic<int32_t>, numBands> compressorStyle;
    RelaxedAtomic<int32_t> monitorMode;
    RelaxedAtomic<int32_t> upsampling;
    std::array<RelaxedAtomic<bool>, numBands> solo;
    std::array<RelaxedAtomic<int32_t>, numBands> bandEnable;
    std::array<RelaxedAtomic<double>, numBands> sidechainLink;
    std::array<RelaxedAtomic<int32_t>, numBands> grScale;

    /** Running maxima written by the engine, indexed by MeterSlot; the editor writes -1
        once it has shown a value. */
    std::array<RelaxedAtomic<float>, numMeterSlots> meterValues;

    RelaxedAtomic<int32_t> changedParameterForEditor { severalParametersChanged };
    RelaxedAtomic<int32_t> changedParameterForAlgo { severalParametersChanged };

private:
    void noteChange (int index) noexcept;
};

/** x + 0.5 in single precision, truncated toward zero. Values beyond the int range
    saturate and NaN gives 0, so that no input is undefined behaviour. */
int32_t stepToInt (float x) noexcept;

} // namespace velmora
