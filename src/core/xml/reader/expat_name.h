// Names as the reader hands them over.
//
// With namespace processing on, every element and attribute name arrives as one string: the
// namespace URI, the separator, the local name, the separator and the prefix, or the bare local
// name when it has no namespace. The separator is U+FFFF, which no XML document can contain, so
// no URI can be mistaken for a name. The parts are views into the reader's string: valid for
// the callback only, never copied.
#pragma once

#include <string_view>

namespace flt::xml {

inline constexpr char16_t NAME_SEPARATOR = u'\uFFFF';

struct CSplitName {
    std::u16string_view uri;  // empty: no namespace
    std::u16string_view local;
    std::u16string_view prefix;  // empty: none (an unprefixed name, or one in no namespace)
};

inline CSplitName SplitName(std::u16string_view name) {
    const size_t first = name.find(NAME_SEPARATOR);
    if (first == std::u16string_view::npos) return CSplitName{{}, name, {}};
    const std::u16string_view rest = name.substr(first + 1);
    const size_t second = rest.find(NAME_SEPARATOR);
    if (second == std::u16string_view::npos) return CSplitName{name.substr(0, first), rest, {}};
    return CSplitName{name.substr(0, first), rest.substr(0, second), rest.substr(second + 1)};
}

}  // namespace flt::xml
