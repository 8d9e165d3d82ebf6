/*
 * Checks tooltip set-up in a freshly opened window: the delay read from the settings file, the
 * texts of the band enable and style buttons, and that every band control except labels carries a
 * tooltip. Tests that change a setting call reopen so the new window reads it.
 */
#include "EditorFixture.h"

#include "processor/SettingsFile.h"

namespace velmora
{
namespace
{
    using test::EditorTest;

    struct TooltipSettingCase
    {
        const char* name;
        const char* stored;   // nullptr: the key is absent
        int delayMs;
    };

    void PrintTo (const TooltipSettingCase& c, std::ostream* os) { *os << c.name; }

    class TooltipDelay : public EditorTest,
                         public ::testing::WithParamInterface<TooltipSettingCase>
    {
    };

    TEST_P (TooltipDelay, FollowsTheSettingsFile)
    {
        auto& settings = *plugin.getSettings();

        if (GetParam().stored == nullptr)
            settings.removeValue (settings::settingsKeyShowTooltips);
        else
            settings.setValue (settings::settingsKeyShowTooltips, GetParam().stored);

        // The delay is read when the window is built, so a fresh window is needed after the
        // settings change.
        reopen();
        EXPECT_EQ (window().getTooltipDelay(), GetParam().delayMs);
    }

    // An absent key or 1 gives the 700 ms delay; 0 and yes give the largest int.
    INSTANTIATE_TEST_SUITE_P (Settings, TooltipDelay, ::testing::Values (
        TooltipSettingCase { "absent", nullptr, 700 },
        TooltipSettingCase { "shown", "1", 700 },
        TooltipSettingCase { "hidden", "0", 0x7fffffff },
        TooltipSettingCase { "anything_else", "yes", 0x7fffffff }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });

    TEST_F (EditorTest, EachBandEnableButtonNamesItsOwnBand)
    {
        // Strips 0, 1 and 2 are named low, mid and high in their tooltips.
        const char* const bands[] { "low", "mid", "high" };

        for (int b = 0; b < numBandStrips; ++b)
            EXPECT_EQ (band (b).bandEnableButton->getTooltip(),
                       juce::String ("This switch toggles the ") + bands[b] + " band compressor on or off. Right clicking opens "
                       "the band mode menu. In this menu you can select between stereo, left, right, mid or side compression.");
    }

    TEST_F (EditorTest, StyleTooltipGivesTheFirstReleaseStageAsARangeOfTimes)
    {
        const auto tip = band (0).styleButton->getTooltip();

        // fromUTF8 reads the escaped bytes as UTF-8, so they match the single character that the
        // tooltip holds between the two times.
        EXPECT_TRUE (tip.contains (juce::String::fromUTF8 ("between 40 \xe2\x80\x93 80 msec"))) << tip;

        // Each character must be at least a space, so no newline or tab reaches the tooltip.
        for (auto c : tip)
            EXPECT_GE (static_cast<int> (c), 0x20) << "no control characters in what the user reads";
    }

    TEST_F (EditorTest, ControlsCarryTooltipsAndCaptionsDoNot)
    {
        for (int b = 0; b < numBandStrips; ++b)
            for (int row = 0; row < numBandChildren; ++row)
            {
                auto* child = band (b).component (static_cast<BandChild> (row));
                auto* tooltip = dynamic_cast<juce::TooltipClient*> (child);
                const auto isCaption = dynamic_cast<juce::Label*> (child) != nullptr;

                // ASSERT stops the test at the first child that cannot give a tooltip, before that
                // child is dereferenced.
                ASSERT_NE (tooltip, nullptr);
                // A child's tooltip is empty exactly when the child is a Label.
                EXPECT_EQ (tooltip->getTooltip().isEmpty(), isCaption) << "band " << b << ", row " << row;
            }

        EXPECT_TRUE (window().crossoverFreqLabel1->getTooltip().isNotEmpty()) << "the one editable label explains itself";
        EXPECT_TRUE (window().outLabel->getTooltip().isEmpty());
    }
} // namespace
} // namespace velmora
