#include "import/drawing/ole/ole_objects.h"

#include <cstring>

#include "core/error.h"
#include "core/values/integers.h"
#include "core/values/narrow.h"
#include "import/drawing/ole/ole_rebuild.h"
#include "import/drawing/shapes/shape_namespaces.h"
#include "import/package/relationships.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::ContentType;
using vocab::RelationshipType;

// An embedded part no larger than this is no OLE object: a compound file has a header sector and
// at least one more.
constexpr size_t MIN_EMBEDDED_PART_SIZE = 512;

bool IsOleObjectRelationship(RelationshipType type) {
    return type == RelationshipType::oleObject || type == RelationshipType::s_oleObject;
}

// Pictures, and the records whose blob is followed by a preview picture.
bool HasPicturePart(HostObjectKind kind) {
    switch (kind) {
    case OBJECT_PICTURE:
    case OBJECT_CHART:
    case OBJECT_BARCODE:
    case OBJECT_DRAWING: return true;
    default: return false;
    }
}

bool IsPreviewFormat(ContentType format) {
    return format == ContentType::imagePng || format == ContentType::imageXEmf || format == ContentType::imageXWmf;
}

}  // namespace

COleObjects::COleObjects(const OLE_OBJECTS_CONTEXT& context)
    : m_xml(context.xml), m_names(context.names), m_package(context.package), m_loader(context.loader) {}

void COleObjects::Clear() {
    m_entries.clear();
    m_pictures.clear();
    m_pictureContainer = 0;
}

void COleObjects::ReadPictOleObject(uint32_t container) {
    OLE_OBJECT_ENTRY entry{.container = container, .keyKind = OleShapeKey::vmlName, .key = 0, .partName = {}};
    std::u16string_view id;
    if (ReadVmlEntry(entry, id)) AddEntry(std::move(entry), id);
}

void COleObjects::ReadOleObject(uint32_t container) {
    OLE_OBJECT_ENTRY entry{.container = container, .keyKind = OleShapeKey::drawingId, .key = 0, .partName = {}};
    std::u16string_view id;
    if (ReadDrawingEntry(entry, id)) AddEntry(std::move(entry), id);
}

void COleObjects::AddEntry(OLE_OBJECT_ENTRY entry, std::u16string_view relationshipId) {
    if (entry.container == 0 || !LocateEmbeddedPart(entry, relationshipId)) return;
    m_entries.push_back(std::move(entry));
    BindWaitingPictures(m_entries.back(), NarrowChecked<uint32_t>(m_entries.size()));
}

// Only an embedded object shown by its content makes an entry; a VML one needs its shape's name.
bool COleObjects::ReadVmlEntry(OLE_OBJECT_ENTRY& entry, std::u16string_view& relationshipId) {
    bool embedded = false;
    bool content = false;
    while (m_xml.NextAttribute()) {
        const xml::CAttributeCursor& cursor = m_xml.Attributes();
        const std::u16string_view value = cursor.AttributeValue();
        switch (cursor.AttributeName()) {
        case Attribute::Type: embedded = vocab::FindValue<vocab::VmlOleType>(value) == vocab::VmlOleType::Embed; break;
        case Attribute::DrawAspect:
            content = vocab::FindValue<vocab::VmlOleDrawAspect>(value) == vocab::VmlOleDrawAspect::Content;
            break;
        case Attribute::ShapeID:
            if (!value.empty()) entry.key = m_names.FindOrAdd(value);
            break;
        case Attribute::id:
            if (IsRelationshipsNamespace(cursor.AttributeNamespace())) relationshipId = value;
            break;
        default: break;
        }
    }
    return embedded && content && entry.key != 0;
}

// w:objectEmbed always embeds; its shapeId is the id of the DrawingML picture beside it. Without
// one that reads as a number the key is 0, a key like any other.
bool COleObjects::ReadDrawingEntry(OLE_OBJECT_ENTRY& entry, std::u16string_view& relationshipId) {
    bool content = false;
    while (m_xml.NextAttribute()) {
        const xml::CAttributeCursor& cursor = m_xml.Attributes();
        const std::u16string_view value = cursor.AttributeValue();
        switch (cursor.AttributeName()) {
        case Attribute::drawAspect:
            content = vocab::FindValue<vocab::ObjectDrawAspect>(value) == vocab::ObjectDrawAspect::content;
            break;
        case Attribute::shapeId: entry.key = ParseUInt32(value).value_or(0); break;
        case Attribute::id:
            if (IsRelationshipsNamespace(cursor.AttributeNamespace())) relationshipId = value;
            break;
        default: break;
        }
    }
    return content;
}

// The entry's part: an internal oleObject relationship to a part of the OLE object type.
bool COleObjects::LocateEmbeddedPart(OLE_OBJECT_ENTRY& entry, std::u16string_view relationshipId) const {
    if (relationshipId.empty()) return false;
    const FI_RELATIONSHIP* relationship = m_package.FindRelationship(relationshipId);
    if (relationship == nullptr || !relationship->IsInternal() || !IsOleObjectRelationship(relationship->type)) {
        return false;
    }
    relationship->GetTarget(entry.partName);
    m_package.MakeAbsolutePartName(entry.partName);
    return m_package.GetPartContentType(entry.partName) == ContentType::oleObject;
}

void COleObjects::BindWaitingPictures(const OLE_OBJECT_ENTRY& entry, uint32_t index) {
    if (entry.container != m_pictureContainer) return;
    for (CPictureOfContainer& picture : m_pictures) {
        if (picture.keyKind != entry.keyKind || picture.key != entry.key) continue;
        if (const std::shared_ptr<CFObj> record = picture.record.lock(); record && record->oleEntry == 0) {
            record->oleEntry = index;
        }
    }
}

// A DrawingML picture is known by its id, a VML one by its name.
uint32_t COleObjects::FindOleEntryForShape(const CFIShape& shape) {
    const OleShapeKey kind = shape.state.drawingRoot ? OleShapeKey::drawingId : OleShapeKey::vmlName;
    const uint32_t key = kind == OleShapeKey::drawingId ? static_cast<uint32_t>(shape.objectId) : shape.nameIndex;
    if (shape.container == 0 || (kind == OleShapeKey::vmlName && key == 0)) return 0;
    for (size_t i = m_entries.size(); i > 0 && m_entries[i - 1].container == shape.container; --i) {
        if (m_entries[i - 1].keyKind == kind && m_entries[i - 1].key == key) return NarrowChecked<uint32_t>(i);
    }
    // The entry usually follows its shape: keep the picture until the container's entries are read.
    if (shape.container != m_pictureContainer) {
        m_pictures.clear();
        m_pictureContainer = shape.container;
    }
    if (shape.object) m_pictures.push_back(CPictureOfContainer{kind, key, shape.object});
    return 0;
}

// Extraction failures count as a missing part; running out of memory does not.
std::optional<std::vector<uint8_t>> COleObjects::ExtractPart(std::u16string_view name) const {
    try {
        return m_loader.Extract(name);
    } catch (const err::CError& error) {
        if (error.Code() == err::ERR_OUT_OF_MEMORY) throw;
        return std::nullopt;
    }
}

void COleObjects::ImportOleObject(CFObj& record) {
    const uint32_t index = record.oleEntry;
    record.oleEntry = 0;  // rebuilt once, whichever road measures it first
    if (index == 0 || index > m_entries.size() || !HasPicturePart(record.kind)) return;
    const std::optional<std::vector<uint8_t>> embedded = ExtractPart(m_entries[index - 1].partName);
    if (!embedded || embedded->size() <= MIN_EMBEDDED_PART_SIZE) return;

    std::optional<std::vector<uint8_t>> previewBytes;
    std::optional<OLE_PREVIEW_SOURCE> preview;
    if (record.HasData() && !record.imagePartName.empty() && IsPreviewFormat(record.format)) {
        previewBytes = ExtractPart(record.imagePartName);
        if (previewBytes) preview = OLE_PREVIEW_SOURCE{record.format, *previewBytes, record.ownPlaceableHeader};
    }
    std::optional<REBUILT_OLE_OBJECT> rebuilt = RebuildOleObject(*embedded, preview, record.width, record.height);
    if (!rebuilt || rebuilt->storage.empty()) return;

    const uint32_t size = NarrowChecked<uint32_t>(rebuilt->storage.size());
    std::memcpy(record.data.Resize(size, RESIZE_PLAIN), rebuilt->storage.data(), size);
    record.dataSize = size;
    record.dataPointer = nullptr;
    record.kind = OBJECT_OLE;
    if (rebuilt->previewCached) {
        const PictureBox& box = rebuilt->box;
        record.metafileBox = OBJECT_BOX{box.left, box.top, box.right, box.bottom};
        record.metafileResolution = {box.resolutionX, box.resolutionY};
    }
}

}  // namespace flt::imp
