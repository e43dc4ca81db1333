// The payloads of host object records, by kind, and the constants of their headers.
//
// The three header forms themselves (FH_SHORT_OBJECT_HEADER, FH_LONG_OBJECT_HEADER and the
// document-level form below) are the framing of a text block; block_layout.h steps over them. The
// import writes these records and the export reads them, both through the structs here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hostdoc/format/host_records.h"

namespace flt {

// HOST_OBJECT_KIND, the low 16 bits of a record's kind.
enum HostObjectKind : uint16_t {
    OBJECT_KIND_NONE = 0,
    OBJECT_PICTURE = 0x8000,
    OBJECT_OLE = 0x8001,
    OBJECT_TEXT_FRAME = 0x8007,
    OBJECT_CHART = 0x8009,
    OBJECT_BARCODE = 0x8010,
    OBJECT_DRAWING = 0x8011,
};

// Header flags. The anchor flags of a floating shape sit in the low bits of the long header.
enum HostObjectFlag : uint16_t {
    OBJECT_ANCHOR_LEFT = 0x2,
    OBJECT_ANCHOR_RIGHT = 0x4,
    OBJECT_ANCHOR_CENTER = 0x8,
    OBJECT_BEHIND_TEXT = 0x20,  // drawn behind the text, also where the text flows round it
    OBJECT_LOCKED_MOVE = 0x100,
    OBJECT_LOCKED_SIZE = 0x200,
    OBJECT_POSITION_ABSOLUTE = 0x1000,  // host-made records only
    OBJECT_IS_OLE = 0x4000,             // the only flag of an OLE record
};

// Wrap of a long-form record.
enum HostObjectWrap : uint16_t {
    HOST_WRAP_NONE = 1,  // in front of or behind the text
    HOST_WRAP_TOP_BOTTOM = 2,
    HOST_WRAP_AROUND = 3,  // square, tight, through
};

// Sizes and distances in the 16-bit fields the writer fills never exceed this.
inline constexpr int32_t HOST_OBJECT_MAX_EXTENT = 32767;
// Floating records a block can count in its u16 section count.
inline constexpr uint32_t HOST_MAX_LONG_OBJECTS = 65535;

#pragma pack(push, 1)

// The document-level header of host-made documents; the import never writes one. The y field is
// a u16 with OBJECT_POSITION_ABSOLUTE and otherwise a u32 offset by DOCUMENT_OBJECT_Y_BIAS.
struct FH_DOCUMENT_OBJECT_HEADER {
    uint32_t headerSize;  // h
    uint16_t kind;        // 0 reads as OBJECT_PICTURE
    uint16_t wrap;
    int16_t x;
    uint32_t y;
    int16_t width;
    int16_t height;
    uint16_t scaleX;
    uint16_t flags;
    uint32_t payloadEnd;  // from the record start; the next record begins there + 36
    uint16_t scaleY;
    uint8_t reserved28[8];
};
static_assert(sizeof(FH_DOCUMENT_OBJECT_HEADER) == 36);
inline constexpr uint32_t DOCUMENT_OBJECT_Y_BIAS = 567;
// With a header part of at least this size, z-order and transparency follow the payload.
inline constexpr uint32_t DOCUMENT_OBJECT_EXTENDED_HEADER = 44;
inline constexpr uint32_t DOCUMENT_OBJECT_ZORDER_OFFSET = 48;        // u32 past start + payload length
inline constexpr uint32_t DOCUMENT_OBJECT_TRANSPARENCY_OFFSET = 52;  // u16 likewise

// The head of one picture part (kind OBJECT_PICTURE, and the preview of a blob record).
struct FH_PICTURE_PART_HEADER {
    uint16_t reserved0;
    uint16_t mark;        // PICTURE_PART_MARK
    uint32_t partLength;  // this header included
    uint16_t scaleX;      // percent
    uint16_t reserved10;
    uint32_t reserved12;
    uint16_t linkedNameLength;  // bytes of the ANSI name of a linked picture, else 0
    uint16_t extraLength;       // bytes a reader skips behind offset 26; the import writes 0
    char extension[3];          // lower-case ASCII, zeros for a format without one
    uint8_t reserved23;
};
static_assert(sizeof(FH_PICTURE_PART_HEADER) == 24);
inline constexpr uint16_t PICTURE_PART_MARK = 220;
// Where the picture bytes of an embedded part begin (behind a u16 0).
inline constexpr uint32_t PICTURE_EMBEDDED_DATA = 26;

// Follows the ANSI name of a linked picture: the u16 0 and the head of its UTF-16 name.
struct FH_LINKED_NAME_HEADER {
    uint16_t reserved0;
    uint32_t one;         // 1
    uint32_t wideLength;  // bytes of the UTF-16 name, terminator included
    uint32_t reserved10;
};
static_assert(sizeof(FH_LINKED_NAME_HEADER) == 14);
inline constexpr uint32_t LINKED_NAME_TRAILER = 12;  // zeros behind the UTF-16 name

// The item that holds an OLE object's structured-storage bytes (kind OBJECT_OLE).
struct FH_OLE_ITEM_HEADER {
    uint32_t itemLength;  // storage length + 42
    uint16_t marker;      // 0xFFFF
    uint16_t reserved6;
    uint16_t signatureLength;  // OLE_ITEM_SIGNATURE.size()
    char signature[10];
    uint16_t version;  // 0x0100
    uint16_t reserved22;
    uint32_t itemNumber;  // 1 for the first item of an import call
    uint32_t one28;
    uint16_t reserved32;
    uint32_t one34;
    uint32_t storageLength;  // d
};
static_assert(sizeof(FH_OLE_ITEM_HEADER) == 42);
inline constexpr std::string_view OLE_ITEM_SIGNATURE = "CQvobjItem";
static_assert(OLE_ITEM_SIGNATURE.size() == sizeof(FH_OLE_ITEM_HEADER::signature));
inline constexpr uint16_t OLE_ITEM_MARKER = 0xFFFF;
inline constexpr uint16_t OLE_ITEM_VERSION = 0x0100;

// Behind the storage bytes: the object's size in screen pixels.
struct FH_OLE_ITEM_TRAILER {
    uint32_t reserved0;
    uint32_t reserved4;
    uint32_t widthPixels;
    uint32_t heightPixels;
};
static_assert(sizeof(FH_OLE_ITEM_TRAILER) == 16);
// The payload is header + storage + trailer; the item length field leaves the trailer out. Hosts
// have been seen to count a 4-byte trailer instead, so a reader accepts either.
inline constexpr uint32_t OLE_ITEM_OVERHEAD = sizeof(FH_OLE_ITEM_HEADER) + sizeof(FH_OLE_ITEM_TRAILER);
inline constexpr uint32_t OLE_ITEM_SHORT_TRAILER = 4;

// The head of the data of a chart, barcode or drawing; a picture part follows the blob.
struct FH_BLOB_HEADER {
    uint32_t mark;        // BLOB_MARK
    uint32_t headerSize;  // sizeof(FH_BLOB_HEADER)
    uint32_t blobLength;  // b
    uint32_t reserved12;
};
static_assert(sizeof(FH_BLOB_HEADER) == 16);
inline constexpr uint32_t BLOB_MARK = 100;

// What the import sends the host window to have a text frame measured.
struct FH_FRAME_REQUEST {
    uint16_t version;
    uint32_t allBits;  // 0xFFFFFFFF
    uint8_t reserved6[4];
    uint32_t document;  // handle of the global block holding the frame's nested document
    uint8_t reserved14[4];
    uint16_t ten;  // FRAME_REQUEST_MODE
    uint8_t reserved20[28];
};
static_assert(sizeof(FH_FRAME_REQUEST) == 48);
inline constexpr uint16_t FRAME_REQUEST_MODE = 10;

#pragma pack(pop)

// Sizes of the two forms of header that the import writes.
inline constexpr uint32_t SHORT_OBJECT_HEADER_SIZE = sizeof(FH_SHORT_OBJECT_HEADER);
inline constexpr uint32_t LONG_OBJECT_HEADER_SIZE = sizeof(FH_LONG_OBJECT_HEADER);

// Transparency 0..255 of an opacity in 1/65536 units; full opacity and above is 0.
inline constexpr uint32_t FULL_OPACITY = 0x10000;
constexpr uint16_t TransparencyOf(uint32_t opacity) noexcept {
    constexpr uint32_t OPAQUE_MAX = 255;
    if (opacity >= FULL_OPACITY) return 0;
    // MulDiv rounds half away from zero; the operands are positive.
    const uint64_t scaled = uint64_t{FULL_OPACITY - opacity} * OPAQUE_MAX;
    return static_cast<uint16_t>((scaled + FULL_OPACITY / 2) / FULL_OPACITY);
}
static_assert(TransparencyOf(0) == 255 && TransparencyOf(FULL_OPACITY) == 0);

}  // namespace flt
