// CPictureLoader: the pictures of the import. A relationship id leads to an image part of the
// package or to a linked file; the part's format is its content type, metafiles are also known by
// their signature, and a picture without data becomes a placeholder. The bytes themselves are
// only read when the record is written; here only metafiles and unknown data are looked into.
// The host's own controls (charts, barcodes, drawings) carry their data part and preview the
// same way.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/xml/reader/sax_engine.h"
#include "hostdoc/objects/host_object.h"
#include "import/drawing/shapes/shape_tree.h"
#include "import/package/package_parts.h"
#include "import/package/part_loader.h"
#include "import/properties/document_locations.h"

namespace flt::imp {

enum class PictureLink : uint8_t { embedded, linked };

struct PICTURE_LOADER_CONTEXT {
    xml::CSaxEngine& xml;
    CShapeTree& shapes;
    const CPackageParts& package;  // the relationships of the part being read
    const CPartLoader& loader;
    const CDocumentLocations* locations = nullptr;
};

// A host control as its element gives it.
struct NET_CONTROL {
    HostObjectKind kind = OBJECT_KIND_NONE;
    int32_t version = 0;
    std::u16string_view dataId;
    std::u16string_view pictureId;
};

inline constexpr int32_t NET_CONTROL_VERSION = 100;  // the only version read

class CPictureLoader {
public:
    explicit CPictureLoader(const PICTURE_LOADER_CONTEXT& context);

    // Finds the picture of relationship `id`: an image part (embedded) or an external file
    // (linked) into the record. False when the relationship gives no picture.
    bool ResolvePictureRelationship(CFObj& record, std::u16string_view id, PictureLink link) const;
    // The picture's size, and what its bytes say of a metafile; a placeholder when there is none.
    void LoadImagePart(CFObj& record) const;
    void MakePlaceholderPicture(CFObj& record) const;
    // At the end of pic:pic for the current shape; false when the picture is dropped.
    bool ApplyPictureProperties();

    // At a host control element (qv19:NetControl or qv23:NetControl) for the current record.
    void OnNetControl();
    NET_CONTROL ReadNetControl();
    void LoadNetControlData(CFObj& record, const NET_CONTROL& control) const;

private:
    void InspectMetafile(CFObj& record) const;
    void ResolveLinkedName(CFObj& record) const;
    vocab::ContentType FormatOfPartBytes(std::u16string_view name) const;
    void LoadBlob(CFObj& record, std::u16string_view dataId) const;

    xml::CSaxEngine& m_xml;
    CShapeTree& m_shapes;
    const CPackageParts& m_package;
    const CPartLoader& m_loader;
    const CDocumentLocations* m_locations;
};

}  // namespace flt::imp
