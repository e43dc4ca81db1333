// ASCII character classes and decimal and hexadecimal output for UTF-16 text.
//
// The formats handled here (dates, URIs, bookmark names, charset names) are defined over ASCII,
// so these tests never consult a locale: a letter outside a-z and A-Z is no letter here. Case
// folding is in core/values/wide_string.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flt {

inline constexpr uint32_t DECIMAL_BASE = 10;

constexpr bool IsAsciiDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
constexpr bool IsAsciiLower(char16_t unit) { return unit >= u'a' && unit <= u'z'; }
constexpr bool IsAsciiUpper(char16_t unit) { return unit >= u'A' && unit <= u'Z'; }
constexpr bool IsAsciiLetter(char16_t unit) { return IsAsciiLower(unit) || IsAsciiUpper(unit); }
constexpr bool IsAsciiAlnum(char16_t unit) { return IsAsciiLetter(unit) || IsAsciiDigit(unit); }

constexpr bool IsHexDigit(char16_t unit) {
    return IsAsciiDigit(unit) || (unit >= u'a' && unit <= u'f') || (unit >= u'A' && unit <= u'F');
}

// The value of a hexadecimal digit; nothing for any other unit.
constexpr std::optional<uint8_t> HexDigitValue(char16_t unit) {
    constexpr uint8_t TEN = 10;
    if (IsAsciiDigit(unit)) return static_cast<uint8_t>(unit - u'0');
    if (unit >= u'a' && unit <= u'f') return static_cast<uint8_t>(unit - u'a' + TEN);
    if (unit >= u'A' && unit <= u'F') return static_cast<uint8_t>(unit - u'A' + TEN);
    return std::nullopt;
}

// Appends the low `digits` hexadecimal digits of `value`, upper case, leading zeros kept.
inline void AppendHex(std::u16string& out, uint32_t value, unsigned digits) {
    constexpr std::u16string_view HEX_DIGITS = u"0123456789ABCDEF";
    constexpr unsigned BITS_PER_DIGIT = 4;
    constexpr uint32_t DIGIT_MASK = 0xF;
    for (unsigned digit = digits; digit-- > 0;) out += HEX_DIGITS[(value >> (digit * BITS_PER_DIGIT)) & DIGIT_MASK];
}

// Appends `value` in decimal, with leading zeros up to `minDigits` digits.
inline void AppendDecimal(std::u16string& out, uint64_t value, size_t minDigits = 1) {
    constexpr size_t MAX_DIGITS = 20;  // 2^64 has 20 decimal digits
    char16_t digits[MAX_DIGITS];
    size_t count = 0;
    do {
        digits[MAX_DIGITS - 1 - count] = static_cast<char16_t>(u'0' + value % DECIMAL_BASE);
        value /= DECIMAL_BASE;
        ++count;
    } while (value != 0);
    for (size_t pad = count; pad < minDigits; ++pad) out.push_back(u'0');
    out.append(digits + (MAX_DIGITS - count), count);
}

}  // namespace flt
