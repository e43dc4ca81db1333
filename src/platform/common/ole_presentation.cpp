/*
 * Converts between a cached picture and its stream, a packed 40-byte header followed by the
 * picture's bytes. Both readers go through ContentHeader, which checks format, aspect and size
 * before they cut out any data. They then copy exactly the announced bytes, so a result does not
 * depend on the input span. The writer fills the same struct, and nothing is kept between calls.
 */
#include "platform/common/ole_presentation.h"

#include <cstring>

namespace flt::platform {
namespace {

constexpr uint32_t CLIPBOARD_FORMAT_ID = 0xFFFFFFFF;  // a standard clipboard format follows
constexpr uint32_t CF_METAFILEPICT = 3;
constexpr uint32_t CF_DIB = 8;
constexpr uint32_t NO_TARGET_DEVICE = 4;  // the size field alone
constexpr uint32_t ASPECT_CONTENT = 1;
constexpr uint32_t LINDEX_ALL = 0xFFFFFFFF;
constexpr uint32_t ADVISE_FORCE_BUILTIN = 0x10;

#pragma pack(push, 1)
struct PRESENTATION_HEADER {
    uint32_t formatMarker;  // CLIPBOARD_FORMAT_ID
    uint32_t format;
    uint32_t targetDeviceSize;
    uint32_t aspect;
    uint32_t lindex;
    uint32_t advise;
    uint32_t reserved;
    uint32_t width;  // hundredths of a millimetre
    uint32_t height;
    uint32_t size;  // of the data that follows
};
static_assert(sizeof(PRESENTATION_HEADER) == PRESENTATION_HEADER_SIZE);
#pragma pack(pop)

// The hex escape ends at O, which is no hex digit, so the stem is eight units: the character 2 and
// seven letters.
constexpr std::u16string_view PRESENTATION_STREAM_STEM = u"\x0002OlePres";
constexpr uint32_t STREAM_NUMBER_DIGITS = 3;
constexpr uint32_t DECIMAL = 10;

// The content picture of `format` in a stream: its header and the data it announces.
std::optional<PRESENTATION_HEADER> ContentHeader(std::span<const uint8_t> stream, uint32_t format) {
    if (stream.size() < sizeof(PRESENTATION_HEADER)) return std::nullopt;
    PRESENTATION_HEADER header{};
    std::memcpy(&header, stream.data(), sizeof(header));
    if (header.formatMarker != CLIPBOARD_FORMAT_ID || header.format != format) return std::nullopt;
    // A longer target device block would push the later fields and the data back, and this fixed
    // struct would misread them. The lindex and advise fields are not checked.
    if (header.targetDeviceSize != NO_TARGET_DEVICE || header.aspect != ASPECT_CONTENT) return std::nullopt;
    // The first check keeps the subtraction from wrapping. In a stream of 100 bytes, a size of 60
    // passes and 61 is refused; bytes beyond the announced size are ignored.
    if (header.size == 0 || header.size > stream.size() - sizeof(header)) return std::nullopt;
    return header;
}

}  // namespace

std::u16string PresentationStreamName(uint32_t index) {
    std::u16string name(PRESENTATION_STREAM_STEM);
    name.resize(name.size() + STREAM_NUMBER_DIGITS, u'0');
    // Fills digits from the right over the zeros: 12 gives 012. Only three digits fit, so indexes
    // from 1000 up repeat earlier names.
    for (size_t digit = name.size(); digit > PRESENTATION_STREAM_STEM.size() && index != 0; index /= DECIMAL) {
        name[--digit] = static_cast<char16_t>(u'0' + index % DECIMAL);
    }
    return name;
}

std::vector<uint8_t> PresentationStream(const OlePreview& preview) {
    PRESENTATION_HEADER header{};
    header.formatMarker = CLIPBOARD_FORMAT_ID;
    header.format = CF_METAFILEPICT;
    header.targetDeviceSize = NO_TARGET_DEVICE;
    header.aspect = ASPECT_CONTENT;
    header.lindex = LINDEX_ALL;
    header.advise = ADVISE_FORCE_BUILTIN;
    header.width = static_cast<uint32_t>(preview.width);
    header.height = static_cast<uint32_t>(preview.height);
    header.size = static_cast<uint32_t>(preview.metafile.size());
    std::vector<uint8_t> stream(sizeof(header) + preview.metafile.size());
    std::memcpy(stream.data(), &header, sizeof(header));
    // An empty vector may have a null data pointer, which memcpy must not be given.
    if (!preview.metafile.empty()) {
        std::memcpy(stream.data() + sizeof(header), preview.metafile.data(), preview.metafile.size());
    }
    return stream;
}

std::optional<OlePreview> PreviewOfStream(std::span<const uint8_t> stream) {
    const std::optional<PRESENTATION_HEADER> header = ContentHeader(stream, CF_METAFILEPICT);
    if (!header) return std::nullopt;
    const std::span<const uint8_t> data = stream.subspan(sizeof(PRESENTATION_HEADER), header->size);
    OlePreview preview;
    preview.metafile.assign(data.begin(), data.end());
    // Undoes the writer's cast to unsigned, so a negative extent also comes back unchanged.
    preview.width = static_cast<int32_t>(header->width);
    preview.height = static_cast<int32_t>(header->height);
    return preview;
}

std::optional<std::vector<uint8_t>> BitmapOfStream(std::span<const uint8_t> stream) {
    const std::optional<PRESENTATION_HEADER> header = ContentHeader(stream, CF_DIB);
    if (!header) return std::nullopt;
    const std::span<const uint8_t> data = stream.subspan(sizeof(PRESENTATION_HEADER), header->size);
    return std::vector<uint8_t>(data.begin(), data.end());
}

}  // namespace flt::platform
