/*
 * Finds the package's well-known parts in steps that build on each other. The content types and
 * the package relationships are read first; from them the main document is chosen, its own
 * relationships are loaded, and the other slots are then looked up through those lists.
 * m_currentPart and m_partRelationships always describe the part last given to
 * ReadPartRelationships, and relative targets resolve against its folder. Only the content types
 * and the main document are required; another slot that nothing names is passed over without an
 * error.
 */
#include "import/package/package_parts.h"

#include <optional>

#include "core/error.h"
#include "import/package/part_names.h"

namespace flt::imp {
namespace {

using vocab::ContentType;
using vocab::RelationshipType;

constexpr std::u16string_view CONTENT_TYPES_PART = u"[Content_Types].xml";
constexpr std::u16string_view PACKAGE_RELATIONSHIPS_FOLDER = u"_rels/";
constexpr std::u16string_view PACKAGE_ROOT = u"/";
constexpr char16_t EXTENSION_DOT = u'.';

// Whose relationships name a slot's part.
enum class RelationshipSource : uint8_t { package, mainDocument };

struct SlotRule {
    PartSlot slot = PartSlot::mainDocument;
    ContentType contentType = ContentType::unknown;
    RelationshipType transitionalType = RelationshipType::unknown;
    // Empty where a slot has no second relationship type to fall back on, as for the core
    // properties.
    std::optional<RelationshipType> strictType;
    RelationshipSource source = RelationshipSource::package;
};

// Indexed directly by slot number, so the rows must stand in the order of PartSlot.
constexpr SlotRule SLOT_RULES[] = {
    {PartSlot::mainDocument, ContentType::documentMain, RelationshipType::officeDocument,
     RelationshipType::s_officeDocument, RelationshipSource::package},
    {PartSlot::styles, ContentType::styles, RelationshipType::styles, RelationshipType::s_styles,
     RelationshipSource::mainDocument},
    {PartSlot::theme, ContentType::theme, RelationshipType::theme, RelationshipType::s_theme,
     RelationshipSource::mainDocument},
    {PartSlot::settings, ContentType::settings, RelationshipType::settings, RelationshipType::s_settings,
     RelationshipSource::mainDocument},
    {PartSlot::fontTable, ContentType::fontTable, RelationshipType::fontTable, RelationshipType::s_fontTable,
     RelationshipSource::mainDocument},
    {PartSlot::coreProperties, ContentType::coreProperties, RelationshipType::pkg_metadataCoreProperties, std::nullopt,
     RelationshipSource::package},
    {PartSlot::appProperties, ContentType::extendedProperties, RelationshipType::extendedProperties,
     RelationshipType::s_extendedProperties, RelationshipSource::package},
    {PartSlot::customProperties, ContentType::customProperties, RelationshipType::customProperties,
     RelationshipType::s_customProperties, RelationshipSource::package},
    {PartSlot::numbering, ContentType::numbering, RelationshipType::numbering, RelationshipType::s_numbering,
     RelationshipSource::mainDocument},
};
static_assert(std::size(SLOT_RULES) == PART_SLOT_COUNT);

// Swapping two rows, say styles and theme, would give each slot the other's rule; this makes such
// a change fail to compile.
constexpr bool RulesFollowSlotOrder() {
    for (size_t row = 0; row < std::size(SLOT_RULES); ++row) {
        if (static_cast<size_t>(SLOT_RULES[row].slot) != row) return false;
    }
    return true;
}
static_assert(RulesFollowSlotOrder());

// The content types that make a part the main document, in order of preference.
constexpr ContentType MAIN_DOCUMENT_TYPES[] = {ContentType::documentMain, ContentType::templateMain,
                                               ContentType::macroEnabledTemplateMain};

}  // namespace

std::u16string_view CPackageParts::CurrentFolder() const { return FolderOf(m_currentPart); }

void CPackageParts::MakeAbsolutePartName(std::u16string& target) const {
    imp::MakeAbsolutePartName(CurrentFolder(), target);
}

const FI_RELATIONSHIP* CPackageParts::FindPackageRelationshipByType(RelationshipType type) const {
    return m_packageRelationships.FindFirstOfType(type);
}

const FI_RELATIONSHIP* CPackageParts::FindPartRelationshipByType(RelationshipType type) const {
    return m_partRelationships.FindFirstOfType(type);
}

// --- Reading the structure.

void CPackageParts::ReadContentTypes() {
    m_loader.CheckPhaseIdle();
    CContentTypesReader reader(m_xml, m_contentTypes);
    if (!m_loader.ParsePart(CONTENT_TYPES_PART, ParsePhase::contentTypes, reader.RootHandler())) {
        err::ThrowError(err::ERR_BAD_PARAMETER);
    }
}

void CPackageParts::ReadPackageRelationships() {
    m_loader.CheckPhaseIdle();
    const std::u16string part = FindPackageRelationshipsPart();
    // Having no package relationships is not an error here, since an Override can still name the
    // main document.
    if (!part.empty()) ReadRelationships(part, ParsePhase::packageRelationships, m_packageRelationships);
}

// "_rels/.rels"; failing that, the relationships part that a Default for the relationships
// content type names, whose extension then serves every relationships part of the package.
std::u16string CPackageParts::FindPackageRelationshipsPart() {
    std::u16string part = std::u16string(PACKAGE_RELATIONSHIPS_FOLDER) + m_relationshipsSuffix;
    if (m_loader.HasPart(part)) return part;
    const FI_CONTENT_TYPE_ENTRY* entry = m_contentTypes.FindDefaultByContentType(ContentType::relationships);
    if (entry == nullptr) return {};
    // The entry's name has no dot, so a Default for the extension "xyz" leads to "_rels/.xyz".
    std::u16string suffix = EXTENSION_DOT + entry->name;
    // An equal suffix would only give the name that was just looked for and not found.
    if (suffix == m_relationshipsSuffix) return {};
    part = std::u16string(PACKAGE_RELATIONSHIPS_FOLDER) + suffix;
    if (!m_loader.HasPart(part)) return {};
    // Changed only once the part is known to exist, because ReadPartRelationships builds the names
    // of the parts' own relationships from this suffix.
    m_relationshipsSuffix = std::move(suffix);
    return part;
}

void CPackageParts::ReadPartRelationships(std::u16string_view partName) {
    m_loader.CheckPhaseIdle();
    // Without the clearing, a part that has no relationships would appear to have those of the
    // part read before it.
    m_partRelationships.Clear();
    m_currentPart = partName;
    ReadRelationships(RelationshipsPartName(partName, m_relationshipsSuffix), ParsePhase::partRelationships,
                      m_partRelationships);
}

void CPackageParts::ReadRelationships(std::u16string_view relationshipsPart, ParsePhase phase,
                                      CRelationshipList& target) {
    CRelationshipsReader reader(m_xml, target);
    // The result is ignored on purpose: a part without a relationships part is normal and leaves
    // the target list as it was.
    m_loader.ParsePart(relationshipsPart, phase, reader.RootHandler());
}

// --- The nine slots.

void CPackageParts::ResolvePartSlots() {
    m_loader.CheckPhaseIdle();
    // The order matters: the rules whose source is the main document search m_partRelationships
    // and resolve against CurrentFolder, and both are right only after the main document's
    // relationships have been read. The loop starts at 1 because slot 0 is the main document,
    // settled here.
    ResolveMainDocument();
    ReadPartRelationships(Slot(PartSlot::mainDocument).path);
    for (size_t slot = 1; slot < PART_SLOT_COUNT; ++slot) {
        if (!ResolveByRelationship(slot)) ResolveByOverride(slot);
    }
}

// An Override of a main-document type wins over the package relationship, which many writers
// leave pointing at a name they did not use; one naming a part that is not there does not hide
// the part the relationship names, as word processors follow the relationship.
void CPackageParts::ResolveMainDocument() {
    const size_t main = static_cast<size_t>(PartSlot::mainDocument);
    bool resolved = ResolveByRelationship(main);
    // Noted before the loop, which may overwrite the slot with the path of an Override.
    const bool relationshipPartThere = resolved && m_loader.HasPart(m_slots[main].path);
    for (const ContentType type : MAIN_DOCUMENT_TYPES) {
        if (const FI_CONTENT_TYPE_ENTRY* entry = m_contentTypes.FindOverrideByContentType(type)) {
            // If the relationship leads to a part that exists and the Override found names one
            // that does not, the relationship's path stays, and the less preferred types are not
            // tried either. If neither part exists, the Override is still taken and the last check
            // of this method rejects it.
            if (relationshipPartThere && !m_loader.HasPart(entry->name)) break;
            m_slots[main] = FI_PART_SLOT{entry->name, entry->type};
            resolved = true;
            break;
        }
    }
    // Two different failures: nothing names a main document, which makes the input a bad
    // parameter, or something names one that the package does not hold.
    if (!resolved) err::ThrowError(err::ERR_BAD_PARAMETER);
    if (!m_loader.HasPart(m_slots[main].path)) err::ThrowError(err::ERR_GENERIC);
}

bool CPackageParts::ResolveByRelationship(size_t slot) {
    const SlotRule& rule = SLOT_RULES[slot];
    const bool fromPackage = rule.source == RelationshipSource::package;
    const CRelationshipList& list = fromPackage ? m_packageRelationships : m_partRelationships;
    const FI_RELATIONSHIP* found = list.FindFirstOfType(rule.transitionalType);
    // The strict type is tried not only when the transitional one is absent but also when its
    // first relationship is external or has no target. Only the first relationship of each type is
    // looked at.
    if ((found == nullptr || !found->IsInternal() || found->target.empty()) && rule.strictType) {
        found = list.FindFirstOfType(*rule.strictType);
    }
    // Tested again because found may now be the strict relationship, or still the unusable
    // transitional one if the rule has no strict type.
    if (found == nullptr || !found->IsInternal() || found->target.empty()) return false;
    std::u16string path = found->target;
    // Targets are relative to their source: the package's to the root, the main document's to its
    // folder, so "styles.xml" beside "word/document.xml" is sought under "word".
    imp::MakeAbsolutePartName(fromPackage ? PACKAGE_ROOT : CurrentFolder(), path);
    // The type comes from the rule and not from the package's declarations, so a template reached
    // only by its relationship is recorded as documentMain. ResolveByOverride records the declared
    // type instead.
    m_slots[slot] = FI_PART_SLOT{std::move(path), rule.contentType};
    return true;
}

// The fallback when no usable relationship exists. It takes the path as the Override writes it and
// does not check that the part is there.
bool CPackageParts::ResolveByOverride(size_t slot) {
    const SlotRule& rule = SLOT_RULES[slot];
    const FI_CONTENT_TYPE_ENTRY* entry = m_contentTypes.FindOverrideByContentType(rule.contentType);
    if (entry == nullptr) return false;
    m_slots[slot] = FI_PART_SLOT{entry->name, entry->type};
    return true;
}

}  // namespace flt::imp
