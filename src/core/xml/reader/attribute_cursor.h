// The attributes of the element being dispatched, read one at a time by its handler.
//
// Each attribute name, its prefix bound already, is looked up in the vocabulary; an attribute
// without prefix takes the namespace of its element. Namespace declarations never appear here
// (the engine files them in the namespace scope), and neither do attributes in the
// markup-compatibility namespace or in a namespace outside the vocabulary. Values are views
// into the reader's buffer: valid while the handler runs, never copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/vocab/value_lists.h"
#include "core/vocab/vocabulary.h"
#include "core/xml/reader/name_cache.h"
#include "core/xml/reader/namespace_binder.h"

namespace flt::xml {

class CAttributeCursor {
public:
    // The element's attributes as the engine bound them; they must outlive the handler's call.
    void Attach(std::span<const CBoundAttribute> attributes, vocab::Namespace elementNamespace);
    void Detach();

    // Advances to the next attribute that a handler may see; false at the end of the list, and
    // on every later call for the same element.
    bool NextAttribute();
    // Advances until an attribute of that local name (any namespace); several searches must ask
    // in document order, since the cursor does not go back.
    bool FindAttribute(vocab::Attribute name);
    // FindAttribute for an attribute of the element's own namespace or a WordprocessingML one;
    // one of that name in another namespace is passed over.
    bool FindWordAttribute(vocab::Attribute name);
    // The value of a markup-compatibility attribute (Requires on mc:Choice); does not move.
    std::optional<std::u16string_view> FindMarkupAttribute(vocab::Attribute name);

    vocab::XmlNameKey AttributeKey() const { return vocab::MakeNameKey(m_namespace, m_name); }
    vocab::Attribute AttributeName() const { return m_name; }
    vocab::Namespace AttributeNamespace() const { return m_namespace; }
    // The name of a WordprocessingML attribute in either vocabulary, else Attribute::unknown.
    vocab::Attribute WordAttribute() const;
    std::u16string_view AttributeValue() const { return m_value; }
    // The current value in list E, or E::unknown.
    template <vocab::ValueEnum E>
    E AttributeEnum() const {
        return vocab::FindValue<E>(m_value);
    }

    // The readers of val below search from the cursor's position, like FindAttribute.

    // val as a 32-bit integer: nullopt without val, `fallback` when val is no such integer.
    std::optional<int32_t> ReadValInt(int32_t fallback);
    // val as on/off; true without val, and when val is no on/off value.
    bool ReadValOnOff();
    // val as RRGGBB, in the host's byte order; nullopt without val or when it is not
    // hexadecimal (auto among others).
    std::optional<vocab::Colorref> ReadValColor();

    // The val attribute in list E; E::unknown when it is missing or names no value of the list.
    template <vocab::ValueEnum E>
    E EnumVal() {
        return FindAttribute(vocab::Attribute::val) ? AttributeEnum<E>() : E::unknown;
    }
    // The same of a val in the element's own namespace or a WordprocessingML one.
    template <vocab::ValueEnum E>
    E EnumWordVal() {
        return FindWordAttribute(vocab::Attribute::val) ? AttributeEnum<E>() : E::unknown;
    }

private:
    struct CResolved {
        vocab::Namespace ns = vocab::Namespace::none;
        vocab::Attribute name = vocab::Attribute::none;
    };

    CResolved Resolve(const CBoundName& name);

    std::span<const CBoundAttribute> m_attributes;
    size_t m_next = 0;  // index of the next attribute
    vocab::Namespace m_elementNamespace = vocab::Namespace::none;
    vocab::Namespace m_namespace = vocab::Namespace::none;
    vocab::Attribute m_name = vocab::Attribute::none;
    std::u16string_view m_value;
    CAttributeNameCache m_attributeNames;
};

// Strict or Transitional WordprocessingML: handlers fold the two into one name.
bool IsWordNamespace(vocab::Namespace ns);

}  // namespace flt::xml
