// CVmlReader: legacy drawings in w:pict and w:object. VML shapes, groups, shape templates, text
// boxes, image data, fill and wrap become shapes of the tree with their frame, anchoring, wrap,
// fill, line and stacking in host terms; image data makes a picture, a text box a text frame
// whose content is recorded as XML and read later as a story of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/xml/reader/sax_engine.h"
#include "core/xml/reader/subtree_recorder.h"
#include "import/drawing/shapes/drawing_reader.h"
#include "import/drawing/shapes/picture_loader.h"
#include "import/drawing/shapes/shape_tree.h"
#include "import/drawing/shapes/vml_values.h"

namespace flt::imp {

// The import's OLE object entries, as far as image data asks for them.
class IOleEntryLookup {
public:
    // 1-based index of the entry of the shape's own w:object or w:pict, 0 for none.
    virtual uint32_t FindOleEntryForShape(const CFIShape& shape) = 0;

protected:
    ~IOleEntryLookup() = default;
};

// Reads o:OLEObject inside w:object or w:pict, and w:objectEmbed inside w:object, for the
// container being read.
class IOleObjectReader {
public:
    virtual void ReadPictOleObject(uint32_t container) = 0;
    virtual void ReadOleObject(uint32_t container) = 0;

protected:
    ~IOleObjectReader() = default;
};

struct VML_READER_CONTEXT {
    xml::CSaxEngine& xml;
    CShapeTree& shapes;
    const CPictureLoader& pictures;
    const CDocumentLocations* locations = nullptr;
    VML_RESOLUTION dpi;
    CDrawingReader* drawings = nullptr;  // the DrawingML preview of a w:object; none: skipped
};

class CVmlReader : private xml::IRecordingConsumer {
public:
    explicit CVmlReader(const VML_READER_CONTEXT& context);
    CVmlReader(const CVmlReader&) = delete;
    CVmlReader& operator=(const CVmlReader&) = delete;
    virtual ~CVmlReader() = default;

    void SetOleEntries(IOleEntryLookup* entries) { m_oleEntries = entries; }
    void SetOleObjectReader(IOleObjectReader* reader) { m_oleReader = reader; }

    // At w:pict and w:object.
    void BeginPict() { BeginContainer(false); }
    void BeginObject() { BeginContainer(true); }
    // For the children of an alternate-content Choice that requires VML: read as those of a
    // w:pict.
    xml::CHandler ChoiceHandler() { return xml::MakeHandler<&CVmlReader::OnContainerChild>(this); }

private:
    struct CAttribute {
        vocab::Attribute name;
        vocab::Namespace ns;
        std::u16string_view value;
    };

    // w:dxaOrig and w:dyaOrig of a w:object, in twips; 0 when absent.
    struct OriginalSize {
        int32_t width = 0;
        int32_t height = 0;
    };

    void BeginContainer(bool object);
    void ReadOriginalSize();
    void OnContainerChild();
    void OnObjectWordChild();
    void FillInlineObjectSize();
    void EndPictOrObject();
    void OnVmlGroupChild();
    void OnVmlShapeChild();
    void OnTextboxChild();
    bool BeginShapeElement(bool inContainer);

    void BeginVmlShape(vocab::Element element, bool inContainer);
    void BeginVmlShapetype();
    void BeginVmlGroup();
    void BeginVmlTextbox(bool ownShape);
    void EndVmlShape();
    bool PlaceInline(CFIShape& shape);
    void EndVmlGroup();
    void DissolveInlineGroup(CFIShape& group);
    void PlaceChildInline(const std::shared_ptr<CFIShape>& child, size_t& lastCharacter);
    void EndVmlShapetype();

    // Attributes, with a `type` template applied before any of them.
    void CollectAttributes();
    void ApplyVmlShapetype(CFIShape& shape);
    void ReadShapeAttributes(CFIShape& shape);
    bool ReadVmlShapeAttribute(CFIShape& shape, const CAttribute& attribute);
    bool ReadVmlOfficeAttribute(CFIShape& shape, const CAttribute& attribute) const;
    bool ReadVmlFillAttribute(CFIShape& shape, const CAttribute& attribute);
    void CompleteFrame(CFIShape& shape);
    void CheckHeaderFooterFit(CFIShape& shape);
    void SizeByText(CFIShape& shape);

    void ReadFill(CFIShape& shape);
    void ReadWrap(CFIShape& shape);
    void ReadVmlImageData(CFIShape& shape);
    void TakeRecording(std::u16string_view xml) override;

    xml::CSaxEngine& m_xml;
    CShapeTree& m_shapes;
    const CPictureLoader& m_pictures;
    const CDocumentLocations* m_locations;
    VML_RESOLUTION m_dpi;
    CDrawingReader* m_drawings;
    IOleEntryLookup* m_oleEntries = nullptr;
    IOleObjectReader* m_oleReader = nullptr;

    uint32_t m_container = 0;
    uint32_t m_containers = 0;
    bool m_inObject = false;
    OriginalSize m_originalSize;
    size_t m_inlineCountAtStart = 0;  // inline objects placed before the container
    bool m_readingShapetype = false;
    std::vector<CAttribute> m_attributes;  // of the element being read; reused
    CFIShape* m_recordTarget = nullptr;    // whose text-box content is being recorded
};

}  // namespace flt::imp
