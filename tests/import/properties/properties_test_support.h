// Feeds one part's XML to a reader's root handler, as the part loader does.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/xml/reader/sax_engine.h"

namespace flt::imp::test {

inline void ParseWith(xml::CSaxEngine& engine, xml::CHandler root, std::string_view xml) {
    engine.PushChildHandler(root);
    engine.ParseXml({reinterpret_cast<const uint8_t*>(xml.data()), xml.size()});
}

}  // namespace flt::imp::test
