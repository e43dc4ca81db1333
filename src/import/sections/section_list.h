// The sections of the main story: found by its pre-scan, walked through by its import pass,
// given their header and footer stories, and written at the end as host section records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "hostdoc/format/block_layout.h"
#include "hostdoc/sections/section_format.h"
#include "hostdoc/story/document_sections.h"
#include "hostdoc/story/text_block.h"
#include "import/sections/section.h"
#include "import/sections/story_slots.h"

namespace flt::imp {

class CSectionList {
public:
    // --- Pre-scan of the main story.
    // A new section with the defaults (it copies nothing from the one before but the page
    // number it starts from), ended by the paragraph of that ordinal; it becomes current.
    FI_SECTION& BeginSection(uint32_t breakParagraph);
    // The main story's pre-scan has ended: text behind the last section's break, or a story
    // without any w:sectPr, gets a section of default values. Answers the ordinal of the story's
    // last paragraph.
    uint32_t EndPrescan(uint32_t lastParagraph);

    bool IsEmpty() const { return m_sections.empty(); }
    size_t Count() const { return m_sections.size(); }
    const FI_SECTION& At(size_t index) const { return m_sections.at(index); }
    FI_SECTION& At(size_t index) { return m_sections.at(index); }
    // The section being read; code 9 when there is none.
    const FI_SECTION& Current() const;
    size_t CurrentIndex() const { return m_current; }
    // Headers and footers are read with the section they belong to as the current one.
    void SetCurrent(size_t index) { m_current = index; }
    bool CurrentIsLast() const { return m_current + 1 >= m_sections.size(); }

    // --- Import pass of the main story, in story positions.
    void StartMainStory();
    // The current section ends with the text so far; the next one, if any, starts behind it.
    void SectionBreakAtParagraphEnd(size_t textLength);
    void EndMainStory(size_t textLength);
    // Whether the section before the current one ended at exactly this position: a second
    // section break with nothing between the two.
    bool PreviousEndsAt(size_t textLength) const;
    DocumentSectionRanges& Ranges() { return m_ranges; }

    // --- Headers and footers.
    FI_SECTION_SLOTS& Slots(size_t index) { return m_slots.at(index); }
    const FI_SECTION_SLOTS& Slots(size_t index) const { return m_slots.at(index); }
    std::span<const FI_SECTION_SLOTS> AllSlots() const { return m_slots; }
    // The packaged blocks of a section's own story of a kind.
    TextBlockList& Blocks(size_t index, StoryKind kind) { return m_blocks.at(index)[static_cast<size_t>(kind)]; }

    // --- The host records.
    // Completes what each section shows and sums the records' sizes. `pageBorderFlags`: the
    // settings' bits for borders around the header and footer.
    uint64_t FinalizeSections(bool evenAndOddHeaders, uint32_t pageBorderFlags);
    // The records in section order; FinalizeSections came first. Their story blocks are views
    // into this list's blocks.
    std::span<const SectionFormatSource> Records() const { return m_records; }

private:
    struct CTextRange {
        size_t start = 0;
        std::optional<size_t> end;
    };

    SectionFormatSource SourceOf(size_t index) const;

    std::vector<FI_SECTION> m_sections;
    std::vector<FI_SECTION_SLOTS> m_slots;
    std::vector<std::array<TextBlockList, STORY_KIND_COUNT>> m_blocks;
    std::vector<CTextRange> m_text;  // each section's part of the main story
    size_t m_current = 0;
    DocumentSectionRanges m_ranges;
    std::vector<SectionFormatSource> m_records;
    uint32_t m_pageBorderFlags = 0;
};

}  // namespace flt::imp
