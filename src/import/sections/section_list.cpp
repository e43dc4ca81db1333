/*
 * Keeps the sections of the main story in parallel vectors, one element per section and all
 * indexed alike. The pre-scan appends to them, the import pass walks the same sections again to
 * note where each one's text lies, and FinalizeSections completes the story slots and builds the
 * host records from the result. The pre-scan and the import pass share m_current, so
 * StartMainStory has to set it back to the first section before any break is counted off.
 */
#include "import/sections/section_list.h"

#include "core/error.h"
#include "core/values/narrow.h"
#include "hostdoc/sections/empty_story.h"

namespace flt::imp {

FI_SECTION& CSectionList::BeginSection(uint32_t breakParagraph) {
    FI_SECTION section;
    section.index = m_sections.size();
    section.breakParagraph = breakParagraph;
    if (!m_sections.empty()) section.pageNumberStart = m_sections.back().pageNumberStart;
    // Called for its check alone, on the new section's 1-based number: with 65535 sections present
    // it gets 65536, one too many. It stands before the first push_back so that a throw leaves the
    // vectors equally long.
    NarrowChecked<uint16_t>(m_sections.size() + 1);  // the host numbers sections in 16 bits
    m_sections.push_back(section);
    m_slots.emplace_back();
    m_blocks.emplace_back();
    m_text.emplace_back();
    m_current = m_sections.size() - 1;
    // The reference points into m_sections, and the next BeginSection may move the elements.
    return m_sections.back();
}

// Text that no section ends would belong to none; it gets one, as a body without any w:sectPr
// does, so that its paragraphs are neither cut off nor left outside the section ranges.
uint32_t CSectionList::EndPrescan(uint32_t lastParagraph) {
    // With the last break at paragraph 7, a last paragraph of 9 adds a section ending at 9, while
    // 7 adds none.
    if (m_sections.empty() || lastParagraph > m_sections.back().breakParagraph) {
        BeginSection(lastParagraph).Normalize();
    }
    return m_sections.back().breakParagraph;
}

const FI_SECTION& CSectionList::Current() const {
    if (m_current >= m_sections.size()) err::ThrowError(err::ERR_GENERIC);
    return m_sections[m_current];
}

void CSectionList::StartMainStory() {
    m_current = 0;
    m_ranges.clear();
    if (m_sections.empty()) return;
    m_text.assign(m_sections.size(), CTextRange{});
    m_text[0].start = 1;
    m_ranges.push_back(DocumentSectionRange{1, 1, std::nullopt});
}

// Breaks at lengths 10 and 25 give the first section 1 to 10 and the second 11 to 25. In the last
// section a break only sets the end, and no further range is opened.
void CSectionList::SectionBreakAtParagraphEnd(size_t textLength) {
    if (m_sections.empty()) return;
    m_text[m_current].end = textLength;
    m_ranges.back().last = textLength;
    if (CurrentIsLast()) return;
    ++m_current;
    m_text[m_current].start = textLength + 1;
    m_ranges.push_back(DocumentSectionRange{NarrowChecked<uint32_t>(m_current + 1), textLength + 1, std::nullopt});
}

// After a break in the last section this moves that section's end on to the end of the story.
void CSectionList::EndMainStory(size_t textLength) {
    if (m_sections.empty()) return;
    m_text[m_current].end = textLength;
    m_ranges.back().last = textLength;
}

bool CSectionList::PreviousEndsAt(size_t textLength) const {
    // SetCurrent takes any index, hence the upper bound. An end not yet set equals no position.
    if (m_current == 0 || m_current > m_text.size()) return false;
    return m_text[m_current - 1].end == textLength;
}

uint64_t CSectionList::FinalizeSections(bool evenAndOddHeaders, uint32_t pageBorderFlags) {
    m_pageBorderFlags = pageBorderFlags;
    std::vector<bool> titlePages;
    titlePages.reserve(m_sections.size());
    for (const FI_SECTION& section : m_sections) titlePages.push_back(section.titlePage);
    // SourceOf reads the inherit, link and placeholder values set here, so the slots are completed
    // before the first record is built.
    CompleteStorySlots(m_slots, titlePages, evenAndOddHeaders);
    m_records.clear();
    uint64_t size = 0;
    for (size_t index = 0; index < m_sections.size(); ++index) {
        m_records.push_back(SourceOf(index));
        size += SectionFormatSize(m_records.back());
    }
    return size;
}

// The story a slot shows: its own first block, the empty story, or only the link word.
SectionFormatSource CSectionList::SourceOf(size_t index) const {
    const FI_SECTION& section = m_sections[index];
    SectionFormatSource source;
    source.fixed = section.HostFixedPart();
    for (size_t kind = 0; kind < STORY_KIND_COUNT; ++kind) {
        const FI_STORY_SLOT& slot = m_slots[index][kind];
        SectionStorySource& story = source.stories[kind];
        story.link = slot.link;
        if (slot.inherit) source.fixed.flags |= STORY_KIND_BITS[kind].inherit;
        // Tested before `own`, because a placeholder slot has both flags set.
        if (slot.placeholder) {
            story.block = EmptyStoryBlock();
        } else if (slot.own && !m_blocks[index][kind].empty()) {
            const CByteBuffer& bytes = m_blocks[index][kind].front()->Bytes();
            story.block = std::span(bytes.Data(), bytes.Size());
        }
    }
    source.columns = section.HostColumns();
    source.columnWidths = section.HostColumnWidths();
    source.columnSpaces = section.HostColumnSpaces();
    source.pageBorder = section.HostPageBorder(m_pageBorderFlags);
    return source;
}

}  // namespace flt::imp
