// A keyed index of names into a list, first entry winning, so that looking a name up gives the
// entry a walk of the list in order would find. Optionally also keyed with A-Z read as a-z.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace flt::imp {

enum class NameKeys : uint8_t { exact, exactAndFolded };

class CNameIndex {
public:
    explicit CNameIndex(NameKeys keys) : m_keys(keys) {}

    // Records `position` for the name unless an earlier entry has it.
    void Add(std::u16string_view name, size_t position);
    void Clear();

    std::optional<size_t> FindExact(std::u16string_view name) const;
    // Only with NameKeys::exactAndFolded; nothing otherwise.
    std::optional<size_t> FindFolded(std::u16string_view name) const;

private:
    using Index = std::map<std::u16string, size_t, std::less<>>;

    static std::optional<size_t> Find(const Index& index, std::u16string_view key);

    NameKeys m_keys;
    Index m_exact;
    Index m_folded;
};

}  // namespace flt::imp
