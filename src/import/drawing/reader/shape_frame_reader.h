// Reads what a word-processing shape or group says about itself besides its properties: the
// frame of its text (wps:bodyPr), its locks and a connector's ends.
#pragma once

#include "core/xml/reader/sax_engine.h"
#include "import/drawing/model/non_visual.h"
#include "import/drawing/model/shape.h"

namespace flt::imp {

class CShapeFrameReader {
public:
    explicit CShapeFrameReader(xml::CSaxEngine& xml) : m_xml(xml) {}

    // The current element is wps:bodyPr; its autofit child is read too. `body` must outlive it.
    void ReadBodyProperties(ooxml::CTextBodyProperties& body);
    // a:spLocks, a:cxnSpLocks, a:grpSpLocks: each lock attribute into its flag.
    void ReadShapeLocks(ooxml::CShapeLocking& locks);
    void ReadConnectorLocks(ooxml::CConnectorLocking& locks);
    void ReadGroupLocks(ooxml::CGroupLocking& locks);
    // a:stCxn, a:endCxn.
    void ReadConnection(ooxml::CConnection& connection);

private:
    void OnBodyPropertiesChild();

    xml::CSaxEngine& m_xml;
    ooxml::CTextBodyProperties* m_body = nullptr;
};

}  // namespace flt::imp
