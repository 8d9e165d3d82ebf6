#include "editor/meters/MeterTestSupport.h"
#include "editor/meters/PeakMeter.h"

#include <gtest/gtest.h>

namespace velmora::test
{
namespace
{

struct Lamp
{
    Lamp()
    {
        lamp.setBounds (0, 0, 30, 70);
    }

    PeakMeter lamp { solidImage (litColour, 30, 70), solidImage (unlitColour, 30, 70), false };
};

TEST (PeakMeter, ClickLatchHoldsUntilTheNextSetPeak)
{
    // Steps: 'p' = setPeak(true), 'd' = setPeak(false), 'c' = click.
    struct Case
    {
        const char* steps;
        bool lit, latched;
    };

    const Case cases[] = {
        { "",    false, false },
        { "p",   true,  false },
        { "pc",  true,  true },   // a click leaves the lamp lit
        { "pcp", true,  false },  // lighting again clears the latch
        { "pcd", false, false },
        { "c",   false, true },
        { "cd",  false, false },  // every call clears it, whether the lamp changes or not
    };

    for (const auto& c : cases)
    {
        Lamp l;

        for (const char* step = c.steps; *step != 0; ++step)
        {
            if (*step == 'p') l.lamp.setPeak (true);
            if (*step == 'd') l.lamp.setPeak (false);
            if (*step == 'c') l.lamp.mouseDown (clickOn (l.lamp));
        }

        EXPECT_EQ (l.lamp.isPeak(), c.lit) << c.steps;
        EXPECT_EQ (l.lamp.wasClicked(), c.latched) << c.steps;
    }
}

TEST (PeakMeter, DrawsItsStateStretchedToItsCurrentSize)
{
    Lamp l;
    EXPECT_EQ (paintOffscreen (l.lamp).getPixelAt (15, 35).getARGB(), unlitColour);

    l.lamp.setPeak (true);
    EXPECT_EQ (paintOffscreen (l.lamp).getPixelAt (15, 35).getARGB(), litColour);

    // Resized after it was drawn: the next paint fills the new size.
    l.lamp.setSize (60, 100);
    const auto bigger = paintOffscreen (l.lamp);
    EXPECT_EQ (bigger.getPixelAt (50, 90).getARGB(), litColour);
    EXPECT_EQ (bigger.getPixelAt (45, 80).getARGB(), litColour);

    l.lamp.setPeak (false);
    EXPECT_EQ (paintOffscreen (l.lamp).getPixelAt (50, 90).getARGB(), unlitColour);
}

} // namespace
} // namespace velmora::test
