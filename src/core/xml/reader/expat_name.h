// Names as the reader hands them over.
//
// The reader runs without namespace processing, so every element and attribute name arrives as
// the document wrote it: "prefix:local", or "local" alone. The reader has checked that it is an
// XML name, in which a colon may stand anywhere; a qualified name allows one colon at most, with a
// name on either side. The parts are views into the reader's string: valid for the callback only,
// never copied.
#pragma once

#include <optional>
#include <string_view>

namespace flt::xml {

inline constexpr char16_t PREFIX_SEPARATOR = u':';

struct CQualifiedName {
    std::u16string_view prefix;  // empty: none
    std::u16string_view local;
    std::u16string_view qualified;  // the whole name, as written
};

// Splits in one pass over the name. Nothing for a colon first, last or twice; whether the local
// name may start with the unit after the colon is left to the caller.
inline std::optional<CQualifiedName> SplitQualifiedName(const char16_t* name) {
    const char16_t* colon = nullptr;
    const char16_t* end = name;
    for (; *end != 0; ++end) {
        if (*end != PREFIX_SEPARATOR) continue;
        if (colon != nullptr) return std::nullopt;
        colon = end;
    }
    const std::u16string_view qualified(name, static_cast<size_t>(end - name));
    if (colon == nullptr) return CQualifiedName{{}, qualified, qualified};
    const size_t at = static_cast<size_t>(colon - name);
    if (at == 0 || at + 1 == qualified.size()) return std::nullopt;
    return CQualifiedName{qualified.substr(0, at), qualified.substr(at + 1), qualified};
}

}  // namespace flt::xml
