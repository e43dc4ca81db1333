/*
 * Builds the package around a main document part, made first because most other parts are reached
 * through its relationships. CreatePart finds a content type in a fixed table, which tells the
 * relationship type and where it starts, and returns the new part's XML with the relationship's
 * number. Data parts are added without a relationship, which is left to the caller. Saving commits
 * the package, so the parts must be complete by then.
 */
#include "export/export_package.h"

#include <array>

#include "core/error.h"

namespace flt::exp {

using vocab::ContentType;
using vocab::RelationshipType;

namespace {

constexpr std::u16string_view DOCUMENT_PART = u"/word/document.xml";
constexpr uint32_t NEXT_NUMBER = 0;  // the process-wide counter numbers it

// Where a relationship starts: at the package itself, as for the core properties, or at
// /word/document.xml, as for the styles.
enum class Source : uint8_t { package, document };

struct PartKind {
    ContentType content;
    RelationshipType relationship;
    Source source;
};

// The parts the export makes besides the main document.
constexpr std::array<PartKind, 8> PART_KINDS = {{
    {ContentType::extendedProperties, RelationshipType::extendedProperties, Source::package},
    {ContentType::fontTable, RelationshipType::fontTable, Source::document},
    {ContentType::footer, RelationshipType::footer, Source::document},
    {ContentType::header, RelationshipType::header, Source::document},
    {ContentType::numbering, RelationshipType::numbering, Source::document},
    {ContentType::settings, RelationshipType::settings, Source::document},
    {ContentType::styles, RelationshipType::styles, Source::document},
    {ContentType::coreProperties, RelationshipType::pkg_metadataCoreProperties, Source::package},
}};

const PartKind* FindKind(ContentType type) {
    for (const PartKind& kind : PART_KINDS) {
        if (kind.content == type) return &kind;
    }
    return nullptr;
}

}  // namespace

CExportPackage::CExportPackage() {
    const CPartName name(DOCUMENT_PART, PartNameKind::inPackage);
    m_document = m_writer.AddPart(name, ContentType::documentMain);
    // Document() and DocumentPart() dereference m_document without a test, so construction must
    // fail here rather than leave it null.
    if (m_document == nullptr || m_document->GetXml() == nullptr) err::ThrowError(err::ERR_GENERIC);
    if (m_writer.AddRelationship(name, RelationshipMode::internal, RelationshipType::officeDocument, NEXT_NUMBER) ==
        nullptr) {
        err::ThrowError(err::ERR_GENERIC);
    }
}

CreatedPart CExportPackage::CreatePart(std::u16string_view name, ContentType type) {
    // The type is looked up before anything is added, so an unknown one leaves no stray part in
    // the package.
    const PartKind* kind = FindKind(type);
    if (kind == nullptr) return {};
    const CPartName partName(name, PartNameKind::inPackage);
    CPackagePart* part = m_writer.AddPart(partName, type);
    if (part == nullptr || part->GetXml() == nullptr) return {};
    CPackageRelationship* relationship =
        kind->source == Source::package
            ? m_writer.AddRelationship(partName, RelationshipMode::internal, kind->relationship, NEXT_NUMBER)
            : m_document->AddRelationship(partName, RelationshipMode::internal, kind->relationship, NEXT_NUMBER);
    if (relationship == nullptr) return {};
    return CreatedPart{part->GetXml(), part, relationship->GetNumber(0)};
}

CPackagePart* CExportPackage::AddDataPart(std::u16string_view name, ContentType type) {
    return m_writer.AddPart(CPartName(name, PartNameKind::inPackage), type);
}

size_t CExportPackage::SaveTo(CGlobalMem& out) {
    if (!m_writer.Commit()) err::ThrowError(err::ERR_GENERIC);
    // Whatever `out` held is released only after the commit has succeeded; a failed commit throws
    // first and leaves it as it was.
    out.Release();
    const size_t size = m_writer.SaveToHGlobal(out);
    if (size == 0) err::ThrowError(err::ERR_OUT_OF_MEMORY);
    return size;
}

}  // namespace flt::exp
