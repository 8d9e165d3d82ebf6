#pragma once

#include "engine/DetectorMath.h"
#include "engine/EngineSettings.h"
#include "engine/ParameterLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmora
{

struct LaneGain
{
    double gain = 1.0;
    double reductionDb = 0.0;
};

/** Detector and gain computer of one lane of one band (left or mid, right or side).

    Levels are powers: a lane sample x counts as 2 x^2, so that sqrt (p / 2) is its
    magnitude. The envelope rises with the attack, holds for about 10 ms once the level
    stops rising, then falls with the release; "Auto" times follow how much of the last
    20 s the band spent compressing (levelAverage, 0 to 5) and how deep it compresses.
*/
struct LaneDetector
{
    double envelopeOut = 0.0;
    double mainEnvelope = 0.0;
    double feedbackEnvelope = 0.0;
    double amplitudeEnvelope = 0.0;
    double levelAverage = 0.0;

    /** holdIdle, holdRising while the level rises, then counting down from holdSamples
        to holdEnding, where the release starts. */
    int32_t holdCounter = holdIdle;
    double previousOutput = 0.0;
    double autoAttackTime = autoAttackMax;   // ms
    double autoReleaseTime = autoReleaseMin; // s
    double autoReleaseCoefficient = 0.0;

    /** The gain last computed and the amplitude it was computed for: the envelope
        stands still through every hold and steady state, and the same amplitude on the
        same curve gives the same gain. */
    double cachedAmplitude = noCachedAmplitude;

    /** The magnitude sqrt (e / 2) of the envelope e it was last taken of: through a hold
        the envelope stands still, and its square root need not be taken again. */
    double magnitude = 0.0;
    double magnitudeOf = noCachedAmplitude;
    LaneGain cachedGain;

    /** Forgets the cached gain (the curve may have changed). */
    void forgetCachedGain() noexcept { cachedAmplitude = noCachedAmplitude; }

    /** Back to silence; the automatic release coefficient is kept. */
    void reset() noexcept
    {
        const auto keptCoefficient = autoReleaseCoefficient;
        *this = LaneDetector {};
        autoReleaseCoefficient = keptCoefficient;
    }

    //==============================================================================
    static constexpr double logOnePercent = -4.6051702;  // the filters fall to 1 % in their time
    static constexpr double compressingLevel = 5.0;
    static constexpr double autoReleaseGrScale = 0.25;
    static constexpr double autoAttackSlope = -0.8;
    static constexpr double autoReleaseMin = 0.5, autoReleaseMax = 5.0;   // s
    static constexpr double autoAttackMin = 0.0, autoAttackMax = 20.0;    // ms
    static constexpr double feedforwardReleaseDivisor = 10.0;
    static constexpr double silenceDb = -144.0;
    static constexpr double noCachedAmplitude = -1.0;   // amplitudes are never negative

    static constexpr int32_t holdIdle = 0, holdRising = 1, holdEnding = 2;

    /** Gain changes beyond these are held there: a curve from a restored state can ask
        for any amount, and the output must stay finite and bounded. */
    static constexpr double lowestGainDb = -300.0, highestGainDb = 60.0;

    static constexpr double nepersPerDb = 0.115129254;
};

/** How one band is set up for the current sample. */
struct BandControl
{
    bool autoAttack = false;
    bool autoRelease = false;
    bool feedback = false;
    double attackCoefficient = 0.0;
    double releaseCoefficient = 0.0;
};

/** The automatic attack time a falling level sets: 20 - 0.8 A^2 ms (20 ms without auto attack). */
inline double autoAttackTimeWhileFalling (const LaneDetector& d, const BandControl& band) noexcept
{
    using D = LaneDetector;
    return band.autoAttack ? D::autoAttackMax + D::autoAttackSlope * d.levelAverage * d.levelAverage
                           : D::autoAttackMax;
}

/** The envelope the lane follows, and its amplitude envelope (instant rise, 14 ms fall). */
inline void advanceAmplitude (LaneDetector& d, const BandControl& band, const EngineSettings& s) noexcept
{
    // Both choices here (the envelope to follow, and whether the amplitude envelope
    // rises or releases) are maxima: which side wins follows the signal, and a maximum
    // costs no branch to guess.
    // They give the values the comparisons gave: for 0 <= c < 1, c (a - v) + v lies
    // on the same side of v as a does.
    const auto e = band.feedback ? std::max (d.mainEnvelope, d.feedbackEnvelope) : d.mainEnvelope;
    d.envelopeOut = e;

    if (e != d.magnitudeOf)
    {
        d.magnitude = std::sqrt (e * 0.5);
        d.magnitudeOf = e;
    }

    const auto v = d.magnitude;
    d.amplitudeEnvelope = std::max (v, s.amplitudeReleaseCoefficient * (d.amplitudeEnvelope - v) + v);
}

/** One sub-sample of a lane's envelopes, up to its amplitude envelope. peak is the
    lane's detector power after the lookahead peak; previousReductionDb the lane's gain
    reduction of the previous sub-sample (it sets the automatic release time). */
inline void advanceLaneEnvelope (LaneDetector& d, double peak, double previousReductionDb,
                                 const BandControl& band, const GainCurve& curve,
                                 const EngineSettings& s) noexcept
{
    using D = LaneDetector;

    const auto level = peak > curve.knee1StartPower ? peak : curve.knee1StartPower;

    // Deep in a hold (most steps of a band that keeps rising) nothing moves but the
    // counter and the automatic attack time.
    if (level <= d.envelopeOut && d.holdCounter > D::holdEnding)
    {
        --d.holdCounter;
        d.autoAttackTime = autoAttackTimeWhileFalling (d, band);
        advanceAmplitude (d, band, s);
        return;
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
        d.holdCounter = D::holdRising;
        d.autoReleaseTime = band.autoRelease ? D::autoReleaseGrScale * std::abs (previousReductionDb) + d.levelAverage
                                             : D::autoReleaseMin;
    }
    else
    {
        if (d.holdCounter == D::holdRising)
            d.holdCounter = s.holdSamples;

        if (d.holdCounter == D::holdEnding)
        {
            d.holdCounter = D::holdIdle;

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
        d.autoAttackTime = autoAttackTimeWhileFalling (d, band);
    }

    if (d.holdCounter >= D::holdEnding)
    {
        --d.holdCounter;
    }
    else
    {
        d.mainEnvelope = main * (d.mainEnvelope - level) + level;
        if (band.feedback)
            d.feedbackEnvelope = slow * (d.feedbackEnvelope - level) + level;
        const auto flag = peak > curve.compressingPower ? D::compressingLevel : 0.0;
        d.levelAverage = s.levelAverageCoefficient * (d.levelAverage - flag) + flag;
    }

    advanceAmplitude (d, band, s);
}

//==============================================================================
// The steps from a lane's amplitude envelope to its gain, one function each, so that
// a caller with several lanes can take each step for all of them before the next:
// the lanes' chains of long-latency calls then overlap.

/** Whether the amplitude moved by more than `tolerance` (a fraction of the amplitude the
    gain was computed for) since its gain was computed; by any amount for 0. */
inline bool laneGainIsStale (const LaneDetector& d, double tolerance = 0.0) noexcept
{
    return std::abs (d.amplitudeEnvelope - d.cachedAmplitude) > tolerance * d.cachedAmplitude;
}

inline double levelDbOfAmplitude (double amplitude) noexcept
{
    using D = LaneDetector;
    static_assert (D::silenceDb == detectormath::silenceDb);
    return detectormath::levelDbOf (amplitude);
}

inline double reductionDbAtLevel (double levelDb, const GainCurve& curve) noexcept
{
    using D = LaneDetector;
    return limits::hold (curve.getOutput (levelDb) - levelDb, D::lowestGainDb, D::highestGainDb, 0.0);
}

inline void storeLaneGain (LaneDetector& d, double reductionDb) noexcept
{
    d.cachedAmplitude = d.amplitudeEnvelope;
    d.cachedGain = { detectormath::gainOfDb (reductionDb, LaneDetector::nepersPerDb), reductionDb };
}

/** One sub-sample of the gain computer for one lane (see advanceLaneEnvelope). */
inline LaneGain computeLaneGain (LaneDetector& d, double peak, double previousReductionDb,
                                 const BandControl& band, const GainCurve& curve,
                                 const EngineSettings& s) noexcept
{
    advanceLaneEnvelope (d, peak, previousReductionDb, band, curve, s);

    if (laneGainIsStale (d))
        storeLaneGain (d, reductionDbAtLevel (levelDbOfAmplitude (d.amplitudeEnvelope), curve));

    return d.cachedGain;
}

} // namespace velmora
