// w:pPr from a host paragraph format, written as the difference against a base: the paragraph's
// style, or nothing, in which case every value is written.
#pragma once

#include <cstdint>
#include <optional>

#include "core/xml/writer/xml_node.h"
#include "hostdoc/format/host_records.h"

namespace flt::exp {

// What the paragraph's surroundings decide.
struct ParagraphSetting {
    // Where a right tab at the text edge stands: the text width of the section or cell. None
    // while styles are written, which ends the tab list at such a stop.
    std::optional<int32_t> rightEdge;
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
    static void WriteBorders(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base);
    static void WriteTabs(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base,
                          const ParagraphSetting& setting);
    static void WriteSpacing(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base);
    static void WriteIndents(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base);
    static void WriteAlignment(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base);
};

}  // namespace flt::exp
