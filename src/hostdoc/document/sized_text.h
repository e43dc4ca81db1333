// Strings whose byte size, terminator included, the host keeps in a 16-bit field: the title and
// location of the document data and the names of the style sheet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace flt {

// 2 x 32,766 + 2 is the largest even size a 16-bit field holds.
inline constexpr size_t MAX_SIZED_TEXT_UNITS = 32766;

// The text, cut to MAX_SIZED_TEXT_UNITS units where longer, and never between the halves of a
// surrogate pair.
constexpr std::u16string_view CutToSizedText(std::u16string_view text) {
    if (text.size() <= MAX_SIZED_TEXT_UNITS) return text;
    size_t units = MAX_SIZED_TEXT_UNITS;
    const char16_t last = text[units - 1];
    if (last >= u'\xD800' && last <= u'\xDBFF') --units;  // a high surrogate whose partner would go
    return text.substr(0, units);
}

// The stored size of text already cut: its units and a terminator.
constexpr uint16_t SizedTextBytes(std::u16string_view cut) {
    return static_cast<uint16_t>(sizeof(char16_t) * (cut.size() + 1));
}

}  // namespace flt
