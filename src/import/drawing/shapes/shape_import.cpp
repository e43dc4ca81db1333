#include "import/drawing/shapes/shape_import.h"

namespace flt::imp {

CShapeImport::CShapeImport(const SHAPE_IMPORT_CONTEXT& context)
    : m_tree(SHAPE_TREE_CONTEXT{context.story, m_names}),
      m_drawings(DRAWING_READER_CONTEXT{context.xml, m_tree, context.package, context.locations}),
      m_pictures(PICTURE_LOADER_CONTEXT{context.xml, m_tree, context.package, context.loader, context.locations}) {}

}  // namespace flt::imp
