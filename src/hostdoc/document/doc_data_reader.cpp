/*
 * Splits a document-data record into its parts and reads styles, strings and bookmarks from them.
 * LayOutDocData walks the record by its stated sizes and answers spans into it, so the record's
 * bytes must outlive the layout. Parts that do not fit give nullopt there, while a bad entry met
 * later in the style sheet or string list raises ERR_GENERIC.
 */
#include "hostdoc/document/doc_data_reader.h"

#include <algorithm>
#include <cstring>

#include "hostdoc/format/block_layout.h"

namespace flt {
namespace {

using err::ERR_GENERIC;

constexpr size_t ENTRY_SIZE_WORD = sizeof(uint32_t);

// Advances over the style entries as their size words state; false when one does not fit.
bool WalkStyleEntries(CHostReader& reader, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) {
        if (reader.Remaining() < ENTRY_SIZE_WORD) return false;
        // The size is read without moving on, because it counts from its own first byte. One too
        // small for the fixed part passes here and is caught by ReadStyleEntry.
        const uint32_t size = reader.At<uint32_t>(reader.Position());
        if (size > reader.Remaining()) return false;
        reader.Skip(size);
    }
    return true;
}

std::u16string NameInField(std::span<const uint8_t> field) {
    std::u16string name;
    if (!ReadTextField(field, name)) {
        // Without a terminated text the whole field is the name; an odd last byte is dropped, so 7
        // bytes give 3 units.
        name.resize(field.size() / sizeof(char16_t));
        std::memcpy(name.data(), field.data(), name.size() * sizeof(char16_t));
    }
    return name;
}

HostStyleEntry ReadStyleEntry(CHostReader& reader) {
    HostStyleEntry style;
    style.offset = reader.Position();
    const uint32_t size = reader.At<uint32_t>(style.offset);
    if (size < sizeof(FH_STYLE_ENTRY)) err::ThrowError(ERR_GENERIC);
    // The entry gets a reader of its own, so a name size that is too big cannot reach into the
    // next entry.
    CHostReader entry = reader.ReadRecord(size, ERR_GENERIC);
    style.entry = entry.Read<FH_STYLE_ENTRY>();
    style.name = NameInField(entry.ReadBytes(style.entry.nameSize));
    return style;
}

}  // namespace

std::optional<DocDataLayout> LayOutDocData(std::span<const uint8_t> record) {
    CHostReader reader(record, err::ERR_BAD_HOST_DATA);
    if (reader.Remaining() < DOC_DATA_HEADER_SIZE) return std::nullopt;
    DocDataLayout layout;
    layout.header = reader.Read<FH_DOC_DATA>();
    const FH_DOC_DATA& h = layout.header;
    if (h.headerSize < DOC_DATA_HEADER_SIZE || h.headerSize > record.size()) return std::nullopt;
    // A head longer than the known one is accepted and its extra bytes are skipped.
    reader.Seek(h.headerSize);

    const auto take = [&reader](uint64_t size, std::span<const uint8_t>& part) {
        // Tested before reading, so a short record ends in nullopt and not in an error raised by
        // the reader.
        if (size > reader.Remaining()) return false;
        part = reader.ReadBytes(size);
        return true;
    };
    if (!take(h.titleSize, layout.title) || !take(h.locationSize, layout.location)) return std::nullopt;
    const size_t styleStart = reader.Position();
    if (!WalkStyleEntries(reader, h.styleCount)) return std::nullopt;
    layout.styleSheet = record.subspan(styleStart, reader.Position() - styleStart);
    if (!take(h.stringBytes, layout.strings)) return std::nullopt;

    // Missing bookmarks do not spoil the record: a count of 10 with room for 7 whole entries
    // becomes 7.
    const size_t room = reader.Remaining() / sizeof(FH_BOOKMARK);
    layout.bookmarkCount = static_cast<uint16_t>(std::min<size_t>(h.bookmarkCount, room));
    layout.bookmarks = reader.ReadBytes(size_t{layout.bookmarkCount} * sizeof(FH_BOOKMARK));
    return layout;
}

std::vector<HostStyleEntry> ReadStyleSheet(std::span<const uint8_t> record, const DocDataLayout& layout) {
    // The record must be the one the layout was made from, since the start is a difference of
    // pointers into it. The reader begins at the record's start, which makes each style's offset
    // count from there, and stops at the style sheet's end.
    const size_t start = static_cast<size_t>(layout.styleSheet.data() - record.data());
    CHostReader reader(record.first(start + layout.styleSheet.size()), ERR_GENERIC);
    reader.Seek(start);
    std::vector<HostStyleEntry> styles;
    styles.reserve(layout.header.styleCount);
    for (uint16_t i = 0; i < layout.header.styleCount; ++i) styles.push_back(ReadStyleEntry(reader));
    return styles;
}

bool ReadDocDataStrings(std::span<const uint8_t> record, CHostStringList& strings) {
    strings.Clear();
    const std::optional<DocDataLayout> layout = LayOutDocData(record);
    if (!layout) return false;
    strings.Read(layout->strings, layout->header.stringCount, ERR_GENERIC);
    return true;
}

std::vector<FH_BOOKMARK> ReadDocDataBookmarks(const DocDataLayout& layout) {
    std::vector<FH_BOOKMARK> bookmarks(layout.bookmarkCount);
    if (!bookmarks.empty()) std::memcpy(bookmarks.data(), layout.bookmarks.data(), layout.bookmarks.size());
    return bookmarks;
}

}  // namespace flt
