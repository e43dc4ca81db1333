// w:pPr from a host paragraph format, written as the difference against a base: the paragraph's
// style, or nothing, in which case every value is written.
#pragma once

#include <cstdint>
#include <optional>

#include "core/xml/writer/xml_node.h"
#include "hostdoc/format/host_records.h"

namespace flt::exp {

// The w:numPr of a list paragraph or list style: a list instance (1-based) and a level.
struct ListNumber {
    uint32_t numId = 0;
    uint8_t level = 0;
};

// What the paragraph's surroundings decide.
struct ParagraphSetting {
    // Where a right tab at the text edge stands: the text width of the section, header, footer
    // or frame, or the cell's inner width. None while styles are written, which ends the tab list
    // at such a stop.
    std::optional<int32_t> rightEdge;
    // In a cell the edge is the cell's; elsewhere the paragraph's right indent lies before it.
    bool inCell = false;
    // The paragraph's list; none when it has none, or when its list data is not to be written.
    std::optional<ListNumber> list;
};

class CParagraphPropertiesWriter {
public:
    // The flag normalisation of the story loop: bits the writer never reads are cleared and the
    // three widow-control bits are set together.
    static FH_PARA_FORMAT Normalize(const FH_PARA_FORMAT& format);

    // Appends the properties that differ from `base` (all of them without a base) to `pPr`.
    static void Write(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base,
                      const ParagraphSetting& setting);

private:
    static void WriteFlagToggles(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base);
    static void WriteNumbering(CXmlNode& pPr, const FH_PARA_FORMAT* base, const ParagraphSetting& setting);
    static void WriteBorders(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base);
    static void WriteTabs(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base,
                          const ParagraphSetting& setting);
    static void WriteSpacing(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base);
    static void WriteIndents(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base);
    static void WriteAlignment(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base);
};

}  // namespace flt::exp
