// CShapeImport: the drawings of the stories, from the run elements that hold them (w:drawing,
// w:pict, w:object) to the shapes and host object records queued for their story. It owns the
// tree of shapes and the readers of each drawing form.
#pragma once

#include "core/string_pool.h"
#include "core/xml/reader/sax_engine.h"
#include "import/drawing/graphic/graphic_reader.h"
#include "import/drawing/shapes/drawing_reader.h"
#include "import/drawing/shapes/picture_loader.h"
#include "import/drawing/shapes/shape_tree.h"
#include "import/drawing/shapes/vml_reader.h"
#include "import/package/package_parts.h"
#include "import/properties/document_locations.h"

namespace flt::imp {

struct SHAPE_IMPORT_CONTEXT {
    xml::CSaxEngine& xml;
    IShapeStory& story;
    CStringPool& names;  // the import's object names, 1-based, as the shapes and records index them
    const CPackageParts& package;
    const CPartLoader& loader;
    const CDocumentLocations* locations = nullptr;
    const CTheme* theme = nullptr;  // none: shape colours resolve without a theme
    // Without it, objects that stand inline are left out: their character would have no record.
    IInlineObjectPlacement* placement = nullptr;
};

class CShapeImport {
public:
    explicit CShapeImport(const SHAPE_IMPORT_CONTEXT& context);
    CShapeImport(const CShapeImport&) = delete;
    CShapeImport& operator=(const CShapeImport&) = delete;

    // The run elements that hold drawings.
    void OnDrawing() { m_drawings.OnDrawing(); }
    void BeginPict() { m_vml.BeginPict(); }
    void BeginObject() { m_vml.BeginObject(); }
    xml::CHandler VmlChoiceHandler() { return m_vml.ChoiceHandler(); }

    CShapeTree& Shapes() { return m_tree; }
    CDrawingReader& Drawings() { return m_drawings; }
    CPictureLoader& Pictures() { return m_pictures; }
    CVmlReader& Vml() { return m_vml; }
    CGraphicReader& Graphic() { return m_graphic; }
    // The names of objects, 1-based, as the shapes and records index them.
    CStringPool& Names() { return m_names; }

private:
    static VML_RESOLUTION ScreenResolution();

    CStringPool& m_names;
    CShapeTree m_tree;
    CDrawingReader m_drawings;
    CPictureLoader m_pictures;
    CVmlReader m_vml;
    CTheme m_plainTheme;
    CGraphicReader m_graphic;
};

}  // namespace flt::imp
