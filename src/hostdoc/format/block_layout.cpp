#include "hostdoc/format/block_layout.h"

namespace flt {
namespace {

using err::ERR_BAD_HOST_DATA;
using err::ERR_BAD_PARAMETER;

constexpr size_t UNIT_SIZE = sizeof(char16_t);
constexpr uint32_t CHARACTER_COUNT_MASK = 0xFFFF;

// How many records an optional section holds, and how to step over one of them.
enum class RecordCount : uint8_t {
    runs,
    charFormats,
    paraEntries,
    paraFormats,
    shortObjects,
    cellFormats,
    one,     // a single record
    stored,  // a u16 count before the records
};
enum class RecordWalk : uint8_t { fixedSize, tables, longObjects, strings };

struct SectionRule {
    HostBlockSection flag;
    RecordCount count;
    RecordWalk walk;
    uint32_t recordSize;  // for RecordWalk::fixedSize
};

constexpr std::array<SectionRule, HOST_BLOCK_SECTION_COUNT> SECTION_RULES{{
    {SECTION_CHAR_FORMAT_TAILS, RecordCount::charFormats, RecordWalk::fixedSize, CHAR_FORMAT_TAIL_SIZE},
    {SECTION_CODE_PAGE, RecordCount::one, RecordWalk::fixedSize, sizeof(FH_CODE_PAGE_RECORD)},
    {SECTION_PARA_FORMAT_TAILS, RecordCount::paraFormats, RecordWalk::fixedSize, PARA_FORMAT_TAIL_SIZE},
    {SECTION_RUN_TAILS, RecordCount::runs, RecordWalk::fixedSize, sizeof(FH_RUN_TAIL)},
    {SECTION_PARA_ENTRY_TAILS, RecordCount::paraEntries, RecordWalk::fixedSize, sizeof(FH_PARA_ENTRY_TAIL)},
    {SECTION_EXTRA_TABLES, RecordCount::stored, RecordWalk::tables, 0},
    {SECTION_LONG_OBJECTS, RecordCount::stored, RecordWalk::longObjects, 0},
    {SECTION_SECTION_RANGES, RecordCount::stored, RecordWalk::fixedSize, sizeof(FH_SECTION_RANGE)},
    {SECTION_STRING_LIST, RecordCount::stored, RecordWalk::strings, 0},
    {SECTION_OBJECT_NAMES, RecordCount::shortObjects, RecordWalk::fixedSize, sizeof(FH_OBJECT_ENTRY)},
    {SECTION_CELL_FORMAT_TAILS, RecordCount::cellFormats, RecordWalk::fixedSize, CELL_FORMAT_TAIL_SIZE},
    {SECTION_TABLES, RecordCount::stored, RecordWalk::tables, 0},
    {SECTION_BOOKMARKS, RecordCount::stored, RecordWalk::fixedSize, sizeof(FH_BOOKMARK)},
}};

constexpr bool RulesFollowTheFlags() {
    for (size_t i = 0; i < SECTION_RULES.size(); ++i) {
        if (SECTION_RULES[i].flag != (1u << i)) return false;
    }
    return true;
}
static_assert(RulesFollowTheFlags(), "one rule per flag, lowest flag first");

uint16_t CountOf(RecordCount count, const FH_COUNT_HEADER& counts) {
    switch (count) {
    case RecordCount::runs: return counts.runCount;
    case RecordCount::charFormats: return counts.charFormatCount;
    case RecordCount::paraEntries: return counts.paraEntryCount;
    case RecordCount::paraFormats: return counts.paraFormatCount;
    case RecordCount::shortObjects: return counts.shortObjectCount;
    case RecordCount::cellFormats: return counts.cellFormatCount;
    case RecordCount::one: return 1;
    case RecordCount::stored: break;
    }
    return 0;
}

HostArea EmptyAreaAt(size_t position) { return HostArea{position, position, position, 0}; }

HostArea FixedArea(CHostReader& reader, uint16_t count, uint32_t recordSize) {
    HostArea area = EmptyAreaAt(reader.Position());
    area.count = count;
    reader.Skip(uint64_t{count} * recordSize);
    area.end = reader.Position();
    return area;
}

void WalkRecords(CHostReader& reader, const SectionRule& rule, uint16_t count) {
    switch (rule.walk) {
    case RecordWalk::fixedSize: reader.Skip(uint64_t{count} * rule.recordSize); break;
    case RecordWalk::tables: SkipTables(reader, count); break;
    case RecordWalk::longObjects: SkipObjectRecords(reader, count, LONG_OBJECT_FORM); break;
    case RecordWalk::strings:
        for (uint16_t i = 0; i < count; ++i) reader.SkipTerminatedText();
        break;
    }
}

HostArea SectionArea(CHostReader& reader, const SectionRule& rule, const FH_COUNT_HEADER& counts) {
    HostArea area = EmptyAreaAt(reader.Position());
    area.count = rule.count == RecordCount::stored ? reader.ReadU16() : CountOf(rule.count, counts);
    area.records = reader.Position();
    WalkRecords(reader, rule, area.count);
    area.end = reader.Position();
    return area;
}

bool HasEmptyFixedArray(const FH_COUNT_HEADER& counts) {
    return counts.runCount == 0 || counts.charFormatCount == 0 || counts.paraEntryCount == 0 ||
           counts.paraFormatCount == 0;
}

// Everything behind the count header, read inside the block's own end.
void LayOutAreas(CHostReader& block, TextBlockLayout& layout) {
    const FH_COUNT_HEADER& c = layout.counts;
    layout.runs = FixedArea(block, c.runCount, sizeof(FH_RUN_FIXED));
    layout.charFormats = FixedArea(block, c.charFormatCount, CHAR_FORMAT_FIXED_SIZE);
    layout.paraEntries = FixedArea(block, c.paraEntryCount, sizeof(FH_PARA_ENTRY_FIXED));
    layout.paraFormats = FixedArea(block, c.paraFormatCount, PARA_FORMAT_FIXED_SIZE);

    layout.shortObjects = EmptyAreaAt(block.Position());
    layout.shortObjects.count = c.shortObjectCount;
    SkipObjectRecords(block, c.shortObjectCount, SHORT_OBJECT_FORM);
    layout.shortObjects.end = block.Position();

    layout.inlineTables = EmptyAreaAt(block.Position());
    layout.inlineTables.count = c.inlineTableCount;
    SkipTables(block, c.inlineTableCount);
    layout.inlineTables.end = block.Position();

    layout.cellFormats = FixedArea(block, c.cellFormatCount, CELL_FORMAT_FIXED_SIZE);

    layout.attributes = EmptyAreaAt(block.Position());
    layout.attributes.count = c.attributeEntryCount;
    SkipAttributeEntries(block, c.attributeEntryCount);
    layout.attributes.end = block.Position();

    for (size_t i = 0; i < SECTION_RULES.size(); ++i) {
        const SectionRule& rule = SECTION_RULES[i];
        layout.sections[i] = layout.Has(rule.flag) ? SectionArea(block, rule, c) : EmptyAreaAt(block.Position());
    }
    layout.parsedEnd = block.Position();
}

}  // namespace

void CHostReader::Seek(uint64_t offset) {
    if (offset > m_bytes.size()) Fail();
    m_position = static_cast<size_t>(offset);
}

void CHostReader::Skip(uint64_t count) { Take(count); }

std::span<const uint8_t> CHostReader::Take(uint64_t count) {
    if (count > Remaining()) Fail();
    const std::span<const uint8_t> taken = m_bytes.subspan(m_position, static_cast<size_t>(count));
    m_position += taken.size();
    return taken;
}

std::optional<size_t> CHostReader::FindTerminator() const {
    for (size_t at = m_position; Size() - at >= UNIT_SIZE; at += UNIT_SIZE) {
        if (m_bytes[at] == 0 && m_bytes[at + 1] == 0) return at;
    }
    return std::nullopt;
}

size_t CHostReader::TerminatorOffset() const {
    const std::optional<size_t> at = FindTerminator();
    if (!at) Fail();
    return *at;
}

std::u16string CHostReader::ReadTerminatedText() {
    const size_t end = TerminatorOffset();
    std::u16string text((end - m_position) / UNIT_SIZE, u'\0');
    std::memcpy(text.data(), m_bytes.data() + m_position, text.size() * UNIT_SIZE);
    m_position = end + UNIT_SIZE;
    return text;
}

void CHostReader::SkipTerminatedText() { m_position = TerminatorOffset() + UNIT_SIZE; }

bool ReadTextField(std::span<const uint8_t> field, std::u16string& text) {
    CHostReader reader(field, ERR_BAD_HOST_DATA);
    if (!reader.FindTerminator()) return false;
    text = reader.ReadTerminatedText();
    return true;
}

uint8_t* CHostWriter::Reserve(size_t count) {
    if (count > Remaining()) err::ThrowError(err::ERR_GENERIC);
    uint8_t* at = m_bytes.data() + m_position;
    m_position += count;
    return at;
}

void CHostWriter::WriteBytes(std::span<const uint8_t> bytes) {
    if (!bytes.empty()) std::memcpy(Reserve(bytes.size()), bytes.data(), bytes.size());
}

void CHostWriter::WriteZeros(size_t count) {
    if (count != 0) std::memset(Reserve(count), 0, count);
}

void CHostWriter::WriteTerminatedText(std::u16string_view text) {
    if (!text.empty()) std::memcpy(Reserve(text.size() * UNIT_SIZE), text.data(), text.size() * UNIT_SIZE);
    WriteU16(HOST_STORY_TERMINATOR);
}

const HostArea& TextBlockLayout::Section(HostBlockSection section) const noexcept {
    return sections[static_cast<size_t>(std::countr_zero(static_cast<uint32_t>(section)))];
}

TextBlockLayout LayOutTextBlock(CHostReader& cursor) {
    TextBlockLayout layout;
    layout.start = cursor.Position();
    const uint32_t word = cursor.ReadU32();
    layout.characters = static_cast<uint16_t>(word & CHARACTER_COUNT_MASK);
    layout.characterWidth = (word >> TEXT_WIDTH_SHIFT) == HOST_TEXT_UTF16 ? HOST_WIDE_CHARACTER : HOST_BYTE_CHARACTER;
    layout.text = cursor.Position();
    cursor.Skip((uint64_t{layout.characters} + 1) * layout.characterWidth);

    layout.countHeader = cursor.Position();
    layout.counts = cursor.Read<FH_COUNT_HEADER>();
    if (HasEmptyFixedArray(layout.counts)) err::ThrowError(ERR_BAD_PARAMETER);
    cursor.Seek(layout.countHeader + sizeof(uint32_t));
    cursor.Skip(layout.counts.endOffset);
    layout.end = cursor.Position();

    CHostReader block(cursor.Bytes().first(layout.end), ERR_BAD_HOST_DATA);
    block.Seek(layout.countHeader + sizeof(FH_COUNT_HEADER));  // an end inside the count header fails here
    LayOutAreas(block, layout);
    return layout;
}

ObjectRecordSpan ReadObjectRecord(CHostReader& cursor, const ObjectHeaderForm& form) {
    ObjectRecordSpan record;
    record.start = cursor.Position();
    const CHostReader header = cursor.ReadRecord(form.headerSize);
    const uint16_t kind = header.At<uint16_t>(form.kindOffset);
    record.kind = kind == 0 && form.kindWhenZero != 0 ? form.kindWhenZero : kind;
    record.length = header.At<uint32_t>(form.lengthOffset);
    record.payload = cursor.Position();
    cursor.Skip(record.length);
    return record;
}

void SkipObjectRecords(CHostReader& cursor, uint32_t count, const ObjectHeaderForm& form) {
    for (uint32_t i = 0; i < count; ++i) ReadObjectRecord(cursor, form);
}

void SkipTables(CHostReader& cursor, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        const auto table = cursor.Read<FH_TABLE_HEADER>();
        cursor.Skip(uint64_t{table.rows} * table.cellsPerRow * sizeof(FH_CELL));
    }
}

void SkipAttributeEntries(CHostReader& cursor, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) cursor.Skip(cursor.Read<FH_ATTRIBUTE_ENTRY>().dataLength);
}

FH_RESULT_HEADER ReadResultHeader(std::span<const uint8_t> block) {
    if (block.size() <= sizeof(FH_RESULT_HEADER)) err::ThrowError(ERR_BAD_PARAMETER);
    const auto header = CHostReader(block, ERR_BAD_PARAMETER).Read<FH_RESULT_HEADER>();
    if (header.version != HOST_INTERFACE_VERSION) err::ThrowError(err::ERR_INTERFACE_VERSION);
    const auto insideBlock = [&](uint32_t offset) {
        return offset >= sizeof(FH_RESULT_HEADER) && offset < block.size();
    };
    if (header.textBlockCount == 0 || !insideBlock(header.firstTextBlock)) err::ThrowError(ERR_BAD_PARAMETER);
    if (header.objectRecordCount != 0 && !insideBlock(header.firstObjectRecord)) err::ThrowError(ERR_BAD_PARAMETER);
    return header;
}

DocumentTail LocateDocumentTail(std::span<const uint8_t> block, const FH_RESULT_HEADER& header) {
    CHostReader cursor(block, ERR_BAD_HOST_DATA);
    if (header.objectRecordCount != 0) {
        cursor.Seek(header.firstObjectRecord);
        SkipObjectRecords(cursor, header.objectRecordCount, DOCUMENT_OBJECT_FORM);
    } else {
        cursor.Seek(header.firstTextBlock);
        for (uint16_t i = 0; i < header.textBlockCount; ++i) LayOutTextBlock(cursor);
    }
    DocumentTail tail;
    tail.start = cursor.Position();
    cursor.Skip(sizeof(uint32_t));  // reserved
    tail.docDataSize = cursor.ReadU32();
    tail.docData = cursor.Position();
    cursor.Skip(tail.docDataSize);
    tail.sectionCount = cursor.ReadU16();
    tail.firstSection = cursor.Position();
    return tail;
}

}  // namespace flt
