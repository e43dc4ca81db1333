// w:rPr from a host character format and the run values beside it, written as the difference
// against a base: the paragraph's style for a run, the base style for a style.
#pragma once

#include <cstdint>
#include <string>

#include "core/xml/writer/xml_node.h"
#include "export/fonts/font_table.h"
#include "export/formatting/culture_names.h"
#include "hostdoc/format/host_records.h"

namespace flt::exp {

// How a run or a style looks: the character format and the values a run keeps beside it.
struct RunLook {
    FH_CHAR_FORMAT format{};
    uint32_t textColor = HOST_COLOR_AUTOMATIC;
    uint32_t background = HOST_COLOR_NO_BACKGROUND;
    int16_t baseline = 0;   // twips, positive raises
    bool noProof = false;   // runs only
    uint16_t language = 0;  // runs only; 0 = none
};

enum class RunTarget : uint8_t { run, paragraphStyle, characterStyle };

class CRunPropertiesWriter {
public:
    CRunPropertiesWriter(CCultureNames& cultures, CFontTable& fonts) : m_cultures(cultures), m_fonts(fonts) {}

    // `mask` is the set of StyleProperty groups that apply; for runs and paragraph styles all.
    void WriteRunProperties(CXmlNode& rPr, const RunLook& look, const RunLook* base, RunTarget target,
                            uint32_t mask = STYLE_SETS_ALL);

private:
    void WriteFonts(CXmlNode& rPr, const RunLook& look, const RunLook* base, bool applies);

    CCultureNames& m_cultures;
    CFontTable& m_fonts;  // every face written is registered there
};

}  // namespace flt::exp
