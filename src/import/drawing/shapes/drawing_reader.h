// CDrawingReader: a DrawingML drawing in a run (w:drawing) and its frame, wp:anchor or
// wp:inline, read into the anchor and inline models and mapped onto the root shape when the
// graphic starts. The graphic itself goes to the graphic content reader.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/xml/reader/sax_engine.h"
#include "import/drawing/model/anchor.h"
#include "import/drawing/shapes/shape_tree.h"
#include "import/package/package_parts.h"
#include "import/properties/document_locations.h"

namespace flt::imp {

// Reads a:graphic for the current shape, whose frame has been mapped.
class IGraphicContent {
public:
    virtual void BeginGraphic() = 0;

protected:
    ~IGraphicContent() = default;
};

struct DRAWING_READER_CONTEXT {
    xml::CSaxEngine& xml;
    CShapeTree& shapes;
    const CPackageParts& package;  // the relationships of the part being read
    const CDocumentLocations* locations = nullptr;
};

class CDrawingReader {
public:
    explicit CDrawingReader(const DRAWING_READER_CONTEXT& context);
    CDrawingReader(const CDrawingReader&) = delete;
    CDrawingReader& operator=(const CDrawingReader&) = delete;

    // Without one, the graphic is skipped: the frame is read, nothing is queued.
    void SetGraphicContent(IGraphicContent* graphic) { m_graphic = graphic; }

    // At w:drawing.
    void OnDrawing();
    // docPr and cNvPr: id, name, hidden and a:hlinkClick into `props`, for the current element.
    void ReadDocProperties(ooxml::CNonVisualDrawingProps& props);

private:
    enum class Axis : uint8_t { horizontal, vertical };

    void OnDrawingChild();
    void OnDrawingEnd();
    void BeginAnchor();
    void BeginInline();
    void ReadAnchorAttributes(ooxml::CAnchor& anchor);
    void OnAnchorChild();
    void OnInlineChild();
    bool OnFrameChild(int64_t& cx, int64_t& cy, ooxml::CEffectExtent& effect, ooxml::CNonVisualDrawingProps& docPr,
                      ooxml::CGraphicFrameLocking& locks);
    void ReadSimplePos(ooxml::CAnchor& anchor);
    void ReadExtent(int64_t& cx, int64_t& cy);
    void ReadEffectExtent(ooxml::CEffectExtent& effect);
    void BeginPosition(ooxml::CAnchor& anchor, Axis axis);
    void OnPositionChild();
    void OnPositionTextEnd();
    void ReadWrapAttributes(ooxml::CAnchorWrap& wrap);
    void OnWrapChild();
    void OnDocPropertiesChild();
    void ReadHyperlinkClick(ooxml::CNonVisualDrawingProps& props);
    void OnGraphicFramePropertiesChild();
    void ReadGraphicFrameLocks(ooxml::CGraphicFrameLocking& locks);
    void BeginGraphic();
    std::shared_ptr<CFIShape> Root() const { return m_root.lock(); }

    xml::CSaxEngine& m_xml;
    CShapeTree& m_shapes;
    const CPackageParts& m_package;
    const CDocumentLocations* m_locations;
    IGraphicContent* m_graphic = nullptr;

    // What the children being read belong to. The shape tree owns the root and may discard it
    // while its graphic is read; the graphic takes the root, so later children find none.
    std::weak_ptr<CFIShape> m_root;
    ooxml::CNonVisualDrawingProps* m_docPr = nullptr;
    ooxml::CGraphicFrameLocking* m_locks = nullptr;
    ooxml::CEffectExtent* m_wrapEffect = nullptr;
    Axis m_axis = Axis::horizontal;
    vocab::Element m_positionChild = vocab::Element::unknown;
    std::u16string m_text;  // of wp:align and wp:posOffset
};

}  // namespace flt::imp
