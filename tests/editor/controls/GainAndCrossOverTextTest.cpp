// Texts of the gain faders and the crossover slider, and how typed text is read back.

#include "editor/controls/CrossOverSlider.h"
#include "editor/controls/GainSlider.h"

#include "editor/controls/TextCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmora
{
namespace
{
    // Quiet NaN is passed as a slider value to check that a value that is not a number is shown as
    // the lowest position.
    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();

    struct GainShownCase
    {
        double minDb, maxDb, value;
        const char* text;
    };

    void PrintTo (const GainShownCase& c, std::ostream* os)
    {
        *os << c.minDb << ".." << c.maxDb << " at " << c.value << " -> " << c.text;
    }

    class GainText : public ::testing::TestWithParam<GainShownCase>
    {
    };

    TEST_P (GainText, Shows)
    {
        // The value is the slider position 0 to 1, mapped linearly onto the dB range: for -18 to
        // 18, dB = -18 + 36 × value, so 185 / 360 gives -18 + 18.5 = 0.5 dB.
        GainSlider gain ("gain", GetParam().minDb, GetParam().maxDb);
        EXPECT_EQ (gain.getTextFromValue (GetParam().value), GetParam().text);
    }

    // The -60 to 12 range shows "Off" at its bottom instead of a dB figure; NaN shows the same
    // text as position 0.
    INSTANTIATE_TEST_SUITE_P (Values, GainText, ::testing::Values (
        GainShownCase { -18.0, 18.0, 0.0, "-18.0 dB" },
        GainShownCase { -18.0, 18.0, 0.5, "0.0 dB" },
        GainShownCase { -18.0, 18.0, 185.0 / 360.0, "0.5 dB" },
        GainShownCase { -18.0, 18.0, 1.0, "18.0 dB" },
        GainShownCase { -60.0, 12.0, 0.0, "Off" },
        GainShownCase { -60.0, 12.0, 1.0, "12.0 dB" },
        GainShownCase { -18.0, 18.0, nan, "-18.0 dB" }));

    using test::ReadCase;

    class GainReading : public ::testing::TestWithParam<ReadCase>
    {
    };

    TEST_P (GainReading, Reads)
    {
        GainSlider gain ("gain", -18.0, 18.0);
        EXPECT_NEAR (gain.getValueFromText (GetParam().typed), GetParam().value, 1e-9);
    }

    // Reading inverts the mapping: "3" gives (3 + 18) / 36 = 21 / 36. Units and a plus sign are
    // accepted, values beyond the range clamp to 0 or 1, and text with no number reads as 0 dB,
    // position 0.5.
    INSTANTIATE_TEST_SUITE_P (Texts, GainReading, ::testing::Values (
        ReadCase { "3", 21.0 / 36.0 },
        ReadCase { "+3 dB", 21.0 / 36.0 },
        ReadCase { "-18.0 dB", 0.0 },
        ReadCase { "40", 1.0 },
        ReadCase { "-40", 0.0 },
        ReadCase { "Off", 0.5 }));

    //==============================================================================
    class CrossOverText : public ::testing::Test
    {
    protected:
        // Logarithmic position between 16 Hz and 20 kHz, since 16 × 1250 = 20000: 16 Hz gives 0,
        // 20 kHz gives 1, and 2.5 kHz gives log10 (156.25) / log10 (1250), about 0.708.
        double valueOf (double hz) const { return std::log10 (hz / 16.0) / std::log10 (1250.0); }

        CrossOverSlider slider { "CrossOver", 16.0, 20000.0 };
    };

    TEST_F (CrossOverText, ShowsWholeHertzBelow1kHzAndKilohertzAbove)
    {
        EXPECT_EQ (slider.getTextFromValue (0.0), "16 Hz");
        EXPECT_EQ (slider.getTextFromValue (valueOf (120.0)), "120 Hz");
        EXPECT_EQ (slider.getTextFromValue (valueOf (999.0)), "999 Hz");
        EXPECT_EQ (slider.getTextFromValue (valueOf (1000.0)), "1.0 kHz");
        EXPECT_EQ (slider.getTextFromValue (valueOf (2500.0)), "2.5 kHz");
        EXPECT_EQ (slider.getTextFromValue (1.0), "20.0 kHz");
        EXPECT_EQ (slider.getTextFromValue (nan), "16 Hz");
    }

    // Just below 1 kHz, whole hertz round up to 1000 but the text stays in Hz.
    TEST_F (CrossOverText, JustBelow1kHzReads1000Hz)
    {
        // 999.7 Hz rounds to 1000 in whole hertz, but the unit is chosen before rounding, so the
        // text stays in Hz.
        EXPECT_EQ (slider.getTextFromValue (valueOf (999.7)), "1000 Hz");
    }

    TEST_F (CrossOverText, FrequencyRunsLogarithmicallyBetweenTheBounds)
    {
        EXPECT_DOUBLE_EQ (slider.frequencyForValue (0.0), 16.0);
        // Half travel is the geometric mean of the bounds, √(16 × 20000), about 565.7 Hz.
        EXPECT_NEAR (slider.frequencyForValue (0.5), std::sqrt (16.0 * 20000.0), 1e-9);
        EXPECT_NEAR (slider.frequencyForValue (1.0), 20000.0, 1e-9);
    }

    struct FrequencyReadCase
    {
        const char* typed;
        double hz;
    };

    void PrintTo (const FrequencyReadCase& c, std::ostream* os) { *os << '"' << c.typed << "\" -> " << c.hz << " Hz"; }

    class CrossOverReading : public ::testing::TestWithParam<FrequencyReadCase>
    {
    };

    TEST_P (CrossOverReading, Reads)
    {
        CrossOverSlider slider ("CrossOver", 16.0, 20000.0);
        const auto expected = std::log10 (GetParam().hz / 16.0) / std::log10 (1250.0);
        EXPECT_NEAR (slider.getValueFromText (GetParam().typed), expected, 1e-12);
    }

    // A "k" marks thousands and may stand for the decimal point ("2k5" is 2500, "2k25" is 2250,
    // "1k 2" is 1200), in either case. Values outside the bounds clamp. Text with no digit before
    // the k, two k's, or a minus sign reads as the lower bound, as does NaN; infinity reads as the
    // upper bound.
    INSTANTIATE_TEST_SUITE_P (Texts, CrossOverReading, ::testing::Values (
        FrequencyReadCase { "120", 120.0 },
        FrequencyReadCase { "120 Hz", 120.0 },
        FrequencyReadCase { "2k5", 2500.0 },
        FrequencyReadCase { "2K5", 2500.0 },
        FrequencyReadCase { "2k", 2000.0 },
        FrequencyReadCase { "2.5k", 2500.0 },
        FrequencyReadCase { "2.5 kHz", 2500.0 },
        FrequencyReadCase { "2k25", 2250.0 },
        FrequencyReadCase { "1k 2", 1200.0 },
        FrequencyReadCase { "20.0 kHz", 20000.0 },
        FrequencyReadCase { "30000", 20000.0 },
        FrequencyReadCase { "5", 16.0 },
        FrequencyReadCase { "k5", 16.0 },
        FrequencyReadCase { "2k5k", 16.0 },
        FrequencyReadCase { "-2k", 16.0 },
        FrequencyReadCase { "infk", 20000.0 },
        FrequencyReadCase { "nank", 16.0 }));

    TEST (CrossOverShownText, ReadsBackToTheSameText)
    {
        CrossOverSlider slider ("CrossOver", 16.0, 20000.0);

        // 101 evenly spaced positions from 0 to 1; each shown text must read back to a value that
        // shows the same text.
        for (int i = 0; i <= 100; ++i)
        {
            const auto text = slider.getTextFromValue (i / 100.0);
            EXPECT_EQ (slider.getTextFromValue (slider.getValueFromText (text)), text);
        }
    }

    TEST (CrossOverBounds, WithoutAUsableAxisEveryValueIsTheLowerBound)
    {
        // Equal bounds give no width, and a lower bound of 0 has no logarithm; in both cases every
        // typed text reads as position 0, and every position shows the lower bound, as "1.0 kHz"
        // or "0 Hz".
        CrossOverSlider empty ("CrossOver", 1000.0, 1000.0), inverted ("CrossOver", 0.0, 20000.0);

        EXPECT_EQ (empty.getValueFromText ("5000"), 0.0);
        EXPECT_EQ (empty.getTextFromValue (0.7), "1.0 kHz");
        EXPECT_EQ (inverted.getValueFromText ("5000"), 0.0);
        EXPECT_EQ (inverted.getTextFromValue (0.7), "0 Hz");
    }
} // namespace
} // namespace velmora
