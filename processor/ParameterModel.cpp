#include "processor/ParameterModel.h"

#include <cmath>
#include <limits>

namespace velmora
{

namespace
{
    constexpr bool isFlagSet (float v) noexcept        { return v > 0.5f; }
    constexpr float flagValue (bool on) noexcept       { return on ? 1.0f : 0.0f; }

    bool inRange (int index, int first, int last) noexcept { return index >= first && index <= last; }

    size_t bandOf (int index, int first) noexcept { return static_cast<size_t> (index - first); }

    /** The knee parameters interleave by band: first knee, second knee, next band. */
    size_t kneeBandOf (int index) noexcept { return static_cast<size_t> ((index - fxKnee11) / 2); }
    bool isFirstKnee (int index) noexcept  { return ((index - fxKnee11) % 2) == 0; }

    double crossoverFromNormalised (float v, double logRange) noexcept
    {
        return 16.0 * std::pow (10.0, static_cast<double> (v) * logRange);
    }

    float normalisedFromCrossover (double frequency, double logRange) noexcept
    {
        return static_cast<float> (std::log10 (frequency * 0.0625) / logRange);
    }

    const char* const hostNames[numParameters] =
    {
        "Bypass",
        "Ratio Band 1", "Ratio Band 2", "Ratio Band 3",
        "Threshold Band 1", "Threshold Band 2", "Threshold Band 3",
        "Knee1 Band 1", "Knee2 Band 1", "Knee1 Band 2", "Knee2 Band 2", "Knee1 Band 3", "Knee2 Band 3",
        "Attack Band 1", "Attack Band 2", "Attack Band 3",
        "Release Band 1", "Release Band 2", "Release Band 3",
        "Auto Attack Band 1", "Auto Attack Band 2", "Auto Attack Band 3",
        "Auto Release Band 1", "Auto Release Band 2", "Auto Release Band 3",
        "Crossover Freq 1", "Crossover Freq 2",
        "",
        "Makeup Gain Band 1", "Makeup Gain Band 2", "Makeup Gain Band 3",
        "Processing Mode Band 1", "Processing Mode Band 2", "Processing Mode Band 3",
        "AB",
        "Compressor Style", "Compressor Style", "Compressor Style",
        "Monitor Mode",
        "Upsampling Factor",
        "Solo Band 1", "Solo Band 2", "Solo Band 3",
        "Enable Band 1", "Enable Band 2", "Enable Band 3",
        "Sidechain Linking Band 1", "Sidechain Linking Band 2", "Sidechain Linking Band 3",
        "Gain Reduction Scale Band 1", "Gain Reduction Scale Band 2", "Gain Reduction Scale Band 3"
    };
} // namespace

int32_t stepToInt (float x) noexcept
{
    const float shifted = x + 0.5f;

    if (std::isnan (shifted))
        return 0;

    constexpr auto lowest = static_cast<float> (std::numeric_limits<int32_t>::min());
    constexpr auto beyondHighest = -lowest; // 2^31, the first float above the int range

    if (shifted <= lowest)
        return std::numeric_limits<int32_t>::min();

    if (shifted >= beyondHighest)
        return std::numeric_limits<int32_t>::max();

    return static_cast<int32_t> (shifted);
}

ParameterModel::ParameterModel()
    : crossoverLogRange (static_cast<double> (static_cast<float> (std::log10 (20000.0 / 16.0))))
{
    resetToDefaults();
}

void ParameterModel::resetToDefaults() noexcept
{
    bypass = false;

    for (size_t b = 0; b < numBands; ++b)
    {
        ratio[b] = 1.0;
        thresholdDb[b] = 0.0;
        knee1[b] = 0;
        knee2[b] = 0;
        attackMs[b] = 40.0;
        releaseMs[b] = 250.0;
        autoAttack[b] = false;
        autoRelease[b] = true;
        gainDb[b + 1] = 0.0;
        processingMode[b] = variableLink;
        solo[b] = false;
        bandEnable[b] = bandModeOff;
        sidechainLink[b] = 0.0;
        grScale[b] = grScale6dB;
        compressorStyle[b] = feedbackStyle;
    }

    gainDb[0] = 0.0;
    crossoverFreq1 = 120.0;
    crossoverFreq2 = 2500.0;
    setBActive = false;
    monitorMode = monitorLR;
    upsampling = upsamplingAuto;
}

void ParameterModel::setNormalisedValue (int index, float v) noexcept
{
    // NaN or infinity from a host carries no value to take: the parameter stays as it
    // was, as it does for such a value in a restored state.
    if (! std::isfinite (v))
        return;

    const auto wide = static_cast<double> (v);

    if (index == fxBypass)                                   bypass = isFlagSet (v);
    else if (inRange (index, fxRatio1, fxRatio3))            ratio[bandOf (index, fxRatio1)] = wide * 99.0 + 1.0;
    else if (inRange (index, fxThreshold1, fxThreshold3))    thresholdDb[bandOf (index, fxThreshold1)] = wide * 60.0 - 60.0;
    else if (inRange (index, fxKnee11, fxKnee23))            (isFirstKnee (index) ? knee1 : knee2)[kneeBandOf (index)] = stepToInt (v * 100.0f);
    else if (inRange (index, fxAttack1, fxAttack3))          attackMs[bandOf (index, fxAttack1)] = wide * 1000.0;
    else if (inRange (index, fxRelease1, fxRelease3))        releaseMs[bandOf (index, fxRelease1)] = wide * 4999.0 + 1.0;
    else if (inRange (index, fxAutoAttack1, fxAutoAttack3))  autoAttack[bandOf (index, fxAutoAttack1)] = isFlagSet (v);
    else if (inRange (index, fxAutoRelease1, fxAutoRelease3)) autoRelease[bandOf (index, fxAutoRelease1)] = isFlagSet (v);
    else if (index == fxFreqCO1)                             crossoverFreq1 = crossoverFromNormalised (v, crossoverLogRange);
    else if (index == fxFreqCO2)                             crossoverFreq2 = crossoverFromNormalised (v, crossoverLogRange);
    else if (inRange (index, fxVolGain, fxVolGainBand3))     gainDb[bandOf (index, fxVolGain)] = wide * 36.0 - 18.0;
    else if (inRange (index, fxMode1, fxMode3))              processingMode[bandOf (index, fxMode1)] = stepToInt (v);
    else if (index == fxEnaAB)                               setBActive = isFlagSet (v);
    else if (inRange (index, fxStyle1, fxStyle3))            compressorStyle[bandOf (index, fxStyle1)] = stepToInt (v);
    else if (index == fxListen)                              monitorMode = stepToInt (v * 4.0f);
    else if (index == fxUpsampling)                          upsampling = stepToInt (v * 4.0f);
    else if (inRange (index, fxSolo1, fxSolo3))              solo[bandOf (index, fxSolo1)] = isFlagSet (v);
    else if (inRange (index, fxEna1, fxEna3))                bandEnable[bandOf (index, fxEna1)] = stepToInt (v * 5.0f);
    else if (inRange (index, fxLink1, fxLink3))              sidechainLink[bandOf (index, fxLink1)] = wide;
    else if (inRange (index, fxGR1, fxGR3))                  grScale[bandOf (index, fxGR1)] = stepToInt (v + v);

    noteChange (index);
}

float ParameterModel::getNormalisedValue (int index) const noexcept
{
    if (index == fxBypass)                                   return flagValue (bypass);
    if (inRange (index, fxRatio1, fxRatio3))                 return static_cast<float> ((ratio[bandOf (index, fxRatio1)] - 1.0) / 99.0);
    if (inRange (index, fxThreshold1, fxThreshold3))         return static_cast<float> ((thresholdDb[bandOf (index, fxThreshold1)] + 60.0) / 60.0);
    if (inRange (index, fxKnee11, fxKnee23))                 return static_cast<float> ((isFirstKnee (index) ? knee1 : knee2)[kneeBandOf (index)].load()) / 100.0f;
    if (inRange (index, fxAttack1, fxAttack3))               return static_cast<float> (attackMs[bandOf (index, fxAttack1)].load()) / 1000.0f;
    if (inRange (index, fxRelease1, fxRelease3))             return static_cast<float> ((releaseMs[bandOf (index, fxRelease1)] - 1.0) / 4999.0);
    if (inRange (index, fxAutoAttack1, fxAutoAttack3))       return flagValue (autoAttack[bandOf (index, fxAutoAttack1)]);
    if (inRange (index, fxAutoRelease1, fxAutoRelease3))     return flagValue (autoRelease[bandOf (index, fxAutoRelease1)]);
    if (index == fxFreqCO1)                                  return normalisedFromCrossover (crossoverFreq1, crossoverLogRange);
    if (index == fxFreqCO2)                                  return normalisedFromCrossover (crossoverFreq2, crossoverLogRange);
    if (inRange (index, fxVolGain, fxVolGainBand3))          return static_cast<float> ((gainDb[bandOf (index, fxVolGain)] + 18.0) / 36.0);
    if (inRange (index, fxMode1, fxMode3))                   return static_cast<float> (processingMode[bandOf (index, fxMode1)].load());
    if (index == fxEnaAB)                                    return flagValue (setBActive);
    if (inRange (index, fxStyle1, fxStyle3))                 return static_cast<float> (compressorStyle[bandOf (index, fxStyle1)].load());
    if (index == fxListen)                                   return static_cast<float> (monitorMode.load()) * 0.25f;
    if (index == fxUpsampling)                               return static_cast<float> (upsampling.load()) * 0.25f;
    if (inRange (index, fxSolo1, fxSolo3))                   return flagValue (solo[bandOf (index, fxSolo1)]);
    if (inRange (index, fxEna1, fxEna3))                     return static_cast<float> (bandEnable[bandOf (index, fxEna1)].load()) / 5.0f;
    if (inRange (index, fxLink1, fxLink3))                   return static_cast<float> (sidechainLink[bandOf (index, fxLink1)].load());
    if (inRange (index, fxGR1, fxGR3))                       return static_cast<float> (grScale[bandOf (index, fxGR1)].load()) * 0.5f;

    return 0.0f;
}

juce::String ParameterModel::getHostName (int index)
{
    if (! juce::isPositiveAndBelow (index, static_cast<int> (numParameters)))
        return {};

    return hostNames[index];
}

float ParameterModel::getDefaultNormalisedValue (int index) const noexcept
{
    if (inRange (index, fxThreshold1, fxThreshold3))     return 1.0f;
    if (inRange (index, fxAttack1, fxAttack3))           return 0.04f;
    if (inRange (index, fxRelease1, fxRelease3))         return 0.049809963f;
    if (inRange (index, fxAutoRelease1, fxAutoRelease3)) return 1.0f;
    if (index == fxFreqCO1)                              return static_cast<float> (std::log10 (7.5) / crossoverLogRange);
    if (index == fxFreqCO2)                              return static_cast<float> (std::log10 (156.25) / crossoverLogRange);
    if (inRange (index, fxVolGain, fxVolGainBand3))      return 0.5f;
    if (inRange (index, fxStyle1, fxStyle3))             return 1.0f;
    if (index == fxUpsampling)                           return 1.0f;

    return 0.0f;
}

void ParameterModel::noteChange (int index) noexcept
{
    const auto nextMarker = [index] (int32_t marker)
    {
        return (marker == noParameterChanged || marker == index) ? index : int32_t { severalParametersChanged };
    };

    changedParameterForAlgo.update (nextMarker);
    changedParameterForEditor.update (nextMarker);
}

void ParameterModel::clearChangedParameterForEditor() noexcept
{
    if (changedParameterForAlgo == noParameterChanged)
        changedParameterForEditor = noParameterChanged;
}

void ParameterModel::markAllParametersChanged() noexcept
{
    changedParameterForAlgo = severalParametersChanged;
    changedParameterForEditor = severalParametersChanged;
}

} // namespace velmora
