#pragma once

#include <cstdint>
#include <cstring>

namespace velmora::detectormath
{

/*  The logarithm and exponential between a detector's amplitude and its gain. They run
    for every lane whose envelope moved, once per oversampled sample, so they are short:
    a polynomial fitted at Chebyshev nodes over a reduced range, plus exact exponent
    arithmetic on the bit pattern, with no call and no special cases beyond the
    engine's own range. Errors over that range:
      - levelDbOf: within 4e-6 dB (6.3e-7 of an octave);
      - gainOfDb:  within 1.1e-7 relative (1e-6 dB).
    A gain therefore lands within 1e-5 dB of the exact transfer curve's: a thousandth
    of the 0.01 dB the curve is held to, and far below anything audible. Both are
    continuous to within those errors, so they add no steps to a moving gain. The
    AVX2 level fuses their multiplies and adds, which changes them by rounding alone.
*/

constexpr double dbPerOctave = 6.0205999132796242;   // 20 log10 2
constexpr double silenceDb = -144.0;

namespace detail
{
    inline uint64_t bitsOf (double x) noexcept   { uint64_t b; std::memcpy (&b, &x, sizeof b); return b; }
    inline double fromBits (uint64_t b) noexcept { double x; std::memcpy (&x, &b, sizeof x); return x; }

    constexpr uint64_t mantissaBits = 0x000fffffffffffffull;
    constexpr uint64_t oneBits = 0x3ff0000000000000ull;
    constexpr double sqrt2 = 1.4142135623730951;
    constexpr double smallestAmplitude = 1.0e-300;

    /** 1.5 * 2^52: adding and subtracting it rounds to the nearest integer. */
    constexpr double roundingMagic = 6755399441055744.0;
} // namespace detail

/** 20 log10 (amplitude); silenceDb for 0. Amplitudes are finite and not negative; those
    below 1e-300 count as 1e-300 (-6000 dB, below every curve's knee). */
inline double levelDbOf (double amplitude) noexcept
{
    using namespace detail;

    if (amplitude == 0.0)
        return silenceDb;

    const auto bits = bitsOf (amplitude > smallestAmplitude ? amplitude : smallestAmplitude);

    // amplitude = 2^e m with m in [1, 2); m halved (and e raised) above sqrt 2, so that
    // the polynomial works on [sqrt 0.5, sqrt 2).
    auto e = static_cast<double> (static_cast<int> (bits >> 52) - 1023);
    auto m = fromBits ((bits & mantissaBits) | oneBits);

    if (m > sqrt2)
    {
        m *= 0.5;
        e += 1.0;
    }

    // log2 (1 + x) in dB as x P(x), degree 7, in Estrin's scheme for a short chain.
    constexpr double c1 = 1.4426965230465452 * dbPerOctave, c2 = -0.72136017857602608 * dbPerOctave,
                     c3 = 0.48061312547290619 * dbPerOctave, c4 = -0.35952445546340028 * dbPerOctave,
                     c5 = 0.29611955722212158 * dbPerOctave, c6 = -0.2679638705145011 * dbPerOctave,
                     c7 = 0.16818659110534895 * dbPerOctave;
    const auto x = m - 1.0;
    const auto x2 = x * x;
    const auto x4 = x2 * x2;
    const auto p14 = (c1 + c2 * x) + (c3 + c4 * x) * x2;
    const auto p57 = (c5 + c6 * x) + c7 * x2;

    return e * dbPerOctave + x * (p14 + p57 * x4);
}

/** 2^t for t within -1020 .. 1020. */
inline double exp2Of (double t) noexcept
{
    using namespace detail;

    // t = n + f with n an integer and f in [-0.5, 0.5]; 2^f by a degree-5 polynomial,
    // n added to its exponent.
    const auto shifted = t + roundingMagic;
    const auto n = shifted - roundingMagic;
    const auto f = t - n;

    constexpr double c0 = 1.0000000754548972, c1 = 0.69314718802622866, c2 = 0.24022107485308267,
                     c3 = 0.05550357114219194, c4 = 0.0096760319183248709, c5 = 0.0013390863364616103;
    const auto f2 = f * f;
    const auto twoToF = ((c0 + c1 * f) + (c2 + c3 * f) * f2) + (c4 + c5 * f) * (f2 * f2);

    const auto nBits = bitsOf (shifted) - bitsOf (roundingMagic);
    return fromBits (bitsOf (twoToF) + (nBits << 52));
}

/** exp (db * nepersPerDb) for a db within -300 .. 60 (the engine's gain range). */
inline double gainOfDb (double db, double nepersPerDb) noexcept
{
    constexpr double log2e = 1.4426950408889634;
    return exp2Of (db * (nepersPerDb * log2e));
}

} // namespace velmora::detectormath
