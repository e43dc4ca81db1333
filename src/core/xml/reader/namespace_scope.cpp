#include "core/xml/reader/namespace_scope.h"

#include <algorithm>

namespace flt::xml {

void CNamespaceScope::Truncate(size_t mark) { m_count = std::min(mark, m_count); }

void CNamespaceScope::Declare(std::u16string_view prefix, std::u16string_view uri) {
    if (m_count == m_entries.size()) m_entries.emplace_back();
    CNamespaceDeclaration& entry = m_entries[m_count];
    entry.prefix.assign(prefix);
    entry.uri.assign(uri);
    entry.ns = vocab::FindNamespace(uri);
    ++m_count;
}

const CNamespaceDeclaration* CNamespaceScope::Find(std::u16string_view prefix) const {
    for (size_t i = m_count; i > 0; --i) {
        if (m_entries[i - 1].prefix == prefix) return &m_entries[i - 1];
    }
    return nullptr;
}

std::span<const CNamespaceDeclaration> CNamespaceScope::Between(size_t from, size_t to) const {
    to = std::min(to, m_count);
    from = std::min(from, to);
    return std::span<const CNamespaceDeclaration>(m_entries.data() + from, to - from);
}

void CNamespaceScope::CollectInScope(std::vector<const CNamespaceDeclaration*>& out) const {
    out.clear();
    for (size_t i = 0; i < m_count; ++i) out.push_back(&m_entries[i]);
    // Equal prefixes sort innermost (highest in the stack) first; unique then keeps that one.
    std::sort(out.begin(), out.end(), [](const CNamespaceDeclaration* a, const CNamespaceDeclaration* b) {
        return a->prefix != b->prefix ? a->prefix < b->prefix : a > b;
    });
    const auto samePrefix = [](const CNamespaceDeclaration* a, const CNamespaceDeclaration* b) {
        return a->prefix == b->prefix;
    };
    out.erase(std::unique(out.begin(), out.end(), samePrefix), out.end());
}

}  // namespace flt::xml
