#include "export/objects/object_node.h"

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

}  // namespace flt::exp
