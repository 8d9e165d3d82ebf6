#pragma once

#include "engine/RelaxedAtomic.h"

#include <array>
#include <cstdint>

namespace velmora
{

/** The automatable parameters in host order; each enumerator is named after the
    identifier the state chunk stores it under. */
enum ParameterIndex : int
{
    fxBypass = 0,
    fxRatio1, fxRatio2, fxRatio3,
    fxThreshold1, fxThreshold2, fxThreshold3,
    fxKnee11, fxKnee21, fxKnee12, fxKnee22, fxKnee13, fxKnee23,
    fxAttack1, fxAttack2, fxAttack3,
    fxRelease1, fxRelease2, fxRelease3,
    fxAutoAttack1, fxAutoAttack2, fxAutoAttack3,
    fxAutoRelease1, fxAutoRelease2, fxAutoRelease3,
    fxFreqCO1, fxFreqCO2,
    fxVolGain,
    fxVolGainBand1, fxVolGainBand2, fxVolGainBand3,
    fxMode1, fxMode2, fxMode3,
    fxEnaAB,
    fxStyle1, fxStyle2, fxStyle3,
    fxListen,
    fxUpsampling,
    fxSolo1, fxSolo2, fxSolo3,
    fxEna1, fxEna2, fxEna3,
    fxLink1, fxLink2, fxLink3,
    fxGR1, fxGR2, fxGR3,
    numParameters
};

static_assert (numParameters == 52, "the host sees exactly 52 parameters");

/** Values of the two change markers besides a ParameterIndex. */
enum ChangeMarker : int
{
    noParameterChanged = -1,
    severalParametersChanged = 52
};

enum UpsamplingSetting : int32_t
{
    upsamplingOff = 0,
    upsampling2x,
    upsampling4x,
    upsampling8x,
    upsamplingAuto
};

enum BandMode : int32_t
{
    bandModeOff = 0,
    bandModeLR,
    bandModeL,
    bandModeR,
    bandModeM,
    bandModeS
};

enum MonitorMode : int32_t
{
    monitorLR = 0,
    monitorL,
    monitorR,
    monitorM,
    monitorS
};

enum ProcessingMode : int32_t
{
    variableLink = 0,
    highestLink = 1
};

enum CompressorStyle : int32_t
{
    feedforwardStyle = 0,
    feedbackStyle = 1
};

enum GRScale : int32_t
{
    grScale6dB = 0,
    grScale12dB,
    grScale18dB
};

/** Slots of the shared meter values: peaks are linear magnitudes, gain reductions
    non-negative dB; -1 means "read, no new value since". */
enum MeterSlot : int
{
    meterOutputLeft = 0,
    meterOutputRight,
    meterBandPeakLeft1, meterBandPeakLeft2, meterBandPeakLeft3,
    meterBandPeakRight1, meterBandPeakRight2, meterBandPeakRight3,
    meterGainReductionLeft1, meterGainReductionLeft2, meterGainReductionLeft3,
    meterGainReductionRight1, meterGainReductionRight2, meterGainReductionRight3,
    numMeterSlots
};

static_assert (numMeterSlots == 14, "fourteen meter values");

constexpr int numBands = 3;

/** The 52 parameters in unit form, the two change markers and the meter values: what
    the engine reads and writes while other threads change it, so every value is a
    RelaxedAtomic. The processor's ParameterModel adds the host's view (normalised
    values, names) on top.

    Nothing is clamped here: the engine holds what it reads to the ranges in which its
    filters stay stable. Array element b of a per-band member belongs to band b + 1.
*/
struct EngineParameters
{
    EngineParameters() = default;
    virtual ~EngineParameters() = default;

    EngineParameters (const EngineParameters&) = delete;
    EngineParameters& operator= (const EngineParameters&) = delete;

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
};

} // namespace velmora
