#include "hostdoc/reader/embedded_object_item.h"

#include <cstring>
#include <string_view>

#include "hostdoc/format/block_layout.h"

namespace flt {
namespace {

constexpr size_t ITEM_SIZE_FIELD = 0;         // u32: the item's size without its trailer
constexpr size_t SIGNATURE_LENGTH_FIELD = 8;  // u16
constexpr size_t SIGNATURE_FIELD = 10;
constexpr size_t STORAGE_LENGTH_FIELD = 38;  // u32
constexpr size_t STORAGE_FIELD = 42;
constexpr uint64_t WRITTEN_TRAILER = 16;  // two zeros and the size in pixels
constexpr uint64_t SHORT_TRAILER = 4;
constexpr std::string_view ITEM_SIGNATURE = "CQvobjItem";

bool HasSignature(const CHostReader& item) {
    if (item.At<uint16_t>(SIGNATURE_LENGTH_FIELD) != ITEM_SIGNATURE.size()) return false;
    return std::memcmp(item.Bytes().data() + SIGNATURE_FIELD, ITEM_SIGNATURE.data(), ITEM_SIGNATURE.size()) == 0;
}

}  // namespace

std::span<const uint8_t> CheckEmbeddedObjectItem(std::span<const uint8_t> payload) {
    if (payload.size() <= STORAGE_FIELD) return {};
    const CHostReader item(payload, err::ERR_BAD_HOST_DATA);
    const uint64_t itemSize = item.At<uint32_t>(ITEM_SIZE_FIELD);
    const uint64_t storage = item.At<uint32_t>(STORAGE_LENGTH_FIELD);
    const bool sizeAgrees = itemSize + WRITTEN_TRAILER == payload.size() || itemSize + SHORT_TRAILER == payload.size();
    if (!sizeAgrees || STORAGE_FIELD + storage > itemSize || !HasSignature(item)) return {};
    return payload.subspan(STORAGE_FIELD, static_cast<size_t>(storage));
}

}  // namespace flt
