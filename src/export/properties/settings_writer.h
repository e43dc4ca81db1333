// The settings part: what the sections decided for the whole document and the default tab stop.
#pragma once

#include <cstdint>

#include "core/xml/writer/xml_node.h"

namespace flt::exp {

struct DocumentSettings {
    bool displayBackgroundShape = false;  // a page colour is written: readers show it only when asked
    bool bordersDoNotSurroundHeader = false;
    bool bordersDoNotSurroundFooter = false;
    uint32_t defaultTabStop = 0;  // twips
    bool evenAndOddHeaders = false;
};

class CSettingsWriter {
public:
    static void Write(CXmlDocument& part, const DocumentSettings& settings);
};

}  // namespace flt::exp
