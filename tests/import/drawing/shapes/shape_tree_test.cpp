/*
 * Checks the tree that shapes are built in during import, and the rules a single shape applies to
 * itself. Most tests create shapes through CreateImportShape, where the newest shape becomes
 * current and the next one created becomes its child. FinishShapeFrame then settles the current
 * shape, and QueueFinishedObject sends its object either to the pending list or into the text.
 * Results are read from the shape, the tree and the fake story. The tests at the end use a bare
 * CFIShape without a tree.
 */
#include "import/drawing/shapes/shape_tree.h"

#include <gtest/gtest.h>

#include "import/drawing/shapes/shape_test_support.h"

namespace flt::imp::test {
namespace {

class ShapeTreeTest : public ::testing::Test {
protected:
    CFakeShapeStory m_story;
    CFakePlacement m_placement;
    CStringPool m_names;
    // Declared last because it is built from the three members above it.
    CShapeTree m_tree{SHAPE_TREE_CONTEXT{m_story, m_names, &m_placement}};

    // The end handlers' order: fix-ups, queueing, the parent current again.
    void EndShape(CFIShape& shape) {
        // Takes no argument and works on the current shape, so it has to run before the parent is
        // made current again. It also decides about inline placement, which queueing relies on.
        m_tree.FinishShapeFrame();
        m_tree.QueueFinishedObject(shape);
        m_tree.SetCurrentShape(shape.parent);
    }
};

// A drawing that is itself a group creates two shapes in a row, the inline root and the group.
// They must be one shape, or the group would hang below an empty root.
TEST_F(ShapeTreeTest, GroupInsideAnInlineRootTakesTheRootOver) {
    CFIShape& root = m_tree.CreateImportShape({.inlineRoot = true, .drawingRoot = true});
    CFIShape& group = m_tree.CreateImportShape({.group = true, .drawingRoot = true});
    EXPECT_EQ(&group, &root);
    EXPECT_TRUE(root.state.group);
    EXPECT_TRUE(root.children.empty());
    // A second group is a child of the first.
    CFIShape& nested = m_tree.CreateImportShape({.group = true, .drawingRoot = true});
    // The takeover happens once: the root is a group by now, so the next group gets a shape of its
    // own.
    EXPECT_NE(&nested, &root);
    EXPECT_EQ(nested.parent, &root);
}

TEST_F(ShapeTreeTest, ChildrenAreLinkedNumberedAndNeverFloating) {
    m_story.text = u"abc";
    m_story.tableOpen = true;
    CFIShape& group = m_tree.CreateImportShape({.group = true});
    EXPECT_TRUE(group.state.floating);
    EXPECT_TRUE(group.state.inTable);
    // The anchor is the position after the present text: three characters give 4.
    EXPECT_EQ(group.placement.anchorPosition, 4u);
    CFIShape& first = m_tree.CreateImportShape({.inlineRoot = true});
    // Creating `first` made it current. Without this step the second shape would become its child
    // and not its sibling.
    m_tree.SetCurrentShape(&group);
    CFIShape& second = m_tree.CreateImportShape({});
    EXPECT_EQ(first.depth, 2);
    // Positions among the children count from 1, and depth counts the group as 1.
    EXPECT_EQ(second.indexInParent, 2);
    EXPECT_TRUE(first.state.child);
    EXPECT_FALSE(first.state.inlineRoot);  // only a top-level shape stands inline
    EXPECT_FALSE(second.state.floating);
    // With `second` current, the parent is the group; the pending shape is the top-level one, not
    // the newest.
    EXPECT_EQ(m_tree.CurrentParent(), &group);
    EXPECT_EQ(m_tree.PendingShape().get(), &group);

    // Closes the gap in the numbering, so `second` moves from 2 to 1. `first` is not used after
    // this, as the group no longer holds it.
    m_tree.DiscardShape(first);
    ASSERT_EQ(group.children.size(), 1u);
    EXPECT_EQ(group.children[0].get(), &second);
    EXPECT_EQ(second.indexInParent, 1);
}

TEST_F(ShapeTreeTest, GroupsNestedDeeperThanTheLimitAreDropped) {
    CFIShape* shape = &m_tree.CreateImportShape({.group = true});
    // Each new group is nested in the previous one, so the last one made sits exactly at the limit
    // and must still be kept.
    for (int32_t depth = 2; depth <= MAX_SHAPE_DEPTH; ++depth) shape = &m_tree.CreateImportShape({.group = true});
    EXPECT_EQ(shape->depth, MAX_SHAPE_DEPTH);
    EXPECT_FALSE(shape->state.dropped);
    // One level more is still returned as a shape, so callers get a valid reference, but it is
    // marked as dropped and passes that on to its children.
    CFIShape& tooDeep = m_tree.CreateImportShape({.group = true});
    EXPECT_TRUE(tooDeep.state.dropped);
    EXPECT_TRUE(m_tree.CreateImportShape({}).state.dropped);  // and everything below it
}

// A floating object leaves the text alone: it waits in the pending list, and its shape goes to the
// story. Two characters of text give position 3.
TEST_F(ShapeTreeTest, FloatingObjectsQueueWithTheirAnchorAndShape) {
    m_story.text = u"ab";
    CFIShape& shape = m_tree.CreateImportShape({});
    shape.frame = {100, 100, 200, 200};
    EndShape(shape);
    ASSERT_EQ(m_tree.PendingObjects().size(), 1u);
    EXPECT_EQ(m_tree.PendingObjects()[0], shape.object);
    EXPECT_EQ(shape.object->storyPosition, 3u);
    // Counts from 1, so the object at index 0 has queuedIndex 1.
    EXPECT_EQ(shape.queuedIndex, 1u);
    ASSERT_EQ(m_story.floating.size(), 1u);
    EXPECT_EQ(m_story.floating[0].get(), &shape);
    EXPECT_TRUE(m_placement.placed.empty());
}

// An inline object is written into the text as one character, and object and anchor both take the
// position of that character: "ab" grows to three characters, so both are 3. It goes to the
// placement and not to the pending list.
TEST_F(ShapeTreeTest, InlineObjectsBecomeCharactersOfTheStory) {
    m_story.text = u"ab";
    CFIShape& shape = m_tree.CreateImportShape({.inlineRoot = true, .drawingRoot = true});
    EndShape(shape);
    EXPECT_EQ(m_story.text, u"ab\x01");
    ASSERT_EQ(m_placement.placed.size(), 1u);
    EXPECT_EQ(m_placement.placed[0]->storyPosition, 3u);
    EXPECT_EQ(shape.placement.anchorPosition, 3u);
    EXPECT_TRUE(m_tree.PendingObjects().empty());
}

TEST_F(ShapeTreeTest, WithoutPlacementAnInlineObjectLeavesNoCharacter) {
    // The context names no placement. An object character that no record belongs to would stand in
    // the text for nothing, so none is written.
    CShapeTree tree{SHAPE_TREE_CONTEXT{m_story, m_names}};
    CFIShape& shape = tree.CreateImportShape({.inlineRoot = true});
    tree.QueueFinishedObject(shape);
    EXPECT_TRUE(m_story.text.empty());
}

// The input to FinishShapeFrame and whether the shape must end up inline.
struct FinishCase {
    const char* label;
    SHAPE_RECT frame;
    HorizontalReference horizontal;
    VerticalReference vertical;
    bool inlineCandidate;
    bool explicitWrap;
    bool placedInline;
};

// Two ways lead to inline placement. Without the candidate flag the frame must start at 0, 0 and
// be measured from character and line; one unit to the right is already too much. A candidate is
// placed inline even with column and paragraph references, unless it has an explicit wrap.
TEST_F(ShapeTreeTest, FinishPlacesInlineOnlyAtTheOriginOfTheCharacterAndLine) {
    const FinishCase cases[] = {
        {"character and line",
         {0, 0, 100, 100},
         HorizontalReference::character,
         VerticalReference::line,
         false,
         false,
         true},
        {"character and paragraph",
         {0, 0, 100, 100},
         HorizontalReference::character,
         VerticalReference::paragraph,
         false,
         false,
         false},
        {"moved off the origin",
         {1, 0, 100, 100},
         HorizontalReference::character,
         VerticalReference::line,
         false,
         false,
         false},
        {"inline candidate",
         {0, 0, 100, 100},
         HorizontalReference::column,
         VerticalReference::paragraph,
         true,
         false,
         true},
        {"candidate with a wrap",
         {0, 0, 100, 100},
         HorizontalReference::column,
         VerticalReference::paragraph,
         true,
         true,
         false},
    };
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(c.label);
        CFIShape& shape = m_tree.CreateImportShape({.inlineCandidate = c.inlineCandidate});
        shape.frame = c.frame;
        shape.placement.horizontalReference = c.horizontal;
        shape.placement.verticalReference = c.vertical;
        shape.state.explicitWrap = c.explicitWrap;
        m_tree.FinishShapeFrame();
        EXPECT_EQ(shape.state.placedInline, c.placedInline);
        // Without this the next case's shape would become a child of this one and no longer be a
        // top-level shape.
        m_tree.ClearCurrentShape();
    }
}

// Two colours are reset to NO_FILL_COLOR: that of a shape without fill, and one with a bit above
// the 24 bits of a plain colour, such as 0x01000000. The last shape shows that an ordinary colour
// on a filled shape stays.
TEST_F(ShapeTreeTest, FinishDropsFillColoursThatCannotShow) {
    CFIShape& unfilled = m_tree.CreateImportShape({});
    unfilled.fillColor = 0x00FF00;
    unfilled.state.filled = false;
    m_tree.FinishShapeFrame();
    EXPECT_EQ(unfilled.fillColor, NO_FILL_COLOR);
    m_tree.ClearCurrentShape();
    CFIShape& system = m_tree.CreateImportShape({});
    system.fillColor = 0x01000000;
    m_tree.FinishShapeFrame();
    EXPECT_EQ(system.fillColor, NO_FILL_COLOR);
    m_tree.ClearCurrentShape();
    CFIShape& kept = m_tree.CreateImportShape({});
    kept.fillColor = 0x00FF00;
    m_tree.FinishShapeFrame();
    EXPECT_EQ(kept.fillColor, 0x00FF00u);
}

TEST_F(ShapeTreeTest, HeaderShapesLoseTheirWrapUnlessThisFilterWroteThem) {
    m_story.kind = ShapeStory::headerFooter;
    for (const bool written : {false, true}) {
        // The flag is part of the context, so each round needs a tree of its own; they share the
        // story, which is already set to header or footer.
        CShapeTree tree{SHAPE_TREE_CONTEXT{m_story, m_names, nullptr, written}};
        CFIShape& shape = tree.CreateImportShape({});
        shape.placement.wrap = HostWrap::square;
        tree.FinishShapeFrame();
        EXPECT_EQ(shape.placement.wrap, written ? HostWrap::square : HostWrap::none);
    }
}

// The name "_qv_ignore" drops the shape. A generated prefix is cut off, so "_qv_id_4_Box" becomes
// "Box", and the object's name index follows the shape's.
TEST_F(ShapeTreeTest, NamesAreCheckedOnceByTheIgnoreAndGeneratedIdRules) {
    CFIShape& ignored = m_tree.CreateImportShape({});
    ignored.nameIndex = m_names.FindOrAdd(u"_qv_ignore");
    m_tree.FinishShapeFrame();
    EXPECT_TRUE(ignored.state.dropped);
    m_tree.ClearCurrentShape();

    CFIShape& generated = m_tree.CreateImportShape({});
    generated.nameIndex = m_names.FindOrAdd(u"_qv_id_4_Box");
    m_tree.FinishShapeFrame();
    EXPECT_FALSE(generated.state.dropped);
    // This flag remembers that the check was made. It keeps the second FinishShapeFrame below from
    // touching the new name.
    EXPECT_TRUE(generated.state.idNameResolved);
    EXPECT_EQ(m_names.At(generated.nameIndex), u"Box");
    EXPECT_EQ(generated.object->nameIndex, generated.nameIndex);
    // Once checked, a name is not stripped again.
    generated.nameIndex = m_names.FindOrAdd(u"_qv_id_5_Other");
    m_tree.FinishShapeFrame();
    EXPECT_EQ(m_names.At(generated.nameIndex), u"_qv_id_5_Other");
}

TEST_F(ShapeTreeTest, ScalingReachesNestedGroupsAndTheirChildSpace) {
    CFIShape& top = m_tree.CreateImportShape({.group = true});
    top.childFrame = {0, 0, 1000, 1000};
    CFIShape& inner = m_tree.CreateImportShape({.group = true});
    inner.frame = {500, 0, 1000, 500};
    inner.childFrame = {0, 0, 100, 100};
    CFIShape& leaf = m_tree.CreateImportShape({});
    leaf.frame = {10, 20, 30, 40};
    // The first pair is the horizontal factor, 2/1, and the second the vertical one, 1/2. So 1000
    // by 1000 becomes 2000 by 500.
    m_tree.ScaleGroupChildren(top, {2, 1}, {1, 2});
    EXPECT_EQ(top.childFrame.right, 2000);
    EXPECT_EQ(top.childFrame.bottom, 500);
    EXPECT_EQ(inner.frame.left, 1000);
    EXPECT_EQ(inner.frame.bottom, 250);
    // The inner group's frame and child space grow together: its width is 500 to 100 before and
    // 1000 to 200 after, so the scale between them stays 5. The leaf, measured in that child
    // space, is scaled by the same factors, from 10, 20 to 20, 10.
    EXPECT_EQ(inner.childFrame.right, 200);
    EXPECT_EQ(leaf.frame.left, 20);
    EXPECT_EQ(leaf.frame.top, 10);
}

TEST_F(ShapeTreeTest, GroupsPassTheirAnchorToEveryDescendant) {
    CFIShape& top = m_tree.CreateImportShape({.group = true});
    CFIShape& inner = m_tree.CreateImportShape({.group = true});
    CFIShape& leaf = m_tree.CreateImportShape({});
    // Set on the top group alone; the leaf two levels down must follow as well as the direct
    // child.
    top.SetStoryPosition(42);
    EXPECT_EQ(inner.StoryPosition(), 42u);
    EXPECT_EQ(leaf.StoryPosition(), 42u);
}

// The height decides, not the position. A frame 600 high that reaches to 8000 moves up to 0 to
// 600, while one from -9000 to 0 is refused although it ends above the limit. A refused frame
// keeps its coordinates.
TEST(ImportShapeTest, HeaderShapesMustStayWithinTheLimit) {
    const struct {
        SHAPE_RECT frame;
        bool kept;
        SHAPE_RECT after;
    } cases[] = {
        {{0, 100, 100, 7000}, true, {0, 100, 100, 7000}},
        {{30, 7400, 130, 8000}, true, {30, 0, 130, 600}},  // reaches below the limit: moved up
        {{0, 0, 100, 7920}, true, {0, 0, 100, 7920}},      // as tall as the limit
        {{0, -9000, 100, 0}, false, {0, -9000, 100, 0}},   // taller than the limit
        {{0, 100, 100, 8100}, false, {0, 100, 100, 8100}},
    };
    for (const auto& c : cases) {
        CFIShape shape;
        shape.frame = c.frame;
        EXPECT_EQ(shape.FitsHeaderFooter(7920), c.kept);
        // The call itself marks a refused shape as dropped, so callers need not do it.
        EXPECT_EQ(shape.state.dropped, !c.kept);
        ExpectFrame(shape.frame, c.after.left, c.after.top, c.after.right, c.after.bottom);
    }
}

// Type, colours, line and wrap distances come over from the template, but the flags are not copied
// as a whole: explicitWrap is taken, while behindText and filled keep the values of a fresh shape.
TEST(ImportShapeTest, TemplatesGiveLooksButOnlyTwoFlags) {
    CFIShape shapetype;
    shapetype.shapeType = VmlShapeType::pictureFrame;
    shapetype.fillColor = 0x123456;
    shapetype.lineWidth = 40;
    shapetype.placement.wrapDistances = {1, 2, 3, 4};
    shapetype.state.explicitWrap = true;
    shapetype.state.behindText = true;
    shapetype.state.filled = false;
    CFIShape shape;
    shape.CopyFromShapetype(shapetype);
    EXPECT_EQ(shape.shapeType, VmlShapeType::pictureFrame);
    EXPECT_EQ(shape.fillColor, 0x123456u);
    EXPECT_EQ(shape.lineWidth, 40);
    EXPECT_EQ(shape.placement.wrapDistances.bottom, 4);
    EXPECT_TRUE(shape.state.explicitWrap);
    EXPECT_FALSE(shape.state.behindText);
    EXPECT_TRUE(shape.state.filled);
}

// A text length of 1 counts as empty and 2 does not. For the text box type even a length of 1 is
// content, so its story is kept.
TEST(ImportShapeTest, ShortTextBoxStoriesAreEmptyUnlessTheShapeShowsText) {
    CFIShape shape;
    EXPECT_TRUE(shape.IsEmptyTextContent(1));
    EXPECT_FALSE(shape.IsEmptyTextContent(2));
    shape.shapeType = VmlShapeType::textBox;
    EXPECT_FALSE(shape.IsEmptyTextContent(1));
}

}  // namespace
}  // namespace flt::imp::test
