/*
 * Reads a drawing element from its wp:anchor or wp:inline down to the graphic and makes an import
 * shape of it. BeginAnchor or BeginInline creates the shape with an empty frame record and keeps a
 * weak reference to it in m_root, through which the child handlers find that record again. When
 * the graphic arrives, BeginGraphic maps the record onto the shape, takes m_root away and passes
 * control to the graphic reader. Between a parent element and its children, members such as
 * m_axis, m_locks and m_docPr remember what is being read. OnDrawingEnd releases the pending shape
 * and clears the state.
 */
#include "import/drawing/shapes/drawing_reader.h"

#include <optional>
#include <utility>

#include "core/values/integers.h"
#include "core/values/measures.h"
#include "core/values/narrow.h"
#include "core/values/on_off.h"
#include "import/drawing/model/drawing_namespace.h"
#include "import/drawing/shapes/drawing_frame.h"
#include "import/drawing/shapes/shape_namespaces.h"

namespace flt::imp {

using vocab::Attribute;
using vocab::Element;
using xml::MakeHandler;

namespace {

bool IsHyperlinkRelationship(vocab::RelationshipType type) {
    return type == vocab::RelationshipType::hyperlink || type == vocab::RelationshipType::s_hyperlink;
}

// A boolean attribute that does not parse keeps the value it had.
void ReadBoolean(std::u16string_view text, bool& target) {
    if (auto value = ParseXsdBoolean(text)) target = *value;
}

// Text that does not parse leaves the target as it was; a distance still empty at the end lets the
// anchor's own distance stand.
void ReadDistance(std::u16string_view text, std::optional<uint32_t>& target) {
    if (auto value = ParseUInt32(text)) target = *value;
}

}  // namespace

// The locations may be null, in which case ReadHyperlinkClick keeps a link target as the
// relationship gives it.
CDrawingReader::CDrawingReader(const DRAWING_READER_CONTEXT& context)
    : m_xml(context.xml), m_shapes(context.shapes), m_package(context.package), m_locations(context.locations) {}

void CDrawingReader::OnDrawing() {
    m_xml.PushHandler(MakeHandler<&CDrawingReader::OnDrawingChild>(this),
                      MakeHandler<&CDrawingReader::OnDrawingEnd>(this));
}

void CDrawingReader::OnDrawingChild() {
    // Elements are matched by namespace as well as by name, so a foreign element called anchor
    // does not create a shape.
    if (!IsWordDrawingNamespace(m_xml.CurrentNamespace())) return;
    switch (m_xml.CurrentElement()) {
    case Element::anchor: BeginAnchor(); break;
    case Element::inline_: BeginInline(); break;
    default: break;
    }
}

void CDrawingReader::OnDrawingEnd() {
    m_shapes.ReleasePendingShape();
    m_shapes.ClearCurrentShape();
    // A drawing without a graphic never reaches BeginGraphic, so the root can still be set here
    // and has to be dropped before the next drawing.
    m_root.reset();
}

void CDrawingReader::BeginAnchor() {
    // Without this, the new shape could be created under the one still current, and PendingShape
    // below would not be it.
    m_shapes.ClearCurrentShape();
    CFIShape& shape = m_shapes.CreateImportShape(SHAPE_ORIGIN{.drawingRoot = true});
    // Selects the kind of frame: from here on Anchor() finds the record, and the handlers use that
    // to tell an anchored shape from an inline one.
    shape.placedBy.emplace<ooxml::CAnchor>();
    m_root = m_shapes.PendingShape();  // a shape made with no current one is the pending top-level one
    ReadAnchorAttributes(*shape.Anchor());
    m_xml.PushHandler(MakeHandler<&CDrawingReader::OnAnchorChild>(this));
}

// Works like BeginAnchor, except that no attributes of wp:inline are read; its frame is filled
// from child elements alone.
void CDrawingReader::BeginInline() {
    m_shapes.ClearCurrentShape();
    CFIShape& shape = m_shapes.CreateImportShape(SHAPE_ORIGIN{.inlineRoot = true, .drawingRoot = true});
    shape.placedBy.emplace<ooxml::CInline>();
    m_root = m_shapes.PendingShape();
    m_xml.PushHandler(MakeHandler<&CDrawingReader::OnInlineChild>(this));
}

// A number or boolean that does not parse leaves the field at the value the new record started
// with.
void CDrawingReader::ReadAnchorAttributes(ooxml::CAnchor& anchor) {
    while (m_xml.NextAttribute()) {
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::distT: anchor.distT = ParseUInt32(value).value_or(anchor.distT); break;
        case Attribute::distB: anchor.distB = ParseUInt32(value).value_or(anchor.distB); break;
        case Attribute::distL: anchor.distL = ParseUInt32(value).value_or(anchor.distL); break;
        case Attribute::distR: anchor.distR = ParseUInt32(value).value_or(anchor.distR); break;
        case Attribute::relativeHeight:
            anchor.relativeHeight = ParseUInt32(value).value_or(anchor.relativeHeight);
            break;
        case Attribute::simplePos: ReadBoolean(value, anchor.simplePos); break;
        case Attribute::behindDoc: ReadBoolean(value, anchor.behindDoc); break;
        case Attribute::locked: ReadBoolean(value, anchor.locked); break;
        case Attribute::layoutInCell: ReadBoolean(value, anchor.layoutInCell); break;
        case Attribute::hidden: ReadBoolean(value, anchor.hidden); break;
        case Attribute::allowOverlap: ReadBoolean(value, anchor.allowOverlap); break;
        default: break;
        }
    }
}

void CDrawingReader::OnAnchorChild() {
    const std::shared_ptr<CFIShape> root = Root();
    // The root is gone once the graphic has begun, so children that follow it are ignored.
    if (!root || !root->Anchor()) return;
    ooxml::CAnchor& anchor = *root->Anchor();
    // The children shared with wp:inline are tried first; only what OnFrameChild turns down is
    // looked up among the anchor's own.
    if (OnFrameChild(anchor.extentCx, anchor.extentCy, anchor.effectExtent, anchor.docPr, anchor.locks)) return;
    if (!IsWordDrawingNamespace(m_xml.CurrentNamespace())) return;
    switch (m_xml.CurrentElement()) {
    // The element simplePos holds the coordinates, while the attribute of the same name, read
    // earlier, says whether they are used.
    case Element::simplePos: ReadSimplePos(anchor); break;
    case Element::positionH: BeginPosition(anchor, Axis::horizontal); break;
    case Element::positionV: BeginPosition(anchor, Axis::vertical); break;
    case Element::wrapNone:
    case Element::wrapSquare:
    case Element::wrapTight:
    case Element::wrapThrough:
    case Element::wrapTopAndBottom: ReadWrapAttributes(anchor.wrap); break;
    default: break;
    }
}

void CDrawingReader::OnInlineChild() {
    const std::shared_ptr<CFIShape> root = Root();
    if (!root || !root->InlineFrame()) return;
    ooxml::CInline& frame = *root->InlineFrame();
    // The result is not needed, because an inline frame has no further children that are read
    // here.
    OnFrameChild(frame.extentCx, frame.extentCy, frame.effectExtent, frame.docPr, frame.locks);
}

// The children that wp:anchor and wp:inline share; false for any other.
bool CDrawingReader::OnFrameChild(int64_t& cx, int64_t& cy, ooxml::CEffectExtent& effect,
                                  ooxml::CNonVisualDrawingProps& docPr, ooxml::CGraphicFrameLocking& locks) {
    const vocab::Namespace ns = m_xml.CurrentNamespace();
    // The graphic belongs to the DrawingML main namespace, unlike the other frame children, so it
    // is tested before the namespace check below.
    if (ooxml::IsDrawingMainNamespace(ns) && m_xml.CurrentElement() == Element::graphic) {
        BeginGraphic();
        return true;
    }
    if (!IsWordDrawingNamespace(ns)) return false;
    switch (m_xml.CurrentElement()) {
    case Element::extent: ReadExtent(cx, cy); return true;
    case Element::effectExtent: ReadEffectExtent(effect); return true;
    case Element::docPr: ReadDocProperties(docPr); return true;
    case Element::cNvGraphicFramePr:
        // Points into the shape's frame record, for the handler that meets graphicFrameLocks one
        // level further down.
        m_locks = &locks;
        m_xml.PushHandler(MakeHandler<&CDrawingReader::OnGraphicFramePropertiesChild>(this));
        return true;
    default: return false;
    }
}

// Both coordinates or neither.
void CDrawingReader::ReadSimplePos(ooxml::CAnchor& anchor) {
    std::optional<int64_t> x;
    std::optional<int64_t> y;
    while (m_xml.NextAttribute()) {
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::x: x = ParseCoordinate(m_xml.AttributeValue()); break;
        case Attribute::y: y = ParseCoordinate(m_xml.AttributeValue()); break;
        default: break;
        }
    }
    // One coordinate alone is not used: x="914400" without y gives 0 and 0.
    const bool valid = x && y;
    anchor.simplePosX = valid ? *x : 0;
    anchor.simplePosY = valid ? *y : 0;
}

// A missing or rejected side zeroes both, so cx="914400" with an unusable cy gives an empty extent
// and not a shape 1440 twips wide.
void CDrawingReader::ReadExtent(int64_t& cx, int64_t& cy) {
    std::optional<int64_t> width;
    std::optional<int64_t> height;
    while (m_xml.NextAttribute()) {
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::cx: width = ParsePositiveCoordinate(m_xml.AttributeValue()); break;
        case Attribute::cy: height = ParsePositiveCoordinate(m_xml.AttributeValue()); break;
        default: break;
        }
    }
    const bool valid = width && height;
    cx = valid ? *width : 0;
    cy = valid ? *height : 0;
}

// Here each side stands alone: one that does not parse keeps its value and the others are still
// taken. The method serves both the frame's effect extent and that of a wrap.
void CDrawingReader::ReadEffectExtent(ooxml::CEffectExtent& effect) {
    while (m_xml.NextAttribute()) {
        const std::optional<int64_t> value = ParseCoordinate(m_xml.AttributeValue());
        if (!value) continue;
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::l: effect.l = *value; break;
        case Attribute::t: effect.t = *value; break;
        case Attribute::r: effect.r = *value; break;
        case Attribute::b: effect.b = *value; break;
        default: break;
        }
    }
}

void CDrawingReader::BeginPosition(ooxml::CAnchor& anchor, Axis axis) {
    // The text of the child arrives in a later call, which has only this member to tell positionH
    // from positionV.
    m_axis = axis;
    // Without the attribute, relativeFrom keeps its initial value. An unknown stored here makes
    // PlaceHorizontally or PlaceVertically fall back to the page.
    if (m_xml.FindAttribute(Attribute::relativeFrom)) {
        if (axis == Axis::horizontal) {
            anchor.positionH.relativeFrom = vocab::FindValue<vocab::RelFromH>(m_xml.AttributeValue());
        } else {
            anchor.positionV.relativeFrom = vocab::FindValue<vocab::RelFromV>(m_xml.AttributeValue());
        }
    }
    m_xml.PushHandler(MakeHandler<&CDrawingReader::OnPositionChild>(this));
}

void CDrawingReader::OnPositionChild() {
    const Element element = m_xml.CurrentElement();
    if (!IsWordDrawingNamespace(m_xml.CurrentNamespace())) return;
    if (element != Element::align && element != Element::posOffset) return;
    // Kept for OnPositionTextEnd, which runs when the text is complete and has to know whether it
    // is an alignment or an offset.
    m_positionChild = element;
    m_xml.CollectTextInto(m_text, MakeHandler<&CDrawingReader::OnPositionTextEnd>(this));
}

// An unknown alignment changes nothing; an offset that does not parse counts as not given.
void CDrawingReader::OnPositionTextEnd() {
    const std::shared_ptr<CFIShape> root = Root();
    if (!root || !root->Anchor()) return;
    ooxml::CAnchor& anchor = *root->Anchor();
    const bool horizontal = m_axis == Axis::horizontal;
    if (m_positionChild == Element::align) {
        if (horizontal) {
            const auto align = vocab::FindValue<vocab::AlignH>(m_text);
            if (align != vocab::AlignH::unknown) anchor.positionH.align = align;
        } else {
            const auto align = vocab::FindValue<vocab::AlignV>(m_text);
            if (align != vocab::AlignV::unknown) anchor.positionV.align = align;
        }
        return;
    }
    // The offset has to fit 32 bits. It is stored even when empty, so a bad posOffset also clears
    // an earlier good one. If an align was read too, both stay in the record and the offset wins
    // when the shape is placed.
    const std::optional<int32_t> offset = ParseInt32(m_text);
    (horizontal ? anchor.positionH.offset : anchor.positionV.offset) = offset;
}

void CDrawingReader::ReadWrapAttributes(ooxml::CAnchorWrap& wrap) {
    const Element element = m_xml.CurrentElement();
    // ApplyWrap chooses by this value. If several wrap elements occur, the last one sets the kind.
    wrap.kind = element;
    // Cleared first, so that a wrap without an effect extent does not leave the pointer on the
    // record of an earlier wrap.
    m_wrapEffect = nullptr;
    while (m_xml.NextAttribute()) {
        const std::u16string_view value = m_xml.AttributeValue();
        const Attribute name = m_xml.Attributes().AttributeName();
        switch (element) {
        case Element::wrapSquare:
            if (name == Attribute::distT) ReadDistance(value, wrap.square.distT);
            if (name == Attribute::distB) ReadDistance(value, wrap.square.distB);
            if (name == Attribute::distL) ReadDistance(value, wrap.square.distL);
            if (name == Attribute::distR) ReadDistance(value, wrap.square.distR);
            if (name == Attribute::wrapText) wrap.square.wrapText = vocab::FindValue<vocab::WrapText>(value);
            break;
        case Element::wrapTight:
        case Element::wrapThrough: {
            // Tight and through wraps take the same attributes but keep separate records; the
            // reference picks the one to fill.
            ooxml::CWrapPolygonal& polygonal = element == Element::wrapTight ? wrap.tight : wrap.through;
            if (name == Attribute::distL) ReadDistance(value, polygonal.distL);
            if (name == Attribute::distR) ReadDistance(value, polygonal.distR);
            if (name == Attribute::wrapText) polygonal.wrapText = vocab::FindValue<vocab::WrapText>(value);
            break;
        }
        case Element::wrapTopAndBottom:
            if (name == Attribute::distT) ReadDistance(value, wrap.topAndBottom.distT);
            if (name == Attribute::distB) ReadDistance(value, wrap.topAndBottom.distB);
            break;
        default: break;
        }
    }
    if (element == Element::wrapSquare) m_wrapEffect = &wrap.square.effectExtent;
    if (element == Element::wrapTopAndBottom) m_wrapEffect = &wrap.topAndBottom.effectExtent;
    // The handler is pushed only for square and top-and-bottom wraps, so the children of tight and
    // through wraps, their polygon included, are not read here.
    if (m_wrapEffect != nullptr) m_xml.PushHandler(MakeHandler<&CDrawingReader::OnWrapChild>(this));
}

void CDrawingReader::OnWrapChild() {
    if (m_wrapEffect == nullptr || !IsWordDrawingNamespace(m_xml.CurrentNamespace())) return;
    if (m_xml.CurrentElement() == Element::effectExtent) ReadEffectExtent(*m_wrapEffect);
}

void CDrawingReader::ReadDocProperties(ooxml::CNonVisualDrawingProps& props) {
    while (m_xml.NextAttribute()) {
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.Attributes().AttributeName()) {
        // The id is parsed as unsigned and clamped to the signed field: 3000000000 becomes
        // 2147483647. One that does not parse becomes 0, which ApplyShapeFrame and ApplyGroupFrame
        // take to mean that cNvPr may still supply the identity.
        case Attribute::id: props.id = NarrowClamped<int32_t>(ParseUInt32(value).value_or(0)); break;
        case Attribute::name: props.name.assign(value); break;
        case Attribute::hidden: ReadBoolean(value, props.hidden); break;
        default: break;
        }
    }
    // The child handler adds the link to the same record, so the name and id read above stay in
    // place.
    m_docPr = &props;
    m_xml.PushHandler(MakeHandler<&CDrawingReader::OnDocPropertiesChild>(this));
}

void CDrawingReader::OnDocPropertiesChild() {
    if (m_docPr == nullptr || !ooxml::IsDrawingMainNamespace(m_xml.CurrentNamespace())) return;
    // The link is read while docPr is open, before the graphic, so it is already in the record
    // when ApplyDrawingIdentity copies it to the object.
    if (m_xml.CurrentElement() == Element::hlinkClick) ReadHyperlinkClick(*m_docPr);
}

// Only an external hyperlink relationship gives a target.
void CDrawingReader::ReadHyperlinkClick(ooxml::CNonVisualDrawingProps& props) {
    while (m_xml.NextAttribute()) {
        if (m_xml.Attributes().AttributeName() != Attribute::id) continue;
        // An id attribute outside the relationships namespace is no reference to a relationship,
        // so the search goes on past it.
        if (!IsRelationshipsNamespace(m_xml.Attributes().AttributeNamespace())) continue;
        const FI_RELATIONSHIP* relationship = m_package.FindRelationship(m_xml.AttributeValue());
        // This and the returns below leave props.hyperlink untouched, so the drawing is kept and
        // only its link is missing.
        if (relationship == nullptr || !IsHyperlinkRelationship(relationship->type)) return;
        if (relationship->targetMode != vocab::TargetMode::External) return;
        std::u16string target;
        if (relationship->GetTarget(target) == 0) return;
        // The target is resolved in place; a result of 0 discards the link.
        if (m_locations != nullptr && m_locations->ResolveLinkTarget(target, LinkKind::hyperlink) == 0) return;
        props.hyperlink = std::move(target);
        return;
    }
}

void CDrawingReader::OnGraphicFramePropertiesChild() {
    if (m_locks == nullptr || !ooxml::IsDrawingMainNamespace(m_xml.CurrentNamespace())) return;
    if (m_xml.CurrentElement() == Element::graphicFrameLocks) ReadGraphicFrameLocks(*m_locks);
}

// noMove and noResize also set or clear the shape's locks directly, each by its own value.
void CDrawingReader::ReadGraphicFrameLocks(ooxml::CGraphicFrameLocking& locks) {
    // The root may already be gone; then only the record takes the values.
    const std::shared_ptr<CFIShape> root = Root();
    while (m_xml.NextAttribute()) {
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::noGrp: ReadBoolean(value, locks.noGrp); break;
        case Attribute::noDrilldown: ReadBoolean(value, locks.noDrilldown); break;
        case Attribute::noSelect: ReadBoolean(value, locks.noSelect); break;
        case Attribute::noChangeAspect: ReadBoolean(value, locks.noChangeAspect); break;
        case Attribute::noMove:
            ReadBoolean(value, locks.noMove);
            // Assigned, not combined, so noMove="0" clears a lock set earlier. A value that does
            // not parse passes on what the record held. ApplyLocks later only adds locks, so it
            // does not undo one set here.
            if (root) root->state.lockedMove = locks.noMove;
            break;
        case Attribute::noResize:
            ReadBoolean(value, locks.noResize);
            if (root) root->state.lockedResize = locks.noResize;
            break;
        default: break;
        }
    }
}

// Every other child has been read by now: the frame is mapped before the graphic is read. Only
// the first graphic is read; what follows it has no root.
void CDrawingReader::BeginGraphic() {
    // Taking the root out of the member and not just reading it is what makes a second graphic, or
    // any later sibling, find nothing. The local shared pointer keeps the shape alive until this
    // call ends.
    const std::shared_ptr<CFIShape> root = std::exchange(m_root, {}).lock();
    if (!root) return;
    // The record placed by BeginAnchor or BeginInline decides which mapping runs.
    if (root->Anchor()) ApplyAnchorFrame(*root, *root->Anchor(), m_shapes.Names());
    if (root->InlineFrame()) ApplyInlineFrame(*root, *root->InlineFrame(), m_shapes.Names());
    // The mapping may just have dropped the shape because of its name; its graphic is then left
    // unread, as it is when no graphic reader is set.
    if (root->state.dropped || m_graphic == nullptr) return;
    // Made current before the graphic reader starts, so that the reader finds this shape as the
    // one to work on.
    m_shapes.SetCurrentShape(root.get());
    m_graphic->BeginGraphic();
}

}  // namespace flt::imp
