#include "core/xml/xml_serializer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace flt::xml {
namespace {

constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

constexpr char16_t FIRST_NON_ASCII = 0x80;
constexpr char16_t FIRST_THREE_BYTE = 0x800;
constexpr char16_t FIRST_FORBIDDEN_NONCHARACTER = 0xFFFE;

// How each ASCII unit is written in one position of the markup.
struct AsciiForms {
    enum Kind : uint8_t { itself, dropped, escaped };
    std::array<Kind, FIRST_NON_ASCII> kind{};
    std::array<std::string_view, FIRST_NON_ASCII> escape{};
};

// Names and markup: every unit that XML allows, as it stands.
constexpr AsciiForms MakeRawForms() {
    AsciiForms forms;
    for (char16_t unit = 0; unit < FIRST_NON_ASCII; ++unit) {
        forms.kind[unit] = IsAllowedXmlUnit(unit) ? AsciiForms::itself : AsciiForms::dropped;
    }
    return forms;
}

constexpr AsciiForms WithEscape(AsciiForms forms, char16_t unit, std::string_view escape) {
    forms.kind[unit] = AsciiForms::escaped;
    forms.escape[unit] = escape;
    return forms;
}

constexpr AsciiForms MakeTextForms() {
    AsciiForms forms = MakeRawForms();
    forms = WithEscape(forms, u'<', "&lt;");
    forms = WithEscape(forms, u'>', "&gt;");
    forms = WithEscape(forms, u'&', "&amp;");
    // A reader would turn a CR in text into a line end.
    return WithEscape(forms, u'\r', "&#13;");
}

// Line ends and tabs in attribute values would be normalised away by a reader.
constexpr AsciiForms MakeAttributeForms() {
    AsciiForms forms = MakeTextForms();
    forms = WithEscape(forms, u'"', "&quot;");
    forms = WithEscape(forms, u'\n', "&#10;");
    return WithEscape(forms, u'\t', "&#9;");
}

constexpr AsciiForms RAW_FORMS = MakeRawForms();
constexpr AsciiForms TEXT_FORMS = MakeTextForms();
constexpr AsciiForms ATTRIBUTE_FORMS = MakeAttributeForms();

// Writes into a string through a block on the stack, so that the string grows once a block
// rather than once a character; the block reaches the string when the encoder goes.
template <class Char>
class TBlockEncoder {
public:
    explicit TBlockEncoder(std::basic_string<Char>& out) : m_out(out) {}
    ~TBlockEncoder() { Flush(); }
    TBlockEncoder(const TBlockEncoder&) = delete;
    TBlockEncoder& operator=(const TBlockEncoder&) = delete;

    void Mark(char mark) {
        MakeRoom(1);
        m_block[m_used++] = static_cast<Char>(mark);
    }

    void Ascii(std::string_view ascii) {
        for (const char mark : ascii) Mark(mark);
    }

    // `text` with each ASCII unit in its form, other units in this encoding, a surrogate pair
    // whole and whatever XML forbids left out.
    void Units(std::u16string_view text, const AsciiForms& forms) {
        const char16_t* in = text.data();
        const char16_t* const end = in + text.size();
        while (in != end) {
            // As many units as surely fit: names and values in one go, long text a block at a time.
            const size_t count = std::min(static_cast<size_t>(end - in), MOST_UNITS_AT_ONCE);
            MakeRoom(count * MAX_UNIT_LENGTH);
            in = Encode(in, in + count, end, forms);
        }
    }

private:
    static constexpr size_t BLOCK_LENGTH = 1024;
    // The longest that one unit or pair can become: "&quot;".
    static constexpr size_t MAX_UNIT_LENGTH = 6;
    static constexpr size_t MOST_UNITS_AT_ONCE = BLOCK_LENGTH / MAX_UNIT_LENGTH;

    // Writes [in, stop) into the block, which has room for it; a pair may take one unit past
    // `stop`, never past `end`. Answers where it stopped. The block is written through a local
    // pointer: a store through a character pointer could change any member, so each member
    // would be read again after it.
    const char16_t* Encode(const char16_t* in, const char16_t* stop, const char16_t* end, const AsciiForms& forms) {
        Char* out = m_block.data() + m_used;
        while (in < stop) {
            const char16_t unit = *in++;
            if (unit < FIRST_NON_ASCII) {
                const AsciiForms::Kind kind = forms.kind[unit];
                if (kind == AsciiForms::itself) {
                    *out++ = static_cast<Char>(unit);
                } else if (kind == AsciiForms::escaped) {
                    for (const char mark : forms.escape[unit]) *out++ = static_cast<Char>(mark);
                }
            } else if (IsHighSurrogate(unit)) {
                if (in != end && IsLowSurrogate(*in)) out = PutPair(out, unit, *in++);
            } else if (!IsLowSurrogate(unit) && unit < FIRST_FORBIDDEN_NONCHARACTER) {
                out = PutBmp(out, unit);
            }
        }
        m_used = static_cast<size_t>(out - m_block.data());
        return in;
    }

    void MakeRoom(size_t length) {
        if (m_used + length > BLOCK_LENGTH) Flush();
    }

    void Flush() {
        m_out.append(m_block.data(), m_used);
        m_used = 0;
    }

    static Char* PutBmp(Char* out, char16_t unit) {
        if constexpr (std::is_same_v<Char, char16_t>) {
            *out++ = unit;
        } else if (unit < FIRST_THREE_BYTE) {
            *out++ = static_cast<Char>(0xC0 | (unit >> 6));
            *out++ = static_cast<Char>(0x80 | (unit & 0x3F));
        } else {
            *out++ = static_cast<Char>(0xE0 | (unit >> 12));
            *out++ = static_cast<Char>(0x80 | ((unit >> 6) & 0x3F));
            *out++ = static_cast<Char>(0x80 | (unit & 0x3F));
        }
        return out;
    }

    static Char* PutPair(Char* out, char16_t high, char16_t low) {
        if constexpr (std::is_same_v<Char, char16_t>) {
            *out++ = high;
            *out++ = low;
        } else {
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (low - 0xDC00);
            *out++ = static_cast<Char>(0xF0 | (cp >> 18));
            *out++ = static_cast<Char>(0x80 | ((cp >> 12) & 0x3F));
            *out++ = static_cast<Char>(0x80 | ((cp >> 6) & 0x3F));
            *out++ = static_cast<Char>(0x80 | (cp & 0x3F));
        }
        return out;
    }

    std::basic_string<Char>& m_out;
    std::array<Char, BLOCK_LENGTH> m_block;
    size_t m_used = 0;
};

template <class Output>
using TEncoderOf = TBlockEncoder<typename Output::value_type>;

// "prefix:localName", or the local name alone.
template <class Encoder>
void PutName(Encoder& put, std::u16string_view prefix, std::u16string_view localName) {
    if (!prefix.empty()) {
        put.Units(prefix, RAW_FORMS);
        put.Mark(':');
    }
    put.Units(localName, RAW_FORMS);
}

}  // namespace

std::u16string SanitizeXmlText(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    AppendSanitizedXmlText(out, text);
    return out;
}

void AppendSanitizedXmlText(std::u16string& out, std::u16string_view text) {
    TBlockEncoder<char16_t>(out).Units(text, RAW_FORMS);
}

template <class Output>
void TXmlSerializer<Output>::Declaration() {
    TEncoderOf<Output>(m_out).Ascii("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
}

template <class Output>
void TXmlSerializer<Output>::StartElement(std::u16string_view prefix, std::u16string_view localName) {
    TEncoderOf<Output> put(m_out);
    if (m_startTagOpen) put.Mark('>');
    put.Mark('<');
    PutName(put, prefix, localName);
    m_startTagOpen = true;
}

template <class Output>
void TXmlSerializer<Output>::Attribute(std::u16string_view prefix, std::u16string_view localName,
                                       std::u16string_view value) {
    TEncoderOf<Output> put(m_out);
    put.Mark(' ');
    PutName(put, prefix, localName);
    put.Ascii("=\"");
    put.Units(value, ATTRIBUTE_FORMS);
    put.Mark('"');
}

template <class Output>
void TXmlSerializer<Output>::Text(std::u16string_view text) {
    TEncoderOf<Output> put(m_out);
    if (m_startTagOpen) put.Mark('>');
    m_startTagOpen = false;
    put.Units(text, TEXT_FORMS);
}

template <class Output>
void TXmlSerializer<Output>::EndElement(std::u16string_view prefix, std::u16string_view localName) {
    TEncoderOf<Output> put(m_out);
    if (m_startTagOpen) {
        put.Ascii("/>");
        m_startTagOpen = false;
        return;
    }
    put.Ascii("</");
    PutName(put, prefix, localName);
    put.Mark('>');
}

template <class Output>
void TXmlSerializer<Output>::Raw(std::u16string_view markup) {
    TEncoderOf<Output> put(m_out);
    if (m_startTagOpen) put.Mark('>');
    m_startTagOpen = false;
    put.Units(markup, RAW_FORMS);
}

template <class Output>
void TXmlSerializer<Output>::Append(Encoded content) {
    CloseStartTag();
    m_out.append(content);
}

template <class Output>
void TXmlSerializer<Output>::CloseStartTag() {
    if (m_startTagOpen) {
        m_out.push_back('>');
        m_startTagOpen = false;
    }
}

template class TXmlSerializer<std::string>;
template class TXmlSerializer<std::u16string>;

}  // namespace flt::xml
