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

// The same for the reader's terminated string, in one pass: every element and attribute name
// comes this way.
inline CSplitName SplitName(const char16_t* name) {
    const char16_t* first = nullptr;
    const char16_t* second = nullptr;
    const char16_t* end = name;
    for (; *end != 0; ++end) {
        if (*end != NAME_SEPARATOR || second != nullptr) continue;
        (first == nullptr ? first : second) = end;
    }
    const auto view = [](const char16_t* from, const char16_t* to) {
        return std::u16string_view(from, static_cast<size_t>(to - from));
    };
    if (first == nullptr) return CSplitName{{}, view(name, end), {}};
    if (second == nullptr) return CSplitName{view(name, first), view(first + 1, end), {}};
    return CSplitName{view(name, first), view(first + 1, second), view(second + 1, end)};
}

}  // namespace flt::xml
