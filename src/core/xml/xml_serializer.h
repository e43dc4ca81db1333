// The one serialiser of the filter: it writes package parts, recorded sub-trees and stored
// drawings as XML text, in UTF-8 (std::string) or UTF-16 (std::u16string).
//
// It is a streaming writer: start tags stay open until the first child, text or end arrives, so
// an element without content is written as an empty-element tag. What it writes reaches the
// output a block at a time and on Flush; whatever is not flushed goes with the serialiser.
// Text and attribute values are escaped here; characters that XML 1.0 forbids (controls other
// than TAB, LF and CR, lone surrogates, U+FFFE and U+FFFF) are dropped, so that whatever a host
// or a document hands us, the output stays well-formed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/xml/block_encoder.h"

namespace flt::xml {

// Removes what XML 1.0 forbids from a value (see IsAllowedXmlUnit; unpaired surrogates too).
std::u16string SanitizeXmlText(std::u16string_view text);
// The same, appended to `out`, so that a reused buffer allocates nothing.
void AppendSanitizedXmlText(std::u16string& out, std::u16string_view text);

template <class Output>
class TXmlSerializer {
public:
    using Encoded = std::basic_string_view<typename Output::value_type>;

    explicit TXmlSerializer(Output& out) : m_put(out) {}

    // <?xml version="1.0" encoding="UTF-8" standalone="yes"?> and a line break.
    void Declaration();
    void StartElement(std::u16string_view qualifiedName) { StartElement({}, qualifiedName); }
    void Attribute(std::u16string_view qualifiedName, std::u16string_view value) {
        Attribute({}, qualifiedName, value);
    }
    void EndElement(std::u16string_view qualifiedName) { EndElement({}, qualifiedName); }
    // The same with the name in two pieces, prefix and local name; an empty prefix writes the
    // local name alone. Saves callers from joining names.
    void StartElement(std::u16string_view prefix, std::u16string_view localName);
    void Attribute(std::u16string_view prefix, std::u16string_view localName, std::u16string_view value);
    void EndElement(std::u16string_view prefix, std::u16string_view localName);
    void Text(std::u16string_view text);
    // Markup passed through unchanged (already well-formed XML of our own).
    void Raw(std::u16string_view markup);
    // Content that a serialiser of the same output type has already written (a finished sub-tree).
    void Append(Encoded content);
    // Hands everything written so far to the output.
    void Flush() { m_put.Flush(); }

private:
    void CloseStartTag();

    void PutName(std::u16string_view prefix, std::u16string_view localName);

    encoding::TBlockEncoder<typename Output::value_type> m_put;
    bool m_startTagOpen = false;
};

using CXmlSerializerUtf8 = TXmlSerializer<std::string>;
using CXmlSerializerUtf16 = TXmlSerializer<std::u16string>;

extern template class TXmlSerializer<std::string>;
extern template class TXmlSerializer<std::u16string>;

}  // namespace flt::xml
