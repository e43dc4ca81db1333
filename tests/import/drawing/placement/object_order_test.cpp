/*
 * Checks how anchored shapes are collected from text blocks and given new stacking numbers. Small
 * shape trees are built in memory and put into one block; CollectAnchoredObjects then changes the
 * shapes in place, so the tests keep their own shared pointers and read the new numbers and wraps
 * through them. Shapes behind the text without wrap get negative numbers, while the others count
 * up from 1.
 */
#include "import/drawing/placement/object_order.h"

#include <gtest/gtest.h>

#include <memory>

namespace flt::imp {
namespace {

struct ShapeSpec {
    int32_t z;
    bool behind = false;
    HostWrap wrap = HostWrap::square;
};

std::shared_ptr<CFIShape> Shape(const ShapeSpec& spec) {
    auto shape = std::make_shared<CFIShape>();
    shape->placement.zOrder = spec.z;
    shape->state.behindText = spec.behind;
    shape->state.floating = true;
    shape->placement.wrap = spec.wrap;
    return shape;
}

// The block has no bytes, just the shapes; their list order decides between equal stacking values.
TextBlockList BlocksOf(std::vector<std::shared_ptr<CFIShape>> shapes) {
    CFTXTB::ShapeList list(shapes.begin(), shapes.end());
    TextBlockList blocks;
    blocks.push_back(std::make_shared<CFTXTB>(CByteBuffer{}, std::move(list), 0, 1));
    return blocks;
}

TEST(CollectAnchoredObjects, RenumbersBackThenFront) {
    struct Case {
        const char* name;
        std::vector<ShapeSpec> shapes;
        std::vector<int32_t> zOrders;
    };
    const Case cases[] = {
        {"front only, equal values in list order", {{500}, {100}, {100}}, {3, 1, 2}},
        {"behind without and with wrap, then front",
         {{7, true, HostWrap::none}, {9, true, HostWrap::square}, {1}},
         {-1, 1, 2}},
        {"compared unsigned", {{-1}, {5}}, {2, 1}},
        {"two uncounted behind", {{4, true, HostWrap::none}, {2, true, HostWrap::none}, {3, true}}, {-1, -2, 1}},
    };
    // Among shapes behind the text without wrap, the frontmost gets -1 and lower ones go on down:
    // values 4 and 2 become -1 and -2. An incoming value of -1 is the largest there is when read
    // unsigned, so it lands after 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<CFIShape>> shapes;
        shapes.reserve(c.shapes.size());
        for (const ShapeSpec& spec : c.shapes) shapes.push_back(Shape(spec));
        CollectAnchoredObjects(BlocksOf(shapes));
        for (size_t i = 0; i < shapes.size(); ++i) EXPECT_EQ(shapes[i]->placement.zOrder, c.zOrders[i]) << i;
    }
}

TEST(CollectAnchoredObjects, GroupChildrenTakeTheGroupsPlace) {
    auto group = Shape({50, false, HostWrap::none});
    group->state.group = true;
    auto inner = Shape({1});
    inner->state.group = true;
    inner->depth = 2;
    auto first = Shape({900});
    first->depth = 2;
    auto nested = Shape({800});
    nested->depth = 3;
    auto dropped = Shape({0});
    dropped->depth = 2;
    dropped->state.dropped = true;
    inner->children = {nested};
    group->children = {first, inner, dropped};
    auto alone = Shape({60});
    auto textFrame = Shape({10});
    textFrame->state.floating = false;
    textFrame->textContent.push_back(std::make_shared<CFTXTB>(CByteBuffer{}, CFTXTB::ShapeList{}, 0, 1));

    const TextBlockList blocks = BlocksOf({group, alone, textFrame});
    // The six are the group, first, inner, nested, alone and the text frame.
    EXPECT_EQ(CollectShapes(blocks).size(), 6u) << "the dropped child is not collected";
    // Groups take part in the sorting but get no entry themselves. The group's 50 comes before 60,
    // so its descendants get 1 and 2 in child order, whatever their own 900 and 800 say.
    const std::vector<CFIShape*> numbered = CollectAnchoredObjects(blocks);
    EXPECT_EQ(numbered, (std::vector<CFIShape*>{first.get(), nested.get(), alone.get()}))
        << "an inline text frame is no object of its own";
    EXPECT_EQ(first->placement.zOrder, 1);
    EXPECT_EQ(nested->placement.zOrder, 2);
    EXPECT_EQ(alone->placement.zOrder, 3);
    EXPECT_EQ(first->placement.wrap, HostWrap::none) << "a floating group without wrap passes that on";
    EXPECT_EQ(inner->placement.wrap, HostWrap::none);
}

TEST(CollectAnchoredObjects, AnInlineGroupWithoutWrapWrapsSquare) {
    for (const bool behind : {false, true}) {
        SCOPED_TRACE(behind);
        auto group = Shape({5, behind, HostWrap::none});
        group->state.group = true;
        group->state.inlineRoot = true;
        auto inner = Shape({0, false, HostWrap::none});
        inner->state.group = true;
        inner->depth = 2;
        auto child = Shape({0, false, HostWrap::none});
        child->depth = 2;
        group->children = {inner, child};
        CollectAnchoredObjects(BlocksOf({group}));
        EXPECT_EQ(group->placement.wrap, HostWrap::square);
        EXPECT_EQ(child->placement.wrap, HostWrap::square);
        // Behind the text the wrap is handed to numbered children, so the empty inner group keeps
        // its own; in front the inner group is changed as well.
        EXPECT_EQ(inner->placement.wrap, behind ? HostWrap::none : HostWrap::square) << "behind: only taken children";
        // Even behind the text the child gets 1 and not -1, so its wrap has to be settled before
        // its number is chosen.
        EXPECT_EQ(child->placement.zOrder, 1) << "counted: its wrap is not none";
    }
}

}  // namespace
}  // namespace flt::imp
