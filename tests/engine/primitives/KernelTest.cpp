/*
 * Tests the conversion kernels and the complex single-sample FIR one processor level at a time.
 * Conversion levels this machine cannot run are skipped. Narrowing from double to float uses a
 * table of ordinary, out-of-range, infinite and tiny inputs, repeated so they reach both the
 * vector loop and the tail, with a NaN at the end. The 16-bit conversions run over all 65536
 * values at four alignments, with and without a scale, and again over a long buffer. The complex
 * FIR is compared against a double-precision complex convolution within a rounding bound.
 */
#include "PrimitiveVariantsUnderTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <random>

// The kernels that the engine does not call: narrowing with clamping, 16-bit integers
// to floats and doubles, and the complex single-sample FIR.

using velmora::test::machineRuns;
using velmora::test::OffsetBuffer;

namespace
{

// One level's conversion kernels, filled in field order by the macro below.
struct ConversionKernels
{
    const char* level;
    bool runsHere;
    void (*narrow) (const double*, float*, int);
    void (*shortsToDoubles) (const int16_t*, double*, int);
    void (*scaledShortsToDoubles) (const int16_t*, double*, int, const double*);
    void (*shortsToFloats) (const int16_t*, float*, int);
    void (*scaledShortsToFloats) (const int16_t*, float*, int, const float*);
};

// Expands to the five kernel names passed through one level's naming macro, in the same order as
// the fields from narrow to scaledShortsToFloats.
#define VELMORA_KERNELS_OF(LEVEL)                                                                            \
    LEVEL (ownsConvert_64f32f_M7), LEVEL (ownsConvert_16s64f_M7), LEVEL (ownsConvert_16s64f_Sfs_M7),           \
        LEVEL (ownsConvert_16s32f_M7), LEVEL (ownsConvert_16s32f_Sfs_M7)

std::vector<ConversionKernels> conversionKernels()
{
    return { { "sse2", machineRuns ("sse2"), VELMORA_KERNELS_OF (VELMORA_SSE2_NAME) },
             { "ssse3", machineRuns ("ssse3"), VELMORA_KERNELS_OF (VELMORA_SSSE3_NAME) },
             { "sse41", machineRuns ("sse4.1"), VELMORA_KERNELS_OF (VELMORA_SSE41_NAME) } };
}

struct NarrowingCase
{
    double input;
    float expected;
};

// Values beyond the float range are clamped to its largest magnitude instead of
// becoming infinite; infinities are clamped too, NaN stays NaN.
TEST (NarrowingKernel, ClampsToTheFloatRange)
{
    constexpr auto largest = std::numeric_limits<float>::max();
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    // 1e39 and 1e300 exceed the float maximum (about 3.4e38) and clamp; 3.4028235e38 rounds to the
    // maximum itself; 1e-50 underflows to zero; 0.1 must round as a plain cast does.
    const std::vector<NarrowingCase> cases {
        { 0.0, 0.0f },          { -0.0, -0.0f },       { 1.5, 1.5f },          { -2.25, -2.25f },
        { 1e39, largest },      { -1e39, -largest },   { infinity, largest },  { -infinity, -largest },
        { 3.4028235e38, largest }, { 1e-50, 0.0f },    { 0.1, 0.1f },          { 1e300, largest },
    };

    for (const auto& k : conversionKernels())
    {
        if (! k.runsHere)
            continue;

        // Long enough that each case passes through the vector loop and the tail.
        for (const auto repeat : { 1, 5 })
        {
            std::vector<double> input;
            for (int r = 0; r < repeat; ++r)
                for (const auto& c : cases)
                    input.push_back (c.input);
            // The NaN is appended once, after the repeats, and the loop below stops before it with
            // n + 1 < size.
            input.push_back (std::numeric_limits<double>::quiet_NaN());

            // The output is pre-filled with -1 so an unwritten element cannot pass for a result.
            std::vector<float> output (input.size(), -1.0f);
            k.narrow (input.data(), output.data(), static_cast<int> (input.size()));

            for (std::size_t n = 0; n + 1 < input.size(); ++n)
            {
                // n % cases.size() maps each repeated input back to its case; with 12 cases and
                // repeat 5 there are 60 cases plus the NaN.
                const auto& c = cases[n % cases.size()];
                EXPECT_EQ (output[n], c.expected) << k.level << ", input " << c.input;
                // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign is checked separately to
                // catch -0.0 turning into +0.0.
                EXPECT_EQ (std::signbit (output[n]), std::signbit (c.expected)) << k.level << ", input " << c.input;
            }

            EXPECT_TRUE (std::isnan (output.back())) << k.level;
        }
    }
}

// Lists all 65536 values from -32768 to 32767 in ascending order; the int loop variable can pass
// 32767 without overflowing.
std::vector<int16_t> everyShort()
{
    std::vector<int16_t> values;
    for (int v = std::numeric_limits<int16_t>::min(); v <= std::numeric_limits<int16_t>::max(); ++v)
        values.push_back (static_cast<int16_t> (v));
    return values;
}

// Every 16-bit value converts exactly (and scaled by one rounding) at every alignment.
TEST (ShortConversionKernels, ConvertEveryValueAtEveryAlignment)
{
    const auto shorts = everyShort();
    // 3/32768, so scaled doubles span about ±3.
    const double doubleScale = 1.0 / 32768.0 * 3.0;
    const float floatScale = 0.3f;

    for (const auto& k : conversionKernels())
    {
        if (! k.runsHere)
            continue;

        for (std::size_t offset = 0; offset < 4; ++offset)
        {
            SCOPED_TRACE (testing::Message() << k.level << ", offset " << offset);
            // Starting the input offset elements in shifts the source and misaligns each
            // destination by the same count; each offset drops that many leading values.
            const auto count = shorts.size() - offset;
            const auto length = static_cast<int> (count);
            OffsetBuffer<double> doubles (count, 8 * offset), scaledDoubles (count, 8 * offset);
            OffsetBuffer<float> floats (count, 4 * offset), scaledFloats (count, 4 * offset);

            k.shortsToDoubles (shorts.data() + offset, doubles.get(), length);
            k.scaledShortsToDoubles (shorts.data() + offset, scaledDoubles.get(), length, &doubleScale);
            k.shortsToFloats (shorts.data() + offset, floats.get(), length);
            k.scaledShortsToFloats (shorts.data() + offset, scaledFloats.get(), length, &floatScale);

            for (std::size_t n = 0; n < count; ++n)
            {
                const int value = shorts[n + offset];
                // Every short is exact in float and double, and each scaled result must equal one
                // multiply of the converted value, a single rounding.
                ASSERT_EQ (doubles[n], value);
                ASSERT_EQ (scaledDoubles[n], value * doubleScale);
                ASSERT_EQ (floats[n], static_cast<float> (value));
                ASSERT_EQ (scaledFloats[n], static_cast<float> (value) * floatScale);
            }
        }
    }
}

// Past the streaming threshold of every level.
TEST (ShortConversionKernels, StreamingStoresConvertExactly)
{
    // An odd length, so some elements remain after any vector loop.
    constexpr std::size_t length = 400'001;
    std::vector<int16_t> shorts (length);
    for (std::size_t n = 0; n < length; ++n)
        shorts[n] = static_cast<int16_t> (static_cast<int> (n * 7919 % 65536) - 32768);

    const double scale = -0.5;

    for (const auto& k : conversionKernels())
    {
        if (! k.runsHere)
            continue;

        // One destination starts one double past the boundary and the other on it, so both
        // alignments are written with streaming stores.
        OffsetBuffer<double> doubles (length, 8), scaled (length, 0);
        k.shortsToDoubles (shorts.data(), doubles.get(), static_cast<int> (length));
        k.scaledShortsToDoubles (shorts.data(), scaled.get(), static_cast<int> (length), &scale);

        for (std::size_t n = 0; n < length; ++n)
        {
            ASSERT_EQ (doubles[n], shorts[n]) << k.level << ", value " << n;
            // Multiplying a short by -0.5 is exact in double, so exact equality is required.
            ASSERT_EQ (scaled[n], shorts[n] * scale) << k.level << ", value " << n;
        }
    }
}

using ComplexFir = void (*) (const Complex32f*, Complex32f*, const Complex32f*, int, Complex32f*, int*);

// The complex filter convolves with complex taps by the same delay line rule.
TEST (ComplexFirKernel, MatchesAComplexConvolution)
{
    // Four levels, including avx.
    const std::vector<std::pair<const char*, ComplexFir>> levels {
        { "sse2", VELMORA_SSE2_NAME (ownFIRSROne_Direct_32fc) },
        { "ssse3", VELMORA_SSSE3_NAME (ownFIRSROne_Direct_32fc) },
        { "sse41", VELMORA_SSE41_NAME (ownFIRSROne_Direct_32fc) },
        { "avx", VELMORA_AVX_NAME (ownFIRSROne_Direct_32fc) },
    };

    std::mt19937 generator (5);
    std::uniform_real_distribution<float> distribution (-1.0f, 1.0f);
    auto randomComplex = [&] { return Complex32f { distribution (generator), distribution (generator) }; };

    for (const int tapsLen : { 1, 3, 17, 289 })
    {
        std::vector<Complex32f> taps (static_cast<std::size_t> (tapsLen)), signal (static_cast<std::size_t> (2 * tapsLen + 3));
        std::generate (taps.begin(), taps.end(), randomComplex);
        std::generate (signal.begin(), signal.end(), randomComplex);

        for (const auto& [level, fir] : levels)
        {
            // A fresh zeroed line of 2 × tapsLen elements and index 0 for each level, so every
            // level starts with empty history.
            std::vector<Complex32f> line (2 * taps.size(), Complex32f { 0.0f, 0.0f });
            int index = 0;

            for (std::size_t n = 0; n < signal.size(); ++n)
            {
                Complex32f y {};
                fir (&signal[n], &y, taps.data(), tapsLen, line.data(), &index);

                std::complex<double> exact;
                double magnitude = 0.0;
                for (std::size_t j = 0; j < taps.size() && j <= n; ++j)
                {
                    const auto product = std::complex<double> (taps[j].re, taps[j].im)
                                       * std::complex<double> (signal[n - j].re, signal[n - j].im);
                    exact += product;
                    magnitude += std::abs (product);
                }

                // A complex product and sum take more roundings per term than real ones, so the
                // real bound is doubled: for example tapsLen 3 allows 2 × 5 = 10 units of 2^-24
                // times the summed magnitudes.
                const auto bound = 2 * (tapsLen + 2) * std::ldexp (magnitude, -24);
                ASSERT_NEAR (static_cast<double> (y.re), exact.real(), bound) << level << ", taps " << tapsLen << ", sample " << n;
                ASSERT_NEAR (static_cast<double> (y.im), exact.imag(), bound) << level << ", taps " << tapsLen << ", sample " << n;
                // The index advances by one per sample and wraps at tapsLen.
                ASSERT_EQ (index, static_cast<int> ((n + 1) % taps.size()));
            }
        }
    }
}

} // namespace
