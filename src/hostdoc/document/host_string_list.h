// A string list as a host stores it: NUL-terminated UTF-16 strings back to back, the i-th known
// by index i. Unlike a string pool it keeps every string where it stands, empty or repeated.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace flt {

class CHostStringList {
public:
    // Replaces the list by count strings read from the bytes; a string without its terminator
    // inside them raises CError with the code given.
    void Read(std::span<const uint8_t> bytes, uint32_t count, int32_t code);
    void Clear() noexcept;

    uint32_t Count() const noexcept { return static_cast<uint32_t>(m_ends.size()); }
    // Empty for 0 and for an index beyond the list.
    std::u16string_view At(uint32_t index) const noexcept;

private:
    std::u16string m_units;        // all strings without their terminators
    std::vector<uint32_t> m_ends;  // where each ends in m_units
};

}  // namespace flt
