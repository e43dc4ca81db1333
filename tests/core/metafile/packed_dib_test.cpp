// Packed bitmaps as an object's cache holds them: every part must lie inside the block, rows
// come out top-down, and bit fields other than the plain ones are applied.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/metafile/bitmap_metafile.h"

namespace flt {
namespace {

constexpr uint32_t INFO_SIZE = 40;
constexpr uint32_t RGB = 0;
constexpr uint32_t RLE8 = 1;
constexpr uint32_t BIT_FIELDS = 3;

// Describes a bitmap block field by field, including values that contradict one another, so a test
// can spoil one thing and leave the rest valid. Unchanged, it is a 2 by 2 palette bitmap with 8
// bits per pixel and two colours.
struct DibSpec {
    uint32_t headerSize = INFO_SIZE;
    int32_t width = 2;
    // Positive means the rows are stored bottom-up, negative means top-down.
    int32_t height = 2;
    uint16_t planes = 1;
    uint16_t bits = 8;
    uint32_t compression = RGB;
    uint32_t colorsUsed = 2;
    std::vector<uint32_t> masks;   // written after the header
    std::vector<uint32_t> colors;  // the table as written
    std::vector<uint8_t> pixels;
    bool padHeader = true;  // a header larger than the info header is filled out to its size
};

// Appends the value in the machine's own byte order, which has to be little-endian for the block
// to be a valid bitmap.
template <typename T>
void Put(std::vector<uint8_t>& out, T value) {
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

// Writes the eleven header fields in their fixed order, 40 bytes in all, then masks, colour table
// and pixels with no gaps. The reader finds each part only by adding up the sizes before it, so
// this order must not change.
std::vector<uint8_t> Pack(const DibSpec& spec) {
    std::vector<uint8_t> out;
    Put(out, spec.headerSize);
    Put(out, spec.width);
    Put(out, spec.height);
    Put(out, spec.planes);
    Put(out, spec.bits);
    Put(out, spec.compression);
    // The image size is left at zero, so the reader has to work it out from the sides and the bit
    // count.
    Put(out, uint32_t{0});
    Put(out, int32_t{3780});
    Put(out, int32_t{3780});
    Put(out, spec.colorsUsed);
    Put(out, uint32_t{0});
    // Only a larger header is filled out. A smaller headerSize still gets all 40 bytes written, so
    // the block then contradicts its own size field.
    if (spec.padHeader && spec.headerSize > INFO_SIZE) out.resize(spec.headerSize, 0);
    for (const uint32_t mask : spec.masks) Put(out, mask);
    for (const uint32_t color : spec.colors) Put(out, color);
    out.insert(out.end(), spec.pixels.begin(), spec.pixels.end());
    return out;
}

// Two rows of two 8-bit pixels, stored bottom-up: the last row in the block is the top one.
DibSpec TwoColors() {
    DibSpec spec;
    // The top byte of a table entry is reserved; 0xAA there shows whether the reader drops it.
    spec.colors = {0xAA0000FF, 0x0000FF00};
    // Each row is two pixels and two bytes of padding. The row of ones comes first in the block
    // and so has to come out as the lower one.
    spec.pixels = {1, 1, 0, 0, 0, 0, 0, 0};
    return spec;
}

TEST(PackedDib, ABottomUpPaletteBitmapComesOutTopDownWithItsColours) {
    const std::optional<DibImage> image = ReadPackedDib(Pack(TwoColors()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->bitsPerPixel, 8);
    EXPECT_EQ(image->colors, (std::vector<uint32_t>{0x0000FF, 0x00FF00})) << "the reserved byte is no colour";
    EXPECT_EQ(image->pixels, (std::vector<uint8_t>{0, 0, 0, 0, 1, 1, 0, 0}));
    EXPECT_TRUE(BitmapMetafile(*image));
}

TEST(PackedDib, ATopDownBitmapKeepsItsRowsAndAFullTableWithoutCount) {
    DibSpec spec = TwoColors();
    spec.height = -2;
    spec.bits = 1;
    spec.colorsUsed = 0;  // 1 << 1 entries
    // One bit per pixel, leftmost pixel in the highest bit: 0x80 is the pixels 1 0 and 0x40 is 0
    // 1. With the count at zero the table still takes two entries, so the pixels start 8 bytes
    // after the header.
    spec.pixels = {0x80, 0, 0, 0, 0x40, 0, 0, 0};
    const std::optional<DibImage> image = ReadPackedDib(Pack(spec));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->colors.size(), 2U);
    EXPECT_EQ(image->pixels, spec.pixels);
}

TEST(PackedDib, BitFieldsOtherThanThePlainOnesGiveTrueColour) {
    DibSpec spec;
    spec.width = 1;
    spec.height = -1;
    spec.bits = 16;
    spec.compression = BIT_FIELDS;
    spec.colorsUsed = 0;
    spec.masks = {0xF800, 0x07E0, 0x001F};  // 5-6-5
    // Full red in 5-6-5 is 0xF800, stored low byte first. Its five red bits, 31 of 31, have to be
    // scaled up to 255.
    spec.pixels = {0x00, 0xF8, 0, 0};       // full red
    const std::optional<DibImage> image = ReadPackedDib(Pack(spec));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bitsPerPixel, 24);
    EXPECT_EQ(image->pixels, (std::vector<uint8_t>{0, 0, 255, 0})) << "blue, green, red, row padding";

    // 5-5-5 is what 16-bit pixels mean without masks, so nothing has to be converted and the depth
    // stays 16.
    spec.masks = {0x7C00, 0x03E0, 0x001F};  // the plain ones: the pixels are kept
    const std::optional<DibImage> plain = ReadPackedDib(Pack(spec));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->bitsPerPixel, 16);
    EXPECT_EQ(plain->pixels, spec.pixels);
}

TEST(PackedDib, ABitmapThatDoesNotFitItsBlockIsRefused) {
    struct Case {
        const char* what;
        DibSpec spec;
        size_t cut = 0;  // bytes taken off the end of the block
    };
    // Changes a fresh copy of the valid bitmap, so each case differs from an accepted block only
    // by what its lambda sets.
    const auto with = [](auto change) {
        DibSpec spec = TwoColors();
        change(spec);
        return spec;
    };
    const std::vector<Case> cases = {
        {"pixels one byte short", TwoColors(), 1},
        {"header shorter than the info header", with([](DibSpec& s) { s.headerSize = 12; })},
        {"header larger than the block", with([](DibSpec& s) {
             s.headerSize = 4000;
             // Without padding the block stays at 56 bytes, far short of the 4000 its header
             // claims.
             s.padHeader = false;
         })},
        {"no width", with([](DibSpec& s) { s.width = 0; })},
        {"no height", with([](DibSpec& s) { s.height = 0; })},
        {"a side the host cannot draw", with([](DibSpec& s) { s.height = 40000; })},
        {"two planes", with([](DibSpec& s) { s.planes = 2; })},
        {"no bit count of a bitmap", with([](DibSpec& s) { s.bits = 3; })},
        {"compressed", with([](DibSpec& s) { s.compression = RLE8; })},
        {"bit fields on a palette bitmap", with([](DibSpec& s) { s.compression = BIT_FIELDS; })},
        {"more colours used than the bits index", with([](DibSpec& s) { s.colorsUsed = 257; })},
        {"a colour table past the block", with([](DibSpec& s) { s.colorsUsed = 200; })},
        {"colours used past the block for true colour", with([](DibSpec& s) {
             s.bits = 24;
             // 0x40000000 entries of 4 bytes are 2^32 bytes, which wraps to 0 in 32 bits and would
             // then look like an empty table. The 16 pixel bytes are right for two 24-bit rows of
             // 8, so only the table can be the reason for the refusal.
             s.colorsUsed = 0x40000000;
             s.pixels.assign(16, 0);
         })},
        {"masks past the block", with([](DibSpec& s) {
             s.width = 1;
             s.height = 1;
             s.bits = 32;
             s.compression = BIT_FIELDS;
             s.colorsUsed = 0;
             s.colors.clear();
             // One 32-bit pixel needs 4 bytes and the three masks another 12. Only 4 bytes follow
             // the header, so masks read without a bounds check would run past the block.
             s.pixels = {1, 2, 3, 4};  // where the masks should stand
         })},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> block = Pack(c.spec);
        block.resize(block.size() - c.cut);
        EXPECT_FALSE(ReadPackedDib(block)) << c.what;
    }
    EXPECT_FALSE(ReadPackedDib({})) << "an empty block";
}

}  // namespace
}  // namespace flt
