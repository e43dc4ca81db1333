// One text block of a story as the story writer reads it: its text in UTF-16, its runs and
// paragraph entries with their tails, and its formats by index.
//
// Everything the writer will follow is checked once, when the block is read: format indexes
// against their counts, run and paragraph positions against the text, paragraph entries in
// ascending order. So a hostile block fails with ERR_BAD_HOST_DATA before any of it is written,
// and nothing later reads outside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hostdoc/format/block_layout.h"
#include "hostdoc/format/host_records.h"

namespace flt::exp {

struct StoryRun {
    FH_RUN_FIXED fixed{};
    FH_RUN_TAIL tail{};

    // The last position of the run; one before its start for an empty run.
    uint32_t End() const { return uint32_t{fixed.start} + fixed.length - 1; }
};

struct StoryParagraph {
    FH_PARA_ENTRY_FIXED fixed{};
    FH_PARA_ENTRY_TAIL tail{};
};

class CStoryBlock {
public:
    // Reads the block at the cursor, which must span the whole host block; the cursor moves to
    // the block's end.
    explicit CStoryBlock(CHostReader& cursor);

    // The text, terminator excluded; positions 1 to TextLength() + 1 are valid, the last being
    // the terminator.
    std::u16string_view Text() const { return std::u16string_view(m_text).substr(0, TextLength()); }
    size_t TextLength() const { return m_text.size() - 1; }
    // The unit at a 1-based position; the terminator for TextLength() + 1.
    char16_t At(uint32_t position) const { return m_text[position - 1]; }

    std::span<const StoryRun> Runs() const { return m_runs; }
    std::span<const StoryParagraph> Paragraphs() const { return m_paragraphs; }

    // Formats by their 1-based index, which the block's records were checked to hold.
    FH_PARA_FORMAT ParaFormat(uint16_t index) const;
    FH_CHAR_FORMAT CharFormat(uint16_t index) const;

    std::span<const FH_SECTION_RANGE> SectionRanges() const { return m_sectionRanges; }

private:
    void ReadText(const CHostReader& block);
    void ReadRuns(const CHostReader& block);
    void ReadParagraphs(const CHostReader& block);
    void ReadSectionRanges(const CHostReader& block);
    uint32_t CodePageOfBlock(const CHostReader& block) const;

    TextBlockLayout m_layout;
    std::span<const uint8_t> m_bytes;  // the host block the layout's offsets refer to
    std::u16string m_text;             // with its terminator
    std::vector<StoryRun> m_runs;
    std::vector<StoryParagraph> m_paragraphs;
    std::vector<FH_SECTION_RANGE> m_sectionRanges;
};

}  // namespace flt::exp
