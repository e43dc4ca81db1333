/*
 * Builds a document-data record in memory and writes it out behind a size word. The setters keep
 * the header's counts and byte sizes in step with the content, so SerializedSize can add them up
 * and Serialize can write the header ahead of the parts it describes. Bookmark names are indexes
 * into the string list, which is why SetStrings and MergeBookmarks rewrite them.
 */
#include "hostdoc/document/doc_data.h"

#include <cstring>
#include <utility>

#include "core/values/narrow.h"
#include "hostdoc/document/sized_text.h"

namespace flt {
namespace {

// 0 for no text, else the units and a terminator.
uint16_t StoredSize(std::u16string_view text) { return text.empty() ? 0 : SizedTextBytes(text); }

// Empty text writes nothing, not even a terminator, to match the 0 that StoredSize puts in the
// header.
void WriteStored(CHostWriter& out, std::u16string_view text) {
    if (!text.empty()) out.WriteTerminatedText(text);
}

}  // namespace

CDocData::CDocData() {
    m_header.headerSize = DOC_DATA_HEADER_SIZE;
    m_header.pageWidth = DEFAULT_PAGE_WIDTH;
    m_header.pageHeight = DEFAULT_PAGE_HEIGHT;
    m_header.marginLeft = DEFAULT_SIDE_MARGIN;
    m_header.marginTop = DEFAULT_TOP_BOTTOM_MARGIN;
    m_header.marginRight = DEFAULT_SIDE_MARGIN;
    m_header.marginBottom = DEFAULT_TOP_BOTTOM_MARGIN;
    m_header.pageColor = HOST_COLOR_NO_PAGE_COLOR;
}

void CDocData::SetPageSize(uint32_t width, uint32_t height) noexcept {
    m_header.pageWidth = width;
    m_header.pageHeight = height;
}

void CDocData::SetMargins(int64_t left, int64_t top, int64_t right, int64_t bottom) noexcept {
    // A margin of -20 is stored as 0 and one of 70000 as 65535.
    m_header.marginLeft = NarrowClamped<uint16_t>(left);
    m_header.marginTop = NarrowClamped<uint16_t>(top);
    m_header.marginRight = NarrowClamped<uint16_t>(right);
    m_header.marginBottom = NarrowClamped<uint16_t>(bottom);
}

void CDocData::SetTitle(std::u16string_view title) {
    // Cut first and measured afterwards, so the size always fits its 16-bit field.
    m_title = CutToSizedText(title);
    m_header.titleSize = StoredSize(m_title);
}

void CDocData::SetPath(std::u16string_view path) {
    m_path = CutToSizedText(path);
    m_header.locationSize = StoredSize(m_path);
}

void CDocData::SetBlob(const CStyleSheet& styles) {
    m_styles = styles;
    m_header.styleCount = m_styles.Count();
}

void CDocData::ClearBlob() {
    m_styles.Clear();
    m_header.styleCount = 0;
}

void CDocData::SetStrings(const CStringPool& strings) {
    // The results are dropped: both calls are here to raise before the old list is replaced.
    NarrowChecked<uint16_t>(strings.Count());
    NarrowChecked<uint32_t>(strings.ByteSize());
    // The old list is kept for the loop, which needs it to turn old indexes into names. A bookmark
    // with name 3 whose text stands at 5 in the new list gets name 5.
    const CStringPool previous = std::exchange(m_strings, strings);
    for (FH_BOOKMARK& bookmark : m_bookmarks) {
        if (bookmark.name != 0)
            bookmark.name = NarrowChecked<uint16_t>(m_strings.FindOrAdd(previous.At(bookmark.name)));
    }
    // Taken after the loop, since FindOrAdd may have added names.
    TakeStringCounts();
}

void CDocData::TakeStringCounts() {
    m_header.stringCount = NarrowChecked<uint16_t>(m_strings.Count());
    m_header.stringBytes = NarrowChecked<uint32_t>(m_strings.ByteSize());
}

void CDocData::SetBookmarks(std::span<const FH_BOOKMARK> bookmarks) {
    // Narrowed before the assignment, so too many entries raise while the old ones still stand.
    const uint16_t count = NarrowChecked<uint16_t>(bookmarks.size());
    m_bookmarks.assign(bookmarks.begin(), bookmarks.end());
    m_header.bookmarkCount = count;
}

void CDocData::MergeBookmarks(std::span<const FH_BOOKMARK> bookmarks, const CStringPool& names) {
    SetBookmarks(bookmarks);
    for (FH_BOOKMARK& bookmark : m_bookmarks) {
        bookmark.name = NarrowChecked<uint16_t>(m_strings.FindOrAdd(names.At(bookmark.name)));
    }
    TakeStringCounts();
}

// With an insert at 5, the range 5 to 9 becomes 6 to 10, 2 to 5 becomes 2 to 6, and 2 to 4 stays.
void CDocData::ShiftBookmarksForInsert(uint32_t position) noexcept {
    for (FH_BOOKMARK& bookmark : m_bookmarks) {
        if (bookmark.last >= position) ++bookmark.last;
        if (bookmark.first >= position) ++bookmark.first;
    }
}

uint32_t CDocData::SerializedSize() const {
    // Summed in 64 bits so that the total cannot wrap before the check; the size word itself is
    // not counted.
    const uint64_t size = uint64_t{DOC_DATA_HEADER_SIZE} + m_header.titleSize + m_header.locationSize +
                          m_styles.Bytes().size() + m_header.stringBytes +
                          uint64_t{sizeof(FH_BOOKMARK)} * m_bookmarks.size();
    return NarrowChecked<uint32_t>(size);
}

// The parts must stand in the order in which LayOutDocData takes them.
size_t CDocData::Serialize(CHostWriter& out) const {
    out.WriteU32(SerializedSize());
    out.Write(m_header);
    WriteStored(out, m_title);
    WriteStored(out, m_path);
    out.WriteBytes(m_styles.Bytes());
    // Indexes start at 1; 0 stands for no string.
    for (uint32_t i = 1; i <= m_strings.Count(); ++i) out.WriteTerminatedText(m_strings.At(i));
    for (const FH_BOOKMARK& bookmark : m_bookmarks) out.Write(bookmark);
    return out.Position();
}

void CDocData::CopyTitleToHGlobal(CGlobalMem& holder) const {
    holder.Release();
    if (m_title.empty()) return;
    // The size includes the terminator: a title of 4 characters has 10 bytes, of which 8 are
    // copied.
    const size_t bytes = m_header.titleSize;
    auto* block = static_cast<uint8_t*>(holder.AllocateAndGetPointer(bytes));
    std::memcpy(block, m_title.data(), bytes - sizeof(char16_t));  // the terminator is the block's zero fill
    holder.Unlock();
}

}  // namespace flt
