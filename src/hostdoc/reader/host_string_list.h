// A list of host strings known by their 1-based position: the string list of a text block or of
// the document data, to which name indexes in host records point.
//
// Unlike a string pool it keeps every string where it stands, empty ones and repeats included,
// so that index i always names the i-th stored string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hostdoc/format/block_layout.h"

namespace flt {

class CHostStringList {
public:
    // Replaces the list by `count` NUL-terminated UTF-16 strings read from the reader; a string
    // without terminator before the reader's end raises the reader's code.
    void Read(CHostReader& reader, uint32_t count);
    void Clear() noexcept;

    uint32_t Count() const noexcept { return static_cast<uint32_t>(m_starts.size()); }
    // Empty for 0 and for an index beyond the list.
    std::u16string_view At(uint32_t index) const noexcept;

private:
    std::u16string m_units;         // every string followed by its terminator
    std::vector<size_t> m_starts;  // where each string begins in m_units
};

}  // namespace flt
