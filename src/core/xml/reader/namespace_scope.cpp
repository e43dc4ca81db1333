/*
 * Declarations form a stack in one array, linked by index, and a map leads from each prefix to its
 * innermost entry. Declare pushes an entry and links it to the one it hides; Truncate follows
 * those links back. Find checks a remembered index before using it, so Truncate may leave stale
 * ones behind.
 */
#include "core/xml/reader/namespace_scope.h"

#include <algorithm>

namespace flt::xml {

// The entries go in the reverse of their order, so each prefix gets back what it hid.
void CNamespaceScope::Truncate(size_t mark) {
    for (; m_count > mark; --m_count) {
        const CNamespaceDeclaration& entry = m_entries[m_count - 1];
        // The key is present: Declare adds it, and only Clear removes keys, together with the
        // entries.
        m_innermost.find(entry.prefix)->second = entry.hidden;
    }
}

void CNamespaceScope::Clear() {
    m_count = 0;
    m_innermost.clear();
    ForgetRecent();
}

void CNamespaceScope::Declare(std::u16string_view prefix, std::u16string_view uri) {
    // Growth may move the entries, so pointers and spans handed out earlier must not be used
    // afterwards.
    if (m_count == m_entries.size()) m_entries.emplace_back();
    auto innermost = m_innermost.find(prefix);
    if (innermost == m_innermost.end()) innermost = m_innermost.emplace(prefix, NO_ENTRY).first;
    CNamespaceDeclaration& entry = m_entries[m_count];
    entry.prefix.assign(prefix);
    entry.uri.assign(uri);
    entry.ns = vocab::FindNamespace(uri);
    entry.hidden = innermost->second;
    innermost->second = m_count;
    ++m_count;
    ForgetRecent();
}

const CNamespaceDeclaration* CNamespaceScope::Find(std::u16string_view prefix) const {
    size_t& recent = m_recent[SlotOf(prefix)];
    // The index may belong to a dropped entry or to another prefix sharing the slot.
    if (recent < m_count && m_entries[recent].prefix == prefix) return &m_entries[recent];
    const auto innermost = m_innermost.find(prefix);
    if (innermost == m_innermost.end() || innermost->second == NO_ENTRY) return nullptr;
    recent = innermost->second;
    return &m_entries[recent];
}

size_t CNamespaceScope::SlotOf(std::u16string_view prefix) {
    const size_t first = prefix.empty() ? 0 : prefix.front();
    // For "w", 1 * 31 + 119 = 150, whose low three bits give slot 6.
    return (prefix.size() * LENGTH_WEIGHT + first) & (RECENT - 1);
}

std::span<const CNamespaceDeclaration> CNamespaceScope::Between(size_t from, size_t to) const {
    to = std::min(to, m_count);
    from = std::min(from, to);
    return std::span<const CNamespaceDeclaration>(m_entries.data() + from, to - from);
}

void CNamespaceScope::CollectInScopeNamespaces(std::vector<const CNamespaceDeclaration*>& out) const {
    out.clear();
    for (size_t i = 0; i < m_count; ++i) out.push_back(&m_entries[i]);
    // Equal prefixes sort innermost (highest in the stack) first; unique then keeps that one.
    std::sort(out.begin(), out.end(), [](const CNamespaceDeclaration* a, const CNamespaceDeclaration* b) {
        // The pointers lead into one array, so the higher address is the later declaration.
        return a->prefix != b->prefix ? a->prefix < b->prefix : a > b;
    });
    const auto samePrefix = [](const CNamespaceDeclaration* a, const CNamespaceDeclaration* b) {
        return a->prefix == b->prefix;
    };
    out.erase(std::unique(out.begin(), out.end(), samePrefix), out.end());
}

}  // namespace flt::xml
