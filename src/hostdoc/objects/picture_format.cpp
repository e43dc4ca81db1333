#include "hostdoc/objects/picture_format.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace flt {

namespace {

using vocab::ContentType;

struct EXTENSION_OF_FORMAT {
    ContentType format;
    std::u16string_view extension;
};

// Formats without an extension are bitmaps by other names (folded when read) and unknown data.
constexpr EXTENSION_OF_FORMAT FORMAT_EXTENSIONS[] = {
    {ContentType::imageGif, u"gif"},  {ContentType::imageJpeg, u"jpg"}, {ContentType::imagePict, u"pct"},
    {ContentType::imagePng, u"png"},  {ContentType::imageTiff, u"tif"}, {ContentType::imageMsPhoto, u"wdp"},
    {ContentType::imageXBmp, u"bmp"}, {ContentType::imageXEmf, u"emf"}, {ContentType::imageXWmf, u"wmf"},
};

// Sorted by extension.
constexpr IMAGE_EXTENSION IMAGE_EXTENSION_TABLE[] = {
    {u"bmp", u"", ContentType::imageXBmp},     {u"emf", u"", ContentType::imageXEmf},
    {u"gif", u"", ContentType::imageGif},      {u"jpeg", u"jpg", ContentType::imageJpeg},
    {u"jpg", u"", ContentType::imageJpeg},     {u"jxr", u"wdp", ContentType::imageMsPhoto},
    {u"png", u"", ContentType::imagePng},      {u"tif", u"", ContentType::imageTiff},
    {u"tiff", u"tif", ContentType::imageTiff}, {u"wdp", u"", ContentType::imageMsPhoto},
    {u"wmf", u"", ContentType::imageXWmf},
};
static_assert(std::ranges::is_sorted(IMAGE_EXTENSION_TABLE, {}, &IMAGE_EXTENSION::extension));

inline constexpr size_t MAX_EXTENSION = 8;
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

bool IsPictureFormat(ContentType type) { return type >= ContentType::imageBmp && type <= ContentType::imageXWmf; }

std::u16string_view PictureExtension(ContentType type) {
    for (const EXTENSION_OF_FORMAT& row : FORMAT_EXTENSIONS) {
        if (row.format == type) return row.extension;
    }
    return {};
}

std::optional<IMAGE_EXTENSION> FindImageExtension(std::u16string_view extension) {
    if (extension.empty() || extension.size() > MAX_EXTENSION) return std::nullopt;
    std::array<char16_t, MAX_EXTENSION> lower{};
    std::ranges::transform(extension, lower.begin(), [](char16_t unit) {
        return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
    });
    const std::u16string_view key(lower.data(), extension.size());
    const auto* found = std::ranges::lower_bound(IMAGE_EXTENSION_TABLE, key, {}, &IMAGE_EXTENSION::extension);
    if (found == std::end(IMAGE_EXTENSION_TABLE) || found->extension != key) return std::nullopt;
    return *found;
}

bool IsEmfData(std::span<const uint8_t> data) {
    return data.size() >= EMF_MIN_SIZE && ReadU32(data, 0) == EMF_HEADER_RECORD &&
           ReadU32(data, EMF_SIGNATURE_OFFSET) == EMF_SIGNATURE;
}

}  // namespace flt
