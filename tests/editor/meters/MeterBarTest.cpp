/*
 * Tests the level and gain-reduction meter bars by driving their setters, then checking the stored
 * amount, the boundary position in pixels, the strip passed to repaint and the pixels painted
 * offscreen. Every case builds fresh bars through Bars, so each starts empty at a known size.
 * Position counts pixels from the bar's top: a level bar's lit part lies below it, a
 * gain-reduction bar's lit part above it. A reset made off the message thread only leaves a
 * request, which the next update or applyPendingReset carries out.
 */
#include "editor/meters/GRMeter.h"
#include "editor/meters/LevelMeter.h"
#include "editor/meters/MeterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace velmora::test
{
namespace
{

// Upright bars are 30 wide and 200 tall; lying bars swap the two.
constexpr int barWidth = 30;
constexpr int barHeight = 200;
// A level bar falls at most 0.01 per update, about 2 of its 200 pixels, so a full bar needs about
// a hundred silent updates.
constexpr float levelDecay = 0.01f;
constexpr float grDecay = 1.0f / 15.0f;

/** An upright (or lying) bar of each kind at the editor's decays, laid out at 30 x 200
    (200 x 30 lying). */
struct Bars
{
    // Decay and bounds are set before reset, so each bar begins empty at its final size before a
    // case sets any value.
    explicit Bars (bool lying = false)
        : level (solidImage (litColour), solidImage (unlitColour), lying),
          gr (solidImage (litColour), solidImage (unlitColour), lying)
    {
        level.setDecay (levelDecay);
        gr.setDecay (grDecay);
        const auto bounds = lying ? juce::Rectangle<int> (barHeight, barWidth) : juce::Rectangle<int> (barWidth, barHeight);
        level.setBounds (bounds);
        gr.setBounds (bounds);
        level.reset();
        gr.reset();
    }

    LevelMeter level;
    GRMeter gr;
};

//==============================================================================
TEST (LevelMeter, ClampsToItsRangeAndFallsByTheDecayAtMost)
{
    struct Case
    {
        float start, input, expected;
    };

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case starts from an empty bar, so setting start is a rise shown at once; e.g. 0.5
    // towards -3 clamps to 0 but may fall only 0.01, giving 0.49, while 0.005 towards 0 falls less
    // than the decay and reaches 0 exactly.
    const Case cases[] = {
        { 0.0f,  1.5f,  1.0f },     // above full scale shows a full bar
        { 0.0f,  -3.0f, 0.0f },     // below empty never goes below empty
        { 0.5f,  -3.0f, 0.49f },    // a fall is limited to the decay
        { 0.5f,  0.2f,  0.49f },
        { 0.5f,  0.495f, 0.495f },  // a fall smaller than the decay is shown as it is
        { 0.2f,  0.9f,  0.9f },     // a rise is shown at once
        { 0.5f,  nan,   0.49f },    // NaN counts as empty
        { 0.005f, 0.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        Bars bars;
        bars.level.setLevel (c.start);
        bars.level.setLevel (c.input);
        // The tolerance absorbs float rounding in results such as 0.5f - 0.01f.
        EXPECT_NEAR (bars.level.getLevel(), c.expected, 1.0e-6f) << "from " << c.start << " to " << c.input;
        // Out-of-range and NaN inputs must still leave the boundary inside the bar.
        EXPECT_GE (bars.level.getPosition(), 0);
        EXPECT_LE (bars.level.getPosition(), barHeight);
    }
}

TEST (LevelMeter, FullBarEmptiesOnTheHundredAndFirstUpdateOfSilence)
{
    Bars bars;
    bars.level.setLevel (1.0f);
    ASSERT_EQ (bars.level.getPosition(), 0);

    for (int call = 1; call <= 100; ++call)
    {
        const auto before = bars.level.getPosition();
        bars.level.setLevel (0.0f);

        // Each step repaints only the strip it crossed, about 1 % of the height.
        const auto strip = bars.level.getLastRepaintArea();
        EXPECT_EQ (strip.getY(), before) << "call " << call;
        EXPECT_EQ (strip.getBottom(), bars.level.getPosition()) << "call " << call;
        // One step of 0.01 is 2 of the 200 pixels; the bound of 3 allows a step whose boundary
        // rounds across one more row.
        EXPECT_LE (strip.getHeight(), 3) << "call " << call;
        EXPECT_EQ (strip.getWidth(), barWidth);
    }

    // Single-precision steps leave a remainder that keeps the bottom row lit.
    EXPECT_GT (bars.level.getLevel(), 0.0f);
    // The small remainder puts the boundary on row 199, so one row stays lit.
    EXPECT_EQ (bars.level.getPosition(), barHeight - 1);
    EXPECT_EQ (litRows (paintOffscreen (bars.level)), 1);

    // The remainder is below the decay, so this update reaches 0 exactly and empties the bar.
    bars.level.setLevel (0.0f);
    EXPECT_EQ (bars.level.getLevel(), 0.0f);
    EXPECT_EQ (bars.level.getPosition(), barHeight);
    EXPECT_EQ (litRows (paintOffscreen (bars.level)), 0);
}

// With a decay of 1/15, fourteen silent updates leave about a fifteenth of the bar, some 13 rows,
// and the fifteenth removes it.
TEST (GRMeter, FullScaleLightsTheWholeBarAndFifteenSilentUpdatesEmptyIt)
{
    Bars bars;
    bars.gr.setValue (1.0f);
    EXPECT_EQ (bars.gr.getPosition(), barHeight);
    EXPECT_EQ (litRows (paintOffscreen (bars.gr)), barHeight);

    for (int call = 1; call <= 14; ++call)
        bars.gr.setValue (0.0f);

    EXPECT_GT (bars.gr.getPosition(), 0);
    EXPECT_GT (litRows (paintOffscreen (bars.gr)), 0);

    bars.gr.setValue (0.0f);
    EXPECT_EQ (bars.gr.getPosition(), 0);
    EXPECT_EQ (litRows (paintOffscreen (bars.gr)), 0);
}

TEST (MeterBars, PaintTheLitPartFromTheirOwnEnd)
{
    struct Case
    {
        bool lying;
        float amount;
        int expectedLitLevel, expectedLitGR;
    };

    // A lying bar is 200 wide, so 0.25 lights 50 columns, the same count an upright bar shows in
    // rows.
    const Case cases[] = {
        { false, 1.0f,  barHeight, barHeight },
        { false, 0.0f,  0, 0 },
        { false, 0.5f,  barHeight / 2, barHeight / 2 },
        { false, 0.25f, barHeight / 4, barHeight / 4 },
        { true,  0.25f, barHeight / 4, barHeight / 4 },
        { true,  1.0f,  barHeight, barHeight },
    };

    for (const auto& c : cases)
    {
        Bars bars (c.lying);
        bars.level.setLevel (c.amount);
        bars.gr.setValue (c.amount);

        const auto level = paintOffscreen (bars.level);
        const auto gr = paintOffscreen (bars.gr);

        // A lying bar is checked only by its lit column count; the end-pixel checks below assume
        // an upright bar.
        if (c.lying)
        {
            EXPECT_EQ (litColumns (level), c.expectedLitLevel) << c.amount;
            EXPECT_EQ (litColumns (gr), c.expectedLitGR) << c.amount;
            continue;
        }

        EXPECT_EQ (litRows (level), c.expectedLitLevel) << c.amount;
        EXPECT_EQ (litRows (gr), c.expectedLitGR) << c.amount;

        // A level bar rises from the bottom, a gain-reduction bar grows from the top.
        if (c.amount > 0.0f)
        {
            EXPECT_EQ (level.getPixelAt (barWidth / 2, barHeight - 1).getARGB(), litColour);
            EXPECT_EQ (gr.getPixelAt (barWidth / 2, 0).getARGB(), litColour);
        }

        // A full bar has no unlit end to check.
        if (c.amount < 1.0f)
        {
            EXPECT_EQ (level.getPixelAt (barWidth / 2, 0).getARGB(), unlitColour);
            EXPECT_EQ (gr.getPixelAt (barWidth / 2, barHeight - 1).getARGB(), unlitColour);
        }
    }
}

TEST (MeterBars, RepaintOnlyTheStripBetweenOldAndNewBoundary)
{
    struct Case
    {
        bool lying;
        float from, to;
        juce::Rectangle<int> levelStrip, grStrip;
    };

    // Traced for upright bars: from 0 to 0.5 the level boundary moves from row 200 to 100 and the
    // gain-reduction boundary from 0 to 100, so each repaints 100 rows; from 0.503 to 0.5015 the
    // boundary moves 0.3 px within one row, so nothing is repainted; lying bars of both kinds grow
    // from x = 0.
    const Case cases[] = {
        { false, 0.0f, 0.5f,  { 0, 100, barWidth, 100 }, { 0, 0, barWidth, 100 } },
        { false, 0.5f, 0.75f, { 0, 50, barWidth, 50 },   { 0, 100, barWidth, 50 } },
        { false, 0.5f, 0.5f,  {},                        {} },
        { false, 0.503f, 0.5015f, {},                     {} },   // boundary stays on its row
        { true,  0.0f, 0.25f, { 0, 0, 50, barWidth },    { 0, 0, 50, barWidth } },
        { true,  0.5f, 1.0f,  { 100, 0, 100, barWidth }, { 100, 0, 100, barWidth } },
    };

    for (const auto& c : cases)
    {
        Bars bars (c.lying);
        bars.level.setLevel (c.from);
        bars.gr.setValue (c.from);
        bars.level.setLevel (c.to);
        bars.gr.setValue (c.to);

        EXPECT_EQ (bars.level.getLastRepaintArea(), c.levelStrip) << c.from << " to " << c.to << (c.lying ? " lying" : "");
        EXPECT_EQ (bars.gr.getLastRepaintArea(), c.grStrip) << c.from << " to " << c.to << (c.lying ? " lying" : "");
    }
}

TEST (MeterBars, ResetEmptiesTheBarAndTheNextUpdateStartsFromThere)
{
    for (const bool lying : { false, true })
    {
        Bars bars (lying);
        bars.level.setLevel (1.0f);
        bars.gr.setValue (1.0f);

        bars.level.reset();
        bars.gr.reset();

        EXPECT_TRUE (bars.level.getLitArea().isEmpty());
        EXPECT_TRUE (bars.gr.getLitArea().isEmpty());
        // A reset repaints the whole bar, not just a strip.
        EXPECT_EQ (bars.level.getLastRepaintArea(), bars.level.getLocalBounds());
        // Adding rows and columns lets one check cover both orientations.
        EXPECT_EQ (litRows (paintOffscreen (bars.level)) + litColumns (paintOffscreen (bars.level)), 0);
        EXPECT_EQ (litRows (paintOffscreen (bars.gr)) + litColumns (paintOffscreen (bars.gr)), 0);

        // Without the reset these would have decayed from full only by one step.
        bars.level.setLevel (0.0f);
        bars.gr.setValue (0.0f);
        EXPECT_EQ (bars.level.getLevel(), 0.0f);
        EXPECT_EQ (bars.gr.getValue(), 0.0f);
        // The bar was already empty, so the boundary did not move and no strip is repainted.
        EXPECT_TRUE (bars.level.getLastRepaintArea().isEmpty());
    }
}

TEST (MeterBars, ResetFromAnotherThreadWaitsForTheMessageThread)
{
    Bars bars;
    bars.level.setLevel (1.0f);
    bars.gr.setValue (1.0f);

    // The resets run on a separate thread and are joined before the checks, so only the request
    // they leave is seen.
    std::thread host ([&bars]
    {
        bars.level.reset();
        bars.gr.reset();
    });
    host.join();

    // The other thread left only a request; the component is untouched so far.
    EXPECT_TRUE (bars.level.isResetPending());
    EXPECT_EQ (bars.level.getLevel(), 1.0f);
    EXPECT_EQ (bars.level.getPosition(), 0);
    EXPECT_EQ (bars.gr.getPosition(), barHeight);

    // The next update carries the reset out first, then shows its own value.
    bars.level.setLevel (0.3f);
    EXPECT_FALSE (bars.level.isResetPending());
    // Without the reset applied first, 0.3 after a full bar would be decay-limited to 0.99; from
    // empty it is a rise shown at once.
    EXPECT_FLOAT_EQ (bars.level.getLevel(), 0.3f);

    // The owner's timer may also carry it out with no update coming.
    bars.gr.applyPendingReset();
    EXPECT_FALSE (bars.gr.isResetPending());
    EXPECT_EQ (bars.gr.getValue(), 0.0f);
    EXPECT_EQ (bars.gr.getPosition(), 0);
    EXPECT_EQ (litRows (paintOffscreen (bars.gr)), 0);

    // Nothing pending: applying again changes nothing.
    bars.level.applyPendingReset();
    EXPECT_FLOAT_EQ (bars.level.getLevel(), 0.3f);
}

TEST (MeterBars, KeepShowingTheirAmountWhenResized)
{
    Bars bars;
    bars.level.setLevel (0.5f);
    bars.gr.setValue (0.25f);

    bars.level.setSize (barWidth, 100);
    bars.gr.setSize (barWidth, 100);

    // Position is recomputed from the stored amount for the new height: 0.5 of 100 rows gives 50
    // and 0.25 gives 25.
    EXPECT_EQ (bars.level.getPosition(), 50);
    EXPECT_EQ (litRows (paintOffscreen (bars.level)), 50);
    EXPECT_EQ (bars.gr.getPosition(), 25);
    EXPECT_EQ (litRows (paintOffscreen (bars.gr)), 25);
}

TEST (MeterBars, DecayTakesEffectAtTheNextUpdate)
{
    Bars bars;
    bars.level.setLevel (1.0f);
    // Changing the decay alone leaves the shown level unchanged.
    bars.level.setDecay (0.25f);
    EXPECT_EQ (bars.level.getLevel(), 1.0f);

    bars.level.setLevel (0.0f);
    // The next fall uses the new decay: 1.0 minus 0.25 gives 0.75.
    EXPECT_FLOAT_EQ (bars.level.getLevel(), 0.75f);
}

TEST (GRMeter, ClickIsAnnouncedAndChangesNothingInTheBar)
{
    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
        int calls = 0;
    };

    Bars bars;
    Counter counter;
    bars.gr.addChangeListener (&counter);
    bars.gr.setValue (0.5f);
    const auto position = bars.gr.getPosition();

    bars.gr.mouseDown (clickOn (bars.gr));
    // Change broadcasts are asynchronous; this delivers the pending one now, so the listener's
    // count can be checked.
    bars.gr.dispatchPendingMessages();

    EXPECT_EQ (counter.calls, 1);
    EXPECT_EQ (bars.gr.getValue(), 0.5f);
    EXPECT_EQ (bars.gr.getPosition(), position);
    // The counter is destroyed before the bars, so it is removed here to keep the meter from
    // holding a dangling listener.
    bars.gr.removeChangeListener (&counter);
}

} // namespace
} // namespace velmora::test
