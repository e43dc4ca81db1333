// A pool of unique UTF-16 strings, each known by its 1-based index in the order it was added:
// bookmark names, object names and the string list of the host document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace flt {

class CStringPool {
public:
    CStringPool() = default;
    CStringPool(const CStringPool& other);
    CStringPool& operator=(const CStringPool& other);
    CStringPool(CStringPool&&) noexcept = default;
    CStringPool& operator=(CStringPool&&) noexcept = default;

    // The index of an equal string (compared unit by unit, case-sensitive), or of the string
    // just appended; 0 for an empty string, which is never added.
    uint32_t FindOrAdd(std::u16string_view text);
    // The index of an equal string; 0 when there is none.
    uint32_t Find(std::u16string_view text) const;
    // The string of an index; empty for 0 and for an index beyond the pool.
    std::u16string_view At(uint32_t index) const;

    uint32_t Count() const { return static_cast<uint32_t>(m_byIndex.size()); }
    // The size of all strings as the host stores them: two bytes a unit and a terminator each.
    uint64_t ByteSize() const { return m_byteSize; }

    void Clear();
    // Empties the pool and adds "." as entry 1.
    void ResetToDot();

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
    };
    // Keys are the strings; map nodes never move, so m_byIndex may point at their keys.
    std::unordered_map<std::u16string, uint32_t, Hash, std::equal_to<>> m_indexByText;
    std::vector<const std::u16string*> m_byIndex;
    uint64_t m_byteSize = 0;
};

}  // namespace flt
