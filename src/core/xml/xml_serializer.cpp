/*
 * Writes XML as a forward-only stream through a block encoder that takes UTF-16 input and produces
 * the output's own unit type. One flag links the calls: a start tag is left without its closing
 * bracket so that attributes can follow, and the next child, text, markup or appended content
 * closes it first. Nesting is not tracked, so callers must pair start and end calls themselves.
 */
#include "core/xml/xml_serializer.h"

namespace flt::xml {

using encoding::ATTRIBUTE_FORMS;
using encoding::RAW_FORMS;
using encoding::TEXT_FORMS;

std::u16string SanitizeXmlText(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    AppendSanitizedXmlText(out, text);
    return out;
}

void AppendSanitizedXmlText(std::u16string& out, std::u16string_view text) {
    encoding::TBlockEncoder<char16_t> put(out);
    put.Units(text, RAW_FORMS);
    // The encoder is local, so units it still holds would be lost without this.
    put.Flush();
}

template <class Output>
void TXmlSerializer<Output>::Declaration() {
    m_put.Ascii("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
}

template <class Output>
void TXmlSerializer<Output>::StartElement(std::u16string_view prefix, std::u16string_view localName) {
    CloseStartTag();
    m_put.Mark('<');
    PutName(prefix, localName);
    m_startTagOpen = true;
}

template <class Output>
void TXmlSerializer<Output>::Attribute(std::u16string_view prefix, std::u16string_view localName,
                                       std::u16string_view value) {
    // Valid only between StartElement and the first content, while the tag is still open.
    m_put.Mark(' ');
    PutName(prefix, localName);
    m_put.Ascii("=\"");
    m_put.Units(value, ATTRIBUTE_FORMS);
    m_put.Mark('"');
}

template <class Output>
void TXmlSerializer<Output>::Text(std::u16string_view text) {
    CloseStartTag();
    m_put.Units(text, TEXT_FORMS);
}

template <class Output>
void TXmlSerializer<Output>::EndElement(std::u16string_view prefix, std::u16string_view localName) {
    // Still open means nothing came since StartElement, so a start and end of "a" give <a/>; an
    // empty Text between them already gives <a></a>.
    if (m_startTagOpen) {
        m_put.Ascii("/>");
        m_startTagOpen = false;
        return;
    }
    m_put.Ascii("</");
    PutName(prefix, localName);
    m_put.Mark('>');
}

template <class Output>
void TXmlSerializer<Output>::Raw(std::u16string_view markup) {
    CloseStartTag();
    m_put.Units(markup, RAW_FORMS);
}

template <class Output>
void TXmlSerializer<Output>::Append(Encoded content) {
    CloseStartTag();
    m_put.Append(content);
}

template <class Output>
void TXmlSerializer<Output>::CloseStartTag() {
    if (m_startTagOpen) {
        m_put.Mark('>');
        m_startTagOpen = false;
    }
}

// "prefix:localName", or the local name alone.
template <class Output>
void TXmlSerializer<Output>::PutName(std::u16string_view prefix, std::u16string_view localName) {
    if (!prefix.empty()) {
        m_put.Units(prefix, RAW_FORMS);
        m_put.Mark(':');
    }
    m_put.Units(localName, RAW_FORMS);
}

// The member bodies are visible only here, so another output type needs its own instantiation.
template class TXmlSerializer<std::string>;
template class TXmlSerializer<std::u16string>;

}  // namespace flt::xml
