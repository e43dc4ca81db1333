/*
 * Keeps the current section in step with the text. The caller announces each block with
 * StartBlock, then moves forward through its ranges with ReachPosition or ReachNextWithin; both go
 * through TakeNextRange, which alone advances the section. EndsBefore tells when WriteCurrent is
 * due, and the last section is left to WriteLast.
 */
#include "export/story/section_marks.h"

#include <algorithm>

#include "core/error.h"

namespace flt::exp {

CSectionMarks::CSectionMarks(std::span<const SectionSetup> sections, CSectionPropertiesWriter& writer)
    : m_sections(sections), m_writer(writer) {
    if (m_sections.empty()) err::ThrowError(err::ERR_GENERIC);
}

void CSectionMarks::StartBlock(const CTextBlockView& block, std::optional<uint16_t> nextBlockSection) {
    m_ranges.clear();
    for (size_t i = 0; i < block.SectionRangeCount(); ++i) m_ranges.push_back(block.SectionRange(i));
    m_nextBlockSection = nextBlockSection;
    m_nextRange = 0;
    m_rangeEnd.reset();
    m_rangeGoesOn = false;
}

void CSectionMarks::ReachPosition(uint32_t position) {
    while (m_nextRange < m_ranges.size() && m_ranges[m_nextRange].start <= position) TakeNextRange();
}

bool CSectionMarks::ReachNextWithin(uint32_t last) {
    if (m_nextRange == m_ranges.size() || m_ranges[m_nextRange].start > last) return false;
    TakeNextRange();
    return true;
}

void CSectionMarks::TakeNextRange() {
    const FH_SECTION_RANGE& range = m_ranges[m_nextRange];
    // A range at position 1 with the number last seen continues that section across the block
    // boundary: after a block ending in section 3, a range of 3 starting at 1 keeps the current
    // record, while one starting at 40 opens the next.
    if (m_started && (range.sectionFormat != m_lastNumber || range.start > 1)) {
        // Running past the sections means the ranges and the records disagree.
        if (m_current + 1 >= m_sections.size()) err::ThrowError(err::ERR_GENERIC);
        ++m_current;
    }
    m_started = true;
    m_lastNumber = range.sectionFormat;
    m_rangeEnd = range.end;
    ++m_nextRange;
    const bool lastOfBlock = m_nextRange == m_ranges.size();
    m_rangeGoesOn = lastOfBlock && m_nextBlockSection == range.sectionFormat;
}

bool CSectionMarks::EndsBefore(uint32_t end) const {
    // WriteCurrent clears m_rangeEnd, so a section already closed is not reported again.
    return m_rangeEnd && *m_rangeEnd <= end && !m_rangeGoesOn && m_current + 1 < m_sections.size();
}

void CSectionMarks::WriteCurrent(CXmlNode& container) {
    m_writer.WriteSectionProperties(container, Current());
    m_rangeEnd.reset();
}

void CSectionMarks::SectionEnds(std::vector<uint32_t>& ends) const {
    ends.clear();
    for (size_t i = 0; i < m_ranges.size(); ++i) {
        const bool goesOn = i + 1 == m_ranges.size() && m_nextBlockSection == m_ranges[i].sectionFormat;
        if (!goesOn) ends.push_back(m_ranges[i].end);
    }
    std::sort(ends.begin(), ends.end());
}

}  // namespace flt::exp
