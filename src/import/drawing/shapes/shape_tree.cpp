/*
 * Keeps the tree of shapes while a story is read and sends finished objects on. A shape is created
 * at its element's start, linked to the current shape or held in m_pending, and fixed up by
 * FinishShapeFrame. QueueFinishedObject then either queues its record and hands the shape to the
 * story, or places the record as a character in the text. Ownership lies with m_pending and the
 * children lists; the current, parent and saved pointers are raw. Queue and child indexes are
 * 1-based.
 */
#include "import/drawing/shapes/shape_tree.h"

#include <algorithm>
#include <string>

#include "core/error.h"
#include "core/text/bookmark_names.h"
#include "core/values/integers.h"
#include "core/values/narrow.h"
#include "import/drawing/shapes/drawing_frame.h"

namespace flt::imp {

namespace {

inline constexpr uint32_t MAX_COLORREF = 0xFFFFFF;
inline constexpr int32_t FILL_PATTERN = 1;
inline constexpr int32_t FILL_TILE = 2;
inline constexpr int32_t FILL_SOLID = 0;

int32_t Scale(int32_t value, int32_t numerator, int32_t denominator) {
    return NarrowClamped<int32_t>(MulDiv64(value, numerator, denominator));
}

// Scales edges rather than sizes, so two frames that share an edge still share it afterwards. With
// 3/2 across, left 100 and right 300 become 150 and 450.
void ScaleRect(SHAPE_RECT& rect, std::array<int32_t, 2> numerator, std::array<int32_t, 2> denominator) {
    rect.left = Scale(rect.left, numerator[0], denominator[0]);
    rect.right = Scale(rect.right, numerator[0], denominator[0]);
    rect.top = Scale(rect.top, numerator[1], denominator[1]);
    rect.bottom = Scale(rect.bottom, numerator[1], denominator[1]);
}

}  // namespace

CShapeTree::CShapeTree(const SHAPE_TREE_CONTEXT& context)
    : m_story(context.story),
      m_names(context.names),
      m_placement(context.placement),
      m_writtenByThisFilter(context.writtenByThisFilter) {}

CFIShape& CShapeTree::CreateImportShape(const SHAPE_ORIGIN& origin) {
    const bool startsGroup = origin.group || origin.canvas;
    // The inline root itself becomes the group, and no shape is added. Once it is one, the next
    // group start fails this test and gets a child shape of its own.
    if (startsGroup && m_current != nullptr && m_current->state.drawingRoot && m_current->state.inlineRoot &&
        !m_current->IsGroupOrCanvas()) {
        m_current->state.group = true;
        return *m_current;
    }
    CFIShape* parent = m_current;
    auto shape = std::make_shared<CFIShape>();
    shape->state.group = origin.group;
    shape->state.inlineRoot = origin.inlineRoot;
    shape->state.drawingRoot = origin.drawingRoot;
    shape->state.canvas = origin.canvas;
    shape->state.inlineCandidate = origin.inlineCandidate;
    shape->container = m_container;
    shape->placement.story = m_story.Kind();
    shape->placement.headerFooterSlot = m_story.HeaderFooterSlot();
    shape->placement.section = m_story.Section();
    // Positions count from 1: after 10 characters of text the anchor is 11, the place the next
    // character would take.
    shape->placement.anchorPosition = m_story.TextLength() + 1;
    shape->object = std::make_shared<CFObj>();
    shape->object->madeByDrawingRoot = origin.drawingRoot;
    if (parent != nullptr) {
        LinkToParent(shape, *parent);
    } else {
        // m_pending owns the top-level shape, as a parent's children list owns a child; m_current
        // below is only a raw pointer into that tree.
        m_pending = shape;
        if (!shape->state.inlineRoot) {
            shape->state.floating = true;
            shape->state.inTable = m_story.IsTableOpen();
        }
    }
    m_current = shape.get();
    m_parent = parent;
    m_currentObject = shape->object.get();
    return *shape;
}

// Deeper groups are dropped here, so that no walk over the tree goes deeper than the limit.
void CShapeTree::LinkToParent(const std::shared_ptr<CFIShape>& shape, CFIShape& parent) {
    shape->state.inlineRoot = false;
    shape->parent = &parent;
    shape->depth = parent.depth + 1;
    shape->state.child = true;
    // A dropped parent passes the mark to whatever is created below it. The shape is still linked,
    // so its element can be read to the end as usual.
    if (shape->depth > MAX_SHAPE_DEPTH || parent.state.dropped) shape->state.dropped = true;
    parent.children.push_back(shape);
    shape->indexInParent = static_cast<int32_t>(parent.children.size());
}

// Sets shape, parent and object together so that they can't disagree; null clears all three.
void CShapeTree::SetCurrentShape(CFIShape* shape) {
    m_current = shape;
    m_parent = shape != nullptr ? shape->parent : nullptr;
    m_currentObject = shape != nullptr ? shape->object.get() : nullptr;
}

void CShapeTree::DiscardShape(CFIShape& shape) {
    if (m_current == &shape) ClearCurrentShape();
    if (CFIShape* parent = shape.parent) {
        auto& siblings = parent->children;
        // The stored index is trusted only if that slot really holds the shape; otherwise the list
        // is searched. Discarding child 2 of 3 erases slot 1, and the former third child becomes
        // 2.
        const auto at = static_cast<size_t>(shape.indexInParent);
        if (at >= 1 && at <= siblings.size() && siblings[at - 1].get() == &shape) {
            siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(at - 1));
        } else {
            std::erase_if(siblings, [&shape](const auto& entry) { return entry.get() == &shape; });
        }
        RenumberChildShapes(*parent);  // the shape may be gone now
        return;
    }
    if (m_pending.get() == &shape) m_pending.reset();
}

void CShapeTree::RenumberChildShapes(CFIShape& shape) {
    // Empty entries go first, because the loop dereferences each child.
    std::erase(shape.children, nullptr);
    int32_t index = 0;
    for (const auto& child : shape.children) {
        child->parent = &shape;
        child->indexInParent = ++index;
    }
}

bool CShapeTree::ResolveGeneratedIdName(uint32_t& index) {
    if (index == 0) return false;
    // Works on a copy, since the prefix is stripped in place; the pooled name stays as it is and
    // the shorter one gets its own index.
    std::u16string name(m_names.At(index));
    if (!StripIdBookmarkPrefix(name)) return false;
    index = m_names.FindOrAdd(name);
    return true;
}

void CShapeTree::CheckShapeName(CFIShape& shape) {
    // A shape without a name isn't marked as checked, so a name set later is still examined. The
    // mark keeps a second call from stripping a prefix again.
    if (shape.nameIndex == 0 || shape.state.nameChecked) return;
    shape.state.nameChecked = true;
    if (IsIgnoreBookmark(m_names.At(shape.nameIndex))) {
        shape.state.dropped = true;
        return;
    }
    shape.state.idNameResolved = ResolveGeneratedIdName(shape.nameIndex);
    if (shape.object) shape.object->nameIndex = shape.nameIndex;
}

void CShapeTree::FinishShapeFrame() {
    if (m_current == nullptr) return;
    CFIShape& shape = *m_current;
    CheckShapeName(shape);
    // Must run before the colour test below: it may clear the filled flag, and an unfilled shape
    // then loses its colour too.
    DropQueuedFill(shape);
    if (PlacesInline(shape)) shape.state.placedInline = true;
    if (shape.placement.story == ShapeStory::headerFooter && !m_writtenByThisFilter)
        shape.placement.wrap = HostWrap::none;
    if (shape.fillColor != NO_FILL_COLOR && (!shape.state.filled || shape.fillColor > MAX_COLORREF)) {
        shape.fillColor = NO_FILL_COLOR;
    }
}

// A filled shape that is no picture gives up an object queued for it (its fill picture); a
// pattern or tile fill cannot be shown without it.
void CShapeTree::DropQueuedFill(CFIShape& shape) {
    const bool picture = shape.kind == OBJECT_PICTURE || shape.kind == OBJECT_OLE;
    if (shape.shapeType == VmlShapeType::pictureFrame || picture || !shape.state.filled || shape.queuedIndex == 0) {
        return;
    }
    if (shape.fillType == FILL_PATTERN || shape.fillType == FILL_TILE) {
        shape.fillType = FILL_SOLID;
        shape.state.filled = false;
    }
    // Only the last record can be popped; removing an earlier one would shift the indexes other
    // shapes hold. With three queued, index 3 is popped and index 2 stays.
    if (m_pendingObjects.size() == shape.queuedIndex) m_pendingObjects.pop_back();
    shape.queuedIndex = 0;
}

// Only a top-level shape at offset 0,0 qualifies. It must also be anchored to character and line,
// or be an inline candidate without an explicit wrap.
bool CShapeTree::PlacesInline(const CFIShape& shape) const {
    if (shape.state.placedInline || shape.state.child || shape.frame.left != 0 || shape.frame.top != 0) return false;
    const bool characterAndLine = shape.placement.horizontalReference == HorizontalReference::character &&
                                  shape.placement.verticalReference == VerticalReference::line;
    return characterAndLine || (shape.state.inlineCandidate && !shape.state.explicitWrap);
}

void CShapeTree::ScaleGroupChildren(CFIShape& group, std::array<int32_t, 2> numerator,
                                    std::array<int32_t, 2> denominator) {
    ScaleRect(group.childFrame, numerator, denominator);
    for (const auto& child : group.children) {
        ScaleRect(child->frame, numerator, denominator);
        // A nested group's frame is scaled here, in its parent's space; the recursive call scales
        // its child space and what lies within.
        if (child->state.group) ScaleGroupChildren(*child, numerator, denominator);
    }
}

size_t CShapeTree::AppendPendingObject(std::shared_ptr<CFObj> record) {
    m_pendingObjects.push_back(std::move(record));
    // The new size is the record's 1-based index, which leaves 0 to mean not queued.
    return m_pendingObjects.size();
}

void CShapeTree::QueueFinishedObject(CFIShape& shape) {
    // A child's object isn't queued by itself; only top-level shapes pass.
    if (shape.state.child || !shape.object) return;
    if (shape.state.floating) {
        shape.object->storyPosition = shape.placement.anchorPosition;
        shape.queuedIndex = AppendPendingObject(shape.object);
        HandOverPendingShape();
        return;
    }
    if (m_placement == nullptr) return;
    PlaceInline(shape, shape.object);
}

bool CShapeTree::PlaceQueuedObjectInline(CFIShape& shape) {
    // On an empty list an unqueued shape passes the first test with 0 == 0;
    // PlacePendingObjectInline then refuses index 0.
    return shape.queuedIndex == m_pendingObjects.size() && PlacePendingObjectInline(shape);
}

bool CShapeTree::PlacePendingObjectInline(CFIShape& shape) {
    // Every refusal comes before the first change, so a false answer leaves the list and the shape
    // untouched.
    if (m_placement == nullptr || shape.queuedIndex == 0 || shape.queuedIndex > m_pendingObjects.size() ||
        !m_pendingObjects[shape.queuedIndex - 1]) {
        return false;
    }
    // Moving out empties the slot without shifting others; only empty slots at the end are
    // removed. From A, B, C, taking B leaves C at index 3; taking C next removes both slots and
    // leaves A.
    std::shared_ptr<CFObj> record = std::move(m_pendingObjects[shape.queuedIndex - 1]);
    while (!m_pendingObjects.empty() && !m_pendingObjects.back()) m_pendingObjects.pop_back();
    shape.queuedIndex = 0;
    // A size already set in the record wins; the frame fills in only what is below 1.
    if (record->width < 1) record->width = ClampHostExtent(shape.frame.Width());
    if (record->height < 1) record->height = ClampHostExtent(shape.frame.Height());
    record->nameIndex = shape.nameIndex;
    record->objectId = shape.objectId;
    PlaceInline(shape, std::move(record));
    // Keeps the shape from also being handed over as floating. This comes last, as it may release
    // the shape's last owner.
    if (m_pending.get() == &shape) m_pending.reset();
    return true;
}

// A hyperlink of the object becomes a field around its character; the record keeps none.
void CShapeTree::PlaceInline(CFIShape& shape, std::shared_ptr<CFObj> record) {
    // The field must open before the character is appended and close after it. If no field opens,
    // the record keeps its target.
    const bool linked = !record->hyperlinkTarget.empty() && m_story.OpenObjectHyperlink(record->hyperlinkTarget);
    const size_t position = m_story.AppendObjectCharacter();
    if (linked) {
        m_story.CloseObjectHyperlink();
        record->hyperlinkTarget.clear();
    }
    record->storyPosition = position;
    shape.placement.anchorPosition = position;
    ++m_inlineCount;
    // Stored before the move below, which leaves record empty.
    m_lastInline = record;
    m_placement->AddInlineObject(std::move(record));
}

void CShapeTree::HandOverPendingShape() {
    if (m_pending && !m_pending->state.dropped) m_story.AddFloatingShape(m_pending);
}

// The raw pointers are cleared along with their owners so that none dangles. Shapetypes and the
// inline count are kept.
void CShapeTree::ClearPendingShapes() {
    m_pendingObjects.clear();
    m_pending.reset();
    m_current = nullptr;
    m_parent = nullptr;
    m_currentObject = nullptr;
    m_saved.clear();
    m_textBox = nullptr;
    m_container = 0;
    m_lastInline.reset();
}

CFIShape& CShapeTree::AddShapetype() {
    auto shapetype = std::make_shared<CFIShape>();
    // The list holds pointers, so the returned reference stays valid when it grows.
    m_shapetypes.push_back(shapetype);
    return *shapetype;
}

const CFIShape* CShapeTree::FindShapetype(uint32_t nameIndex) const {
    // Index 0 means unnamed and would otherwise match the first unnamed template. Among duplicates
    // the earliest wins.
    if (nameIndex == 0) return nullptr;
    for (const auto& shapetype : m_shapetypes) {
        if (shapetype->nameIndex == nameIndex) return shapetype.get();
    }
    return nullptr;
}

void CShapeTree::RestoreSavedShape() {
    // A restore without a matching save leaves no current shape.
    if (m_saved.empty()) {
        ClearCurrentShape();
        return;
    }
    SetCurrentShape(m_saved.back());
    m_saved.pop_back();
}

}  // namespace flt::imp
