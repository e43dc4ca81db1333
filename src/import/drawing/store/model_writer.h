// Writes the records of the drawing model as DrawingML elements of the stored drawing: shape
// and group properties with their transform, geometry, fill and line, non-visual properties,
// locks and text-body properties.
//
// Optional attributes are written only when the model holds a value; a required coordinate or
// angle that is unset is written 0, so the stored XML stays valid. Colours are written as the
// RGB they resolved to, with their alpha when it is below opaque.
#pragma once

#include "core/xml/writer/xml_node.h"
#include "import/drawing/model/shape.h"

namespace flt::imp {

// Where the root of a stored drawing keeps its place: its offset is written 0, 0, because the
// host frame carries it; nested shapes keep theirs.
enum class OffsetForm : uint8_t { asRead, cleared };

class CModelWriter {
public:
    // Each writes one element (with its children) as the last child of `parent`.
    static void WriteNonVisualProps(CXmlNode& parent, const ooxml::CNonVisualDrawingProps& props);
    static void WriteShapeNonVisual(CXmlNode& parent, const ooxml::CNonVisualDrawingShapeProps& props);
    static void WriteConnectorNonVisual(CXmlNode& parent, const ooxml::CNonVisualConnectorProperties& props);
    static void WriteGroupNonVisual(CXmlNode& parent, const ooxml::CGroupLocking* locks);
    static void WriteShapeProperties(CXmlNode& parent, const ooxml::CShapeProperties& properties, OffsetForm offset);
    static void WriteGroupShapeProperties(CXmlNode& parent, const ooxml::CGroupShapeProperties& properties,
                                          OffsetForm offset);
    static void WriteBodyProperties(CXmlNode& parent, const ooxml::CTextBodyProperties& body);
    // A fill of a group or canvas background (picture fills are not written).
    static void WriteFill(CXmlNode& parent, const ooxml::CFillChoice& fill);
    static void WriteLine(CXmlNode& parent, const ooxml::CLineProperties& line);
};

}  // namespace flt::imp
