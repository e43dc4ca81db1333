/*
 * Checks hand-sized metafiles byte by byte: two placeholder pictures, the checksummed placeable
 * header and the test for a compound file signature. Word and Dword read little-endian values at a
 * byte offset, and RecordFunctions follows the record sizes to list the functions in order. The
 * offsets in the tests follow from an 18-byte header and a 6-byte head in front of each record's
 * parameters.
 */
#include "core/metafile/metafile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace flt {
namespace {

// Builds the value from single bytes, so neither alignment nor the byte order of the machine
// matters: 0x2C 0x01 gives 0x012C, or 300. The index is not checked; offset + 1 must lie inside
// the span.
uint16_t Word(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}
uint32_t Dword(std::span<const uint8_t> bytes, size_t offset) {
    return Word(bytes, offset) | static_cast<uint32_t>(Word(bytes, offset + 2)) << 16;
}

// Walks the records after the header: each names its size in words, the last is the end record.
std::vector<uint16_t> RecordFunctions(std::span<const uint8_t> bytes) {
    std::vector<uint16_t> functions;
    for (size_t offset = sizeof(WMF_HEADER); offset + sizeof(WMF_RECORD_HEAD) <= bytes.size();) {
        const uint32_t words = Dword(bytes, offset);
        functions.push_back(Word(bytes, offset + 4));
        // A zero size would never advance the walk; the function is listed before stopping, so
        // such a record still shows up in a mismatch.
        if (words == 0) break;
        offset += 2 * size_t{words};
    }
    return functions;
}

TEST(Metafile, FilledPlaceholderIsAWholeMetafile) {
    const auto bytes = MakeFilledPlaceholderWmf(100, 50, 0x0000FF);
    // 18 bytes of header, three records of 10, the text record of 22 and the end record of 6 add
    // up to 76, which is the 38 words checked below. The text record is the longest, at 11 words.
    ASSERT_EQ(bytes.size(), 76u);
    EXPECT_EQ(Word(bytes, 0), 1);        // in memory
    EXPECT_EQ(Word(bytes, 2), 9);        // header words
    EXPECT_EQ(Word(bytes, 4), 0x0300);
    EXPECT_EQ(Dword(bytes, 6), 38u);     // file words
    EXPECT_EQ(Dword(bytes, 12), 11u);    // largest record
    EXPECT_EQ(RecordFunctions(bytes),
              (std::vector<uint16_t>{WMF_SET_WINDOW_ORG, WMF_SET_WINDOW_EXT, WMF_SET_BK_COLOR, WMF_EXT_TEXT_OUT,
                                     WMF_END_OF_FILE}));
    EXPECT_EQ(Word(bytes, 34), 50);      // window extent: height, then width
    EXPECT_EQ(Word(bytes, 36), 100);
    // Red is in the lowest byte of this colour value, so full red is 0x0000FF.
    EXPECT_EQ(Dword(bytes, 44), 0x0000FFu);  // red background
    EXPECT_EQ(Word(bytes, 58), 0);       // no characters
    EXPECT_EQ(Word(bytes, 60), WMF_ETO_OPAQUE);
    EXPECT_EQ(Word(bytes, 66), 100);     // opaque rectangle right, bottom
    EXPECT_EQ(Word(bytes, 68), 50);
    EXPECT_EQ(Dword(bytes, 70), 3u);     // end record
    EXPECT_EQ(Dword(MakeFilledPlaceholderWmf(1, 1), 44), WHITE);
}

TEST(Metafile, FramedPlaceholderIsAWholeMetafile) {
    const auto bytes = MakeFramedPlaceholderWmf(200, 80);
    // 18 bytes of header, two window records of 10, the rectangle of 14 and the end record of 6.
    // The rectangle, 7 words, is now the longest record.
    ASSERT_EQ(bytes.size(), 58u);
    EXPECT_EQ(Dword(bytes, 6), 29u);
    EXPECT_EQ(Dword(bytes, 12), 7u);
    EXPECT_EQ(RecordFunctions(bytes),
              (std::vector<uint16_t>{WMF_SET_WINDOW_ORG, WMF_SET_WINDOW_EXT, WMF_RECTANGLE, WMF_END_OF_FILE}));
    EXPECT_EQ(Word(bytes, 44), 80);   // rectangle bottom, right, top, left
    EXPECT_EQ(Word(bytes, 46), 200);
    EXPECT_EQ(Word(bytes, 48), 0);
    EXPECT_EQ(Word(bytes, 50), 0);
}

TEST(Metafile, PlaceableHeaderChecksum) {
    auto header = WritePlaceableHeader(0, 0, 1000, -500, 1440);
    EXPECT_EQ(Dword(header, 0), PLACEABLE_KEY);
    EXPECT_EQ(Word(header, 10), 1000);
    // Coordinates are signed 16-bit values; without the cast, -500 would read as 65036.
    EXPECT_EQ(static_cast<int16_t>(Word(header, 12)), -500);
    EXPECT_EQ(Word(header, 14), 1440);
    EXPECT_TRUE(CheckPlaceableHeader(std::span<const uint8_t>(header)));

    auto changed = header;
    // The stored checksum still belongs to the old box, so one flipped bit is enough for a
    // refusal.
    changed[10] ^= 0x01;  // one byte of the bounding box
    EXPECT_FALSE(CheckPlaceableHeader(std::span<const uint8_t>(changed)));

    auto unsummed = header;
    unsummed[20] = unsummed[21] = 0;
    EXPECT_TRUE(CheckPlaceableHeader(std::span<const uint8_t>(unsummed)));  // left unsummed by its writer

    auto wrongKey = header;
    wrongKey[0] ^= 0xFF;
    EXPECT_FALSE(CheckPlaceableHeader(std::span<const uint8_t>(wrongKey)));
    // The checksum takes up bytes 20 and 21, so a header needs 22 bytes and one byte less is
    // refused.
    EXPECT_FALSE(CheckPlaceableHeader(std::span<const uint8_t>(header).first(21)));
}

TEST(Metafile, CompoundFilesNeedMoreThanOneSector) {
    const uint8_t signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::vector<uint8_t> data(512, 0);
    std::memcpy(data.data(), signature, sizeof signature);
    // The signature alone is not enough: exactly 512 bytes are refused and 513 are accepted.
    EXPECT_FALSE(IsCompoundFile(data));
    data.push_back(0);
    EXPECT_TRUE(IsCompoundFile(data));
    // Breaks the last of the eight signature bytes, so all of them have to be compared.
    data[7] = 0;
    EXPECT_FALSE(IsCompoundFile(data));
    EXPECT_FALSE(IsCompoundFile({}));
}

}  // namespace
}  // namespace flt
