// What the paragraph and run property readers share: the children of an open w:pPr or w:rPr
// are read by the reader's own Read, and those it does not know go to the caller's handler.
#pragma once

#include "core/xml/reader/sax_engine.h"
#include "import/formatting/property_sink.h"

namespace flt::imp {

template <class Reader>
class CPropertyReaderBase {
public:
    // The children of the current element go to `sink`; `end` runs when the element closes.
    // Children that are no property of this reader go to `others`, or are skipped.
    void Open(IPropertySink& sink, xml::CHandler end, xml::CHandler others = {}) {
        m_sink = &sink;
        m_others = others;
        m_xml.PushHandler(xml::MakeHandler<&CPropertyReaderBase::OnChild>(this), end);
    }

protected:
    explicit CPropertyReaderBase(xml::CSaxEngine& xml) : m_xml(xml) {}

    // An on/off property: a missing w:val is on.
    void ReadToggle(IPropertySink& sink) {
        sink.SetProperty(m_xml.WordElement(), m_xml.ReadValOnOff() ? PROPERTY_ON : PROPERTY_OFF);
    }

    xml::CSaxEngine& m_xml;
    IPropertySink* m_sink = nullptr;

private:
    void OnChild() {
        if (!static_cast<Reader*>(this)->Read(*m_sink) && m_others) m_others();
    }

    xml::CHandler m_others;
};

}  // namespace flt::imp
