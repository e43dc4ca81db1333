#include "export/objects/object_node.h"

#include "hostdoc/format/block_layout.h"

namespace flt::exp {

FH_LONG_OBJECT_HEADER MakePictureObjectHeader(const FH_SHORT_OBJECT_HEADER& record, const FH_OBJECT_ENTRY* entry) {
    FH_LONG_OBJECT_HEADER header{};
    const auto kind = static_cast<uint16_t>(record.kind);
    header.kind = kind == 0 ? uint16_t{OBJECT_PICTURE} : kind;
    header.width = record.width;
    header.height = record.height;
    // A host-made record may give one scale in its spare word for both directions.
    header.scaleX = record.reserved14 != 0 ? record.reserved14 : record.scaleX;
    header.scaleY = record.reserved14 != 0 ? record.reserved14 : record.scaleY;
    header.flags = record.flags;
    header.payloadLength = record.payloadLength;
    if (entry != nullptr) {
        header.name = entry->name;
        header.transparency = entry->transparency;
    }
    return header;
}

FH_LONG_OBJECT_HEADER MakeObjectHeader(std::span<const uint8_t> record) {
    const CHostReader reader(record, err::ERR_BAD_HOST_DATA);
    const auto stored = reader.At<FH_DOCUMENT_OBJECT_HEADER>(0);
    FH_LONG_OBJECT_HEADER header{};
    header.kind = stored.kind == 0 ? uint16_t{OBJECT_PICTURE} : stored.kind;
    header.wrap = stored.wrap;
    header.x = stored.x;
    // An absolute position keeps its y in 16 bits; otherwise it counts from below a margin.
    header.y = (stored.flags & OBJECT_POSITION_ABSOLUTE) != 0 ? static_cast<int32_t>(stored.y & UINT16_MAX)
                                                              : static_cast<int32_t>(stored.y - DOCUMENT_OBJECT_Y_BIAS);
    header.width = stored.width;
    header.height = stored.height;
    header.scaleX = stored.scaleX;
    header.scaleY = stored.scaleY;
    header.flags = stored.flags;
    // The payload is payloadEnd bytes long; beyond the header part, z-order and transparency
    // follow where the header part says, when they lie inside the record.
    if (stored.headerSize >= DOCUMENT_OBJECT_EXTENDED_HEADER && stored.payloadEnd >= stored.headerSize) {
        const uint64_t shift = uint64_t{stored.payloadEnd} - stored.headerSize;
        const uint64_t transparency = shift + DOCUMENT_OBJECT_TRANSPARENCY_OFFSET;
        if (transparency + sizeof(uint16_t) <= record.size()) {
            header.zOrder = reader.At<int32_t>(shift + DOCUMENT_OBJECT_ZORDER_OFFSET);
            header.transparency = reader.At<uint16_t>(transparency);
        }
    }
    header.payloadLength = stored.payloadEnd;
    return header;
}

}  // namespace flt::exp
