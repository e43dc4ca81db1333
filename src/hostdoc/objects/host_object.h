// CFObj: a host object record in memory (a picture, an OLE object, a chart, a barcode, a drawing
// or a text frame) while the import reads it, until its bytes are written into a text block.
// The byte layout of the written record belongs to the record writer; this is what it is
// written from.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/memory/byte_buffer.h"
#include "core/metafile/metafile.h"
#include "core/vocab/value_lists.h"
#include "hostdoc/objects/object_records.h"

namespace flt {

// The text the host shows in the empty frame of a picture it has no data for.
inline constexpr std::u16string_view PLACEHOLDER_LINK_NAME = u"Unknown Format";

inline constexpr int32_t DEFAULT_OBJECT_SCALE = 100;        // percent
inline constexpr uint32_t BLOB_HEADER_VERSION = BLOB_MARK;  // the first word of a blob header
inline constexpr uint32_t BLOB_HEADER_SIZE = sizeof(FH_BLOB_HEADER);
inline constexpr uint32_t NO_PLACEHOLDER_COLOR = 0xFF000000;

struct OBJECT_BOX {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The first 16 bytes of a chart, barcode or drawing record.
struct BLOB_HEADER {
    uint32_t version = BLOB_HEADER_VERSION;
    uint32_t headerSize = BLOB_HEADER_SIZE;
    uint32_t blobSize = 0;
    uint32_t reserved = 0;
};
static_assert(sizeof(BLOB_HEADER) == 16);

struct CFObj {
    CFObj() { InitPictureRecord(); }
    CFObj(const CFObj&) = delete;
    CFObj& operator=(const CFObj&) = delete;

    // The defaults of a picture record; the strings and buffers are left as they are.
    void InitPictureRecord();
    // Empties the strings and buffers, then the defaults.
    void ResetPictureRecord();

    bool HasData() const { return dataSize != 0; }

    HostObjectKind kind = OBJECT_KIND_NONE;
    int32_t objectId = 0;
    // 1-based into the import's object names; into the block's string list once remapped.
    uint32_t nameIndex = 0;
    OBJECT_BOX metafileBox;                       // a placeable metafile's bounding box, in metafile units
    std::array<int32_t, 2> metafileResolution{};  // units per inch x 10, twice
    std::u16string imagePartName;                 // absolute package path of the picture or preview
    std::u16string hyperlinkTarget;
    // The picture's content type, imageBmp .. imageXWmf; unknown: none.
    vocab::ContentType format = vocab::ContentType::unknown;
    int32_t scaleX = DEFAULT_OBJECT_SCALE;
    int32_t scaleY = DEFAULT_OBJECT_SCALE;
    BLOB_HEADER blobHeader;
    CByteBuffer blob;  // XML or data of a chart, barcode or drawing
    PlaceableHeaderBytes placeableHeader{};
    std::u16string linkedFileName;  // or PLACEHOLDER_LINK_NAME
    CByteBuffer data;               // OLE storage bytes or a generated placeholder metafile
    // Bytes already in memory (a placeholder in `data`); null: read from the package when written.
    const uint8_t* dataPointer = nullptr;
    uint32_t dataSize = 0;
    size_t storyPosition = 0;  // 1-based: the object's character or anchor
    bool placeholderFramed = false;
    uint32_t placeholderColor = NO_PLACEHOLDER_COLOR;  // COLORREF of a filled placeholder
    int32_t width = 0;                                 // twips
    int32_t height = 0;
    uint32_t oleEntry = 0;  // 1-based into the import's OLE entries, 0 none

    bool lockedMove = false;
    bool lockedResize = false;
    bool linkIsPlaceholder = false;  // linkedFileName is PLACEHOLDER_LINK_NAME
    bool nameRemapped = false;
    bool ownPlaceableHeader = false;  // the picture's bytes begin with their own placeable header
    bool madeByDrawingRoot = false;   // a DrawingML wp:anchor, wp:inline or graphic-level shape
};

}  // namespace flt
