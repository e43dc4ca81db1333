// Integers and digit strings of attribute values.
//
// Every parser answers std::nullopt when the text is not a value of its type or the value does
// not fit; the caller states the value it uses then (`ParseInt32(text).value_or(0)` is the
// stated default of most attributes). Nothing here throws or allocates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace flt {

// Optional '+' or '-', then decimal digits and nothing else; the magnitude stays below 2^63.
std::optional<int64_t> ParseInt64(std::u16string_view text);
std::optional<int32_t> ParseInt32(std::u16string_view text);
std::optional<int8_t> ParseInt8(std::u16string_view text);
std::optional<uint32_t> ParseUInt32(std::u16string_view text);
// Optional '+', then decimal digits and nothing else, up to 4294967295.
std::optional<uint32_t> ParseUnsignedDecimal(std::u16string_view text);

enum class OnOverflow : uint8_t {
    minusOne,  // a magnitude beyond 32 unsigned bits gives -1; others keep their low 32 bits
    saturate,  // beyond the range of int32_t gives INT_MIN or INT_MAX
};

// A prefix parse that always answers: blanks and TABs skipped, an optional sign, then digits up
// to the first non-digit; no digits give 0.
int32_t WcsToInt(std::u16string_view text, OnOverflow overflow);
inline int32_t ParseIntValue(std::u16string_view text) { return WcsToInt(text, OnOverflow::minusOne); }

// a * b / c rounded to nearest, halves away from zero; 0 when any operand is 0. Operands of
// 31 bits are exact; larger ones go through extended floating point and the result is held
// to the range of int64_t.
int64_t MulDiv64(int64_t a, int64_t b, int64_t c);

// The first `count` units as digits, most significant first; units after them are ignored.
// nullopt when the text is shorter, a used unit is no digit of the base, or the count is
// outside the range given.
std::optional<uint32_t> ParseHexDigits(std::u16string_view text, size_t count);       // 1..8
std::optional<uint32_t> ParseShortHexDigits(std::u16string_view text, size_t count);  // 1..4, F0A -> FF00AA
std::optional<uint32_t> ParseBinaryDigits(std::u16string_view text, size_t count);    // 1..32

}  // namespace flt
