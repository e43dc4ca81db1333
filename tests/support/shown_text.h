// Host text as a test failure prints it: a NUL (a field or object anchor) as '|', a paragraph
// end as '/', and anything outside ASCII as '?'.
#pragma once

#include <string>
#include <string_view>

namespace flt::test {

inline std::string Shown(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t unit : text) {
        if (unit == 0) {
            out.push_back('|');
        } else if (unit == u'\n') {
            out.push_back('/');
        } else {
            out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
        }
    }
    return out;
}

}  // namespace flt::test
