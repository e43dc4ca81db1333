// A small read-only tree of XML that the host stores (drawings, content controls), and the
// cursor that walks it by vocabulary index.
//
// Only elements and their attributes are kept: every reader of stored XML copies those and skips
// text, so the walk over an element's children never stops at text or comments. Names are
// looked up once, while loading. XML with a document type declaration is refused, so stored
// XML cannot expand entities.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/vocab/vocabulary.h"

namespace flt {

// The first three bytes are the UTF-8 byte-order mark.
bool HasUtf8Bom(std::span<const uint8_t> bytes);

// An element of a loaded CDomDocument.
enum class DomNode : uint32_t {};

class CDomDocument {
public:
    // Both are false, and the document empty, for XML that is not well-formed or that has a
    // document type declaration. A byte-order mark is allowed; an encoding named in the XML
    // declaration is overridden by the form given. Out of memory raises.
    bool LoadUtf8(std::string_view xml);
    bool LoadUtf16(std::u16string_view xml);

    // Nothing before a successful load.
    std::optional<DomNode> DocumentElement() const;
    // The name of an element of this document (another node fails with code 9).
    vocab::Element ElementOf(DomNode node) const { return RowOf(node).element; }
    vocab::Namespace NamespaceOf(DomNode node) const { return RowOf(node).ns; }

private:
    friend class CDomCursor;
    friend class CDomLoader;

    struct ElementRow {
        vocab::Element element = vocab::Element::unknown;
        vocab::Namespace ns = vocab::Namespace::none;
        uint32_t firstChild = 0;  // into m_children
        uint32_t childCount = 0;
        uint32_t firstAttribute = 0;  // into m_attributes
        uint32_t attributeCount = 0;
    };
    struct AttributeRow {
        vocab::Attribute attribute = vocab::Attribute::unknown;
        vocab::Namespace ns = vocab::Namespace::none;
        uint32_t valueStart = 0;  // into m_values
        uint32_t valueLength = 0;
    };

    const ElementRow& RowOf(DomNode node) const;
    bool Load(const void* bytes, size_t size, bool utf16);
    void Clear();

    std::vector<ElementRow> m_elements;  // in document order; the document element first
    std::vector<uint32_t> m_children;    // element rows; the children of one element are adjacent
    std::vector<AttributeRow> m_attributes;
    std::u16string m_values;
};

// Walks the children or the attributes of one element. The document must outlive the walk.
class CDomCursor {
public:
    void OpenChildren(const CDomDocument& document, DomNode node);
    void OpenAttributes(const CDomDocument& document, DomNode node);
    void Close();

    // The next child element: its node, its name in ELEMENT_NAMES (unknown outside it) and its
    // namespace (none without one, unknown outside the table). False when none is left.
    bool NextElement(DomNode& node, vocab::Element& element, vocab::Namespace& ns);
    // The next attribute, named likewise, with its value (valid while the document lives).
    // Namespace declarations are not attributes here.
    bool NextAttribute(vocab::Attribute& attribute, vocab::Namespace& ns, std::u16string_view& value);

private:
    const CDomDocument* m_document = nullptr;
    std::span<const uint32_t> m_children;
    std::span<const CDomDocument::AttributeRow> m_attributes;
    size_t m_next = 0;
};

}  // namespace flt
