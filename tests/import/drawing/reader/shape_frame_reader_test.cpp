/*
 * Feeds short DrawingML snippets to the frame reader and checks the records it fills. Each test
 * gives Parse a callback that points one Read method of the shared frames reader at a local
 * record, then compares that record field by field. The inputs mix good values with absent,
 * unknown and out-of-range ones, which pins the fallback for each.
 */
#include "import/drawing/reader/shape_frame_reader.h"

#include <gtest/gtest.h>

#include <string_view>

#include "import/drawing/reader/drawing_reader_fixture.h"

namespace flt::imp {
namespace {

using vocab::Element;

class ShapeFrameReaderTest : public ::testing::Test, public test::CDrawingReaderFixture {
protected:
    ooxml::CTextBodyProperties ReadBody(std::string_view xml) {
        ooxml::CTextBodyProperties body;
        Parse(xml, [&] { frames.ReadBodyProperties(body); });
        return body;
    }

    CShapeFrameReader frames{engine};
};

TEST_F(ShapeFrameReaderTest, BodyPropertiesTakeTheirValuesOrTheDefaults) {
    // Good and bad attributes share one element, so a bad one is seen not to spoil its neighbours:
    // numCol 20 falls back to 1, the negative lIns and spcCol become 0, and the absent rIns gets
    // 91440.
    const ooxml::CTextBodyProperties read = ReadBody(
        "<a:bodyPr anchor='ctr' vert='vert270' wrap='bogus' lIns='-5' tIns='1000' numCol='20' spcCol='-1' rot='60000' "
        "upright='maybe' rtlCol='0'><a:spAutoFit/></a:bodyPr>");
    EXPECT_EQ(read.anchor, vocab::TextAnchoringType::ctr);
    EXPECT_EQ(read.vert, vocab::TextVerticalType::vert270);
    EXPECT_EQ(read.wrap, vocab::TextWrappingType::square);  // a name outside the list
    EXPECT_EQ(read.lIns, 0);
    EXPECT_EQ(read.tIns, 1000);
    EXPECT_EQ(read.rIns, 91440);
    EXPECT_EQ(read.numCol, 1);
    EXPECT_EQ(read.spcCol, 0);
    EXPECT_EQ(read.rot, 60000);
    EXPECT_TRUE(read.upright);  // present but not parsable
    EXPECT_FALSE(read.rtlCol);
    EXPECT_EQ(read.autofit, Element::spAutoFit);
    // Sixteen columns are taken as written while 20 is not, so this guards the accepted side of
    // the limit.
    EXPECT_EQ(ReadBody("<a:bodyPr numCol='16'/>").numCol, 16);
}

TEST_F(ShapeFrameReaderTest, LocksAndConnectionEnds) {
    ooxml::CShapeLocking shapeLocks;
    Parse("<a:spLocks noMove='1' noTextEdit='true' noResize='0' noCrop='1'/>",
          [&] { frames.ReadShapeLocks(shapeLocks); });
    EXPECT_TRUE(shapeLocks.noMove);
    EXPECT_TRUE(shapeLocks.noTextEdit);
    EXPECT_FALSE(shapeLocks.noResize);

    ooxml::CGroupLocking groupLocks;
    Parse("<a:grpSpLocks noUngrp='1' noRot='1'/>", [&] { frames.ReadGroupLocks(groupLocks); });
    EXPECT_TRUE(groupLocks.noUngrp);
    EXPECT_TRUE(groupLocks.noRot);
    EXPECT_FALSE(groupLocks.noGrp);

    ooxml::CConnection connection;
    // The idx is not a number, yet the id on the same element must still be read.
    Parse("<a:stCxn id='4' idx='x'/>", [&] { frames.ReadConnection(connection); });
    EXPECT_EQ(connection.id, 4u);
    EXPECT_FALSE(connection.idx);
}

}  // namespace
}  // namespace flt::imp
