/*
 * Checks the float-to-double conversion at every implementation level that can run on this machine
 * against a bit-level reference of IEEE widening. Inputs mix fixed special values with random bit
 * patterns. One test covers each length from 1 to 40, plus 289, at four source and four
 * destination offsets with a guard value on each side; another covers arrays long enough for
 * streaming stores. A parameterised test feeds null pointers and bad lengths through the entry
 * point and each runnable level, expecting a status code and an untouched destination.
 */
#include "PrimitiveVariantsUnderTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using velmora::test::conversionLevels;
using velmora::test::OffsetBuffer;

namespace
{

// memcpy reads the bits of the value without breaking aliasing rules.
uint32_t bitsOf (float x)
{
    uint32_t b = 0;
    std::memcpy (&b, &x, sizeof (b));
    return b;
}

uint64_t bitsOf (double x)
{
    uint64_t b = 0;
    std::memcpy (&b, &x, sizeof (b));
    return b;
}

float floatFromBits (uint32_t b)
{
    float x = 0.0f;
    std::memcpy (&x, &b, sizeof (x));
    return x;
}

/** IEEE widening worked out on the bits: a signalling NaN comes out quiet, with its payload. */
uint64_t widenedBits (float x)
{
    const auto f = bitsOf (x);
    const uint64_t sign = static_cast<uint64_t> (f >> 31) << 63;
    const auto exponent = static_cast<int> ((f >> 23) & 0xff);
    uint64_t fraction = f & 0x7fffff;

    // An all-ones exponent is an infinity or a NaN: the 23 fraction bits move up by 29 to fill the
    // top of the 52, and a NaN also gets the top fraction bit set, so a signalling NaN comes out
    // quiet; an infinity has no fraction bits and stays an infinity.
    if (exponent == 0xff)
        return sign | (0x7ffull << 52) | (fraction << 29) | (fraction != 0 ? 1ull << 51 : 0);

    if (exponent == 0 && fraction == 0)
        return sign;

    // Moves the exponent bias from 127 to 1023.
    int doubleExponent = exponent - 127 + 1023;

    if (exponent == 0)  // subnormal: normalise
    {
        // Float subnormals have the exponent 1 - 127, and each shift until the implicit bit
        // appears lowers it by one. Example: denorm_min has fraction 1, needs 23 shifts and ends
        // at 1 - 127 + 1023 - 23 = 874, that is 2^-149.
        doubleExponent = 1 - 127 + 1023;
        while ((fraction & 0x800000) == 0)
        {
            fraction <<= 1;
            --doubleExponent;
        }
        // Drops the leading bit, which a normal double does not store.
        fraction &= 0x7fffff;
    }

    return sign | (static_cast<uint64_t> (doubleExponent) << 52) | (fraction << 29);
}

/** Signed zeros, infinities, NaNs with payloads, subnormals and the extremes. */
const std::vector<float>& specialValues()
{
    static const std::vector<float> values {
        0.0f, -0.0f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        floatFromBits (0x7fc00001), floatFromBits (0xffc12345), floatFromBits (0x7fbfffff), floatFromBits (0x7f800001),
        std::numeric_limits<float>::denorm_min(), -floatFromBits (0x007fffff), std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), 1.0f, -0.1f, 3.14159274f,
    };
    return values;
}

std::vector<float> mixedValues (std::size_t count, unsigned seed)
{
    std::mt19937 generator (seed);
    std::uniform_int_distribution<uint32_t> anyBits;
    std::vector<float> values (count);

    // Every third value is a special one, cycling through the list; the rest are random bit
    // patterns, so NaNs, subnormals and infinities can also turn up at other positions.
    for (std::size_t i = 0; i < count; ++i)
        values[i] = i % 3 == 0 ? specialValues()[i / 3 % specialValues().size()] : floatFromBits (anyBits (generator));

    return values;
}

void expectExactWidening (const float* source, const double* converted, std::size_t count)
{
    for (std::size_t n = 0; n < count; ++n)
        ASSERT_EQ (bitsOf (converted[n]), widenedBits (source[n])) << "value " << n << " of " << count;
}

// Every level widens exactly, whatever the alignment of source and destination, and
// writes neither before nor after the array.
TEST (Convert32f64f, EveryLevelWidensExactlyAtEveryAlignment)
{
    std::vector<std::size_t> lengths;
    for (std::size_t n = 1; n <= 40; ++n)
        lengths.push_back (n);
    lengths.push_back (289);

    for (const auto& level : conversionLevels())
    {
        if (! level.runsHere)
            continue;

        for (const auto length : lengths)
        {
            for (std::size_t sourceOffset = 0; sourceOffset < 4; ++sourceOffset)
            {
                for (std::size_t destinationOffset = 0; destinationOffset < 4; ++destinationOffset)
                {
                    SCOPED_TRACE (testing::Message() << level.level << ", length " << length << ", offsets "
                                                     << sourceOffset << ", " << destinationOffset);
                    OffsetBuffer<float> source (length, 4 * sourceOffset);
                    // Seeded by the length, so each length sees the same values at every offset
                    // and level.
                    const auto values = mixedValues (length, static_cast<unsigned> (length));
                    std::copy (values.begin(), values.end(), source.begin());

                    // One guard value either side of the destination.
                    OffsetBuffer<double> guarded (length + 2, 8 * destinationOffset);
                    std::fill (guarded.begin(), guarded.end(), -7.0);

                    // The routine writes from element 1 on, leaving guarded[0] and guarded[length
                    // + 1] as the guards checked below.
                    ASSERT_EQ (level.function (source.get(), guarded.get() + 1, static_cast<int> (length)), statusOk);
                    expectExactWidening (source.get(), guarded.get() + 1, length);
                    EXPECT_EQ (guarded[0], -7.0);
                    EXPECT_EQ (guarded[length + 1], -7.0);
                }
            }
        }
    }
}

// Arrays long enough for streaming stores (past both levels' thresholds), with the
// destination on and off a 16-byte boundary.
TEST (Convert32f64f, StreamingStoresWidenExactly)
{
    // An odd length, so the count is not a multiple of any block size that is a power of two.
    constexpr std::size_t length = 400'003;
    const auto values = mixedValues (length, 11u);

    for (const auto& level : conversionLevels())
    {
        if (! level.runsHere)
            continue;

        for (const auto destinationOffset : { std::size_t { 0 }, std::size_t { 1 } })
        {
            OffsetBuffer<double> destination (length, 8 * destinationOffset);
            ASSERT_EQ (level.function (values.data(), destination.get(), static_cast<int> (length)), statusOk);
            SCOPED_TRACE (level.level);
            expectExactWidening (values.data(), destination.get(), length);
        }
    }
}

struct ConversionStatusCase
{
    const char* name;
    bool nullSource, nullDestination;
    int length;
    PrimitiveStatus expected;
};

class Convert32f64fStatus : public testing::TestWithParam<ConversionStatusCase>
{
};

// Null pointers are found before the length is looked at; nothing is written on failure.
TEST_P (Convert32f64fStatus, RejectsBadArgumentsWithoutWritingAnything)
{
    const auto& c = GetParam();
    const std::vector<float> source (4, 1.0f);
    std::vector<double> destination (4, -7.0);

    // The public entry point is checked alongside each runnable level, all with the same
    // arguments.
    const auto entries = velmora::test::entryPointAndRunnableLevels (ippsConvert_32f64f, conversionLevels());

    for (const auto& [name, convert] : entries)
    {
        EXPECT_EQ (convert (c.nullSource ? nullptr : source.data(), c.nullDestination ? nullptr : destination.data(), c.length),
                   c.expected)
            << name;
        // The -7.0 fill shows any write made by a failing call.
        EXPECT_EQ (destination, std::vector<double> (4, -7.0)) << name;
    }
}

// The last argument names each instantiated case after its name field.
INSTANTIATE_TEST_SUITE_P (
    Convert32f64f, Convert32f64fStatus,
    testing::Values (ConversionStatusCase { "NullSource", true, false, 4, statusNullPointer },
                     ConversionStatusCase { "NullDestination", false, true, 4, statusNullPointer },
                     ConversionStatusCase { "NullBeforeZeroLength", true, false, 0, statusNullPointer },
                     ConversionStatusCase { "NullBeforeNegativeLength", false, true, -5, statusNullPointer },
                     ConversionStatusCase { "ZeroLength", false, false, 0, statusSizeError },
                     ConversionStatusCase { "NegativeLength", false, false, -1, statusSizeError }),
    [] (const testing::TestParamInfo<ConversionStatusCase>& param) { return std::string (param.param.name); });

} // namespace
