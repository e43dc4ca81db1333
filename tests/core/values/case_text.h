// Names a table row in a failure message: the value text, with units beyond ASCII as \uXXXX.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace flt::test {

inline std::string CaseText(std::u16string_view text) {
    std::string out = "\"";
    for (const char16_t unit : text) {
        if (unit >= 0x20 && unit < 0x7F) {
            out += static_cast<char>(unit);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(unit));
            out += escaped;
        }
    }
    return out + "\"";
}

}  // namespace flt::test
