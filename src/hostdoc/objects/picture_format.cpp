/*
 * Links a picture's content type to the extension that a host picture part carries, and corrects
 * the content type from the leading bytes where they are conclusive. The part writer settles the
 * format first and then looks up its extension.
 */
#include "hostdoc/objects/picture_format.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace flt {
namespace {

struct PictureExtensionRow {
    ContentType format;
    std::string_view extension;
};

constexpr PictureExtensionRow PICTURE_EXTENSIONS[] = {
    {ContentType::imageXBmp, "bmp"}, {ContentType::imageXEmf, "emf"},    {ContentType::imageGif, "gif"},
    {ContentType::imageJpeg, "jpg"}, {ContentType::imagePict, "pct"},    {ContentType::imagePng, "png"},
    {ContentType::imageTiff, "tif"}, {ContentType::imageMsPhoto, "wdp"}, {ContentType::imageXWmf, "wmf"},
};

constexpr std::array<uint8_t, 8> PNG_SIGNATURE = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::string_view BMP_SIGNATURE = "BM";

}  // namespace

std::optional<std::string_view> PictureExtension(ContentType format) {
    const auto* row = std::find_if(std::begin(PICTURE_EXTENSIONS), std::end(PICTURE_EXTENSIONS),
                                   [format](const PictureExtensionRow& r) { return r.format == format; });
    // A format without a row is no error: the caller leaves the extension field zero.
    if (row == std::end(PICTURE_EXTENSIONS)) return std::nullopt;
    return row->extension;
}

ContentType PictureFormatOfBytes(std::span<const uint8_t> bytes, ContentType declared) {
    // The size test comes first, so short or empty input is never read past its end. A signature
    // with nothing behind it does not count as PNG.
    if (bytes.size() > PNG_SIGNATURE.size() && std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), bytes.begin())) {
        return ContentType::imagePng;
    }
    // Two bytes are enough here, so data declared as JPEG that starts with "BM" is reported as
    // BMP.
    if (bytes.size() >= BMP_SIGNATURE.size() &&
        std::memcmp(bytes.data(), BMP_SIGNATURE.data(), BMP_SIGNATURE.size()) == 0) {
        return ContentType::imageXBmp;
    }
    return declared;
}

}  // namespace flt
