/*
 * Unwraps the storage bytes of an OLE item after checking its sizes and signature against the
 * payload.
 */
#include "hostdoc/reader/embedded_object_item.h"

#include <cstring>

#include "hostdoc/format/block_layout.h"
#include "hostdoc/objects/object_records.h"

namespace flt {
namespace {

bool HasSignature(const FH_OLE_ITEM_HEADER& header) {
    return header.signatureLength == OLE_ITEM_SIGNATURE.size() &&
           std::memcmp(header.signature, OLE_ITEM_SIGNATURE.data(), OLE_ITEM_SIGNATURE.size()) == 0;
}

}  // namespace

std::span<const uint8_t> CheckEmbeddedObjectItem(std::span<const uint8_t> payload) {
    constexpr size_t STORAGE = sizeof(FH_OLE_ITEM_HEADER);
    // Also guarantees that the header read below has enough bytes.
    if (payload.size() <= STORAGE) return {};
    const auto header = CHostReader(payload, err::ERR_BAD_HOST_DATA).Read<FH_OLE_ITEM_HEADER>();
    const uint64_t itemSize = header.itemLength;
    const bool sizeAgrees =
        itemSize + sizeof(FH_OLE_ITEM_TRAILER) == payload.size() || itemSize + OLE_ITEM_SHORT_TRAILER == payload.size();
    // Storage may end before the item does, but not behind it. In a 158-byte payload the item
    // length must be 142 or 154, so at most 100 or 112 storage bytes are accepted.
    if (!sizeAgrees || uint64_t{STORAGE} + header.storageLength > itemSize || !HasSignature(header)) return {};
    return payload.subspan(STORAGE, header.storageLength);
}

}  // namespace flt
