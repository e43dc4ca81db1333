// Reads a line (a:ln) of a shape, a canvas outline or a theme line style.
#pragma once

#include "core/xml/reader/sax_engine.h"
#include "import/drawing/model/line.h"
#include "import/drawing/reader/fill_reader.h"

namespace flt::imp {

class CLineReader {
public:
    CLineReader(xml::CSaxEngine& xml, CFillReader& fills) : m_xml(xml), m_fills(fills) {}

    // The current element is a:ln: its attributes and children are read into `line`, which must
    // outlive the element; `endCallback` runs at its end.
    void BeginLineProperties(ooxml::CLineProperties& line, xml::CHandler endCallback = {});

private:
    void OnLinePropertiesChild();
    void OnCustomDashChild();
    void ReadLineEnd(ooxml::CLineEndProperties& end);

    xml::CSaxEngine& m_xml;
    CFillReader& m_fills;
    ooxml::CLineProperties* m_line = nullptr;
};

}  // namespace flt::imp
