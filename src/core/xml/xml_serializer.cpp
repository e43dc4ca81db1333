#include "core/xml/xml_serializer.h"

#include <algorithm>
#include <array>
#include <cstddef>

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

// Printable ASCII stands for itself in both encodings and makes up most of any document, so it
// is copied in runs rather than one code point at a time.
constexpr bool IsPlainAscii(char16_t unit) { return unit >= 0x20 && unit < 0x80; }

// Hands `text` over in stretches: each longest run of units that `isPlain` accepts goes to
// `plainRun` whole, every other unit (a surrogate pair as one) to ForEachAllowed and `sink`.
template <class IsPlain, class PlainRun, class Sink>
void ForEachRun(std::u16string_view text, IsPlain isPlain, PlainRun&& plainRun, Sink&& sink) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t runStart = i;
        while (i < text.size() && isPlain(text[i])) ++i;
        if (i > runStart) plainRun(text.substr(runStart, i - runStart));
        if (i == text.size()) return;
        const bool pair = IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
        const size_t width = pair ? 2 : 1;
        ForEachAllowed(text.substr(i, width), sink);
        i += width;
    }
}

// A run of units that are all printable ASCII, narrowed through a small buffer so that the
// string grows once per chunk.
void AppendAsciiRun(std::string& out, std::u16string_view run) {
    constexpr size_t CHUNK = 256;
    std::array<char, CHUNK> narrow{};
    while (!run.empty()) {
        const size_t count = std::min(run.size(), CHUNK);
        std::transform(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(count), narrow.begin(),
                       [](char16_t unit) { return static_cast<char>(unit); });
        out.append(narrow.data(), count);
        run.remove_prefix(count);
    }
}
void AppendAsciiRun(std::u16string& out, std::u16string_view run) { out.append(run); }

void AppendAscii(std::string& out, std::string_view ascii) { out.append(ascii); }
void AppendAscii(std::u16string& out, std::string_view ascii) { out.append(ascii.begin(), ascii.end()); }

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
    const auto keepsAsItIs = [](char16_t unit) {
        return IsAllowedXmlUnit(unit) && !IsHighSurrogate(unit) && !IsLowSurrogate(unit);
    };
    ForEachRun(
        text, keepsAsItIs, [&](std::u16string_view run) { out.append(run); }, [&](char32_t cp) { AppendTo(out, cp); });
}

template <class Output>
void TXmlSerializer<Output>::Declaration() {
    PutAscii("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
}

template <class Output>
void TXmlSerializer<Output>::StartElement(std::u16string_view prefix, std::u16string_view localName) {
    CloseStartTag();
    Put('<');
    PutName(prefix, localName);
    m_startTagOpen = true;
}

template <class Output>
void TXmlSerializer<Output>::Attribute(std::u16string_view prefix, std::u16string_view localName,
                                       std::u16string_view value) {
    Put(' ');
    PutName(prefix, localName);
    PutAscii("=\"");
    PutEscaped(value, true);
    Put('"');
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
    Put('>');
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
        Put(':');
    }
    PutUnits(localName.data(), localName.size());
}

template <class Output>
void TXmlSerializer<Output>::CloseStartTag() {
    if (m_startTagOpen) {
        Put('>');
        m_startTagOpen = false;
    }
}

template <class Output>
void TXmlSerializer<Output>::PutAscii(std::string_view ascii) {
    AppendAscii(m_out, ascii);
}

template <class Output>
void TXmlSerializer<Output>::PutUnits(const char16_t* units, size_t count) {
    ForEachRun(
        std::u16string_view(units, count), IsPlainAscii, [&](std::u16string_view run) { AppendAsciiRun(m_out, run); },
        [&](char32_t cp) { AppendTo(m_out, cp); });
}

template <class Output>
void TXmlSerializer<Output>::PutEscaped(std::u16string_view text, bool inAttribute) {
    const auto needsNoEscape = [](char16_t unit) {
        return IsPlainAscii(unit) && unit != u'<' && unit != u'>' && unit != u'&' && unit != u'"';
    };
    const auto plainRun = [&](std::u16string_view run) { AppendAsciiRun(m_out, run); };
    ForEachRun(text, needsNoEscape, plainRun, [&](char32_t cp) {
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
