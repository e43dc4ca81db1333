/*
 * Turns digit strings into integers and scales integers by a ratio. The signed parsers collect an
 * unsigned magnitude, check it and apply the sign last; the narrower ones run the 64-bit parser
 * and then test the range. Strings with a fixed count of digits share one loop that is given a
 * function for the value of a digit. WcsToInt has its own loop because it must answer for every
 * text. The functions keep no state between calls.
 */
#include "core/values/integers.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/values/value_cursor.h"

namespace flt {
namespace {

// Below this limit both the value and its negation fit int64_t; the price is that -2^63 itself is
// refused.
constexpr uint64_t INT64_MAGNITUDE_LIMIT = uint64_t{1} << 63;  // |value| must stay below it
constexpr uint64_t UINT32_LIMIT = std::numeric_limits<uint32_t>::max();
// Factors below 2^31 give a product below 2^62, so neither it nor a doubled remainder can
// overflow.
constexpr int64_t MULDIV_EXACT_LIMIT = int64_t{1} << 31;
constexpr int HEX_LETTER_OFFSET = 10;
constexpr uint32_t SHORT_HEX_WIDEN = 0x11;  // F -> FF
constexpr int BITS_PER_HEX_DIGIT = 4;
constexpr int BITS_PER_BYTE = 8;
// Each digit limit times its bits per digit is 32, so the shifts never push a digit out of the
// result.
constexpr size_t MAX_HEX_DIGITS = 8;
constexpr size_t MAX_SHORT_HEX_DIGITS = 4;
constexpr size_t MAX_BINARY_DIGITS = 32;

int HexDigitValue(char16_t unit) {
    if (IsDecimalDigit(unit)) return static_cast<int>(DigitValue(unit));
    if (unit >= u'a' && unit <= u'f') return unit - u'a' + HEX_LETTER_OFFSET;
    if (unit >= u'A' && unit <= u'F') return unit - u'A' + HEX_LETTER_OFFSET;
    return -1;
}

// Digits of one base through a per-unit value function: shared by the three digit-string forms.
template <class DigitOf>
std::optional<uint32_t> ParseDigitString(std::u16string_view text, size_t count, size_t maxCount, int bitsPerDigit,
                                         DigitOf digitOf) {
    // The length test must precede the loop, since substr would quietly give fewer units than
    // asked for.
    if (count < 1 || count > maxCount || text.size() < count) return std::nullopt;
    uint32_t value = 0;
    for (const char16_t unit : text.substr(0, count)) {
        const int digit = digitOf(unit);
        if (digit < 0) return std::nullopt;
        value = value << bitsPerDigit | static_cast<uint32_t>(digit);
    }
    return value;
}

// Division truncates toward zero, so a remainder of half the divisor or more moves the quotient
// one step away from zero: 7 / 2 gives 4 and -7 / 2 gives -4. The direction comes from the
// operands because the quotient may be 0, as in -1 / 2, which gives -1. The denominator must not
// be 0.
int64_t RoundedQuotient(int64_t numerator, int64_t denominator) {
    const int64_t quotient = numerator / denominator;
    const int64_t remainder = numerator % denominator;
    if (2 * std::abs(remainder) < std::abs(denominator)) return quotient;
    return (numerator < 0) != (denominator < 0) ? quotient - 1 : quotient + 1;
}

}  // namespace

std::optional<int64_t> ParseInt64(std::u16string_view text) {
    CValueCursor cursor(text);
    const bool negative = cursor.Take(u'-');
    if (!negative) cursor.Take(u'+');
    uint64_t magnitude = 0;
    if (!cursor.TakeDigits(magnitude) || !cursor.AtEnd() || magnitude >= INT64_MAGNITUDE_LIMIT) {
        return std::nullopt;
    }
    const auto value = static_cast<int64_t>(magnitude);
    return negative ? -value : value;
}

std::optional<int32_t> ParseInt32(std::u16string_view text) { return FitInto<int32_t>(ParseInt64(text)); }
std::optional<int8_t> ParseInt8(std::u16string_view text) { return FitInto<int8_t>(ParseInt64(text)); }
// A minus sign is refused only through the range, so "-0" reads as 0; ParseUnsignedDecimal takes
// no minus at all.
std::optional<uint32_t> ParseUInt32(std::u16string_view text) { return FitInto<uint32_t>(ParseInt64(text)); }

std::optional<uint32_t> ParseUnsignedDecimal(std::u16string_view text) {
    CValueCursor cursor(text);
    cursor.Take(u'+');
    uint64_t value = 0;
    if (!cursor.TakeDigits(value) || !cursor.AtEnd() || value > UINT32_LIMIT) return std::nullopt;
    return static_cast<uint32_t>(value);
}

int32_t WcsToInt(std::u16string_view text, OnOverflow overflow) {
    CValueCursor cursor(text);
    while (cursor.Take(u' ') || cursor.Take(u'\t')) {}
    const bool negative = cursor.Take(u'-');
    if (!negative) cursor.Take(u'+');
    uint64_t magnitude = 0;
    for (; IsDecimalDigit(cursor.Peek()); cursor.Skip(1)) {
        magnitude = magnitude * DECIMAL_BASE + DigitValue(cursor.Peek());
        // Checked after each digit, so the magnitude stays far below 64 bits however long the text
        // is.
        if (magnitude > UINT32_LIMIT) {
            if (overflow == OnOverflow::minusOne) return -1;
            return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
        }
    }
    const int64_t value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    // Magnitudes from 2^31 to 2^32 - 1 pass the loop's check and still need holding to the signed
    // range.
    if (overflow == OnOverflow::saturate) {
        if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
        if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    }
    // Reached with minusOne, this keeps the low 32 bits: "3000000000" gives -1294967296.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

int64_t MulDiv64(int64_t a, int64_t b, int64_t c) {
    // Also keeps a zero divisor away from both divisions below.
    if (a == 0 || b == 0 || c == 0) return 0;
    const auto small = [](int64_t x) { return x > -MULDIV_EXACT_LIMIT && x < MULDIV_EXACT_LIMIT; };
    if (small(a) && small(b) && small(c)) return RoundedQuotient(a * b, c);
    const long double exact = static_cast<long double>(a) * static_cast<long double>(b) / static_cast<long double>(c);
    // std::round takes halves away from zero, as RoundedQuotient does, so both paths round alike.
    const long double rounded = std::round(exact);
    constexpr auto LIMIT = static_cast<long double>(INT64_MAGNITUDE_LIMIT);
    // The limits come before the cast because converting a value outside int64_t is undefined;
    // 2^63 itself no longer fits.
    if (!(rounded < LIMIT)) return std::numeric_limits<int64_t>::max();
    if (!(rounded > -LIMIT)) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(rounded);
}

std::optional<uint32_t> ParseHexDigits(std::u16string_view text, size_t count) {
    return ParseDigitString(text, count, MAX_HEX_DIGITS, BITS_PER_HEX_DIGIT, HexDigitValue);
}

std::optional<uint32_t> ParseShortHexDigits(std::u16string_view text, size_t count) {
    const auto widened = [](char16_t unit) {
        const int digit = HexDigitValue(unit);
        // Multiplying by 0x11 repeats the digit in both halves of a byte, so "1C" becomes 0x11CC.
        return digit < 0 ? -1 : digit * static_cast<int>(SHORT_HEX_WIDEN);
    };
    return ParseDigitString(text, count, MAX_SHORT_HEX_DIGITS, BITS_PER_BYTE, widened);
}

std::optional<uint32_t> ParseBinaryDigits(std::u16string_view text, size_t count) {
    const auto bit = [](char16_t unit) { return unit == u'0' ? 0 : unit == u'1' ? 1 : -1; };
    return ParseDigitString(text, count, MAX_BINARY_DIGITS, 1, bit);
}

}  // namespace flt
