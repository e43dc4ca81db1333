/*
 * Runs whole drawing elements through the import harness and checks the host shape that comes out:
 * position, wrapping, flags, name, size, locks and hyperlink. Most tests build markup with Anchor
 * or write an inline drawing, then let ReadOne install a capturing graphic reader, parse, and hand
 * back the one shape it caught. The capturing reader has to be installed before Parse, because
 * shapes are collected while the graphic is read. Lengths go in as EMU and come out as twips, 635
 * EMU to the twip, so 914400 becomes 1440.
 */
#include "import/drawing/shapes/drawing_reader.h"
#include "import/drawing/shapes/drawing_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "import/drawing/shapes/shape_test_support.h"

namespace flt::imp::test {
namespace {

// An anchor of 2 by 1 inches with `position` and `extra` children, then its graphic. Its wrap
// distances differ on every side (left 180, top 20, right 120, bottom 40 twips) so that a swap shows.
std::string Anchor(std::string_view attributes, std::string_view children) {
    // In twips these are 12700 / 635 = 20, 25400 / 635 = 40, 114300 / 635 = 180 and 76200 / 635 =
    // 120. The wrap tests expect these numbers wherever a wrap element gives no distance of its
    // own.
    std::string xml = "<w:drawing><wp:anchor distT='12700' distB='25400' distL='114300' distR='76200' ";
    xml.append(attributes).append(">").append(children);
    // The graphic comes last, after the extent and docPr, so size and name have been read by the
    // time the capturing reader sees the shape.
    xml.append("<wp:extent cx='1828800' cy='914400'/><wp:docPr id='7' name='Picture 7'/><a:graphic/>");
    return xml.append("</wp:anchor></w:drawing>");
}

// What outlives the harness: the shape through shared ownership, and the name as a copy of the
// pooled text, because a name index means nothing once its pool is gone.
struct CMapped {
    std::shared_ptr<CFIShape> shape;
    std::u16string name;
};

// Parses the harness's document and returns its single shape. Call it once per harness: the
// capturing reader is a local whose address is given to the drawing reader, so a later parse must
// not rely on it.
CMapped ReadOne(CShapeHarness& harness) {
    CCapturingGraphic graphic(harness.Tree());
    harness.Shapes().Drawings().SetGraphicContent(&graphic);
    harness.Parse();
    // A fatal assertion needs a function returning void, so a wrong count is only recorded here
    // and an empty result returned; callers then stop on their own check of the shape pointer.
    EXPECT_EQ(graphic.shapes.size(), 1u);
    if (graphic.shapes.empty()) return {};
    const auto& shape = graphic.shapes.front();
    return {shape, std::u16string(harness.Shapes().Names().At(shape->nameIndex))};
}

// Each call builds its own package and harness, so rows of a table cannot affect one another
// through reader state.
CMapped ReadAnchor(std::string_view attributes, std::string_view children) {
    CShapeHarness harness(CShapeHarness::Package(Anchor(attributes, children)));
    return ReadOne(harness);
}

// Children of the anchor and the placement they must give. The expected values cover both axes, so
// a row that positions one axis also shows that the other keeps page, byOffset and 0.
struct PositionCase {
    const char* label;
    std::string_view children;
    HorizontalReference horizontalReference;
    HorizontalAlign horizontalAlign;
    int32_t left;
    VerticalReference verticalReference;
    VerticalAlign verticalAlign;
    int32_t top;
};

TEST(DrawingReaderTest, PositionMapsReferenceAlignmentAndOffset) {
    // A margin name such as rightMargin becomes the margin reference plus an implied alignment. An
    // explicit align replaces that alignment, and so does an offset: 635000 / 635 = 1000 with
    // byOffset. Negative offsets keep their sign, -317500 / 635 = -500, and unknown names leave
    // the defaults.
    const PositionCase cases[] = {
        {"right margin, centred", "<wp:positionH relativeFrom='rightMargin'><wp:align>center</wp:align></wp:positionH>",
         HorizontalReference::margin, HorizontalAlign::center, 0, VerticalReference::page, VerticalAlign::byOffset, 0},
        {"right margin with an offset",
         "<wp:positionH relativeFrom='rightMargin'><wp:posOffset>635000</wp:posOffset></wp:positionH>",
         HorizontalReference::margin, HorizontalAlign::byOffset, 1000, VerticalReference::page, VerticalAlign::byOffset,
         0},
        {"inside margin keeps its own alignment", "<wp:positionH relativeFrom='insideMargin'/>",
         HorizontalReference::margin, HorizontalAlign::inside, 0, VerticalReference::page, VerticalAlign::byOffset, 0},
        {"paragraph with a negative offset",
         "<wp:positionV relativeFrom='paragraph'><wp:posOffset>-317500</wp:posOffset></wp:positionV>",
         HorizontalReference::page, HorizontalAlign::byOffset, 0, VerticalReference::paragraph, VerticalAlign::byOffset,
         -500},
        {"bottom margin then an alignment",
         "<wp:positionV relativeFrom='bottomMargin'><wp:align>top</wp:align></wp:positionV>", HorizontalReference::page,
         HorizontalAlign::byOffset, 0, VerticalReference::margin, VerticalAlign::top, 0},
        {"unknown names change nothing",
         "<wp:positionH relativeFrom='nowhere'><wp:align>middle</wp:align></wp:positionH>", HorizontalReference::page,
         HorizontalAlign::byOffset, 0, VerticalReference::page, VerticalAlign::byOffset, 0},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.label);
        const CMapped mapped = ReadAnchor("", c.children);
        ASSERT_TRUE(mapped.shape);
        const CFIShape& shape = *mapped.shape;
        EXPECT_EQ(shape.placement.horizontalReference, c.horizontalReference);
        EXPECT_EQ(shape.placement.horizontalAlign, c.horizontalAlign);
        EXPECT_EQ(shape.frame.left, c.left);
        EXPECT_EQ(shape.placement.verticalReference, c.verticalReference);
        EXPECT_EQ(shape.placement.verticalAlign, c.verticalAlign);
        EXPECT_EQ(shape.frame.top, c.top);
        // Position must not alter size, so every row expects the extent from Anchor: 1828800 / 635
        // = 2880 and 914400 / 635 = 1440.
        EXPECT_EQ(shape.frame.Width(), 2880);
        EXPECT_EQ(shape.frame.Height(), 1440);
    }
}

// Every relativeFrom and align value of both axes; the alignment a margin name implies gives way
// to an explicit one.
TEST(DrawingReaderTest, EachAnchorReferenceAndAlignmentHasItsHostCode) {
    struct Horizontal {
        const char* children;
        HorizontalReference reference;
        HorizontalAlign align;
    };
    using HR = HorizontalReference;
    using HA = HorizontalAlign;
    // The first rows have no align child and so show what the reference name implies by itself:
    // leftMargin gives margin with left, while column gives byOffset. The last row sets right
    // against the implied left, and right must win.
    const Horizontal horizontal[] = {
        {"<wp:positionH relativeFrom='character'/>", HR::character, HA::byOffset},
        {"<wp:positionH relativeFrom='column'/>", HR::column, HA::byOffset},
        {"<wp:positionH relativeFrom='insideMargin'/>", HR::margin, HA::inside},
        {"<wp:positionH relativeFrom='leftMargin'/>", HR::margin, HA::left},
        {"<wp:positionH relativeFrom='margin'/>", HR::margin, HA::byOffset},
        {"<wp:positionH relativeFrom='outsideMargin'/>", HR::margin, HA::outside},
        {"<wp:positionH relativeFrom='page'/>", HR::page, HA::byOffset},
        {"<wp:positionH relativeFrom='rightMargin'/>", HR::margin, HA::right},
        {"<wp:positionH relativeFrom='column'><wp:align>center</wp:align></wp:positionH>", HR::column, HA::center},
        {"<wp:positionH relativeFrom='column'><wp:align>inside</wp:align></wp:positionH>", HR::column, HA::inside},
        {"<wp:positionH relativeFrom='column'><wp:align>left</wp:align></wp:positionH>", HR::column, HA::left},
        {"<wp:positionH relativeFrom='column'><wp:align>outside</wp:align></wp:positionH>", HR::column, HA::outside},
        {"<wp:positionH relativeFrom='column'><wp:align>right</wp:align></wp:positionH>", HR::column, HA::right},
        {"<wp:positionH relativeFrom='leftMargin'><wp:align>right</wp:align></wp:positionH>", HR::margin, HA::right},
    };
    for (const Horizontal& c : horizontal) {
        SCOPED_TRACE(c.children);
        const CMapped mapped = ReadAnchor("", c.children);
        ASSERT_TRUE(mapped.shape);
        EXPECT_EQ(mapped.shape->placement.horizontalReference, c.reference);
        EXPECT_EQ(mapped.shape->placement.horizontalAlign, c.align);
    }
    struct Vertical {
        const char* children;
        VerticalReference reference;
        VerticalAlign align;
    };
    using VR = VerticalReference;
    using VA = VerticalAlign;
    // The same scheme for the vertical axis, where line and paragraph take the place of character
    // and column. In the last row an explicit bottom replaces the top that topMargin implies.
    const Vertical vertical[] = {
        {"<wp:positionV relativeFrom='bottomMargin'/>", VR::margin, VA::bottom},
        {"<wp:positionV relativeFrom='insideMargin'/>", VR::margin, VA::inside},
        {"<wp:positionV relativeFrom='line'/>", VR::line, VA::byOffset},
        {"<wp:positionV relativeFrom='margin'/>", VR::margin, VA::byOffset},
        {"<wp:positionV relativeFrom='outsideMargin'/>", VR::margin, VA::outside},
        {"<wp:positionV relativeFrom='page'/>", VR::page, VA::byOffset},
        {"<wp:positionV relativeFrom='paragraph'/>", VR::paragraph, VA::byOffset},
        {"<wp:positionV relativeFrom='topMargin'/>", VR::margin, VA::top},
        {"<wp:positionV relativeFrom='line'><wp:align>bottom</wp:align></wp:positionV>", VR::line, VA::bottom},
        {"<wp:positionV relativeFrom='line'><wp:align>center</wp:align></wp:positionV>", VR::line, VA::center},
        {"<wp:positionV relativeFrom='line'><wp:align>inside</wp:align></wp:positionV>", VR::line, VA::inside},
        {"<wp:positionV relativeFrom='line'><wp:align>outside</wp:align></wp:positionV>", VR::line, VA::outside},
        {"<wp:positionV relativeFrom='line'><wp:align>top</wp:align></wp:positionV>", VR::line, VA::top},
        {"<wp:positionV relativeFrom='topMargin'><wp:align>bottom</wp:align></wp:positionV>", VR::margin, VA::bottom},
    };
    for (const Vertical& c : vertical) {
        SCOPED_TRACE(c.children);
        const CMapped mapped = ReadAnchor("", c.children);
        ASSERT_TRUE(mapped.shape);
        EXPECT_EQ(mapped.shape->placement.verticalReference, c.reference);
        EXPECT_EQ(mapped.shape->placement.verticalAlign, c.align);
    }
}

TEST(DrawingReaderTest, SimplePositionWinsOverPositionElements) {
    // The position elements come after simplePos and carry valid values, so a reader that merely
    // let the last one win would end up with column, paragraph and center. Instead both axes stay
    // on the page, with 635000 / 635 = 1000 and 1270000 / 635 = 2000.
    const CMapped mapped =
        ReadAnchor("simplePos='1'",
                   "<wp:simplePos x='635000' y='1270000'/>"
                   "<wp:positionH relativeFrom='column'><wp:posOffset>6350</wp:posOffset></wp:positionH>"
                   "<wp:positionV relativeFrom='paragraph'><wp:align>center</wp:align></wp:positionV>");
    ASSERT_TRUE(mapped.shape);
    EXPECT_EQ(mapped.shape->placement.horizontalReference, HorizontalReference::page);
    EXPECT_EQ(mapped.shape->placement.verticalReference, VerticalReference::page);
    EXPECT_EQ(mapped.shape->placement.verticalAlign, VerticalAlign::byOffset);
    EXPECT_EQ(mapped.shape->frame.left, 1000);
    EXPECT_EQ(mapped.shape->frame.top, 2000);
    // The right edge moves with the left one, so the width of 2880 survives the placement.
    EXPECT_EQ(mapped.shape->frame.right, 1000 + 2880);
}

// One wrap element and its result. Distances are listed as left, top, right, bottom in twips, and
// explicitWrap tells a written wrapNone from no wrap element at all, as both give HostWrap::none.
struct WrapCase {
    const char* label;
    std::string_view children;
    HostWrap wrap;
    bool explicitWrap;
    SHAPE_RECT distances;
};

TEST(DrawingReaderTest, WrapElementsReplaceOnlyTheDistancesTheyGive) {
    // Sides not given keep the anchor's 180, 20, 120, 40, while a written zero counts as given.
    // Square takes all four sides, tight and through only left and right, top-and-bottom only the
    // other two. So the distT of 63500 on the tight row, which would be 100, leaves the top at 20.
    const WrapCase cases[] = {
        {"no wrap element", "", HostWrap::none, false, {180, 20, 120, 40}},
        {"square without distances",
         "<wp:wrapSquare wrapText='bothSides'/>",
         HostWrap::square,
         true,
         {180, 20, 120, 40}},
        {"square with a zero left distance",
         "<wp:wrapSquare wrapText='bothSides' distL='0' distB='63500'/>",
         HostWrap::square,
         true,
         {0, 20, 120, 100}},
        {"square with every side its own",
         "<wp:wrapSquare wrapText='bothSides' distL='31750' distT='6350' distR='44450' distB='19050'/>",
         HostWrap::square,
         true,
         {50, 10, 70, 30}},
        {"tight keeps top and bottom",
         "<wp:wrapTight distL='0' distT='63500'/>",
         HostWrap::tight,
         true,
         {0, 20, 120, 40}},
        {"tight takes left and right",
         "<wp:wrapTight distL='31750' distR='44450' distT='6350' distB='19050'/>",
         HostWrap::tight,
         true,
         {50, 20, 70, 40}},
        {"top and bottom",
         "<wp:wrapTopAndBottom distT='127000' distB='190500'/>",
         HostWrap::topAndBottom,
         true,
         {180, 200, 120, 300}},
        {"through", "<wp:wrapThrough distR='6350'/>", HostWrap::through, true, {180, 20, 10, 40}},
        {"through takes left and right",
         "<wp:wrapThrough distL='31750' distR='44450' distT='6350' distB='19050'/>",
         HostWrap::through,
         true,
         {50, 20, 70, 40}},
        {"none", "<wp:wrapNone/>", HostWrap::none, true, {180, 20, 120, 40}},
        {"a huge distance is clamped",
         "<wp:wrapSquare distR='4000000000'/>",
         HostWrap::square,
         true,
         {180, 20, 32767, 40}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.label);
        const CMapped mapped = ReadAnchor("", c.children);
        ASSERT_TRUE(mapped.shape);
        // The last row gives 4000000000 / 635, over six million twips, which must stop at 32767
        // instead of wrapping round to a small or negative distance.
        const SHAPE_RECT& d = mapped.shape->placement.wrapDistances;
        EXPECT_EQ(mapped.shape->placement.wrap, c.wrap);
        EXPECT_EQ(mapped.shape->state.explicitWrap, c.explicitWrap);
        EXPECT_EQ(d.left, c.distances.left);
        EXPECT_EQ(d.top, c.distances.top);
        EXPECT_EQ(d.right, c.distances.right);
        EXPECT_EQ(d.bottom, c.distances.bottom);
    }
}

TEST(DrawingReaderTest, AnchorAttributesSetStackingAndFlags) {
    // The relativeHeight is carried over unscaled as the stacking order, unlike the lengths. The
    // object id of 7 and the name come from the docPr that Anchor adds.
    const CMapped mapped = ReadAnchor("relativeHeight='251659264' behindDoc='1' layoutInCell='true'", "");
    ASSERT_TRUE(mapped.shape);
    EXPECT_EQ(mapped.shape->placement.zOrder, 251659264);
    EXPECT_TRUE(mapped.shape->state.behindText);
    EXPECT_TRUE(mapped.shape->state.layoutInCell);
    EXPECT_TRUE(mapped.shape->state.floating);
    EXPECT_TRUE(mapped.shape->state.drawingRoot);
    ASSERT_TRUE(mapped.shape->object);
    EXPECT_EQ(mapped.shape->object->objectId, 7);
    EXPECT_TRUE(mapped.shape->object->madeByDrawingRoot);
    EXPECT_EQ(mapped.name, u"Picture 7");
}

// A docPr name and what becomes of it: either the whole drawing is dropped, or the pooled text is
// what remains after any generated prefix.
struct NameCase {
    const char* label;
    std::string_view name;
    bool dropped;
    std::u16string_view pooled;  // empty: no name index
};

TEST(DrawingReaderTest, NamesFollowTheIgnoreAndGeneratedIdRules) {
    // The prefix is removed only in its full form with a number and closing underscore:
    // _qv_id_12_Logo gives Logo, while _qv_id_Logo has no number and stays whole. With nothing
    // after the prefix, the name is empty but the drawing is still kept.
    const NameCase cases[] = {
        {"plain", "Logo", false, u"Logo"},
        {"generated id", "_qv_id_12_Logo", false, u"Logo"},
        {"generated id without a rest", "_qv_id_12_", false, u""},
        {"prefix without its number is a name", "_qv_id_Logo", false, u"_qv_id_Logo"},
        {"ignore", "_qv_ignore", true, u""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string xml = "<w:drawing><wp:inline><wp:extent cx='635' cy='635'/><wp:docPr id='1' name='";
        xml.append(c.name).append("'/><a:graphic/></wp:inline></w:drawing>");
        // The parse is spelled out here because ReadOne expects exactly one shape, and the ignored
        // name must yield none.
        CShapeHarness harness(CShapeHarness::Package(xml));
        CCapturingGraphic graphic(harness.Tree());
        harness.Shapes().Drawings().SetGraphicContent(&graphic);
        harness.Parse();
        if (c.dropped) {
            EXPECT_TRUE(graphic.shapes.empty());  // a dropped shape's graphic is not read
            continue;
        }
        ASSERT_EQ(graphic.shapes.size(), 1u);
        const CFIShape& shape = *graphic.shapes.front();
        EXPECT_EQ(harness.Shapes().Names().At(shape.nameIndex), c.pooled);
        // The shape and its object must share one pool entry, so both refer to the same stripped
        // name.
        EXPECT_EQ(shape.object->nameIndex, shape.nameIndex);
    }
}

TEST(DrawingReaderTest, InlineFrameStartsAtTheOriginAndClampsTheRecordSize) {
    // The width is 40000000 / 635 = 62992 twips, rounded down, and goes beyond what the object
    // record may hold; the height of 635000 / 635 = 1000 fits. That shows each side being limited
    // separately.
    CShapeHarness harness(CShapeHarness::Package(
        "<w:drawing><wp:inline><wp:extent cx='40000000' cy='635000'/><wp:docPr id='3' name='x'/>"
        "<wp:cNvGraphicFramePr><a:graphicFrameLocks noMove='1' noResize='0'/></wp:cNvGraphicFramePr>"
        "<a:graphic/></wp:inline></w:drawing>"));
    const CMapped mapped = ReadOne(harness);
    ASSERT_TRUE(mapped.shape);
    const CFIShape& shape = *mapped.shape;
    EXPECT_TRUE(shape.state.inlineRoot);
    EXPECT_FALSE(shape.state.floating);
    EXPECT_EQ(shape.frame.left, 0);
    EXPECT_EQ(shape.frame.right, 62992);  // the frame keeps its size
    // Only the object's copy of the width is limited, so frame and object widths can differ and
    // one must not be used in place of the other.
    EXPECT_EQ(shape.object->width, HOST_MAX_EXTENT);
    EXPECT_EQ(shape.object->height, 1000);
    // Locks are written to the shape state and to the object alike. The noResize='0' is present
    // but false, so the presence of the attribute alone must not lock anything.
    EXPECT_TRUE(shape.state.lockedMove);
    EXPECT_FALSE(shape.state.lockedResize);
    EXPECT_TRUE(shape.object->lockedMove);
    EXPECT_FALSE(shape.object->lockedResize);
}

TEST(DrawingReaderTest, AnExtentWithoutBothSidesIsEmpty) {
    // Only cx is given, so the pair is incomplete and both sides become 0, not just the missing
    // height. The shape is still created and still reaches the graphic reader.
    CShapeHarness harness(
        CShapeHarness::Package("<w:drawing><wp:inline><wp:extent cx='635000'/><a:graphic/></wp:inline></w:drawing>"));
    const CMapped mapped = ReadOne(harness);
    ASSERT_TRUE(mapped.shape);
    EXPECT_EQ(mapped.shape->frame.Width(), 0);
    EXPECT_EQ(mapped.shape->frame.Height(), 0);
}

TEST(DrawingReaderTest, OnlyAnExternalHyperlinkGivesTheObjectATarget) {
    const std::string_view hyperlink = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
    const std::string_view image = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
    // All rows use the same relationship id and the same address, so only the type and the target
    // mode can decide the outcome. The hyperlink type with an empty mode counts as internal and
    // gives no target.
    const struct {
        const char* label;
        std::string_view type;
        std::string_view mode;
        std::u16string_view target;
    } cases[] = {
        {"external hyperlink", hyperlink, "External", u"http://example.com/a"},
        {"internal hyperlink", hyperlink, "", u""},
        {"not a hyperlink", image, "External", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The relationship has to be in the package before the harness is built from it, and it
        // belongs to the document part, where the r:id of hlinkClick is looked up.
        auto package = CShapeHarness::Package(
            "<w:drawing><wp:inline><wp:extent cx='635' cy='635'/><wp:docPr id='1' name='x'>"
            "<a:hlinkClick r:id='rIdLink'/></wp:docPr><a:graphic/></wp:inline></w:drawing>");
        package.AddRelationship("/word/document.xml", "rIdLink", c.type, "http://example.com/a", c.mode);
        CShapeHarness harness(package);
        const CMapped mapped = ReadOne(harness);
        ASSERT_TRUE(mapped.shape);
        EXPECT_EQ(mapped.shape->object->hyperlinkTarget, c.target);
    }
}

TEST(DrawingReaderTest, TheEndOfTheDrawingReleasesItsShape) {
    CShapeHarness harness(CShapeHarness::Package(Anchor("", "")));
    harness.Parse();  // no graphic reader: the frame is read, nothing is queued
    // The pending and current shape must both be cleared when the drawing ends; a leftover one
    // could be picked up by the next drawing in the story.
    EXPECT_EQ(harness.Tree().PendingShape(), nullptr);
    EXPECT_EQ(harness.Tree().CurrentShape(), nullptr);
    EXPECT_TRUE(harness.Tree().PendingObjects().empty());
    EXPECT_TRUE(harness.story.floating.empty());
}

}  // namespace
}  // namespace flt::imp::test
