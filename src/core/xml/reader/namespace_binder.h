// The names of an element and its attributes, bound to the namespace declarations in force.
//
// The reader runs without namespace processing: with it, the reader hashes the URI of every
// prefixed attribute to find repeats, which took a fifth of an import. So the engine binds the
// prefixes here, and refuses as not well-formed what namespace processing refuses: a name with a
// colon first, last or twice, or whose local name cannot start with the unit after its colon; a
// prefix that is not declared; a declaration that undeclares a prefix or misuses the reserved
// xml and xmlns names or URIs; two attributes of one element whose local names are equal and
// whose prefixes are bound to the same URI.
#pragma once

#include <bitset>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/vocab/vocabulary.h"
#include "core/xml/reader/expat_name.h"
#include "core/xml/reader/namespace_scope.h"

namespace flt::xml {

struct CBoundName {
    CQualifiedName name;
    vocab::Namespace ns = vocab::Namespace::none;  // none: no namespace; unknown: outside the vocabulary
    std::u16string_view uri;                       // empty: no namespace
};

// An attribute other than a namespace declaration. An unprefixed one is in no namespace.
struct CBoundAttribute {
    CBoundName name;
    const char16_t* value = nullptr;  // terminated, in the reader's buffer
};

class CNamespaceBinder {
public:
    // Files the element's declarations in `scope`, in document order, then binds its name and its
    // other attributes (name and value in turn, ending with a null name, as the reader gives
    // them). False when the element is not well-formed under namespaces.
    bool Bind(const char16_t* name, const char16_t* const* attributes, CNamespaceScope& scope);

    // The element last bound and its attributes, valid until the next Bind.
    const CBoundName& Element() const { return m_element; }
    std::span<const CBoundAttribute> Attributes() const { return m_attributes; }

private:
    // Whether a unit beyond ASCII may start a name, as the reader's own character tables say. The
    // reader answers once per unit, for a tiny document that is well-formed only if it may.
    class CNameStartUnits {
    public:
        bool IsNameStart(char16_t unit) {
            if (unit >= FIRST_BEYOND_ASCII) return AskReader(unit);
            return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || unit == u'_';
        }

    private:
        static constexpr char16_t FIRST_BEYOND_ASCII = 0x80;
        bool AskReader(char16_t unit);

        static constexpr size_t UNITS = size_t{1} << 16;
        struct CAnswers {
            std::bitset<UNITS> asked;
            std::bitset<UNITS> nameStart;
        };
        std::unique_ptr<CAnswers> m_answers;  // made for the first unit asked
    };

    bool Split(const char16_t* name, CQualifiedName& out);
    bool Declare(const CQualifiedName& attribute, std::u16string_view uri, CNamespaceScope& scope) const;
    bool BindPrefix(CBoundName& bound, const CNamespaceScope& scope, bool usesDefault) const;
    bool HasRepeatedExpandedName(bool mixedPrefixes);

    CBoundName m_element;
    std::vector<CBoundAttribute> m_attributes;                                    // reused by each element
    std::vector<std::pair<std::u16string_view, std::u16string_view>> m_expanded;  // local and URI
    CNameStartUnits m_nameStart;
};

}  // namespace flt::xml
