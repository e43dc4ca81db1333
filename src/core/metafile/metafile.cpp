/*
 * Builds the placeholder pictures as packed structs and turns them into bytes, and writes and
 * recognises the headers of picture files. Record sizes and the file size are derived from the
 * struct types at compile time, so a changed struct carries its new size into the headers. The
 * placeable checksum is worked out by one function for both writing and checking.
 */
#include "core/metafile/metafile.h"

#include <cstring>

namespace flt {
namespace {

constexpr uint16_t WMF_MEMORY_TYPE = 1;
constexpr uint16_t WMF_VERSION = 0x0300;
constexpr size_t BYTES_PER_WORD = 2;
constexpr size_t COMPOUND_SECTOR_SIZE = 512;
constexpr uint8_t COMPOUND_SIGNATURE[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr size_t CHECKSUM_OFFSET = offsetof(PLACEABLE_HEADER, checksum);

// Sizes are stored in words, so a struct with an odd number of bytes must not compile.
template <class Record>
constexpr uint32_t WordsOf() {
    static_assert(sizeof(Record) % BYTES_PER_WORD == 0);
    return static_cast<uint32_t>(sizeof(Record) / BYTES_PER_WORD);
}

template <class Record>
constexpr WMF_RECORD_HEAD HeadOf(uint16_t function) {
    return WMF_RECORD_HEAD{WordsOf<Record>(), function};
}

// The object count is 0 because the placeholders create no pens, brushes or palettes. The caller
// names the largest record, which has to be updated if a longer one joins the picture.
template <class Picture>
constexpr WMF_HEADER HeaderOf(uint32_t largestRecordWords) {
    return WMF_HEADER{
        WMF_MEMORY_TYPE, WordsOf<WMF_HEADER>(), WMF_VERSION, WordsOf<Picture>(), 0, largestRecordWords, 0};
}

uint16_t WordAt(std::span<const uint8_t> data, size_t offset) {
    constexpr unsigned BYTE_BITS = 8;
    return static_cast<uint16_t>(data[offset] | data[offset + 1] << BYTE_BITS);
}

// Covers the 20 bytes before the checksum field and not the field itself, so the result is the
// same whether or not the checksum has been filled in. The span must hold at least those 20 bytes.
uint16_t PlaceableChecksum(std::span<const uint8_t> header) {
    uint16_t sum = 0;
    for (size_t offset = 0; offset < CHECKSUM_OFFSET; offset += BYTES_PER_WORD) sum ^= WordAt(header, offset);
    return sum;
}

// Depends on the structs being packed, so that their memory is exactly the stored form.
template <class Record>
std::array<uint8_t, sizeof(Record)> BytesOf(const Record& record) {
    return std::bit_cast<std::array<uint8_t, sizeof(Record)>>(record);
}

}  // namespace

FILLED_PLACEHOLDER_WMF MakeFilledPlaceholder(int16_t width, int16_t height, uint32_t color) {
    FILLED_PLACEHOLDER_WMF picture{};
    // The text record is the largest at 11 words, against 5 for the point and colour records; the
    // whole picture is 38 words.
    picture.header = HeaderOf<FILLED_PLACEHOLDER_WMF>(WordsOf<WMF_OPAQUE_TEXT_RECORD>());
    picture.windowOrigin = {HeadOf<WMF_POINT_RECORD>(WMF_SET_WINDOW_ORG), 0, 0};
    picture.windowExtent = {HeadOf<WMF_POINT_RECORD>(WMF_SET_WINDOW_EXT), height, width};
    picture.backgroundColor = {HeadOf<WMF_COLOR_RECORD>(WMF_SET_BK_COLOR), color};
    // Draws no characters: the opaque option fills the rectangle with the background colour, which
    // therefore has to be set by the record before.
    picture.fill = {HeadOf<WMF_OPAQUE_TEXT_RECORD>(WMF_EXT_TEXT_OUT), 0, 0, 0, WMF_ETO_OPAQUE, 0, 0, width, height};
    picture.end = HeadOf<WMF_RECORD_HEAD>(WMF_END_OF_FILE);
    return picture;
}

FRAMED_PLACEHOLDER_WMF MakeFramedPlaceholder(int16_t width, int16_t height) {
    FRAMED_PLACEHOLDER_WMF picture{};
    // Here the rectangle is the largest record with 7 words, in a picture of 29.
    picture.header = HeaderOf<FRAMED_PLACEHOLDER_WMF>(WordsOf<WMF_RECTANGLE_RECORD>());
    picture.windowOrigin = {HeadOf<WMF_POINT_RECORD>(WMF_SET_WINDOW_ORG), 0, 0};
    picture.windowExtent = {HeadOf<WMF_POINT_RECORD>(WMF_SET_WINDOW_EXT), height, width};
    picture.frame = {HeadOf<WMF_RECTANGLE_RECORD>(WMF_RECTANGLE), height, width, 0, 0};
    picture.end = HeadOf<WMF_RECORD_HEAD>(WMF_END_OF_FILE);
    return picture;
}

FilledPlaceholderBytes MakeFilledPlaceholderWmf(int16_t width, int16_t height, uint32_t color) {
    return BytesOf(MakeFilledPlaceholder(width, height, color));
}

FramedPlaceholderBytes MakeFramedPlaceholderWmf(int16_t width, int16_t height) {
    return BytesOf(MakeFramedPlaceholder(width, height));
}

PlaceableHeaderBytes WritePlaceableHeader(int16_t left, int16_t top, int16_t right, int16_t bottom,
                                          uint16_t unitsPerInch) {
    const PLACEABLE_HEADER header{PLACEABLE_KEY, 0, left, top, right, bottom, unitsPerInch, 0, 0};
    PlaceableHeaderBytes bytes = BytesOf(header);
    // Summed over the finished bytes and then patched in, since it depends on every other field.
    const uint16_t checksum = PlaceableChecksum(bytes);
    std::memcpy(bytes.data() + CHECKSUM_OFFSET, &checksum, sizeof checksum);
    return bytes;
}

bool CheckPlaceableHeader(std::span<const uint8_t> data) {
    if (data.size() < sizeof(PLACEABLE_HEADER)) return false;
    PLACEABLE_HEADER header{};
    // Copied out because the data may not be aligned for the struct.
    std::memcpy(&header, data.data(), sizeof header);
    if (header.key != PLACEABLE_KEY) return false;
    return header.checksum == 0 || header.checksum == PlaceableChecksum(data);
}

bool IsCompoundFile(std::span<const uint8_t> data) {
    // The size test comes first and also guarantees that the eight signature bytes can be read.
    return data.size() > COMPOUND_SECTOR_SIZE &&
           std::memcmp(data.data(), COMPOUND_SIGNATURE, sizeof COMPOUND_SIGNATURE) == 0;
}

}  // namespace flt
