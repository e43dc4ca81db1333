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

// The next separator or the terminator. The separator is the largest unit and the terminator
// the smallest, so adding one folds both tests into one: every unit of every name passes here.
inline const char16_t* FindNameBoundary(const char16_t* from) {
    while (static_cast<char16_t>(*from + 1) > 1) ++from;
    return from;
}

// The same for the reader's terminated string, in one pass: every element and attribute name
// comes this way. A separator after the second belongs to the prefix, as above.
inline CSplitName SplitName(const char16_t* name) {
    const auto view = [](const char16_t* from, const char16_t* to) {
        return std::u16string_view(from, static_cast<size_t>(to - from));
    };
    const char16_t* first = FindNameBoundary(name);
    if (*first == 0) return CSplitName{{}, view(name, first), {}};
    const char16_t* second = FindNameBoundary(first + 1);
    if (*second == 0) return CSplitName{view(name, first), view(first + 1, second), {}};
    const char16_t* end = second + 1;
    while (*end != 0) ++end;
    return CSplitName{view(name, first), view(first + 1, second), view(second + 1, end)};
}

}  // namespace flt::xml
