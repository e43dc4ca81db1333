#include "export/objects/picture_part.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "hostdoc/format/block_layout.h"
#include "platform/text.h"

namespace flt::exp {

using vocab::ContentType;

namespace {

// The picture part's sub-header, as the host lays it out.
constexpr size_t PART_LENGTH_FIELD = 4;    // u32, the sub-header included
constexpr size_t NAME_LENGTH_FIELD = 16;   // u16, bytes of the ANSI file name of a link
constexpr size_t EXTRA_LENGTH_FIELD = 18;  // u16, bytes between the sub-header and the picture
constexpr size_t EXTENSION_FIELD = 20;     // three ASCII letters, NUL-padded
constexpr size_t EXTENSION_WIDTH = 3;
constexpr size_t LINK_NAME_FIELD = 24;  // the ANSI name of a link
constexpr size_t SUB_HEADER_SIZE = 26;  // the picture bytes follow, after the extra bytes
constexpr size_t SMALLEST_EMBEDDED_PART = SUB_HEADER_SIZE + 1;
// Behind the ANSI name: u16 0, u32 1, u32 byte length of the UTF-16 name, u32 0, the name.
constexpr size_t WIDE_NAME_LENGTH_FIELD = 6;
constexpr size_t WIDE_NAME_FIELD = 14;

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

std::string_view StoredExtension(std::span<const uint8_t> part) {
    const auto* first = reinterpret_cast<const char*>(part.data() + EXTENSION_FIELD);
    const std::string_view field(first, EXTENSION_WIDTH);
    return field.substr(0, std::min(field.find('\0'), field.size()));
}

// The UTF-16 name stored behind the ANSI one, when it lies wholly inside the part.
std::optional<std::u16string> WideLinkName(const CHostReader& part, size_t wideHeader) {
    const uint64_t lengthAt = uint64_t{wideHeader} + WIDE_NAME_LENGTH_FIELD;
    if (lengthAt + sizeof(uint32_t) > part.Size()) return std::nullopt;
    const uint32_t bytes = part.At<uint32_t>(lengthAt);
    const uint64_t nameAt = uint64_t{wideHeader} + WIDE_NAME_FIELD;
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

PictureSource ReadEmbeddedPart(const CHostReader& part, uint16_t extraLength) {
    const uint64_t start = uint64_t{SUB_HEADER_SIZE} + extraLength;
    if (part.Size() < SMALLEST_EMBEDDED_PART || start >= part.Size()) return PicturePlaceholder{};
    const ImageExtension extension = ImageExtensionToContentType(StoredExtension(part.Bytes()));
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
    if (bytes.size() < SUB_HEADER_SIZE) return PicturePlaceholder{};
    const CHostReader whole(bytes, err::ERR_BAD_HOST_DATA);
    const uint32_t length = whole.At<uint32_t>(PART_LENGTH_FIELD);
    if (length < SUB_HEADER_SIZE || length > bytes.size()) return PicturePlaceholder{};
    const CHostReader part(bytes.first(length), err::ERR_BAD_HOST_DATA);
    const uint16_t nameLength = part.At<uint16_t>(NAME_LENGTH_FIELD);
    if (nameLength != 0) return ReadLinkedPart(part, nameLength);
    return ReadEmbeddedPart(part, part.At<uint16_t>(EXTRA_LENGTH_FIELD));
}

}  // namespace flt::exp
