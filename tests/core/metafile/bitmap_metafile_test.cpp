/*
 * Turns small bitmaps into metafiles and reads the bytes back at fixed offsets. Image makes a
 * bitmap with evenly filled pixels, Records walks the result record by record, and At picks single
 * fields relative to the record positions found. The tests cover the record order, the two sources
 * of a palette and the sizes that are refused.
 */
#include "core/metafile/bitmap_metafile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/metafile/metafile.h"

namespace flt {
namespace {

// Copies the value out because a record starts on a 16-bit boundary, which is not enough alignment
// to read a 32-bit field in place. The caller must keep the offset plus the size of T inside the
// vector.
template <typename T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

struct WalkedRecord {
    uint16_t function;
    size_t offset;
    uint32_t words;
};

// The records of a metafile, walked by their sizes up to the end record.
std::vector<WalkedRecord> Records(const std::vector<uint8_t>& metafile) {
    std::vector<WalkedRecord> records;
    for (size_t at = sizeof(WMF_HEADER); at + sizeof(WMF_RECORD_HEAD) <= metafile.size();) {
        const auto head = At<WMF_RECORD_HEAD>(metafile, at);
        records.push_back({head.function, at, head.sizeWords});
        // A record size of zero would leave the position where it is and loop forever, so the walk
        // stops there too.
        if (head.function == WMF_END_OF_FILE || head.sizeWords == 0) break;
        at += size_t{head.sizeWords} * 2;
    }
    return records;
}

DibImage Image(int32_t width, int32_t height, uint16_t bits, std::vector<uint32_t> colors) {
    DibImage image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = bits;
    image.colors = std::move(colors);
    // A row takes whole multiples of four bytes: 3 pixels of 8 bits need 4, so a 3 by 2 image gets
    // 8 bytes.
    image.pixels.assign(static_cast<size_t>(DibStride(width, bits) * uint64_t(height)), 0x5A);
    image.pixelsPerMetreX = image.pixelsPerMetreY = 3780;
    return image;
}

TEST(BitmapMetafile, DrawsTheBitmapThroughItsPalette) {
    const std::optional<std::vector<uint8_t>> metafile = BitmapMetafile(Image(3, 2, 8, {0x102030, 0x405060}));
    ASSERT_TRUE(metafile);
    const auto header = At<WMF_HEADER>(*metafile, 0);
    EXPECT_EQ(header.type, 1);
    EXPECT_EQ(size_t{header.fileWords} * 2, metafile->size());
    EXPECT_EQ(header.objectCount, 1);

    const std::vector<WalkedRecord> records = Records(*metafile);
    std::vector<uint16_t> functions;
    uint32_t largest = 0;
    for (const WalkedRecord& r : records) {
        functions.push_back(r.function);
        largest = std::max(largest, r.words);
    }
    EXPECT_EQ(functions, (std::vector<uint16_t>{0x0107, 0x00F7, 0x0234, 0x0035, WMF_SET_WINDOW_ORG, WMF_SET_WINDOW_EXT,
                                                0x0F43, WMF_END_OF_FILE}));
    // The header has to name the longest record in words, so it is compared with the maximum found
    // while walking.
    EXPECT_EQ(header.largestRecordWords, largest);
    // The end record is 3 words, or 6 bytes, and nothing may follow it.
    EXPECT_EQ(records.back().offset + 6, metafile->size());

    const size_t palette = records[1].offset + sizeof(WMF_RECORD_HEAD);
    // The palette data starts with a version word, then the entry count, then 4 bytes per entry
    // from offset 4.
    EXPECT_EQ(At<uint16_t>(*metafile, palette + 2), 2) << "the image's own two colours";
    EXPECT_EQ(At<uint8_t>(*metafile, palette + 4), 0x10) << "red first";
    const size_t extent = records[5].offset + sizeof(WMF_RECORD_HEAD);
    // Window extents store the height before the width, so the 3 by 2 image reads as 2, then 3.
    EXPECT_EQ(At<int16_t>(*metafile, extent), 2);
    EXPECT_EQ(At<int16_t>(*metafile, extent + 2), 3);

    const size_t dib = records[6].offset + sizeof(WMF_RECORD_HEAD);
    EXPECT_EQ(At<uint32_t>(*metafile, dib), 0x00CC0020u);
    // The bitmap header follows 22 bytes of parameters: 4 for the raster operation, 2 for the
    // colour usage and eight 16-bit source and destination values.
    const size_t info = dib + 22;
    EXPECT_EQ(At<int32_t>(*metafile, info + 4), 3);
    EXPECT_EQ(At<int32_t>(*metafile, info + 8), -2) << "top-down";
    EXPECT_EQ(At<uint32_t>(*metafile, info + 32), 2u) << "colours used";
    // The table starts after the 40-byte header with 4 bytes per colour: the second colour is at
    // 44 and, with two colours, the pixels begin at 48.
    EXPECT_EQ(At<uint32_t>(*metafile, info + 40 + 4), 0x405060u);
    EXPECT_EQ(metafile->at(info + 40 + 8), 0x5A) << "pixels follow the colour table";
}

TEST(BitmapMetafile, ColourImagesUseTheStandardPalette) {
    const std::optional<std::vector<uint8_t>> metafile = BitmapMetafile(Image(1, 1, 24, {}));
    ASSERT_TRUE(metafile);
    const size_t palette = Records(*metafile)[1].offset + sizeof(WMF_RECORD_HEAD);
    EXPECT_EQ(At<uint16_t>(*metafile, palette + 2), 256);
    const auto entry = [&](size_t i) { return At<uint32_t>(*metafile, palette + 4 + 4 * i); };
    EXPECT_EQ(entry(19), 0x00FFFFFFu) << "the last of twenty greys";
    EXPECT_EQ(entry(20), 0u) << "the cube starts at black";
    // Read as a little-endian number, 0x00330000 is the bytes 00 00 33 00, so the third byte,
    // blue, is the one that moved.
    EXPECT_EQ(entry(21), 0x00330000u) << "blue steps first: bytes red, green, blue, flags";
    EXPECT_EQ(entry(255), 0u);
}

TEST(BitmapMetafile, RefusesSidesAndPixelsThatDoNotFit) {
    DibImage mismatched = Image(2, 2, 8, {});
    // 2 by 2 at 8 bits needs two rows of 4 bytes; 7 bytes no longer match the stated sides.
    mismatched.pixels.pop_back();
    for (const DibImage& image : {Image(0, 1, 8, {}), Image(1, 32768, 1, {}), mismatched}) {
        EXPECT_FALSE(BitmapMetafile(image));
    }
    // 32767 is the largest side a signed 16-bit extent can hold, so it passes while 32768 above
    // does not.
    EXPECT_TRUE(BitmapMetafile(Image(32767, 1, 1, {})));
}

}  // namespace
}  // namespace flt
