/*
 * Converts between the normalised values that hosts and the editor use and the unit values the
 * engine parameters hold. For each index, parameterTable's descriptor chooses the conversion.
 * setNormalisedValue writes through the descriptor's slot and then marks the change;
 * getNormalisedValue and getDefaultNormalisedValue read a unit value and map it back through
 * normalisedOf. Two change markers record what was set since each was last cleared: one for the
 * engine and one for the editor, and the editor's can only be cleared after the engine's.
 */
#include "processor/ParameterModel.h"

#include <cmath>
#include <limits>

namespace velmora
{

namespace
{
    // Maps 0 to 1 onto 16 Hz times a power of ten. With logRange near log10 (1250), 0 gives 16 Hz,
    // 0.5 gives about 566 Hz and 1 gives about 20000 Hz, not exactly, because logRange is held at
    // single precision.
    double crossoverFromNormalised (float v, double logRange) noexcept
    {
        return 16.0 * std::pow (10.0, static_cast<double> (v) * logRange);
    }

    float normalisedFromCrossover (double frequency, double logRange) noexcept
    {
        // Inverse of crossoverFromNormalised, since multiplying by 0.0625 divides by 16: 2000 Hz
        // gives log10 (125) / log10 (1250), about 0.677.
        return static_cast<float> (std::log10 (frequency * 0.0625) / logRange);
    }

    /** Reading never writes through the slot; the table's accessors are shared with
        the writers. */
    UnitSlot readOnlySlot (const ParameterDescriptor& d, const EngineParameters& p) noexcept
    {
        return d.slot (const_cast<EngineParameters&> (p));
    }
} // namespace

int32_t stepToInt (float x) noexcept
{
    // Adding 0.5 before truncating rounds halves up for non-negative input: 2.5 gives 3 and 2.4
    // gives 2. Because truncation goes toward zero, -0.7 gives 0, not -1.
    const float shifted = x + 0.5f;

    if (std::isnan (shifted))
        return 0;

    constexpr auto lowest = static_cast<float> (std::numeric_limits<int32_t>::min());
    constexpr auto beyondHighest = -lowest; // 2^31, the first float above the int range

    // The limits are compared as floats because a float cannot hold 2^31 - 1. Anything at or
    // beyond them saturates instead of being converted out of range.
    if (shifted <= lowest)
        return std::numeric_limits<int32_t>::min();

    if (shifted >= beyondHighest)
        return std::numeric_limits<int32_t>::max();

    return static_cast<int32_t> (shifted);
}

ParameterModel::ParameterModel()
    : crossoverLogRange (static_cast<double> (static_cast<float> (std::log10 (20000.0 / 16.0))))
{
    // Every unit member is filled from the table before any host call can read it.
    resetToDefaults();
}

void ParameterModel::resetToDefaults() noexcept
{
    for (const auto& d : parameterTable)
        storeUnitValue (d.slot (*this), d.defaultValue);
}

void ParameterModel::setNormalisedValue (int index, float v) noexcept
{
    // NaN or infinity from a host carries no value to take: the parameter stays as it
    // was, as it does for such a value in a restored state.
    if (! std::isfinite (v))
        return;

    if (isParameterIndex (index))
    {
        const auto& d = describe (index);
        const auto slot = d.slot (*this);
        const auto wide = static_cast<double> (v);

        switch (d.mapping)
        {
            // Exactly 0.5 counts as off.
            case MappingKind::flag:
                *slot.flag = v > 0.5f;
                break;

            case MappingKind::affine:
            case MappingKind::affineFloatInverse:
                // No offset is added when there is none, so that -0 stays -0.
                *slot.real = d.offset == 0.0 ? wide * d.scale : wide * d.scale + d.offset;
                break;

            // The product is rounded in single precision: with a scale of 5, 0.2 gives 1 and 0.69
            // gives 3.
            case MappingKind::stepped:
                *slot.integer = stepToInt (v * static_cast<float> (d.scale));
                break;

            case MappingKind::crossover:
                *slot.real = crossoverFromNormalised (v, crossoverLogRange);
                break;
        }
    }

    noteChange (index);
}

float ParameterModel::normalisedOf (const ParameterDescriptor& d, double unit) const noexcept
{
    switch (d.mapping)
    {
        // Any non-zero unit value reads as on. The two affine kinds differ only in rounding:
        // affine divides in double and rounds once, while affineFloatInverse rounds the difference
        // and the scale to float first and divides in float.
        case MappingKind::flag:                return unit != 0.0 ? 1.0f : 0.0f;
        case MappingKind::affine:              return static_cast<float> ((unit - d.offset) / d.scale);
        case MappingKind::affineFloatInverse:  return static_cast<float> (unit - d.offset) / static_cast<float> (d.scale);
        case MappingKind::stepped:             return static_cast<float> (unit) / static_cast<float> (d.scale);
        case MappingKind::crossover:           return normalisedFromCrossover (unit, crossoverLogRange);
    }

    // Reached only for a mapping value outside the five kinds handled above.
    return 0.0f;
}

float ParameterModel::getNormalisedValue (int index) const noexcept
{
    if (! isParameterIndex (index))
        return 0.0f;

    const auto& d = describe (index);
    return normalisedOf (d, loadUnitValue (readOnlySlot (d, *this)));
}

juce::String ParameterModel::getHostName (int index)
{
    if (! isParameterIndex (index))
        return {};

    return describe (index).hostName;
}

float ParameterModel::getDefaultNormalisedValue (int index) const noexcept
{
    if (! isParameterIndex (index))
        return 0.0f;

    const auto& d = describe (index);
    return normalisedOf (d, d.defaultValue);
}

void ParameterModel::noteChange (int index) noexcept
{
    const auto nextMarker = [index] (int32_t marker)
    {
        // A marker holds either nothing, one index or severalParametersChanged. Starting from -1,
        // setting index 3 gives 3 and setting 3 again keeps 3. Setting 5 then gives 52, which
        // every later index keeps.
        return (marker == noParameterChanged || marker == index) ? index : int32_t { severalParametersChanged };
    };

    // Both markers take the same step, so each one records every change since it was last cleared.
    changedParameterForAlgo.update (nextMarker);
    changedParameterForEditor.update (nextMarker);
}

void ParameterModel::clearChangedParameterForEditor() noexcept
{
    // The engine has to clear its marker first; until it does, the editor keeps its own and sees
    // the change again on its next read.
    if (changedParameterForAlgo == noParameterChanged)
        changedParameterForEditor = noParameterChanged;
}

void ParameterModel::markAllParametersChanged() noexcept
{
    changedParameterForAlgo = severalParametersChanged;
    changedParameterForEditor = severalParametersChanged;
}

} // namespace velmora
