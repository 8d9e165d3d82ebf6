/*
 * Checks each embedded PNG image in two ways: its raw header bytes must state the expected bit
 * depth and colour type with no interlacing, and the decoded image must have the expected size and
 * match its probe pixels within each probe's tolerance. A third test asks the image cache twice
 * for the same bytes and expects one shared decoded image. Each ImageCase row drives all three
 * tests through gtest's value parameters, and the row's name becomes the test name.
 */
#include <BinaryData.h>

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace velmora
{
namespace
{
    // PNG colour-type codes as stored in the IHDR chunk: 3 is indexed colour, 2 truecolour, 6
    // truecolour with alpha.
    constexpr int pngPalette = 3, pngRgb = 2, pngRgba = 6;

    /** A pixel whose colour the image is drawn to show; alpha 0 means fully transparent. */
    struct Probe
    {
        int x, y;
        juce::uint32 argb;
        // Largest allowed difference per 8-bit channel; 0 demands an exact match.
        int tolerance;
    };

    struct ImageCase
    {
        const char* name;
        // Raw bytes of the embedded file and their count, as BinaryData provides them.
        const char* data;
        int size;
        int width, height;
        // Expected IHDR fields, checked against the file's bytes rather than the decoded image.
        int colourType, bitDepth;
        std::vector<Probe> probes;
    };

    // Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
    void PrintTo (const ImageCase& c, std::ostream* os) { *os << c.name; }

    class EmbeddedImage : public ::testing::TestWithParam<ImageCase> {};

    TEST_P (EmbeddedImage, IsAPngOfItsLayout)
    {
        const auto& c = GetParam();
        // A PNG starts with 8 signature bytes and a 25-byte IHDR chunk (length, type, 13 data
        // bytes, CRC), 33 bytes in all; the reads below stop at byte 28, so they stay in bounds.
        ASSERT_GT (c.size, 33);
        const auto* bytes = reinterpret_cast<const juce::uint8*> (c.data);

        // The signature's first byte is not ASCII, so only bytes 1 to 3 are compared as text; the
        // chunk type follows the signature and the chunk's 4-byte length, at offset 12.
        EXPECT_EQ (juce::String (c.data + 1, 3), "PNG");
        EXPECT_EQ (juce::String (c.data + 12, 4), "IHDR");
        // IHDR data begins at 16 with width and height of 4 bytes each, so bit depth sits at 24,
        // colour type at 25 and the interlace method at 28.
        EXPECT_EQ (static_cast<int> (bytes[24]), c.bitDepth);
        EXPECT_EQ (static_cast<int> (bytes[25]), c.colourType);
        EXPECT_EQ (static_cast<int> (bytes[28]), 0) << "not interlaced";
    }

    TEST_P (EmbeddedImage, DecodesToItsSizeAndColours)
    {
        const auto& c = GetParam();
        const auto image = juce::ImageCache::getFromMemory (c.data, c.size);

        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), c.height);

        for (const auto& probe : c.probes)
        {
            const auto actual = image.getPixelAt (probe.x, probe.y);
            const auto expected = juce::Colour (probe.argb);
            const auto where = "pixel " + std::to_string (probe.x) + ", " + std::to_string (probe.y)
                             + ": " + actual.toDisplayString (true).toStdString();

            EXPECT_NEAR (actual.getAlpha(), expected.getAlpha(), probe.tolerance) << where;

            // A fully transparent pixel shows no colour, so for probes with alpha 0 only alpha is
            // compared.
            if (expected.getAlpha() != 0)
            {
                EXPECT_NEAR (actual.getRed(), expected.getRed(), probe.tolerance) << where;
                EXPECT_NEAR (actual.getGreen(), expected.getGreen(), probe.tolerance) << where;
                EXPECT_NEAR (actual.getBlue(), expected.getBlue(), probe.tolerance) << where;
            }
        }
    }

    TEST_P (EmbeddedImage, RepeatedRequestsShareOneDecodedImage)
    {
        const auto& c = GetParam();
        const auto first = juce::ImageCache::getFromMemory (c.data, c.size);
        const auto second = juce::ImageCache::getFromMemory (c.data, c.size);

        // juce::Image equality compares the shared pixel data, so this holds only if the cache
        // returned the image it already decoded instead of decoding the bytes again.
        EXPECT_EQ (first, second);
    }

    // Probes: corners and centres of the knob and icons, the stops of the meter strips.
    INSTANTIATE_TEST_SUITE_P (AllImages, EmbeddedImage, ::testing::Values (
        ImageCase { "Knob", BinaryData::knobImage, BinaryData::knobImageSize, 36, 36, pngRgba, 8,
                    { { 0, 0, 0x00000000, 0 }, { 35, 35, 0x00000000, 0 }, { 18, 18, 0xffdcdcdc, 24 }, { 18, 2, 0xff5a8af0, 50 } } },
        ImageCase { "GainReductionLit", BinaryData::grMeterLitImage, BinaryData::grMeterLitImageSize, 30, 645, pngPalette, 8,
                    { { 0, 0, 0xffffcc00, 0 }, { 29, 86, 0xffffcc00, 0 }, { 15, 301, 0xffff9d00, 2 }, { 0, 516, 0xffff6f00, 0 }, { 29, 644, 0xffff6f00, 0 } } },
        ImageCase { "GainReductionBackground", BinaryData::grMeterBackgroundImage, BinaryData::grMeterBackgroundImageSize, 30, 645, pngPalette, 8,
                    { { 0, 0, 0xff947700, 0 }, { 0, 516, 0xff944100, 0 }, { 29, 644, 0xff944100, 0 } } },
        ImageCase { "LevelLit", BinaryData::levelMeterLitImage, BinaryData::levelMeterLitImageSize, 30, 645, pngRgb, 8,
                    { { 0, 0, 0xffd72929, 0 }, { 29, 13, 0xffd72929, 0 }, { 10, 80, 0xffd7cb29, 0 }, { 0, 230, 0xff29d729, 0 }, { 29, 644, 0xff29d729, 0 } } },
        ImageCase { "LevelBackground", BinaryData::levelMeterBackgroundImage, BinaryData::levelMeterBackgroundImageSize, 30, 645, pngRgb, 8,
                    { { 0, 0, 0xff7b1717, 0 }, { 10, 80, 0xff7b7517, 0 }, { 29, 644, 0xff177b17, 0 } } },
        ImageCase { "ClipLampOn", BinaryData::clipLampOnImage, BinaryData::clipLampOnImageSize, 30, 70, pngPalette, 1,
                    { { 0, 0, 0xffd72929, 0 }, { 29, 69, 0xffd72929, 0 } } },
        ImageCase { "ClipLampOff", BinaryData::clipLampOffImage, BinaryData::clipLampOffImageSize, 30, 70, pngPalette, 1,
                    { { 0, 0, 0xff7b1717, 0 }, { 29, 69, 0xff7b1717, 0 } } },
        ImageCase { "About", BinaryData::aboutImage, BinaryData::aboutImageSize, 300, 200, pngRgba, 8,
                    { { 0, 0, 0x00000000, 0 }, { 20, 100, 0xffffffff, 0 }, { 150, 15, 0xffffffff, 0 } } },
        ImageCase { "InfoIcon", BinaryData::infoIconImage, BinaryData::infoIconImageSize, 70, 70, pngRgba, 8,
                    { { 0, 0, 0x00000000, 0 }, { 35, 40, 0xffffffff, 0 }, { 15, 35, 0xff3d7ddc, 40 } } },
        ImageCase { "QuestionIcon", BinaryData::questionIconImage, BinaryData::questionIconImageSize, 70, 70, pngRgba, 8,
                    { { 0, 0, 0x00000000, 0 }, { 35, 53, 0xffffffff, 0 }, { 15, 35, 0xff40ad50, 40 } } },
        ImageCase { "WarningIcon", BinaryData::warningIconImage, BinaryData::warningIconImageSize, 70, 70, pngRgba, 8,
                    { { 0, 0, 0x00000000, 0 }, { 35, 30, 0xff3c3214, 0 }, { 20, 55, 0xfff8c519, 40 } } }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
} // namespace velmora
