#include "core/xml/reader/attribute_cursor.h"

#include "core/xml/reader/expat_name.h"

namespace flt::xml {

using vocab::Attribute;
using vocab::Namespace;

bool IsWordNamespace(Namespace ns) { return ns == Namespace::w || ns == Namespace::s_w; }

void CAttributeCursor::Attach(const char16_t* const* attributes, Namespace elementNamespace) {
    m_attributes = attributes;
    m_next = 0;
    m_elementNamespace = elementNamespace;
    m_namespace = elementNamespace;
    m_name = Attribute::none;
    m_value = {};
}

void CAttributeCursor::Detach() { Attach(nullptr, Namespace::none); }

CAttributeCursor::CResolved CAttributeCursor::Resolve(std::u16string_view rawName) {
    const CSplitName name = SplitName(rawName);
    const Namespace ns = name.uri.empty() ? m_elementNamespace : m_namespaceResolver.Resolve(name.uri);
    return CResolved{ns, vocab::FindAttribute(name.local)};
}

bool CAttributeCursor::NextAttribute() {
    if (m_attributes == nullptr) return false;
    while (m_attributes[m_next] != nullptr) {
        const CResolved resolved = Resolve(m_attributes[m_next]);
        const char16_t* value = m_attributes[m_next + 1];
        m_next += 2;
        if (resolved.ns == Namespace::unknown || resolved.ns == Namespace::mc) continue;
        m_namespace = resolved.ns;
        m_name = resolved.name;
        m_value = value;
        return true;
    }
    m_name = Attribute::none;
    m_namespace = m_elementNamespace;
    m_value = {};
    return false;
}

bool CAttributeCursor::FindAttribute(Attribute name) {
    while (NextAttribute()) {
        if (m_name == name) return true;
    }
    return false;
}

std::optional<std::u16string_view> CAttributeCursor::FindMarkupAttribute(Attribute name) {
    if (m_attributes == nullptr) return std::nullopt;
    for (size_t i = 0; m_attributes[i] != nullptr; i += 2) {
        const CResolved resolved = Resolve(m_attributes[i]);
        if (resolved.ns == Namespace::mc && resolved.name == name) return m_attributes[i + 1];
    }
    return std::nullopt;
}

Attribute CAttributeCursor::WordAttribute() const {
    return IsWordNamespace(m_namespace) ? m_name : Attribute::unknown;
}

}  // namespace flt::xml
