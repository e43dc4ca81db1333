/*
 * Checks the arithmetic that turns a frame, its alignment and its reference into a position
 * relative to the text, using plain structs and no document. Horizontal places give an x and
 * anchor flags. Vertical places give either a y from the paragraph or a stacking value from the
 * page, and StackingShifts turns a row of such stacking values into downward moves. Results beyond
 * 32 bits are held at the end of the range.
 */
#include "import/drawing/placement/object_position.h"

#include <gtest/gtest.h>

#include <limits>

namespace flt::imp {
namespace {

using HA = HorizontalAlign;
using HR = HorizontalReference;
using VA = VerticalAlign;
using VR = VerticalReference;

// Page 12,240 wide, margins 1,440 left and 1,800 right: text width 9,000.
const PAGE_GEOMETRY PAGE{12240, 15840, 1440, 1000, 1800, 1200};

TEST(HorizontalPosition, FollowsReferenceAndAlignment) {
    struct Case {
        const char* name = nullptr;
        HA align = HA::byOffset;
        HR reference = HR::column;
        bool group = false;
        int32_t x = 0;
        uint32_t flags = 0;
        MarginArea area = MarginArea::text;
    };
    // Frame left 700, width 2,000, right distance 180, indents 300 and 100; a group has offset 50.
    const Case cases[] = {
        {"margin, by offset", HA::byOffset, HR::margin, false, 700, 0},
        {"margin, right", HA::right, HR::margin, false, 9000 - 2000 - 180, 0},
        {"margin, outside like right", HA::outside, HR::margin, false, 6820, 0},
        {"margin, centre", HA::center, HR::margin, false, 3500, 0},
        {"page, left", HA::left, HR::page, false, 700 - 1440, 0},
        {"page, right", HA::right, HR::page, false, 12240 - 2000 - 1440 - 180, 0},
        {"column, by offset", HA::byOffset, HR::column, false, 700, 0},
        {"column, left", HA::left, HR::column, false, 300, 0x2},
        {"column, centre", HA::center, HR::column, false, (9000 - 200 - 2000) / 2, 0x8},
        {"column, right", HA::right, HR::column, false, 9000 - 2000 - 100, 0x4},
        {"character", HA::right, HR::character, false, 300, 0},
        {"character, by offset from the indent", HA::byOffset, HR::character, false, 700 + 300, 0},
        {"left margin, by offset from the page's edge", HA::byOffset, HR::margin, false, 700 - 1440, 0,
         MarginArea::left},
        {"left margin, right", HA::right, HR::margin, false, -2000 - 180, 0, MarginArea::left},
        {"right margin, by offset from the text's end", HA::byOffset, HR::margin, false, 9000 + 700, 0,
         MarginArea::right},
        {"right margin, centre", HA::center, HR::margin, false, 9000 + (1800 - 2000) / 2, 0, MarginArea::right},
        {"a group: no flags, no distance", HA::right, HR::column, true, 50 + 9000 - 2000 - 100, 0},
        {"a group against the margin", HA::right, HR::margin, true, 50 + 9000 - 2000, 0},
    };
    // The x counts from the left edge of the text, so places on the page lose the left margin of
    // 1,440: right on the page gives 12,240 - 2,000 - 1,440 - 180 = 8,620. Against the margin,
    // right gives 9,000 - 2,000 - 180 = 6,820. In a column the indents count instead of the
    // distance, and an aligned object that is no group also gets an anchor flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HORIZONTAL_PLACE place;
        place.align = c.align;
        place.reference = c.reference;
        place.area = c.area;
        place.left = 700;
        // The group's offset is added to its aligned place: 50 + 9,000 - 2,000 - 100 = 6,950 at
        // the right of the column.
        place.offset = c.group ? 50 : 0;
        place.width = 2000;
        place.cellRight = PAGE.TextWidth();
        place.distanceRight = 180;
        place.leftIndent = 300;
        place.rightIndent = 100;
        place.group = c.group;
        const HORIZONTAL_POSITION position = HorizontalPosition(place, PAGE);
        EXPECT_EQ(position.x, c.x);
        EXPECT_EQ(position.anchorFlags, c.flags);
    }
    // Margins wider than the page would give 1,000 - 800 - 800 = -600; the width stops at 0.
    EXPECT_EQ((PAGE_GEOMETRY{1000, 1000, 800, 0, 800, 0}.TextWidth()), 0);
}

TEST(VerticalPosition, GivesStackingValuesForPageAndMargin) {
    struct Case {
        const char* name = nullptr;
        VA align = VA::byOffset;
        VR reference = VR::paragraph;
        int32_t y = 0;
        std::optional<int32_t> stacking;
    };
    // Frame top 900, height 400; page 15,840 high, margins 1,000 top and 1,200 bottom.
    const Case cases[] = {
        {"paragraph keeps its top", VA::byOffset, VR::paragraph, 900, std::nullopt},
        {"line, by offset: from the paragraph's first line", VA::byOffset, VR::line, 900, std::nullopt},
        {"line, aligned", VA::top, VR::line, 0, std::nullopt},
        {"margin, by offset", VA::byOffset, VR::margin, 0, 1900},
        {"page, by offset", VA::byOffset, VR::page, 0, 900},
        {"page, top", VA::top, VR::page, 0, 0},
        {"page, centre", VA::center, VR::page, 0, (15840 - 400) / 2},
        {"page, bottom", VA::bottom, VR::page, 0, 15840 - 400},
        {"margin, centre", VA::center, VR::margin, 0, (15840 - 400 - 1200 - 1000) / 2},
        {"margin, outside", VA::outside, VR::margin, 0, 15840 - 400 - 1200},
        {"paragraph, aligned", VA::bottom, VR::paragraph, 0, std::nullopt},
    };
    // A place relative to the page or margin leaves y at 0 and returns the distance from the
    // page's top as the stacking value, such as 1,000 + 900 = 1,900 for an offset from the margin.
    // Places relative to a paragraph or line have no stacking value, which differs from a stacking
    // value of 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VERTICAL_POSITION position =
            VerticalPosition(VERTICAL_PLACE{c.align, c.reference, 900, 0, 400, std::nullopt}, PAGE);
        EXPECT_EQ(position.y, c.y);
        EXPECT_EQ(position.stacking, c.stacking);
    }
}

// Frames and pages at the ends of their range: positions hold to 32 bits instead of wrapping.
TEST(ObjectPosition, ExtremeFramesAndPagesHoldToTheRange) {
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
    // Taking away negative margins widens the text: MAX + 2,000 + 2,147,483,648 does not fit and
    // is held at MAX.
    const PAGE_GEOMETRY huge{MAX, MAX, -2000, 1080, MIN, 1200};
    EXPECT_EQ(huge.TextWidth(), MAX);
    const VERTICAL_POSITION below =
        VerticalPosition(VERTICAL_PLACE{VA::byOffset, VR::margin, MAX, 0, 10, std::nullopt}, huge);
    EXPECT_EQ(below.stacking, MAX);
    const VERTICAL_POSITION above =
        VerticalPosition(VERTICAL_PLACE{VA::center, VR::margin, 0, MIN, MIN, std::nullopt}, PAGE);
    EXPECT_EQ(above.y, MIN);
    // The sum under the division is 2,147,497,288, just past the 32-bit maximum, so it needs 64
    // bits. Half of it added to MIN gives -1,073,735,004, which fits again and must come out
    // exact.
    EXPECT_EQ(above.stacking, static_cast<int32_t>(MIN + (int64_t{15840} - MIN - 1200 - 1000) / 2));
    HORIZONTAL_PLACE place;
    place.align = HA::right;
    place.reference = HR::page;
    place.offset = MAX;
    place.width = MIN;
    EXPECT_EQ(HorizontalPosition(place, PAGE).x, MAX);
    place.align = HA::left;
    place.left = MIN;
    place.cellLeft = 5;
    EXPECT_EQ(HorizontalPosition(place, PAGE).x, MIN);
    place.reference = HR::column;
    place.leftIndent = 1;
    // The left field still holds MIN, but left alignment in a column starts from the indent and
    // does not use it. The offset of MAX plus the indent goes past the range and is held.
    EXPECT_EQ(HorizontalPosition(place, PAGE).x, MAX);
}

TEST(StackingShifts, LaterObjectsMoveDownByTheirDistance) {
    // Two page-relative shapes at one paragraph, 1,000 and 3,000 below the page top: y 0 and 2,000.
    const std::optional<int32_t> two[] = {1000, 3000};
    EXPECT_EQ(StackingShifts(two), (std::vector<int32_t>{0, 2000}));
    const std::optional<int32_t> mixed[] = {std::nullopt, 500, 200, 700, std::nullopt};
    // The shift is measured from the smallest value so far: 500 sets the reference, 200 replaces
    // it, and 700 then moves by 700 - 200 = 500. Entries without a value do not move and leave the
    // reference alone.
    EXPECT_EQ(StackingShifts(mixed), (std::vector<int32_t>{0, 0, 0, 500, 0})) << "a smaller value is the new reference";
}

// Positions at both ends of the range lie further apart than 32 bits hold: the shift is held
// to the largest instead of wrapping round to a move upwards.
TEST(StackingShifts, AShiftAcrossTheWholeRangeIsHeldToTheLargest) {
    const std::optional<int32_t> ends[] = {INT32_MIN, INT32_MAX, -1};
    // The last value is exactly on the limit without being held: -1 - INT32_MIN = 2,147,483,647.
    EXPECT_EQ(StackingShifts(ends), (std::vector<int32_t>{0, INT32_MAX, INT32_MAX}));
}

}  // namespace
}  // namespace flt::imp
