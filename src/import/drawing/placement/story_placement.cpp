#include "import/drawing/placement/story_placement.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/values/narrow.h"
#include "hostdoc/reader/text_block_view.h"
#include "import/drawing/placement/floating_records.h"
#include "import/drawing/placement/object_order.h"

namespace flt::imp {
namespace {

CFIShape* AsShape(const std::shared_ptr<IAnchoredShape>& anchored) { return dynamic_cast<CFIShape*>(anchored.get()); }

struct ANCHOR_PARAGRAPH {
    size_t start = 0;  // story position of its first character
    int32_t indentC = 0;
    int32_t indentD = 0;
};

// The first paragraph whose end is at or after the anchor; none past the block's text.
std::optional<ANCHOR_PARAGRAPH> AnchorParagraph(const CTextBlockView& view, const CFTXTB& block, size_t anchor) {
    const size_t local = anchor > block.Start() ? anchor - block.Start() : 1;
    for (size_t i = 0; i < view.Counts().paraEntryCount; ++i) {
        const FH_PARA_ENTRY_FIXED entry = view.ParaEntry(i);
        if (entry.end < local) continue;
        ANCHOR_PARAGRAPH paragraph{block.Start() + entry.start};
        if (entry.paraFormat >= 1 && entry.paraFormat <= view.Counts().paraFormatCount) {
            const FH_PARA_FORMAT format = view.ParaFormat(entry.paraFormat - 1u);
            paragraph.indentC = format.leftIndent;
            paragraph.indentD = format.rightIndent;
        }
        return paragraph;
    }
    return std::nullopt;
}

bool IsInlineTextFrame(const CFIShape& shape) {
    return !shape.IsGroupOrCanvas() && shape.depth == 1 && !shape.textContent.empty() && IsInlineShape(shape);
}

// The descendants of a group, each after its parent, without recursion.
std::vector<CFIShape*> Descendants(const CFIShape& group) {
    std::vector<CFIShape*> out;
    std::vector<const CFIShape*> pending{&group};
    while (!pending.empty()) {
        const CFIShape* shape = pending.back();
        pending.pop_back();
        for (const auto& child : shape->children) {
            if (!child || child->state.dropped) continue;
            out.push_back(child.get());
            if (child->IsGroupOrCanvas()) pending.push_back(child.get());
        }
    }
    return out;
}

// A child's place in its parent's frame from its place in the parent's child space.
std::array<int32_t, 2> ChildPosition(const CFIShape& child, std::array<int32_t, 2> parentPosition) {
    const CFIShape& parent = *child.parent;
    return {NarrowClamped<int32_t>(int64_t{parentPosition[0]} + child.frame.left - parent.childFrame.left),
            NarrowClamped<int32_t>(int64_t{parentPosition[1]} + child.frame.top - parent.childFrame.top)};
}

// Gives every descendant its absolute position from the group's; parents come before children.
void PlaceGroupChildren(CFIShape& group) {
    for (CFIShape* shape : Descendants(group))
        shape->absolutePosition = ChildPosition(*shape, shape->parent->absolutePosition);
}

}  // namespace

PAGE_GEOMETRY SectionGeometry(const CSectionList& sections, int32_t section) {
    if (sections.Count() == 0) return PAGE_GEOMETRY{};
    const size_t index = std::min<size_t>(static_cast<size_t>(std::max(section, 0)), sections.Count() - 1);
    const FI_SECTION& at = sections.At(index);
    return PAGE_GEOMETRY{NarrowClamped<int32_t>(at.pageWidth),
                         NarrowClamped<int32_t>(at.pageHeight),
                         at.marginLeft,
                         at.marginTop,
                         at.marginRight,
                         at.marginBottom};
}

SHAPE_RECT GroupChildrenBox(const CFIShape& group) {
    CFIShape& root = const_cast<CFIShape&>(group);
    const std::array<int32_t, 2> saved = root.absolutePosition;
    root.absolutePosition = {group.frame.left, group.frame.top};
    PlaceGroupChildren(root);
    std::optional<SHAPE_RECT> box;
    for (const CFIShape* shape : Descendants(group)) {
        const SHAPE_RECT at{shape->absolutePosition[0], shape->absolutePosition[1],
                            shape->absolutePosition[0] + shape->frame.Width(),
                            shape->absolutePosition[1] + shape->frame.Height()};
        if (!box) {
            box = at;
            continue;
        }
        box = SHAPE_RECT{std::min(box->left, at.left), std::min(box->top, at.top), std::max(box->right, at.right),
                         std::max(box->bottom, at.bottom)};
    }
    root.absolutePosition = saved;
    return box.value_or(group.frame);
}

void CStoryPlacement::FixObjectAnchors(CFTXTB& block) {
    CTextBlockView view;
    view.Parse(std::span<const uint8_t>(block.Bytes().Data(), block.Bytes().Size()), 0);
    std::vector<CFIShape*> shapes;
    std::vector<std::optional<int32_t>> stacking;
    for (const auto& anchored : block.Shapes()) {
        CFIShape* shape = AsShape(anchored);
        if (shape == nullptr || shape->state.dropped) continue;
        const PAGE_GEOMETRY page = SectionGeometry(m_context.sections, shape->section);
        const std::optional<ANCHOR_PARAGRAPH> paragraph = AnchorParagraph(view, block, shape->anchorPosition);
        if (paragraph && !IsInlineTextFrame(*shape)) shape->SetStoryPosition(paragraph->start);

        const bool group = shape->IsGroupOrCanvas();
        if (group && IsInlineShape(*shape) && shape->wrap == HostWrap::none) shape->wrap = HostWrap::square;
        HORIZONTAL_PLACE horizontal{shape->horizontalAlign, shape->horizontalReference, shape->frame.left};
        VERTICAL_PLACE vertical{shape->verticalAlign, shape->verticalReference, shape->frame.top};
        horizontal.width = shape->frame.Width();
        vertical.height = shape->frame.Height();
        if (group) {
            const SHAPE_RECT box = GroupChildrenBox(*shape);
            horizontal.offset = shape->frame.left - box.left;
            vertical.offset = shape->frame.top - box.top;
            horizontal.width = box.Width();
            vertical.height = box.Height();
        }
        horizontal.cellRight = page.TextWidth();
        horizontal.distanceRight = shape->wrapDistances.right;
        horizontal.indentC = paragraph ? paragraph->indentC : 0;
        horizontal.indentD = paragraph ? paragraph->indentD : 0;
        horizontal.group = group;
        const HORIZONTAL_POSITION x = HorizontalPosition(horizontal, page);
        const VERTICAL_POSITION y = VerticalPosition(vertical, page);
        shape->absolutePosition = {x.x, y.y};
        if (!group) shape->anchorFlags = x.anchorFlags;
        shape->state.stacked = y.stacking.has_value();
        shapes.push_back(shape);
        stacking.push_back(y.stacking);
    }
    // Stacking runs among shapes that share an anchor, consecutive in the list.
    for (size_t first = 0; first < shapes.size();) {
        size_t end = first + 1;
        while (end < shapes.size() && shapes[end]->anchorPosition == shapes[first]->anchorPosition) ++end;
        const std::vector<int32_t> shifts = StackingShifts(std::span(stacking).subspan(first, end - first));
        for (size_t i = first; i < end; ++i) {
            shapes[i]->absolutePosition[1] =
                NarrowClamped<int32_t>(int64_t{shapes[i]->absolutePosition[1]} + shifts[i - first]);
        }
        first = end;
    }
}

bool CStoryPlacement::WriteObject(CFIShape& shape, CFTXTB& block) {
    if (!shape.textContent.empty()) {
        return m_context.frames != nullptr && m_context.frames->BuildTextFrame(shape, block);
    }
    // A VML picture hands its record to the pending list and keeps only the index.
    if (!shape.object && shape.queuedIndex != 0 && shape.queuedIndex <= m_context.pending.size()) {
        shape.object = m_context.pending[shape.queuedIndex - 1];
    }
    if (!shape.object) return false;
    if (shape.object->oleEntry != 0 && m_context.ole != nullptr) {
        shape.object->width = shape.frame.Width();  // the cached preview's extent
        shape.object->height = shape.frame.Height();
        m_context.ole->ImportOleObject(*shape.object);
    }
    return WriteShapePictures(shape, block, m_context.names, m_context.writer);
}

size_t CStoryPlacement::ConvertGroupShapes(CFIShape& group, CFTXTB& block) {
    size_t written = 0;
    for (CFIShape* shape : Descendants(group)) {
        shape->section = group.section;
        shape->anchorPosition = group.anchorPosition;
        shape->absolutePosition = ChildPosition(*shape, shape->parent->absolutePosition);
        if (shape->IsGroupOrCanvas()) continue;
        if (WriteObject(*shape, block)) ++written;
    }
    return written;
}

void CStoryPlacement::ConvertStoryShapes(CFTXTB& block) {
    FixObjectAnchors(block);
    for (const auto& anchored : block.Shapes()) {
        CFIShape* shape = AsShape(anchored);
        if (shape == nullptr || shape->state.dropped) continue;
        if (shape->IsGroupOrCanvas()) {
            ConvertGroupShapes(*shape, block);
        } else {
            WriteObject(*shape, block);
        }
    }
    block.Shapes().clear();
}

uint64_t CStoryPlacement::ConvertStoryObjects(TextBlockList& blocks) {
    CollectAnchoredObjects(blocks);
    uint64_t total = 0;
    for (const auto& block : blocks) {
        if (!block) continue;
        if (!block->Shapes().empty()) ConvertStoryShapes(*block);
        total += block->Bytes().Size();
    }
    return total;
}

}  // namespace flt::imp
