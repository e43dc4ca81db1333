#include "support/host_block_builder.h"

#include <algorithm>
#include <stdexcept>

namespace flt::test {
namespace {

constexpr int16_t TWELVE_POINT_HEIGHT = -240;
constexpr int16_t REGULAR_WEIGHT = 400;
constexpr uint8_t DEFAULT_QUALITY = 2;
constexpr char DEFAULT_FACE[] = "Arial";
constexpr int16_t LIST_INDENT_STEP = 360;
constexpr uint32_t TEXT_WIDTH_SHIFT = 16;
constexpr uint32_t DOCUMENT_OBJECT_HEADER_SIZE = 36;
constexpr size_t DOCUMENT_OBJECT_KIND = 4;
constexpr size_t DOCUMENT_OBJECT_LENGTH = 22;

template <typename T>
void PutAll(CByteWriter& out, const std::vector<T>& records) {
    for (const T& record : records) out.Put(record);
}

void AppendAll(CByteWriter& out, const std::vector<Bytes>& records) {
    for (const Bytes& record : records) out.Append(record);
}

// The bytes of whole records from `offset` on, `size` bytes of each.
template <typename T>
void PutParts(CByteWriter& out, const std::vector<T>& records, size_t offset, size_t size) {
    for (const T& record : records) out.Append(std::span(reinterpret_cast<const uint8_t*>(&record) + offset, size));
}

uint16_t Count(size_t size) {
    if (size > UINT16_MAX) throw std::length_error("too many records for a host count");
    return static_cast<uint16_t>(size);
}

uint32_t Size32(size_t size) {
    if (size > UINT32_MAX) throw std::length_error("too large for a host size");
    return static_cast<uint32_t>(size);
}

uint16_t TextBytes(std::u16string_view text) { return Count((text.size() + 1) * sizeof(char16_t)); }

}  // namespace

CByteWriter& CByteWriter::Zeros(size_t count) {
    m_bytes.insert(m_bytes.end(), count, 0);
    return *this;
}

CByteWriter& CByteWriter::Append(std::span<const uint8_t> bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

CByteWriter& CByteWriter::Text(std::u16string_view text) {
    for (char16_t unit : text) U16(unit);
    return U16(HOST_STORY_TERMINATOR);
}

FH_CHAR_FORMAT DefaultCharFormat() {
    FH_CHAR_FORMAT format{};
    format.height = TWELVE_POINT_HEIGHT;
    format.weight = REGULAR_WEIGHT;
    format.quality = DEFAULT_QUALITY;
    std::memcpy(format.faceNameAnsi, DEFAULT_FACE, sizeof DEFAULT_FACE - 1);
    const std::u16string_view wide = u"Arial";
    std::memcpy(format.faceName, wide.data(), wide.size() * sizeof(char16_t));
    return format;
}

FH_PARA_FORMAT DefaultParaFormat() {
    FH_PARA_FORMAT format{};
    format.lineSpacing = LINE_SPACING_SINGLE;
    format.borderFlags = BORDER_SINGLE_LINE;
    for (FH_TAB_STOP& stop : format.tabs) stop = FH_TAB_STOP{TAB_LEFT, TAB_POSITION_NONE};
    format.listKind = LIST_NONE;
    return format;
}

FH_PARA_FORMAT MakeListFormat(uint16_t kind, uint16_t level) {
    FH_PARA_FORMAT format = DefaultParaFormat();
    format.listKind = kind;
    format.listLevel = level;
    format.labelFollower = '\t';
    format.leftIndent = static_cast<int16_t>(LIST_INDENT_STEP * level);
    format.firstIndent = -LIST_INDENT_STEP;
    format.suffixChar = u'.';
    return format;
}

FH_CELL_FORMAT DefaultCellFormat() {
    FH_CELL_FORMAT format{};
    format.shading = HOST_COLOR_NO_BACKGROUND;
    for (uint32_t& color : format.borderColor) color = HOST_COLOR_AUTOMATIC;
    return format;
}

FH_RUN_FIXED MakeRun(uint16_t charFormat, uint16_t start, uint16_t length) {
    FH_RUN_FIXED run{};
    run.charFormat = charFormat;
    run.start = start;
    run.length = length;
    run.color = HOST_COLOR_AUTOMATIC;
    run.background = HOST_COLOR_NO_BACKGROUND;
    return run;
}

FH_PARA_ENTRY_FIXED MakeParaEntry(uint16_t paraFormat, uint16_t start, uint16_t end) {
    return FH_PARA_ENTRY_FIXED{paraFormat, start, end};
}

FH_CELL MakeCell(uint16_t start, uint16_t end, uint16_t cellFormat) {
    FH_CELL cell{};
    cell.start = start;
    cell.end = end;
    cell.cellFormat = cellFormat;
    return cell;
}

FH_SECTION_RANGE MakeSectionRange(uint16_t sectionFormat, uint16_t start, uint16_t end) {
    FH_SECTION_RANGE range{};
    range.sectionFormat = sectionFormat;
    range.start = start;
    range.end = end;
    return range;
}

FH_BOOKMARK MakeBookmark(uint32_t first, uint32_t last, uint16_t name) {
    FH_BOOKMARK bookmark{};
    bookmark.first = first;
    bookmark.last = last;
    bookmark.kind = BOOKMARK_KIND_RANGE;
    bookmark.value10 = BOOKMARK_VALUE_10;
    bookmark.value14 = BOOKMARK_VALUE_14;
    bookmark.name = name;
    return bookmark;
}

CHostBlockBuilder CHostBlockBuilder::Paragraphs(std::u16string_view text) {
    CHostBlockBuilder block;
    const uint16_t terminator = Count(text.size() + 1);
    block.Text(text).CharFormat(DefaultCharFormat()).ParaFormat(DefaultParaFormat());
    block.Run(MakeRun(1, 1, terminator));
    uint16_t start = 1;
    for (uint16_t position = 1; position <= text.size(); ++position) {
        if (text[position - 1] != HOST_PARAGRAPH_MARK) continue;
        block.ParaEntry(MakeParaEntry(1, start, position));
        start = static_cast<uint16_t>(position + 1);
    }
    block.ParaEntry(MakeParaEntry(1, start, terminator));
    return block;
}

CHostBlockBuilder& CHostBlockBuilder::Text(std::u16string_view text) {
    m_text = text;
    m_byteWidth = false;
    return *this;
}

CHostBlockBuilder& CHostBlockBuilder::ByteText(std::string_view bytes, std::optional<uint32_t> codePage) {
    m_byteText = bytes;
    m_byteWidth = true;
    m_codePage = codePage;
    return *this;
}

CHostBlockBuilder& CHostBlockBuilder::Run(const FH_RUN_FIXED& run, const FH_RUN_TAIL& tail) {
    m_runs.push_back(run);
    m_runTails.push_back(tail);
    return *this;
}

CHostBlockBuilder& CHostBlockBuilder::CharFormat(const FH_CHAR_FORMAT& format) {
    m_charFormats.push_back(format);
    return *this;
}

CHostBlockBuilder& CHostBlockBuilder::ParaEntry(const FH_PARA_ENTRY_FIXED& entry, const FH_PARA_ENTRY_TAIL& tail) {
    m_paraEntries.push_back(entry);
    m_paraEntryTails.push_back(tail);
    return *this;
}

CHostBlockBuilder& CHostBlockBuilder::ParaFormat(const FH_PARA_FORMAT& format) {
    m_paraFormats.push_back(format);
    return *this;
}

CHostBlockBuilder& CHostBlockBuilder::CellFormat(const FH_CELL_FORMAT& format) {
    m_cellFormats.push_back(format);
    return *this;
}

CHostBlockBuilder& CHostBlockBuilder::ShortObject(FH_SHORT_OBJECT_HEADER header, std::span<const uint8_t> payload) {
    header.payloadLength = Size32(payload.size());
    CByteWriter record;
    record.Put(header).Append(payload);
    m_shortObjects.push_back(record.Take());
    return *this;
}

CHostBlockBuilder& CHostBlockBuilder::Attribute(FH_ATTRIBUTE_ENTRY entry, std::span<const uint8_t> data) {
    entry.dataLength = Size32(data.size());
    CByteWriter record;
    record.Put(entry).Append(data);
    m_attributes.push_back(record.Take());
    return *this;
}

Bytes CHostBlockBuilder::TableBytes(uint16_t rows, uint16_t cellsPerRow, const std::vector<FH_CELL>& cells) {
    if (cells.size() != size_t{rows} * cellsPerRow) throw std::invalid_argument("rows x cells per row cells");
    FH_TABLE_HEADER header{};
    header.rows = rows;
    header.cellsPerRow = cellsPerRow;
    CByteWriter table;
    table.Put(header);
    PutAll(table, cells);
    return table.Take();
}

CHostBlockBuilder& CHostBlockBuilder::InlineTable(uint16_t rows, uint16_t cellsPerRow, const std::vector<FH_CELL>& cells) {
    m_inlineTables.push_back(TableBytes(rows, cellsPerRow, cells));
    return *this;
}

CHostBlockBuilder& CHostBlockBuilder::ExtraTable(uint16_t rows, uint16_t cellsPerRow, const std::vector<FH_CELL>& cells) {
    m_extraTables.push_back(TableBytes(rows, cellsPerRow, cells));
    return *this;
}

CHostBlockBuilder& CHostBlockBuilder::Table(uint16_t rows, uint16_t cellsPerRow, const std::vector<FH_CELL>& cells) {
    m_tables.push_back(TableBytes(rows, cellsPerRow, cells));
    return *this;
}

CHostBlockBuilder& CHostBlockBuilder::LongObject(FH_LONG_OBJECT_HEADER header, std::span<const uint8_t> payload) {
    header.payloadLength = Size32(payload.size());
    CByteWriter record;
    record.Put(header).Append(payload);
    m_longObjects.push_back(record.Take());
    return *this;
}

CHostBlockBuilder& CHostBlockBuilder::SectionRange(const FH_SECTION_RANGE& range) {
    m_sectionRanges.push_back(range);
    return *this;
}

CHostBlockBuilder& CHostBlockBuilder::String(std::u16string_view text) {
    m_strings.emplace_back(text);
    return *this;
}

CHostBlockBuilder& CHostBlockBuilder::ObjectEntry(const FH_OBJECT_ENTRY& entry) {
    m_objectEntries.push_back(entry);
    return *this;
}

CHostBlockBuilder& CHostBlockBuilder::Bookmark(const FH_BOOKMARK& bookmark) {
    m_bookmarks.push_back(bookmark);
    return *this;
}

CHostBlockBuilder& CHostBlockBuilder::WithTails(uint16_t sections) {
    m_tails = sections;
    return *this;
}

uint16_t CHostBlockBuilder::PresentSections() const {
    constexpr uint16_t TAILS = SECTION_CHAR_FORMAT_TAILS | SECTION_PARA_FORMAT_TAILS | SECTION_RUN_TAILS |
                               SECTION_PARA_ENTRY_TAILS | SECTION_CELL_FORMAT_TAILS;
    uint16_t sections = m_tails & TAILS;
    const auto add = [&](bool present, HostBlockSection section) {
        if (present) sections = static_cast<uint16_t>(sections | section);
    };
    add(m_byteWidth && m_codePage.has_value(), SECTION_CODE_PAGE);
    add(!m_extraTables.empty(), SECTION_EXTRA_TABLES);
    add(!m_longObjects.empty(), SECTION_LONG_OBJECTS);
    add(!m_sectionRanges.empty(), SECTION_SECTION_RANGES);
    add(!m_strings.empty(), SECTION_STRING_LIST);
    add(!m_objectEntries.empty(), SECTION_OBJECT_NAMES);
    add(!m_tables.empty(), SECTION_TABLES);
    add(!m_bookmarks.empty(), SECTION_BOOKMARKS);
    return sections;
}

// In ascending order of the flags, as a host writes them.
void CHostBlockBuilder::WriteSections(CByteWriter& out, BuiltBlock& block, size_t base) const {
    const uint16_t present = PresentSections();
    const auto begin = [&](HostBlockSection section) {
        const bool has = (present & section) != 0;
        if (has) block.offsets.sections[section] = base + out.Size();
        return has;
    };
    if (begin(SECTION_CHAR_FORMAT_TAILS)) {
        PutParts(out, m_charFormats, CHAR_FORMAT_FIXED_SIZE, CHAR_FORMAT_TAIL_SIZE);
    }
    if (begin(SECTION_CODE_PAGE)) {
        FH_CODE_PAGE_RECORD record{};
        record.codePage = *m_codePage;
        out.Put(record);
    }
    if (begin(SECTION_PARA_FORMAT_TAILS)) {
        PutParts(out, m_paraFormats, PARA_FORMAT_FIXED_SIZE, PARA_FORMAT_TAIL_SIZE);
    }
    if (begin(SECTION_RUN_TAILS)) PutAll(out, m_runTails);
    if (begin(SECTION_PARA_ENTRY_TAILS)) PutAll(out, m_paraEntryTails);
    if (begin(SECTION_EXTRA_TABLES)) AppendAll(out.U16(Count(m_extraTables.size())), m_extraTables);
    if (begin(SECTION_LONG_OBJECTS)) AppendAll(out.U16(Count(m_longObjects.size())), m_longObjects);
    if (begin(SECTION_SECTION_RANGES)) PutAll(out.U16(Count(m_sectionRanges.size())), m_sectionRanges);
    if (begin(SECTION_STRING_LIST)) {
        out.U16(Count(m_strings.size()));
        for (const std::u16string& text : m_strings) out.Text(text);
    }
    if (begin(SECTION_OBJECT_NAMES)) PutAll(out, m_objectEntries);
    if (begin(SECTION_CELL_FORMAT_TAILS)) {
        PutParts(out, m_cellFormats, CELL_FORMAT_FIXED_SIZE, CELL_FORMAT_TAIL_SIZE);
    }
    if (begin(SECTION_TABLES)) AppendAll(out.U16(Count(m_tables.size())), m_tables);
    if (begin(SECTION_BOOKMARKS)) PutAll(out.U16(Count(m_bookmarks.size())), m_bookmarks);
}

BuiltBlock CHostBlockBuilder::Build() const {
    BuiltBlock block;
    CByteWriter head;
    const size_t characters = m_byteWidth ? m_byteText.size() : m_text.size();
    const uint32_t width = m_byteWidth ? 0 : HOST_TEXT_UTF16 << TEXT_WIDTH_SHIFT;
    head.U32(Count(characters) | width);
    block.offsets.text = head.Size();
    if (m_byteWidth) {
        for (char byte : m_byteText) head.U8(static_cast<uint8_t>(byte));
        head.U8(0);
    } else {
        head.Text(m_text);
    }
    block.offsets.countHeader = head.Size();
    const size_t base = head.Size() + sizeof(FH_COUNT_HEADER);

    CByteWriter rest;
    const auto mark = [&](size_t& offset) { offset = base + rest.Size(); };
    mark(block.offsets.runs);
    PutAll(rest, m_runs);
    mark(block.offsets.charFormats);
    PutParts(rest, m_charFormats, 0, CHAR_FORMAT_FIXED_SIZE);
    mark(block.offsets.paraEntries);
    PutAll(rest, m_paraEntries);
    mark(block.offsets.paraFormats);
    PutParts(rest, m_paraFormats, 0, PARA_FORMAT_FIXED_SIZE);
    mark(block.offsets.shortObjects);
    AppendAll(rest, m_shortObjects);
    mark(block.offsets.inlineTables);
    AppendAll(rest, m_inlineTables);
    mark(block.offsets.cellFormats);
    PutParts(rest, m_cellFormats, 0, CELL_FORMAT_FIXED_SIZE);
    mark(block.offsets.attributes);
    AppendAll(rest, m_attributes);
    WriteSections(rest, block, base);

    FH_COUNT_HEADER counts{};
    counts.endOffset = Size32(sizeof(FH_COUNT_HEADER) - sizeof(uint32_t) + rest.Size());
    counts.runCount = Count(m_runs.size());
    counts.charFormatCount = Count(m_charFormats.size());
    counts.paraEntryCount = Count(m_paraEntries.size());
    counts.paraFormatCount = Count(m_paraFormats.size());
    counts.shortObjectCount = Count(m_shortObjects.size());
    counts.inlineTableCount = Count(m_inlineTables.size());
    counts.cellFormatCount = Count(m_cellFormats.size());
    counts.attributeEntryCount = Count(m_attributes.size());
    counts.sections = PresentSections();
    head.Put(counts).Append(rest.Get());
    block.bytes = head.Take();
    return block;
}

FH_STYLE_ENTRY MakeStyleEntry(StyleKind kind, std::u16string_view name) {
    FH_STYLE_ENTRY entry{};
    entry.nameSize = TextBytes(name);
    entry.entrySize = Size32(sizeof(FH_STYLE_ENTRY) + entry.nameSize);
    entry.kind = kind;
    entry.charFormat = DefaultCharFormat();
    entry.textColor = HOST_COLOR_AUTOMATIC;
    entry.background = HOST_COLOR_NO_BACKGROUND;
    entry.paraFormat = DefaultParaFormat();
    return entry;
}

CDocDataBuilder::CDocDataBuilder() {
    constexpr uint32_t LETTER_WIDTH = 12240;
    constexpr uint32_t LETTER_HEIGHT = 15840;
    constexpr uint16_t SIDE_MARGIN = 1800;
    constexpr uint16_t END_MARGIN = 1440;
    m_header.headerSize = DOC_DATA_HEADER_SIZE;
    Page(LETTER_WIDTH, LETTER_HEIGHT).Margins(SIDE_MARGIN, END_MARGIN, SIDE_MARGIN, END_MARGIN);
    m_header.pageColor = HOST_COLOR_NO_PAGE_COLOR;
}

CDocDataBuilder& CDocDataBuilder::Page(uint32_t width, uint32_t height) {
    m_header.pageWidth = width;
    m_header.pageHeight = height;
    return *this;
}

CDocDataBuilder& CDocDataBuilder::Margins(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
    m_header.marginLeft = left;
    m_header.marginTop = top;
    m_header.marginRight = right;
    m_header.marginBottom = bottom;
    return *this;
}

CDocDataBuilder& CDocDataBuilder::PageColor(uint32_t color) {
    m_header.pageColor = color;
    return *this;
}

CDocDataBuilder& CDocDataBuilder::Title(std::u16string_view title) {
    m_title = title;
    m_header.titleSize = TextBytes(title);
    return *this;
}

CDocDataBuilder& CDocDataBuilder::Location(std::u16string_view location) {
    m_location = location;
    m_header.locationSize = TextBytes(location);
    return *this;
}

CDocDataBuilder& CDocDataBuilder::Style(const FH_STYLE_ENTRY& entry, std::u16string_view name) {
    CByteWriter out;
    out.Put(entry).Text(name);
    Bytes bytes = out.Take();
    bytes.resize(std::max<size_t>(bytes.size(), entry.entrySize));
    m_styles.insert(m_styles.end(), bytes.begin(), bytes.end());
    m_header.styleCount = Count(m_header.styleCount + size_t{1});
    return *this;
}

CDocDataBuilder& CDocDataBuilder::String(std::u16string_view text) {
    m_strings.emplace_back(text);
    m_header.stringCount = Count(m_strings.size());
    m_header.stringBytes = Size32(m_header.stringBytes + (text.size() + 1) * sizeof(char16_t));
    return *this;
}

CDocDataBuilder& CDocDataBuilder::Bookmark(const FH_BOOKMARK& bookmark) {
    m_bookmarks.push_back(bookmark);
    m_header.bookmarkCount = Count(m_bookmarks.size());
    return *this;
}

Bytes CDocDataBuilder::Build() const {
    CByteWriter out;
    out.Put(m_header);
    if (m_title) out.Text(*m_title);
    if (m_location) out.Text(*m_location);
    out.Append(m_styles);
    for (const std::u16string& text : m_strings) out.Text(text);
    PutAll(out, m_bookmarks);
    return out.Take();
}

CHostDocumentBuilder& CHostDocumentBuilder::Version(uint16_t version) {
    m_version = version;
    return *this;
}

CHostDocumentBuilder& CHostDocumentBuilder::Block(const BuiltBlock& block) {
    m_blocks.push_back(block.bytes);
    return *this;
}

CHostDocumentBuilder& CHostDocumentBuilder::DocumentObject(uint16_t kind, std::span<const uint8_t> payload) {
    Bytes header(DOCUMENT_OBJECT_HEADER_SIZE, 0);
    PutAt(header, 0, DOCUMENT_OBJECT_HEADER_SIZE);
    PutAt(header, DOCUMENT_OBJECT_KIND, kind);
    PutAt(header, DOCUMENT_OBJECT_LENGTH, Size32(payload.size()));
    header.insert(header.end(), payload.begin(), payload.end());
    m_objects.push_back(std::move(header));
    return *this;
}

CHostDocumentBuilder& CHostDocumentBuilder::DocData(Bytes record) {
    m_docData = std::move(record);
    return *this;
}

CHostDocumentBuilder& CHostDocumentBuilder::SectionFormat(Bytes record) {
    m_sectionFormats.push_back(std::move(record));
    return *this;
}

BuiltDocument CHostDocumentBuilder::Build() const {
    BuiltDocument document;
    CByteWriter out;
    FH_RESULT_HEADER header{};
    header.version = m_version;
    header.textBlockCount = Count(m_blocks.size());
    header.firstTextBlock = sizeof(FH_RESULT_HEADER);
    header.objectRecordCount = Count(m_objects.size());
    out.Put(header);
    for (const Bytes& block : m_blocks) {
        document.offsets.blocks.push_back(out.Size());
        out.Append(block);
    }
    document.offsets.firstObject = out.Size();
    AppendAll(out, m_objects);
    document.offsets.tail = out.Size();
    out.U32(0);
    out.U32(m_docData ? Size32(m_docData->size()) : 0);
    document.offsets.docData = out.Size();
    if (m_docData) out.Append(*m_docData);
    document.offsets.sectionCount = out.Size();
    out.U16(Count(m_sectionFormats.size()));
    AppendAll(out, m_sectionFormats);
    document.bytes = out.Take();
    if (!m_objects.empty()) PutAt(document.bytes, offsetof(FH_RESULT_HEADER, firstObjectRecord), Size32(document.offsets.firstObject));
    return document;
}

CExactBytes::CExactBytes(std::span<const uint8_t> bytes) : m_bytes(new uint8_t[bytes.size()]), m_size(bytes.size()) {
    std::copy(bytes.begin(), bytes.end(), m_bytes.get());
}

CTestGlobal::CTestGlobal(std::span<const uint8_t> bytes) {
    m_handle = platform::AllocateGlobal(bytes.size(), platform::GlobalKind::movable);
    if (m_handle == nullptr) throw std::bad_alloc();
    auto* out = static_cast<uint8_t*>(platform::LockGlobalHandle(m_handle));
    if (out != nullptr) std::copy(bytes.begin(), bytes.end(), out);
    platform::UnlockGlobalHandle(m_handle);
}

CTestGlobal::~CTestGlobal() { platform::FreeGlobal(m_handle); }

Bytes TerminatedText(std::u16string_view text) {
    CByteWriter out;
    out.Text(text);
    return out.Take();
}

}  // namespace flt::test
