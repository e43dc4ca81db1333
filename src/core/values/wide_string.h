// Small operations on UTF-16 text that the vocabularies of the formats need: ASCII case folding
// (names in the formats are ASCII; folding anything else would depend on the locale), trimming
// and unit replacement.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace flt {

constexpr char16_t ToLowerAsciiChar(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
}
constexpr char16_t ToUpperAsciiChar(char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - (u'a' - u'A')) : unit;
}

// Equal in their first `count` units, A-Z read as a-z; a text that ends before `count` must end
// where the other does.
bool EqualNoCaseN(std::u16string_view a, std::u16string_view b, size_t count);
bool EqualNoCase(std::u16string_view a, std::u16string_view b);

// In place; answer whether any unit changed.
bool MakeLowerAscii(std::span<char16_t> text);

// Without leading and trailing U+0020 (other blanks stay).
std::u16string_view TrimSpaces(std::u16string_view text);

void ReplaceChar(std::span<char16_t> text, char16_t from, char16_t to);
inline void CommasToTabs(std::span<char16_t> text) { ReplaceChar(text, u',', u'\t'); }
inline void TabsToCommas(std::span<char16_t> text) { ReplaceChar(text, u'\t', u','); }

// The last position of a range given by its first position and length (positions are
// inclusive); an empty range ends where it starts.
constexpr int64_t RangeLastPosition(int64_t start, int64_t length) { return length == 0 ? start : start + length - 1; }

}  // namespace flt
