// CFIShape: one drawing element that makes a shape (a DrawingML anchor, inline drawing, picture,
// shape, group or canvas; a VML shape, group, text box or shape template) while it is read: its
// place in the tree of shapes, its frame in twips, its anchoring, wrap and fill, the model
// objects the DrawingML readers fill, and the host object record it turns into.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/values/narrow.h"
#include "hostdoc/document/doc_data.h"
#include "hostdoc/objects/anchor_codes.h"
#include "hostdoc/objects/host_object.h"
#include "hostdoc/story/story_anchors.h"
#include "hostdoc/story/text_block.h"
#include "import/drawing/model/anchor.h"
#include "import/drawing/model/shape.h"

namespace flt::imp {

// VML shape-type numbers (o:spt) the import gives meaning to.
enum class VmlShapeType : int32_t {
    none = 0,
    rectangle = 1,
    roundRectangle = 2,
    oval = 3,
    textPlain = 24,
    pictureFrame = 75,
    textBox = 202,
};
inline constexpr int32_t VML_SHAPE_TYPE_LIMIT = 203;  // o:spt values below it are taken

// Groups nested deeper are dropped: every walk over the tree stays bounded.
inline constexpr int32_t MAX_SHAPE_DEPTH = 64;

inline constexpr int32_t DEFAULT_TEXT_INSET_SIDE = 144;  // twips
inline constexpr int32_t DEFAULT_TEXT_INSET_END = 72;
inline constexpr int32_t DEFAULT_WRAP_DISTANCE_SIDE = 180;
inline constexpr int32_t DEFAULT_LINE_WIDTH = 15;
inline constexpr int32_t OPAQUE = 0x10000;  // 16.16 fixed point
inline constexpr int32_t DEFAULT_COORDINATE_SIZE = 1000;
inline constexpr uint32_t NO_FILL_COLOR = 0x80000000;
inline constexpr uint32_t DEFAULT_TEMPLATE_COLOR = 0xFFFFFF;

// Which story a shape was created in.
enum class ShapeStory : uint8_t { main = 0, headerFooter = 2, textBox = 6, nestedTextBox = 7 };

struct SHAPE_RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return SubtractClamped(right, left); }
    int32_t Height() const { return SubtractClamped(bottom, top); }

    // Takes in a line drawn on its edges: half of it outside, the odd twip to the right and below.
    void GrowByLine(int32_t line) {
        if (line <= 0) return;
        left = NarrowClamped<int32_t>(int64_t{left} - line / 2);
        top = NarrowClamped<int32_t>(int64_t{top} - line / 2);
        right = NarrowClamped<int32_t>(int64_t{right} + (int64_t{line} + 1) / 2);
        bottom = NarrowClamped<int32_t>(int64_t{bottom} + (int64_t{line} + 1) / 2);
    }
};

// Where a shape lifted out of a floating canvas stood in it: the canvas's frame, in the shape's
// frame coordinates, and the canvas's right wrap distance. The canvas's alignment places the
// canvas, and the shape at its own place in it.
struct CANVAS_PLACE {
    SHAPE_RECT frame;
    int32_t distanceRight = 0;
};

// What a shape is and how far it has been handled; all of it stays in memory.
struct SHAPE_STATE {
    bool group = false;             // has child shapes (wpg:wgp, v:group, an inline root taken over)
    bool floating = false;          // top-level and anchored: its object goes to the pending list
    bool inlineRoot = false;        // wp:inline, or VML position:static
    bool dropped = false;           // discarded, with its object, when it ends
    bool inTable = false;           // created while a table was open
    bool placedInline = false;      // its object becomes a character of the story
    bool behindText = false;        // behindDoc, negative z-index
    bool stroked = true;            // VML stroked
    bool layoutInCell = false;      // layoutInCell, o:allowincell
    bool filled = true;             // VML filled, v:fill
    bool staleTextContent = false;  // the text content is emptied before the next block is added
    bool frameWrittenInline = false;
    bool frameNameListed = false;  // the text frame's name is in the block's string list
    bool idNameResolved = false;   // the generated-id rule has been applied to the name
    bool nameChecked = false;      // the ignore test or the generated-id rule has run
    bool stacked = false;          // positioned with a stacking value by the anchor fix-up
    bool lockedMove = false;       // noMove
    bool lockedResize = false;     // noResize
    bool vmlOle = false;           // o:ole
    bool capturedXml = false;      // captured XML present
    bool capturedText = false;     // the captured text-box content has a run with content
    bool child = false;            // child of a group or canvas
    bool inlineCandidate = false;  // a top-level v:shape until position:absolute is read
    bool sizeFromText = false;     // VML without width or height: kept only as a text box, sized by it
    bool explicitWrap = false;     // a wrap element or w10:wrap was read
    bool drawingRoot = false;      // wp:anchor, wp:inline, and shapes made at graphic-data level
    bool canvas = false;           // wpc:wpc
};

// Where a shape stands and how it is anchored: the story it was made in, the alignment and
// reference of each axis, its wrap and the distances the text keeps from it, its stacking, and
// the anchor the fix-up gives it.
struct SHAPE_PLACEMENT {
    ShapeStory story = ShapeStory::main;
    int32_t headerFooterSlot = 0;
    int32_t section = 0;
    HorizontalAlign horizontalAlign = HorizontalAlign::byOffset;
    HorizontalReference horizontalReference = HorizontalReference::column;
    VerticalAlign verticalAlign = VerticalAlign::byOffset;
    VerticalReference verticalReference = VerticalReference::paragraph;
    HostWrap wrap = HostWrap::none;
    SHAPE_RECT wrapDistances{DEFAULT_WRAP_DISTANCE_SIDE, 0, DEFAULT_WRAP_DISTANCE_SIDE, 0};
    int32_t zOrder = 0;
    size_t anchorPosition = 0;  // story length at creation + 1, later the anchor's position
    uint32_t anchorFlags = 0;   // host anchor flags set by the anchor fix-up
    std::array<int32_t, 2> absolutePosition{};
    std::optional<CANVAS_PLACE> liftedFrom;  // set on a shape lifted out of a floating canvas
};

// What a new shape starts as; CreateImportShape adds these to the defaults.
struct SHAPE_ORIGIN {
    bool group = false;
    bool inlineRoot = false;
    bool drawingRoot = false;
    bool canvas = false;
    bool inlineCandidate = false;
};

class CFIShape : public IAnchoredShape {
public:
    CFIShape() = default;
    CFIShape(const CFIShape&) = delete;
    CFIShape& operator=(const CFIShape&) = delete;
    ~CFIShape() override = default;

    // IAnchoredShape: the anchor position, which a group passes on to its children.
    size_t StoryPosition() const override { return placement.anchorPosition; }
    void SetStoryPosition(size_t position) override;
    bool IsDropped() const override { return state.dropped; }
    bool FollowsInsertionAtItsPosition() const override { return state.placedInline && !state.frameWrittenInline; }

    void ClearCapturedXml();
    // Empties the text content when it has been marked stale.
    void ClearCollectedList();
    // Copies the anchor position into every descendant.
    void PropagateStoryIndex() { SetStoryPosition(placement.anchorPosition); }
    // A text-box story too short to attach: below two characters, no blocks, and no shape type
    // that shows text of its own.
    bool IsEmptyTextContent(size_t storyLength) const;
    // A floating shape of a header or footer is kept when its height is within `limit` (twips),
    // moved to the top of its paragraph when its bottom is not; a taller one is dropped. Answers
    // whether it is kept.
    bool FitsHeaderFooter(int32_t limit);
    // Takes over what a VML shape template gives; copying from itself does nothing.
    void CopyFromShapetype(const CFIShape& shapetype);

    bool IsGroupOrCanvas() const { return state.group || state.canvas; }
    bool IsTopLevel() const { return parent == nullptr; }

    HostObjectKind kind = OBJECT_KIND_NONE;  // kept equal to the object record's kind
    VmlShapeType shapeType = VmlShapeType::none;
    vocab::Element modelElement = vocab::Element::unknown;  // pic, wgp, wpc or wsp
    CFIShape* parent = nullptr;                             // the enclosing group or canvas
    int32_t depth = 1;
    int32_t indexInParent = 0;  // 1-based
    std::vector<std::shared_ptr<CFIShape>> children;

    // The models of the elements that made the shape: a drawing's root was placed by wp:anchor
    // or wp:inline, and takes over the content its graphic shows.
    std::variant<std::monostate, ooxml::CAnchor, ooxml::CInline> placedBy;
    std::variant<std::monostate, ooxml::CPicture, ooxml::CWordprocessingShape, ooxml::CWordprocessingGroup,
                 ooxml::CWordprocessingCanvas>
        content;
    ooxml::CAnchor* Anchor() { return std::get_if<ooxml::CAnchor>(&placedBy); }
    const ooxml::CAnchor* Anchor() const { return std::get_if<ooxml::CAnchor>(&placedBy); }
    ooxml::CInline* InlineFrame() { return std::get_if<ooxml::CInline>(&placedBy); }
    const ooxml::CInline* InlineFrame() const { return std::get_if<ooxml::CInline>(&placedBy); }
    ooxml::CPicture* Picture() { return std::get_if<ooxml::CPicture>(&content); }
    const ooxml::CPicture* Picture() const { return std::get_if<ooxml::CPicture>(&content); }
    ooxml::CWordprocessingShape* WordShape() { return std::get_if<ooxml::CWordprocessingShape>(&content); }
    const ooxml::CWordprocessingShape* WordShape() const { return std::get_if<ooxml::CWordprocessingShape>(&content); }
    ooxml::CWordprocessingGroup* WordGroup() { return std::get_if<ooxml::CWordprocessingGroup>(&content); }
    const ooxml::CWordprocessingGroup* WordGroup() const { return std::get_if<ooxml::CWordprocessingGroup>(&content); }
    ooxml::CWordprocessingCanvas* WordCanvas() { return std::get_if<ooxml::CWordprocessingCanvas>(&content); }
    const ooxml::CWordprocessingCanvas* WordCanvas() const {
        return std::get_if<ooxml::CWordprocessingCanvas>(&content);
    }

    TextBlockList textContent;               // the packaged blocks of its text-box story
    std::shared_ptr<CDocData> frameDocData;  // a text frame's own document data
    std::shared_ptr<CFObj> object;           // null for templates and once a VML picture is queued
    size_t queuedIndex = 0;                  // 1-based in the pending object list, 0 not queued
    int32_t objectId = 0;                    // docPr / cNvPr id
    uint32_t nameIndex = 0;                  // 1-based in the import's object names
    SHAPE_STATE state;

    SHAPE_RECT frame;       // twips; a child's in its parent's child coordinates
    SHAPE_RECT childFrame;  // a group's child coordinate space
    SHAPE_RECT textInsets{DEFAULT_TEXT_INSET_SIDE, DEFAULT_TEXT_INSET_END, DEFAULT_TEXT_INSET_SIDE,
                          DEFAULT_TEXT_INSET_END};
    uint32_t fillColor = NO_FILL_COLOR;  // COLORREF
    std::array<uint32_t, 2> templateColors{DEFAULT_TEMPLATE_COLOR, DEFAULT_TEMPLATE_COLOR};
    int32_t fillType = 0;  // VML fill type code, 0 solid
    int32_t lineWidth = DEFAULT_LINE_WIDTH;
    int32_t opacity = OPAQUE;
    std::array<int32_t, 2> coordinateOrigin{};
    std::array<int32_t, 2> coordinateSize{DEFAULT_COORDINATE_SIZE, DEFAULT_COORDINATE_SIZE};
    std::u16string capturedXml;  // recorded while state.capturedXml is set

    uint32_t container = 0;  // the w:pict or w:object a VML shape was read in, 0 none
    SHAPE_PLACEMENT placement;
};

}  // namespace flt::imp
