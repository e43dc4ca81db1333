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

// A story position as a position of the block; one before the block counts as its first.
size_t LocalPosition(const CFTXTB& block, size_t position) {
    return position > block.Start() ? position - block.Start() : 1;
}

struct ANCHOR_PARAGRAPH {
    size_t start = 0;  // story position of its first character
    int32_t leftIndent = 0;
    int32_t rightIndent = 0;
};

bool IsBreak(char16_t character) { return character == HOST_PAGE_BREAK || character == HOST_COLUMN_BREAK; }

// The paragraph's first position after the page and column breaks that open it, up to the
// anchor: a drawing anchored after such a break stands on the page or in the column it begins.
size_t AfterOpeningBreaks(const CTextBlockView& view, size_t start, size_t local) {
    const std::u16string_view text = view.Text();
    size_t at = start;
    while (at < local && at >= 1 && at <= text.size() && IsBreak(text[at - 1])) ++at;
    return at;
}

// The first paragraph whose end is at or after the anchor; none past the block's text.
std::optional<ANCHOR_PARAGRAPH> AnchorParagraph(const CTextBlockView& view, const CFTXTB& block, size_t anchor) {
    const size_t local = LocalPosition(block, anchor);
    for (size_t i = 0; i < view.Counts().paraEntryCount; ++i) {
        const FH_PARA_ENTRY_FIXED entry = view.ParaEntry(i);
        if (entry.end < local) continue;
        ANCHOR_PARAGRAPH paragraph{block.Start() + AfterOpeningBreaks(view, entry.start, local)};
        if (entry.paraFormat >= 1 && entry.paraFormat <= view.Counts().paraFormatCount) {
            const FH_PARA_FORMAT format = view.ParaFormat(entry.paraFormat - 1u);
            paragraph.leftIndent = format.leftIndent;
            paragraph.rightIndent = format.rightIndent;
        }
        return paragraph;
    }
    return std::nullopt;
}

// An anchor placed against the page's left or right margin measures from that margin's edges.
MarginArea MarginAreaOf(const CFIShape& shape) {
    if (!shape.Anchor() || shape.Anchor()->simplePos ||
        shape.placement.horizontalReference != HorizontalReference::margin) {
        return MarginArea::text;
    }
    switch (shape.Anchor()->positionH.relativeFrom) {
    case vocab::RelFromH::leftMargin: return MarginArea::left;
    case vocab::RelFromH::rightMargin: return MarginArea::right;
    default: return MarginArea::text;
    }
}

// A shape lifted out of an aligned canvas is aligned as the canvas is, at its own place in it;
// the host does not align it on its own.
const CANVAS_PLACE* AlignedCanvasPlace(const CFIShape& shape) {
    if (shape.IsGroupOrCanvas() || !shape.placement.liftedFrom ||
        shape.placement.horizontalAlign == HorizontalAlign::byOffset) {
        return nullptr;
    }
    return &*shape.placement.liftedFrom;
}

bool IsInlineTextFrame(const CFIShape& shape) {
    return !shape.IsGroupOrCanvas() && shape.depth == 1 && !shape.textContent.empty() && IsInlineShape(shape);
}

// A child's place in its parent's frame from its place in the parent's child space.
std::array<int32_t, 2> ChildPosition(const CFIShape& child, std::array<int32_t, 2> parentPosition) {
    const CFIShape& parent = *child.parent;
    return {NarrowClamped<int32_t>(int64_t{parentPosition[0]} + child.frame.left - parent.childFrame.left),
            NarrowClamped<int32_t>(int64_t{parentPosition[1]} + child.frame.top - parent.childFrame.top)};
}

// Visits every descendant (as a CFIShape&, which a group's child list hands out) in document order, depth first,
// with its position when the group stands at `origin`: each group maps its children from its own child space, so
// nested groups add up. Walks without recursion.
template <typename Visit>
void WalkPlacedDescendants(const CFIShape& group, std::array<int32_t, 2> origin, Visit visit) {
    struct LEVEL {
        const CFIShape* parent;
        std::array<int32_t, 2> position;
        size_t next;
    };
    std::vector<LEVEL> open{{&group, origin, 0}};
    while (!open.empty()) {
        LEVEL& level = open.back();
        if (level.next == level.parent->children.size()) {
            open.pop_back();
            continue;
        }
        const std::shared_ptr<CFIShape>& child = level.parent->children[level.next++];
        if (!child || child->state.dropped) continue;
        const std::array<int32_t, 2> at = ChildPosition(*child, level.position);
        visit(*child, at);
        if (child->IsGroupOrCanvas()) open.push_back({child.get(), at, 0});  // `level` is not used after this
    }
}

SHAPE_RECT Union(const SHAPE_RECT& a, const SHAPE_RECT& b) {
    return SHAPE_RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom)};
}

SHAPE_RECT PlacedFrame(const CFIShape& shape, std::array<int32_t, 2> at) {
    return SHAPE_RECT{at[0], at[1], NarrowClamped<int32_t>(int64_t{at[0]} + shape.frame.Width()),
                      NarrowClamped<int32_t>(int64_t{at[1]} + shape.frame.Height())};
}

int32_t AtLeastZero(int64_t value) { return NarrowClamped<int32_t>(std::max<int64_t>(value, 0)); }

// The cell of a table in the block that holds the anchor: where its text begins and ends, summed
// over the nested tables that hold it, and the box an object laid out in it keeps to.
struct ANCHOR_CELL {
    int32_t textLeft = 0;   // t
    int32_t textRight = 0;  // B0
    CELL_BOX box;
};

// The first cell of the table that ends at or after the block position, if the table holds it.
std::optional<FH_CELL> CellHolding(const HostTable& table, size_t local) {
    const size_t cells = size_t{table.header.rows} * table.header.cellsPerRow;
    if (cells == 0 || table.Cell(0, 0).start > local) return std::nullopt;
    const size_t columns = table.header.cellsPerRow;
    if (table.Cell((cells - 1) / columns, (cells - 1) % columns).end < local) return std::nullopt;
    for (size_t i = 0; i < cells; ++i) {
        const FH_CELL cell = table.Cell(i / columns, i % columns);
        if (cell.end >= local) return cell;
    }
    return std::nullopt;
}

std::optional<ANCHOR_CELL> AnchorCell(const CTextBlockView& view, size_t local) {
    CHostRecordWalk<HostTable> tables = view.Counts().inlineTableCount != 0 ? view.InlineTables() : view.Tables();
    std::optional<FH_CELL> found;
    int64_t sum = 0;
    for (HostTable table; tables.Next(table);) {
        const size_t cells = size_t{table.header.rows} * table.header.cellsPerRow;
        if (cells == 0 || table.Cell(0, 0).start > local) break;  // the tables after it begin later still
        const std::optional<FH_CELL> cell = CellHolding(table, local);
        if (!cell) continue;
        sum += cell->left;
        found = cell;
    }
    if (!found) return std::nullopt;
    FH_CELL_FORMAT format{};
    if (found->cellFormat >= 1 && found->cellFormat <= view.Counts().cellFormatCount) {
        format = view.CellFormat(found->cellFormat - 1u);
    }
    constexpr size_t LEFT = 0;
    constexpr size_t TOP = 1;
    constexpr size_t RIGHT = 2;
    ANCHOR_CELL anchor;
    anchor.box = CELL_BOX{NarrowClamped<int32_t>(found->width),
                          AtLeastZero(format.borderWidth[LEFT]),
                          AtLeastZero(format.borderWidth[RIGHT]),
                          AtLeastZero(format.margin[LEFT]),
                          AtLeastZero(format.margin[TOP]),
                          AtLeastZero(format.margin[RIGHT]),
                          found->start == local};
    const int64_t textLeft = sum + format.borderWidth[LEFT] + format.margin[LEFT];
    const int64_t textRight = sum + found->width - format.margin[RIGHT] - format.borderWidth[RIGHT];
    anchor.textLeft = NarrowClamped<int32_t>(textLeft);
    anchor.textRight = NarrowClamped<int32_t>(std::max(textRight, textLeft));
    return anchor;
}

// Inside a table the cell that holds the anchor gives the edges of the text; an object laid out
// in the cell is placed against the cell itself.
void PlaceInCell(const CFIShape& shape, const CTextBlockView& view, const CFTXTB& block, HORIZONTAL_PLACE& horizontal,
                 VERTICAL_PLACE& vertical) {
    const std::optional<ANCHOR_CELL> cell = AnchorCell(view, LocalPosition(block, shape.placement.anchorPosition));
    if (!cell) return;
    horizontal.cellLeft = cell->textLeft;
    horizontal.cellRight = cell->textRight;
    if (!shape.state.layoutInCell) return;
    horizontal.cell = cell->box;
    vertical.cell = cell->box;
}

// While a frame's content is placed, its bookmarks are the ones that move; the outer story's
// come back afterwards.
class CFrameContentScope {
public:
    CFrameContentScope(ITextFrameBuilder& frames, CDocData* bookmarks, int32_t& depth) noexcept
        : m_frames(frames), m_outer(frames.SetStoryBookmarks(bookmarks)), m_depth(depth) {
        ++m_depth;
    }
    CFrameContentScope(const CFrameContentScope&) = delete;
    CFrameContentScope& operator=(const CFrameContentScope&) = delete;
    ~CFrameContentScope() {
        m_frames.SetStoryBookmarks(m_outer);
        --m_depth;
    }

private:
    ITextFrameBuilder& m_frames;
    CDocData* m_outer;
    int32_t& m_depth;
};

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
    std::optional<SHAPE_RECT> box;
    WalkPlacedDescendants(group, {group.frame.left, group.frame.top},
                          [&box](const CFIShape& shape, std::array<int32_t, 2> at) {
                              const SHAPE_RECT placed = PlacedFrame(shape, at);
                              box = box ? Union(*box, placed) : placed;
                          });
    return box.value_or(group.frame);
}

void EnlargeByHalfLine(CFIShape& shape) {
    if (shape.state.stroked && !shape.textContent.empty()) shape.frame.GrowByLine(shape.lineWidth);
}

SHAPE_RECT PlaceGroupChildren(CFIShape& group) {
    const std::array<int32_t, 2> origin{group.frame.left, group.frame.top};
    WalkPlacedDescendants(group, origin, [](CFIShape& shape, std::array<int32_t, 2>) { EnlargeByHalfLine(shape); });
    const SHAPE_RECT box = GroupChildrenBox(group);
    if (group.placement.wrap == HostWrap::none) return box;
    CFIShape* first = nullptr;
    SHAPE_RECT firstPlaced;
    WalkPlacedDescendants(group, origin, [&](CFIShape& shape, std::array<int32_t, 2> at) {
        shape.placement.wrapDistances = SHAPE_RECT{};
        if (first != nullptr || (shape.textContent.empty() && shape.queuedIndex == 0)) return;
        first = &shape;
        firstPlaced = PlacedFrame(shape, at);
    });
    if (first == nullptr) return box;
    // The host wraps the text round one object: its distances reach out to the group's box and
    // the group's own distances beyond it.
    const SHAPE_RECT& distances = group.placement.wrapDistances;
    first->placement.wrap = group.placement.wrap;
    first->placement.wrapDistances =
        SHAPE_RECT{NarrowClamped<int32_t>(int64_t{distances.left} + firstPlaced.left - box.left),
                   NarrowClamped<int32_t>(int64_t{distances.top} + firstPlaced.top - box.top),
                   NarrowClamped<int32_t>(int64_t{distances.right} + box.right - firstPlaced.right),
                   NarrowClamped<int32_t>(int64_t{distances.bottom} + box.bottom - firstPlaced.bottom)};
    return box;
}

namespace {

// What the host positions of a shape are worked out from.
struct OBJECT_PLACE {
    HORIZONTAL_PLACE horizontal;
    VERTICAL_PLACE vertical;
};

// An inline group the text does not wrap round is wrapped square; a stroked text frame grows by
// half its line (a group's do in PlaceGroupChildren).
void PrepareFrame(CFIShape& shape, bool group) {
    if (group && IsInlineShape(shape) && shape.placement.wrap == HostWrap::none)
        shape.placement.wrap = HostWrap::square;
    if (!group) EnlargeByHalfLine(shape);
}

// The place as the shape's anchoring codes and frame give it.
OBJECT_PLACE FramePlace(const CFIShape& shape) {
    OBJECT_PLACE place;
    place.horizontal.align = shape.placement.horizontalAlign;
    place.horizontal.reference = shape.placement.horizontalReference;
    place.horizontal.area = MarginAreaOf(shape);
    place.horizontal.left = shape.frame.left;
    place.vertical.align = shape.placement.verticalAlign;
    place.vertical.reference = shape.placement.verticalReference;
    place.vertical.top = shape.frame.top;
    place.horizontal.width = shape.frame.Width();
    place.vertical.height = shape.frame.Height();
    return place;
}

// A group is placed by the box of its descendants, offset from its own frame.
void FitToGroupBox(CFIShape& group, OBJECT_PLACE& place) {
    const SHAPE_RECT box = PlaceGroupChildren(group);
    place.horizontal.offset = SubtractClamped(group.frame.left, box.left);
    place.vertical.offset = SubtractClamped(group.frame.top, box.top);
    place.horizontal.width = box.Width();
    place.vertical.height = box.Height();
}

// The edges of the text the shape stands beside: the page's text width and the anchor
// paragraph's indents.
void SetTextEdges(const CFIShape& shape, const std::optional<ANCHOR_PARAGRAPH>& paragraph, const PAGE_GEOMETRY& page,
                  bool group, HORIZONTAL_PLACE& horizontal) {
    horizontal.cellRight = page.TextWidth();
    horizontal.distanceRight = shape.placement.wrapDistances.right;
    horizontal.leftIndent = paragraph ? paragraph->leftIndent : 0;
    horizontal.rightIndent = paragraph ? paragraph->rightIndent : 0;
    horizontal.group = group;
    horizontal.wrapNone = shape.placement.wrap == HostWrap::none;
}

// A shape lifted out of an aligned canvas is placed by the canvas's alignment, at its own offset
// in the canvas.
void PlaceInCanvas(const CFIShape& shape, const CANVAS_PLACE& canvas, HORIZONTAL_PLACE& horizontal) {
    horizontal.offset = SubtractClamped(shape.frame.left, canvas.frame.left);
    horizontal.width = canvas.frame.Width();
    horizontal.distanceRight = canvas.distanceRight;
}

// Gives the shape its host position; answers its stacking among the shapes of its anchor.
std::optional<int32_t> SetHostPosition(CFIShape& shape, const OBJECT_PLACE& place, const PAGE_GEOMETRY& page,
                                       bool takesAnchorFlags) {
    const HORIZONTAL_POSITION x = HorizontalPosition(place.horizontal, page);
    const VERTICAL_POSITION y = VerticalPosition(place.vertical, page);
    shape.placement.absolutePosition = {x.x, y.y};
    if (takesAnchorFlags) shape.placement.anchorFlags = x.anchorFlags;
    shape.state.stacked = y.stacking.has_value();
    return y.stacking;
}

// Moves the shape's anchor to its paragraph's start and gives it its host position; answers its
// stacking.
std::optional<int32_t> PlaceShape(CFIShape& shape, const CTextBlockView& view, const CFTXTB& block,
                                  const CSectionList& sections) {
    const PAGE_GEOMETRY page = SectionGeometry(sections, shape.placement.section);
    const std::optional<ANCHOR_PARAGRAPH> paragraph = AnchorParagraph(view, block, shape.placement.anchorPosition);
    if (paragraph && !IsInlineTextFrame(shape)) shape.SetStoryPosition(paragraph->start);
    const bool group = shape.IsGroupOrCanvas();
    PrepareFrame(shape, group);
    OBJECT_PLACE place = FramePlace(shape);
    if (group) FitToGroupBox(shape, place);
    SetTextEdges(shape, paragraph, page, group, place.horizontal);
    const CANVAS_PLACE* canvas = AlignedCanvasPlace(shape);
    if (canvas != nullptr) PlaceInCanvas(shape, *canvas, place.horizontal);
    if (shape.state.inTable) PlaceInCell(shape, view, block, place.horizontal, place.vertical);
    return SetHostPosition(shape, place, page, !group && canvas == nullptr);
}

// Stacking runs among shapes that share an anchor, consecutive in the list.
void StackSharedAnchors(std::span<CFIShape* const> shapes, std::span<const std::optional<int32_t>> stacking) {
    for (size_t first = 0; first < shapes.size();) {
        size_t end = first + 1;
        while (end < shapes.size() && shapes[end]->placement.anchorPosition == shapes[first]->placement.anchorPosition)
            ++end;
        const std::vector<int32_t> shifts = StackingShifts(stacking.subspan(first, end - first));
        for (size_t i = first; i < end; ++i) {
            shapes[i]->placement.absolutePosition[1] =
                NarrowClamped<int32_t>(int64_t{shapes[i]->placement.absolutePosition[1]} + shifts[i - first]);
        }
        first = end;
    }
}

}  // namespace

void CStoryPlacement::FixObjectAnchors(CFTXTB& block) {
    CTextBlockView view;
    view.Parse(std::span<const uint8_t>(block.Bytes().Data(), block.Bytes().Size()), 0);
    std::vector<CFIShape*> shapes;
    std::vector<std::optional<int32_t>> stacking;
    for (const auto& anchored : block.Shapes()) {
        CFIShape* shape = AsShape(anchored);
        if (shape == nullptr || shape->state.dropped) continue;
        stacking.push_back(PlaceShape(*shape, view, block, m_context.sections));
        shapes.push_back(shape);
    }
    StackSharedAnchors(shapes, stacking);
}

// The floating objects of a frame's text are placed in its own blocks first, as a story of the
// nested document: an inline frame among them moves the frame's bookmarks, not the outer story's.
bool CStoryPlacement::WriteTextFrame(CFIShape& shape, CFTXTB& block) {
    ITextFrameBuilder* frames = m_context.frames;
    if (frames == nullptr) return false;
    frames->CreateFrameDocData(shape);
    if (m_frameDepth < MAX_SHAPE_DEPTH) {
        const CFrameContentScope scope(*frames, shape.frameDocData.get(), m_frameDepth);
        ConvertStoryObjects(shape.textContent);
    }
    return frames->BuildTextFrame(shape, block);
}

bool CStoryPlacement::WriteObject(CFIShape& shape, CFTXTB& block) {
    if (!shape.textContent.empty()) return WriteTextFrame(shape, block);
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
    WalkPlacedDescendants(group, group.placement.absolutePosition, [&](CFIShape& shape, std::array<int32_t, 2> at) {
        shape.placement.section = group.placement.section;
        shape.placement.anchorPosition = group.placement.anchorPosition;
        shape.state.behindText = group.state.behindText;
        shape.placement.absolutePosition = at;
        if (!shape.IsGroupOrCanvas() && WriteObject(shape, block)) ++written;
    });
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

// A frame placed inline lengthens its block, so every later block of the story starts where the
// one before it now ends: the story positions of their shapes and of the story's ranges are those
// of the text as it stands.
uint64_t CStoryPlacement::ConvertStoryObjects(TextBlockList& blocks) {
    CollectAnchoredObjects(blocks);
    uint64_t total = 0;
    std::optional<size_t> start;
    for (const auto& block : blocks) {
        if (!block) continue;
        if (start) block->MoveTo(*start);
        if (!block->Shapes().empty()) ConvertStoryShapes(*block);
        start = block->End();
        total += block->Bytes().Size();
    }
    return total;
}

}  // namespace flt::imp
