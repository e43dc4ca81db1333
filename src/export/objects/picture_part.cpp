#include "export/objects/picture_part.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "hostdoc/format/block_layout.h"
#include "hostdoc/objects/object_records.h"
#include "platform/text.h"

namespace flt::exp {

using vocab::ContentType;

namespace {

// Behind the sub-header a u16 0; a link's ANSI name stands in its place.
constexpr size_t LINK_NAME_FIELD = sizeof(FH_PICTURE_PART_HEADER);
constexpr size_t SMALLEST_EMBEDDED_PART = PICTURE_EMBEDDED_DATA + 1;

// The name the import gives a picture whose format it cannot carry.
constexpr std::u16string_view UNKNOWN_FORMAT_NAME = u"Unknown Format";

struct ExtensionRow {
    std::string_view stored;
    ContentType type;
    std::u16string_view written;
};

constexpr std::array<ExtensionRow, 11> IMAGE_EXTENSIONS = {{
    {"bmp", ContentType::imageXBmp, u"bmp"},
    {"emf", ContentType::imageXEmf, u"emf"},
    {"gif", ContentType::imageGif, u"gif"},
    {"jpeg", ContentType::imageJpeg, u"jpg"},
    {"jpg", ContentType::imageJpeg, u"jpg"},
    {"jxr", ContentType::imageMsPhoto, u"wdp"},
    {"png", ContentType::imagePng, u"png"},
    {"tif", ContentType::imageTiff, u"tif"},
    {"tiff", ContentType::imageTiff, u"tif"},
    {"wdp", ContentType::imageMsPhoto, u"wdp"},
    {"wmf", ContentType::imageXWmf, u"wmf"},
}};

bool EqualsLowered(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char unit = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (unit != lower[i]) return false;
    }
    return true;
}

std::string_view StoredExtension(const FH_PICTURE_PART_HEADER& header) {
    const std::string_view field(header.extension, sizeof header.extension);
    return field.substr(0, std::min(field.find('\0'), field.size()));
}

// The UTF-16 name stored behind the ANSI one, when it lies wholly inside the part.
std::optional<std::u16string> WideLinkName(const CHostReader& part, size_t wideHeader) {
    if (uint64_t{wideHeader} + sizeof(FH_LINKED_NAME_HEADER) > part.Size()) return std::nullopt;
    const uint32_t bytes = part.At<FH_LINKED_NAME_HEADER>(wideHeader).wideLength;
    const uint64_t nameAt = uint64_t{wideHeader} + sizeof(FH_LINKED_NAME_HEADER);
    if (bytes < sizeof(char16_t) || bytes % sizeof(char16_t) != 0 || nameAt + bytes > part.Size()) return std::nullopt;
    std::u16string name(bytes / sizeof(char16_t), u'\0');
    std::memcpy(name.data(), part.Bytes().data() + nameAt, bytes);
    name.resize(std::min(name.find(u'\0'), name.size()));
    if (name.empty()) return std::nullopt;
    return name;
}

std::u16string AnsiLinkName(std::span<const uint8_t> bytes) {
    std::u16string name(bytes.size(), u'\0');
    const std::span<const char> text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    name.resize(platform::Decode(platform::CODE_PAGE_ANSI, text, name));
    return name;
}

PictureSource ReadLinkedPart(const CHostReader& part, uint16_t nameLength) {
    const size_t wideHeader = LINK_NAME_FIELD + size_t{nameLength};
    if (wideHeader > part.Size()) return PicturePlaceholder{};
    std::optional<std::u16string> name = WideLinkName(part, wideHeader);
    if (!name) name = AnsiLinkName(part.Bytes().subspan(LINK_NAME_FIELD, nameLength));
    if (name->empty() || *name == UNKNOWN_FORMAT_NAME) return PicturePlaceholder{};
    return LinkedPicture{std::move(*name)};
}

PictureSource ReadEmbeddedPart(const CHostReader& part, const FH_PICTURE_PART_HEADER& header) {
    const uint64_t start = uint64_t{PICTURE_EMBEDDED_DATA} + header.extraLength;
    if (part.Size() < SMALLEST_EMBEDDED_PART || start >= part.Size()) return PicturePlaceholder{};
    const ImageExtension extension = ImageExtensionToContentType(StoredExtension(header));
    if (extension.type == ContentType::unknown) return PicturePlaceholder{};
    return EmbeddedPicture{part.Bytes().subspan(static_cast<size_t>(start)), extension.type, extension.extension};
}

}  // namespace

ImageExtension ImageExtensionToContentType(std::string_view extension) {
    for (const ExtensionRow& row : IMAGE_EXTENSIONS) {
        if (EqualsLowered(extension, row.stored)) return {row.type, row.written};
    }
    return {};
}

PictureSource ReadPicturePart(std::span<const uint8_t> bytes) {
    if (bytes.size() < PICTURE_EMBEDDED_DATA) return PicturePlaceholder{};
    const auto header = CHostReader(bytes, err::ERR_BAD_HOST_DATA).Read<FH_PICTURE_PART_HEADER>();
    if (header.partLength < PICTURE_EMBEDDED_DATA || header.partLength > bytes.size()) return PicturePlaceholder{};
    const CHostReader part(bytes.first(header.partLength), err::ERR_BAD_HOST_DATA);
    if (header.linkedNameLength != 0) return ReadLinkedPart(part, header.linkedNameLength);
    return ReadEmbeddedPart(part, header);
}

}  // namespace flt::exp
