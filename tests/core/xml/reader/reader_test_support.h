// Small helpers shared by the reader's tests.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/error.h"
#include "core/xml/reader/sax_engine.h"

namespace flt::xml::test {

inline constexpr std::string_view W_URI = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr std::string_view STRICT_W_URI = "http://purl.oclc.org/ooxml/wordprocessingml/main";

inline std::span<const uint8_t> AsBytes(std::string_view xml) {
    return {reinterpret_cast<const uint8_t*>(xml.data()), xml.size()};
}

// ASCII names and texts for readable logs.
inline std::string Narrow(std::u16string_view text) {
    std::string out;
    for (char16_t unit : text) out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    return out;
}

// The code that Parse raised, 0 when it returned.
inline int32_t ParseCode(CSaxEngine& xml, std::string_view bytes) {
    try {
        xml.ParseXml(AsBytes(bytes));
        return 0;
    } catch (const err::CError& error) {
        return error.Code();
    }
}

// Calls `probe` for every element of a part, each opened for its children.
class CProbeReader {
public:
    using Probe = std::function<void(CSaxEngine&)>;

    CProbeReader(CSaxEngine& xml, Probe probe) : m_xml(xml), m_probe(std::move(probe)) {}

    void Parse(std::string_view bytes) {
        m_xml.PushChildHandler(MakeHandler<&CProbeReader::OnElement>(this));
        m_xml.ParseXml(AsBytes(bytes));
    }

private:
    void OnElement() {
        m_probe(m_xml);
        m_xml.PushChildHandler(MakeHandler<&CProbeReader::OnElement>(this));
    }

    CSaxEngine& m_xml;
    Probe m_probe;
};

}  // namespace flt::xml::test
