/*
 * Turns the EMU transforms of pictures and shapes into frames in twips and moves children out of
 * their container's coordinates. For groups, MapGroupChildren rewrites each child's transform in
 * place and derives the frame from it, so nested groups can be mapped one level at a time from the
 * inside out. For canvases the steps build on each other: LiftCanvasChildren takes the children
 * out, DetachChild cuts the tie, FrameFromOwnTransform sets the frame, and TakeCanvasPlacement
 * then shifts that frame by the canvas's area.
 */
#include "import/drawing/graphic/graphic_layout.h"

#include <algorithm>

#include "core/values/integers.h"
#include "core/values/narrow.h"
#include "import/drawing/shapes/drawing_frame.h"

namespace flt::imp {

namespace {

// One axis of a group's mapping.
struct AXIS_MAP {
    int64_t offset = 0;
    int64_t extent = 0;
    int64_t childOffset = 0;
    int64_t childExtent = 0;

    // A zero or negative extent would make the ratio meaningless, so such an axis is only shifted.
    bool Scales() const { return extent > 0 && childExtent > 0 && extent != childExtent; }
    int64_t Scale(int64_t value) const { return Scales() ? MulDiv64(value, extent, childExtent) : value; }
    // With offset 1000, extent 200, child offset 50 and child extent 100, a child at 70 of size 30
    // lands at (70 - 50) * 2 + 1000 = 1040 with size 60.
    void Map(int64_t& position, int64_t& size) const {
        position = AddClamped(Scale(SubtractClamped(position, childOffset)), offset);
        size = Scale(size);
    }
};

void SetFrame(CFIShape& shape, const ooxml::CTransform2D& transform) {
    const int32_t left = EmuToHostTwips(transform.offX);
    const int32_t top = EmuToHostTwips(transform.offY);
    const int32_t width = EmuToHostTwips(transform.extCx);
    const int32_t height = EmuToHostTwips(transform.extCy);
    // The far edges are summed in 64 bits, because left plus width can exceed the 32-bit range
    // even when both fit.
    shape.frame = SHAPE_RECT{left, top, NarrowClamped<int32_t>(int64_t{left} + width),
                             NarrowClamped<int32_t>(int64_t{top} + height)};
    if (!shape.object) return;
    shape.object->width = ClampHostExtent(width);
    shape.object->height = ClampHostExtent(height);
}

}  // namespace

// The pointer leads into the shape's model, so a change made through it changes what is stored
// later.
ooxml::CTransform2D* ShapeTransform(CFIShape& shape) {
    if (shape.Picture()) return shape.Picture()->spPr.xfrm.get();
    if (shape.WordShape()) return shape.WordShape()->spPr.xfrm.get();
    return nullptr;
}

void MapGroupChildren(CFIShape& group) {
    // Stands in for a missing group transform and must outlive the reference bound to it below.
    ooxml::CGroupTransform2D none;
    const ooxml::CGroupTransform2D& xfrm =
        group.WordGroup() && group.WordGroup()->grpSpPr.xfrm ? *group.WordGroup()->grpSpPr.xfrm : none;
    const AXIS_MAP x{xfrm.offX, xfrm.extCx, xfrm.chOffX, xfrm.chExtCx};
    const AXIS_MAP y{xfrm.offY, xfrm.extCy, xfrm.chOffY, xfrm.chExtCy};
    for (const auto& child : group.children) {
        ooxml::CTransform2D* transform = ShapeTransform(*child);
        // Nested groups have no transform here; FlattenNestedGroup has already put their children
        // in their place.
        if (transform == nullptr) continue;
        x.Map(transform->offX, transform->extCx);
        y.Map(transform->offY, transform->extCy);
        // The frame is taken from the mapped EMU values, not from the earlier frame, so rounding
        // to twips does not add up over nested levels.
        SetFrame(*child, *transform);
    }
}

void FrameFromOwnTransform(CFIShape& shape) {
    if (const ooxml::CTransform2D* transform = ShapeTransform(shape)) SetFrame(shape, *transform);
}

std::vector<std::shared_ptr<CFIShape>> LiftCanvasChildren(CFIShape& canvas) {
    std::vector<std::shared_ptr<CFIShape>> lifted;
    for (auto& child : canvas.children) {
        if (child && child->kind != OBJECT_KIND_NONE) lifted.push_back(std::move(child));
    }
    // Moving the children out left null entries behind, which later loops over the children would
    // dereference.
    std::erase(canvas.children, nullptr);
    return lifted;
}

void DetachChild(CFIShape& child, const CFIShape& from) {
    child.parent = nullptr;
    child.state.child = false;
    // Depth 1 is also what IsInlineTextFrame asks for, so a lifted text frame can become a
    // character.
    child.depth = 1;
    child.indexInParent = 0;
    ApplyLocks(child, from.state.lockedMove, from.state.lockedResize);
}

void TakeCanvasPlacement(CFIShape& child, const CFIShape& canvas, const SHAPE_RECT& area) {
    child.state.floating = true;
    child.state.inlineRoot = false;
    child.placement.zOrder = canvas.placement.zOrder;
    child.state.behindText = canvas.state.behindText;
    child.state.layoutInCell = canvas.state.layoutInCell;
    child.state.inTable = canvas.state.inTable;  // its cell places it as it places the canvas
    child.placement.horizontalAlign = canvas.placement.horizontalAlign;
    child.placement.horizontalReference = canvas.placement.horizontalReference;
    child.placement.verticalAlign = canvas.placement.verticalAlign;
    child.placement.verticalReference = canvas.placement.verticalReference;
    // All four edges move by the area's corner, so the size stays: 100 to 300 in an area starting
    // at 1000 becomes 1100 to 1300.
    child.frame.left = NarrowClamped<int32_t>(int64_t{child.frame.left} + area.left);
    child.frame.right = NarrowClamped<int32_t>(int64_t{child.frame.right} + area.left);
    child.frame.top = NarrowClamped<int32_t>(int64_t{child.frame.top} + area.top);
    child.frame.bottom = NarrowClamped<int32_t>(int64_t{child.frame.bottom} + area.top);
    child.placement.liftedFrom = CANVAS_PLACE{area, canvas.placement.wrapDistances.right};
    child.placement.anchorPosition = canvas.placement.anchorPosition;
    child.placement.story = canvas.placement.story;
    child.placement.headerFooterSlot = canvas.placement.headerFooterSlot;
    child.placement.section = canvas.placement.section;
}

void EnlargeByOutline(CFIShape& canvas, int32_t outline) {
    if (outline <= 0) return;
    // The frame grows first, because the record's size below is read from it.
    canvas.frame.GrowByLine(outline);
    if (!canvas.object) return;
    canvas.object->width = ClampHostExtent(canvas.frame.Width());
    canvas.object->height = ClampHostExtent(canvas.frame.Height());
}

}  // namespace flt::imp
