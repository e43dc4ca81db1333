// Serialised XML as text, for tests that look for a run of markup in a part.
#pragma once

#include <string>
#include <string_view>

namespace flt::test {

// The markup without the line breaks and tabs the serialiser puts between tags, so that a check
// holds however the part is indented. Text inside elements is left as it is.
inline std::string WithoutIndentation(std::string_view xml) {
    std::string out;
    out.reserve(xml.size());
    for (size_t i = 0; i < xml.size(); ++i) {
        if (xml[i] == '\n' && !out.empty() && out.back() == '>') {
            size_t next = i + 1;
            while (next < xml.size() && xml[next] == '\t') ++next;
            if (next < xml.size() && xml[next] == '<') {
                i = next - 1;
                continue;
            }
        }
        out.push_back(xml[i]);
    }
    return out;
}

}  // namespace flt::test
