/*
 * Writes a JUCE image to disk as a PNG through libpng in two stages. An encoder first fills
 * EncodedPixels with rows already packed for the chosen colour type, plus a palette when the
 * layout asks for one. writeEncoded then hands those rows to libpng with fixed compression and no
 * interlacing. writePngFile picks the encoder and colour type from the layout. Of the encoders
 * only the palette one can fail, on too many distinct colours, and then no file is opened. The row
 * buffers must outlive the libpng write, because libpng gets only pointers into them.
 */
#include "PngFileWriter.h"

#include <png.h>

#include <cstdio>
#include <map>
#include <vector>

namespace velmora
{
namespace
{
    using Row = std::vector<png_byte>;

    // Rows hold exactly the bytes libpng writes for the colour type. palette stays empty for true
    // colour, and only the palette encoder changes bitDepth from 8.
    struct EncodedPixels
    {
        std::vector<png_color> palette;
        std::vector<Row> rows;
        int bitDepth = 8;
    };

    // Smallest PNG palette depth whose index range holds the count. For example, 3 colours need
    // indices 0 to 2 and so 2 bits, while 17 colours give 8.
    int paletteBitDepth (size_t numColours)
    {
        if (numColours <= 2)  return 1;
        if (numColours <= 4)  return 2;
        if (numColours <= 16) return 4;
        return 8;
    }

    // Palette entries are numbered in the order the colours first appear, scanning rows
    // from the top, which keeps the output independent of any hashing.
    bool encodeAsPalette (const juce::Image& image, EncodedPixels& out)
    {
        std::map<juce::uint32, png_byte> indexOfColour;
        std::vector<std::vector<png_byte>> indices (static_cast<size_t> (image.getHeight()));

        for (int y = 0; y < image.getHeight(); ++y)
        {
            for (int x = 0; x < image.getWidth(); ++x)
            {
                // Alpha is masked off, so pixels that differ only in alpha share one palette entry
                // and the palette output carries no transparency.
                const auto rgb = image.getPixelAt (x, y).getARGB() & 0x00ffffffu;
                auto found = indexOfColour.find (rgb);

                if (found == indexOfColour.end())
                {
                    // A 257th distinct colour cannot be indexed by one byte, so encoding stops and
                    // the caller writes no file.
                    if (out.palette.size() == 256)
                        return false;

                    found = indexOfColour.emplace (rgb, static_cast<png_byte> (out.palette.size())).first;
                    out.palette.push_back ({ static_cast<png_byte> (rgb >> 16), static_cast<png_byte> (rgb >> 8), static_cast<png_byte> (rgb) });
                }

                indices[static_cast<size_t> (y)].push_back (found->second);
            }
        }

        out.bitDepth = paletteBitDepth (out.palette.size());
        const auto perByte = 8 / out.bitDepth;
        // Rows are padded to whole bytes. For example, width 30 at 2 bits packs 4 pixels per byte,
        // giving (30+3)/4 = 8 bytes; the last byte holds 2 pixels and 4 zero bits.
        const auto rowBytes = static_cast<size_t> ((image.getWidth() + perByte - 1) / perByte);

        for (auto& rowIndices : indices)
        {
            Row row (rowBytes, 0);

            for (size_t x = 0; x < rowIndices.size(); ++x)
            {
                const auto pixelsPerByte = static_cast<size_t> (perByte);
                // The first pixel of each byte goes into the high bits. At 4 bits an even x shifts
                // by 4 and an odd x by 0; at 8 bits the shift is always 0.
                const auto shift = 8 - out.bitDepth * static_cast<int> (x % pixelsPerByte + 1);
                auto& packed = row[x / pixelsPerByte];
                packed = static_cast<png_byte> (packed | (rowIndices[x] << shift));
            }

            out.rows.push_back (std::move (row));
        }

        return true;
    }

    void encodeAsTrueColour (const juce::Image& image, bool withAlpha, EncodedPixels& out)
    {
        for (int y = 0; y < image.getHeight(); ++y)
        {
            Row row;

            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // Components are written 8 bits each in R, G, B order, with alpha appended last
                // only when requested.
                row.insert (row.end(), { c.getRed(), c.getGreen(), c.getBlue() });

                if (withAlpha)
                    row.push_back (c.getAlpha());
            }

            out.rows.push_back (std::move (row));
        }
    }

    struct FileCloser
    {
        void operator() (std::FILE* f) const { std::fclose (f); }
    };

    bool writeEncoded (const EncodedPixels& pixels, int width, int height, int colourType, const juce::File& file)
    {
        // The file is created before setjmp, so the unique_ptr closes it on every return,
        // including the false return after a libpng error jump.
        std::unique_ptr<std::FILE, FileCloser> fp (std::fopen (file.getFullPathName().toRawUTF8(), "wb"));

        if (fp == nullptr)
            return false;

        std::vector<png_bytep> rowPointers;

        // libpng's row type is non-const, hence the cast. The pointers refer into pixels.rows,
        // which must stay alive until png_write_png returns.
        for (auto& row : pixels.rows)
            rowPointers.push_back (const_cast<png_bytep> (row.data()));

        auto* png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        auto* info = png_create_info_struct (png);

        // libpng reports errors by longjmp; nothing with a destructor is created below this point.
        if (setjmp (png_jmpbuf (png)))
        {
            png_destroy_write_struct (&png, &info);
            return false;
        }

        png_init_io (png, fp.get());
        // Compression level is fixed so that the same pixels always give the same bytes.
        png_set_compression_level (png, 9);
        png_set_IHDR (png, info, static_cast<png_uint_32> (width), static_cast<png_uint_32> (height), pixels.bitDepth, colourType,
                      PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);

        // Only palette images get a PLTE chunk, with entries in first-appearance order.
        if (colourType == PNG_COLOR_TYPE_PALETTE)
            png_set_PLTE (png, info, pixels.palette.data(), static_cast<int> (pixels.palette.size()));

        png_set_rows (png, info, rowPointers.data());
        // PNG_TRANSFORM_IDENTITY writes the rows unchanged, which is why each encoder packed them
        // to match the depth and colour type in IHDR.
        png_write_png (png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        png_destroy_write_struct (&png, &info);
        return true;
    }
} // namespace

bool writePngFile (const juce::Image& image, PngLayout layout, const juce::File& file)
{
    EncodedPixels pixels;
    // RGB is the default; the palette and rgba cases override it.
    int colourType = PNG_COLOR_TYPE_RGB;

    switch (layout)
    {
        case PngLayout::palette:
            if (! encodeAsPalette (image, pixels))
                return false;
            colourType = PNG_COLOR_TYPE_PALETTE;
            break;

        case PngLayout::rgb:
            encodeAsTrueColour (image, false, pixels);
            break;

        case PngLayout::rgba:
            encodeAsTrueColour (image, true, pixels);
            colourType = PNG_COLOR_TYPE_RGBA;
            break;
    }

    return writeEncoded (pixels, image.getWidth(), image.getHeight(), colourType, file);
}

} // namespace velmora
