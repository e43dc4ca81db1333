// The encoding step under the serialiser: UTF-16 text into UTF-8 or UTF-16 markup, each ASCII
// character in the form its position asks for, through a block on the stack.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/text/utf.h"

namespace flt::xml {

// True for a UTF-16 unit that may stand in an XML 1.0 document by itself (surrogates are
// judged in pairs).
constexpr bool IsAllowedXmlUnit(char16_t unit) {
    if (unit < 0x20) return unit == u'\t' || unit == u'\n' || unit == u'\r';
    return unit != 0xFFFE && unit != 0xFFFF;
}

namespace encoding {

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

inline constexpr AsciiForms RAW_FORMS = MakeRawForms();
inline constexpr AsciiForms TEXT_FORMS = MakeTextForms();
inline constexpr AsciiForms ATTRIBUTE_FORMS = MakeAttributeForms();

// Writes into a string through a block of its own, so that the string grows once a block rather
// than once a character; the block reaches the string when it fills and on Flush. What is not
// flushed is dropped with the encoder: handing it over could fail for memory, which a destructor
// must not, so every writer flushes when it is done.
template <class Char>
class TBlockEncoder {
public:
    explicit TBlockEncoder(std::basic_string<Char>& out) : m_out(out) {}
    ~TBlockEncoder() = default;
    TBlockEncoder(const TBlockEncoder&) = delete;
    TBlockEncoder& operator=(const TBlockEncoder&) = delete;

    void Flush() {
        m_out.append(m_block.data(), m_used);
        m_used = 0;
    }

    void Mark(char mark) {
        MakeRoom(1);
        m_block[m_used++] = static_cast<Char>(mark);
    }

    // Text already in this encoding.
    void Append(std::basic_string_view<Char> encoded) {
        Flush();
        m_out.append(encoded);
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

}  // namespace encoding
}  // namespace flt::xml
