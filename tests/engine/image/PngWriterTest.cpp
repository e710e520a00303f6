/*
 * Encodes generated pixels with PngWriter, decodes the bytes with libpng's full reader and demands
 * the same pixels back. The generators supply repeatable input, and decodeWithLibpng feeds the
 * file from memory and returns header fields and rows in a Decoded. A chunk counter looks at the
 * file's structure directly, and the last test goes through Image::saveToPNG and a real file.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kiln/image/Image.h"
#include "kiln/image/PngWriter.h"

using namespace kiln;

namespace {

// A PNG file as libpng's own reader (the full interface, no conversions)
// sees it.
struct Decoded {
    bool ok = false;
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = -1, interlace = -1;
    std::vector<uint8_t> pixels;  // rows as stored, top first
};

// Read position in a borrowed byte vector, which must outlive the decoding.
struct ReadSource {
    const std::vector<uint8_t>* bytes;
    size_t at;
};

void readFromMemory(png_structp png, png_bytep out, size_t n)
{
    auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
    // png_error does not return: it jumps back to the setjmp in decodeRows, so a short file never
    // reaches the copy.
    if (source->at + n > source->bytes->size())
        png_error(png, "read past the end");
    std::memcpy(out, source->bytes->data() + source->at, n);
    source->at += n;
}

// Kept free of objects with destructors: libpng leaves through longjmp.
bool decodeRows(png_structp png, png_infop info, Decoded* d)
{
    // A libpng error comes back here with a nonzero value. The caller still owns png and info and
    // destroys them on both paths.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    int compression = 0, filter = 0;
    png_get_IHDR(png, info, &d->width, &d->height, &d->bitDepth, &d->colourType, &d->interlace, &compression,
                 &filter);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // The vector belongs to the caller's Decoded, so a jump out of the row loop does not skip its
    // destructor.
    d->pixels.resize(rowBytes * d->height);
    for (png_uint_32 y = 0; y < d->height; ++y)
        png_read_row(png, d->pixels.data() + y * rowBytes, nullptr);
    // Reading on to IEND makes libpng go through what follows the last row as well.
    png_read_end(png, nullptr);
    return true;
}

Decoded decodeWithLibpng(const std::vector<uint8_t>& bytes)
{
    Decoded d;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng keeps the pointer to source, so source has to live until decodeRows returns.
    ReadSource source{&bytes, 0};
    png_set_read_fn(png, &source, readFromMemory);
    d.ok = decodeRows(png, info, &d);
    png_destroy_read_struct(&png, &info, nullptr);
    return d;
}

// Noise, flat areas, a gradient and fully transparent pixels: every kind of
// row the up filter meets, and alpha of every value.
std::vector<uint8_t> gameLikePixels(int w, int h)
{
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    // A fixed seed and wrapping 32-bit arithmetic give the same pixels in every run.
    uint32_t state = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            state = state * 1664525u + 1013904223u;
            // Diagonal bands: band 0 has noisy red, band 1 a flat green of 200, band 2 alpha 0.
            // Colours under alpha 0 are kept, so an encoder that clears them would fail the
            // comparison.
            const int band = (x + y) % 4;
            p[0] = band == 0 ? static_cast<uint8_t>(state >> 24) : static_cast<uint8_t>(x * 7);
            p[1] = band == 1 ? 200 : static_cast<uint8_t>(y * 3);
            p[2] = static_cast<uint8_t>(state >> 16);
            p[3] = band == 2 ? 0 : static_cast<uint8_t>(state >> 8);
        }
    return px;
}

std::vector<uint8_t> noisePixels(int w, int h)
{
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    uint32_t state = 99;
    for (uint8_t& b : px) {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat in short cycles; the top byte stays hard to
        // compress.
        b = static_cast<uint8_t>(state >> 24);
    }
    return px;
}

std::vector<uint8_t> withoutAlpha(const std::vector<uint8_t>& rgba)
{
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgb.insert(rgb.end(), rgba.begin() + static_cast<long>(i), rgba.begin() + static_cast<long>(i) + 3);
    return rgb;
}

size_t countChunks(const std::vector<uint8_t>& file, const char* type)
{
    size_t n = 0;
    // Chunks start after the 8-byte signature, and each takes 12 bytes more than its length says:
    // an IHDR of 13 at byte 8 puts the next chunk at 33. The loop condition keeps length and type
    // inside the file.
    for (size_t at = 8; at + 8 <= file.size();) {
        const size_t length = (size_t{file[at]} << 24) | (size_t{file[at + 1]} << 16) | (size_t{file[at + 2]} << 8) |
                              file[at + 3];
        if (std::memcmp(&file[at + 4], type, 4) == 0)
            ++n;
        at += 12 + length;
    }
    return n;
}

}  // namespace

TEST(PngWriterTest, LibpngReadsEverySizeBackBitForBitWithAndWithoutAlpha)
{
    struct Case {
        int w, h;
        bool noise;
    };
    // One pixel; odd sizes; a single row and a single column; one big enough
    // (incompressible noise over 1 MiB) to need more than one IDAT chunk.
    const Case cases[] = {{1, 1, false},  {3, 2, false},  {641, 3, false},
                          {1, 97, false}, {97, 1, false}, {700, 400, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const std::vector<uint8_t> px = c.noise ? noisePixels(c.w, c.h) : gameLikePixels(c.w, c.h);

        const std::vector<uint8_t> rgbaFile = PngWriter::encode(px.data(), c.w, c.h, true);
        const Decoded rgba = decodeWithLibpng(rgbaFile);
        ASSERT_TRUE(rgba.ok);
        EXPECT_EQ(static_cast<png_uint_32>(c.w), rgba.width);
        EXPECT_EQ(static_cast<png_uint_32>(c.h), rgba.height);
        EXPECT_EQ(8, rgba.bitDepth);
        EXPECT_EQ(PNG_COLOR_TYPE_RGB_ALPHA, rgba.colourType);
        EXPECT_EQ(PNG_INTERLACE_NONE, rgba.interlace);
        EXPECT_TRUE(rgba.pixels == px);

        const Decoded rgb = decodeWithLibpng(PngWriter::encode(px.data(), c.w, c.h, false));
        ASSERT_TRUE(rgb.ok);
        EXPECT_EQ(PNG_COLOR_TYPE_RGB, rgb.colourType);
        EXPECT_TRUE(rgb.pixels == withoutAlpha(px));

        // 700 x 400 x 4 is 1,120,000 bytes, above 1 MiB (1,048,576), so the noise spills into a
        // second IDAT; the other sizes fit in one.
        EXPECT_EQ(c.noise ? 2u : 1u, countChunks(rgbaFile, "IDAT"));
    }
}

TEST(PngWriterTest, NothingToEncodeGivesNoFile)
{
    const uint8_t pixel[4] = {1, 2, 3, 4};
    // Null pixels, a zero width and a negative height give an empty vector, not a header without
    // image data.
    EXPECT_TRUE(PngWriter::encode(nullptr, 1, 1, true).empty());
    EXPECT_TRUE(PngWriter::encode(pixel, 0, 1, true).empty());
    EXPECT_TRUE(PngWriter::encode(pixel, 1, -1, false).empty());
}

TEST(PngWriterTest, SavedSnapshotIsAnRgbaPngThatLibpngReadsBackBitForBit)
{
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kiln_pngwriter_" + std::to_string(static_cast<long>(getpid())) + ".png"))
                                 .string();
    const std::vector<uint8_t> px = gameLikePixels(640, 960);
    Image image;
    ASSERT_TRUE(image.initWithRawData(px.data(), 640, 960));
    ASSERT_TRUE(image.saveToPNG(path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The bytes are already in memory, so the file goes before the decoding checks, whose failure
    // then leaves nothing behind.
    std::remove(path.c_str());

    const Decoded back = decodeWithLibpng(file);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(PNG_COLOR_TYPE_RGB_ALPHA, back.colourType);
    EXPECT_TRUE(back.pixels == px);
}
