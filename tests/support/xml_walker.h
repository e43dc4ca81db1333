// A reader that accepts every element of a part and counts them, for tests that only need a
// part to be read through the engine.
#pragma once

#include <string>
#include <vector>

#include "core/xml/reader/sax_engine.h"

namespace flt::test {

class CXmlWalker {
public:
    explicit CXmlWalker(xml::CSaxEngine& engine) : m_engine(engine) {}

    // Parses the part; what the engine raises passes on.
    void Read(std::span<const uint8_t> bytes) {
        m_elements.clear();
        m_text.clear();
        m_engine.SetTextSink(xml::MakeAppendingSink(m_text));
        m_engine.PushChildHandler(xml::MakeHandler<&CXmlWalker::OnElement>(this));
        m_engine.ParseXml(bytes);
        m_engine.SetTextSink({});
    }

    // The elements read, in document order.
    const std::vector<vocab::XmlNameKey>& Elements() const { return m_elements; }
    const std::u16string& Text() const { return m_text; }

private:
    void OnElement() {
        m_elements.push_back(m_engine.CurrentKey());
        m_engine.PushChildHandler(xml::MakeHandler<&CXmlWalker::OnElement>(this));
    }

    xml::CSaxEngine& m_engine;
    std::vector<vocab::XmlNameKey> m_elements;
    std::u16string m_text;
};

}  // namespace flt::test
