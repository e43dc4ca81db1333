// FE_OBJECT: one host object record as the export writes it. The collection (object_collector.h)
// makes a node for every record of every story, in the order the stories are written, and the
// writers (object_writer.h) take them in that order. Nodes point into the locked host block; the
// parts they name belong to the package.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/package/package_writer.h"
#include "hostdoc/format/host_records.h"
#include "hostdoc/objects/object_records.h"

namespace flt::exp {

// Beside the kinds of object_records.h: the frame of a whole page, found at document level.
inline constexpr uint16_t OBJECT_PAGE_FRAME = 0x8008;

// On a picture the host means hidden by the bit that marks an OLE record.
inline constexpr uint16_t OBJECT_HIDDEN = OBJECT_IS_OLE;

// Which relationship number of a node's owner stands for which part.
inline constexpr size_t RID_PICTURE = 0;     // picture nodes: the picture
inline constexpr size_t RID_CUSTOM_XML = 1;  // picture nodes: the control's data
inline constexpr size_t RID_PREVIEW = 0;     // OLE nodes: the preview picture
inline constexpr size_t RID_EMBEDDING = 1;   // OLE nodes: the storage
inline constexpr size_t NODE_RELATIONSHIPS = 2;

enum class ControlKind : uint8_t { none, barcode, chart, drawing };

// Pictures, and charts, barcodes and drawings drawn by their preview.
struct PictureNode {
    CFRIdOwner ids{NODE_RELATIONSHIPS};
    CPartName picturePart;
    std::u16string linkTarget;  // a linked picture's file
    ControlKind control = ControlKind::none;
    bool hasBlob = false;
    uint32_t blobVersion = 0;
    std::span<const uint8_t> blobData;  // the control's data, or a drawing's stored XML
    CPartName customXmlPart;
};

struct OleNode {
    CFRIdOwner ids{NODE_RELATIONSHIPS};
    CPartName preview;
    CPartName embedding;
    std::u16string progId;
};

struct FE_OBJECT;

// A text frame: a nested host document whose story the writer puts into a text box, and the
// objects of that story.
struct FrameNode {
    std::span<const uint8_t> document;
    FH_RESULT_HEADER nested{};
    FH_DOC_DATA docData{};                   // insets, fill and border of the frame
    std::span<const uint8_t> docDataRecord;  // the whole record: the frame's own bookmark ranges
    std::vector<FE_OBJECT> children;
    // The floating objects of the frame's story. A text box holds objects only in its lines in the
    // word processor, so each is written there, at the start of its paragraph.
    std::vector<FE_OBJECT> floating;
    // Frames in the frame's story, in block order: a text box holds no text box in the word
    // processor, so their text follows the frame's own.
    std::vector<FE_OBJECT> innerFrames;
};

// Placeholders write nothing; they keep the list in step with the object characters.
using NodeData = std::variant<std::monostate, PictureNode, OleNode, FrameNode>;

enum class StoryRow : uint8_t { body = 0, headersFooters = 1 };
inline constexpr size_t STORY_ROWS = 2;

struct FE_OBJECT {
    FH_LONG_OBJECT_HEADER header{};
    bool anchored = false;
    bool pageFrame = false;          // the frame of the whole page, written into the body's first paragraph
    uint32_t section = 0;            // 1-based section of a header or footer; 0 for the body
    int32_t storyKind = -1;          // the header or footer kind; -1 for the body
    uint32_t nameIndex = 0;          // 1-based into the object names; the drawing id
    uint32_t zOrderNumber = 0;       // 0 unless the z-orders are computed
    const uint8_t* block = nullptr;  // the text block that holds the record
    NodeData data;

    bool IsPicture() const { return std::holds_alternative<PictureNode>(data); }
    bool IsOle() const { return std::holds_alternative<OleNode>(data); }
    bool IsFrame() const { return std::holds_alternative<FrameNode>(data); }
};

using ObjectList = std::vector<FE_OBJECT>;

// The object header of an inline record: its size, scales and flags, and its entry's name and
// transparency when the block has entries.
FH_LONG_OBJECT_HEADER MakePictureObjectHeader(const FH_SHORT_OBJECT_HEADER& record, const FH_OBJECT_ENTRY* entry);
// The object header of a document-level record; `record` spans its header and payload.
FH_LONG_OBJECT_HEADER MakeObjectHeader(std::span<const uint8_t> record);

}  // namespace flt::exp
