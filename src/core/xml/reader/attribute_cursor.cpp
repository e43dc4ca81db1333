/*
 * Walks the attributes of one element forwards and keeps the namespace, name and value of the
 * current one for the readers of values. Attach starts a new list; after that the searches share
 * one position, which NextAttribute moves. FindMarkupAttribute stands apart: it scans the whole
 * list and leaves the position alone.
 */
#include "core/xml/reader/attribute_cursor.h"

#include "core/values/integers.h"
#include "core/values/on_off.h"

namespace flt::xml {

using vocab::Attribute;
using vocab::Namespace;

namespace {

constexpr size_t COLOR_DIGITS = 6;

}  // namespace

bool IsWordNamespace(Namespace ns) { return ns == Namespace::w || ns == Namespace::s_w; }

void CAttributeCursor::Attach(std::span<const CBoundAttribute> attributes, Namespace elementNamespace) {
    m_attributes = attributes;
    m_next = 0;
    m_elementNamespace = elementNamespace;
    m_namespace = elementNamespace;
    m_name = Attribute::none;
    m_value = {};
}

// Drops the views into the reader's buffer; until the next Attach every search finds nothing.
void CAttributeCursor::Detach() { Attach({}, Namespace::none); }

CAttributeCursor::CResolved CAttributeCursor::Resolve(const CBoundName& name) {
    // The binder puts an unprefixed attribute in no namespace. Here it takes that of its element,
    // so on a w element both val and w:val resolve to w and val.
    const Namespace ns = name.name.prefix.empty() ? m_elementNamespace : name.ns;
    return CResolved{ns, m_attributeNames.Find(name.name.local)};
}

bool CAttributeCursor::NextAttribute() {
    while (m_next < m_attributes.size()) {
        const CBoundAttribute& attribute = m_attributes[m_next++];
        const CResolved resolved = Resolve(attribute.name);
        // Only the namespace decides here: an unknown local name in a known namespace is still
        // returned, as Attribute::unknown.
        if (resolved.ns == Namespace::unknown || resolved.ns == Namespace::mc) continue;
        m_namespace = resolved.ns;
        m_name = resolved.name;
        m_value = attribute.value;
        return true;
    }
    // A failed search ends here, with the list used up and no value left over from an earlier
    // attribute.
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

bool CAttributeCursor::FindWordAttribute(Attribute name) {
    while (FindAttribute(name)) {
        // A match in another namespace is already consumed, so the loop goes on to the next
        // attribute of that name.
        if (m_namespace == m_elementNamespace || IsWordNamespace(m_namespace)) return true;
    }
    return false;
}

std::optional<std::u16string_view> CAttributeCursor::FindMarkupAttribute(Attribute name) {
    for (const CBoundAttribute& attribute : m_attributes) {
        const CResolved resolved = Resolve(attribute.name);
        if (resolved.ns == Namespace::mc && resolved.name == name) return attribute.value;
    }
    return std::nullopt;
}

Attribute CAttributeCursor::WordAttribute() const { return IsWordNamespace(m_namespace) ? m_name : Attribute::unknown; }

std::optional<int32_t> CAttributeCursor::ReadValInt(int32_t fallback) {
    if (!FindAttribute(Attribute::val)) return std::nullopt;
    // Two failures stay apart: no val gives nullopt, while a val that does not parse gives
    // `fallback`.
    return ParseInt32(m_value).value_or(fallback);
}

bool CAttributeCursor::ReadValOnOff() { return !FindAttribute(Attribute::val) || ParseOnOff(m_value).value_or(true); }

std::optional<vocab::Colorref> CAttributeCursor::ReadValColor() {
    if (!FindAttribute(Attribute::val)) return std::nullopt;
    const std::optional<uint32_t> rrggbb = ParseHexDigits(m_value, COLOR_DIGITS);
    if (!rrggbb) return std::nullopt;
    return vocab::Rgb(*rrggbb);
}

}  // namespace flt::xml
