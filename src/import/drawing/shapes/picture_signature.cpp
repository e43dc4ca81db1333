/*
 * Recognises a picture's format from its leading bytes. PictureFormatOfBytes tries a table of
 * fixed prefixes first, then the two metafile checks, and answers nothing when none fits.
 * IsPictureFormat looks at a content type alone and reads no data.
 */
#include "import/drawing/shapes/picture_signature.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "core/metafile/metafile.h"

namespace flt::imp {

namespace {

inline constexpr size_t EMF_MIN_SIZE = 88;
inline constexpr size_t EMF_SIGNATURE_OFFSET = 40;
inline constexpr uint32_t EMF_HEADER_RECORD = 1;
inline constexpr uint32_t EMF_SIGNATURE = 0x464D4520;  // " EMF"

struct PICTURE_SIGNATURE {
    std::string_view bytes;
    vocab::ContentType format;
};
// Each string_view is built from a plain literal and ends at its first zero byte, so a signature
// containing a zero would need an explicit length.
constexpr std::array<PICTURE_SIGNATURE, 5> SIGNATURES{{
    {"\xFF\xD8\xFF", vocab::ContentType::imageJpeg},
    {"\x89PNG\r\n\x1A\n", vocab::ContentType::imagePng},
    {"GIF87a", vocab::ContentType::imageGif},
    {"GIF89a", vocab::ContentType::imageGif},
    {"BM", vocab::ContentType::imageXBmp},
}};

bool StartsWith(std::span<const uint8_t> data, std::string_view signature) {
    return data.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), data.begin(),
                      [](char expected, uint8_t byte) { return static_cast<uint8_t>(expected) == byte; });
}

uint32_t ReadU32(std::span<const uint8_t> data, size_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, data.data() + offset, sizeof(value));
    return value;
}

}  // namespace

// Relies on the enum keeping the picture types contiguous, from imageBmp to imageXWmf.
bool IsPictureFormat(vocab::ContentType type) {
    return type >= vocab::ContentType::imageBmp && type <= vocab::ContentType::imageXWmf;
}

bool IsEmfData(std::span<const uint8_t> data) {
    // The size test must come first, since ReadU32 checks no bounds; 88 bytes cover the signature
    // at 40 to 43.
    return data.size() >= EMF_MIN_SIZE && ReadU32(data, 0) == EMF_HEADER_RECORD &&
           ReadU32(data, EMF_SIGNATURE_OFFSET) == EMF_SIGNATURE;
}

std::optional<vocab::ContentType> PictureFormatOfBytes(std::span<const uint8_t> data) {
    for (const PICTURE_SIGNATURE& signature : SIGNATURES) {
        if (StartsWith(data, signature.bytes)) return signature.format;
    }
    if (CheckPlaceableHeader(data)) return vocab::ContentType::imageXWmf;
    if (IsEmfData(data)) return vocab::ContentType::imageXEmf;
    return std::nullopt;
}

}  // namespace flt::imp
