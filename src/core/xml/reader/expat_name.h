// Names as the reader hands them over.
//
// The reader runs without namespace processing, so every element and attribute name arrives as
// the document wrote it: "prefix:local", or "local" alone. The reader has checked that it is an
// XML name, in which a colon may stand anywhere; a qualified name allows one colon at most, with a
// name on either side. The parts are views into the reader's string: valid for the callback only,
// never copied.
#pragma once

#include <string_view>

namespace flt::xml {

inline constexpr char16_t PREFIX_SEPARATOR = u':';

struct CQualifiedName {
    std::u16string_view prefix;  // empty: none
    std::u16string_view local;
    std::u16string_view qualified;  // the whole name, as written
};

// Splits in one pass over the name; false for a colon first, last or twice. Whether the local
// name may start with the unit after the colon is left to the caller.
inline bool SplitQualifiedName(const char16_t* name, CQualifiedName& out) {
    const char16_t* colon = nullptr;
    const char16_t* end = name;
    for (; *end != 0; ++end) {
        if (*end != PREFIX_SEPARATOR) continue;
        if (colon != nullptr) return false;
        colon = end;
    }
    out.qualified = std::u16string_view(name, static_cast<size_t>(end - name));
    if (colon == nullptr) {
        out.prefix = {};
        out.local = out.qualified;
        return true;
    }
    if (colon == name || colon + 1 == end) return false;
    out.prefix = std::u16string_view(name, static_cast<size_t>(colon - name));
    out.local = std::u16string_view(colon + 1, static_cast<size_t>(end - colon - 1));
    return true;
}

}  // namespace flt::xml
