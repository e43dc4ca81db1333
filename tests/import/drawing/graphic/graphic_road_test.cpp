// One story with an inline picture, an anchored shape, an anchored group and an inline canvas,
// read from the package into object records whose payloads are then written as the host reads
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hostdoc/objects/object_record_writer.h"
#include "import/body/body_test_support.h"
#include "import/drawing/graphic/graphic_test_support.h"

namespace flt::imp::test {
namespace {

// Four drawings in a fixed order: inline picture 2, anchored shape 3, an anchored group of 11 and
// 12, and an inline canvas of 21 and 22. The test below compares its records by index, so a change
// of order here changes its expected ids, kinds and positions too.
std::string StoryDrawings() {
    std::string group = "<wpg:wgp><wpg:cNvGrpSpPr/>";
    // The child space has the same offset and extent as the group itself, so children keep their
    // size: 1828800 / 1828800 is a scale of 1.
    group.append(GroupTransform("x='0' y='0'", "cx='1828800' cy='914400'", "x='0' y='0'", "cx='1828800' cy='914400'"));
    group.append(Shape(11, Transform("0", "0", "635000", "635000")));
    group.append(Picture("pic", 12, Transform("635000", "0", "635000", "635000"))).append("</wpg:wgp>");
    std::string canvas = "<wpc:wpc>";
    canvas.append(Shape(21, Transform("0", "0", "635000", "635000")));
    canvas.append(Picture("pic", 22, Transform("635000", "0", "635000", "635000"))).append("</wpc:wpc>");
    std::string run = Drawing(false, PICTURE_URI, Picture("pic", 2));
    run.append(Drawing(true, SHAPE_URI, Shape(3, Transform("0", "0", "1828800", "914400"))));
    run.append(Drawing(true, GROUP_URI, group));
    return run.append(Drawing(false, CANVAS_URI, canvas));
}

// The buffer is sized from ObjectPayloadLength before anything is written, and the writer must
// then end exactly at its end. The two sides work out the length separately, so a field added to
// the payload has to be counted in both or the position check fails.
std::vector<uint8_t> Payload(CObjectRecordWriter& writer, CFObj& record) {
    std::vector<uint8_t> bytes(static_cast<size_t>(ObjectPayloadLength(record)));
    CHostWriter out(bytes);
    writer.WritePayload(out, record);
    EXPECT_EQ(out.Position(), bytes.size());
    return bytes;
}

// The size test comes first because the subtraction from end() would otherwise reach before the
// start of a short payload. The cast matters for bytes above 0x7F: where char is signed, the first
// byte of PNG_BYTES is -119 as a char but 137 in the payload.
bool EndsWith(const std::vector<uint8_t>& bytes, std::string_view tail) {
    return bytes.size() >= tail.size() && std::equal(tail.begin(), tail.end(), bytes.end() - std::ssize(tail),
                                                     [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

// Finds the text at any offset, so a match shows that the bytes are present but not where. Both
// sides are compared as unsigned bytes, as in EndsWith.
bool Contains(const std::vector<uint8_t>& bytes, std::string_view text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end(),
                       [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }) != bytes.end();
}

TEST(GraphicRoadTest, StoryObjectsBecomeRecordsWithTheirBytes) {
    CGraphicHarness harness(StoryDrawings());

    // Inline: the picture, the canvas, and the picture the canvas let go, each a character.
    EXPECT_EQ(harness.Story().text, std::u16string(u"\x01\x01\x01"));
    // An assertion rather than an expectation, because the loop below indexes three entries.
    ASSERT_EQ(harness.Placed().size(), 3u);
    // Picture 2 and the canvas both show 1, the docPr id that Drawing writes for each drawing.
    // Picture 22 was a child of the canvas and keeps the id of its own cNvPr.
    const std::vector<int32_t> inlineIds{1, 1, 22};  // a root takes the id of its docPr
    const std::vector<HostObjectKind> inlineKinds{OBJECT_PICTURE, OBJECT_DRAWING, OBJECT_PICTURE};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(harness.Placed()[i]->objectId, inlineIds[i]);
        EXPECT_EQ(harness.Placed()[i]->kind, inlineKinds[i]);
        // Positions are one above the index in the text: the characters at 0, 1 and 2 have the
        // positions 1, 2 and 3.
        EXPECT_EQ(harness.Placed()[i]->storyPosition, i + 1);
    }

    // Floating: the shape, then the group's children at the group's anchor; the story keeps the
    // shape and the group.
    ASSERT_EQ(harness.Story().floating.size(), 2u);
    // The group stays one floating object that holds both children, while the pending list below
    // has an entry for each child and none for the group.
    EXPECT_EQ(harness.Story().floating[1]->children.size(), 2u);
    const auto pending = harness.Tree().PendingObjects();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0]->objectId, 1);  // docPr of the anchor
    EXPECT_EQ(pending[1]->objectId, 11);
    EXPECT_EQ(pending[2]->objectId, 12);
    // A child has no anchor of its own, so both must report the same story position even though
    // they lie side by side in the group.
    EXPECT_EQ(pending[1]->storyPosition, pending[2]->storyPosition);

    // The writer is given the address of the harness's package, so the harness has to outlive it;
    // the order of declaration ensures that.
    CObjectRecordWriter writer(&harness.Zip(), 96, 96);
    for (const auto& record : harness.Placed()) {
        const std::vector<uint8_t> payload = Payload(writer, *record);
        if (record->kind == OBJECT_PICTURE) {
            // Only the tail is compared, which leaves the length and content of whatever precedes
            // the picture bytes open.
            EXPECT_TRUE(EndsWith(payload, PNG_BYTES)) << "picture bytes unchanged";
        } else {
            EXPECT_TRUE(Contains(payload, "wpc")) << "the canvas's stored drawing";
            EXPECT_TRUE(Contains(payload, "wsp"));
            // The canvas was built with picture 22 inside it. Were it still in the stored drawing,
            // the picture would be there twice, once here and once as the third placed record.
            EXPECT_FALSE(Contains(payload, "pic:pic")) << "its picture stands on its own";
        }
    }
    for (const auto& record : pending) {
        const std::vector<uint8_t> payload = Payload(writer, *record);
        if (record->kind == OBJECT_PICTURE) {
            EXPECT_TRUE(EndsWith(payload, PNG_BYTES));
        } else {
            EXPECT_EQ(record->kind, OBJECT_DRAWING);
            // FF0000 is the srgbClr value that Shape writes, found here as text in the payload.
            EXPECT_TRUE(Contains(payload, "FF0000")) << "the stored shape keeps its fill";
        }
    }
}

// Through the body import: the floating drawings of a story reach the block of their anchor, the
// canvas's picture beside the canvas, and the story's text stays as it was.
TEST(GraphicRoadTest, FloatingDrawingsReachTheBlockOfTheirAnchor) {
    std::string canvas = "<wpc:wpc>";
    canvas.append(Shape(21, Transform("0", "0", "635000", "635000")));
    canvas.append(Picture("pic", 22, Transform("635000", "0", "635000", "635000"))).append("</wpc:wpc>");
    std::string group = "<wpg:wgp><wpg:cNvGrpSpPr/>";
    group.append(GroupTransform("x='0' y='0'", "cx='635000' cy='635000'", "x='0' y='0'", "cx='635000' cy='635000'"));
    group.append(Shape(11, Transform("0", "0", "635000", "635000"))).append("</wpg:wgp>");
    // Shape 3 gets no transform, so the extent of the drawing is the only size given for it. It
    // follows "ab" in the first paragraph; the group and the canvas open the second, before "cd".
    std::string body = "<w:p><w:r><w:t>ab</w:t></w:r><w:r>";
    body.append(Drawing(true, SHAPE_URI, Shape(3, ""))).append("</w:r></w:p><w:p><w:r>");
    body.append(Drawing(true, GROUP_URI, group)).append(Drawing(true, CANVAS_URI, canvas));
    body.append("</w:r><w:r><w:t>cd</w:t></w:r></w:p>");
    std::string xml = Document(body);
    const std::string namespaces =
        std::string(
            " xmlns:wp='http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing'"
            " xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main'"
            " xmlns:pic='http://schemas.openxmlformats.org/drawingml/2006/picture'") +
        std::string(CONTENT_NAMESPACES);
    // The declarations go in as attributes straight after the tag name, which is why each of them
    // starts with a space. The tag has to be present: find's result is used without a check.
    xml.insert(xml.find("<w:document") + std::string_view("<w:document").size(), namespaces);
    CDocxBuilder builder = CDocxBuilder::WithDocument(xml);
    builder.AddPart("word/media/image1.png", PNG_BYTES).AddOverride("/word/media/image1.png", "image/png");
    // The id has to match the r:embed that Picture writes. The target is relative to the folder of
    // the document part, so it resolves to word/media/image1.png.
    builder.AddRelationship(DOCUMENT, "rIdPic", IMAGE_REL, "media/image1.png");
    CBodyHarness harness(builder);
    ASSERT_EQ(harness.Run(), 0);
    EXPECT_EQ(harness.MainText(), u"ab\ncd\n");
    ASSERT_EQ(harness.Body().MainBlocks().size(), 1u);
    const auto& shapes = harness.Body().MainBlocks()[0]->Shapes();
    ASSERT_EQ(shapes.size(), 4u);
    struct Expected {
        HostObjectKind kind;
        size_t anchor;
        size_t children;
    };
    // Anchors are one above the text index. In "ab\ncd\n" the first shape sits after "ab" at index
    // 2, giving 3, and the second paragraph starts at index 3, giving 4. The group is a single
    // entry without a kind of its own and with one child; the canvas has no children because its
    // picture follows as the fourth entry.
    const Expected expected[] = {
        {OBJECT_DRAWING, 3, 0}, {OBJECT_KIND_NONE, 4, 1}, {OBJECT_DRAWING, 4, 0}, {OBJECT_PICTURE, 4, 0}};
    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        // The cast gives null for another type, and the assertion then stops the test before the
        // pointer is used.
        const auto* shape = dynamic_cast<const CFIShape*>(shapes[i].get());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->kind, expected[i].kind);
        EXPECT_EQ(shape->StoryPosition(), expected[i].anchor);
        EXPECT_EQ(shape->children.size(), expected[i].children);
    }
    const auto* stored = dynamic_cast<const CFIShape*>(shapes[0].get());
    ASSERT_NE(stored, nullptr);
    // The XML says FF0000, red first; the host's value holds red in the lowest byte, so the same
    // red reads 0x0000FF.
    EXPECT_EQ(stored->fillColor, 0x0000FFu);
    EXPECT_GT(stored->object->blob.Size(), 0u);
}

}  // namespace
}  // namespace flt::imp::test
