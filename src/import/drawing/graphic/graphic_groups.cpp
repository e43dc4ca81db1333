// Groups and canvases of the graphic content: their children are read as nested content, mapped
// into the group's own coordinates at its end, and then stored with the group, dissolved into
// objects of the story, flattened into the parent, or lifted out of the canvas.
#include <algorithm>

#include "core/values/integers.h"
#include "import/drawing/graphic/graphic_layout.h"
#include "import/drawing/graphic/graphic_namespaces.h"
#include "import/drawing/graphic/graphic_reader.h"
#include "import/drawing/reader/drawing_xml.h"
#include "import/drawing/shapes/drawing_frame.h"
#include "import/drawing/shapes/shape_namespaces.h"
#include "import/drawing/store/drawing_serializer.h"

namespace flt::imp {

using vocab::Element;
using vocab::Namespace;

// --- Children of groups and canvases.

bool CGraphicReader::BeginNestedContent() {
    const Namespace ns = m_xml.CurrentNamespace();
    switch (m_xml.CurrentElement()) {
    case Element::wsp:
        if (!IsShapeNamespace(ns)) return false;
        BeginWordprocessingShape(false);
        return true;
    case Element::pic:
        if (!IsPictureNamespace(ns)) return false;
        BeginPicture(false);
        return true;
    case Element::grpSp:
    case Element::wgp:
        if (!IsGroupNamespace(ns)) return false;
        BeginWordprocessingGroup(false);
        return true;
    default: return false;
    }
}

// --- Groups.

void CGraphicReader::BeginWordprocessingGroup(bool topLevel) {
    CFIShape* shape = BeginContentShape(topLevel, Content::group);
    if (shape->state.dropped) {
        m_xml.PushEndHandler(xml::MakeHandler<&CGraphicReader::EndWordprocessingGroup>(this));
        return;
    }
    shape->content.emplace<ooxml::CWordprocessingGroup>();
    shape->modelElement = Element::wgp;
    PushChildren<&CGraphicReader::OnGroupChild, &CGraphicReader::EndWordprocessingGroup>();
}

void CGraphicReader::OnGroupChild() {
    CFIShape* shape = m_shapes.CurrentShape();
    if (shape == nullptr || !shape->WordGroup()) return;
    if (IsExtensionList()) {
        OnExtensionListStart(ExtensionOwner::drawing);
        return;
    }
    if (BeginNestedContent() || !IsGroupNamespace(m_xml.CurrentNamespace())) return;
    ooxml::CWordprocessingGroup& model = *shape->WordGroup();
    switch (m_xml.CurrentElement()) {
    case Element::cNvPr:
        model.cNvPr = std::make_shared<ooxml::CNonVisualDrawingProps>();
        m_drawings.ReadDocProperties(*model.cNvPr);
        break;
    case Element::cNvGrpSpPr: PushChildren<&CGraphicReader::OnGroupLocksChild>(); break;
    case Element::grpSpPr: m_shapeProperties.BeginGroupShapeProperties(model.grpSpPr); break;
    default: break;
    }
}

void CGraphicReader::OnGroupLocksChild() {
    CFIShape* shape = m_shapes.CurrentShape();
    if (shape == nullptr || !shape->WordGroup() || DrawingElement(m_xml) != Element::grpSpLocks) return;
    shape->WordGroup()->locks = std::make_shared<ooxml::CGroupLocking>();
    m_frames.ReadGroupLocks(*shape->WordGroup()->locks);
}

void CGraphicReader::EndWordprocessingGroup() {
    CFIShape* group = m_shapes.CurrentShape();
    if (group == nullptr) return;
    CFIShape* parent = group->parent;
    if (group->state.dropped || !group->WordGroup() ||
        !ApplyGroupFrame(*group, *group->WordGroup(), m_shapes.Names()) || group->children.empty()) {
        Discard(*group, parent);
        return;
    }
    MapGroupChildren(*group);
    if (parent != nullptr) {
        FlattenNestedGroup(*group);
    } else if (group->state.floating) {
        StoreFloatingGroupChildren(*group);
    } else {
        DissolveInlineGroup(*group);
    }
    RestoreParent(parent);
}

// The group stays, with its children, in the story's shape list; each child that can stand as
// an object is queued at the group's anchor.
void CGraphicReader::StoreFloatingGroupChildren(CFIShape& group) {
    if (!FitsStory(group)) return;  // left dropped
    for (const auto& child : group.children) {
        if (!PrepareStoredChild(*child)) {
            // A picture without its image is left out here as anywhere else: without its record
            // the group's placement writes nothing for it.
            if (child->kind == OBJECT_PICTURE) child->object.reset();
            continue;
        }
        child->placement.anchorPosition = group.placement.anchorPosition;
        child->object->storyPosition = group.placement.anchorPosition;
        child->queuedIndex = m_shapes.AppendPendingObject(child->object);
    }
    m_shapes.HandOverPendingShape();
}

// Each child becomes an inline object of its own, in child order, inside the group's hyperlink;
// the group goes.
void CGraphicReader::DissolveInlineGroup(CFIShape& group) {
    const std::vector<std::shared_ptr<CFIShape>> children = std::move(group.children);
    group.children.clear();
    const bool linked = group.object && !group.object->hyperlinkTarget.empty() &&
                        m_shapes.Story().OpenObjectHyperlink(group.object->hyperlinkTarget);
    size_t lastCharacter = 0;
    for (const auto& child : children) {
        DetachChild(*child, group);
        QueueInlineChild(child, lastCharacter);
    }
    if (linked) m_shapes.Story().CloseObjectHyperlink();
    m_shapes.DiscardShape(group);
}

// The children take the group's place in its parent, already mapped into the parent's space.
void CGraphicReader::FlattenNestedGroup(CFIShape& group) {
    CFIShape& parent = *group.parent;
    auto& siblings = parent.children;
    const auto at =
        std::find_if(siblings.begin(), siblings.end(), [&group](const auto& entry) { return entry.get() == &group; });
    if (at == siblings.end()) return;
    std::vector<std::shared_ptr<CFIShape>> children = std::move(group.children);
    group.children.clear();
    for (const auto& child : children) child->depth = parent.depth + 1;
    const std::shared_ptr<CFIShape> keep = *at;  // alive until its place is taken
    const auto position = siblings.erase(at);
    siblings.insert(position, children.begin(), children.end());
    m_shapes.RenumberChildShapes(parent);
}

bool CGraphicReader::PrepareStoredChild(CFIShape& child) {
    if (!child.object || child.state.dropped) return false;
    switch (child.kind) {
    case OBJECT_PICTURE: return child.object->HasData() || !child.object->linkedFileName.empty();
    case OBJECT_OLE:
    case OBJECT_CHART:
    case OBJECT_BARCODE:
    case OBJECT_DRAWING: return true;
    case OBJECT_KIND_NONE:
        if (child.modelElement != Element::wsp || !SerializeDrawingObject(child, *child.object)) return false;
        child.kind = OBJECT_DRAWING;
        child.object->kind = OBJECT_DRAWING;
        return true;
    default: return false;
    }
}

// An object gets its character; a text frame stands at the last character so far and is built
// from the story's shape list.
void CGraphicReader::QueueInlineChild(const std::shared_ptr<CFIShape>& child, size_t& lastCharacter) {
    child->state.inlineRoot = true;
    child->state.floating = false;
    if (child->kind == OBJECT_TEXT_FRAME) {
        // Written as a character where it stands: after the last object so far.
        child->state.placedInline = true;
        if (lastCharacter != 0) child->placement.anchorPosition = lastCharacter + 1;
        m_shapes.Story().AddFloatingShape(child);
        return;
    }
    if (!PrepareStoredChild(*child)) return;
    m_shapes.QueueFinishedObject(*child);
    if (child->object->storyPosition != 0) lastCharacter = child->object->storyPosition;
}

// --- Canvases.

void CGraphicReader::BeginWordprocessingCanvas() {
    CFIShape* current = m_shapes.CurrentShape();
    if (current != nullptr && (current->state.dropped || current->state.child)) return;
    CFIShape* shape = current;
    if (shape == nullptr) {
        shape = &m_shapes.CreateImportShape(SHAPE_ORIGIN{.drawingRoot = true, .canvas = true, .inlineCandidate = true});
    }
    shape->state.canvas = true;
    shape->state.inlineCandidate = true;
    shape->state.stroked = false;
    shape->state.filled = false;
    shape->kind = OBJECT_DRAWING;
    if (shape->object) shape->object->kind = OBJECT_DRAWING;
    shape->content.emplace<ooxml::CWordprocessingCanvas>();
    shape->modelElement = Element::wpc;
    m_shapes.SetCurrentShape(shape);
    PushChildren<&CGraphicReader::OnCanvasChild, &CGraphicReader::EndWordprocessingCanvas>();
}

void CGraphicReader::OnCanvasChild() {
    CFIShape* shape = m_shapes.CurrentShape();
    if (shape == nullptr || !shape->WordCanvas()) return;
    if (IsExtensionList()) {
        OnExtensionListStart(ExtensionOwner::drawing);
        return;
    }
    if (BeginNestedContent() || !IsCanvasNamespace(m_xml.CurrentNamespace())) return;
    ooxml::CWordprocessingCanvas& model = *shape->WordCanvas();
    switch (m_xml.CurrentElement()) {
    case Element::bg:
        model.bg = std::make_shared<ooxml::CBackgroundFormatting>();
        PushChildren<&CGraphicReader::OnCanvasBackgroundChild>();
        break;
    case Element::whole:
        model.whole = std::make_shared<ooxml::CWholeE2oFormatting>();
        PushChildren<&CGraphicReader::OnCanvasWholeChild>();
        break;
    default: break;
    }
}

void CGraphicReader::OnCanvasBackgroundChild() {
    CFIShape* shape = m_shapes.CurrentShape();
    if (shape == nullptr || !shape->WordCanvas() || !shape->WordCanvas()->bg) return;
    m_fills.BeginFillChoice(shape->WordCanvas()->bg->fill);
}

void CGraphicReader::OnCanvasWholeChild() {
    CFIShape* shape = m_shapes.CurrentShape();
    if (shape == nullptr || !shape->WordCanvas() || !shape->WordCanvas()->whole) return;
    if (DrawingElement(m_xml) != Element::ln) return;
    auto& line = shape->WordCanvas()->whole->line;
    line = std::make_shared<ooxml::CLineProperties>();
    m_lines.BeginLineProperties(*line);
}

void CGraphicReader::EndWordprocessingCanvas() {
    CFIShape* canvas = m_shapes.CurrentShape();
    if (canvas == nullptr) return;
    CFIShape* parent = canvas->parent;
    if (canvas->state.dropped || !canvas->WordCanvas() || !FitsStory(*canvas)) {
        Discard(*canvas, parent);  // its pictures with it
        return;
    }
    ooxml::CWordprocessingCanvas& model = *canvas->WordCanvas();
    ooxml::CFillProperties noBackground;
    ReduceShapeForHost(*canvas, model.bg ? model.bg->fill : noBackground,
                       model.whole ? model.whole->line.get() : nullptr);
    const std::vector<std::shared_ptr<CFIShape>> lifted = LiftCanvasChildren(*canvas);
    m_shapes.RenumberChildShapes(*canvas);
    const SHAPE_RECT area = canvas->frame;
    const bool stored = SerializeDrawingObject(*canvas, *canvas->object);
    if (stored) {
        // From here the canvas is one stored drawing: placed, ordered and written as a shape.
        canvas->children.clear();
        canvas->state.group = false;
        canvas->state.canvas = false;
        if (model.whole && model.whole->line && model.whole->line->width) {
            EnlargeByOutline(*canvas, EmuToHostTwips(*model.whole->line->width));
        }
        m_shapes.QueueFinishedObject(*canvas);
    }
    PlaceLiftedChildren(*canvas, area, lifted);
    if (!stored) m_shapes.DiscardShape(*canvas);
    RestoreParent(parent);
}

// Each lifted child stands on its own beside the canvas, where the canvas puts it.
void CGraphicReader::PlaceLiftedChildren(CFIShape& canvas, const SHAPE_RECT& area,
                                         const std::vector<std::shared_ptr<CFIShape>>& lifted) {
    size_t lastCharacter = canvas.object ? canvas.object->storyPosition : 0;  // the inline canvas's own
    for (const auto& child : lifted) {
        DetachChild(*child, canvas);
        FrameFromOwnTransform(*child);
        if (!canvas.state.floating) {
            QueueInlineChild(child, lastCharacter);
            continue;
        }
        TakeCanvasPlacement(*child, canvas, area);
        if (child->kind != OBJECT_TEXT_FRAME) {
            if (!PrepareStoredChild(*child)) continue;
            child->object->storyPosition = canvas.placement.anchorPosition;
            child->queuedIndex = m_shapes.AppendPendingObject(child->object);
        }
        m_shapes.Story().AddFloatingShape(child);
    }
}

}  // namespace flt::imp
