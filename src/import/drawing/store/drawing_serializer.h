// The stored drawing: the XML document that the import keeps in a host drawing object for a
// DrawingML shape, group or canvas that the host cannot show natively, and that the export
// writes back. The root is a w:document (Strict WordprocessingML) holding one wp:wsp, wp:wgp or
// wp:wpc; shape-level elements are in the Strict word-processing drawing namespace, everything
// below them in Strict DrawingML main. A reader accepts any well-formed document of that form.
#pragma once

#include <optional>
#include <string>

#include "hostdoc/objects/host_object.h"
#include "import/drawing/shapes/import_shape.h"

namespace flt::imp {

// The document for a shape whose model element is wsp, wgp or wpc, with the shapes and groups
// below a group or canvas (pictures and other children are not written); nullopt for any other
// shape, a shape without its model, or nesting deeper than MAX_SHAPE_DEPTH.
std::optional<std::string> SerializeDrawing(const CFIShape& shape);

// Stores that document as the record's blob; the header says its size. Without a document the
// blob is empty, the header has its defaults, and the answer is false.
bool SerializeDrawingObject(const CFIShape& shape, CFObj& object);

}  // namespace flt::imp
