/*
 * Turns the relationship ids of pictures and extension controls into data on a host object record:
 * a format and part name, a linked file name, or a custom XML blob. ApplyPictureProperties and
 * OnNetControl are the entry points here, and both work on what is current in the shape tree. Each
 * goes through ResolvePictureRelationship, which fills in the name and format, and then
 * LoadImagePart, which needs both to settle the size. A picture without usable data falls back to
 * its link, its OLE entry or a generated placeholder metafile.
 */
#include "import/drawing/shapes/picture_loader.h"

#include <cstring>
#include <string>

#include "core/error.h"
#include "core/metafile/metafile.h"
#include "core/values/integers.h"
#include "core/values/mappers.h"
#include "core/values/narrow.h"
#include "import/drawing/shapes/drawing_frame.h"
#include "import/drawing/shapes/picture_signature.h"
#include "import/drawing/shapes/shape_namespaces.h"

namespace flt::imp {

using vocab::Attribute;
using vocab::ContentType;
using vocab::RelationshipType;

namespace {

inline constexpr int32_t RESOLUTION_SCALE = 10;  // the host keeps units per inch times 10

bool IsImageRelationship(RelationshipType type) {
    return type == RelationshipType::image || type == RelationshipType::s_image;
}

struct NET_CONTROL_NAME {
    std::u16string_view text;
    HostObjectKind kind;
    bool newerOnly;  // only in the newer extension namespace
};
// By name and, in the same order, by number.
constexpr NET_CONTROL_NAME NET_CONTROL_KINDS[] = {
    {u"barcode", OBJECT_BARCODE, false},
    {u"chart", OBJECT_CHART, false},
    {u"drawing", OBJECT_DRAWING, true},
};

// The row index doubles as the numeric value, so reordering the table changes what documents mean.
// "chart" and "1" both give OBJECT_CHART; "drawing" and "2" give OBJECT_DRAWING in the qv23
// namespace and OBJECT_KIND_NONE in any other.
HostObjectKind NetControlKind(std::u16string_view value, vocab::Namespace ns) {
    const bool newer = ns == vocab::Namespace::qv23;
    const std::optional<uint32_t> number = ParseUInt32(value);
    for (size_t row = 0; row < std::size(NET_CONTROL_KINDS); ++row) {
        const NET_CONTROL_NAME& name = NET_CONTROL_KINDS[row];
        // Text that is no number leaves `number` empty, and an empty optional is unequal to every
        // row, so only the name can match then.
        if (value != name.text && number != row) continue;
        return name.newerOnly && !newer ? OBJECT_KIND_NONE : name.kind;
    }
    return OBJECT_KIND_NONE;
}

// Extraction failures count as a missing picture; running out of memory does not.
std::optional<PartBytes> ExtractOrNothing(const CPartLoader& loader, std::u16string_view name) {
    try {
        return loader.Extract(name);
    } catch (const err::CError& error) {
        if (error.Code() == err::ERR_OUT_OF_MEMORY) throw;
        return std::nullopt;
    }
}

}  // namespace

CPictureLoader::CPictureLoader(const PICTURE_LOADER_CONTEXT& context)
    : m_xml(context.xml),
      m_shapes(context.shapes),
      m_package(context.package),
      m_loader(context.loader),
      m_locations(context.locations) {}

// An embedded picture must be internal and a linked one external; a mismatch counts as not found.
// The record can already be changed when the answer is false, so a caller that gives up has to
// clear what it does not want kept.
bool CPictureLoader::ResolvePictureRelationship(CFObj& record, std::u16string_view id, PictureLink link) const {
    if (id.empty()) return false;
    const FI_RELATIONSHIP* relationship = m_package.FindRelationship(id);
    if (relationship == nullptr || !IsImageRelationship(relationship->type)) return false;
    if (link == PictureLink::embedded) {
        if (!relationship->IsInternal()) return false;
        std::u16string name;
        relationship->GetTarget(name);
        m_package.MakeAbsolutePartName(name);
        const ContentType type = NormalizeImageContentType(m_package.GetPartContentType(name));
        // The part's bytes are extracted here only when its content type names no picture format.
        record.format = IsPictureFormat(type) ? type : FormatOfPartBytes(name);
        record.imagePartName = std::move(name);
        return record.format != ContentType::unknown;
    }
    if (relationship->targetMode != vocab::TargetMode::External) return false;
    relationship->GetTarget(record.linkedFileName);
    ResolveLinkedName(record);
    // Tested after the resolution, which may change the name: a link that ends up empty is no
    // picture.
    return !record.linkedFileName.empty();
}

// A part whose content type names no picture (such as "image/jpg") is typed by its bytes.
ContentType CPictureLoader::FormatOfPartBytes(std::u16string_view name) const {
    const std::optional<PartBytes> bytes = ExtractOrNothing(m_loader, name);
    if (!bytes) return ContentType::unknown;
    return PictureFormatOfBytes(std::span<const uint8_t>(*bytes)).value_or(ContentType::unknown);
}

// The placeholder text stands as it is; any other name is resolved as a linked file.
void CPictureLoader::ResolveLinkedName(CFObj& record) const {
    record.linkIsPlaceholder = record.linkedFileName == PLACEHOLDER_LINK_NAME;
    if (record.linkIsPlaceholder || m_locations == nullptr) return;
    m_locations->ResolveLinkTarget(record.linkedFileName, LinkKind::linkedFile);
}

// Expects imagePartName and format to be set. Data wins over a link: once the part has a size, the
// linked name is cleared. A missing or zero-length part leaves an existing link or OLE entry to
// stand for the picture, and only a record with neither gets a placeholder.
void CPictureLoader::LoadImagePart(CFObj& record) const {
    const std::optional<uint32_t> size = m_loader.DeclaredSize(record.imagePartName);
    if (size && *size != 0) {
        record.dataSize = *size;
        // Other formats are taken at their declared size without being extracted here.
        if (record.format == ContentType::imageXWmf || record.format == ContentType::imageUnknown) {
            InspectMetafile(record);
        }
        // Tested again because InspectMetafile sets the size to zero when the part cannot be
        // extracted.
        if (record.dataSize != 0) {
            record.linkedFileName.clear();
            record.linkIsPlaceholder = false;
            return;
        }
    }
    if (record.linkedFileName.empty() && record.oleEntry == 0) MakePlaceholderPicture(record);
    record.imagePartName.clear();
}

// A metafile that carries its own placeable header keeps it; unknown data may be a metafile.
void CPictureLoader::InspectMetafile(CFObj& record) const {
    const std::optional<PartBytes> bytes = ExtractOrNothing(m_loader, record.imagePartName);
    if (!bytes) {
        record.dataSize = 0;
        return;
    }
    // When neither test recognises the bytes, the format stays as it was declared.
    if (CheckPlaceableHeader(std::span<const uint8_t>(*bytes))) {
        PLACEABLE_HEADER header{};
        // Copied rather than read through a cast pointer, as a byte buffer promises no alignment
        // for the structure.
        std::memcpy(&header, bytes->data(), sizeof(header));
        std::memcpy(record.placeableHeader.data(), bytes->data(), record.placeableHeader.size());
        record.metafileBox = OBJECT_BOX{header.left, header.top, header.right, header.bottom};
        // Widened before multiplying: 1440 units per inch become 14400, and larger values would
        // not fit in 16 bits.
        const int32_t resolution = int32_t{header.unitsPerInch} * RESOLUTION_SCALE;
        record.metafileResolution = {resolution, resolution};
        record.format = ContentType::imageXWmf;
        record.ownPlaceableHeader = true;
    } else if (IsEmfData(*bytes)) {
        record.format = ContentType::imageXEmf;
    }
}

// Leaves a record alone that already has data, a link or an OLE entry, so it can be called without
// checking first.
void CPictureLoader::MakePlaceholderPicture(CFObj& record) const {
    if (record.HasData() || !record.linkedFileName.empty() || record.oleEntry != 0) return;
    // Without a positive size no metafile can be drawn, so the placeholder link name stands in for
    // it.
    if (record.width <= 0 || record.height <= 0) {
        record.linkedFileName = PLACEHOLDER_LINK_NAME;
        record.linkIsPlaceholder = true;
        return;
    }
    const auto width = static_cast<int16_t>(ClampHostExtent(record.width));
    const auto height = static_cast<int16_t>(ClampHostExtent(record.height));
    // A fill needs a colour; without one the framed form is used even if no frame was asked for.
    const bool framed = record.placeholderFramed || record.placeholderColor == NO_PLACEHOLDER_COLOR;
    const auto write = [&record](std::span<const uint8_t> bytes) {
        uint8_t* target = record.data.Resize(NarrowChecked<uint32_t>(bytes.size()), RESIZE_DISCARD);
        std::memcpy(target, bytes.data(), bytes.size());
    };
    if (framed) {
        write(MakeFramedPlaceholderWmf(width, height));
    } else {
        write(MakeFilledPlaceholderWmf(width, height, record.placeholderColor));
    }
    // Taken only after the write, when the buffer has its final size.
    record.dataPointer = record.data.Data();
    record.dataSize = record.data.Size();
    record.format = ContentType::imageXWmf;
}

// Answers false when there is no live picture shape to work on or its identity cannot be applied.
// A picture that was not found still answers true.
bool CPictureLoader::ApplyPictureProperties() {
    CFIShape* shape = m_shapes.CurrentShape();
    if (shape == nullptr || !shape->object || shape->state.dropped || !shape->Picture()) return false;
    const ooxml::CPicture& picture = *shape->Picture();
    // An id that is already set, such as one from the drawing's frame, is not replaced by the
    // picture's own.
    if (shape->objectId == 0 && !ApplyDrawingIdentity(*shape, picture.cNvPr, m_shapes.Names())) return false;
    ApplyLocks(*shape, picture.locks.noMove, picture.locks.noResize);
    CFObj& record = *shape->object;
    const ooxml::CBlip* blip = picture.blipFill.blip.get();
    // The link is tried only when the embedded id leads to no usable picture.
    const bool found = blip != nullptr && (ResolvePictureRelationship(record, blip->embed, PictureLink::embedded) ||
                                           ResolvePictureRelationship(record, blip->link, PictureLink::linked));
    if (!found) {
        // The part name is stored before its format is known, so a failed lookup can leave one
        // behind.
        record.imagePartName.clear();
        // A drawing whose picture leads nowhere is left out of the story. The picture of an
        // object container keeps a placeholder: it may be the preview of an OLE object read later.
        if (shape->container == 0) return true;
    }
    LoadImagePart(record);
    return true;
}

void CPictureLoader::OnNetControl() {
    const NET_CONTROL control = ReadNetControl();
    CFObj* record = m_shapes.CurrentObject();
    if (record == nullptr || control.kind == OBJECT_KIND_NONE || control.version != NET_CONTROL_VERSION) return;
    // A drawing arrives here with its data id already cleared, so it needs a preview picture to be
    // loaded.
    if (control.dataId.empty() && control.pictureId.empty()) return;
    LoadNetControlData(*record, control);
    // The shape's kind must stay equal to its record's, but the current object need not belong to
    // the current shape.
    if (CFIShape* shape = m_shapes.CurrentShape(); shape != nullptr && shape->object.get() == record) {
        shape->kind = record->kind;
    }
}

// The export writes the older element with the newer attributes, so the namespace that counts
// for a drawing and its preview is the attribute's.
NET_CONTROL CPictureLoader::ReadNetControl() {
    NET_CONTROL control;
    // A control without a version attribute passes as the supported version; one whose version
    // does not parse gets 0.
    control.version = NET_CONTROL_VERSION;
    while (m_xml.NextAttribute()) {
        const vocab::Namespace ns = m_xml.Attributes().AttributeNamespace();
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::id:
            if (IsRelationshipsNamespace(ns)) control.dataId = value;
            break;
        case Attribute::val:
            if (IsHostExtensionNamespace(ns)) control.kind = NetControlKind(value, ns);
            break;
        case Attribute::version:
            if (IsHostExtensionNamespace(ns)) control.version = ParseInt32(value).value_or(0);
            break;
        case Attribute::pict:
            if (ns == vocab::Namespace::qv23) control.pictureId = value;
            break;
        default: break;
        }
    }
    // Done after the loop because the id may be read before the attribute that gives the kind.
    if (control.kind == OBJECT_DRAWING) control.dataId = {};  // a drawing's data is its XML
    return control;
}

// Reading the control's data never fails the import: what cannot be read stays empty.
void CPictureLoader::LoadNetControlData(CFObj& record, const NET_CONTROL& control) const {
    record.kind = control.kind;
    record.blobHeader.version = BLOB_HEADER_VERSION;
    if (ResolvePictureRelationship(record, control.pictureId, PictureLink::embedded)) LoadImagePart(record);
    LoadBlob(record, control.dataId);
}

// Accepts only an internal custom XML relationship. The blob and its size are set together at the
// end, so any earlier return leaves both untouched.
void CPictureLoader::LoadBlob(CFObj& record, std::u16string_view dataId) const {
    if (dataId.empty()) return;
    const FI_RELATIONSHIP* relationship = m_package.FindRelationship(dataId);
    if (relationship == nullptr || !relationship->IsInternal() || !IsCustomXmlRelationship(relationship->type)) return;
    std::u16string name;
    relationship->GetTarget(name);
    m_package.MakeAbsolutePartName(name);
    const std::optional<PartBytes> bytes = ExtractOrNothing(m_loader, name);
    if (!bytes || bytes->empty()) return;
    const uint32_t size = NarrowChecked<uint32_t>(bytes->size());
    std::memcpy(record.blob.Resize(size, RESIZE_DISCARD), bytes->data(), size);
    record.blobHeader.blobSize = size;
}

}  // namespace flt::imp
