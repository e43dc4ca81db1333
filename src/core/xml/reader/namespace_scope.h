// The namespace declarations in force while a part is read.
//
// One stack for the whole part: each element's declarations are pushed when it starts and
// dropped when it ends. Every name of the part is looked up here, so each prefix is keyed to its
// innermost declaration, and each declaration remembers the one of the same prefix that it hides
// until its element ends. A part names few prefixes, over and over: the last ones found are
// tried before the key. The entries keep their string storage when dropped, and a part is read
// without allocating once the stack has grown to the part's largest set of declarations and
// every prefix has been seen.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/vocab/vocabulary.h"

namespace flt::xml {

struct CNamespaceDeclaration {
    std::u16string prefix;  // empty: the default namespace
    std::u16string uri;     // empty: the default namespace undeclared (xmlns="")
    vocab::Namespace ns = vocab::Namespace::none;
    size_t hidden = 0;  // the entry of the same prefix in force before this one, or NO_ENTRY
};

class CNamespaceScope {
public:
    CNamespaceScope() { ForgetRecent(); }

    // A position in the stack, taken before an element's declarations and restored at its end.
    size_t Mark() const { return m_count; }
    void Truncate(size_t mark);
    void Clear();

    void Declare(std::u16string_view prefix, std::u16string_view uri);

    // The innermost declaration of `prefix`, or null when it is not declared.
    const CNamespaceDeclaration* Find(std::u16string_view prefix) const;

    // The declarations between two marks (one element's own), in document order.
    std::span<const CNamespaceDeclaration> Between(size_t from, size_t to) const;

    // Every prefix in force, each with its innermost declaration, in the order of the prefixes;
    // `out` keeps its storage between calls.
    void CollectInScopeNamespaces(std::vector<const CNamespaceDeclaration*>& out) const;

private:
    static constexpr size_t NO_ENTRY = static_cast<size_t>(-1);
    static constexpr size_t RECENT = 8;  // a power of two: the slot is the low bits
    static constexpr size_t LENGTH_WEIGHT = 31;

    struct CPrefixHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view prefix) const { return std::hash<std::u16string_view>{}(prefix); }
    };

    std::vector<CNamespaceDeclaration> m_entries;
    size_t m_count = 0;  // entries in use; those above keep their storage for reuse
    // Each prefix declared in the part, to its innermost entry in use (NO_ENTRY: none now).
    std::unordered_map<std::u16string, size_t, CPrefixHash, std::equal_to<>> m_innermost;
    // Entries found, by a slot of their prefix. A declaration empties them; until then an entry
    // found stays the innermost of its prefix for as long as it is in use.
    mutable std::array<size_t, RECENT> m_recent{};

    static size_t SlotOf(std::u16string_view prefix);
    void ForgetRecent() { m_recent.fill(NO_ENTRY); }
};

}  // namespace flt::xml
