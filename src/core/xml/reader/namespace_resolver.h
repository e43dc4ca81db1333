// Namespace URIs into the vocabulary, fast for the common case.
//
// A part uses few namespaces, and names mostly repeat the namespaces of the names before them,
// so the last few namespaces found are tried first: a comparison or two instead of a binary
// search over long URIs with long common prefixes.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "core/vocab/vocabulary.h"

namespace flt::xml {

class CNamespaceResolver {
public:
    // Namespace::none for an empty URI, Namespace::unknown for one outside the vocabulary.
    vocab::Namespace Resolve(std::u16string_view uri) {
        if (uri.empty()) return vocab::Namespace::none;
        for (const vocab::Namespace recent : m_recent) {
            if (recent != vocab::Namespace::none && SameUnits(vocab::RowOf(recent).name, uri)) return recent;
        }
        const vocab::Namespace ns = vocab::FindNamespace(uri);
        if (ns != vocab::Namespace::unknown) {
            m_recent[m_next] = ns;
            m_next = (m_next + 1) % m_recent.size();
        }
        return ns;
    }

private:
    static constexpr size_t RECENT = 4;

    // Compared as bytes: every element's URI is compared, and the units' own comparison goes one
    // unit at a time through the long prefix that the URIs share.
    static bool SameUnits(std::u16string_view a, std::u16string_view b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
    }

    std::array<vocab::Namespace, RECENT> m_recent{vocab::Namespace::none, vocab::Namespace::none,
                                                  vocab::Namespace::none, vocab::Namespace::none};
    size_t m_next = 0;  // the entry a new namespace replaces
};

}  // namespace flt::xml
