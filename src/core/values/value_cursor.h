// A read position in an attribute value, and the digit runs that the value parsers share.
//
// Attribute values are untrusted: digit runs are accumulated with an overflow check, and only
// the first nine fraction digits count, so that no run of digits can wrap a number or cost more
// than one pass over the text.
#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace flt {

inline constexpr char16_t END_OF_TEXT = 0;  // what Peek answers at the end of the text
inline constexpr int DECIMAL_BASE = 10;
inline constexpr int MAX_FRACTION_DIGITS = 9;  // 10^9 still fits in 32 bits

constexpr bool IsDecimalDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
constexpr uint32_t DigitValue(char16_t unit) { return static_cast<uint32_t>(unit - u'0'); }

// A number as written: integer part and up to nine fraction digits over their scale.
struct DecimalNumber {
    uint64_t integer = 0;
    uint32_t fraction = 0;  // the kept fraction digits as a number
    uint32_t scale = 1;     // 10 to the count of kept fraction digits
    bool hasPoint = false;

    // The nearest integer, halves up (nullopt when it leaves 64 bits).
    std::optional<uint64_t> Rounded() const;
    // The number times factor, summed so that a terminating decimal stays exact where it can.
    double Times(double factor) const;
};

// The integer part of x when it fits in T (NaN and infinities do not).
template <std::integral T>
std::optional<T> TruncateToInteger(double x) {
    // 2^digits: the maximum, rounded up to the power of two above it.
    constexpr double LIMIT = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    const double whole = std::trunc(x);
    const double lowest = std::is_signed_v<T> ? -LIMIT : 0.0;
    if (!(whole >= lowest && whole < LIMIT)) return std::nullopt;
    return static_cast<T>(whole);
}

// x + 0.5 truncated: how the measures round a non-negative magnitude.
template <std::integral T>
std::optional<T> RoundHalfUp(double x) {
    return TruncateToInteger<T>(x + 0.5);
}

// The value when it fits in T.
template <std::integral T, std::integral From>
std::optional<T> FitInto(std::optional<From> value) {
    if (!value || !std::in_range<T>(*value)) return std::nullopt;
    return static_cast<T>(*value);
}

class CValueCursor {
public:
    explicit CValueCursor(std::u16string_view text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    char16_t Peek() const { return AtEnd() ? END_OF_TEXT : m_text[m_pos]; }
    char16_t PeekAt(size_t ahead) const;
    std::u16string_view Rest() const { return m_text.substr(m_pos); }

    // Steps over `unit` when it comes next.
    bool Take(char16_t unit);
    void Skip(size_t count);
    void SkipWhile(char16_t unit);

    // At least one decimal digit, accumulated; false when there is none or the value leaves
    // 64 bits (the cursor then stands after the digits either way).
    bool TakeDigits(uint64_t& value);
    // Fraction digits after a point: the first nine are kept, later ones are read and ignored.
    // Answers how many digits there were.
    size_t TakeFraction(DecimalNumber& number);
    // Digits, optionally '.' and at least one digit: the syntax of xsd:decimal without sign.
    bool TakeDecimal(DecimalNumber& number);

private:
    std::u16string_view m_text;
    size_t m_pos = 0;
};

}  // namespace flt
