#include "engine/Oversampler.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace velmora::test
{
namespace
{

class InterpolatorFilter : public ::testing::TestWithParam<int>
{
};

/** Pushed a host sample at a time, the interpolator's sub-sample k of host sample n is
    the factor's filter applied to the zero-stuffed input, y(nF + k) = F sum of
    h(k + jF) x(n - j), on each channel apart (the channels get different input), from a
    silent start, to within single precision's rounding. Run long enough for the delay
    line to wrap several times. */
TEST_P (InterpolatorFilter, IsTheFactorsFilterOnEachChannel)
{
    const auto factor = GetParam();
    const auto* h = getOversamplingFilter (factor);
    const PolyphaseTaps taps;

    std::mt19937 generator (static_cast<unsigned> (factor));
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    std::vector<float> left (600), right (600);

    for (size_t n = 0; n < left.size(); ++n)
    {
        left[n] = sample (generator);
        right[n] = 0.5f * sample (generator);
    }

    const auto reference = [h, factor] (const std::vector<float>& x, size_t n, int k)
    {
        double sum = 0.0;
        for (size_t j = 0; j <= n; ++j)
        {
            const auto tap = static_cast<size_t> (k) + j * static_cast<size_t> (factor);
            if (tap >= static_cast<size_t> (oversamplingFilterSpan))
                break;
            sum += factor * static_cast<double> (h[tap]) * static_cast<double> (x[n - j]);
        }
        return sum;
    };

    Interpolator interpolator;
    interpolator.reset (factor);

    for (size_t n = 0; n < left.size(); ++n)
    {
        interpolator.push (left[n], right[n]);

        for (int k = 0; k < factor; ++k)
        {
            double l = 0.0, r = 0.0;
            interpolator.getSubSample (taps, k, l, r);
            ASSERT_NEAR (l, reference (left, n, k), 1.0e-6) << "left, host sample " << n << ", phase " << k;
            ASSERT_NEAR (r, reference (right, n, k), 1.0e-6) << "right, host sample " << n << ", phase " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Factors, InterpolatorFilter, ::testing::Values (2, 4, 8));

/** A reset silences the history, and takes the new factor's phase length. */
TEST (Interpolator, ResetSilencesTheHistory)
{
    const PolyphaseTaps taps;
    Interpolator interpolator;
    interpolator.reset (2);

    for (int n = 0; n < 100; ++n)
        interpolator.push (1.0, -1.0);

    interpolator.reset (8);
    interpolator.push (0.0, 0.0);

    for (int k = 0; k < 8; ++k)
    {
        double l = 1.0, r = 1.0;
        interpolator.getSubSample (taps, k, l, r);
        EXPECT_EQ (l, 0.0) << "phase " << k;
        EXPECT_EQ (r, 0.0) << "phase " << k;
    }
}

} // namespace
} // namespace velmora::test
