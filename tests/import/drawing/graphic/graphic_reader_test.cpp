/*
 * Feeds small DrawingML fragments through the drawing reader and checks which host objects come
 * out and where they land. Each test builds a run of markup with the support helpers, lets a
 * harness read it, then inspects the story and the object tree. Inline objects show up in Placed()
 * and take one \x01 character each in the story text, while anchored ones go to the story's
 * floating list and, unless they become text frames, leave a record in PendingObjects(). Lengths
 * in the markup are in EMU and results in twentieths of a point, so 635 EMU make one unit and
 * 635000 becomes 1000.
 */
#include "import/drawing/graphic/graphic_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "import/drawing/graphic/graphic_test_support.h"

namespace flt::imp::test {
namespace {

// The data URI and the element beneath it must agree. A picture element under the shape URI yields
// no object, just as a chart does, whereas the strict namespace is accepted on equal terms with
// the transitional one.
TEST(GraphicReaderTest, GraphicDataUriChoosesTheContent) {
    struct Case {
        const char* label;
        std::string_view uri;
        std::string content;
        // Number of inline objects expected. When it is 0 the kind is not compared, because there
        // is no record to look at.
        size_t placed;
        HostObjectKind kind;
    };
    const Case cases[] = {
        {"picture", PICTURE_URI, Picture("pic", 2), 1, OBJECT_PICTURE},
        {"strict picture", "http://purl.oclc.org/ooxml/drawingml/picture",
         "<pic:pic xmlns:pic='http://purl.oclc.org/ooxml/drawingml/picture'><pic:nvPicPr><pic:cNvPr id='2' "
         "name='P'/></pic:nvPicPr><pic:blipFill><a:blip r:embed='rIdPic'/></pic:blipFill><pic:spPr/></pic:pic>",
         1, OBJECT_PICTURE},
        {"shape", SHAPE_URI, Shape(2, ""), 1, OBJECT_DRAWING},
        {"chart", CHART_URI, "<c:chart xmlns:c='http://schemas.openxmlformats.org/drawingml/2006/chart' r:id='rId9'/>",
         0, OBJECT_KIND_NONE},
        {"picture element under a shape uri", SHAPE_URI, Picture("pic", 2), 0, OBJECT_KIND_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CGraphicHarness harness(Drawing(false, c.uri, c.content));
        // Has to be an ASSERT, since the block below indexes the first placed record.
        ASSERT_EQ(harness.Placed().size(), c.placed);
        // An inline object and its placeholder character come as a pair, so content that is
        // refused must not leave a stray character in the text.
        EXPECT_EQ(harness.Story().text.size(), c.placed);
        if (c.placed != 0) {
            EXPECT_EQ(harness.Placed()[0]->kind, c.kind);
        }
        // Inline content is placed at once, and refused content must not linger in the queue
        // either.
        EXPECT_TRUE(harness.Tree().PendingObjects().empty());
    }
}

TEST(GraphicReaderTest, InlinePictureTakesItsImagePart) {
    CGraphicHarness harness(Drawing(false, PICTURE_URI, Picture("pic", 2)));
    ASSERT_EQ(harness.Placed().size(), 1u);
    const CFObj& record = *harness.Placed()[0];
    EXPECT_EQ(record.imagePartName, u"/word/media/image1.png");
    // The size is that of the image part's bytes, not of the picture's markup.
    EXPECT_EQ(record.dataSize, PNG_BYTES.size());
    EXPECT_EQ(record.format, vocab::ContentType::imagePng);
    // Story positions count from 1, so the first character of the story has position 1.
    EXPECT_EQ(record.storyPosition, 1u);
    // 2880 by 1440 twentieths of a point is 144 by 72 points, or 2 by 1 inches.
    EXPECT_EQ(record.width, 2880);
    EXPECT_EQ(record.height, 1440);
}

// A picture whose relationship leads to no picture stands nowhere: inline, floating or in a group.
TEST(GraphicReaderTest, APictureWithoutAPictureIsLeftOut) {
    std::string unresolved = Picture("pic", 2);
    // The length 6 is that of the old id, rIdPic. Only the first occurrence is replaced, which is
    // enough because the string holds a single picture.
    unresolved.replace(unresolved.find("rIdPic"), 6, "rIdNone");
    std::string group = "<wpg:wgp><wpg:cNvGrpSpPr/>";
    group.append(GroupTransform("x='0' y='0'", "cx='1828800' cy='914400'", "x='0' y='0'", "cx='1828800' cy='914400'"));
    group.append(unresolved).append(Picture("pic", 3)).append("</wpg:wgp>");
    // The same unresolved picture is tried inline, floating and as the first child of a group. The
    // group's second picture, id 3, does resolve, which shows that one bad child does not take its
    // siblings with it.
    CGraphicHarness harness(Drawing(false, PICTURE_URI, unresolved) + Drawing(true, PICTURE_URI, unresolved) +
                            Drawing(false, GROUP_URI, group));
    EXPECT_EQ(harness.Story().text, std::u16string(u"\x01")) << "only the group's resolved picture";
    ASSERT_EQ(harness.Placed().size(), 1u);
    EXPECT_EQ(harness.Placed()[0]->objectId, 3);
    EXPECT_EQ(harness.Placed()[0]->format, vocab::ContentType::imagePng);
    EXPECT_TRUE(harness.Tree().PendingObjects().empty());
    EXPECT_TRUE(harness.Story().floating.empty());
}

TEST(GraphicReaderTest, AnchoredShapeIsStoredWithItsFillAndLine) {
    // The shape's own offset is 0, 0, so the frame position checked below can only come from the
    // anchor.
    CGraphicHarness harness(Drawing(true, SHAPE_URI, Shape(2, Transform("0", "0", "1828800", "914400"))));
    ASSERT_EQ(harness.Tree().PendingObjects().size(), 1u);
    ASSERT_EQ(harness.Story().floating.size(), 1u);
    const CFIShape& shape = *harness.Story().floating[0];
    const CFObj& record = *harness.Tree().PendingObjects()[0];
    // The floating shape and the pending queue must refer to the same record, not to two equal
    // ones. A change made through one is then seen through the other.
    EXPECT_EQ(shape.object.get(), &record);
    EXPECT_EQ(record.kind, OBJECT_DRAWING);
    EXPECT_TRUE(shape.state.filled);
    EXPECT_EQ(shape.fillColor, 0x0000FFu);  // COLORREF of red
    EXPECT_TRUE(shape.state.stroked);
    EXPECT_EQ(shape.lineWidth, 40);
    EXPECT_EQ(shape.frame.left, 1000);
    EXPECT_EQ(shape.frame.top, 2000);
    ASSERT_TRUE(shape.WordShape());
    EXPECT_EQ(shape.WordShape()->bodyPr.numCol, 1);
    // The header repeats the blob's length, so the two have to stay in step whenever the stored
    // drawing is rewritten.
    EXPECT_EQ(record.blobHeader.blobSize, record.blob.Size());
    EXPECT_NE(Blob(record).find("wsp"), std::string::npos);
    // An anchored shape takes no placeholder character, unlike an inline one.
    EXPECT_TRUE(harness.Story().text.empty());
}

// A shape keeps its text as a text frame, with txBox or without; a shape whose text box holds
// no run content, or that is marked a text box but has none, stays a drawing.
TEST(GraphicReaderTest, ShapeWithTextBecomesTextFrame) {
    const std::string text = "<w:p><w:r><w:t>Inside</w:t></w:r></w:p>";
    // The markup has a paragraph and a run, but both hold nothing except properties. It therefore
    // tests that formatting alone does not count as text.
    const std::string empty = "<w:p><w:pPr><w:rPr><w:b/></w:rPr></w:pPr><w:r><w:rPr><w:i/></w:rPr></w:r></w:p>";
    struct Case {
        const char* label;
        std::string_view nonVisual;
        std::string content;
        HostObjectKind kind;
        bool keepsText;
        // False leaves out the whole wps:txbx element. Empty content with this flag true would
        // instead produce a text box with nothing in it, which is a different case.
        bool hasTextBox = true;
    };
    const Case cases[] = {
        {"text box", "<wps:cNvSpPr txBox='1'/>", text, OBJECT_TEXT_FRAME, true},
        {"shape with text", "<wps:cNvSpPr/>", text, OBJECT_TEXT_FRAME, true},
        {"shape with text, no non-visual shape properties", "", text, OBJECT_TEXT_FRAME, true},
        {"shape with text in a table", "<wps:cNvSpPr/>",
         "<w:tbl><w:tr><w:tc><w:p><w:r><w:tab/></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>", OBJECT_TEXT_FRAME, true},
        {"shape with an empty text box", "<wps:cNvSpPr/>", empty, OBJECT_DRAWING, false},
        {"marked a text box without one", "<wps:cNvSpPr txBox='1'/>", "", OBJECT_DRAWING, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string shape = "<wps:wsp><wps:cNvPr id='3' name='Box'/>";
        shape.append(c.nonVisual).append("<wps:spPr/>");
        if (c.hasTextBox)
            shape.append("<wps:txbx><w:txbxContent>").append(c.content).append("</w:txbxContent></wps:txbx>");
        shape.append("<wps:bodyPr lIns='0' tIns='12700'/></wps:wsp>");
        CGraphicHarness harness(Drawing(true, SHAPE_URI, shape));
        ASSERT_EQ(harness.Story().floating.size(), 1u);
        const CFIShape& frame = *harness.Story().floating[0];
        EXPECT_EQ(frame.kind, c.kind);
        // The kind is kept on both the shape and its record, and the two must agree.
        EXPECT_EQ(frame.object->kind, c.kind);
        EXPECT_EQ(frame.state.capturedXml, c.keepsText);
        // The captured XML is what carries the text onward, so it has to hold the txbxContent
        // element exactly when the shape became a text frame.
        EXPECT_EQ(frame.capturedXml.find(u"txbxContent") != std::u16string::npos, c.keepsText);
        // A text frame is not queued as a pending object, but a shape that stays a drawing is.
        EXPECT_EQ(harness.Tree().PendingObjects().size(), c.keepsText ? 0u : 1u);
        // An explicit inset of 0 must survive as 0 and not be taken for a missing attribute, for
        // which DrawingML has a default that is not zero.
        EXPECT_EQ(frame.textInsets.left, 0);
        // 12700 EMU is one point, hence 20.
        EXPECT_EQ(frame.textInsets.top, 20);
    }
}

TEST(GraphicReaderTest, InlineGroupDissolvesIntoItsPictures) {
    std::string group = "<wpg:wgp><wpg:cNvGrpSpPr/>";
    // The group's extent equals its child extent, so its children keep their size: 635000 EMU
    // gives the width of 1000 checked below.
    group.append(GroupTransform("x='0' y='0'", "cx='1828800' cy='914400'", "x='0' y='0'", "cx='1828800' cy='914400'"));
    group.append(Picture("pic", 2, Transform("0", "0", "635000", "635000")));
    group.append(Picture("pic", 3, Transform("635000", "0", "635000", "635000")));
    group.append("</wpg:wgp>");
    CGraphicHarness harness(Drawing(false, GROUP_URI, group));
    ASSERT_EQ(harness.Placed().size(), 2u);
    // The group itself gets no character; each of its two pictures does.
    EXPECT_EQ(harness.Story().text, std::u16string(u"\x01\x01"));
    EXPECT_EQ(harness.Placed()[0]->kind, OBJECT_PICTURE);
    EXPECT_EQ(harness.Placed()[0]->objectId, 2);
    EXPECT_EQ(harness.Placed()[1]->objectId, 3);
    // The second picture follows the first in the text, so its position is 2.
    EXPECT_EQ(harness.Placed()[1]->storyPosition, 2u);
    EXPECT_EQ(harness.Placed()[1]->width, 1000);
    EXPECT_TRUE(harness.Story().floating.empty());
    // No half-built group shape may remain open in the tree after the inline group has been taken
    // apart.
    EXPECT_FALSE(harness.Tree().PendingShape());
}

// The group's link holds both its pictures, after an unlinked one; the second picture's own link
// stays inside it.
TEST(GraphicReaderTest, InlineGroupLinkHoldsAllItsObjects) {
    std::string group = "<wpg:wgp><wpg:cNvGrpSpPr/>";
    group.append(GroupTransform("x='0' y='0'", "cx='1828800' cy='914400'", "x='0' y='0'", "cx='1828800' cy='914400'"));
    group.append(Picture("pic", 2, Transform("0", "0", "635000", "635000")));
    group.append(Picture("pic", 3, Transform("635000", "0", "635000", "635000")));
    group.append("</wpg:wgp>");
    std::string drawing = Drawing(false, GROUP_URI, group);
    const std::string docPr = "<wp:docPr id='1' name='Drawing 1'/>";
    // The replaced text must match the helper's markup letter for letter. If it does not, find
    // returns npos and replace throws std::out_of_range.
    drawing.replace(drawing.find(docPr), docPr.size(),
                    "<wp:docPr id='1' name='Drawing 1'><a:hlinkClick r:id='rIdLink'/></wp:docPr>");
    const std::string ownLink = "<pic:cNvPr id='3' name='Picture 3'/>";
    drawing.replace(drawing.find(ownLink), ownLink.size(),
                    "<pic:cNvPr id='3' name='Picture 3'><a:hlinkClick r:id='rIdLink'/></pic:cNvPr>");
    CGraphicHarness harness(Drawing(false, PICTURE_URI, Picture("pic", 4)) + drawing);  // a picture before it
    EXPECT_EQ(harness.Story().text, std::u16string(u"\x01\x01\x01"));
    // Picture 3 has a link of its own to the same relationship, but it adds no second entry while
    // the group's link is open.
    ASSERT_EQ(harness.Story().links.size(), 1u);
    EXPECT_EQ(harness.Story().links[0], u"https://example.com/linked");
    // The span counts from 0 and its end is exclusive. The unlinked picture is character 0 and the
    // group's pictures are 1 and 2, which gives 1 to 3.
    EXPECT_EQ(harness.Story().linkSpans[0], (std::pair<size_t, size_t>{1, 3})) << "the group's two characters";
    ASSERT_EQ(harness.Placed().size(), 3u);
}

// The outer group doubles x; the inner one maps its children from its child space first.
TEST(GraphicReaderTest, FloatingGroupMapsAndFlattensItsChildren) {
    std::string inner = "<wpg:grpSp><wpg:cNvGrpSpPr/>";
    inner.append(
        GroupTransform("x='635000' y='0'", "cx='635000' cy='635000'", "x='1000' y='0'", "cx='1270000' cy='1270000'"));
    inner.append(Shape(4, Transform("1000", "0", "1270000", "635000")));
    inner.append("</wpg:grpSp>");
    std::string group = "<wpg:wgp><wpg:cNvGrpSpPr/>";
    // Doubles x only, as cx is 2000000 over 1000000 while cy is the same on both sides. This
    // catches a mapping that uses one factor for both axes.
    group.append(GroupTransform("x='0' y='0'", "cx='2000000' cy='914400'", "x='0' y='0'", "cx='1000000' cy='914400'"));
    group.append(Shape(2, Transform("63500", "0", "635000", "635000")));
    group.append(inner).append(Picture("pic", 3, Transform("0", "0", "63500", "63500"))).append("</wpg:wgp>");
    CGraphicHarness harness(Drawing(true, GROUP_URI, group));

    ASSERT_EQ(harness.Story().floating.size(), 1u);
    const CFIShape& root = *harness.Story().floating[0];
    EXPECT_TRUE(root.state.group);
    ASSERT_EQ(root.children.size(), 3u);
    struct Expected {
        int32_t id;
        int32_t left;
        int32_t width;
        int32_t height;
    };
    // x: (x - child offset) * 2 + offset; the inner group halves its children first.
    const Expected expected[] = {{2, 200, 2000, 1000}, {4, 2000, 2000, 500}, {3, 0, 200, 100}};
    for (size_t i = 0; i < root.children.size(); ++i) {
        SCOPED_TRACE(i);
        const CFIShape& child = *root.children[i];
        EXPECT_EQ(child.objectId, expected[i].id);
        EXPECT_EQ(child.frame.left, expected[i].left);
        EXPECT_EQ(child.frame.Width(), expected[i].width);
        EXPECT_EQ(child.object->height, expected[i].height);
        // The inner group leaves no shape of its own. Its child hangs directly from the root, so
        // the parent and the depth are the same for all three.
        EXPECT_EQ(child.parent, &root);
        // Child indexes count from 1.
        EXPECT_EQ(child.indexInParent, static_cast<int32_t>(i + 1));
        EXPECT_EQ(child.depth, 2);
    }
    ASSERT_EQ(harness.Tree().PendingObjects().size(), 3u);
    EXPECT_EQ(root.children[0]->object->kind, OBJECT_DRAWING);
    EXPECT_EQ(root.children[1]->object->kind, OBJECT_DRAWING);
    EXPECT_EQ(root.children[2]->object->kind, OBJECT_PICTURE);
    // Children have no place of their own in the text, so their records take the position of the
    // group's anchor.
    for (const auto& child : root.children) EXPECT_EQ(child->object->storyPosition, root.placement.anchorPosition);
}

// A shape filled with its group's fill takes the fill of the nearest group that has one of its
// own, in the frame and in the stored drawing; without one it keeps the host's default colour.
TEST(GraphicReaderTest, GroupFillIsTheFillOfTheGroup) {
    const std::string cyan = "<a:solidFill><a:srgbClr val='00FFFF'/></a:solidFill>";
    const std::string olive = "<a:solidFill><a:srgbClr val='808000'/></a:solidFill>";
    struct Case {
        const char* label;
        std::string outerFill;
        std::string innerFill;
        uint32_t fillColor;  // COLORREF
        const char* stored;
    };
    const Case cases[] = {
        {"outer group", cyan, "<a:grpFill/>", 0xFFFF00u, "00FFFF"},
        {"inner group", cyan, olive, 0x008080u, "808000"},
        {"no group fill", "", "", 0x000000u, "000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string transform =
            "<a:xfrm><a:off x='0' y='0'/><a:ext cx='635000' cy='635000'/><a:chOff x='0' y='0'/>"
            "<a:chExt cx='635000' cy='635000'/></a:xfrm>";
        constexpr std::string_view OWN_FILL = "<a:solidFill><a:srgbClr val='FF0000'/></a:solidFill>";
        std::string shape = Shape(4, Transform("0", "0", "635000", "635000"));
        // Swaps the helper's red fill for grpFill. OWN_FILL has to match what Shape() writes, or
        // replace throws because nothing was found.
        shape.replace(shape.find(OWN_FILL), OWN_FILL.size(), "<a:grpFill/>");
        std::string group = "<wpg:wgp><wpg:cNvGrpSpPr/><wpg:grpSpPr>" + transform + c.outerFill + "</wpg:grpSpPr>";
        group.append("<wpg:grpSp><wpg:cNvGrpSpPr/><wpg:grpSpPr>" + transform + c.innerFill + "</wpg:grpSpPr>");
        group.append(shape).append("</wpg:grpSp>").append(Shape(5, Transform("0", "0", "63500", "63500")));
        group.append("</wpg:wgp>");
        CGraphicHarness harness(Drawing(true, GROUP_URI, group));
        ASSERT_EQ(harness.Story().floating.size(), 1u);
        const CFIShape& root = *harness.Story().floating[0];
        // The inner group is flattened, leaving its shape first and the outer group's own shape
        // second.
        ASSERT_EQ(root.children.size(), 2u);
        const CFIShape& filled = *root.children[0];
        EXPECT_TRUE(filled.state.filled);
        EXPECT_EQ(filled.fillColor, c.fillColor);
        // The stored drawing must carry the resolved colour, because the shape is kept there apart
        // from the groups that grpFill refers to.
        EXPECT_NE(Blob(*filled.object).find(c.stored), std::string::npos) << Blob(*filled.object);
        EXPECT_EQ(root.children[1]->fillColor, 0x0000FFu) << "a fill of its own stays";
    }
}

TEST(GraphicReaderTest, CanvasLetsItsPicturesGoAndStoresItsShapes) {
    std::string innerGroup = "<wpg:wgp><wpg:cNvGrpSpPr/>";
    innerGroup.append(
        GroupTransform("x='635000' y='635000'", "cx='635000' cy='635000'", "x='0' y='0'", "cx='635000' cy='635000'"));
    innerGroup.append(Picture("pic", 5, Transform("63500", "0", "63500", "63500"))).append("</wpg:wgp>");
    std::string canvas = "<wpc:wpc><wpc:bg><a:solidFill><a:srgbClr val='00FF00'/></a:solidFill></wpc:bg>";
    canvas.append("<wpc:whole><a:ln w='12700'><a:solidFill><a:srgbClr val='000000'/></a:solidFill></a:ln></wpc:whole>");
    canvas.append(Shape(2, Transform("0", "0", "635000", "635000")));
    canvas.append(Picture("pic", 3, Transform("127000", "254000", "635000", "635000")));
    canvas.append(innerGroup).append("</wpc:wpc>");
    CGraphicHarness harness(Drawing(true, CANVAS_URI, canvas));

    // One stored drawing for the canvas and its shape, followed by the two pictures as floating
    // shapes of their own.
    ASSERT_EQ(harness.Story().floating.size(), 3u);
    const CFIShape& stored = *harness.Story().floating[0];
    EXPECT_FALSE(stored.IsGroupOrCanvas()) << "placed and written as one stored drawing";
    EXPECT_TRUE(stored.children.empty());
    EXPECT_EQ(stored.object->kind, OBJECT_DRAWING);
    EXPECT_TRUE(stored.state.filled);
    // The canvas's fill comes from its background element and its line from wpc:whole, not from
    // the shape inside it.
    EXPECT_EQ(stored.fillColor, 0x00FF00u);
    EXPECT_EQ(stored.lineWidth, 20);
    const std::string xml = Blob(*stored.object);
    EXPECT_NE(xml.find("wpc"), std::string::npos);
    EXPECT_NE(xml.find("wsp"), std::string::npos);

    struct Expected {
        int32_t id;
        int32_t left;
        int32_t top;
    };
    // The canvas stands at 1000, 2000; each picture at its own offset from there.
    const Expected expected[] = {{3, 1200, 2400}, {5, 2100, 3000}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CFIShape& picture = *harness.Story().floating[i + 1];
        EXPECT_EQ(picture.objectId, expected[i].id);
        EXPECT_EQ(picture.frame.left, expected[i].left);
        EXPECT_EQ(picture.frame.top, expected[i].top);
        EXPECT_TRUE(picture.state.floating);
        // Once released, a picture must look like any other floating shape, with no trace of the
        // canvas as its parent.
        EXPECT_FALSE(picture.state.child);
        EXPECT_EQ(picture.parent, nullptr);
        // The released pictures share the z-order of the canvas, so they stay at its level in
        // relation to the rest of the page.
        EXPECT_EQ(picture.placement.zOrder, stored.placement.zOrder);
        EXPECT_TRUE(picture.state.behindText);
        EXPECT_TRUE(picture.state.layoutInCell);
        EXPECT_EQ(picture.placement.horizontalReference, HorizontalReference::page);
    }
    ASSERT_EQ(harness.Tree().PendingObjects().size(), 3u);
    EXPECT_EQ(harness.Tree().PendingObjects()[1]->kind, OBJECT_PICTURE);
    // Picture 5 is anchored where the canvas is, even though it came from a group within it.
    EXPECT_EQ(harness.Tree().PendingObjects()[2]->storyPosition, stored.placement.anchorPosition);
}

// The host's extension of a drawing stands in the element's own list or in a:extLst.
TEST(GraphicReaderTest, DrawingExtensionIsReadFromEitherList) {
    const std::string control =
        "<a:ext uri='{A2A0BA46-8DB7-4952-BFCE-B747086F0524}'><qv19:NetControl qv23:val='drawing' "
        "qv23:pict='rIdPic'/></a:ext>";
    // The same extension is written once into each list, and the result has to be identical.
    for (std::string_view list : {"wps:extLst", "a:extLst"}) {
        SCOPED_TRACE(list);
        std::string shape = "<wps:wsp><wps:cNvPr id='2' name='D'/><wps:spPr/><";
        shape.append(list).append(">").append(control).append("</").append(list).append(">");
        shape.append("<wps:bodyPr/></wps:wsp>");
        CGraphicHarness harness(Drawing(false, SHAPE_URI, shape));
        ASSERT_EQ(harness.Placed().size(), 1u);
        const CFObj& record = *harness.Placed()[0];
        // The extension adds image data without changing the kind. The record then holds both the
        // picture's bytes and the shape's XML, as the next two checks show.
        EXPECT_EQ(record.kind, OBJECT_DRAWING);
        EXPECT_EQ(record.dataSize, PNG_BYTES.size());
        EXPECT_NE(Blob(record).find("wsp"), std::string::npos);
    }
}

TEST(GraphicReaderTest, PictureExtensionNeedsItsOwnUri) {
    struct Case {
        std::string_view uri;
        HostObjectKind kind;
    };
    // The extension element is the same in both cases and only the URI differs. The second URI is
    // the one used for drawings in the test above, and on a picture it must be ignored.
    const Case cases[] = {{"{85D670A6-A591-439A-A43B-84359350AC5E}", OBJECT_CHART},
                          {"{A2A0BA46-8DB7-4952-BFCE-B747086F0524}", OBJECT_PICTURE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.uri));
        std::string picture =
            "<pic:pic><pic:nvPicPr><pic:cNvPr id='2' name='C'/><pic:cNvPicPr><a:picLocks "
            "noMove='1'/><a:extLst><a:ext uri='";
        picture.append(c.uri).append("'><qv19:NetControl qv19:val='chart' r:id='rIdPic'/></a:ext></a:extLst>");
        picture.append("</pic:cNvPicPr></pic:nvPicPr><pic:blipFill><a:blip r:embed='rIdPic'/></pic:blipFill>");
        picture.append("<pic:spPr/></pic:pic>");
        CGraphicHarness harness(Drawing(false, PICTURE_URI, picture));
        ASSERT_EQ(harness.Placed().size(), 1u);
        EXPECT_EQ(harness.Placed()[0]->kind, c.kind);
        // The locks stand beside the extension list and have to be read whether or not the
        // extension is accepted.
        EXPECT_TRUE(harness.Placed()[0]->lockedMove);
    }
}

TEST(GraphicReaderTest, GroupsNestedTooDeepAreDropped) {
    // A few levels beyond the limit, so the innermost shape is too deep however the root itself is
    // counted.
    constexpr int LEVELS = MAX_SHAPE_DEPTH + 4;
    std::string group = "<wpg:wgp><wpg:cNvGrpSpPr/>";
    group.append(GroupTransform("x='0' y='0'", "cx='635000' cy='635000'", "x='0' y='0'", "cx='635000' cy='635000'"));
    std::string nested;
    for (int level = 0; level < LEVELS; ++level) nested.append("<wpg:grpSp><wpg:cNvGrpSpPr/>");
    nested.append(Shape(9, Transform("0", "0", "635000", "635000")));
    // Closes as many groups as were opened, so the input is well formed and depth is the only
    // reason to drop anything.
    for (int level = 0; level < LEVELS; ++level) nested.append("</wpg:grpSp>");
    group.append(Shape(2, Transform("0", "0", "635000", "635000"))).append(nested).append("</wpg:wgp>");
    CGraphicHarness harness(Drawing(true, GROUP_URI, group));
    ASSERT_EQ(harness.Story().floating.size(), 1u);
    const CFIShape& root = *harness.Story().floating[0];
    // Only the overly deep branch is lost. The shape next to it, read before the nesting starts,
    // stays in the group.
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0]->objectId, 2);
}

// A drawing taller than the header's half of the page is not queued, and a canvas takes its
// pictures with it; one that only reaches below it moves up to the top of its paragraph, its
// pictures with it, rather than being lost.
TEST(GraphicReaderTest, HeaderDrawingReachingTooFarIsNotQueued) {
    std::string canvas = "<wpc:wpc>";
    canvas.append(Picture("pic", 3, Transform("0", "0", "635000", "635000"))).append("</wpc:wpc>");
    struct Case {
        const char* label;
        std::string run;
        int32_t limit;
        size_t queued;
        int32_t top;  // of every floating shape queued
    };
    // With the anchor at 2000, a limit of 2500 leaves too little room below it, yet the drawing's
    // height alone fits, so it moves to 0. At 1000 even the height does not fit and nothing is
    // queued. A canvas counts as 2 because its picture is queued separately.
    const Case cases[] = {
        {"shape within", Drawing(true, SHAPE_URI, Shape(2, "")), 7920, 1, 2000},
        {"shape too low", Drawing(true, SHAPE_URI, Shape(2, "")), 2500, 1, 0},
        {"shape too tall", Drawing(true, SHAPE_URI, Shape(2, "")), 1000, 0, 0},
        {"canvas within", Drawing(true, CANVAS_URI, canvas), 7920, 2, 2000},
        {"canvas too low", Drawing(true, CANVAS_URI, canvas), 2500, 2, 0},
        {"canvas too tall", Drawing(true, CANVAS_URI, canvas), 1000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // This harness is used because the story's kind and limit must be set before parsing
        // starts. Set after Parse() they would come too late to affect placement.
        CShapeHarness harness(GraphicPackage(c.run));
        harness.story.kind = ShapeStory::headerFooter;
        harness.story.limit = c.limit;
        harness.Parse();
        EXPECT_EQ(harness.Tree().PendingObjects().size(), c.queued);
        // The pending records and the floating shapes must be dropped together, or one list would
        // hold an entry with no partner in the other.
        ASSERT_EQ(harness.story.floating.size(), c.queued);
        for (const auto& shape : harness.story.floating) {
            EXPECT_EQ(shape->frame.top, c.top);
            // Only the vertical position is adjusted; the horizontal one stays as anchored.
            EXPECT_EQ(shape->frame.left, 1000);
        }
    }
}

}  // namespace
}  // namespace flt::imp::test
