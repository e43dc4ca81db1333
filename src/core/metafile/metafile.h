// Windows metafiles and compound files, as far as the filter makes or recognises them: the two
// placeholder pictures that stand in for a missing preview, the placeable header that precedes a
// metafile in a file, and the signature of an OLE compound file.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace flt {

static_assert(std::endian::native == std::endian::little, "metafile records are stored as laid out in memory");

#pragma pack(push, 1)

// The header that a placeable metafile file puts before the metafile.
struct PLACEABLE_HEADER {
    uint32_t key;
    uint16_t metafileHandle;  // 0 in a file
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
    uint16_t unitsPerInch;
    uint32_t reserved;
    uint16_t checksum;  // XOR of the ten 16-bit words before it
};
static_assert(sizeof(PLACEABLE_HEADER) == 22);

// Metafile records; sizes are counted in 16-bit words.
struct WMF_HEADER {
    uint16_t type;         // 1: kept in memory
    uint16_t headerWords;  // 9
    uint16_t version;
    uint32_t fileWords;
    uint16_t objectCount;
    uint32_t largestRecordWords;
    uint16_t parameterCount;  // unused, 0
};
static_assert(sizeof(WMF_HEADER) == 18);

struct WMF_RECORD_HEAD {
    uint32_t sizeWords;
    uint16_t function;
};
static_assert(sizeof(WMF_RECORD_HEAD) == 6);

// Parameters stand in reverse order of the drawing call's arguments: y before x.
struct WMF_POINT_RECORD {
    WMF_RECORD_HEAD head;
    int16_t y;
    int16_t x;
};
static_assert(sizeof(WMF_POINT_RECORD) == 10);

struct WMF_COLOR_RECORD {
    WMF_RECORD_HEAD head;
    uint32_t color;  // 0x00BBGGRR
};
static_assert(sizeof(WMF_COLOR_RECORD) == 10);

struct WMF_RECTANGLE_RECORD {
    WMF_RECORD_HEAD head;
    int16_t bottom;
    int16_t right;
    int16_t top;
    int16_t left;
};
static_assert(sizeof(WMF_RECTANGLE_RECORD) == 14);

// Text output without characters, only its opaque rectangle: a fill in the background colour.
struct WMF_OPAQUE_TEXT_RECORD {
    WMF_RECORD_HEAD head;
    int16_t y;
    int16_t x;
    int16_t characterCount;
    uint16_t options;
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};
static_assert(sizeof(WMF_OPAQUE_TEXT_RECORD) == 22);

// The whole picture in one colour.
struct FILLED_PLACEHOLDER_WMF {
    WMF_HEADER header;
    WMF_POINT_RECORD windowOrigin;
    WMF_POINT_RECORD windowExtent;  // y: height, x: width
    WMF_COLOR_RECORD backgroundColor;
    WMF_OPAQUE_TEXT_RECORD fill;
    WMF_RECORD_HEAD end;
};
static_assert(sizeof(FILLED_PLACEHOLDER_WMF) == 76);

// A rectangle round the picture, in the default pen and brush.
struct FRAMED_PLACEHOLDER_WMF {
    WMF_HEADER header;
    WMF_POINT_RECORD windowOrigin;
    WMF_POINT_RECORD windowExtent;
    WMF_RECTANGLE_RECORD frame;
    WMF_RECORD_HEAD end;
};
static_assert(sizeof(FRAMED_PLACEHOLDER_WMF) == 58);

#pragma pack(pop)

inline constexpr uint32_t PLACEABLE_KEY = 0x9AC6CDD7;
inline constexpr uint32_t WHITE = 0x00FFFFFF;

inline constexpr uint16_t WMF_SET_BK_COLOR = 0x0201;
inline constexpr uint16_t WMF_SET_WINDOW_ORG = 0x020B;
inline constexpr uint16_t WMF_SET_WINDOW_EXT = 0x020C;
inline constexpr uint16_t WMF_RECTANGLE = 0x041B;
inline constexpr uint16_t WMF_EXT_TEXT_OUT = 0x0A32;
inline constexpr uint16_t WMF_END_OF_FILE = 0x0000;
inline constexpr uint16_t WMF_ETO_OPAQUE = 0x0002;

using FilledPlaceholderBytes = std::array<uint8_t, sizeof(FILLED_PLACEHOLDER_WMF)>;
using FramedPlaceholderBytes = std::array<uint8_t, sizeof(FRAMED_PLACEHOLDER_WMF)>;
using PlaceableHeaderBytes = std::array<uint8_t, sizeof(PLACEABLE_HEADER)>;

FILLED_PLACEHOLDER_WMF MakeFilledPlaceholder(int16_t width, int16_t height, uint32_t color);
FRAMED_PLACEHOLDER_WMF MakeFramedPlaceholder(int16_t width, int16_t height);

// The placeholders as the bytes of a metafile in memory.
FilledPlaceholderBytes MakeFilledPlaceholderWmf(int16_t width, int16_t height, uint32_t color = WHITE);
FramedPlaceholderBytes MakeFramedPlaceholderWmf(int16_t width, int16_t height);

PlaceableHeaderBytes WritePlaceableHeader(int16_t left, int16_t top, int16_t right, int16_t bottom,
                                          uint16_t unitsPerInch);

// True when the data begins with a placeable header: the key, and a checksum that matches or is
// 0 (a header some writers leave unsummed).
bool CheckPlaceableHeader(std::span<const uint8_t> data);

// True for more than one sector (512 bytes) that begins with the compound-file signature.
bool IsCompoundFile(std::span<const uint8_t> data);

}  // namespace flt
