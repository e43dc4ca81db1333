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
constexpr size_t MIN_TRAILER = sizeof(uint32_t);
constexpr std::string_view ITEM_SIGNATURE = "CQvobjItem";

bool HasSignature(std::span<const uint8_t> payload) {
    const CHostReader reader(payload, err::ERR_BAD_HOST_DATA);
    if (reader.At<uint16_t>(SIGNATURE_LENGTH_FIELD) != ITEM_SIGNATURE.size()) return false;
    return std::memcmp(payload.data() + SIGNATURE_FIELD, ITEM_SIGNATURE.data(), ITEM_SIGNATURE.size()) == 0;
}

}  // namespace

std::span<const uint8_t> CEmbeddedObjectItems::CheckEmbeddedObjectItem(std::span<const uint8_t> payload) {
    if (payload.size() <= STORAGE_FIELD) return {};
    const CHostReader reader(payload, err::ERR_BAD_HOST_DATA);
    const uint64_t itemSize = reader.At<uint32_t>(ITEM_SIZE_FIELD);
    const uint64_t storage = reader.At<uint32_t>(STORAGE_LENGTH_FIELD);
    if (itemSize + MIN_TRAILER > payload.size() || STORAGE_FIELD + storage > itemSize) return {};
    if (!m_firstItemValid) m_firstItemValid = HasSignature(payload);
    if (!*m_firstItemValid) return {};
    return payload.subspan(STORAGE_FIELD, static_cast<size_t>(storage));
}

}  // namespace flt
