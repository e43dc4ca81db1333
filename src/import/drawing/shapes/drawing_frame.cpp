/*
 * Translates the parsed frame of a drawing, and the non-visual properties of shapes and groups,
 * into the fields of the import shape. ApplyAnchorFrame works in a fixed order: the anchor's
 * distances, position, wrap, size, identity and locks, where later steps build on or override
 * earlier ones. ApplyInlineFrame does the same without position and wrap. ApplyShapeFrame and
 * ApplyGroupFrame add what the graphic's own model says, and take an identity from it only if the
 * shape has none yet. Lengths arrive in EMU and leave in twips, clamped to what the target can
 * hold.
 */
#include "import/drawing/shapes/drawing_frame.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/text/bookmark_names.h"
#include "core/values/measures.h"
#include "core/values/narrow.h"

namespace flt::imp {

namespace {

using vocab::AlignH;
using vocab::AlignV;
using vocab::RelFromH;
using vocab::RelFromV;

// What a relativeFrom value means to the host: the edge to measure from, and the alignment that
// holds unless an explicit align or offset replaces it.
struct HORIZONTAL_FROM {
    HorizontalReference reference;
    HorizontalAlign align;
};
struct VERTICAL_FROM {
    VerticalReference reference;
    VerticalAlign align;
};

// Rows in the order of the value lists.
constexpr std::array<HORIZONTAL_FROM, vocab::ValueList<RelFromH>::COUNT> HORIZONTAL_FROM_CODES{{
    {HorizontalReference::character, HorizontalAlign::byOffset},  // character
    {HorizontalReference::column, HorizontalAlign::byOffset},     // column
    {HorizontalReference::margin, HorizontalAlign::inside},       // insideMargin
    {HorizontalReference::margin, HorizontalAlign::left},         // leftMargin
    {HorizontalReference::margin, HorizontalAlign::byOffset},     // margin
    {HorizontalReference::margin, HorizontalAlign::outside},      // outsideMargin
    {HorizontalReference::page, HorizontalAlign::byOffset},       // page
    {HorizontalReference::margin, HorizontalAlign::right},        // rightMargin
}};
// The enum value is the index, so a row in the wrong place would silently give another value's
// meaning. The margin areas are expressed as the margin plus an alignment: topMargin becomes
// margin and top.
constexpr std::array<VERTICAL_FROM, vocab::ValueList<RelFromV>::COUNT> VERTICAL_FROM_CODES{{
    {VerticalReference::margin, VerticalAlign::bottom},       // bottomMargin
    {VerticalReference::margin, VerticalAlign::inside},       // insideMargin
    {VerticalReference::line, VerticalAlign::byOffset},       // line
    {VerticalReference::margin, VerticalAlign::byOffset},     // margin
    {VerticalReference::margin, VerticalAlign::outside},      // outsideMargin
    {VerticalReference::page, VerticalAlign::byOffset},       // page
    {VerticalReference::paragraph, VerticalAlign::byOffset},  // paragraph
    {VerticalReference::margin, VerticalAlign::top},          // topMargin
}};
// Indexed by vocab::AlignH in the same way, so the entries have to follow its order: center,
// inside, left, outside, right.
constexpr std::array<HorizontalAlign, vocab::ValueList<AlignH>::COUNT> ALIGN_H_CODES{
    HorizontalAlign::center, HorizontalAlign::inside, HorizontalAlign::left, HorizontalAlign::outside,
    HorizontalAlign::right};
constexpr std::array<VerticalAlign, vocab::ValueList<AlignV>::COUNT> ALIGN_V_CODES{
    VerticalAlign::bottom, VerticalAlign::center, VerticalAlign::inside, VerticalAlign::outside, VerticalAlign::top};

// Keeps unknown from being used as an index; the callers then leave the value they had set before.
template <class E>
std::optional<size_t> TableRow(E value) {
    if (value == E::unknown) return std::nullopt;
    return static_cast<size_t>(value);
}

// A twip is 635 EMU, so 114300 EMU comes to 180 twips. The result is held to the range of the
// host's 16-bit field.
int32_t DistanceTwips(uint32_t emu) { return ClampHostExtent(EmuToTwips(emu)); }

// A distance that the wrap element does not give keeps the one already taken from the anchor.
void SetDistance(int32_t& target, const std::optional<uint32_t>& emu) {
    if (emu) target = DistanceTwips(*emu);
}

// Each step overrides the one before: page defaults, then relativeFrom, then align, then offset.
// For example, leftMargin alone gives margin and left, while leftMargin with align center gives
// margin and center.
void PlaceHorizontally(CFIShape& shape, const ooxml::CPositionH& position) {
    shape.placement.horizontalReference = HorizontalReference::page;
    shape.placement.horizontalAlign = HorizontalAlign::byOffset;
    shape.frame.left = 0;
    if (auto row = TableRow(position.relativeFrom)) {
        shape.placement.horizontalReference = HORIZONTAL_FROM_CODES[*row].reference;
        shape.placement.horizontalAlign = HORIZONTAL_FROM_CODES[*row].align;
    }
    if (auto row = TableRow(position.align)) shape.placement.horizontalAlign = ALIGN_H_CODES[*row];
    // Tests for presence and not for zero, so an offset of 0 also replaces an alignment.
    if (position.offset) {
        shape.frame.left = EmuToHostTwips(*position.offset);
        shape.placement.horizontalAlign = HorizontalAlign::byOffset;
    }
}

// The same order of precedence as in PlaceHorizontally: with no usable relativeFrom, align or
// offset, the shape sits at the top of the page.
void PlaceVertically(CFIShape& shape, const ooxml::CPositionV& position) {
    shape.placement.verticalReference = VerticalReference::page;
    shape.placement.verticalAlign = VerticalAlign::byOffset;
    shape.frame.top = 0;
    if (auto row = TableRow(position.relativeFrom)) {
        shape.placement.verticalReference = VERTICAL_FROM_CODES[*row].reference;
        shape.placement.verticalAlign = VERTICAL_FROM_CODES[*row].align;
    }
    if (auto row = TableRow(position.align)) shape.placement.verticalAlign = ALIGN_V_CODES[*row];
    if (position.offset) {
        shape.frame.top = EmuToHostTwips(*position.offset);
        shape.placement.verticalAlign = VerticalAlign::byOffset;
    }
}

void ApplyWrap(CFIShape& shape, const ooxml::CAnchorWrap& wrap) {
    SHAPE_RECT& d = shape.placement.wrapDistances;
    switch (wrap.kind) {
    // An explicit wrapNone still reaches the end of the function and so counts as an explicit
    // wrap.
    case vocab::Element::wrapNone: shape.placement.wrap = HostWrap::none; break;
    case vocab::Element::wrapSquare:
        shape.placement.wrap = HostWrap::square;
        SetDistance(d.left, wrap.square.distL);
        SetDistance(d.top, wrap.square.distT);
        SetDistance(d.right, wrap.square.distR);
        SetDistance(d.bottom, wrap.square.distB);
        break;
    // Through and tight wraps give only left and right distances; top and bottom stay as the
    // anchor set them.
    case vocab::Element::wrapThrough:
        shape.placement.wrap = HostWrap::through;
        SetDistance(d.left, wrap.through.distL);
        SetDistance(d.right, wrap.through.distR);
        break;
    case vocab::Element::wrapTight:
        shape.placement.wrap = HostWrap::tight;
        SetDistance(d.left, wrap.tight.distL);
        SetDistance(d.right, wrap.tight.distR);
        break;
    case vocab::Element::wrapTopAndBottom:
        shape.placement.wrap = HostWrap::topAndBottom;
        SetDistance(d.top, wrap.topAndBottom.distT);
        SetDistance(d.bottom, wrap.topAndBottom.distB);
        break;
    default: return;  // no wrap element: none, and not explicit
    }
    shape.state.explicitWrap = true;
}

// Needs frame.left and frame.top to be final, because right and bottom are derived from them.
void ApplySize(CFIShape& shape, int64_t cx, int64_t cy) {
    // The sum is made in 64 bits and then clamped: a left of 2147483000 plus a width of 1000 gives
    // 2147483647 instead of overflowing.
    shape.frame.right = NarrowClamped<int32_t>(int64_t{shape.frame.left} + EmuToHostTwips(cx));
    shape.frame.bottom = NarrowClamped<int32_t>(int64_t{shape.frame.top} + EmuToHostTwips(cy));
    if (!shape.object) return;
    // The object record has narrower fields than the frame, so a very large shape keeps its full
    // frame while the object's size stops at HOST_MAX_EXTENT.
    shape.object->width = ClampHostExtent(shape.frame.Width());
    shape.object->height = ClampHostExtent(shape.frame.Height());
}

void ApplyDrawingLink(CFIShape& shape, const ooxml::CNonVisualDrawingProps& props) {
    if (shape.object) shape.object->hyperlinkTarget = props.hyperlink;
}

}  // namespace

// Values beyond 32 bits saturate at the limit instead of wrapping round to the opposite sign.
int32_t EmuToHostTwips(int64_t emu) { return NarrowClamped<int32_t>(EmuToTwips(emu)); }

int32_t ClampHostExtent(int64_t twips) { return static_cast<int32_t>(std::clamp<int64_t>(twips, 0, HOST_MAX_EXTENT)); }

bool ApplyDrawingIdentity(CFIShape& shape, const ooxml::CNonVisualDrawingProps& props, CStringPool& names) {
    // Id and link are set before the name is looked at, so a shape that is then dropped has them
    // too.
    shape.objectId = props.id;
    if (shape.object) shape.object->objectId = props.id;
    ApplyDrawingLink(shape, props);
    // A nameless shape is kept, but nameChecked stays as it was, since no name was tested.
    if (props.name.empty()) return true;
    shape.state.nameChecked = true;
    if (IsIgnoreBookmark(props.name)) {
        shape.state.dropped = true;
        return false;
    }
    // The prefix is stripped from a copy, so the name in the model stays as it was read.
    std::u16string rest = props.name;
    shape.state.idNameResolved = StripIdBookmarkPrefix(rest);
    shape.nameIndex = names.FindOrAdd(rest);
    if (shape.object) shape.object->nameIndex = shape.nameIndex;
    return true;
}

// Locks are only added here, never cleared, so those of the frame and those of the shape itself
// accumulate whatever the order of the calls.
void ApplyLocks(CFIShape& shape, bool noMove, bool noResize) {
    if (noMove) shape.state.lockedMove = true;
    if (noResize) shape.state.lockedResize = true;
    if (!shape.object) return;
    if (noMove) shape.object->lockedMove = true;
    if (noResize) shape.object->lockedResize = true;
}

void ApplyAnchorFrame(CFIShape& shape, const ooxml::CAnchor& anchor, CStringPool& names) {
    // Set before ApplyWrap, which overwrites only the sides that the wrap element gives itself.
    shape.placement.wrapDistances = SHAPE_RECT{DistanceTwips(anchor.distL), DistanceTwips(anchor.distT),
                                               DistanceTwips(anchor.distR), DistanceTwips(anchor.distB)};
    // relativeHeight is read as an unsigned 32-bit number; one above 2147483647 becomes 2147483647
    // and does not turn negative.
    shape.placement.zOrder = NarrowClamped<int32_t>(anchor.relativeHeight);
    shape.state.behindText = anchor.behindDoc;
    shape.state.layoutInCell = anchor.layoutInCell;
    // With simplePos set, the plain page coordinates apply and positionH and positionV are not
    // consulted.
    if (anchor.simplePos) {
        shape.placement.horizontalAlign = HorizontalAlign::byOffset;
        shape.placement.horizontalReference = HorizontalReference::page;
        shape.placement.verticalAlign = VerticalAlign::byOffset;
        shape.placement.verticalReference = VerticalReference::page;
        shape.frame.left = EmuToHostTwips(anchor.simplePosX);
        shape.frame.top = EmuToHostTwips(anchor.simplePosY);
    } else {
        PlaceHorizontally(shape, anchor.positionH);
        PlaceVertically(shape, anchor.positionV);
    }
    ApplyWrap(shape, anchor.wrap);
    // Has to follow the positioning above, which sets the left and top that the size is added to.
    ApplySize(shape, anchor.extentCx, anchor.extentCy);
    // A shape dropped for its name gets no locks; the caller finds state.dropped set.
    if (!ApplyDrawingIdentity(shape, anchor.docPr, names)) return;
    ApplyLocks(shape, anchor.locks.noMove, anchor.locks.noResize);
}

void ApplyInlineFrame(CFIShape& shape, const ooxml::CInline& frame, CStringPool& names) {
    // With the origin at 0, right and bottom are simply the width and height in twips.
    shape.frame.left = 0;
    shape.frame.top = 0;
    ApplySize(shape, frame.extentCx, frame.extentCy);
    if (!ApplyDrawingIdentity(shape, frame.docPr, names)) return;
    ApplyLocks(shape, frame.locks.noMove, frame.locks.noResize);
}

bool ApplyShapeFrame(CFIShape& shape, const ooxml::CWordprocessingShape& model, CStringPool& names) {
    if (!shape.object || shape.state.dropped) return false;
    // An objectId of 0 means that the drawing's docPr gave no usable id; only then does cNvPr
    // supply id, link and name. Its name can drop the shape as well.
    if (shape.objectId == 0 && model.cNvPr && !ApplyDrawingIdentity(shape, *model.cNvPr, names)) return false;
    // A shape with text is a text frame too, as a VML shape with text is: the host keeps the
    // text, not the outline's geometry. Without text it stays a drawing, and so does a shape
    // marked a text box that holds none, which a frame would leave out.
    if ((model.cNvSpPr && model.cNvSpPr->txBox && shape.state.capturedXml) || shape.state.capturedText) {
        shape.kind = OBJECT_TEXT_FRAME;
        shape.object->kind = OBJECT_TEXT_FRAME;
        shape.shapeType = VmlShapeType::textBox;
    }
    if (model.cNvSpPr && model.cNvSpPr->locks) {
        ApplyLocks(shape, model.cNvSpPr->locks->noMove, model.cNvSpPr->locks->noResize);
    }
    // The insets are limited to 32 bits only, not to HOST_MAX_EXTENT as the wrap distances are.
    shape.textInsets = SHAPE_RECT{EmuToHostTwips(model.bodyPr.lIns), EmuToHostTwips(model.bodyPr.tIns),
                                  EmuToHostTwips(model.bodyPr.rIns), EmuToHostTwips(model.bodyPr.bIns)};
    // Has to come after the choice of kind above, since only a text frame goes on to use the
    // captured XML.
    if (shape.object->kind != OBJECT_TEXT_FRAME) shape.ClearCapturedXml();
    return true;
}

bool ApplyGroupFrame(CFIShape& shape, const ooxml::CWordprocessingGroup& model, CStringPool& names) {
    if (!shape.object || shape.state.dropped) return false;
    // The same rule as for shapes: a group whose drawing already gave it an id keeps that
    // identity.
    if (shape.objectId == 0 && model.cNvPr && !ApplyDrawingIdentity(shape, *model.cNvPr, names)) return false;
    if (model.locks) ApplyLocks(shape, model.locks->noMove, model.locks->noResize);
    if (const auto& xfrm = model.grpSpPr.xfrm) {
        const int32_t left = EmuToHostTwips(xfrm->offX);
        const int32_t top = EmuToHostTwips(xfrm->offY);
        shape.childFrame =
            SHAPE_RECT{left, top, EmuToHostTwips(xfrm->offX + xfrm->extCx), EmuToHostTwips(xfrm->offY + xfrm->extCy)};
    }
    return true;
}

}  // namespace flt::imp
