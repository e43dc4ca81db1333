/*
 * Sets the picture fields of an object record to their defaults, for the constructor and for a
 * full reset; kind, ids, position, size and lock flags keep their values.
 */
#include "hostdoc/objects/host_object.h"

namespace flt {

void CFObj::InitPictureRecord() {
    format = vocab::ContentType::unknown;
    scaleX = DEFAULT_OBJECT_SCALE;
    scaleY = DEFAULT_OBJECT_SCALE;
    blobHeader = BLOB_HEADER{};
    placeableHeader = PlaceableHeaderBytes{};
    const uint32_t key = PLACEABLE_KEY;
    static_assert(sizeof(key) <= sizeof(PlaceableHeaderBytes));
    // Shifting stores the key low byte first on any machine; the bytes after it stay zero.
    for (size_t i = 0; i < sizeof(key); ++i) placeableHeader[i] = static_cast<uint8_t>(key >> (8 * i));
    dataPointer = nullptr;
    dataSize = 0;
    placeholderFramed = false;
    placeholderColor = NO_PLACEHOLDER_COLOR;
    ownPlaceableHeader = false;
    linkIsPlaceholder = false;
}

void CFObj::ResetPictureRecord() {
    imagePartName.clear();
    hyperlinkTarget.clear();
    linkedFileName.clear();
    blob = CByteBuffer{};
    data = CByteBuffer{};
    // Must also clear dataPointer and dataSize, since the pointer may refer to the buffer just
    // replaced.
    InitPictureRecord();
}

}  // namespace flt
