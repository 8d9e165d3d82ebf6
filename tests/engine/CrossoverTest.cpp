#include "engine/Crossover.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace velmora::test
{
namespace
{

/** A stable section with every coefficient its own random value, so that any mix-up
    of coefficients, sections or lanes changes the result. */
BiquadSection randomSection (std::mt19937& generator)
{
    std::uniform_real_distribution<double> unit (-1.0, 1.0);
    BiquadSection s;
    s.b0 = unit (generator);
    s.b1 = unit (generator);
    s.b2 = unit (generator);
    s.a2 = 0.8 * unit (generator);
    s.a1 = 0.9 * (1.0 + s.a2) * unit (generator);
    return s;
}

BiquadCascadeCoefficients randomCascade (std::mt19937& generator, int sections)
{
    BiquadCascadeCoefficients c;
    c.sectionCount = sections;

    for (size_t i = 0; i < static_cast<size_t> (sections); ++i)
        c.sections[i] = randomSection (generator);

    return c;
}

CrossoverCoefficients randomCrossover (std::mt19937& generator)
{
    CrossoverCoefficients x;
    x.lowBand = randomCascade (generator, 3);
    x.upperSplit = randomCascade (generator, 2);
    x.midBand = randomCascade (generator, 2);
    x.highBand = randomCascade (generator, 2);
    x.paired = pairCascades (x);
    return x;
}

bool sameBits (StereoValue a, StereoValue b)
{
    return std::memcmp (&a, &b, sizeof (a)) == 0;
}

/** The crossover runs its cascades two at a time; each band must still be, to the
    last bit, what the four cascades give when run one by one on both channels (low
    band on the input; mid and high band on the upper split). Random coefficient sets
    catch a swapped lane or section; designed ones cover the real filters, whose low
    corners at high rates have poles near 1. Left and right get different input. */
TEST (Crossover, EachBandIsBitIdenticalToItsCascadesRunOneByOne)
{
    std::mt19937 generator (7);
    std::vector<CrossoverCoefficients> sets;

    for (int i = 0; i < 4; ++i)
        sets.push_back (randomCrossover (generator));

    sets.push_back (designCrossover (120.0, 2500.0, 48000.0));
    sets.push_back (designCrossover (16.0, 20000.0, 8.0 * 96000.0));

    std::normal_distribution<double> noise (0.0, 0.3);

    for (size_t set = 0; set < sets.size(); ++set)
    {
        const auto& c = sets[set];
        Crossover crossover;
        crossover.reset();
        BiquadCascade<StereoValue> low, upper, mid, high;

        for (int n = 0; n < 2000; ++n)
        {
            // Silence at the end: the denormal guard must act alike in both.
            const auto x = n < 1500 ? makeStereo (noise (generator), noise (generator)) : StereoValue {};
            const auto bands = crossover.process (x, c);
            const auto upperSplit = upper.process (x, c.upperSplit);

            ASSERT_TRUE (sameBits (bands.low, low.process (x, c.lowBand))) << "set " << set << ", sample " << n;
            ASSERT_TRUE (sameBits (bands.mid, mid.process (upperSplit, c.midBand))) << "set " << set << ", sample " << n;
            ASSERT_TRUE (sameBits (bands.high, high.process (upperSplit, c.highBand))) << "set " << set << ", sample " << n;
        }
    }
}

/** After a reset the crossover starts from silence, as a new one does. */
TEST (Crossover, ResetForgetsThePast)
{
    const auto c = designCrossover (200.0, 3000.0, 96000.0);
    Crossover used, fresh;

    for (int n = 0; n < 100; ++n)
        used.process (makeStereo (1.0, -1.0), c);

    used.reset();

    for (int n = 0; n < 100; ++n)
    {
        const auto x = makeStereo (0.25 * n, 0.5);
        const auto a = used.process (x, c);
        const auto b = fresh.process (x, c);
        ASSERT_TRUE (sameBits (a.low, b.low) && sameBits (a.mid, b.mid) && sameBits (a.high, b.high)) << "sample " << n;
    }
}

} // namespace
} // namespace velmora::test
