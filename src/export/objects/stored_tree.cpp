/*
 * Turns parser events into a flat tree: elements, attributes and value characters lie in three
 * growing arrays that refer to each other by index. Load clears them and runs the parser, whose
 * callbacks open an element, add its attributes and close it at its end. The stack of open
 * elements ties these calls together: its top is the parent of the next element and the owner of
 * new attributes.
 */
#include "export/objects/stored_tree.h"

#include "core/error.h"
#include "core/xml/reader/sax_engine.h"

namespace flt::exp {

namespace {

// Every element goes into the tree; its children come back to the same reader.
class CTreeReader {
public:
    CTreeReader(xml::CSaxEngine& engine, CStoredTree& tree) : m_engine(engine), m_tree(tree) {}

    void OnElement() {
        // Checked before the element is opened, so 64 nested elements pass and the 65th throws,
        // which Load turns into false.
        if (m_tree.Depth() >= MAX_STORED_DEPTH) err::ThrowError(err::ERR_BAD_HOST_DATA);
        m_tree.OpenElement(m_engine.CurrentNamespace(), m_engine.CurrentElement());
        const vocab::Namespace ns = m_engine.CurrentNamespace();
        while (m_engine.NextAttribute()) {
            if (m_engine.Attributes().AttributeNamespace() != ns) continue;
            m_tree.AddAttribute(m_engine.Attributes().AttributeName(), m_engine.AttributeValue());
        }
        m_engine.PushHandler(xml::MakeHandler<&CTreeReader::OnElement>(this),
                             xml::MakeHandler<&CTreeReader::OnEnd>(this));
    }
    void OnEnd() { m_tree.CloseElement(); }
    // White space between elements is no child node.
    void OnText(std::u16string_view text) {
        if (text.find_first_not_of(u" \t\r\n") != std::u16string_view::npos) m_tree.MarkText();
    }

private:
    xml::CSaxEngine& m_engine;
    CStoredTree& m_tree;
};

}  // namespace

bool CStoredTree::Load(std::span<const uint8_t> xml) {
    m_elements.clear();
    m_attributes.clear();
    m_values.clear();
    m_open.clear();
    xml::CSaxEngine engine;
    CTreeReader reader(engine, *this);
    engine.PushChildHandler(xml::MakeHandler<&CTreeReader::OnElement>(&reader));
    engine.SetTextSink(xml::MakeTextSink<&CTreeReader::OnText>(&reader));
    try {
        engine.ParseXml(xml);
    } catch (const err::CError& error) {
        // Running out of memory says nothing about the document, so it goes on to the caller;
        // another CError gives false and leaves the elements read so far in the tree.
        if (error.Code() == err::ERR_OUT_OF_MEMORY) throw;
        return false;
    }
    return !m_elements.empty();
}

void CStoredTree::OpenElement(vocab::Namespace ns, vocab::Element element) {
    const auto index = static_cast<uint32_t>(m_elements.size());
    StoredElement added;
    added.ns = ns;
    added.element = element;
    // An element's attributes are one unbroken run from here, so they must all be added before a
    // child opens.
    added.firstAttribute = static_cast<uint32_t>(m_attributes.size());
    m_elements.push_back(added);
    if (!m_open.empty()) {
        // Taken only after push_back, which may move the array and leave an earlier reference
        // dangling.
        StoredElement& parent = m_elements[m_open.back()];
        parent.hasChildNodes = true;
        // With children 1, 2 and 5, firstChild stays 1, the sibling links run 1 to 2 to 5, and
        // lastChild ends as 5.
        if (parent.lastChild == NO_NODE) {
            parent.firstChild = index;
        } else {
            m_elements[parent.lastChild].nextSibling = index;
        }
        parent.lastChild = index;
    }
    m_open.push_back(index);
}

void CStoredTree::AddAttribute(vocab::Attribute name, std::u16string_view value) {
    if (name == vocab::Attribute::unknown) return;
    // Kept as an offset because m_values may move as it grows: after "12", the value "abc" has
    // start 2 and length 3.
    m_attributes.push_back({name, static_cast<uint32_t>(m_values.size()), static_cast<uint32_t>(value.size())});
    m_values += value;
    ++m_elements[m_open.back()].attributeCount;
}

void CStoredTree::MarkText() {
    if (!m_open.empty()) m_elements[m_open.back()].hasChildNodes = true;
}

std::span<const StoredAttribute> CStoredTree::Attributes(uint32_t index) const {
    const StoredElement& element = m_elements[index];
    return std::span(m_attributes).subspan(element.firstAttribute, element.attributeCount);
}

std::u16string_view CStoredTree::Value(const StoredAttribute& attribute) const {
    return std::u16string_view(m_values).substr(attribute.valueStart, attribute.valueLength);
}

// An attribute that is present but empty gives an empty view, not nullopt.
std::optional<std::u16string_view> CStoredTree::Find(uint32_t index, vocab::Attribute name) const {
    for (const StoredAttribute& attribute : Attributes(index)) {
        if (attribute.name == name) return Value(attribute);
    }
    return std::nullopt;
}

}  // namespace flt::exp
