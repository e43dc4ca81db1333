// The namespace declarations in force while a part is read.
//
// One stack for the whole part: each element's declarations are pushed when it starts and
// dropped when it ends, so the innermost declaration of a prefix is the one found first. The
// entries keep their string storage when dropped, and a part is read without allocating once
// the stack has grown to the part's largest set of declarations.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/vocab/vocabulary.h"

namespace flt::xml {

struct CNamespaceDeclaration {
    std::u16string prefix;  // empty: the default namespace
    std::u16string uri;     // empty: the default namespace undeclared (xmlns="")
    vocab::Namespace ns = vocab::Namespace::none;
};

class CNamespaceScope {
public:
    // A position in the stack, taken before an element's declarations and restored at its end.
    size_t Mark() const { return m_count; }
    void Truncate(size_t mark);
    void Clear() { m_count = 0; }

    void Declare(std::u16string_view prefix, std::u16string_view uri);

    // The innermost declaration of `prefix`, or null when it is not declared.
    const CNamespaceDeclaration* Find(std::u16string_view prefix) const;

    // The declarations between two marks (one element's own), in document order.
    std::span<const CNamespaceDeclaration> Between(size_t from, size_t to) const;

    // Every prefix in force, each with its innermost declaration, in the order of the prefixes;
    // `out` keeps its storage between calls.
    void CollectInScope(std::vector<const CNamespaceDeclaration*>& out) const;

private:
    std::vector<CNamespaceDeclaration> m_entries;
    size_t m_count = 0;  // entries in use; those above keep their storage for reuse
};

}  // namespace flt::xml
