#include "editor/about/AboutDialog.h"
#include "editor/lookandfeel/OffscreenRendering.h"
#include "editor/lookandfeel/VelmoraLookAndFeel.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

namespace velmora
{
namespace
{

using Format = juce::AudioProcessor::WrapperType;

struct TitleCase
{
    Format format;
    const char* title;
};

class AboutTitleTest : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P (AboutTitleTest, NamesTheFormatThisInstanceRunsIn)
{
    // Every expected title ends in "64bit", so the suite only compiles where pointers are 8 bytes
    // rather than failing at run time elsewhere.
    static_assert (sizeof (void*) == 8, "the expected titles are those of a 64-bit build");

    const AboutDialog about (GetParam().format);
    // Each instantiated case builds its own dialog, so the title depends only on the format passed
    // in; the undefined format drops the format word entirely rather than printing a placeholder.
    EXPECT_EQ (about.getTitleLabel().getText(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P (
    EveryFormat, AboutTitleTest,
    ::testing::Values (TitleCase { Format::wrapperType_VST3, "Velmora Multiband Compressor 1.0.0 VST3 64bit" },
                       TitleCase { Format::wrapperType_LV2, "Velmora Multiband Compressor 1.0.0 LV2 64bit" },
                       TitleCase { Format::wrapperType_Standalone, "Velmora Multiband Compressor 1.0.0 Standalone 64bit" },
                       TitleCase { Format::wrapperType_Undefined, "Velmora Multiband Compressor 1.0.0 64bit" }));

TEST (AboutDialogTest, CopyrightYearFollowsTheClock)
{
    // juce::Time counts months from zero, so month 0 with day 1 is the first day of the year, one
    // second past midnight local time; the notice must take its year from this argument.
    const juce::Time newYearsDay (2031, 0, 1, 0, 0, 1);
    const AboutDialog built (Format::wrapperType_VST3, newYearsDay);
    EXPECT_EQ (built.getNoticeLabel().getText(), juce::String (juce::CharPointer_UTF8 ("Copyright \xc2\xa9 2031 Velmora. All rights reserved.")));

    // Without a time argument the dialog reads the clock itself, so only the year is checked, not
    // the whole notice text.
    const AboutDialog now (Format::wrapperType_VST3);
    EXPECT_TRUE (now.getNoticeLabel().getText().contains (juce::String (juce::Time::getCurrentTime().getYear())));
}

TEST (AboutDialogTest, LinkLeadsToTheMakersSite)
{
    const AboutDialog about (Format::wrapperType_LV2);
    EXPECT_EQ (about.getWebLink().getButtonText(), "velmora.audio");
    // toString (false) leaves out any GET parameters, so the comparison is against the bare
    // address.
    EXPECT_EQ (about.getWebLink().getURL().toString (false), "https://velmora.audio");
}

TEST (AboutDialogTest, TextLinesStandInTheRightHalf)
{
    const AboutDialog about (Format::wrapperType_VST3);

    // The text column sits at x = 332, 8 pixels right of the picture's right edge at 324, and is
    // 296 wide, leaving 12 pixels to the panel edge at 640; rows start at y = 24, 56 and 88, 24
    // high with 8 between.
    EXPECT_EQ (about.getBounds(), juce::Rectangle<int> (0, 0, 640, 282));
    EXPECT_EQ (about.getTitleLabel().getBounds(), juce::Rectangle<int> (332, 24, 296, 24));
    EXPECT_EQ (about.getNoticeLabel().getBounds(), juce::Rectangle<int> (332, 56, 296, 24));
    EXPECT_EQ (about.getWebLink().getBounds(), juce::Rectangle<int> (332, 88, 296, 24));
    EXPECT_TRUE (about.isAlwaysOnTop());
}

/** The dialog drawn offscreen with the plug-in's look-and-feel. */
class AboutRenderingTest : public ::testing::Test
{
protected:
    // Rendering happens once in the constructor so every test reads the same image; the
    // look-and-feel is cleared afterwards so the dialog keeps no pointer to the shared instance.
    AboutRenderingTest()
    {
        image = test::renderComponent (about, *VelmoraLookAndFeel::getInstance());
        about.setLookAndFeel (nullptr);
    }

    // Sum of the three channels taken from 765: white scores 0 and black 765. inkPixels counts
    // scores above 90, so a light grey of (220, 220, 220) scores 105 and counts as ink.
    static int darkness (juce::Colour c) { return 765 - (c.getRed() + c.getGreen() + c.getBlue()); }

    /** Pixels clearly darker than the white panel in a rectangle of the rendering. */
    int inkPixels (juce::Rectangle<int> area) const
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (darkness (image.getPixelAt (x, y)) > 90)
                    ++count;
        return count;
    }

    AboutDialog about { Format::wrapperType_VST3 };
    juce::Image image;
};

TEST_F (AboutRenderingTest, PictureIsVerticallyCentred24PixelsFromTheLeft)
{
    const auto picture = juce::ImageCache::getFromMemory (BinaryData::aboutImage, BinaryData::aboutImageSize);
    // The 300 x 200 size is what makes (282 - 200) / 2 = 41 the vertically centred top edge used
    // below.
    ASSERT_EQ (picture.getBounds(), juce::Rectangle<int> (0, 0, 300, 200));

    // The panel is white; the picture over white must appear pixel for pixel at (24, 41).
    const auto expected = test::renderDrawing (640, 282, [&] (juce::Graphics& g)
    {
        g.fillAll (juce::Colours::white);
        g.drawImageAt (picture, 24, 41);
    });

    int differing = 0;
    // Only the left 320 columns are compared, because the text column to the right is absent from
    // the expected drawing.
    for (int y = 0; y < 282; ++y)
        for (int x = 0; x < 320; ++x)
            if (image.getPixelAt (x, y) != expected.getPixelAt (x, y))
                ++differing;

    EXPECT_EQ (differing, 0);

    // And the picture has ink of its own there, so the comparison means something.
    EXPECT_GT (inkPixels ({ 24, 41, 300, 200 }), 500);
    // These three strips are the white margins left of, above and below the picture inside the
    // compared area: 24 columns on the left, rows 0 to 40, and rows 241 to 281.
    EXPECT_EQ (inkPixels ({ 0, 0, 24, 282 }), 0);
    EXPECT_EQ (inkPixels ({ 0, 0, 320, 41 }), 0);
    EXPECT_EQ (inkPixels ({ 0, 241, 320, 41 }), 0);
}

TEST_F (AboutRenderingTest, ThreeTextLinesAreDrawnInTheirRows)
{
    for (const auto row : { juce::Rectangle<int> (332, 24, 296, 24),
                            juce::Rectangle<int> (332, 56, 296, 24),
                            juce::Rectangle<int> (332, 88, 296, 24) })
        EXPECT_GT (inkPixels (row), 50) << row.toString();

    // Right of the picture (which ends at x = 324) nothing else stands: not above the
    // rows, not below them, not left of the text column.
    EXPECT_EQ (inkPixels ({ 324, 0, 316, 24 }), 0);
    // Starts at y = 112, where the last row (88 + 24) ends, and runs the remaining 170 rows to the
    // bottom of the panel.
    EXPECT_EQ (inkPixels ({ 324, 112, 316, 170 }), 0);
    // The 8-pixel gutter between the picture's edge at 324 and the text column at 332, over the
    // full height.
    EXPECT_EQ (inkPixels ({ 324, 0, 8, 282 }), 0);
}

TEST_F (AboutRenderingTest, LabelsTakeTheLookAndFeelsTextColourAndTheLinkItsOwn)
{
    // Starts from white and keeps a pixel only when it is strictly darker, so ties go to the first
    // pixel scanned, row by row from the top left.
    const auto darkest = [this] (juce::Rectangle<int> area)
    {
        auto result = juce::Colours::white;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (darkness (image.getPixelAt (x, y)) > darkness (result))
                    result = image.getPixelAt (x, y);
        return result;
    };

    // The look-and-feel draws every label's text in its own dark grey.
    EXPECT_EQ (darkest ({ 332, 24, 296, 24 }), juce::Colour (0xff404040));
    EXPECT_EQ (darkest ({ 332, 56, 296, 24 }), juce::Colour (0xff404040));

    const auto link = darkest ({ 332, 88, 296, 24 });
    // The link is checked only for a clear blue cast, blue above red by more than 40, not for an
    // exact colour.
    EXPECT_GT (link.getBlue(), link.getRed() + 40) << "the link keeps the hyperlink colour";
}

} // namespace
} // namespace velmora
