#include "core/values/wide_string.h"

#include <algorithm>

namespace flt {
namespace {

template <class Map>
bool MapUnits(std::span<char16_t> text, Map map) {
    bool changed = false;
    for (char16_t& unit : text) {
        const char16_t mapped = map(unit);
        changed = changed || mapped != unit;
        unit = mapped;
    }
    return changed;
}

}  // namespace

bool EqualNoCaseN(std::u16string_view a, std::u16string_view b, size_t count) {
    const std::u16string_view headA = a.substr(0, std::min(count, a.size()));
    const std::u16string_view headB = b.substr(0, std::min(count, b.size()));
    return std::ranges::equal(headA, headB, {}, ToLowerAsciiChar, ToLowerAsciiChar);
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && EqualNoCaseN(a, b, a.size());
}

bool MakeLowerAscii(std::span<char16_t> text) { return MapUnits(text, ToLowerAsciiChar); }

std::u16string_view TrimSpaces(std::u16string_view text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

void ReplaceChar(std::span<char16_t> text, char16_t from, char16_t to) { std::ranges::replace(text, from, to); }

}  // namespace flt
