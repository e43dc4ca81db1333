#include "core/xml/xml_serializer.h"

namespace flt::xml {
namespace {

constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendCodePoint(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Appends the allowed units of `text`, each surrogate pair whole or not at all.
template <class Sink>
void ForEachAllowed(std::u16string_view text, Sink&& sink) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit)) {
            if (i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
                sink(static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00)));
                ++i;
            }
        } else if (!IsLowSurrogate(unit) && IsAllowedXmlUnit(unit)) {
            sink(static_cast<char32_t>(unit));
        }
    }
}

void AppendTo(std::string& out, char32_t cp) { AppendCodePoint(out, cp); }
void AppendTo(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
}

}  // namespace

std::u16string SanitizeXmlText(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    AppendSanitizedXmlText(out, text);
    return out;
}

void AppendSanitizedXmlText(std::u16string& out, std::u16string_view text) {
    ForEachAllowed(text, [&](char32_t cp) { AppendTo(out, cp); });
}

template <class Output>
void TXmlSerializer<Output>::Declaration() {
    PutAscii("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
}

template <class Output>
void TXmlSerializer<Output>::StartElement(std::u16string_view prefix, std::u16string_view localName) {
    CloseStartTag();
    Put(u'<');
    PutName(prefix, localName);
    m_startTagOpen = true;
}

template <class Output>
void TXmlSerializer<Output>::Attribute(std::u16string_view prefix, std::u16string_view localName,
                                       std::u16string_view value) {
    Put(u' ');
    PutName(prefix, localName);
    PutAscii("=\"");
    PutEscaped(value, true);
    Put(u'"');
}

template <class Output>
void TXmlSerializer<Output>::Text(std::u16string_view text) {
    CloseStartTag();
    PutEscaped(text, false);
}

template <class Output>
void TXmlSerializer<Output>::EndElement(std::u16string_view prefix, std::u16string_view localName) {
    if (m_startTagOpen) {
        PutAscii("/>");
        m_startTagOpen = false;
        return;
    }
    PutAscii("</");
    PutName(prefix, localName);
    Put(u'>');
}

template <class Output>
void TXmlSerializer<Output>::Raw(std::u16string_view markup) {
    CloseStartTag();
    PutUnits(markup.data(), markup.size());
}

template <class Output>
void TXmlSerializer<Output>::Append(Encoded content) {
    CloseStartTag();
    m_out.append(content);
}

template <class Output>
void TXmlSerializer<Output>::PutName(std::u16string_view prefix, std::u16string_view localName) {
    if (!prefix.empty()) {
        PutUnits(prefix.data(), prefix.size());
        Put(u':');
    }
    PutUnits(localName.data(), localName.size());
}

template <class Output>
void TXmlSerializer<Output>::CloseStartTag() {
    if (m_startTagOpen) {
        Put(u'>');
        m_startTagOpen = false;
    }
}

template <class Output>
void TXmlSerializer<Output>::PutAscii(std::string_view ascii) {
    for (char c : ascii) AppendTo(m_out, static_cast<char32_t>(c));
}

template <class Output>
void TXmlSerializer<Output>::PutUnits(const char16_t* units, size_t count) {
    ForEachAllowed(std::u16string_view(units, count), [&](char32_t cp) { AppendTo(m_out, cp); });
}

template <class Output>
void TXmlSerializer<Output>::PutEscaped(std::u16string_view text, bool inAttribute) {
    ForEachAllowed(text, [&](char32_t cp) {
        switch (cp) {
        case U'<': PutAscii("&lt;"); break;
        case U'>': PutAscii("&gt;"); break;
        case U'&': PutAscii("&amp;"); break;
        case U'"': inAttribute ? PutAscii("&quot;") : AppendTo(m_out, cp); break;
        // Line ends and tabs in attribute values would be normalised away by a reader.
        case U'\n': inAttribute ? PutAscii("&#10;") : AppendTo(m_out, cp); break;
        case U'\r': PutAscii("&#13;"); break;
        case U'\t': inAttribute ? PutAscii("&#9;") : AppendTo(m_out, cp); break;
        default: AppendTo(m_out, cp); break;
        }
    });
}

template class TXmlSerializer<std::string>;
template class TXmlSerializer<std::u16string>;

}  // namespace flt::xml
