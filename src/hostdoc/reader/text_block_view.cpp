/*
 * Turns one block of host bytes into a view whose records are read by index or by a walk. Parse
 * lays out the areas, takes the text over as UTF-16, loads the string list if asked to, and tests
 * the references between records before it marks the view as parsed. Text and strings are the
 * view's own, while records are fetched from m_bytes on each call, so the host's bytes must
 * outlive the view. A reference that fails these tests raises ERR_BAD_HOST_DATA, and a record
 * index beyond its list, passed by a caller, ERR_GENERIC.
 */
#include "hostdoc/reader/text_block_view.h"

#include <algorithm>
#include <cstring>

#include "hostdoc/reader/cp1252.h"

namespace flt {
namespace {

using err::ERR_BAD_HOST_DATA;
using err::ERR_GENERIC;

void Require(bool condition) {
    if (!condition) err::ThrowError(ERR_BAD_HOST_DATA);
}

// A 1-based index into a list of count records.
bool IsIndexIn(uint32_t index, uint32_t count) { return index >= 1 && index <= count; }

// A name index: 0 for none, else 1-based into the block string list.
bool IsNameIn(uint32_t index, uint32_t count) { return index <= count; }

HostObjectRecord ReadObject(CHostReader& reader, const ObjectHeaderForm& form) {
    const ObjectRecordSpan span = ReadObjectRecord(reader, form);
    const std::span<const uint8_t> bytes = reader.Bytes();
    // The offsets in `span` count from the start of the reader's bytes, not from its position
    // before the read. Header and payload stay views of those bytes.
    return HostObjectRecord{span.kind, bytes.subspan(span.start, form.headerSize),
                            bytes.subspan(span.payload, span.length)};
}

HostObjectRecord ReadShortObject(CHostReader& reader) { return ReadObject(reader, SHORT_OBJECT_FORM); }
HostObjectRecord ReadLongObject(CHostReader& reader) { return ReadObject(reader, LONG_OBJECT_FORM); }

HostTable ReadTable(CHostReader& reader) {
    HostTable table;
    table.header = reader.Read<FH_TABLE_HEADER>();
    // Widening the first factor makes the whole product 64 bits wide; cut to 32 bits, a large
    // table would ask for too few bytes and the next record would be read from the wrong place.
    table.cells = reader.ReadBytes(uint64_t{table.header.rows} * table.header.cellsPerRow * sizeof(FH_CELL));
    return table;
}

HostAttribute ReadAttribute(CHostReader& reader) {
    HostAttribute attribute;
    attribute.entry = reader.Read<FH_ATTRIBUTE_ENTRY>();
    attribute.data = reader.ReadBytes(attribute.entry.dataLength);
    return attribute;
}

// Copies a record split into a fixed part and an optional tail into one whole record.
template <typename Whole>
Whole JoinSplitRecord(std::span<const uint8_t> fixed, std::span<const uint8_t> tail) {
    // Zeroed first, so that the fields of an absent tail read as 0. The two parts together may not
    // exceed sizeof(Whole); SplitRecord passes parts that add up to exactly that.
    Whole whole{};
    auto* out = reinterpret_cast<uint8_t*>(&whole);
    std::memcpy(out, fixed.data(), fixed.size());
    if (!tail.empty()) std::memcpy(out + fixed.size(), tail.data(), tail.size());
    return whole;
}

}  // namespace

FH_CELL HostTable::Cell(size_t row, size_t column) const {
    // The column needs a test of its own: with 3 cells per row, column 3 of row 0 would otherwise
    // answer the first cell of row 1.
    if (row >= header.rows || column >= header.cellsPerRow) err::ThrowError(ERR_GENERIC);
    // Cells are stored row by row: with 3 cells per row, row 2 and column 1 give record 2 * 3 + 1
    // = 7.
    return CHostReader(cells, ERR_GENERIC).At<FH_CELL>((uint64_t{row} * header.cellsPerRow + column) * sizeof(FH_CELL));
}

FH_BOOKMARK HostBookmarks::At(size_t index) const {
    if (index >= count) err::ThrowError(ERR_GENERIC);
    return CHostReader(entries, ERR_GENERIC).At<FH_BOOKMARK>(uint64_t{index} * sizeof(FH_BOOKMARK));
}

void CTextBlockView::Parse(std::span<const uint8_t> bytes, size_t offset, StringListLoad strings) {
    // Clears m_parsed before anything can throw, so that a failed parse never leaves the view
    // marked as parsed with the data of the block before.
    Reset();
    CHostReader cursor(bytes, ERR_BAD_HOST_DATA);
    cursor.Seek(offset);
    m_layout = LayOutTextBlock(cursor);
    // Has to precede the steps below, which fetch their records through m_bytes. ReadCodePage in
    // turn comes before CopyText, which chooses its conversion by m_codePage.
    m_bytes = bytes;
    ReadCodePage();
    CopyText();
    if (strings == StringListLoad::load && Has(SECTION_STRING_LIST)) {
        const HostArea& list = m_layout.Section(SECTION_STRING_LIST);
        m_strings.Read(AreaBytes(list), list.count, ERR_BAD_HOST_DATA);
    }
    CheckReferences();
    m_parsed = true;
}

void CTextBlockView::ParseNext(StringListLoad strings) {
    if (!m_parsed) err::ThrowError(ERR_GENERIC);
    // Parse takes both arguments by value, so its Reset can clear m_bytes and m_layout without
    // losing the place where the next block begins.
    Parse(m_bytes, m_layout.end, strings);
}

void CTextBlockView::Reset() noexcept {
    m_bytes = {};
    m_layout = TextBlockLayout{};
    m_parsed = false;
    m_codePage.reset();
    m_text.clear();
    m_strings.Clear();
}

std::span<const uint8_t> CTextBlockView::AreaBytes(const HostArea& area) const {
    // Layout offsets count from the start of m_bytes, which holds the whole buffer and not just
    // this block, so the same sum works for a block parsed at any offset.
    return m_bytes.subspan(area.records, area.end - area.records);
}

template <typename Record>
Record CTextBlockView::FixedRecord(const HostArea& area, size_t index, size_t size) const {
    if (index >= area.count) err::ThrowError(ERR_GENERIC);
    return CHostReader(AreaBytes(area), ERR_GENERIC).At<Record>(uint64_t{index} * size);
}

void CTextBlockView::ReadCodePage() {
    // For wider characters m_codePage stays empty, which tells CopyText to copy the units without
    // conversion.
    if (m_layout.characterWidth != HOST_BYTE_CHARACTER) return;
    platform::CodePage codePage = platform::CODE_PAGE_ANSI;
    if (Has(SECTION_CODE_PAGE)) {
        codePage = FixedRecord<FH_CODE_PAGE_RECORD>(m_layout.Section(SECTION_CODE_PAGE), 0, sizeof(FH_CODE_PAGE_RECORD))
                       .codePage;
    }
    // Windows-1252 is accepted without asking the platform, because CopyText converts it with
    // Cp1252ToUtf16. Another page that the platform does not know is replaced by the system's ANSI
    // page.
    if (codePage != CODE_PAGE_WINDOWS_1252 && !platform::IsValidCodePage(codePage)) codePage = platform::AnsiCodePage();
    m_codePage = codePage;
}

void CTextBlockView::CopyText() {
    const size_t characters = m_layout.characters;
    const std::span<const uint8_t> stored = m_bytes.subspan(m_layout.text, characters * m_layout.characterWidth);
    // The one unit beyond the text is the terminator. Neither the plain copy nor the 1252
    // conversion writes to it, so only the branch that may shorten the text has to set it again.
    m_text.assign(characters + 1, HOST_STORY_TERMINATOR);
    if (!m_codePage) {
        if (characters != 0) std::memcpy(m_text.data(), stored.data(), stored.size());
    } else if (*m_codePage == CODE_PAGE_WINDOWS_1252) {
        Cp1252ToUtf16(stored, std::span<char16_t>(m_text.data(), characters));
    } else {
        // Characters of several bytes make the text shorter; the paragraph entries must count the
        // converted characters.
        const std::span<const char> bytes(reinterpret_cast<const char*>(stored.data()), stored.size());
        // Five bytes that hold two double-byte characters and one single-byte character give 3
        // units. The last paragraph entry must then end at 4, the terminator's position, and
        // m_text shrinks to 4 units.
        const size_t produced = platform::Decode(*m_codePage, bytes, std::span<char16_t>(m_text.data(), characters));
        // Without paragraph entries the subtraction wraps to the largest size_t, which FixedRecord
        // refuses with ERR_GENERIC.
        const auto last = ParaEntry(m_layout.paraEntries.count - size_t{1});
        if (produced + 1 != last.end) err::ThrowError(ERR_GENERIC);
        m_text.resize(produced + 1);
        m_text[produced] = HOST_STORY_TERMINATOR;
    }
}

// Runs before m_parsed is set and therefore uses accessors that do not depend on it. Stored record
// indexes count from 1 while the accessors count from 0, so a run's charFormat of 1 means
// CharFormat(0).
void CTextBlockView::CheckReferences() const {
    CheckRuns();
    CheckParagraphEntries();
    CheckParagraphNames();
    CheckTables(InlineTables());
    CheckTables(ExtraTables());
    CheckTables(Tables());
    CheckSectionRanges();
    CheckObjects();
    CheckBookmarks();
}

// The text positions run from 1 to the terminator's, TextLength() + 1.
void CTextBlockView::CheckRuns() const {
    const uint32_t terminator = TextLength() + 1;
    for (size_t i = 0; i < m_layout.runs.count; ++i) {
        const FH_RUN_FIXED run = Run(i);
        Require(IsIndexIn(run.charFormat, m_layout.counts.charFormatCount));
        // A run may cover the terminator but not pass it. With 10 characters the terminator is at
        // 11: start 11 with length 1 gives 12 and passes, length 2 fails. The last test is for
        // empty runs, since start 12 with length 0 would meet the sum as well.
        Require(run.start >= 1 && uint32_t{run.start} + run.length <= terminator + 1 && run.start <= terminator);
    }
}

void CTextBlockView::CheckParagraphEntries() const {
    const uint32_t terminator = TextLength() + 1;
    uint32_t previousEnd = 0;
    for (size_t i = 0; i < m_layout.paraEntries.count; ++i) {
        const FH_PARA_ENTRY_FIXED entry = ParaEntry(i);
        Require(IsIndexIn(entry.paraFormat, m_layout.counts.paraFormatCount));
        // Entries must ascend without overlap and cover at least one position each, but gaps are
        // allowed: after an end of 5 the next may start at 6 or 8, not at 5. The initial
        // previousEnd of 0 makes 1 the lowest first start.
        Require(entry.start > previousEnd && entry.start <= entry.end && entry.end <= terminator);
        previousEnd = entry.end;
    }
}

void CTextBlockView::CheckParagraphNames() const {
    // Without the tail section SplitRecord leaves everything past the fixed part zero, and a name
    // index of 0 means no name.
    if (!Has(SECTION_PARA_FORMAT_TAILS)) return;
    // The count comes from the layout and not from m_strings, which is empty when the caller chose
    // not to load the strings.
    const uint32_t names = m_layout.Section(SECTION_STRING_LIST).count;
    for (size_t i = 0; i < m_layout.paraFormats.count; ++i) {
        const FH_PARA_FORMAT format = ParaFormat(i);
        Require(IsNameIn(format.prefixName, names) && IsNameIn(format.suffixName, names) &&
                IsNameIn(format.bulletFontName, names));
    }
}

// Cell positions are the table's own affair: the export refuses a table whose cells leave the
// text or its order as a bad table. What the block itself must hold is every record they name.
void CTextBlockView::CheckTables(CHostRecordWalk<HostTable> tables) const {
    HostTable table;
    while (tables.Next(table)) {
        for (size_t row = 0; row < table.header.rows; ++row) {
            for (size_t column = 0; column < table.header.cellsPerRow; ++column) {
                const FH_CELL cell = table.Cell(row, column);
                // Every cell must name a format: 0 is refused here, whereas in a name index it
                // stands for none.
                Require(IsIndexIn(cell.cellFormat, m_layout.counts.cellFormatCount));
            }
        }
    }
}

void CTextBlockView::CheckSectionRanges() const {
    const uint32_t terminator = TextLength() + 1;
    for (size_t i = 0; i < SectionRangeCount(); ++i) {
        const FH_SECTION_RANGE range = SectionRange(i);
        // Only the upper limit is tested, so a reader of these ranges cannot infer from this check
        // that the start comes before the end.
        Require(range.start <= terminator && range.end <= terminator);
    }
}

void CTextBlockView::CheckObjects() const {
    const uint32_t names = m_layout.Section(SECTION_STRING_LIST).count;
    if (Has(SECTION_OBJECT_NAMES)) {
        for (size_t i = 0; i < m_layout.shortObjects.count; ++i) Require(IsNameIn(ObjectEntry(i).name, names));
    }
    CHostRecordWalk<HostObjectRecord> floating = LongObjects();
    HostObjectRecord record;
    while (floating.Next(record)) {
        const auto header = CHostReader(record.header, ERR_GENERIC).Read<FH_LONG_OBJECT_HEADER>();
        Require(header.anchor <= TextLength() + 1 && IsNameIn(header.name, names));
    }
}

void CTextBlockView::CheckBookmarks() const {
    const uint32_t names = m_layout.Section(SECTION_STRING_LIST).count;
    const HostBookmarks bookmarks = Bookmarks();
    for (size_t i = 0; i < bookmarks.count; ++i) {
        const FH_BOOKMARK bookmark = bookmarks.At(i);
        // The order of the two positions is left open here; CRangeMarkerList::Build takes a range
        // that ends before it starts as empty.
        Require(bookmark.first <= TextLength() + 1 && bookmark.last <= TextLength() + 1);
        Require(IsNameIn(bookmark.name, names));
    }
}

// A format whose first `fixedSize` bytes stand in `area` and whose rest stands in the tail
// section `tails`; without that section the rest is zero.
template <typename Whole>
Whole CTextBlockView::SplitRecord(const HostArea& area, HostBlockSection tails, size_t index, size_t fixedSize) const {
    // Tested against the fixed parts alone, so a tail section that is present must hold one tail
    // for each record of `area`.
    if (index >= area.count) err::ThrowError(ERR_GENERIC);
    const auto fixed = AreaBytes(area).subspan(index * fixedSize, fixedSize);
    std::span<const uint8_t> tail;
    if (Has(tails)) {
        const size_t tailSize = sizeof(Whole) - fixedSize;
        // Tails are stored apart, in the order of the fixed parts. If a 40-byte record had 28
        // fixed bytes, index 2 would join the bytes from 56 on in `area` with the 12 bytes from 24
        // on in the tails.
        tail = AreaBytes(m_layout.Section(tails)).subspan(index * tailSize, tailSize);
    }
    return JoinSplitRecord<Whole>(fixed, tail);
}

FH_RUN_FIXED CTextBlockView::Run(size_t index) const {
    return FixedRecord<FH_RUN_FIXED>(m_layout.runs, index, sizeof(FH_RUN_FIXED));
}

FH_RUN_TAIL CTextBlockView::RunTail(size_t index) const {
    // Comes before the test for the section, so that a wrong index raises whether or not the block
    // has tails, instead of passing for a zero record. ParaEntryTail keeps the same order.
    if (index >= m_layout.runs.count) err::ThrowError(ERR_GENERIC);
    if (!Has(SECTION_RUN_TAILS)) return FH_RUN_TAIL{};
    return FixedRecord<FH_RUN_TAIL>(m_layout.Section(SECTION_RUN_TAILS), index, sizeof(FH_RUN_TAIL));
}

FH_CHAR_FORMAT CTextBlockView::CharFormat(size_t index) const {
    return SplitRecord<FH_CHAR_FORMAT>(m_layout.charFormats, SECTION_CHAR_FORMAT_TAILS, index, CHAR_FORMAT_FIXED_SIZE);
}

FH_PARA_ENTRY_FIXED CTextBlockView::ParaEntry(size_t index) const {
    return FixedRecord<FH_PARA_ENTRY_FIXED>(m_layout.paraEntries, index, sizeof(FH_PARA_ENTRY_FIXED));
}

FH_PARA_ENTRY_TAIL CTextBlockView::ParaEntryTail(size_t index) const {
    if (index >= m_layout.paraEntries.count) err::ThrowError(ERR_GENERIC);
    if (!Has(SECTION_PARA_ENTRY_TAILS)) return FH_PARA_ENTRY_TAIL{};
    return FixedRecord<FH_PARA_ENTRY_TAIL>(m_layout.Section(SECTION_PARA_ENTRY_TAILS), index,
                                           sizeof(FH_PARA_ENTRY_TAIL));
}

FH_PARA_FORMAT CTextBlockView::ParaFormat(size_t index) const {
    return SplitRecord<FH_PARA_FORMAT>(m_layout.paraFormats, SECTION_PARA_FORMAT_TAILS, index, PARA_FORMAT_FIXED_SIZE);
}

FH_CELL_FORMAT CTextBlockView::CellFormat(size_t index) const {
    return SplitRecord<FH_CELL_FORMAT>(m_layout.cellFormats, SECTION_CELL_FORMAT_TAILS, index, CELL_FORMAT_FIXED_SIZE);
}

FH_OBJECT_ENTRY CTextBlockView::ObjectEntry(size_t index) const {
    // A missing section is an error here and not a zero record as in RunTail, so callers ask for
    // SECTION_OBJECT_NAMES first, as CheckObjects does.
    if (index >= m_layout.shortObjects.count || !Has(SECTION_OBJECT_NAMES)) err::ThrowError(ERR_GENERIC);
    return FixedRecord<FH_OBJECT_ENTRY>(m_layout.Section(SECTION_OBJECT_NAMES), index, sizeof(FH_OBJECT_ENTRY));
}

HostBookmarks CTextBlockView::Bookmarks() const {
    const HostArea& area = m_layout.Section(SECTION_BOOKMARKS);
    // Refers to the host's bytes and not to this view, so the result stays usable after the view
    // has gone on to another block, as long as those bytes remain.
    return HostBookmarks{AreaBytes(area), area.count};
}

CHostRecordWalk<HostObjectRecord> CTextBlockView::ShortObjects() const {
    // Objects vary in length with their payload, so the place of one is known only after reading
    // those before it; hence a walk in place of access by index. The same holds for tables and
    // attributes.
    return {AreaBytes(m_layout.shortObjects), m_layout.shortObjects.count, ReadShortObject};
}

CHostRecordWalk<HostObjectRecord> CTextBlockView::LongObjects() const {
    const HostArea& area = m_layout.Section(SECTION_LONG_OBJECTS);
    return {AreaBytes(area), area.count, ReadLongObject};
}

CHostRecordWalk<HostTable> CTextBlockView::InlineTables() const {
    return {AreaBytes(m_layout.inlineTables), m_layout.inlineTables.count, ReadTable};
}

CHostRecordWalk<HostTable> CTextBlockView::ExtraTables() const {
    const HostArea& area = m_layout.Section(SECTION_EXTRA_TABLES);
    return {AreaBytes(area), area.count, ReadTable};
}

CHostRecordWalk<HostTable> CTextBlockView::Tables() const {
    const HostArea& area = m_layout.Section(SECTION_TABLES);
    return {AreaBytes(area), area.count, ReadTable};
}

CHostRecordWalk<HostAttribute> CTextBlockView::Attributes() const {
    return {AreaBytes(m_layout.attributes), m_layout.attributes.count, ReadAttribute};
}

size_t CTextBlockView::SectionRangeCount() const noexcept { return m_layout.Section(SECTION_SECTION_RANGES).count; }

FH_SECTION_RANGE CTextBlockView::SectionRange(size_t index) const {
    return FixedRecord<FH_SECTION_RANGE>(m_layout.Section(SECTION_SECTION_RANGES), index, sizeof(FH_SECTION_RANGE));
}

std::u16string CharFormatFaceName(const FH_CHAR_FORMAT& format) {
    char16_t units[std::size(FH_CHAR_FORMAT{}.faceName)];
    std::memcpy(units, format.faceName, sizeof units);  // the field lies unaligned
    const std::u16string_view wide(units, std::size(units));
    // A name that fills the whole field has no terminator; find then answers npos and substr keeps
    // all of the field.
    const std::u16string_view name = wide.substr(0, wide.find(u'\0'));
    if (!name.empty()) return std::u16string(name);
    // Reached only when the wide name is empty. The bytes are decoded with the ANSI code page and
    // not with a block's own, which this free function does not know.
    const std::string_view ansiField(format.faceNameAnsi, std::size(format.faceNameAnsi));
    const std::string_view ansi = ansiField.substr(0, ansiField.find('\0'));
    // Sized at one unit per byte as room for Decode, then cut to the number of units it produced,
    // since characters of several bytes need fewer.
    std::u16string decoded(ansi.size(), u'\0');
    decoded.resize(platform::Decode(platform::CODE_PAGE_ANSI, ansi, decoded));
    return decoded;
}

}  // namespace flt
