#pragma once

#include "engine/BandDetector.h"

#include <algorithm>
#include <cmath>

namespace velmora::test
{

/*  The gain computer of one lane written plainly, one branch per case and no vectors:
    the formulas as they read, against which the engine's detector is checked. */

struct PlainLaneGain
{
    double gain = 1.0;
    double reductionDb = 0.0;
};

/** The state of one lane; the constants are the engine's. */
struct PlainLaneDetector
{
    double envelopeOut = 0.0;
    double mainEnvelope = 0.0;
    double feedbackEnvelope = 0.0;
    double amplitudeEnvelope = 0.0;
    double levelAverage = 0.0;
    int32_t holdCounter = 0;
    double autoAttackTime = LaneDetector::autoAttackMax;   // ms
    double autoReleaseTime = LaneDetector::autoReleaseMin; // s
    double autoReleaseCoefficient = 0.0;
};

/** One sub-sample of the gain computer for one lane. peak is the lane's detector
    power after the lookahead peak; previousReductionDb the lane's gain reduction of
    the previous sub-sample (it sets the automatic release time). */
inline PlainLaneGain computePlainLaneGain (PlainLaneDetector& d, double peak, double previousReductionDb,
                                           const BandControl& band, const GainCurve& curve,
                                           const EngineSettings& s) noexcept
{
    using D = LaneDetector;

    auto level = curve.knee1StartPower;
    auto flag = 0.0;

    if (peak > curve.knee1StartPower)
    {
        level = peak;
        flag = D::compressingLevel;
    }

    double main = 0.0, slow = 0.0;   // the coefficients of the main and the feedback envelope

    if (level > d.envelopeOut)
    {
        if (band.autoAttack)
        {
            const auto t = std::clamp (d.autoAttackTime, D::autoAttackMin, D::autoAttackMax);
            main = t > 0.0 ? std::exp (D::logOnePercent * s.samplePeriodMs / t) : 0.0;
        }
        else
        {
            main = band.attackCoefficient;
        }

        slow = band.autoRelease ? d.autoReleaseCoefficient : band.releaseCoefficient;
        d.holdCounter = 1;
        d.autoReleaseTime = band.autoRelease ? D::autoReleaseGrScale * std::abs (previousReductionDb) + d.levelAverage
                                             : D::autoReleaseMin;
    }
    else
    {
        if (d.holdCounter == 1)
            d.holdCounter = s.holdSamples;

        if (d.holdCounter == 2)
        {
            d.holdCounter = 0;

            if (band.autoRelease)
            {
                auto t = std::clamp (d.autoReleaseTime, D::autoReleaseMin, D::autoReleaseMax);
                if (! band.feedback)
                    t /= D::feedforwardReleaseDivisor;
                d.autoReleaseCoefficient = std::exp (D::logOnePercent * s.samplePeriod / t);
            }
        }

        const auto release = band.autoRelease ? d.autoReleaseCoefficient : band.releaseCoefficient;
        main = band.feedback ? s.feedbackReleaseCoefficient : release;
        slow = release;
        d.autoAttackTime = band.autoAttack ? D::autoAttackMax + D::autoAttackSlope * d.levelAverage * d.levelAverage
                                           : D::autoAttackMax;
    }

    if (d.holdCounter >= 2)
    {
        --d.holdCounter;
    }
    else
    {
        d.mainEnvelope = main * (d.mainEnvelope - level) + level;
        if (band.feedback)
            d.feedbackEnvelope = slow * (d.feedbackEnvelope - level) + level;
        d.levelAverage = s.levelAverageCoefficient * (d.levelAverage - flag) + flag;
    }

    const auto e = (band.feedback && d.feedbackEnvelope >= d.mainEnvelope) ? d.feedbackEnvelope : d.mainEnvelope;
    d.envelopeOut = e;

    const auto v = std::sqrt (e * 0.5);
    d.amplitudeEnvelope = v > d.amplitudeEnvelope ? v : s.amplitudeReleaseCoefficient * (d.amplitudeEnvelope - v) + v;

    const auto levelDb = d.amplitudeEnvelope == 0.0 ? D::silenceDb : 20.0 * std::log10 (d.amplitudeEnvelope);
    const auto reduction = std::clamp (curve.getOutput (levelDb) - levelDb, D::lowestGainDb, D::highestGainDb);
    return { std::exp (reduction * 0.115129254), reduction };
}

} // namespace velmora::test
