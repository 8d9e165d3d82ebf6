#pragma once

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

} // namespace velmora
