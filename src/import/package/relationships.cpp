/*
 * Turns the events of a relationships part into a list that answers by Id and by type. The root
 * handler checks the root element and installs the handler of its children, which gathers the
 * attributes of a Relationship into a fresh entry and hands it to the list. The list decides
 * whether to keep it. The entries live in one vector and both lookups hold positions in it. The
 * reader only adds, so the owner of the list clears it before reusing it for another part.
 */
#include "import/package/relationships.h"

#include <utility>

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;
using vocab::Namespace;
using vocab::RelationshipType;

// Some writers put these where a relationship has no target.
constexpr std::u16string_view NO_TARGET_WORDS[] = {u"NULL", u"null"};

// The match is exact: "Null" would stay a real target.
bool MeansNoTarget(std::u16string_view target) {
    for (const std::u16string_view word : NO_TARGET_WORDS) {
        if (target == word) return true;
    }
    return false;
}

}  // namespace

size_t FI_RELATIONSHIP::GetTarget(std::u16string& out) const {
    out = target;
    return out.size();
}

void CRelationshipList::Add(FI_RELATIONSHIP relationship) {
    if (relationship.id.empty() || relationship.type == RelationshipType::unknown) return;
    // The index that push_back will give the new entry. Both lookups store it, so entries must not
    // be removed singly or reordered.
    const size_t position = m_entries.size();
    std::optional<size_t>& first = m_firstOfType[static_cast<size_t>(relationship.type)];
    if (!first) first = position;
    // The Id is used here, before the move below takes the strings out of the relationship.
    m_byId.Add(relationship.id, position);
    m_entries.push_back(std::move(relationship));
}

// All three go together: a position left in a lookup would point past the emptied vector.
void CRelationshipList::Clear() {
    m_entries.clear();
    m_byId.Clear();
    m_firstOfType.fill(std::nullopt);
}

const FI_RELATIONSHIP* CRelationshipList::FindById(std::u16string_view id) const {
    const std::optional<size_t> position = m_byId.FindExact(id);
    // The pointer leads into the vector and holds only until the next Add or Clear.
    return position ? &m_entries[*position] : nullptr;
}

const FI_RELATIONSHIP* CRelationshipList::FindFirstOfType(RelationshipType type) const {
    if (type == RelationshipType::unknown) return nullptr;
    const std::optional<size_t> position = m_firstOfType[static_cast<size_t>(type)];
    return position ? &m_entries[*position] : nullptr;
}

// --- Reading.

void CRelationshipsReader::OnRelationshipsRoot() {
    if (m_xml.CurrentNamespace() != Namespace::packageRelationships) return;
    if (m_xml.CurrentElement() != Element::Relationships) return;
    m_xml.PushChildHandler(xml::MakeHandler<&CRelationshipsReader::OnRelationship>(this));
}

void CRelationshipsReader::OnRelationship() {
    if (m_xml.CurrentNamespace() != Namespace::packageRelationships) return;
    if (m_xml.CurrentElement() != Element::Relationship) return;
    FI_RELATIONSHIP relationship;
    while (m_xml.NextAttribute()) {
        if (m_xml.Attributes().AttributeNamespace() != Namespace::packageRelationships) continue;
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::Id: relationship.id = value; break;
        case Attribute::Target:
            // The relationship itself is still added, with an empty target, and can be found by
            // its Id.
            if (!MeansNoTarget(value)) relationship.target = value;
            break;
        case Attribute::TargetMode: relationship.targetMode = vocab::FindValue<vocab::TargetMode>(value); break;
        case Attribute::Type: relationship.type = TypeOf(value); break;
        default: break;
        }
    }
    m_target.Add(std::move(relationship));
}

// A part names few types, over and over: long URIs that share most of their units, which a
// search of the table compares again and again.
RelationshipType CRelationshipsReader::TypeOf(std::u16string_view uri) {
    // Only a known type is a shortcut; after an unrecognised URI the next one is searched for in
    // the table again.
    if (m_lastType != RelationshipType::unknown && vocab::NameOf(m_lastType) == uri) return m_lastType;
    m_lastType = vocab::FindValue<RelationshipType>(uri);
    return m_lastType;
}

}  // namespace flt::imp
