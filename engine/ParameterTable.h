/*
 * Describes every parameter in one constexpr table indexed by host parameter index. Each entry
 * gives the mapping from normalised to unit value, the unit range and default, the host name, the
 * state attribute, and a function that finds the value inside a given EngineParameters. The slot
 * functions are made per member by templates, so code holding only an index can read and write any
 * parameter through describe, the slot function, and loadUnitValue or storeUnitValue. A
 * static_assert checks at compile time that entry i describes parameter i, which describe relies
 * on.
 */
#pragma once

#include "engine/EngineParameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace velmora
{

/** Where a parameter's unit value lives: exactly one of the three is set. */
struct UnitSlot
{
    // Raw pointers into one EngineParameters object, valid only as long as that object is.
    RelaxedAtomic<bool>* flag = nullptr;
    RelaxedAtomic<int32_t>* integer = nullptr;
    RelaxedAtomic<double>* real = nullptr;
};

/** The member's value as a double, whatever its type (flags read 0 or 1). */
inline double loadUnitValue (const UnitSlot& slot) noexcept
{
    if (slot.flag != nullptr)     return slot.flag->load() ? 1.0 : 0.0;
    if (slot.integer != nullptr)  return static_cast<double> (slot.integer->load());
    // Reached when neither flag nor integer is set, so real must be set here.
    return slot.real->load();
}

/** Stores a unit value into the member: flags are on unless 0, integers saturate at
    their range and take NaN as 0. */
inline void storeUnitValue (const UnitSlot& slot, double value) noexcept
{
    // Both ends convert exactly to double, so the clamped value always fits int32_t before the
    // cast: 3e9 stores 2147483647, and -1.5 truncates toward zero to -1.
    constexpr auto lowestInt = static_cast<double> (std::numeric_limits<int32_t>::min());
    constexpr auto highestInt = static_cast<double> (std::numeric_limits<int32_t>::max());

    // NaN compares unequal to 0, so a flag stores NaN as on.
    if (slot.flag != nullptr)
        *slot.flag = value != 0.0;
    else if (slot.integer != nullptr)
        *slot.integer = std::isnan (value) ? 0 : static_cast<int32_t> (std::clamp (value, lowestInt, highestInt));
    else
        *slot.real = value;
}

/** How a normalised value (0 to 1) becomes the unit value and back. */
enum class MappingKind
{
    flag,                 // on above 0.5
    affine,               // v * scale + offset, back in double precision
    affineFloatInverse,   // v * scale + offset, back in single precision
    stepped,              // x + 0.5 truncated, x = v * scale in single precision
    crossover             // 16 Hz * 10^(v R), R = log10 (20000 / 16) at single precision
};

/** Everything about one parameter: its mapping, its unit range and default, the name
    a host shows and the attribute the state stores it under. */
struct ParameterDescriptor
{
    // Must equal the entry's position in parameterTable, which tableIsInHostOrder checks.
    ParameterIndex index;
    MappingKind mapping;
    // For affine mappings lowest is offset and highest is offset + scale, so ratio's 99 and 1 give
    // 1 .. 100.
    double scale;
    double offset;
    double lowest;
    double highest;
    double defaultValue;
    const char* hostName;
    const char* stateAttribute;
    // Returns where this parameter's value lives inside the given EngineParameters; made by
    // parameterslots::single or band.
    UnitSlot (*slot) (EngineParameters&);
};

namespace parameterslots
{
    // Overloading on the member's atomic type picks which UnitSlot field is set, so every slot
    // made here has exactly one.
    inline UnitSlot of (RelaxedAtomic<bool>& m) noexcept    { UnitSlot s; s.flag = &m; return s; }
    inline UnitSlot of (RelaxedAtomic<int32_t>& m) noexcept { UnitSlot s; s.integer = &m; return s; }
    inline UnitSlot of (RelaxedAtomic<double>& m) noexcept  { UnitSlot s; s.real = &m; return s; }

    // member is a pointer to a RelaxedAtomic member; each instantiation is a function of its own,
    // whose address fits ParameterDescriptor::slot.
    template <auto member>
    UnitSlot single (EngineParameters& p) noexcept { return of (p.*member); }

    // member points to an array of atomics and element picks one: band<&P::gainDb, 3> gives the
    // band 3 makeup gain, while element 0 of gainDb is the output gain.
    template <auto member, size_t element>
    UnitSlot band (EngineParameters& p) noexcept { return of ((p.*member)[element]); }
} // namespace parameterslots

namespace parameterdescriptors
{
    using Slot = UnitSlot (*) (EngineParameters&);

    constexpr ParameterDescriptor flag (ParameterIndex i, bool on, const char* name, const char* attribute, Slot slot)
    {
        // Range 0 .. 1 with scale 1 and offset 0; the default is 1 or 0, taken from on.
        return { i, MappingKind::flag, 1.0, 0.0, 0.0, 1.0, on ? 1.0 : 0.0, name, attribute, slot };
    }

    constexpr ParameterDescriptor affine (ParameterIndex i, double scale, double offset, double unitDefault,
                                          const char* name, const char* attribute, Slot slot,
                                          MappingKind kind = MappingKind::affine)
    {
        // Threshold's scale 60 and offset -60 give -60 .. 0; unitDefault is stored as given and
        // not checked against that range.
        return { i, kind, scale, offset, offset, offset + scale, unitDefault, name, attribute, slot };
    }

    constexpr ParameterDescriptor stepped (ParameterIndex i, int steps, int unitDefault,
                                           const char* name, const char* attribute, Slot slot)
    {
        const auto highest = static_cast<double> (steps);
        // Range 0 .. steps: fxListen's 4 gives 0 .. 4, and fxMode's 1 gives 0 .. 1. The default is
        // an enumerator's value, such as monitorLR.
        return { i, MappingKind::stepped, highest, 0.0, 0.0, highest, static_cast<double> (unitDefault), name, attribute, slot };
    }

    constexpr ParameterDescriptor crossover (ParameterIndex i, double unitDefault, const char* name,
                                             const char* attribute, Slot slot)
    {
        // Both crossovers share the range 16 .. 20000 Hz; limits::crossoverHz can lower the top
        // further for low filter rates.
        return { i, MappingKind::crossover, 1.0, 0.0, 16.0, 20000.0, unitDefault, name, attribute, slot };
    }
} // namespace parameterdescriptors

/** The 52 parameters, in host order; each is described here and nowhere else. */
inline constexpr std::array<ParameterDescriptor, numParameters> parameterTable = []
{
    using namespace parameterdescriptors;
    using parameterslots::single;
    using parameterslots::band;
    using P = EngineParameters;
    // Shorthand for the three attack entries, whose inverse mapping runs in single precision.
    constexpr auto floatInverse = MappingKind::affineFloatInverse;

    // Entries go in ParameterIndex order, which the static_assert below checks. Each band's
    // entries differ only in index, names and element. The three style entries share one host
    // name, and gainDb's four elements cover the output gain and the three makeup gains.
    return std::array<ParameterDescriptor, numParameters> {{
        flag (fxBypass, false, "Bypass", "fxBypass", single<&P::bypass>),

        affine (fxRatio1, 99.0, 1.0, 1.0, "Ratio Band 1", "fxRatio1", band<&P::ratio, 0>),
        affine (fxRatio2, 99.0, 1.0, 1.0, "Ratio Band 2", "fxRatio2", band<&P::ratio, 1>),
        affine (fxRatio3, 99.0, 1.0, 1.0, "Ratio Band 3", "fxRatio3", band<&P::ratio, 2>),

        affine (fxThreshold1, 60.0, -60.0, 0.0, "Threshold Band 1", "fxThreshold1", band<&P::thresholdDb, 0>),
        affine (fxThreshold2, 60.0, -60.0, 0.0, "Threshold Band 2", "fxThreshold2", band<&P::thresholdDb, 1>),
        affine (fxThreshold3, 60.0, -60.0, 0.0, "Threshold Band 3", "fxThreshold3", band<&P::thresholdDb, 2>),

        stepped (fxKnee11, 100, 0, "Knee1 Band 1", "fxKnee11", band<&P::knee1, 0>),
        stepped (fxKnee21, 100, 0, "Knee2 Band 1", "fxKnee21", band<&P::knee2, 0>),
        stepped (fxKnee12, 100, 0, "Knee1 Band 2", "fxKnee12", band<&P::knee1, 1>),
        stepped (fxKnee22, 100, 0, "Knee2 Band 2", "fxKnee22", band<&P::knee2, 1>),
        stepped (fxKnee13, 100, 0, "Knee1 Band 3", "fxKnee13", band<&P::knee1, 2>),
        stepped (fxKnee23, 100, 0, "Knee2 Band 3", "fxKnee23", band<&P::knee2, 2>),

        affine (fxAttack1, 1000.0, 0.0, 40.0, "Attack Band 1", "fxAttack1", band<&P::attackMs, 0>, floatInverse),
        affine (fxAttack2, 1000.0, 0.0, 40.0, "Attack Band 2", "fxAttack2", band<&P::attackMs, 1>, floatInverse),
        affine (fxAttack3, 1000.0, 0.0, 40.0, "Attack Band 3", "fxAttack3", band<&P::attackMs, 2>, floatInverse),

        affine (fxRelease1, 4999.0, 1.0, 250.0, "Release Band 1", "fxRelease1", band<&P::releaseMs, 0>),
        affine (fxRelease2, 4999.0, 1.0, 250.0, "Release Band 2", "fxRelease2", band<&P::releaseMs, 1>),
        affine (fxRelease3, 4999.0, 1.0, 250.0, "Release Band 3", "fxRelease3", band<&P::releaseMs, 2>),

        flag (fxAutoAttack1, false, "Auto Attack Band 1", "fxAutoAttack1", band<&P::autoAttack, 0>),
        flag (fxAutoAttack2, false, "Auto Attack Band 2", "fxAutoAttack2", band<&P::autoAttack, 1>),
        flag (fxAutoAttack3, false, "Auto Attack Band 3", "fxAutoAttack3", band<&P::autoAttack, 2>),

        flag (fxAutoRelease1, true, "Auto Release Band 1", "fxAutoRelease1", band<&P::autoRelease, 0>),
        flag (fxAutoRelease2, true, "Auto Release Band 2", "fxAutoRelease2", band<&P::autoRelease, 1>),
        flag (fxAutoRelease3, true, "Auto Release Band 3", "fxAutoRelease3", band<&P::autoRelease, 2>),

        crossover (fxFreqCO1, 120.0, "Crossover Freq 1", "fxFreqCO1", single<&P::crossoverFreq1>),
        crossover (fxFreqCO2, 2500.0, "Crossover Freq 2", "fxFreqCO2", single<&P::crossoverFreq2>),

        // The output gain has no host name.
        affine (fxVolGain, 36.0, -18.0, 0.0, "", "fxVolGain", band<&P::gainDb, 0>),
        affine (fxVolGainBand1, 36.0, -18.0, 0.0, "Makeup Gain Band 1", "fxVolGainBand1", band<&P::gainDb, 1>),
        affine (fxVolGainBand2, 36.0, -18.0, 0.0, "Makeup Gain Band 2", "fxVolGainBand2", band<&P::gainDb, 2>),
        affine (fxVolGainBand3, 36.0, -18.0, 0.0, "Makeup Gain Band 3", "fxVolGainBand3", band<&P::gainDb, 3>),

        stepped (fxMode1, 1, variableLink, "Processing Mode Band 1", "fxMode1", band<&P::processingMode, 0>),
        stepped (fxMode2, 1, variableLink, "Processing Mode Band 2", "fxMode2", band<&P::processingMode, 1>),
        stepped (fxMode3, 1, variableLink, "Processing Mode Band 3", "fxMode3", band<&P::processingMode, 2>),

        flag (fxEnaAB, false, "AB", "fxEnaAB", single<&P::setBActive>),

        stepped (fxStyle1, 1, feedbackStyle, "Compressor Style", "fxStyle1", band<&P::compressorStyle, 0>),
        stepped (fxStyle2, 1, feedbackStyle, "Compressor Style", "fxStyle2", band<&P::compressorStyle, 1>),
        stepped (fxStyle3, 1, feedbackStyle, "Compressor Style", "fxStyle3", band<&P::compressorStyle, 2>),

        stepped (fxListen, 4, monitorLR, "Monitor Mode", "fxListen", single<&P::monitorMode>),
        stepped (fxUpsampling, 4, upsamplingAuto, "Upsampling Factor", "fxUpsampling", single<&P::upsampling>),

        flag (fxSolo1, false, "Solo Band 1", "fxSolo1", band<&P::solo, 0>),
        flag (fxSolo2, false, "Solo Band 2", "fxSolo2", band<&P::solo, 1>),
        flag (fxSolo3, false, "Solo Band 3", "fxSolo3", band<&P::solo, 2>),

        stepped (fxEna1, 5, bandModeOff, "Enable Band 1", "fxEna1", band<&P::bandEnable, 0>),
        stepped (fxEna2, 5, bandModeOff, "Enable Band 2", "fxEna2", band<&P::bandEnable, 1>),
        stepped (fxEna3, 5, bandModeOff, "Enable Band 3", "fxEna3", band<&P::bandEnable, 2>),

        affine (fxLink1, 1.0, 0.0, 0.0, "Sidechain Linking Band 1", "fxLink1", band<&P::sidechainLink, 0>),
        affine (fxLink2, 1.0, 0.0, 0.0, "Sidechain Linking Band 2", "fxLink2", band<&P::sidechainLink, 1>),
        affine (fxLink3, 1.0, 0.0, 0.0, "Sidechain Linking Band 3", "fxLink3", band<&P::sidechainLink, 2>),

        stepped (fxGR1, 2, grScale6dB, "Gain Reduction Scale Band 1", "fxGR1", band<&P::grScale, 0>),
        stepped (fxGR2, 2, grScale6dB, "Gain Reduction Scale Band 2", "fxGR2", band<&P::grScale, 1>),
        stepped (fxGR3, 2, grScale6dB, "Gain Reduction Scale Band 3", "fxGR3", band<&P::grScale, 2>)
    }};
}();

constexpr bool tableIsInHostOrder() noexcept
{
    // Evaluated at compile time by the static_assert below: an entry out of place, or one missing
    // and left zeroed, makes it false.
    for (size_t i = 0; i < parameterTable.size(); ++i)
        if (parameterTable[i].index != static_cast<int> (i))
            return false;

    return true;
}

static_assert (tableIsInHostOrder(), "entry i of the parameter table describes parameter i");

// describe requires an index for which this holds: it indexes the table unchecked, and a negative
// index cast to size_t lands far outside it.
constexpr bool isParameterIndex (int index) noexcept
{
    return index >= 0 && index < numParameters;
}

/** The descriptor of a parameter index (which must be one). */
constexpr const ParameterDescriptor& describe (int index) noexcept
{
    // Being constexpr, describe can be used in static_asserts and other compile-time code with a
    // literal index.
    return parameterTable[static_cast<size_t> (index)];
}

} // namespace velmora
