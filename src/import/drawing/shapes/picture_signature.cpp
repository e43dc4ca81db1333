#include "import/drawing/shapes/picture_signature.h"

#include <cstddef>
#include <cstring>

namespace flt::imp {

namespace {

inline constexpr size_t EMF_MIN_SIZE = 88;
inline constexpr size_t EMF_SIGNATURE_OFFSET = 40;
inline constexpr uint32_t EMF_HEADER_RECORD = 1;
inline constexpr uint32_t EMF_SIGNATURE = 0x464D4520;  // " EMF"

uint32_t ReadU32(std::span<const uint8_t> data, size_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, data.data() + offset, sizeof(value));
    return value;
}

}  // namespace

bool IsPictureFormat(vocab::ContentType type) {
    return type >= vocab::ContentType::imageBmp && type <= vocab::ContentType::imageXWmf;
}

bool IsEmfData(std::span<const uint8_t> data) {
    return data.size() >= EMF_MIN_SIZE && ReadU32(data, 0) == EMF_HEADER_RECORD &&
           ReadU32(data, EMF_SIGNATURE_OFFSET) == EMF_SIGNATURE;
}

}  // namespace flt::imp
