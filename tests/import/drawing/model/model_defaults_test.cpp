// The defaults that a drawing has where its XML is silent: readers rely on them and never write
// them themselves.
#include <gtest/gtest.h>

#include "import/drawing/model/anchor.h"
#include "import/drawing/model/shape.h"

namespace flt::ooxml {
namespace {

TEST(ModelDefaults, TextBodyHasTheStandardInsetsAndTopAnchor) {
    // Default construction alone supplies these values. 91440 EMU is a tenth of an inch at the
    // sides, and 45720 is half of that above and below.
    const CTextBodyProperties body;
    EXPECT_EQ(body.lIns, 91440);
    EXPECT_EQ(body.rIns, 91440);
    EXPECT_EQ(body.tIns, 45720);
    EXPECT_EQ(body.bIns, 45720);
    EXPECT_EQ(body.anchor, vocab::TextAnchoringType::t);
    EXPECT_EQ(body.wrap, vocab::TextWrappingType::square);
    EXPECT_EQ(body.autofit, vocab::Element::noAutofit);
    EXPECT_EQ(body.numCol, 1);
}

TEST(ModelDefaults, AnchorKeepsTextAnEighthInchAwayAtTheSides) {
    const CAnchor anchor;
    // 914400 EMU make an inch, and 914400 / 8 is 114300.
    EXPECT_EQ(anchor.distL, 114300u);
    EXPECT_EQ(anchor.distR, 114300u);
    EXPECT_EQ(anchor.distT, 0u);
    EXPECT_EQ(anchor.distB, 0u);
    // An offset that was not given stays unset instead of 0, so a reader can tell it from an
    // explicit zero.
    EXPECT_FALSE(anchor.positionH.offset);
    EXPECT_EQ(anchor.wrap.kind, vocab::Element::unknown);
    EXPECT_FALSE(anchor.wrap.square.distL);
}

TEST(ModelDefaults, PathsAreFilledAndStroked) {
    const CPath2D path;
    EXPECT_EQ(path.fill, vocab::PathFillMode::norm);
    EXPECT_TRUE(path.stroke);
    EXPECT_TRUE(path.extrusionOk);
    const CShapeProperties shape;
    // The fill kind is unknown rather than noFill, which leaves room for a theme style to supply
    // one.
    EXPECT_EQ(shape.fill.kind, vocab::Element::unknown);
    EXPECT_FALSE(shape.line);
}

}  // namespace
}  // namespace flt::ooxml
