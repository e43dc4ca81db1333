// Conversions between the filter's UTF-16 text and UTF-8 bytes (part names, package XML).
//
// Both directions are strict: an unpaired surrogate in UTF-16, or UTF-8 that is not well-formed
// (overlong forms, encoded surrogates, values above U+10FFFF, truncated or stray sequences),
// gives no result rather than a guess, so that a name never silently turns into another.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace flt {

inline constexpr char32_t HIGH_SURROGATE_FIRST = 0xD800;
inline constexpr char32_t LOW_SURROGATE_FIRST = 0xDC00;
inline constexpr char32_t SURROGATE_LAST = 0xDFFF;

// The two halves of a UTF-16 surrogate pair; a code point may be passed as well.
constexpr bool IsHighSurrogate(char32_t unit) { return unit >= HIGH_SURROGATE_FIRST && unit < LOW_SURROGATE_FIRST; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= LOW_SURROGATE_FIRST && unit <= SURROGATE_LAST; }

std::optional<std::string> Utf16ToUtf8(std::u16string_view text);
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);

}  // namespace flt
