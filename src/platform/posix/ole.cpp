// OLE objects without the system's structured storage: the compound file read and written by
// our own code, the preview kept in the presentation stream the system's data cache writes, and
// the class name taken from the CompObj stream.
#include "platform/ole.h"

#include <cstring>
#include <string_view>

#include "platform/posix/compound_file.h"

namespace flt::platform {
namespace {

constexpr std::u16string_view PRESENTATION_STREAM = u"\x0002OlePres000";
constexpr std::u16string_view COMP_OBJ_STREAM =
    u"\x0001"
    u"CompObj";
constexpr uint32_t CLIPBOARD_FORMAT_ID = 0xFFFFFFFF;  // a standard clipboard format follows
constexpr uint32_t CF_METAFILEPICT = 3;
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
static_assert(sizeof(PRESENTATION_HEADER) == 40);
#pragma pack(pop)

// The CompObj stream: a fixed header, then length-prefixed ANSI strings: user type, clipboard
// format (a marker with a format number, or a string) and the class's programmatic name.
constexpr size_t COMP_OBJ_HEADER = 28;
constexpr uint32_t CLIPBOARD_NONE = 0;
constexpr uint32_t CLIPBOARD_FORMAT_MARKER_LOW = 0xFFFFFFFE;  // -2 and -1 carry a format number
constexpr uint32_t MAX_PROG_ID = 40;                          // units, terminator included
constexpr unsigned char ASCII_LAST = 0x7F;

class CStreamCursor {
public:
    explicit CStreamCursor(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    bool Skip(size_t count) {
        if (count > m_bytes.size() - m_at) return false;
        m_at += count;
        return true;
    }
    std::optional<uint32_t> U32() {
        uint32_t value = 0;
        if (sizeof(value) > m_bytes.size() - m_at) return std::nullopt;
        std::memcpy(&value, m_bytes.data() + m_at, sizeof(value));
        m_at += sizeof(value);
        return value;
    }
    // A length-prefixed string, its terminator included in the length.
    std::optional<std::string_view> AnsiString() {
        const std::optional<uint32_t> length = U32();
        if (!length || *length > m_bytes.size() - m_at) return std::nullopt;
        std::string_view text(reinterpret_cast<const char*>(m_bytes.data() + m_at), *length);
        m_at += *length;
        if (!text.empty() && text.back() == '\0') text.remove_suffix(1);
        return text;
    }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
};

bool SkipClipboardFormat(CStreamCursor& cursor) {
    const std::optional<uint32_t> marker = cursor.U32();
    if (!marker) return false;
    if (*marker == CLIPBOARD_NONE) return true;
    if (*marker >= CLIPBOARD_FORMAT_MARKER_LOW) return cursor.Skip(sizeof(uint32_t));
    return cursor.Skip(*marker);
}

// Names are ASCII; anything else is not a name we trust.
std::optional<std::u16string> AsciiName(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::u16string name;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > ASCII_LAST || c == '\0') return std::nullopt;
        name.push_back(static_cast<char16_t>(c));
    }
    return name;
}

std::optional<std::u16string> ClassNameOfCompObj(std::span<const uint8_t> stream) {
    CStreamCursor cursor(stream);
    if (!cursor.Skip(COMP_OBJ_HEADER)) return std::nullopt;
    const std::optional<std::string_view> userType = cursor.AnsiString();
    if (!userType || !SkipClipboardFormat(cursor)) return std::nullopt;
    const std::optional<std::string_view> progId = cursor.AnsiString();
    if (progId && progId->size() < MAX_PROG_ID) {
        if (std::optional<std::u16string> name = AsciiName(*progId)) return name;
    }
    return AsciiName(*userType);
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
    if (!preview.metafile.empty()) {
        std::memcpy(stream.data() + sizeof(header), preview.metafile.data(), preview.metafile.size());
    }
    return stream;
}

std::optional<OlePreview> PreviewOfStream(std::span<const uint8_t> stream) {
    if (stream.size() < sizeof(PRESENTATION_HEADER)) return std::nullopt;
    PRESENTATION_HEADER header{};
    std::memcpy(&header, stream.data(), sizeof(header));
    if (header.formatMarker != CLIPBOARD_FORMAT_ID || header.format != CF_METAFILEPICT) return std::nullopt;
    if (header.targetDeviceSize != NO_TARGET_DEVICE || header.aspect != ASPECT_CONTENT) return std::nullopt;
    const std::span<const uint8_t> data = stream.subspan(sizeof(header));
    if (header.size == 0 || header.size > data.size()) return std::nullopt;
    OlePreview preview;
    preview.metafile.assign(data.begin(), data.begin() + header.size);
    preview.width = static_cast<int32_t>(header.width);
    preview.height = static_cast<int32_t>(header.height);
    return preview;
}

}  // namespace

std::optional<std::vector<uint8_t>> CacheOlePreview(std::span<const uint8_t> storage, const OlePreview& preview) {
    if (preview.metafile.size() > UINT32_MAX - sizeof(PRESENTATION_HEADER)) return std::nullopt;
    std::optional<CCompoundFile> file = CCompoundFile::Read(storage);
    if (!file) return std::nullopt;
    file->SetRootStream(PRESENTATION_STREAM, PresentationStream(preview));
    return file->Write();
}

std::optional<OlePreview> LoadOlePreview(std::span<const uint8_t> storage) {
    const std::optional<CCompoundFile> file = CCompoundFile::Read(storage);
    if (!file) return std::nullopt;
    const CompoundEntry* stream = file->FindRootStream(PRESENTATION_STREAM);
    if (stream == nullptr) return std::nullopt;
    return PreviewOfStream(stream->data);
}

std::optional<std::u16string> OleClassName(std::span<const uint8_t> storage) {
    const std::optional<CCompoundFile> file = CCompoundFile::Read(storage);
    if (!file) return std::nullopt;
    const CompoundEntry* stream = file->FindRootStream(COMP_OBJ_STREAM);
    if (stream == nullptr) return std::nullopt;
    return ClassNameOfCompObj(stream->data);
}

std::optional<std::vector<uint8_t>> ConvertEmfToWmf(std::span<const uint8_t>, MetafileBox& box) {
    box = MetafileBox{};
    return std::nullopt;
}

}  // namespace flt::platform
