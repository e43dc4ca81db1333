/*
 * Chooses at most one branch of each alternate content block and tells the engine, by what it
 * pushes, who reads the children of that branch. m_branchTaken speaks for the innermost block;
 * opening a nested block saves it on a stack, and the end handler brings it back. Choice and
 * Fallback both test the flag before they open and set it once taken.
 */
#include "core/xml/reader/markup_compatibility.h"

#include "core/xml/reader/sax_engine.h"

namespace flt::xml {

using vocab::Attribute;
using vocab::Element;
using vocab::Namespace;

void CMarkupCompatibility::Reset() {
    m_branchTaken = false;
    m_outerTaken.clear();
}

// An element that opens nothing is skipped with its sub-tree: so are the Choices and
// Fallbacks not taken, and every other element of the namespace.
void CMarkupCompatibility::HandleMarkupCompatibility() {
    switch (m_engine.CurrentElement()) {
    case Element::AlternateContent: OpenAlternateContent(); break;
    case Element::Choice: OpenChoice(); break;
    case Element::Fallback: OpenFallback(); break;
    default: break;
    }
}

void CMarkupCompatibility::OpenAlternateContent() {
    // A block inside a taken Choice pushes true and starts again with false. Its end restores
    // true, so the Fallback of the outer block stays closed.
    m_outerTaken.push_back(m_branchTaken);
    m_branchTaken = false;
    m_engine.PushTransparentHandler(MakeHandler<&CMarkupCompatibility::EndAlternateContent>(this));
}

void CMarkupCompatibility::EndAlternateContent() {
    // back() and pop_back() need an element, so an empty stack gives false.
    m_branchTaken = !m_outerTaken.empty() && m_outerTaken.back();
    if (!m_outerTaken.empty()) m_outerTaken.pop_back();
}

void CMarkupCompatibility::OpenChoice() {
    if (!IsInAlternateContent() || m_branchTaken) return;
    const CChoiceDecision decision = DecideChoice();
    switch (decision.use) {
    // Returns before the flag is set, which leaves the block open to a later Choice or the
    // Fallback.
    case ChoiceUse::notTaken: return;
    case ChoiceUse::readThrough: m_engine.PushTransparentHandler({}); break;
    // Nothing reads the children, yet the flag is set below, so the Fallback is passed over too.
    case ChoiceUse::takeAndSkip: m_engine.PushEndHandler({}); break;
    case ChoiceUse::readWithHandler: m_engine.PushHandler(decision.handler); break;
    }
    m_branchTaken = true;
}

void CMarkupCompatibility::OpenFallback() {
    if (!IsInAlternateContent() || m_branchTaken) return;
    m_branchTaken = true;
    m_engine.PushTransparentHandler({});
}

bool CMarkupCompatibility::IsInAlternateContent() const {
    // Passing true counts elements of the markup-compatibility namespace as ancestors;
    // DecideChoice passes false to get the element around the block.
    return m_engine.GetAncestorKey(true) == vocab::MakeNameKey(Namespace::mc, Element::AlternateContent);
}

// Requires names one prefix; a value listing several is no declared prefix and is not split.
CChoiceDecision CMarkupCompatibility::DecideChoice() const {
    // An empty decision is notTaken, so without a policy each block comes down to its Fallback.
    if (m_policy == nullptr) return {};
    const std::optional<std::u16string_view> required = m_engine.Attributes().FindMarkupAttribute(Attribute::Requires);
    if (!required || required->empty()) return {};
    const Namespace ns = m_engine.FindPrefixNamespace(*required);
    if (ns == Namespace::unknown || ns == Namespace::none) return {};
    return m_policy->DecideChoice(ns, m_engine.GetAncestorKey(false));
}

}  // namespace flt::xml
