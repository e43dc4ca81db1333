/*
 * Builds the shape tree and the drawing, picture, VML and graphic readers around it, so that they
 * work on the same current shape.
 */
#include "import/drawing/shapes/shape_import.h"

#include "platform/display.h"

namespace flt::imp {

CShapeImport::CShapeImport(const SHAPE_IMPORT_CONTEXT& context)
    : m_names(context.names),
      m_tree(SHAPE_TREE_CONTEXT{context.story, m_names, context.placement}),
      m_drawings(DRAWING_READER_CONTEXT{context.xml, m_tree, context.package, context.locations}),
      m_pictures(PICTURE_LOADER_CONTEXT{context.xml, m_tree, context.package, context.loader, context.locations}),
      m_vml(VML_READER_CONTEXT{context.xml, m_tree, m_pictures, context.locations, ScreenResolution(), &m_drawings}),
      m_graphic(GRAPHIC_READER_CONTEXT{context.xml, m_tree, m_drawings, m_pictures,
                                       context.theme != nullptr ? *context.theme : m_plainTheme}) {
    // Drawing and graphic readers need each other; this link waits until both exist.
    m_drawings.SetGraphicContent(&m_graphic);
}

VML_RESOLUTION CShapeImport::ScreenResolution() {
    const platform::ScreenResolution dpi = platform::GetScreenDpi();
    return VML_RESOLUTION{dpi.x, dpi.y};
}

}  // namespace flt::imp
