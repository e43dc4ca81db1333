// The sections of the main story as its text goes by: which section a paragraph belongs to,
// where a section ends, and the w:sectPr that closes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/xml/writer/xml_node.h"
#include "export/sections/section_properties.h"
#include "hostdoc/format/host_records.h"
#include "hostdoc/reader/text_block_view.h"

namespace flt::exp {

class CSectionMarks {
public:
    // `sections` holds at least one section, one for each section range of the story.
    CSectionMarks(std::span<const SectionSetup> sections, CSectionPropertiesWriter& writer);

    // The ranges of the next block, and the section number with which the block after it
    // begins, if it does.
    void StartBlock(const CTextBlockView& block, std::optional<uint16_t> nextBlockSection);
    // Takes the marks that begin at or before a paragraph's first position.
    void ReachPosition(uint32_t position);
    // Takes the next range of the block if it begins at or before `last`: after a section has
    // closed inside a table row, the one that follows it may begin and end in that row too.
    // False when no such range is left.
    bool ReachNextWithin(uint32_t last);
    // True when the current section ends by the paragraph that ends at `end` and another
    // section follows it. A section that ends inside a table is due when the table has ended.
    bool EndsBefore(uint32_t end) const;
    // Where the sections that end in this block end, ascending.
    void SectionEnds(std::vector<uint32_t>& ends) const;

    const SectionSetup& Current() const { return m_sections[m_current]; }
    // Writes the current section's w:sectPr at its end, which is then no longer due: a table cut
    // and the paragraph it closes in may both ask.
    void WriteCurrent(CXmlNode& container);
    void WriteLast(CXmlNode& container) { m_writer.WriteSectionProperties(container, m_sections.back()); }

private:
    void TakeNextRange();

    std::span<const SectionSetup> m_sections;
    CSectionPropertiesWriter& m_writer;
    std::vector<FH_SECTION_RANGE> m_ranges;
    std::optional<uint16_t> m_nextBlockSection;
    size_t m_nextRange = 0;
    size_t m_current = 0;
    bool m_started = false;
    uint16_t m_lastNumber = 0;
    std::optional<uint32_t> m_rangeEnd;  // the last position of the current range in this block
    bool m_rangeGoesOn = false;          // the current range continues in the next block
};

}  // namespace flt::exp
