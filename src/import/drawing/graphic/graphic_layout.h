// Where the children of DrawingML groups and canvases stand: a group maps its children from its
// child coordinate space into its own frame; a canvas gives the children it lets go its place.
#pragma once

#include <memory>
#include <vector>

#include "import/drawing/shapes/import_shape.h"

namespace flt::imp {

// The transform of a picture or shape, or null.
ooxml::CTransform2D* ShapeTransform(CFIShape& shape);

// Maps every picture and shape child's transform (in place) from the group's child offset and
// extent into its offset and extent; the child's frame and record size follow, in twips. An axis
// scales only when both extents are positive and differ.
void MapGroupChildren(CFIShape& group);

// The frame and record size of a picture or shape from its own transform; without one they stay.
void FrameFromOwnTransform(CFIShape& shape);

// The children that carry a host kind of their own (pictures, objects, text frames), taken out of
// the canvas in order; shapes and groups without one stay.
std::vector<std::shared_ptr<CFIShape>> LiftCanvasChildren(CFIShape& canvas);

// The child no longer belongs to `from`: top-level, and locked where `from` is.
void DetachChild(CFIShape& child, const CFIShape& from);

// A child lifted out of a floating canvas floats where the canvas does, moved by the canvas's
// drawing area (its frame without the outline), and remembers that area for an aligned canvas.
void TakeCanvasPlacement(CFIShape& child, const CFIShape& canvas, const SHAPE_RECT& area);

// The host's frame of a canvas holds its outline, drawn half outside the drawing area; the
// stored drawing's extent does not. The width is the stored outline's, in twips.
void EnlargeByOutline(CFIShape& canvas, int32_t outline);

}  // namespace flt::imp
