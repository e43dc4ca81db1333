/*
 * Keeps one map by the name as written and, if asked for, a second by its lowercase form, both
 * giving positions in a list that the caller owns.
 */
#include "import/package/name_index.h"

#include "core/values/wide_string.h"

namespace flt::imp {
namespace {

std::u16string Folded(std::u16string_view name) {
    std::u16string key(name);
    MakeLowerAscii(key);
    return key;
}

}  // namespace

void CNameIndex::Add(std::u16string_view name, size_t position) {
    // try_emplace leaves an existing key alone. After "JPG" at 0 and "jpg" at 2, the exact lookups
    // give 0 and 2, while the folded one gives 0 for both.
    m_exact.try_emplace(std::u16string(name), position);
    if (m_keys == NameKeys::exactAndFolded) m_folded.try_emplace(Folded(name), position);
}

void CNameIndex::Clear() {
    m_exact.clear();
    m_folded.clear();
}

std::optional<size_t> CNameIndex::FindExact(std::u16string_view name) const { return Find(m_exact, name); }

std::optional<size_t> CNameIndex::FindFolded(std::u16string_view name) const {
    if (m_keys != NameKeys::exactAndFolded) return std::nullopt;
    return Find(m_folded, Folded(name));
}

std::optional<size_t> CNameIndex::Find(const Index& index, std::u16string_view key) {
    const auto found = index.find(key);
    if (found == index.end()) return std::nullopt;
    return found->second;
}

}  // namespace flt::imp
