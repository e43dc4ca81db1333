// flt::CDocData: the document-data record of a host document (and of each text frame) as the
// import builds it: page values, title, location, style sheet, string list and the main story's
// bookmarks. Serialised behind the text blocks, preceded by its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/memory/global_mem.h"
#include "core/string_pool.h"
#include "hostdoc/document/style_sheet.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/format/host_records.h"

namespace flt {

// What a record holds when nothing is set.
inline constexpr uint32_t DEFAULT_PAGE_WIDTH = 12240;
inline constexpr uint32_t DEFAULT_PAGE_HEIGHT = 15840;
inline constexpr uint16_t DEFAULT_SIDE_MARGIN = 1800;
inline constexpr uint16_t DEFAULT_TOP_BOTTOM_MARGIN = 1440;

class CDocData {
public:
    CDocData();

    // In a text frame's record the margins are the frame's text insets, the page colour its fill
    // and the border width its line. Margins are held to the range of their fields.
    void SetPageSize(uint32_t width, uint32_t height) noexcept;
    void SetMargins(int64_t left, int64_t top, int64_t right, int64_t bottom) noexcept;
    void SetPageColor(uint32_t color) noexcept { m_header.pageColor = color; }
    void SetBorderWidth(uint16_t twips) noexcept { m_header.borderWidth = twips; }

    // Replace the title or the location; text beyond what a size field holds is cut.
    void SetTitle(std::u16string_view title);
    void SetPath(std::u16string_view path);

    void SetBlob(const CStyleSheet& styles);
    void ClearBlob();
    // A copy of the pool becomes the string list; bookmarks already held keep their names, found
    // or added in it. More strings or bytes than the fields hold raise ERR_GENERIC.
    void SetStrings(const CStringPool& strings);

    void SetBookmarks(std::span<const FH_BOOKMARK> bookmarks);
    // SetBookmarks, then each entry's name, an index into names, is found or added in the record's
    // own string list and the index rewritten (0 for 0 or an index beyond names).
    void MergeBookmarks(std::span<const FH_BOOKMARK> bookmarks, const CStringPool& names);
    // One character inserted at the position: ranges ending at or after it grow by one, and
    // those starting at or after it move.
    void ShiftBookmarksForInsert(uint32_t position) noexcept;

    // The size word that precedes the record: the record's whole size (never 0).
    uint32_t SerializedSize() const;
    // Writes the size word and the record; answers the writer's position behind them.
    size_t Serialize(CHostWriter& out) const;

    // Releases what the holder had; for a title, a movable block with the title and its terminator.
    void CopyTitleToHGlobal(CGlobalMem& holder) const;

    // The record's head as it is written: counts and sizes follow the content.
    const FH_DOC_DATA& Header() const noexcept { return m_header; }
    std::u16string_view Title() const noexcept { return m_title; }
    std::u16string_view Path() const noexcept { return m_path; }
    const CStyleSheet& StyleSheet() const noexcept { return m_styles; }
    const CStringPool& Strings() const noexcept { return m_strings; }
    std::span<const FH_BOOKMARK> Bookmarks() const noexcept { return m_bookmarks; }
    // For moving positions only: counts and sizes stay as they are.
    std::span<FH_BOOKMARK> Bookmarks() noexcept { return m_bookmarks; }

private:
    void TakeStringCounts();

    FH_DOC_DATA m_header{};
    std::u16string m_title;
    std::u16string m_path;
    CStyleSheet m_styles;
    CStringPool m_strings;
    std::vector<FH_BOOKMARK> m_bookmarks;
};

}  // namespace flt
