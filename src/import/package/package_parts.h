// The structure of the package before any content is read: its content types, its
// relationships and those of the part being read, and the nine main parts found through them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/vocab/value_lists.h"
#include "core/xml/reader/sax_engine.h"
#include "import/package/content_types.h"
#include "import/package/part_loader.h"
#include "import/package/relationships.h"

namespace flt::imp {

// The main parts, in the order they are resolved.
enum class PartSlot : uint8_t {
    mainDocument,
    styles,
    theme,
    settings,
    fontTable,
    coreProperties,
    appProperties,
    customProperties,
    numbering,
};
inline constexpr size_t PART_SLOT_COUNT = 9;

struct FI_PART_SLOT {
    std::u16string path;  // empty: the package has no such part
    vocab::ContentType contentType = vocab::ContentType::unknown;

    bool IsEmpty() const { return path.empty(); }
};

class CPackageParts {
public:
    CPackageParts(CPartLoader& loader, xml::CSaxEngine& xml) : m_loader(loader), m_xml(xml) {}

    // The steps of the import, in this order. ReadContentTypes raises code 1 when the package
    // has no "[Content_Types].xml"; ResolvePartSlots raises code 1 when no main document is
    // named, and code 9 when the named one is not in the package.
    void ReadContentTypes();
    void ReadPackageRelationships();
    void ResolvePartSlots();

    // The part whose story is read next: its relationships become the current ones (none when
    // it has no relationships part) and its folder the base of their targets.
    void ReadPartRelationships(std::u16string_view partName);

    const FI_PART_SLOT& Slot(PartSlot slot) const { return m_slots[static_cast<size_t>(slot)]; }
    const CContentTypes& ContentTypes() const { return m_contentTypes; }
    const CRelationshipList& PackageRelationships() const { return m_packageRelationships; }
    const CRelationshipList& PartRelationships() const { return m_partRelationships; }
    std::u16string_view CurrentPartName() const { return m_currentPart; }
    std::u16string_view CurrentFolder() const;
    std::u16string_view RelationshipsSuffix() const { return m_relationshipsSuffix; }

    // A relationship target of the current part as a part name, in place.
    void MakeAbsolutePartName(std::u16string& target) const;
    // The current part's relationship with that Id.
    const FI_RELATIONSHIP* FindRelationship(std::u16string_view id) const { return m_partRelationships.FindById(id); }
    const FI_RELATIONSHIP* FindPackageRelationshipByType(vocab::RelationshipType type) const;
    const FI_RELATIONSHIP* FindPartRelationshipByType(vocab::RelationshipType type) const;
    vocab::ContentType GetPartContentType(std::u16string_view partName) const {
        return m_contentTypes.GetPartContentType(partName);
    }

private:
    std::u16string FindPackageRelationshipsPart();
    void ReadRelationships(std::u16string_view relationshipsPart, ParsePhase phase, CRelationshipList& target);
    bool ResolveByRelationship(size_t slot);
    bool ResolveByOverride(size_t slot);
    void ResolveMainDocument();

    CPartLoader& m_loader;
    xml::CSaxEngine& m_xml;
    CContentTypes m_contentTypes;
    CRelationshipList m_packageRelationships;
    CRelationshipList m_partRelationships;
    std::u16string m_currentPart;
    std::u16string m_relationshipsSuffix = u".rels";
    std::array<FI_PART_SLOT, PART_SLOT_COUNT> m_slots;
};

}  // namespace flt::imp
