/*
 * Tests the single-sample direct FIR primitive at each processor level. Each runnable level is
 * driven one sample at a time over a delay line of 2 × tapsLen floats. Its outputs must match the
 * first level's bit for bit and match a double-precision convolution within a rounding bound.
 * Further cases check that a unit impulse reads out the taps, and that one call stores the sample
 * at two places and advances the index with wraparound. The last cases check that bad arguments
 * give the expected status in a fixed check order and touch neither the output, the line nor the
 * index. Levels this machine cannot run are skipped.
 */
#include "PrimitiveVariantsUnderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

using velmora::test::firLevels;
using velmora::test::OffsetBuffer;

namespace
{

// Draws count values uniformly from [-1, 1) with a Mersenne Twister seeded by seed, so the same
// seed always gives the same sequence and every failure can be reproduced.
std::vector<float> randomValues (std::size_t count, unsigned seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> distribution (-1.0f, 1.0f);
    std::vector<float> values (count);
    std::generate (values.begin(), values.end(), [&] { return distribution (generator); });
    return values;
}

/** Runs a signal through one variant on a zeroed line at a fixed address. */
std::vector<float> filterSignal (FirOneFunction fir, const std::vector<float>& signal, const float* taps, int tapsLen,
                                 const OffsetBuffer<float>& line)
{
    // The same line is reused for every level, so it is zeroed and the index reset to 0 each time;
    // otherwise a later level would start from the previous level's history and could not give the
    // same bits.
    std::fill (line.begin(), line.end(), 0.0f);
    int index = 0;
    std::vector<float> output;

    for (const auto sample : signal)
    {
        float y = 0.0f;
        // Each call takes one sample and writes one output; a status other than statusOk is
        // recorded as a failure, but the loop carries on so the output vector keeps its full
        // length.
        EXPECT_EQ (fir (sample, &y, taps, tapsLen, line.get(), &index), statusOk);
        output.push_back (y);
    }

    return output;
}

// One configuration: the filter length, and how many floats the delay line and the taps start past
// a 64-byte boundary.
struct FirLayout
{
    int tapsLen;
    std::size_t lineOffsetFloats;
    std::size_t tapsOffsetFloats;
};

std::vector<FirLayout> everyLengthAndAlignment()
{
    std::vector<int> lengths;
    for (int n = 1; n <= 40; ++n)
        lengths.push_back (n);
    // Lengths 1 to 40 are covered one by one and 289 adds a long filter; each is paired with all
    // 16 combinations of 0 to 3 float offsets, so 41 × 16 = 656 layouts run.
    lengths.push_back (289);

    std::vector<FirLayout> layouts;
    for (const auto n : lengths)
        for (std::size_t lineOffset = 0; lineOffset < 4; ++lineOffset)
            for (std::size_t tapsOffset = 0; tapsOffset < 4; ++tapsOffset)
                layouts.push_back ({ n, lineOffset, tapsOffset });

    return layouts;
}

// Every level gives the same bits as every other at the same addresses, and all agree
// with a double-precision convolution within single-precision rounding of the sum.
TEST (FirOne, LevelsAgreeBitForBitAndWithADoublePrecisionSum)
{
    const auto levels = firLevels();

    for (const auto& layout : everyLengthAndAlignment())
    {
        const auto tapsLen = layout.tapsLen;
        SCOPED_TRACE (testing::Message() << "taps " << tapsLen << ", line offset " << layout.lineOffsetFloats
                                         << ", taps offset " << layout.tapsOffsetFloats);

        // OffsetBuffer takes its offset in bytes, so 4 × floats gives 0, 4, 8 or 12 bytes past the
        // 64-byte boundary.
        OffsetBuffer<float> taps (static_cast<std::size_t> (tapsLen), 4 * layout.tapsOffsetFloats);
        // The seed depends only on tapsLen, so every alignment of one length filters the same taps
        // and signal.
        const auto tapValues = randomValues (taps.size(), static_cast<unsigned> (tapsLen));
        std::copy (tapValues.begin(), tapValues.end(), taps.begin());

        // The signal is 2 × tapsLen + 7 samples long, so the index wraps at least twice and the
        // doubled line is fully overwritten.
        OffsetBuffer<float> line (2 * taps.size(), 4 * layout.lineOffsetFloats);
        const auto signal = randomValues (2 * taps.size() + 7, 1000u + static_cast<unsigned> (tapsLen));

        // The first level's output is the reference that every runnable level must reproduce
        // exactly.
        const auto reference = filterSignal (levels.front().function, signal, taps.get(), tapsLen, line);

        for (const auto& level : levels)
        {
            if (level.runsHere)
            {
                ASSERT_EQ (filterSignal (level.function, signal, taps.get(), tapsLen, line), reference) << level.level;
            }
        }

        // The reference sums taps[j] × signal[n − j] in double, with j stopping at n because the
        // line starts zeroed and samples before the signal contribute nothing.
        for (std::size_t n = 0; n < signal.size(); ++n)
        {
            double exact = 0.0, magnitude = 0.0;

            for (std::size_t j = 0; j < taps.size() && j <= n; ++j)
            {
                const auto product = static_cast<double> (taps[j]) * static_cast<double> (signal[n - j]);
                exact += product;
                magnitude += std::abs (product);
            }

            // The bound allows tapsLen + 2 single-precision roundings of 2^-24 each, relative to
            // the summed magnitudes; for example tapsLen 4 with magnitude 2 gives 6 × 2 × 2^-24 ≈
            // 7.2e-7.
            const auto bound = (tapsLen + 2) * std::ldexp (magnitude, -24);
            ASSERT_NEAR (static_cast<double> (reference[n]), exact, bound) << "sample " << n;
        }
    }
}

// With a 1 followed by zeros, output n is taps[n] for n < tapsLen and zero for the remaining 2 ×
// tapsLen samples. Every output is one tap times 1 plus products with zero, so exact equality is
// required.
TEST (FirOne, UnitImpulseReadsOutTheTapsThenSilence)
{
    for (const auto tapsLen : { 1, 2, 16, 17, 24, 289 })
    {
        const auto taps = randomValues (static_cast<std::size_t> (tapsLen), 7u);
        std::vector<float> impulse (static_cast<std::size_t> (3 * tapsLen), 0.0f);
        impulse[0] = 1.0f;

        std::vector<float> expected (impulse.size(), 0.0f);
        std::copy (taps.begin(), taps.end(), expected.begin());

        // Offset 0 keeps the line on the 64-byte boundary; the alignment test above covers the
        // other offsets.
        OffsetBuffer<float> line (2 * taps.size(), 0);

        for (const auto& level : firLevels())
        {
            if (level.runsHere)
            {
                EXPECT_EQ (filterSignal (level.function, impulse, taps.data(), tapsLen, line), expected)
                    << level.level << ", taps " << tapsLen;
            }
        }
    }
}

// The filter length and the index passed in for one call.
struct IndexCase
{
    int tapsLen;
    int indexOnEntry;
};

class FirOneIndexRule : public testing::TestWithParam<IndexCase>
{
};

// The sample lands at the index and at index + tapsLen, nothing else in the line
// changes, and the index moves on by one, wrapping at tapsLen.
TEST_P (FirOneIndexRule, StoresTheSampleTwiceAndAdvancesTheIndex)
{
    const auto [tapsLen, indexOnEntry] = GetParam();
    const auto length = static_cast<std::size_t> (tapsLen);
    const auto taps = randomValues (length, 3u);
    const auto history = randomValues (2 * length, 5u);
    const float sample = 0.625f;

    for (const auto& level : firLevels())
    {
        if (! level.runsHere)
            continue;

        // Each level gets a fresh copy of the random history, so the comparison below catches any
        // element written besides the two expected ones.
        auto line = history;
        int index = indexOnEntry;
        float y = 0.0f;
        ASSERT_EQ (level.function (sample, &y, taps.data(), tapsLen, line.data(), &index), statusOk);

        // For example tapsLen 16 with index 15 on entry gives (15 + 1) % 16 = 0, the wraparound
        // case.
        const int expectedIndex = (indexOnEntry + 1) % tapsLen;
        EXPECT_EQ (index, expectedIndex) << level.level;

        auto expectedLine = history;
        expectedLine[static_cast<std::size_t> (indexOnEntry)] = sample;
        expectedLine[static_cast<std::size_t> (indexOnEntry + tapsLen)] = sample;
        EXPECT_EQ (line, expectedLine) << level.level;

        // The window from the new index holds the history, newest sample last.
        EXPECT_EQ (line[static_cast<std::size_t> (expectedIndex + tapsLen - 1)], sample) << level.level;

        // With one tap the output depends only on the new sample, so the exact product can be
        // checked; longer filters mix in the random history.
        if (tapsLen == 1)
        {
            EXPECT_EQ (y, sample * taps[0]) << level.level;
        }
    }
}

// The cases cover the first index, a middle index and the last index (which wraps) for short, odd
// and long filters.
INSTANTIATE_TEST_SUITE_P (FirOne, FirOneIndexRule,
                          testing::Values (IndexCase { 1, 0 }, IndexCase { 2, 1 }, IndexCase { 16, 0 },
                                           IndexCase { 16, 15 }, IndexCase { 17, 16 }, IndexCase { 289, 0 },
                                           IndexCase { 289, 137 }, IndexCase { 289, 288 }));

// Which arguments are passed as null, the length given, and the status that call must return.
struct StatusCase
{
    const char* name;
    bool nullDst, nullTaps, nullLine, nullIndex;
    int tapsLen;
    PrimitiveStatus expected;
};

class FirOneStatus : public testing::TestWithParam<StatusCase>
{
};

// The checks run in order (output and taps, then the length, then the line), and a
// failed call leaves the output, the line and the index alone.
TEST_P (FirOneStatus, RejectsBadArgumentsWithoutWritingAnything)
{
    const auto& c = GetParam();
    // The output and every line element start at 42, so any write by a failed call shows up as a
    // changed value.
    constexpr float sentinel = 42.0f;
    std::vector<float> taps (4, 1.0f), line (8, sentinel);
    float y = sentinel;
    int index = 3;

    // The dispatching entry point is checked along with each runnable level, so its own checks
    // must give the same status.
    const auto entries = velmora::test::entryPointAndRunnableLevels (ippsFIROne_Direct_32f, firLevels());

    for (const auto& [name, fir] : entries)
    {
        const auto status = fir (1.0f, c.nullDst ? nullptr : &y, c.nullTaps ? nullptr : taps.data(), c.tapsLen,
                                 c.nullLine ? nullptr : line.data(), c.nullIndex ? nullptr : &index);
        EXPECT_EQ (status, c.expected) << name;
        EXPECT_EQ (y, sentinel) << name;
        EXPECT_EQ (index, 3) << name;
        EXPECT_TRUE (std::all_of (line.begin(), line.end(), [] (float v) { return v == sentinel; })) << name;
    }
}

// The pairs fix the order. A null output or null taps is reported even when the length is also bad
// or the line and index are also null. A length of zero or below is reported even when the line or
// the index is null, so the line and index checks come after the length check.
INSTANTIATE_TEST_SUITE_P (
    FirOne, FirOneStatus,
    testing::Values (StatusCase { "NullDst", true, false, false, false, 4, statusNullPointer },
                     StatusCase { "NullTaps", false, true, false, false, 4, statusNullPointer },
                     StatusCase { "NullDstBeforeZeroLength", true, false, false, false, 0, statusNullPointer },
                     StatusCase { "NullTapsBeforeNegativeLength", false, true, true, true, -3, statusNullPointer },
                     StatusCase { "ZeroLength", false, false, false, false, 0, statusFilterLengthError },
                     StatusCase { "NegativeLength", false, false, false, false, -1, statusFilterLengthError },
                     StatusCase { "ZeroLengthBeforeNullLine", false, false, true, false, 0, statusFilterLengthError },
                     StatusCase { "ZeroLengthBeforeNullIndex", false, false, false, true, 0, statusFilterLengthError },
                     StatusCase { "NullLine", false, false, true, false, 4, statusNullPointer },
                     StatusCase { "NullIndex", false, false, false, true, 4, statusNullPointer }),
    [] (const testing::TestParamInfo<StatusCase>& param) { return std::string (param.param.name); });

} // namespace
