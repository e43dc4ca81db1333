/*
 * Feeds VML markup through the shape reader and checks the CFIShape objects that reach the story.
 * Most tests pass a run's content to ReadOneShape, which builds a package and a harness, parses it
 * and returns the single shape. Tests that also look at queued pictures build the CShapeHarness
 * themselves, since the queue lives in its tree, and hand it to ReadShapes. Frames and distances
 * are expected in twips, 20 to the point, as left, top, right and bottom. The last two tests call
 * the value parsers directly.
 */
#include "import/drawing/shapes/vml_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "core/metafile/metafile.h"
#include "import/drawing/shapes/drawing_frame.h"
#include "import/drawing/shapes/shape_test_support.h"
#include "import/drawing/shapes/vml_values.h"

namespace flt::imp::test {
namespace {

// The relationship type that makes a target in the package an image for the r:id of v:imagedata.
constexpr std::string_view IMAGE_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

// The shapes that the story received from `runContent`.
std::vector<std::shared_ptr<CFIShape>> ReadShapes(std::string_view runContent, CShapeHarness* use = nullptr) {
    // A harness passed in already holds its package, so runContent is ignored on this path. The
    // caller keeps the harness and can look into its tree after parsing.
    if (use != nullptr) {
        use->Parse();
        return use->story.floating;
    }
    // This harness ends with the call. The returned vector holds shared pointers, so the shapes
    // outlive it.
    CShapeHarness harness(CShapeHarness::Package(runContent));
    harness.Parse();
    return harness.story.floating;
}

// A wrong count is reported here but does not stop the test. An empty result gives null, which is
// why callers assert the pointer before they use it.
std::shared_ptr<CFIShape> ReadOneShape(std::string_view runContent) {
    const auto shapes = ReadShapes(runContent);
    EXPECT_EQ(shapes.size(), 1u);
    return shapes.empty() ? nullptr : shapes.front();
}

// The frame stores edges, not a size: left 10pt is 200 twips, and the width of 100pt adds 2000 to
// give a right edge of 2200. A positive z-index is kept as it is.
TEST(VmlReaderTest, AnAbsoluteRectangleFloatsInItsFrame) {
    const auto shape = ReadOneShape(
        "<w:pict><v:rect style='position:absolute;left:10pt;top:20pt;width:100pt;height:50pt;"
        "mso-position-horizontal-relative:page;mso-position-vertical:bottom;z-index:5'/></w:pict>");
    ASSERT_TRUE(shape);
    EXPECT_TRUE(shape->state.floating);
    EXPECT_EQ(shape->shapeType, VmlShapeType::rectangle);
    ExpectFrame(shape->frame, 200, 400, 2200, 1400);
    EXPECT_EQ(shape->placement.horizontalReference, HorizontalReference::page);
    EXPECT_EQ(shape->placement.verticalAlign, VerticalAlign::bottom);
    EXPECT_EQ(shape->placement.zOrder, 5);
}

// Each keyword of the four position properties, on a shape whose other axis keeps its defaults.
TEST(VmlReaderTest, EachPositionKeywordHasItsAlignmentOrReference) {
    struct Case {
        const char* style;
        HorizontalAlign horizontalAlign;
        HorizontalReference horizontalReference;
        VerticalAlign verticalAlign;
        VerticalReference verticalReference;
    };
    using HA = HorizontalAlign;
    using HR = HorizontalReference;
    using VA = VerticalAlign;
    using VR = VerticalReference;
    // The expected defaults come from a newly made shape, so the table tests that a property
    // leaves the others alone without fixing what the defaults are.
    const CFIShape defaults;
    const HA ha = defaults.placement.horizontalAlign;
    const HR hr = defaults.placement.horizontalReference;
    const VA va = defaults.placement.verticalAlign;
    const VR vr = defaults.placement.verticalReference;
    // A keyword of the wrong axis, such as top for the horizontal position, leaves the default.
    // The relative keywords are not symmetric: line is ignored horizontally, while vertically char
    // and line both give VerticalReference::line.
    const Case cases[] = {
        {"mso-position-horizontal:absolute", HA::byOffset, hr, va, vr},
        {"mso-position-horizontal:left", HA::left, hr, va, vr},
        {"mso-position-horizontal:from-left", HA::left, hr, va, vr},
        {"mso-position-horizontal:center", HA::center, hr, va, vr},
        {"mso-position-horizontal:right", HA::right, hr, va, vr},
        {"mso-position-horizontal:inside", HA::inside, hr, va, vr},
        {"mso-position-horizontal:outside", HA::outside, hr, va, vr},
        {"mso-position-horizontal:top", ha, hr, va, vr},
        {"mso-position-vertical:absolute", ha, hr, VA::byOffset, vr},
        {"mso-position-vertical:top", ha, hr, VA::top, vr},
        {"mso-position-vertical:from-top", ha, hr, VA::top, vr},
        {"mso-position-vertical:center", ha, hr, VA::center, vr},
        {"mso-position-vertical:bottom", ha, hr, VA::bottom, vr},
        {"mso-position-vertical:inside", ha, hr, VA::inside, vr},
        {"mso-position-vertical:outside", ha, hr, VA::outside, vr},
        {"mso-position-vertical:left", ha, hr, va, vr},
        {"mso-position-horizontal-relative:margin", ha, HR::margin, va, vr},
        {"mso-position-horizontal-relative:page", ha, HR::page, va, vr},
        {"mso-position-horizontal-relative:text", ha, HR::column, va, vr},
        {"mso-position-horizontal-relative:char", ha, HR::character, va, vr},
        {"mso-position-horizontal-relative:line", ha, hr, va, vr},
        {"mso-position-vertical-relative:margin", ha, hr, va, VR::margin},
        {"mso-position-vertical-relative:page", ha, hr, va, VR::page},
        {"mso-position-vertical-relative:text", ha, hr, va, VR::paragraph},
        {"mso-position-vertical-relative:char", ha, hr, va, VR::line},
        {"mso-position-vertical-relative:line", ha, hr, va, VR::line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // The keyword under test is appended to a style with a position and a size, because a
        // shape without a usable size would be dropped and leave nothing to compare.
        const auto shape = ReadOneShape(std::string("<w:pict><v:rect style='position:absolute;width:1pt;height:1pt;") +
                                        c.style + "'/></w:pict>");
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->placement.horizontalAlign, c.horizontalAlign);
        EXPECT_EQ(shape->placement.horizontalReference, c.horizontalReference);
        EXPECT_EQ(shape->placement.verticalAlign, c.verticalAlign);
        EXPECT_EQ(shape->placement.verticalReference, c.verticalReference);
    }
}

// Each wrap distance of the style goes to its own side.
TEST(VmlReaderTest, EachWrapDistanceKeepsItsSide) {
    // The four distances differ, so two swapped sides would show. ExpectFrame serves here for a
    // rectangle of distances instead of edges: 1pt to 4pt become 20 to 80 twips.
    const auto shape = ReadOneShape(
        "<w:pict><v:rect style='position:absolute;width:1pt;height:1pt;mso-wrap-distance-left:1pt;"
        "mso-wrap-distance-top:2pt;mso-wrap-distance-right:3pt;mso-wrap-distance-bottom:4pt'/></w:pict>");
    ASSERT_TRUE(shape);
    ExpectFrame(shape->placement.wrapDistances, 20, 40, 60, 80);
}

// A negative z-index is added to 0x1E000000, so -1 gives 0x1DFFFFFF, and the shape is also marked
// as behind the text. Positive values, such as the 5 of the first test, are stored without that
// base.
TEST(VmlReaderTest, ANegativeZIndexGoesBehindTheText) {
    const auto shape =
        ReadOneShape("<w:pict><v:oval style='position:absolute;width:1pt;height:1pt;z-index:-1'/></w:pict>");
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->placement.zOrder, 0x1E000000 - 1);
    EXPECT_TRUE(shape->state.behindText);
}

// Inline shapes arrive in the same list as floating ones, so only their state tells them apart. A
// position of static sets inlineRoot; a shape with no position sets placedInline, but loses it
// once a w10:wrap child asks the text to flow around it.
TEST(VmlReaderTest, StaticAndUnpositionedShapesStandInline) {
    const auto fixed = ReadOneShape("<w:pict><v:shape style='position:static;width:10pt;height:10pt'/></w:pict>");
    ASSERT_TRUE(fixed);
    EXPECT_TRUE(fixed->state.inlineRoot);
    EXPECT_FALSE(fixed->state.floating);
    const auto plain = ReadOneShape("<w:pict><v:shape style='width:10pt;height:10pt'/></w:pict>");
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->state.placedInline);  // an inline candidate at the origin without a wrap
    const auto wrapped =
        ReadOneShape("<w:pict><v:shape style='width:10pt;height:10pt'><w10:wrap type='square'/></v:shape></w:pict>");
    ASSERT_TRUE(wrapped);
    EXPECT_FALSE(wrapped->state.placedInline);
    EXPECT_EQ(wrapped->placement.wrap, HostWrap::square);
}

TEST(VmlReaderTest, ShapesThatAreDroppedReachNoStory) {
    // The first three cases each add one reason for dropping to a shape that would otherwise be
    // kept: a width of zero, the o:bullet mark, and the id _qv_ignore. The two groups go as a
    // whole, so the rectangle inside the orgchart group must not turn up on its own either.
    const std::string_view cases[] = {
        "<w:pict><v:shape style='position:absolute;width:0;height:10pt'/></w:pict>",
        "<w:pict><v:rect style='position:absolute;width:10pt;height:10pt' o:bullet='t'/></w:pict>",
        "<w:pict><v:rect id='_qv_ignore' style='position:absolute;width:10pt;height:10pt'/></w:pict>",
        "<w:pict><v:group editas='orgchart' style='position:absolute;width:10pt;height:10pt'>"
        "<v:rect style='width:5;height:5'/></v:group></w:pict>",
        "<w:object><v:group style='position:absolute;width:10pt;height:10pt'/></w:object>",
        // Without a height only a text box keeps: not a plain shape or a picture.
        "<w:pict><v:rect style='position:absolute;width:10pt;height:auto'/></w:pict>",
        "<w:pict><v:shape style='position:absolute;width:10pt'><v:imagedata o:href='x.png'/></v:shape></w:pict>",
    };
    for (const std::string_view xml : cases) {
        SCOPED_TRACE(xml);
        EXPECT_TRUE(ReadShapes(xml).empty());
    }
}

// The group is 2000 twips wide for 1000 units, so one unit is 2 twips. The child's left of 500
// becomes 1000 and its right edge 2000; its height of 250pt is read as 250 units and gives 500
// twips, not 5000.
TEST(VmlReaderTest, GroupChildrenAreMappedIntoTheGroupsFrame) {
    const auto group = ReadOneShape(
        "<w:pict><v:group style='position:absolute;width:100pt;height:100pt' coordsize='1000,1000'>"
        "<v:rect style='position:absolute;left:500;top:0;width:500;height:250pt'/></v:group></w:pict>");
    ASSERT_TRUE(group);
    ASSERT_EQ(group->children.size(), 1u);
    ExpectFrame(group->childFrame, 0, 0, 2000, 2000);
    ExpectFrame(group->children[0]->frame, 1000, 0, 2000, 500);  // a unit inside a group is ignored
}

// The scales multiply from the outside in. The outer group gives 2 twips per unit, so the inner
// one is 1000 twips wide; divided by its own 100 units that makes 10 twips per unit, and the
// rectangle runs from 500 to 1000.
TEST(VmlReaderTest, EachNestedGroupMapsItsChildrenByItsOwnCoordinateSize) {
    const auto group = ReadOneShape(
        "<w:pict><v:group style='position:absolute;width:100pt;height:100pt' coordsize='1000,1000'>"
        "<v:group style='left:0;top:0;width:500;height:500' coordsize='100,100' coordorigin='0,0'>"
        "<v:rect style='left:50;top:50;width:50;height:50'/></v:group></v:group></w:pict>");
    ASSERT_TRUE(group);
    ASSERT_EQ(group->children.size(), 1u);
    const CFIShape& inner = *group->children[0];
    ExpectFrame(inner.frame, 0, 0, 1000, 1000);
    ExpectFrame(inner.childFrame, 0, 0, 1000, 1000);
    ASSERT_EQ(inner.children.size(), 1u);
    ExpectFrame(inner.children[0]->frame, 500, 500, 1000, 1000);
}

// The v:image has its own id, place and size, and none of them may end up on the group around it.
// Only one of the two elements inside becomes a child.
TEST(VmlReaderTest, AnImageInAGroupLeavesTheGroupsFrameAlone) {
    const auto group = ReadOneShape(
        "<w:pict><v:group id='Group 1' style='position:absolute;width:100pt;height:100pt' coordsize='1000,1000'>"
        "<v:image id='Image 2' style='position:absolute;left:100;top:100;width:10;height:10'/>"
        "<v:rect style='width:100;height:100'/></v:group></w:pict>");
    ASSERT_TRUE(group);
    ExpectFrame(group->frame, 0, 0, 2000, 2000);
    EXPECT_EQ(group->children.size(), 1u);
}

// The type attribute stands last, so applying attributes in their written order would let the
// template's red replace the shape's blue. What the shape does not set itself comes from the
// v:shapetype: the text box type from o:spt, the line of 2pt as 40 twips, and the wrap child,
// which counts as an explicit wrap.
TEST(VmlReaderTest, TheTemplateComesFirstWhateverTheAttributeOrder) {
    const auto shape = ReadOneShape(
        "<w:pict><v:shapetype id='_x0000_t202' o:spt='202' fillcolor='red' strokeweight='2pt'>"
        "<w10:wrap type='tight'/></v:shapetype>"
        "<v:shape fillcolor='#0000FF' style='position:absolute;width:10pt;height:10pt' type='#_x0000_t202'/>"
        "</w:pict>");
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->fillColor, 0xFF0000u);  // blue as the host stores it; the template's red overridden
    EXPECT_EQ(shape->shapeType, VmlShapeType::textBox);
    EXPECT_EQ(shape->lineWidth, 40);
    EXPECT_TRUE(shape->state.explicitWrap);
}

// The v:fill child is read after the attributes of its shape and turns the fill back on despite
// filled='f'. Opacity is a fraction of 0x10000, so 0.5 becomes 0x8000. The green value reads the
// same in either byte order; the template test is the one that shows blue in the high byte.
TEST(VmlReaderTest, FillChildSetsColourStateAndType) {
    const auto shape = ReadOneShape(
        "<w:pict><v:rect style='position:absolute;width:10pt;height:10pt' filled='f'>"
        "<v:fill color='#00FF00' type='gradientRadial' opacity='0.5'/></v:rect></w:pict>");
    ASSERT_TRUE(shape);
    EXPECT_TRUE(shape->state.filled);
    EXPECT_EQ(shape->fillColor, 0x00FF00u);
    EXPECT_EQ(shape->fillType, 6);
    EXPECT_EQ(shape->opacity, 0x8000);
}

// Insets are listed as left, top, right and bottom. A side left empty or missing keeps its
// default, so '5pt,,10pt' gives 100 and 200 at the sides but 72 above and below. A given zero is a
// value and not a gap, and the automatic mode sets all four sides to zero.
TEST(VmlReaderTest, TextBoxesRecordTheirContentAndInsets) {
    const struct {
        const char* label;
        std::string_view attributes;
        SHAPE_RECT insets;
    } cases[] = {
        {"defaults", "", {144, 72, 144, 72}},
        {"four zero insets", "inset='0,0,0,0'", {0, 0, 0, 0}},
        {"some given", "inset='5pt,,10pt'", {100, 72, 200, 72}},
        {"automatic mode", "insetmode='auto'", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string xml = "<w:pict><v:shape o:spt='202' style='position:absolute;width:100pt;height:50pt'><v:textbox ";
        xml.append(c.attributes).append("><w:txbxContent><w:p><w:r><w:t>Boxed</w:t></w:r></w:p></w:txbxContent>");
        xml.append("</v:textbox></v:shape></w:pict>");
        const auto shape = ReadOneShape(xml);
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->kind, OBJECT_TEXT_FRAME);
        // The reader only records the markup of the box and raises this flag. The body import
        // later turns the record into the shape's own story and clears the flag, as
        // StoryShapesTest checks.
        EXPECT_TRUE(shape->state.capturedXml);
        EXPECT_NE(shape->capturedXml.find(u"txbxContent"), std::u16string::npos);
        EXPECT_NE(shape->capturedXml.find(u"Boxed"), std::u16string::npos);
        EXPECT_EQ(shape->textInsets.left, c.insets.left);
        EXPECT_EQ(shape->textInsets.top, c.insets.top);
        EXPECT_EQ(shape->textInsets.right, c.insets.right);
        EXPECT_EQ(shape->textInsets.bottom, c.insets.bottom);
    }
}

// A v:textbox directly in w:pict becomes a shape of its own. It floats although its style names no
// position, unlike a v:shape without one, which is placed inline.
TEST(VmlReaderTest, AFreeStandingTextBoxIsAFloatingTextFrame) {
    const auto shape =
        ReadOneShape("<w:pict><v:textbox style='width:50pt;height:20pt'><w:txbxContent/></v:textbox></w:pict>");
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->shapeType, VmlShapeType::textBox);
    EXPECT_EQ(shape->object->kind, OBJECT_TEXT_FRAME);
    EXPECT_TRUE(shape->state.floating);
    ExpectFrame(shape->frame, 0, 0, 1000, 400);
}

// A box that grows with its text (height auto, or none given) keeps its text: it becomes as tall
// as its paragraphs, its insets and its border, each paragraph of 12 pt adding a 300-twip line.
TEST(VmlReaderTest, ATextBoxWithoutHeightIsAsTallAsItsText) {
    const struct {
        const char* label;
        std::string_view before;
        std::string_view after;
    } cases[] = {
        {"height auto",
         "<v:shape o:spt='202' style='position:absolute;left:10pt;top:20pt;width:100pt;height:auto'>"
         "<v:textbox style='mso-fit-shape-to-text:t'>",
         "</v:textbox></v:shape>"},
        {"no height", "<v:rect style='position:absolute;left:10pt;top:20pt;width:100pt'><v:textbox>",
         "</v:textbox></v:rect>"},
        {"own text box", "<v:textbox style='position:absolute;left:10pt;top:20pt;width:100pt;height:auto'>",
         "</v:textbox>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Holds the height for one paragraph at index 0 and for three at index 1, which is what
        // paragraphs / 2 yields for 1 and 3. Comparing two heights of the same box removes its
        // insets and border from the sum.
        int32_t heights[2] = {};
        for (int paragraphs = 1; paragraphs <= 3; paragraphs += 2) {
            std::string xml = "<w:pict>";
            xml.append(c.before).append("<w:txbxContent>");
            // Each paragraph has to stay on one line for the sums below: ten characters of 120
            // twips take 1200, less than the 2000 of the box without its side insets of 144 each.
            for (int i = 0; i < paragraphs; ++i) xml.append("<w:p><w:r><w:t>Kept words</w:t></w:r></w:p>");
            xml.append("</w:txbxContent>").append(c.after).append("</w:pict>");
            const auto shape = ReadOneShape(xml);
            ASSERT_TRUE(shape);
            EXPECT_TRUE(shape->state.capturedXml);
            EXPECT_NE(shape->capturedXml.find(u"Kept words"), std::u16string::npos);
            EXPECT_EQ(shape->frame.left, 200);
            EXPECT_EQ(shape->frame.top, 400);
            EXPECT_EQ(shape->frame.right, 2200);
            heights[paragraphs / 2] = shape->frame.Height();
        }
        // Only a lower limit, one line and the default insets above and below, because the border
        // adds to it. The next check is exact: two more paragraphs add 600 twips whatever the
        // border takes.
        EXPECT_GE(heights[0], 300 + 72 + 72);
        EXPECT_EQ(heights[1] - heights[0], 2 * 300);
    }
    // In a group a child's size is in the group's units, which no text measures: it goes as before.
    const auto group = ReadOneShape(
        "<w:pict><v:group style='position:absolute;width:10pt;height:10pt' coordsize='10,10'>"
        "<v:rect style='width:5;height:auto'><v:textbox><w:txbxContent><w:p/></w:txbxContent></v:textbox>"
        "</v:rect></v:group></w:pict>");
    // The group itself stays, although its only child was dropped and it is now empty.
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->children.empty());
}

// Without a width the box holds its widest paragraph on one line, inside its insets and border;
// a height it has stays, one it lacks follows from its text at that width.
TEST(VmlReaderTest, ATextBoxWithoutWidthIsAsWideAsItsWidestParagraph) {
    // Reads the same two paragraphs under a different end of the style. The insets of 5pt, 2pt,
    // 7pt and 3pt become 100, 40, 140 and 60 twips, all different so that a mixed-up side changes
    // the sums.
    const auto read = [](std::string_view style) {
        std::string xml = "<w:pict><v:shape o:spt='202' style='position:absolute;left:10pt;top:20pt;";
        xml.append(style).append(
            "'><v:textbox inset='5pt,2pt,7pt,3pt'><w:txbxContent><w:p><w:r><w:t>Short</w:t></w:r></w:p>"
            "<w:p><w:r><w:t>The widest one</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict>");
        return ReadOneShape(xml);
    };
    // The given height of 30pt is 600 twips, so with the top at 400 the bottom must be 1000. Only
    // the right edge depends on the text.
    const auto sized = read("width:auto;height:30pt");
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->frame.left, 200);
    EXPECT_EQ(sized->frame.top, 400);
    EXPECT_EQ(sized->frame.bottom, 1000);
    const int32_t width = sized->frame.Width();
    EXPECT_GE(width, 14 * 120 + 100 + 140);  // 14 characters at 12 pt and the side insets
    // The text and side insets need 1920 twips. The upper limit leaves less than five characters
    // for the border and for spare room, which keeps the box from simply growing to some large
    // width.
    EXPECT_LT(width, 14 * 120 + 100 + 140 + 5 * 120);

    // With neither size given, the width has to be settled first, since the height follows from
    // the lines that the text fills at that width. It must match the width found above, where the
    // height was known.
    const auto unsized = read("mso-wrap-style:none");
    ASSERT_TRUE(unsized);
    EXPECT_EQ(unsized->frame.left, 200);
    EXPECT_EQ(unsized->frame.Width(), width);
    EXPECT_GE(unsized->frame.Height(), 2 * 300 + 40 + 60);  // one line each, with the insets above and below
    // Three lines with the insets would make 1000 twips, so staying below that shows that the
    // widest paragraph did not wrap in the box made for it.
    EXPECT_LT(unsized->frame.Height(), 3 * 300 + 40 + 60);
}

TEST(VmlReaderTest, ImageDataQueuesThePictureAndReleasesTheRecord) {
    auto package = CShapeHarness::Package(
        "<w:pict><v:shape style='position:absolute;width:20pt;height:10pt'>"
        "<v:imagedata r:id='rIdImg' o:title=''/></v:shape></w:pict>");
    package.AddPart("word/media/image1.png", "\x89PNG....").AddOverride("/word/media/image1.png", "image/png");
    package.AddRelationship("/word/document.xml", "rIdImg", IMAGE_REL, "media/image1.png");
    CShapeHarness harness(package);
    const auto shapes = ReadShapes("", &harness);
    ASSERT_EQ(shapes.size(), 1u);
    const CFIShape& shape = *shapes[0];
    EXPECT_EQ(shape.kind, OBJECT_PICTURE);
    EXPECT_EQ(shape.shapeType, VmlShapeType::pictureFrame);
    // The record has moved to the tree's queue, so the shape no longer owns an object and refers
    // to it by number. That number counts from one: queuedIndex 1 is the entry at index 0.
    EXPECT_EQ(shape.object, nullptr);
    EXPECT_EQ(shape.queuedIndex, 1u);
    ASSERT_EQ(harness.Tree().PendingObjects().size(), 1u);
    const CFObj& record = *harness.Tree().PendingObjects()[0];
    EXPECT_EQ(record.format, vocab::ContentType::imagePng);
    // The escaped byte, the three letters and the four dots make eight bytes, all counted in the
    // record.
    EXPECT_EQ(record.dataSize, 8u);
    EXPECT_EQ(record.imagePartName, u"/word/media/image1.png");
}

// Without an r:id there is no picture part to look up and only the name in o:href is left. The
// name 'Unknown Format' does not count as a real link: the record is marked and gets the host's
// placeholder name instead.
TEST(VmlReaderTest, ImageDataWithOnlyALinkedName) {
    auto package = CShapeHarness::Package(
        "<w:pict><v:shape style='position:absolute;width:20pt;height:10pt'>"
        "<v:imagedata o:href='Unknown Format'/></v:shape></w:pict>");
    CShapeHarness harness(package);
    ReadShapes("", &harness);
    ASSERT_EQ(harness.Tree().PendingObjects().size(), 1u);
    const CFObj& record = *harness.Tree().PendingObjects()[0];
    EXPECT_TRUE(record.linkIsPlaceholder);
    EXPECT_EQ(record.linkedFileName, PLACEHOLDER_LINK_NAME);
}

// The relationship and the content type exist, but no part was added under media/gone.png, so the
// reader gets as far as the missing data. The placeholder takes the size of the shape, 400 by 200
// twips, and the data of the framed metafile.
TEST(VmlReaderTest, AMissingPictureBecomesAPlaceholderOfTheShapesSize) {
    auto package = CShapeHarness::Package(
        "<w:pict><v:shape style='position:absolute;width:20pt;height:10pt;mso-wrap-distance-left:30in'>"
        "<v:imagedata r:id='rIdImg'/></v:shape></w:pict>");
    package.AddRelationship("/word/document.xml", "rIdImg", IMAGE_REL, "media/gone.png");
    package.AddDefault("png", "image/png");
    CShapeHarness harness(package);
    const auto shapes = ReadShapes("", &harness);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->placement.wrapDistances.left, HOST_MAX_EXTENT);  // 30 inches do not fit the host's field
    ASSERT_EQ(harness.Tree().PendingObjects().size(), 1u);
    const CFObj& record = *harness.Tree().PendingObjects()[0];
    EXPECT_EQ(record.width, 400);
    EXPECT_EQ(record.height, 200);
    EXPECT_EQ(record.dataSize, sizeof(FRAMED_PLACEHOLDER_WMF));
}

// In this input the w:pict comes first and gives 1, the w:object second and gives 2, so the shapes
// can still be told apart by where they stood.
TEST(VmlReaderTest, ShapesKeepTheContainerTheyWereReadIn) {
    const auto shapes = ReadShapes(
        "<w:pict><v:rect style='position:absolute;width:1pt;height:1pt'/></w:pict>"
        "<w:object><v:shape style='position:absolute;width:1pt;height:1pt'/></w:object>");
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->container, 1u);
    EXPECT_EQ(shapes[1]->container, 2u);
}

TEST(VmlValuesTest, EachWrapTypeHasItsHostWrap) {
    const std::pair<std::u16string_view, std::optional<HostWrap>> cases[] = {
        {u"none", HostWrap::none},
        {u"square", HostWrap::square},
        {u"through", HostWrap::through},
        {u"tight", HostWrap::tight},
        {u"topAndBottom", HostWrap::topAndBottom},
        {u"around", std::nullopt},
    };
    // The length goes into the failure message because UTF-16 text has no output to a narrow
    // stream. The name around is no wrap type and must give no value, not a default wrap.
    for (const auto& [type, wrap] : cases) EXPECT_EQ(VmlWrapCode(type), wrap) << type.size();
}

// A pair may be split by a comma or by blanks, with blanks around it, and may be negative. A
// single number or text that is no number gives no result at all, so a caller cannot take half a
// pair for a whole one.
TEST(VmlValuesTest, PointPairsAndBooleans) {
    EXPECT_EQ(ParseVmlPointPair(u"21600,21600"), (std::array<int32_t, 2>{21600, 21600}));
    EXPECT_EQ(ParseVmlPointPair(u" -5  7 "), (std::array<int32_t, 2>{-5, 7}));
    EXPECT_FALSE(ParseVmlPointPair(u"5"));
    EXPECT_FALSE(ParseVmlPointPair(u"a,b"));
    EXPECT_EQ(ParseVmlBoolean(u"t"), true);
    EXPECT_EQ(ParseVmlBoolean(u"false"), false);
    EXPECT_FALSE(ParseVmlBoolean(u"yes"));
}

}  // namespace
}  // namespace flt::imp::test
