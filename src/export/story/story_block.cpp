/*
 * Reads one text block of the host data into UTF-16 text, runs, paragraph entries and section
 * ranges. LayOutTextBlock finds where each area lies, and the constructor copies the areas out in
 * turn, failing on the first inconsistent run or paragraph entry. Formats are not kept: ParaFormat
 * and CharFormat put one together from the host bytes at each call, so those bytes must outlive
 * the object.
 */
#include "export/story/story_block.h"

#include <cstring>

#include "core/error.h"
#include "platform/text.h"

namespace flt::exp {

namespace {

using err::ERR_BAD_HOST_DATA;

// Checked against what the block holds; a hostile value is inconsistent host data.
void Require(bool condition) {
    if (!condition) err::ThrowError(ERR_BAD_HOST_DATA);
}

// Indexes are 1-based: 0 is never valid, and with a count of 0 nothing is.
bool IsIndexOf(uint16_t index, uint16_t count) { return index >= 1 && index <= count; }

// The first `size` bytes of a T, read at an offset of the block.
template <class T>
T ReadPart(const CHostReader& block, size_t offset, size_t size) {
    // Bytes of T beyond `size` stay zero, and `size` must not exceed sizeof(T). The reader is
    // copied so that seeking leaves the caller's position alone.
    T value{};
    CHostReader at(block);
    at.Seek(offset);
    const std::span<const uint8_t> part = at.ReadBytes(size);
    std::memcpy(&value, part.data(), part.size());
    return value;
}

}  // namespace

CStoryBlock::CStoryBlock(CHostReader& cursor) : m_layout(LayOutTextBlock(cursor)), m_bytes(cursor.Bytes()) {
    const CHostReader block(m_bytes, ERR_BAD_HOST_DATA);
    // The text has to come first: runs and paragraph entries are checked against TextLength(),
    // which needs the terminator already in m_text.
    ReadText(block);
    ReadRuns(block);
    ReadParagraphs(block);
    ReadSectionRanges(block);
}

uint32_t CStoryBlock::CodePageOfBlock(const CHostReader& block) const {
    // The ANSI code page stands in when the block has no record, when the record holds 0, and when
    // the platform doesn't know the page.
    if (!m_layout.Has(SECTION_CODE_PAGE)) return platform::CODE_PAGE_ANSI;
    const auto record = block.At<FH_CODE_PAGE_RECORD>(m_layout.Section(SECTION_CODE_PAGE).records);
    return record.codePage != 0 && platform::IsValidCodePage(record.codePage) ? record.codePage
                                                                               : platform::CODE_PAGE_ANSI;
}

void CStoryBlock::ReadText(const CHostReader& block) {
    const size_t units = size_t{m_layout.characters} + 1;
    CHostReader text(block);
    text.Seek(m_layout.text);
    const std::span<const uint8_t> bytes = text.ReadBytes(uint64_t{units} * m_layout.characterWidth);
    if (m_layout.characterWidth == HOST_WIDE_CHARACTER) {
        m_text.resize(units);
        std::memcpy(m_text.data(), bytes.data(), bytes.size());
        // Set here whatever the block stored in that place, so the text ends in the terminator in
        // any case.
        m_text.back() = HOST_STORY_TERMINATOR;
        return;
    }
    // One byte a character: a code page may make fewer units than bytes, never more.
    m_text.resize(units);
    const std::span<const char> chars(reinterpret_cast<const char*>(bytes.data()), m_layout.characters);
    // Empty text skips the decoder, because a result of 0 units is taken as a failure below.
    const size_t made = m_layout.characters == 0
                            ? 0
                            : platform::Decode(CodePageOfBlock(block), chars, std::span<char16_t>(m_text));
    if (m_layout.characters != 0 && made == 0) err::ThrowError(err::ERR_GENERIC);
    // Cuts the string to what was decoded: 10 bytes that make 6 units leave 7 with the terminator,
    // and TextLength() is 6.
    m_text.resize(made + 1);
    m_text.back() = HOST_STORY_TERMINATOR;
}

void CStoryBlock::ReadRuns(const CHostReader& block) {
    const HostArea& fixed = m_layout.runs;
    const bool hasTails = m_layout.Has(SECTION_RUN_TAILS);
    const HostArea& tails = m_layout.Section(SECTION_RUN_TAILS);
    const uint64_t lastPosition = uint64_t{TextLength()} + 1;
    m_runs.resize(fixed.count);
    uint16_t previousStart = 0;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        StoryRun& run = m_runs[i];
        run.fixed = block.At<FH_RUN_FIXED>(fixed.records + i * sizeof(FH_RUN_FIXED));
        // Without a tail area the tail keeps its zero values.
        if (hasTails) run.tail = block.At<FH_RUN_TAIL>(tails.records + i * sizeof(FH_RUN_TAIL));
        Require(IsIndexOf(run.fixed.charFormat, m_layout.counts.charFormatCount));
        // Starts may repeat but never go back. A start of at least 1 also keeps End() from
        // wrapping for an empty run: start 1 and length 0 give 0.
        Require(run.fixed.start >= 1 && run.fixed.start >= previousStart);
        // A run may take in the terminator: with 10 characters the last position is 11, so start 5
        // and length 7, covering 5 to 11, just passes.
        Require(uint64_t{run.fixed.start} + run.fixed.length <= lastPosition + 1);
        previousStart = run.fixed.start;
    }
}

void CStoryBlock::ReadParagraphs(const CHostReader& block) {
    const HostArea& fixed = m_layout.paraEntries;
    const bool hasTails = m_layout.Has(SECTION_PARA_ENTRY_TAILS);
    const HostArea& tails = m_layout.Section(SECTION_PARA_ENTRY_TAILS);
    const uint64_t lastPosition = uint64_t{TextLength()} + 1;
    m_paragraphs.resize(fixed.count);
    uint32_t previousEnd = 0;
    for (size_t i = 0; i < m_paragraphs.size(); ++i) {
        StoryParagraph& paragraph = m_paragraphs[i];
        paragraph.fixed = block.At<FH_PARA_ENTRY_FIXED>(fixed.records + i * sizeof(FH_PARA_ENTRY_FIXED));
        if (hasTails) {
            paragraph.tail = block.At<FH_PARA_ENTRY_TAIL>(tails.records + i * sizeof(FH_PARA_ENTRY_TAIL));
        }
        Require(IsIndexOf(paragraph.fixed.paraFormat, m_layout.counts.paraFormatCount));
        // Entries may leave gaps but not overlap: after one for 1 to 4, a start of 4 fails and a
        // start of 6 passes. As previousEnd begins at 0, the first start is at least 1.
        Require(paragraph.fixed.start > previousEnd && paragraph.fixed.start <= paragraph.fixed.end);
        Require(paragraph.fixed.end <= lastPosition);
        previousEnd = paragraph.fixed.end;
    }
}

void CStoryBlock::ReadSectionRanges(const CHostReader& block) {
    // A block without this area is valid and has no section ranges.
    if (!m_layout.Has(SECTION_SECTION_RANGES)) return;
    const HostArea& area = m_layout.Section(SECTION_SECTION_RANGES);
    m_sectionRanges.resize(area.count);
    for (size_t i = 0; i < m_sectionRanges.size(); ++i) {
        m_sectionRanges[i] = block.At<FH_SECTION_RANGE>(area.records + i * sizeof(FH_SECTION_RANGE));
    }
}

// The fixed parts and the tails of the formats lie in two separate areas under the same index;
// this joins both into one record and returns it by value.
FH_PARA_FORMAT CStoryBlock::ParaFormat(uint16_t index) const {
    Require(IsIndexOf(index, m_layout.counts.paraFormatCount));
    const CHostReader block(m_bytes, ERR_BAD_HOST_DATA);
    const size_t i = size_t{index} - 1U;
    auto format = ReadPart<FH_PARA_FORMAT>(block, m_layout.paraFormats.records + i * PARA_FORMAT_FIXED_SIZE,
                                           PARA_FORMAT_FIXED_SIZE);
    // Without list data every paragraph is outside a list.
    format.listKind = LIST_NONE;
    if (m_layout.Has(SECTION_PARA_FORMAT_TAILS)) {
        constexpr size_t TAIL_SIZE = sizeof(FH_PARA_FORMAT) - PARA_FORMAT_FIXED_SIZE;
        const size_t tail = m_layout.Section(SECTION_PARA_FORMAT_TAILS).records + i * TAIL_SIZE;
        // The tail is read to the front of a temporary record, so it is copied from that record's
        // first byte to its real place behind the fixed part.
        const auto list = ReadPart<FH_PARA_FORMAT>(block, tail, TAIL_SIZE);
        std::memcpy(reinterpret_cast<uint8_t*>(&format) + PARA_FORMAT_FIXED_SIZE, &list, TAIL_SIZE);
    }
    return format;
}

// Joined from two areas as in ParaFormat; without a tail area the fields behind the fixed part
// stay zero.
FH_CHAR_FORMAT CStoryBlock::CharFormat(uint16_t index) const {
    Require(IsIndexOf(index, m_layout.counts.charFormatCount));
    const CHostReader block(m_bytes, ERR_BAD_HOST_DATA);
    const size_t i = size_t{index} - 1U;
    auto format = ReadPart<FH_CHAR_FORMAT>(block, m_layout.charFormats.records + i * CHAR_FORMAT_FIXED_SIZE,
                                           CHAR_FORMAT_FIXED_SIZE);
    if (m_layout.Has(SECTION_CHAR_FORMAT_TAILS)) {
        constexpr size_t TAIL_SIZE = sizeof(FH_CHAR_FORMAT) - CHAR_FORMAT_FIXED_SIZE;
        const size_t tail = m_layout.Section(SECTION_CHAR_FORMAT_TAILS).records + i * TAIL_SIZE;
        const auto rest = ReadPart<FH_CHAR_FORMAT>(block, tail, TAIL_SIZE);
        std::memcpy(reinterpret_cast<uint8_t*>(&format) + CHAR_FORMAT_FIXED_SIZE, &rest, TAIL_SIZE);
    }
    return format;
}

}  // namespace flt::exp
