// Host documents built in code, in the forms a host makes them, for the tests of every stage.
//
// CHostBlockBuilder lays out one text block from the records a test states: it counts them,
// sizes the count header, and writes and flags the optional sections that are given. Tails are
// written only for the sections named in WithTails, so a block without any tail, as hosts make
// them, is the default. Build() also tells where each area begins, so that a test can push one
// field out of range and see what the reader makes of it.
//
// CDocDataBuilder and CHostDocumentBuilder put blocks, document-level object records, the
// document data and the section formats together into a whole host document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "hostdoc/format/host_records.h"
#include "platform/global_memory.h"

namespace flt::test {

using Bytes = std::vector<uint8_t>;

// Appends little-endian values and records.
class CByteWriter {
public:
    template <typename T>
    CByteWriter& Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* first = reinterpret_cast<const uint8_t*>(&value);
        m_bytes.insert(m_bytes.end(), first, first + sizeof(T));
        return *this;
    }
    CByteWriter& U8(uint8_t value) { return Put(value); }
    CByteWriter& U16(uint16_t value) { return Put(value); }
    CByteWriter& U32(uint32_t value) { return Put(value); }
    CByteWriter& Zeros(size_t count);
    CByteWriter& Append(std::span<const uint8_t> bytes);
    // The units and a terminator.
    CByteWriter& Text(std::u16string_view text);

    size_t Size() const { return m_bytes.size(); }
    const Bytes& Get() const { return m_bytes; }
    Bytes Take() { return std::move(m_bytes); }

private:
    Bytes m_bytes;
};

template <typename T>
void PutAt(Bytes& bytes, size_t offset, const T& value) {
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

template <typename T>
T GetAt(std::span<const uint8_t> bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// Where the areas of a built block begin, from the block's first byte.
struct BlockOffsets {
    size_t text = 0;
    size_t countHeader = 0;
    size_t runs = 0, charFormats = 0, paraEntries = 0, paraFormats = 0;
    size_t shortObjects = 0, inlineTables = 0, cellFormats = 0, attributes = 0;
    std::map<uint16_t, size_t> sections;  // by flag; a counted section's count word first
};

struct BuiltBlock {
    Bytes bytes;
    BlockOffsets offsets;
};

// Records as a new host record starts them.
FH_CHAR_FORMAT DefaultCharFormat();  // 12 pt, regular, Arial
FH_PARA_FORMAT DefaultParaFormat();  // single spacing, no borders or tabs, no list
// The default with a list label of `kind` at `level`, a tab after it and a hanging indent of
// 360 twips a level.
FH_PARA_FORMAT MakeListFormat(uint16_t kind, uint16_t level);
FH_CELL_FORMAT DefaultCellFormat();  // no shading, automatic border colours
FH_RUN_FIXED MakeRun(uint16_t charFormat, uint16_t start, uint16_t length);
FH_PARA_ENTRY_FIXED MakeParaEntry(uint16_t paraFormat, uint16_t start, uint16_t end);
FH_CELL MakeCell(uint16_t start, uint16_t end, uint16_t cellFormat);
FH_SECTION_RANGE MakeSectionRange(uint16_t sectionFormat, uint16_t start, uint16_t end);
FH_BOOKMARK MakeBookmark(uint32_t first, uint32_t last, uint16_t name);

class CHostBlockBuilder {
public:
    // Paragraphs of text with one run, one character format and one paragraph format: each
    // paragraph mark (10) ends an entry; the last entry ends on the terminator, either after the
    // text's last paragraph or, when the text ends in a mark, on its own.
    static CHostBlockBuilder Paragraphs(std::u16string_view text);

    CHostBlockBuilder& Text(std::u16string_view text);
    // One-byte text; with a code page also the code-page record.
    CHostBlockBuilder& ByteText(std::string_view bytes, std::optional<uint32_t> codePage = std::nullopt);

    CHostBlockBuilder& Run(const FH_RUN_FIXED& run, const FH_RUN_TAIL& tail = {});
    CHostBlockBuilder& CharFormat(const FH_CHAR_FORMAT& format);
    CHostBlockBuilder& ParaEntry(const FH_PARA_ENTRY_FIXED& entry, const FH_PARA_ENTRY_TAIL& tail = {});
    CHostBlockBuilder& ParaFormat(const FH_PARA_FORMAT& format);
    CHostBlockBuilder& CellFormat(const FH_CELL_FORMAT& format);
    CHostBlockBuilder& ShortObject(FH_SHORT_OBJECT_HEADER header, std::span<const uint8_t> payload);
    CHostBlockBuilder& Attribute(FH_ATTRIBUTE_ENTRY entry, std::span<const uint8_t> data);
    // Tables in the inline area, in SECTION_EXTRA_TABLES or in SECTION_TABLES.
    CHostBlockBuilder& InlineTable(uint16_t rows, uint16_t cellsPerRow, const std::vector<FH_CELL>& cells);
    CHostBlockBuilder& ExtraTable(uint16_t rows, uint16_t cellsPerRow, const std::vector<FH_CELL>& cells);
    CHostBlockBuilder& Table(uint16_t rows, uint16_t cellsPerRow, const std::vector<FH_CELL>& cells);
    CHostBlockBuilder& LongObject(FH_LONG_OBJECT_HEADER header, std::span<const uint8_t> payload);
    CHostBlockBuilder& SectionRange(const FH_SECTION_RANGE& range);
    CHostBlockBuilder& String(std::u16string_view text);
    CHostBlockBuilder& ObjectEntry(const FH_OBJECT_ENTRY& entry);
    CHostBlockBuilder& Bookmark(const FH_BOOKMARK& bookmark);
    // Which of the tail sections (character formats, paragraph formats, runs, paragraph
    // entries, cell formats) are written; none unless named.
    CHostBlockBuilder& WithTails(uint16_t sections);

    BuiltBlock Build() const;

private:
    using Tables = std::vector<Bytes>;
    static Bytes TableBytes(uint16_t rows, uint16_t cellsPerRow, const std::vector<FH_CELL>& cells);

    uint16_t PresentSections() const;
    void WriteSections(CByteWriter& out, BuiltBlock& block, size_t base) const;

    std::u16string m_text;
    std::string m_byteText;
    bool m_byteWidth = false;
    std::optional<uint32_t> m_codePage;
    uint16_t m_tails = 0;
    std::vector<FH_RUN_FIXED> m_runs;
    std::vector<FH_RUN_TAIL> m_runTails;
    std::vector<FH_CHAR_FORMAT> m_charFormats;
    std::vector<FH_PARA_ENTRY_FIXED> m_paraEntries;
    std::vector<FH_PARA_ENTRY_TAIL> m_paraEntryTails;
    std::vector<FH_PARA_FORMAT> m_paraFormats;
    std::vector<FH_CELL_FORMAT> m_cellFormats;
    std::vector<Bytes> m_shortObjects;
    std::vector<Bytes> m_attributes;
    Tables m_inlineTables, m_extraTables, m_tables;
    std::vector<Bytes> m_longObjects;
    std::vector<FH_SECTION_RANGE> m_sectionRanges;
    std::vector<std::u16string> m_strings;
    std::vector<FH_OBJECT_ENTRY> m_objectEntries;
    std::vector<FH_BOOKMARK> m_bookmarks;
};

// A style-sheet entry as the document data stores it; sizes follow the name.
FH_STYLE_ENTRY MakeStyleEntry(StyleKind kind, std::u16string_view name);

class CDocDataBuilder {
public:
    CDocDataBuilder();

    CDocDataBuilder& Page(uint32_t width, uint32_t height);
    CDocDataBuilder& Margins(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom);
    CDocDataBuilder& PageColor(uint32_t color);
    CDocDataBuilder& Title(std::u16string_view title);
    CDocDataBuilder& Location(std::u16string_view location);
    // The entry's sizes are set from the name unless the test set them itself.
    CDocDataBuilder& Style(const FH_STYLE_ENTRY& entry, std::u16string_view name);
    CDocDataBuilder& String(std::u16string_view text);
    CDocDataBuilder& Bookmark(const FH_BOOKMARK& bookmark);

    FH_DOC_DATA& Header() { return m_header; }  // for hostile values
    Bytes Build() const;

private:
    FH_DOC_DATA m_header{};
    std::optional<std::u16string> m_title, m_location;
    Bytes m_styles;
    std::vector<std::u16string> m_strings;
    std::vector<FH_BOOKMARK> m_bookmarks;
};

// Where the parts of a built document lie, from its first byte.
struct DocumentOffsets {
    std::vector<size_t> blocks;
    size_t firstObject = 0;
    size_t tail = 0;
    size_t docData = 0;
    size_t sectionCount = 0;
};

struct BuiltDocument {
    Bytes bytes;
    DocumentOffsets offsets;
};

class CHostDocumentBuilder {
public:
    CHostDocumentBuilder& Version(uint16_t version);
    CHostDocumentBuilder& Block(const BuiltBlock& block);
    // A document-level object record (36-byte header) of the kind.
    CHostDocumentBuilder& DocumentObject(uint16_t kind, std::span<const uint8_t> payload);
    CHostDocumentBuilder& DocData(Bytes record);
    CHostDocumentBuilder& SectionFormat(Bytes record);

    BuiltDocument Build() const;

private:
    uint16_t m_version = HOST_INTERFACE_VERSION;
    std::vector<Bytes> m_blocks;
    std::vector<Bytes> m_objects;
    std::optional<Bytes> m_docData;
    std::vector<Bytes> m_sectionFormats;
};

// A copy in an allocation of exactly its size, so that the sanitizer sees any read past it.
class CExactBytes {
public:
    explicit CExactBytes(std::span<const uint8_t> bytes);
    std::span<const uint8_t> Span() const { return {m_bytes.get(), m_size}; }

private:
    std::unique_ptr<uint8_t[]> m_bytes;
    size_t m_size;
};

// A movable global block holding a copy of the bytes, freed at the end of the test.
class CTestGlobal {
public:
    explicit CTestGlobal(std::span<const uint8_t> bytes);
    ~CTestGlobal();
    CTestGlobal(const CTestGlobal&) = delete;
    CTestGlobal& operator=(const CTestGlobal&) = delete;

    platform::GlobalHandle Handle() const { return m_handle; }

private:
    platform::GlobalHandle m_handle = nullptr;
};

// UTF-16 text and its terminator, as bytes of a global block.
Bytes TerminatedText(std::u16string_view text);

}  // namespace flt::test
