/*
 * Converts the XML stored for a control into a flat list of start, attribute and end tokens, and
 * builds output nodes from that list. ParseSdtProperties feeds the reader, whose callbacks append
 * tokens for what the rules accept; m_open holds the rules of the elements now open, and the
 * innermost one decides which children may follow. Values lie end to end in m_values, and tokens
 * point into it by offset. Sorting waits until the parse has ended, because moving an element
 * needs its end token. WriteSdtStart only reads the result, which stands until the next parse
 * clears it.
 */
#include "export/controls/sdt_properties.h"

#include <algorithm>

#include "core/error.h"

namespace flt::exp {
namespace {

constexpr char16_t MARKUP_START = u'<';
constexpr uint8_t LOW_BYTE = 0xFF;
constexpr unsigned BYTE_BITS = 8;
// Little-endian UTF-16, named by its byte-order mark.
constexpr uint8_t BOM_FIRST = 0xFF;
constexpr uint8_t BOM_SECOND = 0xFE;

}  // namespace

// Leaves the state of a control without properties: no tokens, so WriteSdtStart adds nothing and
// answers null, and no kind, so Type answers richText.
void CSdtProperties::Clear() {
    m_tokens.clear();
    m_values.clear();
    m_open.clear();
    m_kept.clear();
    m_type.reset();
    m_sawRoot = false;
}

bool CSdtProperties::ParseSdtProperties(std::u16string_view stored) {
    Clear();
    const size_t start = stored.find(MARKUP_START);
    if (start == std::u16string_view::npos) return false;
    const std::u16string_view xml = stored.substr(start);
    m_bytes.clear();
    m_bytes.reserve(2 * xml.size() + 2);
    m_bytes.push_back(BOM_FIRST);
    m_bytes.push_back(BOM_SECOND);
    for (const char16_t unit : xml) {
        // Low byte first, as the mark announces: "<" is 0x003C and becomes 3C 00. Each unit takes
        // two bytes, so three units and the mark make eight.
        m_bytes.push_back(static_cast<uint8_t>(unit & LOW_BYTE));
        m_bytes.push_back(static_cast<uint8_t>(unit >> BYTE_BITS));
    }
    try {
        m_xml.PushChildHandler(xml::MakeHandler<&CSdtProperties::OnElement>(this));
        m_xml.ParseXml(m_bytes);
    } catch (const err::CError& error) {
        // Properties that cannot be read are left out; memory that runs out fails the export, which
        // would otherwise lose them from a package it reports as whole.
        if (error.Code() == err::ERR_OUT_OF_MEMORY) throw;
        Clear();
        return false;
    }
    if (!m_sawRoot) Clear();
    PutInSchemaOrder();
    return m_sawRoot;
}

// A reader wants the properties in the schema's order, whatever order the document stored them
// in, and a property that stands once only once.
void CSdtProperties::PutInSchemaOrder() {
    if (m_tokens.empty()) return;
    std::vector<SDT_TOKEN> ordered;
    ordered.reserve(m_tokens.size());
    CopyInOrder(0, ordered);
    m_tokens = std::move(ordered);
}

// Copies the element that starts at `start` with its children in their order; answers where the
// tokens after it begin.
size_t CSdtProperties::CopyInOrder(size_t start, std::vector<SDT_TOKEN>& out) const {
    const SDT_ELEMENT_RULE& rule = *m_tokens[start].rule;
    size_t at = start;
    out.push_back(m_tokens[at++]);
    while (at < m_tokens.size() && m_tokens[at].kind == TokenKind::attribute) out.push_back(m_tokens[at++]);
    struct Child {
        size_t rank = 0;
        size_t start = 0;
    };
    std::vector<Child> children;
    while (at < m_tokens.size() && m_tokens[at].kind == TokenKind::start) {
        // Only direct children are listed; EndOf jumps over their sub-trees, which the recursive
        // call below puts in order.
        children.push_back(Child{SdtChildRank(rule, *m_tokens[at].rule), at});
        at = EndOf(at);
    }
    // Stable, so that children of equal rank keep their stored order and the first of them is the
    // one a sequence retains.
    std::ranges::stable_sort(children, {}, &Child::rank);
    std::optional<size_t> previous;
    for (const Child& child : children) {
        // Stored ranks 2, 1, 2 are sorted to 1, 2, 2; in a sequence the second 2 is passed over
        // with its whole sub-tree. Under a free rule repeats stay.
        if (rule.childOrder == SdtChildOrder::sequence && previous == child.rank) continue;
        previous = child.rank;
        CopyInOrder(child.start, out);
    }
    if (at < m_tokens.size()) out.push_back(m_tokens[at++]);  // the element's end
    return at;
}

// Answers the index after the end token that matches the start token at `start`. For start,
// attribute, start, end, end from index 0 the depth goes 1, 1, 2, 1, 0 and the answer is 5. Begun
// on an end token, the unsigned depth would wrap below zero.
size_t CSdtProperties::EndOf(size_t start) const {
    size_t depth = 0;
    for (size_t at = start; at < m_tokens.size(); ++at) {
        if (m_tokens[at].kind == TokenKind::start) {
            ++depth;
        } else if (m_tokens[at].kind == TokenKind::end && --depth == 0) {
            return at + 1;
        }
    }
    return m_tokens.size();
}

// The root is looked up among the root rules, every other element among its parent's children.
const SDT_ELEMENT_RULE* CSdtProperties::FindRule() const {
    const vocab::Element element = m_xml.CurrentElement();
    const vocab::Namespace ns = m_xml.CurrentNamespace();
    const auto matches = [&](const SDT_ELEMENT_RULE& rule) {
        return rule.element == element && AcceptsNamespace(rule.vocabulary, ns);
    };
    const auto search = [&](std::span<const SDT_ELEMENT_RULE> rules) -> const SDT_ELEMENT_RULE* {
        const auto found = std::find_if(rules.begin(), rules.end(), matches);
        return found == rules.end() ? nullptr : &*found;
    };
    // With no element open only the root can come, and once one was accepted a second gets no
    // rule.
    if (m_open.empty()) return m_sawRoot ? nullptr : search(SdtRootRules());
    const SDT_ELEMENT_RULE& parent = *m_open.back();
    const SDT_ELEMENT_RULE* rule = search(parent.children);
    return rule != nullptr ? rule : search(parent.moreChildren);
}

void CSdtProperties::OnElement() {
    const SDT_ELEMENT_RULE* rule = FindRule();
    if (rule == nullptr) return;               // dropped with its sub-tree
    if (rule->isType && m_type) return;        // a control has one kind: the first
    if (!CollectSdtAttributes(*rule)) return;  // a required attribute is lacking
    // Set only now, after the checks, so that a rejected element neither counts as the root nor
    // takes the place of a later kind.
    if (m_open.empty()) m_sawRoot = true;
    if (rule->isType) m_type = rule->element;
    const vocab::Namespace ns = NamespaceOf(rule->vocabulary);
    m_tokens.push_back(SDT_TOKEN{TokenKind::start, rule, rule->element, vocab::Attribute::unknown, ns, 0, 0});
    for (const KEPT_ATTRIBUTE& kept : m_kept) {
        m_tokens.push_back(SDT_TOKEN{TokenKind::attribute, nullptr, vocab::Element::unknown, kept.rule->name,
                                     NamespaceOf(kept.rule->vocabulary), kept.valueBegin, kept.valueLength});
    }
    // Rule and handlers are pushed for accepted elements only, so each OnElementEnd pops the rule
    // its own OnElement pushed.
    m_open.push_back(rule);
    m_xml.PushHandler(xml::MakeHandler<&CSdtProperties::OnElement>(this),
                      xml::MakeHandler<&CSdtProperties::OnElementEnd>(this));
}

void CSdtProperties::OnElementEnd() {
    m_open.pop_back();
    // A default token is an end token.
    m_tokens.push_back(SDT_TOKEN{});
}

// The stored attributes that a rule keeps, each value checked; false when one the rule requires
// is lacking.
bool CSdtProperties::CollectSdtAttributes(const SDT_ELEMENT_RULE& rule) {
    m_kept.clear();
    while (m_xml.NextAttribute()) {
        const vocab::Attribute name = m_xml.Attributes().AttributeName();
        const vocab::Namespace ns = m_xml.Attributes().AttributeNamespace();
        const auto found = std::find_if(rule.attributes.begin(), rule.attributes.end(), [&](const auto& kept) {
            return kept.name == name && AcceptsNamespace(kept.vocabulary, ns);
        });
        if (found == rule.attributes.end()) continue;
        const std::u16string_view stored = m_xml.AttributeValue();
        if (stored.size() > MAX_VALUE_LENGTH) continue;
        const std::optional<std::u16string> value = CheckSdtValue(found->values, stored);
        if (!value) continue;
        KEPT_ATTRIBUTE kept{&*found, 0, 0};
        AddValue(*value, kept);
        m_kept.push_back(kept);
    }
    // Rules are compared by address. A required attribute whose value was refused above was never
    // kept, so it counts as lacking too.
    return std::all_of(rule.attributes.begin(), rule.attributes.end(), [&](const SDT_ATTRIBUTE_RULE& wanted) {
        return !wanted.required || std::any_of(m_kept.begin(), m_kept.end(),
                                               [&](const KEPT_ATTRIBUTE& kept) { return kept.rule == &wanted; });
    });
}

// Offsets rather than views, as a later append can move the buffer: with 5 units held, a value of
// 3 gets begin 5 and length 3.
void CSdtProperties::AddValue(std::u16string_view value, KEPT_ATTRIBUTE& kept) {
    kept.valueBegin = static_cast<uint32_t>(m_values.size());
    kept.valueLength = static_cast<uint32_t>(value.size());
    m_values.append(value);
}

CXmlNode* CSdtProperties::WriteSdtStart(CXmlNode& container) const {
    std::vector<CXmlNode*> open;
    CXmlNode* root = nullptr;
    for (const SDT_TOKEN& token : m_tokens) {
        switch (token.kind) {
        case TokenKind::start: {
            CXmlNode& parent = open.empty() ? container : *open.back();
            open.push_back(parent.AddChildNs(token.element, token.ns));
            if (root == nullptr) root = open.back();
            break;
        }
        case TokenKind::attribute:
            open.back()->SetAttributeNs(token.attribute, token.ns,
                                        std::u16string_view(m_values).substr(token.valueBegin, token.valueLength));
            break;
        case TokenKind::end:
            // The root is popped but not closed, since the caller still adds the control's content
            // to it.
            if (open.size() > 1) open.back()->Close();
            open.pop_back();
            break;
        }
    }
    return root;
}

}  // namespace flt::exp
