// Relationships of the package and of its parts: what a part refers to, by Id and by type.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/vocab/value_lists.h"
#include "core/xml/reader/sax_engine.h"
#include "import/package/name_index.h"

namespace flt::imp {

struct FI_RELATIONSHIP {
    std::u16string id;
    vocab::RelationshipType type = vocab::RelationshipType::unknown;
    std::u16string target;  // empty for none, and for a target written "NULL" or "null"
    vocab::TargetMode targetMode = vocab::TargetMode::Internal;  // unknown for any other value

    bool IsInternal() const { return targetMode == vocab::TargetMode::Internal; }
    // Copies the target into `out`; answers its length (0: no target).
    size_t GetTarget(std::u16string& out) const;
};

// The data part of a host control: customXml, Strict or Transitional.
constexpr bool IsCustomXmlRelationship(vocab::RelationshipType type) {
    return type == vocab::RelationshipType::customXml || type == vocab::RelationshipType::s_customXml;
}

// One part's relationships in document order, keyed by Id and by type, first entry winning.
class CRelationshipList {
public:
    CRelationshipList() : m_byId(NameKeys::exact) { m_firstOfType.fill(std::nullopt); }

    // Relationships with an empty Id or an unknown type are not kept.
    void Add(FI_RELATIONSHIP relationship);
    void Clear();

    const std::vector<FI_RELATIONSHIP>& Entries() const { return m_entries; }
    const FI_RELATIONSHIP* FindById(std::u16string_view id) const;
    const FI_RELATIONSHIP* FindFirstOfType(vocab::RelationshipType type) const;

private:
    std::vector<FI_RELATIONSHIP> m_entries;
    CNameIndex m_byId;
    std::array<std::optional<size_t>, vocab::ValueList<vocab::RelationshipType>::COUNT> m_firstOfType;
};

// The handlers of a relationships part; the root must be Relationships in the package
// relationships namespace, any other root adds nothing.
class CRelationshipsReader {
public:
    CRelationshipsReader(xml::CSaxEngine& xml, CRelationshipList& target) : m_xml(xml), m_target(target) {}

    xml::CHandler RootHandler() { return xml::MakeHandler<&CRelationshipsReader::OnRelationshipsRoot>(this); }

private:
    void OnRelationshipsRoot();
    void OnRelationship();
    vocab::RelationshipType TypeOf(std::u16string_view uri);

    xml::CSaxEngine& m_xml;
    CRelationshipList& m_target;
    vocab::RelationshipType m_lastType = vocab::RelationshipType::unknown;
};

}  // namespace flt::imp
