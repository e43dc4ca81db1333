// The root shape of a drawing may be gone before w:drawing ends: an inline group dissolves into
// its pictures, a header shape or canvas is taller than the header may hold. Children of
// wp:inline or wp:anchor after the graphic, and a second a:graphic, must then find no root to
// read into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/drawing/graphic/graphic_test_support.h"

namespace flt::imp::test {
namespace {

// A drawing whose frame goes on after its graphic with a docPr, locks and a graphic of its own.
std::string WithLateChildren(bool anchored, std::string_view uri, std::string_view content) {
    std::string xml = Drawing(anchored, uri, content);
    const std::string_view end = anchored ? "</wp:anchor>" : "</wp:inline>";
    std::string late = "<wp:docPr id='9' name='Late 9'/><wp:extent cx='6350000' cy='6350000'/>";
    late.append("<wp:cNvGraphicFramePr><a:graphicFrameLocks noMove='1' noResize='1'/></wp:cNvGraphicFramePr>");
    late.append("<a:graphic><a:graphicData uri='").append(PICTURE_URI).append("'>");
    late.append(Picture("pic", 5)).append("</a:graphicData></a:graphic>");
    xml.insert(xml.rfind(end), late);
    return xml;
}

std::string TwoPictureGroup() {
    std::string group = "<wpg:wgp><wpg:cNvGrpSpPr/>";
    group.append(GroupTransform("x='0' y='0'", "cx='1828800' cy='914400'", "x='0' y='0'", "cx='1828800' cy='914400'"));
    group.append(Picture("pic", 2, Transform("0", "0", "635000", "635000")));
    group.append(Picture("pic", 3, Transform("635000", "0", "635000", "635000")));
    return group.append("</wpg:wgp>");
}

std::string PictureCanvas() {
    std::string canvas = "<wpc:wpc>";
    return canvas.append(Picture("pic", 3, Transform("0", "0", "635000", "635000"))).append("</wpc:wpc>");
}

TEST(DrawingRootTest, ChildrenAfterADiscardedRootAreIgnored) {
    const std::string dissolved = WithLateChildren(false, GROUP_URI, TwoPictureGroup());
    const std::string emptyGroup = WithLateChildren(false, GROUP_URI, "<wpg:wgp><wpg:cNvGrpSpPr/></wpg:wgp>");
    const std::string tallShape = WithLateChildren(true, SHAPE_URI, Shape(2, ""));
    const std::string tallCanvas = WithLateChildren(true, CANVAS_URI, PictureCanvas());
    const std::string picture = WithLateChildren(false, PICTURE_URI, Picture("pic", 4));
    struct Case {
        const char* label;
        const std::string& run;
        bool header;
        std::vector<int32_t> placed;  // object ids of the inline records, one character each
    };
    const Case cases[] = {
        {"inline group dissolved", dissolved, false, {2, 3}},
        {"inline group without children", emptyGroup, false, {}},
        {"header shape taller than the limit", tallShape, true, {}},
        {"header canvas taller than the limit", tallCanvas, true, {}},
        {"inline picture kept", picture, false, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CShapeHarness harness(GraphicPackage(c.run), InlineObjects::placed);
        harness.story.kind = c.header ? ShapeStory::headerFooter : ShapeStory::main;
        harness.story.limit = 1000;  // below the drawings' height of 1440
        harness.Parse();
        std::vector<int32_t> placed;
        for (const auto& record : harness.placement.placed) {
            placed.push_back(record->objectId);
            EXPECT_FALSE(record->lockedMove) << "locks given after the graphic";
            EXPECT_LT(record->width, 10000) << "an extent given after the graphic";
        }
        EXPECT_EQ(placed, c.placed);
        EXPECT_EQ(harness.story.text, std::u16string(c.placed.size(), u'\x01'));
        EXPECT_TRUE(harness.Tree().PendingObjects().empty());
        EXPECT_TRUE(harness.story.floating.empty());
        EXPECT_FALSE(harness.Tree().PendingShape()) << "the end of the drawing releases the root";
    }
}

}  // namespace
}  // namespace flt::imp::test
