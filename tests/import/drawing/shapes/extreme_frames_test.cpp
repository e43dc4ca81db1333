// Frames made of coordinates at the ends of their range: sums and scalings hold to the range of
// the frame instead of wrapping.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "import/drawing/graphic/graphic_test_support.h"

namespace flt::imp::test {
namespace {

constexpr int32_t MAX = std::numeric_limits<int32_t>::max();

std::vector<std::shared_ptr<CFIShape>> Floating(std::string_view run) {
    CShapeHarness harness(GraphicPackage(run));
    harness.Parse();
    return harness.story.floating;
}

// The child space is the group's own size, so that nothing is scaled after the sums.
TEST(ExtremeFramesTest, VmlCoordinatesAddUpToTheLargestValue) {
    const auto shapes = Floating(
        "<w:pict><v:group style='position:absolute;width:100pt;height:50pt' coordorigin='2147483000,-7'"
        " coordsize='2000,1000'><v:rect style='left:2000000000;top:3;width:2000000000;height:20'/>"
        "</v:group></w:pict>");
    ASSERT_EQ(shapes.size(), 1u);
    const CFIShape& group = *shapes[0];
    EXPECT_EQ(group.childFrame.left, 2147483000);
    EXPECT_EQ(group.childFrame.top, -7);
    EXPECT_EQ(group.childFrame.right, MAX);
    EXPECT_EQ(group.childFrame.bottom, 993);
    ASSERT_EQ(group.children.size(), 1u);
    const SHAPE_RECT& child = group.children[0]->frame;
    EXPECT_EQ(child.left, 2000000000);
    EXPECT_EQ(child.right, MAX);
    EXPECT_EQ(child.top, 3);
    EXPECT_EQ(child.bottom, 23);
}

// A child space one unit wide magnifies offsets beyond any frame; the child lands at the far end.
TEST(ExtremeFramesTest, GroupOfOneChildUnitWithLargeOffsets) {
    std::string group = "<wpg:wgp><wpg:cNvGrpSpPr/>";
    group.append(GroupTransform("x='27273042316900' y='635'", "cx='27273042316900' cy='914400'", "x='0' y='0'",
                                "cx='1' cy='914400'"));
    group.append(Shape(11, Transform("27273042316900", "0", "635000", "635000"))).append("</wpg:wgp>");
    const auto shapes = Floating(Drawing(true, GROUP_URI, group));
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(shapes[0]->children.size(), 1u);
    const SHAPE_RECT& frame = shapes[0]->children[0]->frame;
    EXPECT_EQ(frame.left, MAX);
    EXPECT_EQ(frame.top, 1);
    EXPECT_EQ(frame.bottom, 1001);
}

}  // namespace
}  // namespace flt::imp::test
