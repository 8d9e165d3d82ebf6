/*
 * Loads each of the four embedded font files from memory and checks that the typeface reports the
 * expected family and style and can outline a glyph with a positive advance.
 */
#include <BinaryData.h>

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace velmora
{
namespace
{
    struct FaceCase
    {
        const char* name;
        const char* data;
        int size;
        const char* style;
    };

    // Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
    void PrintTo (const FaceCase& c, std::ostream* os) { *os << c.name; }

    class EmbeddedTypeface : public ::testing::TestWithParam<FaceCase> {};

    TEST_P (EmbeddedTypeface, IsSourceSansProInItsStyle)
    {
        // Builds the typeface straight from the embedded bytes; null means they could not be
        // loaded.
        const auto face = juce::Typeface::createSystemTypefaceFor (GetParam().data, static_cast<size_t> (GetParam().size));

        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), "Source Sans Pro");
        EXPECT_EQ (face->getStyle(), GetParam().style);
    }

    TEST_P (EmbeddedTypeface, HasGlyphOutlines)
    {
        const auto face = juce::Typeface::createSystemTypefaceFor (GetParam().data, static_cast<size_t> (GetParam().size));
        ASSERT_NE (face, nullptr);

        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        // JUCE fills offsets with one more entry than glyphs, starting at 0, so the last entry is
        // the advance after the glyph.
        face->getGlyphPositions ("R", glyphs, offsets);
        // Exactly one glyph for one character makes glyphs[0] the glyph for "R".
        ASSERT_EQ (glyphs.size(), 1);

        juce::Path outline;
        EXPECT_TRUE (face->getOutlineForGlyph (glyphs[0], outline));
        // A true result alone does not prove any contours, so the path must also be non-empty.
        EXPECT_FALSE (outline.isEmpty());
        EXPECT_GT (offsets.getLast(), 0.0f);
    }

    INSTANTIATE_TEST_SUITE_P (FourFaces, EmbeddedTypeface, ::testing::Values (
        FaceCase { "Regular",    BinaryData::regularFontData,    BinaryData::regularFontDataSize,    "Regular" },
        FaceCase { "Italic",     BinaryData::italicFontData,     BinaryData::italicFontDataSize,     "Italic" },
        FaceCase { "Bold",       BinaryData::boldFontData,       BinaryData::boldFontDataSize,       "Bold" },
        FaceCase { "BoldItalic", BinaryData::boldItalicFontData, BinaryData::boldItalicFontDataSize, "Bold Italic" }),
        [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
} // namespace velmora
