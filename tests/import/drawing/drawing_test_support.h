// Helpers shared by the drawing and theme tests: XML in a DrawingML namespace, colours by hex.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/vocab/value_lists.h"

namespace flt::test {

inline constexpr std::string_view DRAWING_URI = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr std::string_view STRICT_DRAWING_URI = "http://purl.oclc.org/ooxml/drawingml/main";

inline std::span<const uint8_t> AsBytes(std::string_view xml) {
    return {reinterpret_cast<const uint8_t*>(xml.data()), xml.size()};
}

// Every "{a}" in `text` replaced by the namespace URI.
inline std::string WithNamespace(std::string_view text, std::string_view uri) {
    constexpr std::string_view PLACEHOLDER = "{a}";
    std::string out(text);
    for (size_t at = out.find(PLACEHOLDER); at != std::string::npos; at = out.find(PLACEHOLDER, at + uri.size())) {
        out.replace(at, PLACEHOLDER.size(), uri);
    }
    return out;
}

// A colour written RRGGBB, as the host keeps it.
constexpr vocab::Colorref Hex(uint32_t rrggbb) { return vocab::Rgb(rrggbb); }

}  // namespace flt::test
