// The font table part: one w:font for each entry of the export's font table, in table order.
#pragma once

#include "core/xml/writer/xml_node.h"
#include "export/fonts/font_table.h"

namespace flt::exp {

class CFontTableWriter {
public:
    // Fills the part's document, whose root is still to be made.
    static void Write(CXmlDocument& part, const CFontTable& fonts);

private:
    static void WriteFont(CXmlNode& root, const FontEntry& entry);
};

}  // namespace flt::exp
