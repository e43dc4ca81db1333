// Copies and merges of the drawing model: what a shape keeps of its own and what it takes from
// the theme style it refers to.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>

#include "import/drawing/drawing_test_support.h"
#include "import/drawing/model/fill.h"
#include "import/drawing/model/geometry.h"
#include "import/drawing/model/line.h"

namespace flt::ooxml {
namespace {

using test::Hex;
using vocab::Element;

// An empty colour or alpha stays unset in the fill, which is what lets InheritUnset replace it.
CFillProperties SolidFill(std::optional<uint32_t> rrggbb, std::optional<int32_t> alpha) {
    CFillProperties fill;
    fill.kind = Element::solidFill;
    fill.solid = std::make_shared<CSolidColorFillProperties>();
    if (rrggbb) fill.solid->SetColor(Hex(*rrggbb));
    fill.solid->SetAlpha(alpha);
    return fill;
}

// Two stops, red then blue, with a colour but no position. Each call allocates new parts, so fills
// from two calls never share a pointer.
CFillProperties GradientFill() {
    CFillProperties fill;
    fill.kind = Element::gradFill;
    fill.gradient = std::make_shared<CGradientFillProperties>();
    fill.gradient->stops = std::make_shared<CGradientStopList>();
    for (uint32_t color : {0xFF0000u, 0x0000FFu}) {
        auto stop = std::make_shared<CGradientStop>();
        stop->color.SetColor(Hex(color));
        fill.gradient->stops->stops.push_back(stop);
    }
    return fill;
}

// One row: the shape's own width, the theme's, and what the shape must have after the merge. An
// empty value means unset.
struct CWidthCase {
    std::optional<int32_t> own;
    std::optional<int32_t> theme;
    std::optional<int32_t> merged;
};

TEST(LineMerge, TakesTheWidthOnlyWhenItHasNone) {
    // The row with 0 is the one to keep: zero is a width of its own and must not be taken for
    // unset. With both sides unset the result stays unset, since the merge brings in no default.
    const CWidthCase cases[] = {{{}, 12700, 12700}, {0, 12700, 0}, {25400, 12700, 25400}, {{}, {}, {}}};
    for (const CWidthCase& row : cases) {
        CLineProperties line;
        line.width = row.own;
        CLineProperties theme;
        theme.width = row.theme;
        line.InheritUnset(theme);
        EXPECT_EQ(line.width, row.merged);
    }
}

// The line names the same kinds as the theme but leaves details open. Each open detail is filled
// by itself: the tail end has the theme's type and keeps its width med, yet takes the length lg.
// The head end has no type, so it takes all three values.
TEST(LineMerge, CompletesDashJoinAndEndsOfTheSameKind) {
    CLineProperties theme;
    theme.dash = {Element::prstDash, vocab::PresetLineDash::dashDot, nullptr};
    theme.join = {Element::miter, 800000};
    theme.headEnd = {vocab::LineEndType::arrow, vocab::LineEndWidth::lg, vocab::LineEndLength::sm};
    theme.tailEnd = {vocab::LineEndType::oval, vocab::LineEndWidth::sm, vocab::LineEndLength::lg};
    theme.cap = vocab::LineCap::rnd;

    CLineProperties line;
    line.dash.kind = Element::prstDash;
    line.join.kind = Element::miter;
    line.tailEnd = {vocab::LineEndType::oval, vocab::LineEndWidth::med, vocab::LineEndLength::unknown};
    line.cap = vocab::LineCap::flat;
    line.InheritUnset(theme);

    EXPECT_EQ(line.dash.preset, vocab::PresetLineDash::dashDot);
    EXPECT_EQ(line.join.miterLimit, 800000);
    EXPECT_EQ(line.headEnd.type, vocab::LineEndType::arrow);
    EXPECT_EQ(line.headEnd.width, vocab::LineEndWidth::lg);
    EXPECT_EQ(line.tailEnd.width, vocab::LineEndWidth::med);
    EXPECT_EQ(line.tailEnd.length, vocab::LineEndLength::lg);
    // The theme has a round cap, but a value that is set stays.
    EXPECT_EQ(line.cap, vocab::LineCap::flat);
}

// Details belong to their kind. A round join must not pick up a miter limit, a custom dash no
// preset, and a triangle head not the width of the theme's arrow.
TEST(LineMerge, KeepsDashJoinAndEndsOfAnotherKind) {
    CLineProperties theme;
    theme.dash = {Element::prstDash, vocab::PresetLineDash::dot, nullptr};
    theme.join = {Element::miter, 800000};
    theme.headEnd = {vocab::LineEndType::arrow, vocab::LineEndWidth::lg, vocab::LineEndLength::sm};

    CLineProperties line;
    line.dash = {Element::custDash, vocab::PresetLineDash::unknown, std::make_shared<CDashStopList>()};
    line.join.kind = Element::round;
    line.headEnd.type = vocab::LineEndType::triangle;
    line.InheritUnset(theme);

    EXPECT_EQ(line.dash.kind, Element::custDash);
    EXPECT_EQ(line.dash.preset, vocab::PresetLineDash::unknown);
    EXPECT_EQ(line.join.kind, Element::round);
    EXPECT_FALSE(line.join.miterLimit);
    EXPECT_EQ(line.headEnd.width, vocab::LineEndWidth::unknown);
}

TEST(FillMerge, SolidTakesTheAlphaButKeepsItsColour) {
    CFillProperties shape = SolidFill(0x4472C4, {});
    // The colour is set and the alpha is not, so the two are merged separately: blue stays and
    // 60000 comes in.
    shape.InheritUnset(SolidFill(0xFF0000, 60000));
    EXPECT_EQ(shape.solid->Color(), Hex(0x4472C4));
    EXPECT_EQ(shape.solid->Alpha(), 60000);

    CFillProperties uncoloured = SolidFill({}, 30000);
    uncoloured.InheritUnset(SolidFill(0xFF0000, 60000));
    EXPECT_EQ(uncoloured.solid->Color(), Hex(0xFF0000));
    // Exact comparison works because pure red has a saturation of exactly 1.
    EXPECT_EQ(uncoloured.solid->Hsl().saturation, 1.0);  // the colour's HSL comes with it
    EXPECT_EQ(uncoloured.solid->Alpha(), 30000);
}

TEST(FillMerge, AnotherKindChangesNothing) {
    CFillProperties shape = GradientFill();
    // Holds the pointer from before the merge, so the check below shows that the list itself is
    // the same one, not merely an equal one.
    const auto stops = shape.gradient->stops;
    shape.InheritUnset(SolidFill(0xFF0000, 60000));
    EXPECT_EQ(shape.kind, Element::gradFill);
    EXPECT_EQ(shape.gradient->stops, stops);
    EXPECT_FALSE(shape.solid);
}

TEST(FillMerge, UnsetKindSharesTheOthersParts) {
    const CFillProperties theme = GradientFill();
    CFillProperties shape;
    // The whole fill is taken over by pointer. A later change through the shape would show in the
    // theme too, so code that means to edit the result needs DeepCopy.
    shape.InheritUnset(theme);
    EXPECT_EQ(shape.kind, Element::gradFill);
    EXPECT_EQ(shape.gradient, theme.gradient);
}

TEST(FillMerge, GradientTakesStopsShadeAndUnsetValues) {
    CFillProperties theme = GradientFill();
    theme.gradient->shade = std::make_shared<CShadeProperties>();
    theme.gradient->shade->kind = Element::lin;
    theme.gradient->shade->linearAngle = 5400000;
    theme.gradient->shade->scaled = false;
    // All four sides are set here, while the shape sets only r. The rectangle is merged as a unit,
    // so l stays unset instead of becoming 1000.
    theme.gradient->tileRect = {1000, 2000, 3000, 4000};
    theme.gradient->rotWithShape = true;

    CFillProperties shape;
    shape.kind = Element::gradFill;
    shape.gradient = std::make_shared<CGradientFillProperties>();
    shape.gradient->shade = std::make_shared<CShadeProperties>();
    shape.gradient->shade->kind = Element::lin;
    // The shade has the theme's kind, so it is completed value by value: the angle is missing and
    // comes from the theme, while scaled is true here and stays so against the theme's false.
    shape.gradient->shade->scaled = true;
    shape.gradient->tileRect.r = 500;  // one side set: the rectangle is the shape's own
    shape.InheritUnset(theme);

    // The shape had no list, so it now shares the theme's, as the equal pointers show.
    EXPECT_EQ(shape.gradient->stops, theme.gradient->stops);
    EXPECT_EQ(shape.gradient->shade->linearAngle, 5400000);
    EXPECT_EQ(shape.gradient->shade->scaled, true);
    EXPECT_FALSE(shape.gradient->tileRect.l);
    EXPECT_EQ(shape.gradient->tileRect.r, 500);
    EXPECT_EQ(shape.gradient->rotWithShape, true);
}

TEST(FillMerge, PathShadeTakesTheRectangleOnlyWhenAllOfItIsUnset) {
    // Two cases against one path shade: an own path shade with nothing set takes the rectangle and
    // the path type, and a linear shade takes no rectangle because its kind differs.
    CShadeProperties theme;
    theme.kind = Element::path;
    theme.fillTo = {50000, 50000, 50000, 50000};
    theme.pathType = vocab::PathShadeType::circle;
    CShadeProperties own;
    own.kind = Element::path;
    own.InheritUnset(theme);
    EXPECT_EQ(own.fillTo.b, 50000);
    EXPECT_EQ(own.pathType, vocab::PathShadeType::circle);

    CShadeProperties linear;
    linear.kind = Element::lin;
    linear.InheritUnset(theme);
    EXPECT_TRUE(linear.fillTo.IsUnset());
}

TEST(FillMerge, PatternTakesUnsetColoursAndPreset) {
    CPatternFillProperties theme;
    theme.foreground.SetColor(Hex(0xFF0000));
    theme.background.SetColor(Hex(0x00FF00));
    // Alpha is set on the background so that the merge can be seen to bring it along with the
    // colour.
    theme.background.SetAlpha(20000);
    theme.preset = vocab::PresetPattern::cross;
    CPatternFillProperties own;
    own.foreground.SetColor(Hex(0x0000FF));
    own.InheritUnset(theme);
    EXPECT_EQ(own.foreground.Color(), Hex(0x0000FF));
    EXPECT_EQ(own.background.Color(), Hex(0x00FF00));
    EXPECT_EQ(own.background.Alpha(), 20000);
    EXPECT_EQ(own.preset, vocab::PresetPattern::cross);
}

TEST(FillCopies, AssignmentSharesPartsAndDeepCopyDoesNot) {
    const CFillProperties theme = GradientFill();
    // Plain assignment copies the pointers, so both fills refer to the same gradient.
    const CFillProperties assigned = theme;
    EXPECT_EQ(assigned.gradient->stops, theme.gradient->stops);

    CFillProperties copy;
    copy.DeepCopy(theme);
    ASSERT_TRUE(copy.gradient && copy.gradient->stops);
    // Checked at each level, from gradient to list to single stop: a copy that shared any one of
    // them would let an edit reach the theme.
    EXPECT_NE(copy.gradient, theme.gradient);
    EXPECT_NE(copy.gradient->stops, theme.gradient->stops);
    ASSERT_EQ(copy.gradient->stops->stops.size(), 2u);
    EXPECT_NE(copy.gradient->stops->stops[0], theme.gradient->stops->stops[0]);
    EXPECT_EQ(copy.gradient->stops->stops[1]->color.Color(), Hex(0x0000FF));

    // The copy can change without touching the theme.
    copy.gradient->stops->stops[0]->color.SetColor(Hex(0x00FF00));
    EXPECT_EQ(theme.gradient->stops->stops[0]->color.Color(), Hex(0xFF0000));
}

TEST(FillCopies, DeepCopyOfItselfKeepsTheFill) {
    CFillProperties fill = SolidFill(0x4472C4, 50000);
    const auto before = fill.solid;
    // The source is also the target. The parts have to be copied before the old ones are released,
    // or the colour would be lost; the pointer changes, but the colour remains.
    fill.DeepCopy(fill);
    ASSERT_TRUE(fill.solid);
    EXPECT_NE(fill.solid, before);
    EXPECT_EQ(fill.solid->Color(), Hex(0x4472C4));
}

TEST(FillCopies, DeepCopyOfAPictureFillCopiesTheBlip) {
    CFillProperties fill;
    fill.kind = Element::blipFill;
    fill.blip = std::make_shared<CBlipFillProperties>();
    fill.blip->blip = std::make_shared<CBlip>(CBlip{u"rId4", u""});
    fill.blip->dpi = 96;
    CFillProperties copy;
    copy.DeepCopy(fill);
    ASSERT_TRUE(copy.blip && copy.blip->blip);
    // The blip is a shared part inside a shared part, so copying the outer one alone would not be
    // enough.
    EXPECT_NE(copy.blip->blip, fill.blip->blip);
    EXPECT_EQ(copy.blip->blip->embed, u"rId4");
    EXPECT_EQ(copy.blip->dpi, 96);
}

TEST(LineCopies, DeepCopyMakesNewFillAndDashParts) {
    CLineProperties theme;
    theme.fill.kind = Element::solidFill;
    theme.fill.solid = std::make_shared<CSolidColorFillProperties>();
    // A line has shared parts in two places, the solid part of its fill and the list of dash
    // stops, and the deep copy must renew both.
    theme.dash = {Element::custDash, vocab::PresetLineDash::unknown, std::make_shared<CDashStopList>()};
    theme.dash.stops->stops.push_back({300000, 100000});
    theme.width = 9525;
    CLineProperties copy;
    copy.DeepCopy(theme);
    // This would also hold if the copy had no solid part at all; it shows only that nothing is
    // shared.
    EXPECT_NE(copy.fill.solid, theme.fill.solid);
    ASSERT_TRUE(copy.dash.stops);
    EXPECT_NE(copy.dash.stops, theme.dash.stops);
    EXPECT_EQ(copy.dash.stops->stops.size(), 1u);
    EXPECT_EQ(copy.width, 9525);
}

TEST(FillResets, ReleaseThePartsAndRestoreTheDefaults) {
    CFillProperties fill = GradientFill();
    // A weak pointer does not keep the gradient alive. The fill is its only owner, so it expires
    // exactly when Reset lets go of it.
    const std::weak_ptr<CGradientFillProperties> gradient = fill.gradient;
    fill.Reset();
    EXPECT_EQ(fill.kind, Element::unknown);
    EXPECT_TRUE(gradient.expired());
}

TEST(AdjustValues, TakeANumberOrAGuideName) {
    CAdjAngle angle;
    angle.SetFrom({5400000, {}});
    EXPECT_EQ(angle.value, 5400000);
    EXPECT_TRUE(angle.guide.empty());
    // The object is reused on purpose: a guide name has to clear the number from the call before,
    // so that only one of the two is ever set.
    angle.SetFrom({std::nullopt, u"adj1"});
    EXPECT_FALSE(angle.value);
    EXPECT_EQ(angle.guide, u"adj1");

    CAdjCoordinate coordinate;
    coordinate.SetFrom({-914400, {}});
    // Negative coordinates are ordinary values and pass through unchanged.
    EXPECT_EQ(coordinate.value, -914400);
}

// Either extreme of the 32-bit range stands for no angle and must end up as unset, not as a huge
// rotation. The marker is printed with a failure because both run through the same check.
TEST(AdjustValues, BothMarkersOfNoAngleAreUnset) {
    for (const int32_t marker : {INT_MAX, INT_MIN}) {
        CAdjAngle angle;
        angle.SetFrom({marker, {}});
        EXPECT_FALSE(angle.value) << marker;
    }
}

}  // namespace
}  // namespace flt::ooxml
