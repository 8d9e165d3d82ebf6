#include "engine/SignalPath.h"

#include "engine/ParameterLimits.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace velmora
{

namespace
{
    constexpr double inputDenormalGuard = 1e-20;

    /** +80 dBFS: far above any real signal, low enough that the envelopes and the
        automatic release recover from it within their usual times. */
    constexpr double inputSampleLimit = 1.0e4;
    constexpr double sqrt2 = 1.4142135623730951;
    constexpr double gainSnapDistance = 0.01;

    /** A crossover change glides to 1 % of its distance (on a log scale) in this time,
        and lands on the target once within this distance of its logarithm. */
    constexpr double crossoverGlideTime = 0.02;        // s
    constexpr double crossoverSnapDistance = 1.0e-4;

    /** A changed curve is eased in over this time. */
    constexpr double curveFadeTime = 0.005;            // s

    double onePole (double samples) noexcept
    {
        return std::exp (LaneDetector::logOnePercent / samples);
    }

    bool sameCurve (const GainCurve& a, const GainCurve& b) noexcept
    {
        return std::memcmp (&a, &b, sizeof (GainCurve)) == 0;
    }

    /** 0 .. 1 with zero slope at both ends. */
    double smoothStep (double x) noexcept
    {
        return x * x * (3.0 - 2.0 * x);
    }

    /** Input samples that are not finite enter as silence: one NaN would otherwise stay
        in every recursive filter until the host prepares the processor again. Finite
        ones are held to +-inputSampleLimit: a burst of 1e30 would leave the detectors'
        power envelopes at 1e60, from which they take minutes to release. */
    double fromHostSample (float x) noexcept
    {
        return std::isfinite (x) ? std::clamp (static_cast<double> (x), -inputSampleLimit, inputSampleLimit) + inputDenormalGuard
                                 : inputDenormalGuard;
    }

    /** Saturates instead of overflowing to infinity. */
    float toFloat (double x) noexcept
    {
        return static_cast<float> (std::clamp (x, static_cast<double> (-FLT_MAX), static_cast<double> (FLT_MAX)));
    }

    bool isMidSide (int32_t mode) noexcept        { return mode == bandModeM || mode == bandModeS; }
    bool makesUpLeftLane (int32_t mode) noexcept  { return mode == bandModeLR || mode == bandModeL || mode == bandModeM; }
    bool makesUpRightLane (int32_t mode) noexcept { return mode == bandModeLR || mode == bandModeR || mode == bandModeS; }
    bool leftLaneIdle (int32_t mode) noexcept     { return mode == bandModeR || mode == bandModeS; }
    bool rightLaneIdle (int32_t mode) noexcept    { return mode == bandModeL || mode == bandModeM; }

    constexpr LaneGain unityGain {};

    void raiseTo (RelaxedAtomic<float>& slot, float value) noexcept
    {
        if (value > slot.load())
            slot.update ([value] (float current) { return std::max (current, value); });
    }
} // namespace

SignalPath::SignalPath (EngineParameters& p)
    : parameters (p)
{
    useLevel (canRun (Level::avx2) ? Level::avx2 : Level::plain);
    setGainStepDb (defaultGainStepDb);
}

void SignalPath::BlockMeters::note (int slot, double value) noexcept
{
    auto& m = maxima[static_cast<size_t> (slot)];
    m = std::max (m, std::abs (value));
}

//==============================================================================
void SignalPath::reset (const EngineSettings& s) noexcept
{
    currentFactor = s.oversamplingFactor;
    interpolator.reset (currentFactor);
    decimator.reset();

    crossover.reset();

    for (auto& lane : detectors)
        for (auto& d : lane)
            d.reset();

    lastRightPeak = {};

    for (auto& lane : laneGain)
        lane.fill (LaneGain {});
    gainSubSamples = 0;

    startingFresh = true;
    ring.setActiveLength (s.getRingSize());
    cursor = 0;
}

void SignalPath::snapGains (double output, const std::array<double, numBands>& makeup) noexcept
{
    outputGain = output;
    makeupGain = makeup;
}

void SignalPath::adoptOversampling (const EngineSettings& s) noexcept
{
    // A new factor means a new phase length: the interpolator and decimator start
    // afresh rather than read their delay lines with the old one's layout.
    if (s.oversamplingFactor != currentFactor)
    {
        currentFactor = s.oversamplingFactor;
        interpolator.reset (currentFactor);
        decimator.reset();
    }

    // A new lookahead length starts from silence, as the delay heard changes anyway.
    if (s.getRingSize() != ring.size())
    {
        ring.setActiveLength (s.getRingSize());
        cursor = 0;
    }
}

//==============================================================================
// The sample loop is built twice, for plain x86-64 and for processors with AVX2 (and
// FMA, BMI2 and the rest of that level), and the build the processor can run is chosen
// when the engine is made. The AVX2 build contracts products and sums into fused
// multiply-adds: its filters, envelopes and polynomials then take fewer and shorter
// steps (8 to 14 % faster with oversampling), and since a fused multiply-add rounds
// once instead of twice, the two builds differ by rounding alone, about one step of
// the float output. Clang builds (the fuzzer's) keep the plain build in both places,
// as their clang lacks this form of the attribute.
#if defined (__clang__)
 #define VELMORA_FOR_AVX2
 #define VELMORA_HAS_AVX2_LEVEL __builtin_cpu_supports ("avx2")
#else
 #define VELMORA_FOR_AVX2 __attribute__ ((target ("arch=x86-64-v3"), optimize ("fp-contract=fast")))
 #define VELMORA_HAS_AVX2_LEVEL __builtin_cpu_supports ("x86-64-v3")
#endif

bool SignalPath::canRun (Level l) noexcept
{
    return l == Level::plain || VELMORA_HAS_AVX2_LEVEL;
}

void SignalPath::useLevel (Level l) noexcept
{
    if (! canRun (l))
        return;

    level = l;
    processAtLevel = l == Level::avx2 ? &SignalPath::processForAvx2 : &SignalPath::processForPlain;
}

void SignalPath::process (float* left, float* right, int numSamples, bool hostBypassed,
                          const EngineSettings& s) noexcept
{
    if (numSamples <= 0 || left == nullptr)
        return;

    (this->*processAtLevel) (left, right, numSamples, hostBypassed, s);
}

void SignalPath::processForPlain (float* left, float* right, int numSamples, bool hostBypassed,
                                  const EngineSettings& s) noexcept
{
    processSamples (left, right, numSamples, hostBypassed, s);
}

VELMORA_FOR_AVX2
void SignalPath::processForAvx2 (float* left, float* right, int numSamples, bool hostBypassed,
                                 const EngineSettings& s) noexcept
{
    processSamples (left, right, numSamples, hostBypassed, s);
}

forcedinline void SignalPath::processSamples (float* left, float* right, int numSamples, bool hostBypassed,
                                              const EngineSettings& s) noexcept
{
    adoptOversampling (s);

    if (startingFresh)
    {
        snapGains (s.outputGainTarget, s.makeupGainTarget);
        snapToSettings (s);
    }
    else if (s.getOversampledRate() != crossoverGlide.rate)
    {
        // Another factor: the interpolator restarted anyway, and the glide's
        // coefficients were for the old rate.
        snapToSettings (s);
    }
    else
    {
        takeNewTargets (s);
    }

    startingFresh = false;

    const auto factor = s.oversamplingIndex != 0 ? s.oversamplingFactor : 1;
    const auto& decimatorTaps = getDecimatorTaps (factor);
    const auto ringSize = ring.size();
    BlockMeters meters;

    // The parameters are read once per block, as a host hands its changes over between
    // blocks; the modes, and so where each lane's gain comes from, may have changed.
    auto controls = readControls (hostBypassed, s);
    laneGainsMayHaveMoved = true;

    // Gains already at their targets stay there for the whole block (the targets hold
    // still within it), so they need no smoothing.
    const auto gainsSettled = outputGain == s.outputGainTarget && makeupGain == s.makeupGainTarget;
    settleMakeup (controls);

    for (int n = 0; n < numSamples; ++n)
    {
        if (! gainsSettled)
        {
            smoothGains (s);
            settleMakeup (controls);
        }

        if (crossoverGlide.moving)
            glideCrossover (s);

        const auto x = makeStereo (fromHostSample (left[n]), fromHostSample (right != nullptr ? right[n] : left[n]));
        StereoValue output {};

        if (factor > 1)
            interpolator.push (x[0], x[1]);

        for (int k = 0; k < factor; ++k)
        {
            auto u = x;

            if (factor > 1)
            {
                double subLeft = 0.0, subRight = 0.0;
                interpolator.getSubSample (polyphaseTaps, k, subLeft, subRight);
                u = makeStereo (subLeft, subRight);
            }

            const auto y = processSubSample (u, controls, s, ring[cursor], meters, k == factor - 1);
            cursor = cursor + 1 < ringSize ? cursor + 1 : 0;

            if (factor == 1)
            {
                output = y;
            }
            else if (k == 0)
            {
                output = decimator.filter (toFloat (y[0]), toFloat (y[1]), decimatorTaps);
            }
            else
            {
                decimator.store (toFloat (y[0]), toFloat (y[1]));
            }
        }

        left[n] = toFloat (output[0]);
        meters.note (meterOutputLeft, static_cast<double> (left[n]));

        if (right != nullptr)
        {
            right[n] = toFloat (output[1]);
            meters.note (meterOutputRight, static_cast<double> (right[n]));
        }
    }

    publishMeters (meters);
}

SignalPath::SampleControls SignalPath::readControls (bool hostBypassed, const EngineSettings& s) const noexcept
{
    SampleControls c;
    c.bypassed = hostBypassed || parameters.bypass;
    c.monitor = parameters.monitorMode;

    const auto anySolo = parameters.solo[0] || parameters.solo[1] || parameters.solo[2];

    for (size_t b = 0; b < numBands; ++b)
    {
        c.mode[b] = limits::bandMode (parameters.bandEnable[b]);
        c.highestLink[b] = parameters.processingMode[b] != variableLink && c.mode[b] == bandModeLR;
        c.link[b] = limits::sidechainLink (parameters.sidechainLink[b]);
        c.ownWeight[b] = 2.0 * (1.0 - c.link[b]);
        c.audible[b] = ! anySolo || parameters.solo[b];
        c.leftGain[b] = leftLaneIdle (c.mode[b]) ? &unityGain : &detectors[0][b].cachedGain;
        c.rightGain[b] = rightLaneIdle (c.mode[b]) ? &unityGain
                                                   : &detectors[c.highestLink[b] ? 0 : 1][b].cachedGain;

        auto& band = c.band[b];
        band.autoAttack = parameters.autoAttack[b];
        band.autoRelease = parameters.autoRelease[b];
        band.feedback = parameters.compressorStyle[b] == feedbackStyle;
        band.attackCoefficient = s.attackCoefficient[b];
        band.releaseCoefficient = s.releaseCoefficient[b];
    }

    return c;
}

/** Each lane's makeup gain as smoothed for this host sample, 1 where the lane is not
    made up (multiplying by 1 changes nothing). */
void SignalPath::settleMakeup (SampleControls& c) const noexcept
{
    for (size_t b = 0; b < numBands; ++b)
    {
        c.makeupLeft[b] = makesUpLeftLane (c.mode[b]) ? makeupGain[b] : 1.0;
        c.makeupRight[b] = makesUpRightLane (c.mode[b]) ? makeupGain[b] : 1.0;
    }
}

//==============================================================================
void SignalPath::setGainStepDb (double stepDb) noexcept
{
    gainStepFraction = std::pow (10.0, std::max (0.0, stepDb) / 20.0) - 1.0;
    updateAmplitudeTolerances();
}

void SignalPath::updateAmplitudeTolerances() noexcept
{
    for (size_t b = 0; b < numBands; ++b)
        amplitudeTolerance[b] = amplitudeToleranceOf (activeCurve[b]);
}

/** The curve's gain reduction changes by at most |1 / ratio - 1| dB per dB of level for
    an upward curve, and by less than 1 dB per dB otherwise. */
double SignalPath::amplitudeToleranceOf (const GainCurve& curve) const noexcept
{
    const auto steepest = curve.ratio < 1.0 ? std::max (1.0, 1.0 / curve.ratio - 1.0) : 1.0;
    return gainStepFraction / steepest;
}

void SignalPath::snapToSettings (const EngineSettings& s) noexcept
{
    auto& glide = crossoverGlide;
    glide.coefficients = s.crossover;
    glide.targetHz = s.crossoverHz;
    glide.targetLogHz = { std::log (s.crossoverHz[0]), std::log (s.crossoverHz[1]) };
    glide.logHz = glide.targetLogHz;
    glide.rate = s.getOversampledRate();
    glide.coefficient = onePole (crossoverGlideTime * s.hostSampleRate);
    glide.moving = false;

    activeCurve = s.gainCurve;
    updateAmplitudeTolerances();
    curveFadeLeft = {};
    curveFadeLength = std::max (1, static_cast<int32_t> (curveFadeTime * s.getOversampledRate()));

    for (auto& lane : detectors)
        for (auto& d : lane)
            d.forgetCachedGain();
}

void SignalPath::takeNewTargets (const EngineSettings& s) noexcept
{
    auto& glide = crossoverGlide;

    if (s.crossoverHz != glide.targetHz)
    {
        glide.targetHz = s.crossoverHz;
        glide.targetLogHz = { std::log (s.crossoverHz[0]), std::log (s.crossoverHz[1]) };
        glide.moving = true;
    }

    for (size_t b = 0; b < numBands; ++b)
        if (curveFadeLeft[b] == 0 && ! sameCurve (s.gainCurve[b], activeCurve[b]))
            startCurveFade (b, s.gainCurve[b]);
}

void SignalPath::glideCrossover (const EngineSettings& s) noexcept
{
    auto& glide = crossoverGlide;
    auto arrived = true;

    for (size_t i = 0; i < 2; ++i)
    {
        const auto target = glide.targetLogHz[i];
        glide.logHz[i] = target + (glide.logHz[i] - target) * glide.coefficient;
        arrived = arrived && std::abs (glide.logHz[i] - target) < crossoverSnapDistance;
    }

    if (arrived && s.crossoverHz == glide.targetHz)
    {
        glide.coefficients = s.crossover;
        glide.moving = false;
        return;
    }

    glide.coefficients = designCrossover (std::exp (glide.logHz[0]), std::exp (glide.logHz[1]), glide.rate);
}

void SignalPath::startCurveFade (size_t band, const GainCurve& curve) noexcept
{
    fadingCurve[band] = activeCurve[band];
    activeCurve[band] = curve;
    amplitudeTolerance[band] = amplitudeToleranceOf (curve);
    curveFadeLeft[band] = curveFadeLength;
}

/** One sub-sample of the fades under way; a band whose fade ends forgets its cached
    gains (they were blends) and starts on the next change, if one came meanwhile. */
void SignalPath::advanceCurveFades (const EngineSettings& s) noexcept
{
    for (size_t b = 0; b < numBands; ++b)
    {
        if (curveFadeLeft[b] == 0 || --curveFadeLeft[b] > 0)
            continue;

        detectors[0][b].forgetCachedGain();
        detectors[1][b].forgetCachedGain();

        if (! sameCurve (s.gainCurve[b], activeCurve[b]))
            startCurveFade (b, s.gainCurve[b]);
    }
}

void SignalPath::smoothGains (const EngineSettings& s) noexcept
{
    const auto smooth = [coefficient = s.gainSmoothingCoefficient] (double& current, double target)
    {
        current = std::abs (current - target) > gainSnapDistance ? target + (current - target) * coefficient
                                                                  : target;
    };

    smooth (outputGain, s.outputGainTarget);

    for (size_t b = 0; b < numBands; ++b)
        smooth (makeupGain[b], s.makeupGainTarget[b]);
}

//==============================================================================
// Inlined into the sub-sample loop: the three bands' detectors then overlap in the
// processor instead of running one after another (about 15 % faster at 8x).
forcedinline void SignalPath::detect (int band, double l, double r, const SampleControls& c, const EngineSettings& s, DelayNode& node) noexcept
{
    const auto b = static_cast<size_t> (band);
    auto& left = detectors[0][b];
    auto& right = detectors[1][b];
    const auto& control = c.band[b];
    const auto mode = c.mode[b];

    const auto xl = control.feedback ? sqrt2 * left.previousOutput : l;
    const auto xr = control.feedback ? sqrt2 * right.previousOutput : r;

    double pl, pr;

    if (c.highestLink[b])
    {
        pl = std::abs (xl) > std::abs (xr) ? 2.0 * xl * xl : 2.0 * xr * xr;
        pr = lastRightPeak[b];
    }
    else if (mode == bandModeLR)
    {
        const auto k = c.link[b];
        const auto both = xl * xl + xr * xr;
        pl = k * both + c.ownWeight[b] * xl * xl;
        pr = k * both + c.ownWeight[b] * xr * xr;
    }
    else
    {
        pl = 2.0 * xl * xl;
        pr = 2.0 * xr * xr;
    }

    const auto peakL = std::max (pl, node.detectLeft[b]);
    const auto peakR = std::max (pr, node.detectRight[b]);
    node.detectLeft[b] = pl;
    node.detectRight[b] = pr;
    lastRightPeak[b] = peakR;

    const auto& curve = activeCurve[b];
    advanceLaneEnvelope (left, peakL, laneGain[0][b].reductionDb, control, curve, s);

    // With the highest lane leading, the left lane's gain serves both and the right
    // lane's detector rests.
    if (! c.highestLink[b])
        advanceLaneEnvelope (right, peakR, laneGain[1][b].reductionDb, control, curve, s);
}

forcedinline void SignalPath::computeGains (const SampleControls& c, const EngineSettings& s, bool exact) noexcept
{
    // A pass of its own after all the detectors: the lanes are independent, so the
    // processor overlaps one lane's logarithm, curve and exponential with the next
    // lane's (about 10 % faster at 8x than each band's gains taken right after its
    // envelopes). A lane whose amplitude stood still keeps its gain. So does one whose
    // amplitude moved too little to move its gain by the gain step, except at every
    // exactGainInterval-th sub-sample (exact): most of a slow release, and an amplitude
    // envelope settling, then cost one gain per eight sub-samples instead of one per
    // sub-sample, and a settled gain still lies exactly on the curve.
    // The band and lane loops here and in processSubSample are unrolled by hand: their
    // bodies are too large for the compiler to unroll on its own, and unrolled, every
    // lane's fields lie at fixed offsets (about 10 % fewer instructions at 8x).
    const auto fading = curveFadeLeft[0] + curveFadeLeft[1] + curveFadeLeft[2] > 0;

    if (fading)
    {
        updateGainsWhileFading (c);
        laneGainsMayHaveMoved = true;
    }
    else
    {
        #pragma GCC unroll 2
        for (size_t lane = 0; lane < 2; ++lane)
        {
            #pragma GCC unroll 3
            for (size_t b = 0; b < numBands; ++b)
            {
                auto& d = detectors[lane][b];

                if ((lane == 0 || ! c.highestLink[b]) && laneGainIsStale (d, exact ? 0.0 : amplitudeTolerance[b]))
                {
                    updateLaneGain (d, b, false);
                    laneGainsMayHaveMoved = true;
                }
            }
        }
    }

    if (laneGainsMayHaveMoved)
    {
        #pragma GCC unroll 3
        for (size_t b = 0; b < numBands; ++b)
        {
            laneGain[0][b] = *c.leftGain[b];
            laneGain[1][b] = *c.rightGain[b];
        }

        laneGainsMayHaveMoved = false;
    }

    if (fading)
        advanceCurveFades (s);
}

/** Out of line: fades are rare, and the sample loop stays smaller without six more
    copies of the blend of two curves. */
void SignalPath::updateGainsWhileFading (const SampleControls& c) noexcept
{
    for (size_t lane = 0; lane < 2; ++lane)
    {
        for (size_t b = 0; b < numBands; ++b)
        {
            auto& d = detectors[lane][b];
            const auto advanced = lane == 0 || ! c.highestLink[b];
            const auto fading = curveFadeLeft[b] > 0;

            if (advanced && (fading || laneGainIsStale (d)))
                updateLaneGain (d, b, fading);
        }
    }
}

forcedinline void SignalPath::updateLaneGain (LaneDetector& d, size_t b, bool fading) noexcept
{
    const auto levelDb = levelDbOfAmplitude (d.amplitudeEnvelope);
    auto reductionDb = reductionDbAtLevel (levelDb, activeCurve[b]);

    if (fading)
    {
        const auto progress = static_cast<double> (curveFadeLength - curveFadeLeft[b] + 1) / static_cast<double> (curveFadeLength);
        const auto from = reductionDbAtLevel (levelDb, fadingCurve[b]);
        reductionDb = from + smoothStep (progress) * (reductionDb - from);
    }

    storeLaneGain (d, reductionDb);
}

//==============================================================================
forcedinline StereoValue SignalPath::processSubSample (StereoValue u, const SampleControls& c, const EngineSettings& s,
                                                                    DelayNode& node, BlockMeters& meters, bool lastSubSample) noexcept
{
    const auto bands = crossover.process (u, crossoverGlide.coefficients);
    const std::array<double, numBands> l { bands.low[0], bands.mid[0], bands.high[0] };
    const std::array<double, numBands> r { bands.low[1], bands.mid[1], bands.high[1] };

    std::array<double, numBands> delayedLeft, delayedRight;

    #pragma GCC unroll 3
    for (size_t b = 0; b < numBands; ++b)
    {
        auto laneL = l[b], laneR = r[b];

        if (! c.bypassed)
        {
            if (isMidSide (c.mode[b]))
            {
                laneL = (l[b] + r[b]) * 0.5;
                laneR = (l[b] - r[b]) * 0.5;
            }

            detect (static_cast<int> (b), laneL, laneR, c, s, node);
        }

        delayedLeft[b] = node.bandLeft[b];
        delayedRight[b] = node.bandRight[b];
        node.bandLeft[b] = laneL;
        node.bandRight[b] = laneR;
    }

    if (! c.bypassed)
        computeGains (c, s, (++gainSubSamples % exactGainInterval) == 0);

    StereoValue sum {};

    #pragma GCC unroll 3
    for (size_t b = 0; b < numBands; ++b)
    {
        const auto mode = c.mode[b];
        const auto delayedL = delayedLeft[b], delayedR = delayedRight[b];
        auto outL = delayedL, outR = delayedR;
        auto reductionL = 0.0, reductionR = 0.0;

        if (mode != bandModeOff && ! c.bypassed)
        {
            const auto& gl = laneGain[0][b];
            const auto& gr = laneGain[1][b];
            const auto yl = delayedL * gl.gain;
            const auto yr = delayedR * gr.gain;
            detectors[0][b].previousOutput = yl;
            detectors[1][b].previousOutput = yr;
            outL = yl * c.makeupLeft[b];
            outR = yr * c.makeupRight[b];
            reductionL = gl.reductionDb;
            reductionR = gr.reductionDb;

            if (isMidSide (mode))
            {
                const auto mid = outL;
                outL = mid + outR;
                outR = mid - outR;
            }
        }

        if (c.bypassed || c.audible[b])
        {
            sum[0] += outL;
            sum[1] += outR;
        }

        if (lastSubSample)
        {
            const auto slot = static_cast<int> (b);
            meters.note (meterBandPeakLeft1 + slot, outL);
            meters.note (meterBandPeakRight1 + slot, outR);
            meters.note (meterGainReductionLeft1 + slot, reductionL);
            meters.note (meterGainReductionRight1 + slot, reductionR);
        }
    }

    if (c.bypassed)
        return sum;

    return monitor (makeStereo (sum[0] * outputGain, sum[1] * outputGain), c.monitor);
}

StereoValue SignalPath::monitor (StereoValue y, int32_t mode) noexcept
{
    switch (mode)
    {
        case monitorL: return makeStereo (y[0], y[0]);
        case monitorR: return makeStereo (y[1], y[1]);
        case monitorM: { const auto m = (y[0] + y[1]) * 0.5; return makeStereo (m, m); }
        case monitorS: { const auto d = (y[0] - y[1]) * 0.5; return makeStereo (d, d); }
        default:       return y;
    }
}

void SignalPath::publishMeters (const BlockMeters& meters) noexcept
{
    for (size_t i = 0; i < meters.maxima.size(); ++i)
        raiseTo (parameters.meterValues[i], static_cast<float> (std::min (meters.maxima[i], static_cast<double> (FLT_MAX))));
}

} // namespace velmora
