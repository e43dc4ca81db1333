// Building small stories and reading their blocks back, for the story tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/memory/byte_buffer.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/reader/text_block_view.h"
#include "hostdoc/story/story_builder.h"

namespace flt::test {

// Formats told apart by one field, so that a test can see which one a record has.
inline FH_CHAR_FORMAT CharFormat(int16_t height) {
    FH_CHAR_FORMAT format{};
    format.height = height;
    format.weight = 400;
    return format;
}

inline FH_PARA_FORMAT ParaFormat(int16_t leftIndent = 0) {
    FH_PARA_FORMAT format{};
    format.leftIndent = leftIndent;
    format.lineSpacing = LINE_SPACING_SINGLE;
    format.borderFlags = BORDER_SINGLE_LINE;
    format.listKind = LIST_NONE;
    return format;
}

inline RunLook Look(CStoryBuilder& story, int16_t height, uint16_t key = 0, uint8_t keyKind = 0) {
    RunLook look;
    look.charFormat = story.FindOrAddCharFormat(CharFormat(height), PoolLookup::findOrAdd);
    look.color = HOST_COLOR_AUTOMATIC;
    look.background = HOST_COLOR_NO_BACKGROUND;
    look.key = key;
    look.keyState = key == 0 ? 0 : 1;
    look.keyKind = keyKind;
    return look;
}

// Text and its paragraph mark in one run of the look, handed over as one paragraph.
inline void AddParagraph(CStoryBuilder& story, std::u16string_view text, const RunLook& look, int16_t indent = 0) {
    story.AppendText(text);
    story.AppendChar(HOST_PARAGRAPH_MARK);
    story.AddRun(look);
    story.AddParagraph(FH_PARA_ENTRY_TAIL{}, ParaFormat(indent));
}

// count paragraphs of `length` characters each, the mark included.
inline void AddParagraphs(CStoryBuilder& story, size_t count, size_t length, const RunLook& look) {
    const std::u16string text(length - 1, u'x');
    for (size_t i = 0; i < count; ++i) AddParagraph(story, text, look);
}

// A field of a packed host record, copied out: the fields lie unaligned, so tests compare
// copies instead of binding references to them.
template <typename T>
constexpr T Copy(T value) {
    return value;
}

// The fields of host records that the tests compare, unpacked.
struct BlockRun {
    uint16_t start;
    uint16_t length;
    uint16_t key;
};
struct BlockParagraph {
    uint16_t start;
    uint16_t end;
};
struct BlockSection {
    uint16_t format;
    uint16_t start;
    uint16_t end;
    friend bool operator==(const BlockSection&, const BlockSection&) = default;
    friend void PrintTo(const BlockSection& s, std::ostream* out) {
        *out << "{" << s.format << ", " << s.start << ", " << s.end << "}";
    }
};

// What a packaged block holds, read back through the block layout.
struct ReadBlock {
    TextBlockLayout layout;
    std::u16string text;  // the n characters and the terminator
    std::vector<BlockRun> runs;
    std::vector<BlockParagraph> paragraphs;
    std::vector<BlockSection> sections;
    std::vector<uint16_t> attributeKeys;

    uint16_t Characters() const { return layout.characters; }
    std::u16string_view Chars() const { return std::u16string_view(text).substr(0, layout.characters); }
};

template <typename Record>
std::vector<Record> ReadRecords(const CHostReader& reader, const HostArea& area) {
    std::vector<Record> records;
    for (size_t i = 0; i < area.count; ++i) records.push_back(reader.At<Record>(area.records + i * sizeof(Record)));
    return records;
}

// Also parsed the way the export parses it, with every reference into the block checked.
inline ReadBlock ReadTextBlock(const CByteBuffer& bytes) {
    const std::span<const uint8_t> all(bytes.Data(), bytes.Size());
    CTextBlockView view;
    view.Parse(all, 0, StringListLoad::load);
    CHostReader reader(all, err::ERR_BAD_HOST_DATA);
    ReadBlock block;
    block.layout = LayOutTextBlock(reader);
    block.text.resize(size_t{block.layout.characters} + 1);
    std::memcpy(block.text.data(), all.data() + block.layout.text, block.text.size() * sizeof(char16_t));
    for (const FH_RUN_FIXED& run : ReadRecords<FH_RUN_FIXED>(reader, block.layout.runs)) {
        block.runs.push_back({Copy(run.start), Copy(run.length), Copy(run.key)});
    }
    for (const FH_PARA_ENTRY_FIXED& entry : ReadRecords<FH_PARA_ENTRY_FIXED>(reader, block.layout.paraEntries)) {
        block.paragraphs.push_back({Copy(entry.start), Copy(entry.end)});
    }
    const HostArea& sections = block.layout.Section(SECTION_SECTION_RANGES);
    for (const FH_SECTION_RANGE& range : ReadRecords<FH_SECTION_RANGE>(reader, sections)) {
        block.sections.push_back({Copy(range.sectionFormat), Copy(range.start), Copy(range.end)});
    }
    CHostReader entries(all.subspan(block.layout.attributes.start), err::ERR_BAD_HOST_DATA);
    for (size_t i = 0; i < block.layout.attributes.count; ++i) {
        const auto header = entries.Read<FH_ATTRIBUTE_ENTRY>();
        block.attributeKeys.push_back(Copy(header.key));
        entries.Skip(header.dataLength);
    }
    return block;
}

// A shape or object that only keeps its position.
class TestShape : public IAnchoredShape {
public:
    explicit TestShape(size_t position) : m_position(position) {}
    size_t StoryPosition() const override { return m_position; }
    void SetStoryPosition(size_t position) override { m_position = position; }

private:
    size_t m_position;
};

// An inline object whose record is a short header (kind, then the block name where a test can
// find it, the payload length at 16) and a payload filled with one byte value.
class TestObject : public IInlineObject {
public:
    TestObject(size_t position, size_t recordSize, uint32_t name, uint8_t fill)
        : m_position(position), m_size(recordSize), m_name(name), m_fill(fill) {}
    size_t StoryPosition() const override { return m_position; }
    void SetStoryPosition(size_t position) override { m_position = position; }
    size_t ShortRecordSize() const override { return m_size; }
    uint32_t NameIndex() const override { return m_name; }
    void WriteShortRecord(std::span<uint8_t> record, uint16_t blockName) const override {
        constexpr uint16_t KIND = 0x8000;
        constexpr size_t NAME_AT = 2;
        constexpr size_t LENGTH_AT = 16;
        const auto payload = static_cast<uint32_t>(record.size() - SHORT_OBJECT_FORM.headerSize);
        std::memcpy(record.data(), &KIND, sizeof(KIND));
        std::memcpy(record.data() + NAME_AT, &blockName, sizeof(blockName));
        std::memcpy(record.data() + LENGTH_AT, &payload, sizeof(payload));
        std::fill(record.begin() + SHORT_OBJECT_FORM.headerSize, record.end(), m_fill);
    }

private:
    size_t m_position;
    size_t m_size;
    uint32_t m_name;
    uint8_t m_fill;
};

// Remembers what the builder told it.
class RecordingObserver : public ITableNest {
public:
    void Reset() override { ++resets; }
    void OnTextRemoved(const CTextRemoval& removal) override {
        for (const TextSpan& range : removal.Ranges()) removed.emplace_back(range.first, range.last);
    }
    int resets = 0;
    std::vector<std::pair<size_t, size_t>> removed;
};

}  // namespace flt::test
