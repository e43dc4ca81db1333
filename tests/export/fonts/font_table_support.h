// Host character formats that name nothing but a face, and the font table part written from a
// table, for the tests of the table and of the system's font source.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/xml/writer/xml_node.h"
#include "export/fonts/font_table.h"
#include "export/fonts/font_table_writer.h"
#include "hostdoc/format/host_records.h"
#include "support/xml_text.h"

namespace flt::test {

// A format whose face stands in the 8-bit name field.
inline FH_CHAR_FORMAT AnsiFace(std::string_view face, uint8_t charset = 0, uint8_t pitchAndFamily = 0) {
    FH_CHAR_FORMAT format{};
    std::memcpy(format.faceNameAnsi, face.data(), face.size());
    format.charset = charset;
    format.pitchAndFamily = pitchAndFamily;
    return format;
}

// A format whose face stands in the UTF-16 name field.
inline FH_CHAR_FORMAT WideFace(std::u16string_view face, uint8_t charset = 0, uint8_t pitchAndFamily = 0) {
    FH_CHAR_FORMAT format{};
    std::memcpy(format.faceName, face.data(), face.size() * sizeof(char16_t));
    format.charset = charset;
    format.pitchAndFamily = pitchAndFamily;
    return format;
}

inline std::string FontTableXml(const exp::CFontTable& fonts) {
    CXmlDocument part;
    exp::CFontTableWriter::Write(part, fonts);
    return WithoutIndentation(part.SaveToStream());
}

}  // namespace flt::test
