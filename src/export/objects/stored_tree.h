// The stored drawing of a host drawing object, read back into a small tree: elements by
// vocabulary name, their unprefixed attributes and their children in document order. Only what
// the export copies is kept; text is dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/vocab/vocabulary.h"

namespace flt::exp {

inline constexpr uint32_t NO_NODE = UINT32_MAX;
// Deeper nesting than this counts as a document that does not load.
inline constexpr size_t MAX_STORED_DEPTH = 64;

struct StoredAttribute {
    vocab::Attribute name = vocab::Attribute::unknown;
    uint32_t valueStart = 0;
    uint32_t valueLength = 0;
};

struct StoredElement {
    vocab::Namespace ns = vocab::Namespace::unknown;
    vocab::Element element = vocab::Element::unknown;
    uint32_t firstAttribute = 0;
    uint32_t attributeCount = 0;
    uint32_t firstChild = NO_NODE;
    uint32_t nextSibling = NO_NODE;
    uint32_t lastChild = NO_NODE;
    bool hasChildNodes = false;  // elements or text
};

class CStoredTree {
public:
    // Reads the document; false when it is not well-formed, declares a document type, or nests
    // deeper than MAX_STORED_DEPTH. Element 0 is then the document element.
    bool Load(std::span<const uint8_t> xml);

    const StoredElement& At(uint32_t index) const { return m_elements[index]; }
    std::span<const StoredAttribute> Attributes(uint32_t index) const;
    std::u16string_view Value(const StoredAttribute& attribute) const;
    // The value of an attribute of the element; none when it is absent.
    std::optional<std::u16string_view> Find(uint32_t index, vocab::Attribute name) const;

    // Called by the reader for each element and its end.
    void OpenElement(vocab::Namespace ns, vocab::Element element);
    void AddAttribute(vocab::Attribute name, std::u16string_view value);
    void CloseElement() { m_open.pop_back(); }
    void MarkText();
    size_t Depth() const { return m_open.size(); }

private:
    std::vector<StoredElement> m_elements;
    std::vector<StoredAttribute> m_attributes;
    std::u16string m_values;
    std::vector<uint32_t> m_open;
};

}  // namespace flt::exp
