// CTextBlockView: one host text block as the export reads it.
//
// Parsing lays the block out (block_layout.h) inside the bytes that enclose it, copies its text
// as UTF-16 and checks every reference the block makes into itself: format indexes, text
// positions and name indexes. After a successful parse every accessor stays inside the block,
// and a writer may use the values it gets without checking them again. Records are handed out
// as copies, since they lie unaligned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hostdoc/document/host_string_list.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/format/host_records.h"
#include "platform/text.h"

namespace flt {

enum class StringListLoad : uint8_t { skip, load };

// One object record: its header form's fields and the bytes behind them.
struct HostObjectRecord {
    uint16_t kind = 0;
    std::span<const uint8_t> header;
    std::span<const uint8_t> payload;
};

// One table: rows x cellsPerRow cells, row by row.
struct HostTable {
    FH_TABLE_HEADER header{};
    std::span<const uint8_t> cells;

    FH_CELL Cell(size_t row, size_t column) const;
};

struct HostAttribute {
    FH_ATTRIBUTE_ENTRY entry{};
    std::span<const uint8_t> data;
};

// The records of an area of variable-size records, in order.
template <typename Record>
class CHostRecordWalk {
public:
    using ReadRecord = Record (*)(CHostReader&);

    CHostRecordWalk(std::span<const uint8_t> records, uint16_t count, ReadRecord read) noexcept
        : m_reader(records, err::ERR_BAD_HOST_DATA), m_left(count), m_read(read) {}

    // False after the last record.
    bool Next(Record& record) {
        if (m_left == 0) return false;
        --m_left;
        record = m_read(m_reader);
        return true;
    }

private:
    CHostReader m_reader;
    uint16_t m_left;
    ReadRecord m_read;
};

// Bookmark entries as they lie, in a text block or in the document data.
struct HostBookmarks {
    std::span<const uint8_t> entries;
    uint32_t count = 0;

    FH_BOOKMARK At(size_t index) const;
};

class CTextBlockView {
public:
    // Parses the text block at `offset` of `bytes`, which enclose it (the host document, a
    // section-format record, an object payload). A block reaching beyond them, or records beyond
    // the block's own end, raise ERR_BAD_HOST_DATA; a block without runs, character formats,
    // paragraph entries or paragraph formats ERR_BAD_PARAMETER; one-byte text whose conversion
    // disagrees with the paragraph entries ERR_GENERIC.
    void Parse(std::span<const uint8_t> bytes, size_t offset, StringListLoad strings = StringListLoad::skip);
    // Parses the block that follows the one parsed last, in the same bytes.
    void ParseNext(StringListLoad strings = StringListLoad::skip);

    // Forgets the parsed block.
    void Reset() noexcept;

    bool IsParsed() const noexcept { return m_parsed; }
    const TextBlockLayout& Layout() const noexcept { return m_layout; }
    std::span<const uint8_t> EnclosingBytes() const noexcept { return m_bytes; }
    size_t Start() const noexcept { return m_layout.start; }
    size_t NextBlock() const noexcept { return m_layout.end; }
    size_t ParsedSize() const noexcept { return m_layout.parsedEnd - m_layout.start; }
    const FH_COUNT_HEADER& Counts() const noexcept { return m_layout.counts; }
    bool Has(HostBlockSection section) const noexcept { return m_layout.Has(section); }

    // The text as UTF-16: TextLength() characters and a terminator, so that the character at
    // host position p is Text()[p - 1] for p up to TextLength() + 1.
    std::u16string_view Text() const noexcept { return m_text; }
    uint32_t TextLength() const noexcept { return m_text.empty() ? 0 : static_cast<uint32_t>(m_text.size() - 1); }
    // The code page one-byte text was read in; none for UTF-16 text.
    std::optional<platform::CodePage> ByteTextCodePage() const noexcept { return m_codePage; }

    // Records by 0-based index. Split records come whole; a tail whose section is absent reads
    // as zeros. An index beyond the count raises ERR_GENERIC.
    FH_RUN_FIXED Run(size_t index) const;
    FH_RUN_TAIL RunTail(size_t index) const;
    FH_CHAR_FORMAT CharFormat(size_t index) const;
    FH_PARA_ENTRY_FIXED ParaEntry(size_t index) const;
    FH_PARA_ENTRY_TAIL ParaEntryTail(size_t index) const;
    FH_PARA_FORMAT ParaFormat(size_t index) const;
    FH_CELL_FORMAT CellFormat(size_t index) const;
    FH_OBJECT_ENTRY ObjectEntry(size_t index) const;
    HostBookmarks Bookmarks() const;

    CHostRecordWalk<HostObjectRecord> ShortObjects() const;
    CHostRecordWalk<HostObjectRecord> LongObjects() const;
    CHostRecordWalk<HostTable> InlineTables() const;
    CHostRecordWalk<HostTable> ExtraTables() const;  // SECTION_EXTRA_TABLES
    CHostRecordWalk<HostTable> Tables() const;       // SECTION_TABLES
    CHostRecordWalk<HostAttribute> Attributes() const;

    // The block string list, when the parse was asked to load it.
    const CHostStringList& Strings() const noexcept { return m_strings; }

    size_t SectionRangeCount() const noexcept;
    FH_SECTION_RANGE SectionRange(size_t index) const;

private:
    template <typename Record>
    Record FixedRecord(const HostArea& area, size_t index, size_t size) const;
    template <typename Whole>
    Whole SplitRecord(const HostArea& area, HostBlockSection tails, size_t index, size_t fixedSize) const;
    std::span<const uint8_t> AreaBytes(const HostArea& area) const;

    void ReadCodePage();
    void CopyText();
    void CheckReferences() const;
    void CheckRuns() const;
    void CheckParagraphEntries() const;
    void CheckParagraphNames() const;
    void CheckTables(CHostRecordWalk<HostTable> tables) const;
    void CheckSectionRanges() const;
    void CheckObjects() const;
    void CheckBookmarks() const;

    std::span<const uint8_t> m_bytes;
    TextBlockLayout m_layout;
    bool m_parsed = false;
    std::optional<platform::CodePage> m_codePage;
    std::u16string m_text;
    CHostStringList m_strings;
};

// The face name of a character format: its UTF-16 name, or, when that is empty, its ANSI name
// read in the ANSI code page. Each is bounded by its field.
std::u16string CharFormatFaceName(const FH_CHAR_FORMAT& format);

}  // namespace flt
