/*
 * Builds the shared table of hostile parameter settings, plus the test signal and the output check
 * that every hostile-value test uses. Small helpers compose each case as a list of parameter-index
 * and value pairs: one value spread over the three bands, several lists joined in order, or every
 * band set to bandModeLR with a given ratio and threshold, so that other extreme values act
 * together with those settings. The table is built once on first request and returned by
 * reference. The signal depends only on the sample rate and length, and findOutOfBoundSample scans
 * a rendered output against hostileOutputBound.
 */
#include "support/HostileValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::test
{

namespace
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // The int32 limits are exactly representable as doubles, so cases pass the ends of the integer
    // range without rounding.
    constexpr double lowestInt = std::numeric_limits<int32_t>::min();
    constexpr double highestInt = std::numeric_limits<int32_t>::max();

    using Values = std::vector<std::pair<int, double>>;

    /** The same value for the parameter of each band (first is band 1's index). */
    Values eachBand (int first, double value, int stride = 1)
    {
        // Assumes the three bands' indices lie stride apart; e.g. first 10 with stride 2 gives
        // indices 10, 12 and 14.
        return { { first, value }, { first + stride, value }, { first + 2 * stride, value } };
    }

    // Both knee groups step by two from their first index (fxKnee11, fxKnee11 + 2, fxKnee11 + 4),
    // relying on that spacing in the index enum.
    Values firstKnees (double value)  { return eachBand (fxKnee11, value, 2); }
    Values secondKnees (double value) { return eachBand (fxKnee21, value, 2); }

    // Concatenates the parts in the order given and keeps repeated indices, so a list can name one
    // parameter twice.
    Values join (std::initializer_list<Values> parts)
    {
        Values all;
        for (const auto& part : parts)
            all.insert (all.end(), part.begin(), part.end());
        return all;
    }

    Values allGains (double value) { return { { fxVolGain, value }, { fxVolGainBand1, value }, { fxVolGainBand2, value }, { fxVolGainBand3, value } }; }
    // Puts all three bands in bandModeLR with the given ratio and threshold, so values joined to
    // it meet bands set up to compress.
    Values allCompressing (double ratio, double thresholdDb)
    {
        return join ({ eachBand (fxEna1, bandModeLR), eachBand (fxRatio1, ratio), eachBand (fxThreshold1, thresholdDb) });
    }
} // namespace

const std::vector<HostileValues>& hostileValueCases()
{
    // A function-local static is initialised once, on the first call, and lives to the end of the
    // program, so the returned reference stays valid for every caller.
    static const std::vector<HostileValues> cases {
        { "ratio 0",                        eachBand (fxRatio1, 0.0) },
        { "ratio negative",                 eachBand (fxRatio1, -3.0) },
        { "ratio tiny (upward curve)",      eachBand (fxRatio1, 1.0e-9) },
        { "ratio huge",                     eachBand (fxRatio1, 1.0e300) },
        { "ratio NaN",                      eachBand (fxRatio1, nan) },
        { "ratio infinite",                 eachBand (fxRatio1, inf) },
        { "ratios huge, negative and zero", join ({ { { fxRatio1, 1e300 }, { fxRatio2, -5.0 }, { fxRatio3, 0.0 } },
                                                    eachBand (fxThreshold1, -60.0), eachBand (fxEna1, bandModeLR) }) },
        { "threshold NaN",                  eachBand (fxThreshold1, nan) },
        { "threshold +infinity",            eachBand (fxThreshold1, inf) },
        { "threshold -1000 dB",             eachBand (fxThreshold1, -1000.0) },
        { "thresholds beyond any level",    join ({ { { fxThreshold1, 1e300 }, { fxThreshold2, -1e300 }, { fxThreshold3, -1e9 } },
                                                    eachBand (fxRatio1, 100.0), eachBand (fxEna1, bandModeLR) }) },
        { "knees negative",                 join ({ firstKnees (-5.0), secondKnees (lowestInt) }) },
        { "knees beyond the tables",        join ({ firstKnees (1000.0), secondKnees (highestInt) }) },
        { "knees at the ends of the integer range", { { fxKnee11, highestInt }, { fxKnee21, lowestInt }, { fxKnee12, -5.0 }, { fxKnee22, 99999.0 },
                                                      { fxRatio1, 20.0 }, { fxThreshold1, -40.0 }, { fxEna1, bandModeLR }, { fxEna2, bandModeLR } } },
        { "attack negative",                eachBand (fxAttack1, -10.0) },
        { "attack NaN",                     eachBand (fxAttack1, nan) },
        { "attack infinite",                eachBand (fxAttack1, inf) },
        { "release zero",                   eachBand (fxRelease1, 0.0) },
        { "release negative",               eachBand (fxRelease1, -250.0) },
        { "release NaN",                    eachBand (fxRelease1, nan) },
        { "attack and release zero, negative and huge", join ({ { { fxAttack1, 0.0 }, { fxAttack2, -1.0 }, { fxAttack3, 1e300 },
                                                                  { fxRelease1, 0.0 }, { fxRelease2, -1e300 }, { fxRelease3, 1e300 },
                                                                  { fxAutoAttack2, 1.0 }, { fxAutoRelease3, 1.0 } },
                                                                allCompressing (10.0, -50.0) }) },
        { "gains far beyond +18 dB",        allGains (1.0e6) },
        { "gains huge",                     { { fxVolGain, 1e300 }, { fxVolGainBand1, 1e300 }, { fxVolGainBand2, -1e300 }, { fxVolGainBand3, 400.0 } } },
        { "gains NaN",                      allGains (nan) },
        { "gains -infinity",                allGains (-inf) },
        { "link beyond 0..1",               { { fxLink1, -4.0 }, { fxLink2, 9.0 }, { fxLink3, nan } } },
        { "links huge",                     join ({ { { fxLink1, 1e300 }, { fxLink2, -1e300 }, { fxLink3, 2.0 } }, allCompressing (8.0, -40.0) }) },
        { "crossovers at 0 Hz",             { { fxFreqCO1, 0.0 }, { fxFreqCO2, 0.0 } } },
        { "crossovers negative",            { { fxFreqCO1, -100.0 }, { fxFreqCO2, -1.0 } } },
        { "crossovers at Nyquist",          { { fxFreqCO1, 24000.0 }, { fxFreqCO2, 24000.0 }, { fxUpsampling, upsamplingOff } } },
        { "crossovers far above",           { { fxFreqCO1, 1.0e9 }, { fxFreqCO2, inf } } },
        { "crossovers NaN",                 { { fxFreqCO1, nan }, { fxFreqCO2, nan } } },
        { "crossovers crossed",             { { fxFreqCO1, 15000.0 }, { fxFreqCO2, 30.0 } } },
        { "crossovers huge and negative",   { { fxFreqCO1, 1e300 }, { fxFreqCO2, -1.0 } } },
        { "all-pass at a quarter of the rate", { { fxFreqCO2, 12000.0 }, { fxUpsampling, upsamplingOff } } },
        { "band modes out of range",        { { fxEna1, -1.0 }, { fxEna2, 6.0 }, { fxEna3, 1000.0 } } },
        { "monitor mode out of range",      { { fxListen, -3.0 } } },
        { "upsampling out of range",        { { fxUpsampling, 77.0 } } },
        { "upsampling negative",            { { fxUpsampling, -2.0 } } },
        { "oversampling below off while compressing", { { fxUpsampling, -3.0 }, { fxEna1, bandModeLR }, { fxRatio1, 4.0 }, { fxThreshold1, -30.0 } } },
        { "modes and styles out of range",  join ({ eachBand (fxMode1, -7.0), eachBand (fxStyle1, 9.0) }) },
        { "modes and choices out of range", { { fxMode1, 99.0 }, { fxMode2, -1.0 }, { fxStyle1, 7.0 }, { fxStyle2, -3.0 }, { fxListen, 42.0 },
                                              { fxUpsampling, 9.0 }, { fxEna1, 99.0 }, { fxEna2, -1.0 }, { fxEna3, 6.0 }, { fxGR1, 99.0 }, { fxSolo2, 1.0 } } },
        { "everything extreme at once",     { { fxRatio1, 1e300 }, { fxThreshold1, -1e300 }, { fxKnee11, highestInt }, { fxAttack1, 0.0 },
                                              { fxRelease1, -1.0 }, { fxFreqCO1, 0.0 }, { fxFreqCO2, 1e300 }, { fxVolGain, 1e300 },
                                              { fxVolGainBand1, 1e300 }, { fxMode1, 5.0 }, { fxStyle1, 0.0 }, { fxListen, 3.0 },
                                              { fxUpsampling, 3.0 }, { fxEna1, 5.0 }, { fxLink1, -9.0 }, { fxRatio2, -1e300 },
                                              { fxEna2, 4.0 }, { fxEna3, 2.0 } } }
    };

    return cases;
}

std::vector<float> makeHostileTestSignal (double sampleRate, size_t length)
{
    // At 48000 Hz each 8192-sample period lasts about 171 ms: 5120 samples (about 107 ms) of sine,
    // 1024 (about 21 ms) of silence, then 2048 (about 43 ms) of burst.
    constexpr size_t period = 8192;
    constexpr double pi = 3.14159265358979323846;
    std::vector<float> x (length);

    for (size_t n = 0; n < length; ++n)
    {
        const auto phase = n % period;

        // The sine uses the absolute sample index n rather than phase, so each sine stretch
        // continues one running 700 Hz tone instead of restarting at zero.
        if (phase < 5 * period / 8)
            x[n] = 0.95f * static_cast<float> (std::sin (2.0 * pi * 700.0 * static_cast<double> (n) / sampleRate));
        else if (phase < 6 * period / 8)
            x[n] = 0.0f;
        else
            x[n] = n % 2 == 0 ? 1.0f : -1.0f;
    }

    // A full period starts at a multiple of 8192, so each burst starts at the even index phase
    // 6144 and opens with +1, alternating at half the sample rate.
    return x;
}

long findOutOfBoundSample (const std::vector<float>& samples)
{
    // A NaN makes every comparison false and would slip past the size test alone, so std::isfinite
    // catches NaN and both infinities first.
    const auto bad = std::find_if (samples.begin(), samples.end(),
                                   [] (float y) { return ! std::isfinite (y) || std::abs (y) > hostileOutputBound; });
    // Returned as long so that -1 can mean no match; e.g. {0.2, 2e6, NaN} gives 1, the first
    // offender.
    return bad == samples.end() ? -1L : static_cast<long> (bad - samples.begin());
}

} // namespace velmora::test
