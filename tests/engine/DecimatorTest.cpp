#include "engine/Oversampler.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace velmora::test
{
namespace
{

class DecimatorFilter : public ::testing::TestWithParam<int>
{
};

/** Fed a sub-sample at a time, with the sum formed at every factor-th one, the
    decimator is the factor's 289-tap filter, y(n) = sum of h(k) x(n - k), on each
    channel apart (the channels get different input) from a silent start, to within
    single precision's rounding. Run long enough for the delay line to wrap several
    times. */
TEST_P (DecimatorFilter, IsTheFactorsFilterOnEachChannel)
{
    const auto factor = GetParam();
    const auto* h = getOversamplingFilter (factor);
    const auto& taps = getDecimatorTaps (factor);

    std::mt19937 generator (static_cast<unsigned> (factor));
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    std::vector<float> left (4000), right (4000);

    for (size_t n = 0; n < left.size(); ++n)
    {
        left[n] = sample (generator);
        right[n] = 0.5f * sample (generator);
    }

    const auto reference = [h] (const std::vector<float>& x, size_t n)
    {
        double sum = 0.0;
        for (size_t k = 0; k < static_cast<size_t> (Decimator::tapCount) && k <= n; ++k)
            sum += static_cast<double> (h[k]) * static_cast<double> (x[n - k]);
        return sum;
    };

    Decimator decimator;
    decimator.reset();

    for (size_t n = 0; n < left.size(); ++n)
    {
        if (n % static_cast<size_t> (factor) != 0)
        {
            decimator.store (left[n], right[n]);
            continue;
        }

        const auto y = decimator.filter (left[n], right[n], taps);
        ASSERT_NEAR (y[0], reference (left, n), 1.0e-6) << "left, sub-sample " << n;
        ASSERT_NEAR (y[1], reference (right, n), 1.0e-6) << "right, sub-sample " << n;
    }
}

INSTANTIATE_TEST_SUITE_P (Factors, DecimatorFilter, ::testing::Values (2, 4, 8));

/** A reset silences the history: an impulse afterwards gives the taps themselves. */
TEST (Decimator, ResetSilencesTheHistory)
{
    const auto& taps = getDecimatorTaps (4);
    const auto* h = getOversamplingFilter (4);
    Decimator decimator;

    for (int n = 0; n < 100; ++n)
        decimator.store (1.0f, -1.0f);

    decimator.reset();
    const auto first = decimator.filter (1.0f, 2.0f, taps);
    EXPECT_EQ (first[0], static_cast<double> (h[0]));
    EXPECT_EQ (first[1], 2.0 * static_cast<double> (h[0]));

    for (size_t n = 1; n < 200; ++n)
    {
        const auto y = decimator.filter (0.0f, 0.0f, taps);
        ASSERT_EQ (y[0], static_cast<double> (h[n])) << "sub-sample " << n;
        ASSERT_EQ (y[1], 2.0 * static_cast<double> (h[n])) << "sub-sample " << n;
    }
}

} // namespace
} // namespace velmora::test
