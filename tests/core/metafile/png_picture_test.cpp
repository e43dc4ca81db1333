/*
 * Decodes PNG pictures into host bitmaps and turns them into metafiles with a box that holds the
 * size and resolution. EncodePng supplies real pictures for the cases that must decode; PngHead
 * writes just the start of a picture with a freely chosen size, for refusals that have to come
 * before any pixel is inflated. The tables go through the colour types, the physical resolution
 * and the input that is refused.
 */
#include "core/metafile/png_picture.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <ctime>
#include <vector>

#include "support/png_builder.h"

namespace flt {
namespace {

using test::EncodePng;
using test::PngSpec;

// A PNG judged by its head: signature and IHDR, then `dataBytes` of image data that is never
// inflated, and the end chunk. The checksums after the head are left zero.
std::vector<uint8_t> PngHead(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colorType,
                             size_t dataBytes = 0) {
    // PNG stores its numbers highest byte first, so the shifts run 24, 16, 8, 0.
    const auto putBigEndian = [](std::vector<uint8_t>& out, uint32_t v) {
        for (int b = 3; b >= 0; --b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
    };
    // The eight signature bytes, then the length of the header chunk: 4 for the width, 4 for the
    // height and 5 single bytes make 13.
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13};
    std::vector<uint8_t> chunk = {'I', 'H', 'D', 'R'};
    putBigEndian(chunk, width);
    putBigEndian(chunk, height);
    chunk.insert(chunk.end(), {bitDepth, colorType, 0, 0, 0});
    // A chunk checksum covers the type and the data but not the length, which is why the chunk is
    // built apart, starting with its type.
    const uLong crc = crc32(0, chunk.data(), static_cast<uInt>(chunk.size()));
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    putBigEndian(bytes, static_cast<uint32_t>(crc));
    putBigEndian(bytes, static_cast<uint32_t>(dataBytes));
    bytes.insert(bytes.end(), {'I', 'D', 'A', 'T'});
    // Zeros stand for both the image data and the 4 checksum bytes that close the chunk.
    bytes.resize(bytes.size() + dataBytes + 4, 0);
    bytes.insert(bytes.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0});
    return bytes;
}

// Each kind of PNG becomes the bitmap the host draws: depth, colour table and pixel bytes.
TEST(DecodePng, EveryColourTypeBecomesAHostBitmap) {
    struct Case {
        const char* name;
        PngSpec spec;
        std::vector<std::vector<uint8_t>> rows;  // 2 x 2 pixels
        size_t bitsPerPixel;
        size_t colors;
        uint64_t lastColor;
        std::vector<uint8_t> firstRow;  // the first row's bytes in the bitmap, padding included
    };
    // Rows are given as the PNG stores them and expected as the bitmap does. The 2-bit row 0xE0 is
    // 11 10 and unpacks to the bytes 3 and 2, as a bitmap has no 2-bit depth; 16-bit samples keep
    // their high byte, so 0x1234 becomes 0x12; alpha is dropped; and colours turn from
    // red-green-blue to blue-green-red.
    const Case cases[] = {
        {"grey, 1 bit", {2, 2, 1, PNG_COLOR_TYPE_GRAY, {}, {}}, {{0x80}, {0x40}}, 1, 2, 0xFFFFFF, {0x80, 0, 0, 0}},
        {"grey, 2 bits unpacked",
         {2, 2, 2, PNG_COLOR_TYPE_GRAY, {}, {}},
         {{0xE0}, {0x10}},
         8,
         4,
         0xFFFFFF,
         {3, 2, 0, 0}},
        {"grey, 4 bits", {2, 2, 4, PNG_COLOR_TYPE_GRAY, {}, {}}, {{0xF1}, {0x00}}, 4, 16, 0xFFFFFF, {0xF1, 0, 0, 0}},
        {"grey, 8 bits", {2, 2, 8, PNG_COLOR_TYPE_GRAY, {}, {}}, {{7, 9}, {0, 0}}, 8, 256, 0xFFFFFF, {7, 9, 0, 0}},
        {"grey, 16 bits reduced",
         {2, 2, 16, PNG_COLOR_TYPE_GRAY, {}, {}},
         {{0x12, 0x34, 0xFE, 0x00}, {0, 0, 0, 0}},
         8,
         256,
         0xFFFFFF,
         {0x12, 0xFE, 0, 0}},
        {"grey with alpha",
         {2, 2, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {}, {}},
         {{5, 0, 6, 255}, {0, 0, 0, 0}},
         8,
         256,
         0xFFFFFF,
         {5, 6, 0, 0}},
        {"colour, BGR order",
         {2, 2, 8, PNG_COLOR_TYPE_RGB, {}, {}},
         {{1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0}},
         24,
         0,
         0,
         {3, 2, 1, 6, 5, 4, 0, 0}},
        {"colour with alpha",
         {2, 2, 8, PNG_COLOR_TYPE_RGBA, {}, {}},
         {{1, 2, 3, 9, 4, 5, 6, 9}, std::vector<uint8_t>(8)},
         24,
         0,
         0,
         {3, 2, 1, 6, 5, 4, 0, 0}},
        {"palette",
         {2, 2, 8, PNG_COLOR_TYPE_PALETTE, {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}, {}},
         {{2, 1}, {0, 0}},
         8,
         3,
         0x46505A,
         {2, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DibImage> image = DecodePng(EncodePng(c.spec, c.rows));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 2);
        EXPECT_EQ(image->height, 2);
        EXPECT_EQ(image->bitsPerPixel, c.bitsPerPixel);
        ASSERT_EQ(image->colors.size(), c.colors);
        // True colour has no table, and back() on an empty vector is undefined.
        if (c.colors != 0) {
            EXPECT_EQ(image->colors.back(), c.lastColor);
        }
        // Stops the test before the iterators below could run past the end of a bitmap that came
        // out too small.
        ASSERT_GE(image->pixels.size(), c.firstRow.size());
        EXPECT_EQ(std::vector<uint8_t>(image->pixels.begin(),
                                       image->pixels.begin() + static_cast<ptrdiff_t>(c.firstRow.size())),
                  c.firstRow);
        // Both rows take the same padded length: two 8-bit pixels fill 4 bytes, two 24-bit pixels
        // take 6 and are padded to 8.
        EXPECT_EQ(image->pixels.size(), c.firstRow.size() * 2) << "rows padded to four bytes";
    }
}

TEST(DecodePng, TwoBitGreysUseFourGreys) {
    const std::optional<DibImage> image = DecodePng(EncodePng({2, 2, 2, PNG_COLOR_TYPE_GRAY, {}, {}}, {{0}, {0}}));
    ASSERT_TRUE(image);
    // Four evenly spread levels lie 255 / 3 = 85 apart, which is 0x55.
    EXPECT_EQ(image->colors, (std::vector<uint32_t>{0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF}));
}

TEST(PngToMetafile, ResolutionComesFromThePhysicalChunk) {
    struct Case {
        std::optional<std::pair<uint32_t, uint32_t>> pixelsPerMetre;
        int32_t x = 0;
        int32_t y = 0;
    };
    // The resolution is in tenths of a dot per inch: 5000 pixels per metre times 0.0254 is 127
    // dots per inch, so 1270, and the fallback 960 is 96. The vertical density decides for both
    // axes: 0 by 5000 still gives 1270 twice, while 5000 by 0 falls back to 960.
    for (const Case& c : {Case{std::nullopt, 960, 960}, Case{{{5000, 5000}}, 1270, 1270}, Case{{{0, 5000}}, 1270, 1270},
                          Case{{{5000, 0}}, 960, 960}}) {
        PngSpec spec{3, 1, 8, PNG_COLOR_TYPE_GRAY, {}, c.pixelsPerMetre};
        PictureBox box;
        ASSERT_TRUE(PngToMetafile(EncodePng(spec, {{1, 2, 3}}), box));
        EXPECT_EQ(box.right, 3);
        EXPECT_EQ(box.bottom, 1);
        EXPECT_EQ(box.resolutionX, c.x);
        EXPECT_EQ(box.resolutionY, c.y);
    }
}

TEST(PngToMetafile, RefusesWhatIsNoPictureOrTooLarge) {
    const std::vector<uint8_t> good = EncodePng({}, {{1, 2}, {3, 4}});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The last two rows aim at different limits. 20000 by 20000 in true colour is 1.2 billion
    // bytes; deflate shrinks data at most about 1032 times, so 1,200,000 bytes could hold it and
    // only the size limit is left to refuse it. 16000 by 16000 grey is 256,000,000 bytes, just
    // under 268,435,456, but 100 bytes of data can't expand beyond roughly 103,000.
    const Case cases[] = {
        {"empty", {}},
        {"the signature alone", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"not a PNG", std::vector<uint8_t>(100, 'x')},
        {"cut in its data", std::vector<uint8_t>(good.begin(), good.end() - 20)},
        {"a side above 32,767", PngHead(32768, 1, 8, PNG_COLOR_TYPE_GRAY)},
        // Enough data that deflate could make the pixels of it, so that the size is what refuses.
        {"a bitmap above 256 MiB", PngHead(20000, 20000, 8, PNG_COLOR_TYPE_RGB, 1200000)},
        {"less data than deflate could make the pixels of", PngHead(16000, 16000, 8, PNG_COLOR_TYPE_GRAY, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled with nonzero values first, so that the zeros checked below can only come from the
        // call.
        PictureBox box{1, 2, 3, 4, 5, 6};
        EXPECT_FALSE(PngToMetafile(c.bytes, box));
        EXPECT_EQ(box.right, 0) << "the box is cleared";
        EXPECT_EQ(box.resolutionX, 0);
    }
}

// A chunk header may claim up to 2 GiB, which libpng would allocate and clear before reading: a
// picture whose chunk runs past its end is refused at once. Bytes after the end chunk are not
// the picture's and change nothing.
TEST(DecodePng, ChunksMustLieInsideThePicture) {
    // A length of 2,147,483,647, a chunk type and a single byte of data.
    constexpr uint8_t LONGEST_CHUNK[] = {0x7F, 0xFF, 0xFF, 0xFF, 't', 'E', 'X', 't', 'a'};
    constexpr std::clock_t MOST_TICKS = CLOCKS_PER_SEC / 4;
    std::vector<uint8_t> claimsTooMuch = PngHead(2, 2, 8, PNG_COLOR_TYPE_GRAY);
    claimsTooMuch.insert(claimsTooMuch.end(), std::begin(LONGEST_CHUNK), std::end(LONGEST_CHUNK));
    const std::clock_t start = std::clock();
    EXPECT_FALSE(DecodePng(claimsTooMuch));
    EXPECT_LT(std::clock() - start, MOST_TICKS) << "the claimed length was allocated";

    std::vector<uint8_t> trailed = EncodePng({}, {{1, 2}, {3, 4}});
    // Here the same bytes come after the end chunk of a complete picture, where the decoder has
    // already stopped reading.
    trailed.insert(trailed.end(), std::begin(LONGEST_CHUNK), std::end(LONGEST_CHUNK));
    const std::optional<DibImage> image = DecodePng(trailed);
    ASSERT_TRUE(image);
    // The second pixel of the first row, which shows that the picture was decoded and not just
    // accepted.
    EXPECT_EQ(image->pixels[1], 2);
}

}  // namespace
}  // namespace flt
