// COleObjects: the embedded OLE objects of one import. Each o:OLEObject of a w:object or w:pict,
// and each w:objectEmbed beside the DrawingML preview of a w:object, that embeds an OLE part
// becomes an entry, kept in document order; an entry binds only to the picture of a shape read
// in its own container, so a shape id repeated elsewhere (a header and
// the body, merged documents) never reaches another object's storage. When the records are
// written, a bound record is rebuilt into the host's OLE object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/string_pool.h"
#include "core/xml/reader/sax_engine.h"
#include "import/drawing/objects/inline_objects.h"
#include "import/drawing/shapes/vml_reader.h"
#include "import/package/package_parts.h"
#include "import/package/part_loader.h"

namespace flt::imp {

// What names the shape that shows an object: a VML shape by its name, a DrawingML one by its id.
enum class OleShapeKey : uint8_t { vmlName, drawingId };

struct OLE_OBJECT_ENTRY {
    uint32_t container = 0;  // the w:object or w:pict it was read in
    OleShapeKey keyKind = OleShapeKey::vmlName;
    uint32_t key = 0;         // ShapeID in the object names, or the shapeId of w:objectEmbed
    std::u16string partName;  // absolute name of the embedded part
};

struct OLE_OBJECTS_CONTEXT {
    xml::CSaxEngine& xml;
    CStringPool& names;            // the object names shapes index
    const CPackageParts& package;  // the relationships of the part being read
    const CPartLoader& loader;
};

class COleObjects final : public IOleObjectReader, public IOleEntryLookup, public IOleObjectImport {
public:
    explicit COleObjects(const OLE_OBJECTS_CONTEXT& context);
    COleObjects(const COleObjects&) = delete;
    COleObjects& operator=(const COleObjects&) = delete;
    ~COleObjects() = default;

    // At o:OLEObject and w:objectEmbed: adds the entry and binds it to the picture already read
    // for its shape.
    void ReadPictOleObject(uint32_t container) override;
    void ReadOleObject(uint32_t container) override;
    // The entry of the shape's own container named by the shape; the picture is remembered, so
    // that an entry read after it still binds.
    uint32_t FindOleEntryForShape(const CFIShape& shape) override;
    // Rebuilds a bound record into an OLE object (kind 0x8001); it stays a picture when its part
    // is missing, too small or no compound file. Runs once per record.
    void ImportOleObject(CFObj& record) override;

    const std::vector<OLE_OBJECT_ENTRY>& Entries() const { return m_entries; }
    void Clear();

private:
    struct CPictureOfContainer {
        OleShapeKey keyKind = OleShapeKey::vmlName;
        uint32_t key = 0;
        std::weak_ptr<CFObj> record;
    };

    void AddEntry(OLE_OBJECT_ENTRY entry, std::u16string_view relationshipId);
    bool ReadVmlEntry(OLE_OBJECT_ENTRY& entry, std::u16string_view& relationshipId);
    bool ReadDrawingEntry(OLE_OBJECT_ENTRY& entry, std::u16string_view& relationshipId);
    bool LocateEmbeddedPart(OLE_OBJECT_ENTRY& entry, std::u16string_view relationshipId) const;
    void BindWaitingPictures(const OLE_OBJECT_ENTRY& entry, uint32_t index);
    std::optional<std::vector<uint8_t>> ExtractPart(std::u16string_view name) const;

    xml::CSaxEngine& m_xml;
    CStringPool& m_names;
    const CPackageParts& m_package;
    const CPartLoader& m_loader;
    std::vector<OLE_OBJECT_ENTRY> m_entries;
    uint32_t m_pictureContainer = 0;              // whose pictures wait in m_pictures
    std::vector<CPictureOfContainer> m_pictures;  // read in that container without entry yet
};

}  // namespace flt::imp
