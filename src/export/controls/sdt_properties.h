// The properties of one content control, converted from the XML the host stores for it.
//
// ParseSdtProperties reads the stored w:sdt once and keeps the elements and attributes that the
// rules allow, in the output's namespaces and in the schema's order, as a compact list;
// WriteSdtStart writes them as often as the writers need without reading XML again. Values
// outside their set are dropped, and an element that would lack a required attribute goes with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/vocab/vocabulary.h"
#include "core/xml/reader/sax_engine.h"
#include "core/xml/writer/xml_node.h"
#include "export/controls/sdt_rules.h"

namespace flt::exp {

class CSdtProperties {
public:
    // Longer values cannot be stored by the host's writers; such an attribute is dropped.
    static constexpr size_t MAX_VALUE_LENGTH = 65533;

    CSdtProperties() = default;
    CSdtProperties(const CSdtProperties&) = delete;
    CSdtProperties& operator=(const CSdtProperties&) = delete;
    ~CSdtProperties() = default;

    // False when the text holds no XML, does not load, or its root is no w:sdt; the properties
    // are empty then. Text before the first "<" (a byte-order mark, blanks) is passed over.
    bool ParseSdtProperties(std::u16string_view stored);
    // The first kind element of the properties; w:richText when they name none.
    vocab::Element Type() const { return m_type.value_or(vocab::Element::richText); }

    // Appends w:sdt with its properties to `container` and answers it, open for its content.
    CXmlNode* WriteSdtStart(CXmlNode& container) const;

private:
    enum class TokenKind : uint8_t { start, attribute, end };
    struct SDT_TOKEN {
        TokenKind kind = TokenKind::end;
        const SDT_ELEMENT_RULE* rule = nullptr;  // of an element's start
        vocab::Element element = vocab::Element::unknown;
        vocab::Attribute attribute = vocab::Attribute::unknown;
        vocab::Namespace ns = vocab::Namespace::w;
        uint32_t valueBegin = 0;  // in m_values
        uint32_t valueLength = 0;
    };
    struct KEPT_ATTRIBUTE {
        const SDT_ATTRIBUTE_RULE* rule = nullptr;
        uint32_t valueBegin = 0;
        uint32_t valueLength = 0;
    };

    void Clear();
    void OnElement();
    void OnElementEnd();
    const SDT_ELEMENT_RULE* FindRule() const;
    bool CollectSdtAttributes(const SDT_ELEMENT_RULE& rule);
    void AddValue(std::u16string_view value, KEPT_ATTRIBUTE& kept);
    void PutInSchemaOrder();
    size_t CopyInOrder(size_t start, std::vector<SDT_TOKEN>& out) const;
    size_t EndOf(size_t start) const;

    xml::CSaxEngine m_xml;
    std::vector<uint8_t> m_bytes;  // the stored text as the reader takes it
    std::vector<SDT_TOKEN> m_tokens;
    std::u16string m_values;
    std::vector<const SDT_ELEMENT_RULE*> m_open;  // the rules of the elements being converted
    std::vector<KEPT_ATTRIBUTE> m_kept;           // of the element being converted
    std::optional<vocab::Element> m_type;
    bool m_sawRoot = false;
};

}  // namespace flt::exp
