/*
 * Turns shape and group property XML into records and checks transforms, preset and custom
 * geometry, line and fill. ReadShape and ReadGroup start the reader on a fresh local record inside
 * the Parse callback and return it once Parse is done, so nothing carries over between calls
 * through the record. The transform test runs over a table, while the others use one or two
 * documents with deliberate gaps and extras. Together they set down what a missing, malformed or
 * unknown part leaves behind.
 */
#include "import/drawing/reader/shape_properties_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "import/drawing/reader/drawing_reader_fixture.h"

namespace flt::imp {
namespace {

using vocab::Element;

class ShapePropertiesReaderTest : public ::testing::Test, public test::CDrawingReaderFixture {
protected:
    // The snippets use the a prefix without declaring it, so its binding has to come from Parse;
    // uri lets a test put the same markup in the strict namespace.
    ooxml::CShapeProperties ReadShape(std::string_view xml, std::string_view uri = flt::test::DRAWING_URI) {
        ooxml::CShapeProperties properties;
        Parse(
            xml, [&] { shapeProperties.BeginShapeProperties(properties); }, uri);
        return properties;
    }
    ooxml::CGroupShapeProperties ReadGroup(std::string_view xml) {
        ooxml::CGroupShapeProperties properties;
        Parse(xml, [&] { shapeProperties.BeginGroupShapeProperties(properties); });
        return properties;
    }
};

// One xfrm element and the values it must give. A rotation of nullopt stands for an absent
// attribute, which the record keeps apart from a rotation of zero.
struct CTransformCase {
    const char* name;
    std::string_view xfrm;
    int64_t offX, offY, extCx, extCy;
    std::optional<int32_t> rotation;
    bool flipH;
};

TEST_F(ShapePropertiesReaderTest, TransformPairsAreTakenWholeOrZeroed) {
    // An offset or extent counts only as a pair. With x='10' and no y the offset is 0, 0 while the
    // extent stays 30, 40; a cx of -30 zeroes cy too, though a negative offset is kept. The
    // measure '1in' becomes 914400, and flipH='yes' reads as false.
    const CTransformCase cases[] = {
        {"both pairs", "<a:xfrm rot='5400000' flipH='1'><a:off x='-10' y='20'/><a:ext cx='30' cy='40'/></a:xfrm>", -10,
         20, 30, 40, 5400000, true},
        {"offset with x only", "<a:xfrm><a:off x='10'/><a:ext cx='30' cy='40'/></a:xfrm>", 0, 0, 30, 40, std::nullopt,
         false},
        {"negative extent", "<a:xfrm><a:off x='1' y='2'/><a:ext cx='-30' cy='40'/></a:xfrm>", 1, 2, 0, 0, std::nullopt,
         false},
        {"universal measure offset", "<a:xfrm flipH='yes'><a:off x='1in' y='0'/></a:xfrm>", 914400, 0, 0, 0,
         std::nullopt, false},
    };
    for (const CTransformCase& c : cases) {
        const std::string xml = "<a:spPr>" + std::string(c.xfrm) + "</a:spPr>";
        const ooxml::CShapeProperties read = ReadShape(xml);
        // Fatal, because the checks below dereference xfrm. The streamed name tells which row
        // failed, since the line number is the same for all of them.
        ASSERT_TRUE(read.xfrm) << c.name;
        EXPECT_EQ(read.xfrm->offX, c.offX) << c.name;
        EXPECT_EQ(read.xfrm->offY, c.offY) << c.name;
        EXPECT_EQ(read.xfrm->extCx, c.extCx) << c.name;
        EXPECT_EQ(read.xfrm->extCy, c.extCy) << c.name;
        EXPECT_EQ(read.xfrm->rotation, c.rotation) << c.name;
        EXPECT_EQ(read.xfrm->flipH, c.flipH) << c.name;
    }
}

TEST_F(ShapePropertiesReaderTest, PresetGeometryKeepsItsAdjustValuesOrFallsBackToRectangle) {
    const ooxml::CShapeProperties known = ReadShape(
        "<a:spPr bwMode='gray'><a:prstGeom prst='roundRect'><a:avLst><a:gd name='adj' fmla='val 16667'/>"
        "<a:gd name='noFormula'/></a:avLst></a:prstGeom></a:spPr>");
    EXPECT_EQ(known.bwMode, vocab::BlackWhiteMode::gray);
    EXPECT_EQ(known.geometry, Element::prstGeom);
    // Pins the enumerator's number, so inserting or reordering preset names ahead of it fails here
    // even if the name still maps correctly.
    EXPECT_EQ(static_cast<int>(known.prstGeom.preset), 151);
    ASSERT_TRUE(known.prstGeom.avLst);
    // The second guide has no fmla and is dropped, which leaves one of the two.
    ASSERT_EQ(known.prstGeom.avLst->guides.size(), 1u);
    EXPECT_EQ(known.prstGeom.avLst->guides[0].formula, u"val 16667");

    const ooxml::CShapeProperties unknown = ReadShape(
        "<a:spPr><a:prstGeom prst='cloudy'><a:avLst><a:gd name='adj' fmla='val 1'/></a:avLst></a:prstGeom></a:spPr>");
    // An unknown preset name gives the rectangle, and the adjust list goes with it: the guide is
    // well formed, but it was written for a shape that is not being drawn.
    EXPECT_EQ(static_cast<int>(unknown.prstGeom.preset), 141);
    EXPECT_EQ(unknown.prstGeom.preset, vocab::ShapeType::rect);
    EXPECT_FALSE(unknown.prstGeom.avLst);
}

TEST_F(ShapePropertiesReaderTest, CustomGeometryReadsHandlesSitesRectAndPaths) {
    // Coordinates and angles may be numbers or guide names: '0' lands in value, 'w' in guide. The
    // checks below look at the side that the text should have set.
    const ooxml::CShapeProperties read = ReadShape(
        "<a:spPr><a:custGeom>"
        "<a:gdLst><a:gd name='g0' fmla='*/ w 1 2'/></a:gdLst>"
        "<a:ahLst><a:ahXY gdRefX='g0' minX='0' maxX='w'><a:pos x='g0' y='10'/></a:ahXY>"
        "<a:ahPolar gdRefAng='a1' minAng='0' maxAng='21600000'><a:pos x='1' y='2'/></a:ahPolar></a:ahLst>"
        "<a:cxnLst><a:cxn ang='cd4'><a:pos x='hc' y='t'/></a:cxn></a:cxnLst>"
        "<a:rect l='l' t='0' r='r' b='100'/>"
        "<a:pathLst><a:path w='200' h='100' fill='none' stroke='0'>"
        "<a:moveTo><a:pt x='0' y='0'/></a:moveTo>"
        "<a:arcTo wR='50' hR='hd2' stAng='cd2' swAng='5400000'/>"
        "<a:cubicBezTo><a:pt x='1' y='1'/><a:pt x='2' y='2'/><a:pt x='3' y='3'/><a:pt x='4' y='4'/></a:cubicBezTo>"
        "<a:quadBezTo><a:pt x='5' y='5'/></a:quadBezTo>"
        "<a:unknownCommand/><a:close/></a:path><a:path/></a:pathLst>"
        "</a:custGeom></a:spPr>");
    ASSERT_EQ(read.geometry, Element::custGeom);
    const ooxml::CCustomGeometry2D& geometry = *read.custGeom;
    ASSERT_TRUE(geometry.gdLst);
    EXPECT_EQ(geometry.gdLst->guides.size(), 1u);
    EXPECT_FALSE(geometry.avLst);

    ASSERT_EQ(geometry.ahLst->handles.size(), 2u);
    const ooxml::CXYAdjustHandle& xy = *geometry.ahLst->handles[0].xy;
    EXPECT_EQ(xy.gdRefX, u"g0");
    EXPECT_EQ(xy.minX.value, 0);
    EXPECT_EQ(xy.maxX.guide, u"w");
    // No minY is written, so its value stays unset; minX was written as '0' and holds a real zero.
    EXPECT_FALSE(xy.minY.value);
    EXPECT_EQ(xy.position.x.guide, u"g0");
    EXPECT_EQ(xy.position.y.value, 10);
    const ooxml::CPolarAdjustHandle& polar = *geometry.ahLst->handles[1].polar;
    EXPECT_EQ(geometry.ahLst->handles[1].kind, Element::ahPolar);
    EXPECT_EQ(polar.maxAng.value, 21600000);
    EXPECT_EQ(polar.position.y.value, 2);

    ASSERT_EQ(geometry.cxnLst->sites.size(), 1u);
    EXPECT_EQ(geometry.cxnLst->sites[0].angle.guide, u"cd4");
    EXPECT_EQ(geometry.cxnLst->sites[0].position.x.guide, u"hc");
    EXPECT_EQ(geometry.rect->l.guide, u"l");
    EXPECT_EQ(geometry.rect->b.value, 100);

    ASSERT_EQ(geometry.paths.size(), 2u);
    const ooxml::CPath2D& path = geometry.paths[0];
    EXPECT_EQ(path.w, 200);
    EXPECT_EQ(path.fill, vocab::PathFillMode::none);
    EXPECT_FALSE(path.stroke);
    EXPECT_TRUE(path.extrusionOk);
    // Commands keep document order: moveTo, arcTo, cubicBezTo, quadBezTo, close. The indexes below
    // rely on the dropped command leaving no empty slot before close.
    ASSERT_EQ(path.commands.size(), 5u);  // the unknown command is not kept
    EXPECT_EQ(path.commands[0].points.size(), 1u);
    EXPECT_EQ(path.commands[1].arc.hR.guide, u"hd2");
    EXPECT_EQ(path.commands[1].arc.swAng.value, 5400000);
    ASSERT_EQ(path.commands[2].points.size(), 3u);  // the fourth point is ignored
    EXPECT_EQ(path.commands[2].points[2].x.value, 3);
    // A quadratic curve needs two points, but one with a single point is kept as it is, neither
    // padded nor dropped.
    EXPECT_EQ(path.commands[3].points.size(), 1u);
    EXPECT_EQ(path.commands[4].kind, Element::close);

    const ooxml::CPath2D& bare = geometry.paths[1];
    // A path without attributes is filled, stroked and extrudable with a size of 0 by 0. Stroke is
    // true here although stroke='0' turned it off in the path before, so the first path's values
    // must not carry over.
    EXPECT_EQ(bare.fill, vocab::PathFillMode::norm);
    EXPECT_TRUE(bare.stroke);
    EXPECT_TRUE(bare.extrusionOk);
    EXPECT_EQ(bare.w, 0);
    EXPECT_EQ(bare.h, 0);
}

TEST_F(ShapePropertiesReaderTest, StrictNamespaceAndForeignAttributesAndSkippedChildren) {
    // The foreign x:x='99' must not replace x='5', and the red fill nested in scene3d must not
    // become the shape's fill. The line and the green fill follow the skipped element, so they
    // also show that reading resumes at the right depth.
    const ooxml::CShapeProperties read = ReadShape(
        "<a:spPr xmlns:x='urn:other'><a:xfrm><a:off x='5' y='6' x:x='99'/></a:xfrm>"
        "<a:scene3d><a:solidFill><a:srgbClr val='FF0000'/></a:solidFill></a:scene3d>"
        "<a:ln w='12700'/><a:solidFill><a:srgbClr val='00FF00'/></a:solidFill></a:spPr>",
        flt::test::STRICT_DRAWING_URI);
    ASSERT_TRUE(read.xfrm);
    EXPECT_EQ(read.xfrm->offX, 5);
    ASSERT_TRUE(read.line);
    EXPECT_EQ(read.line->width, 12700);
    EXPECT_EQ(read.fill.kind, Element::solidFill);
    EXPECT_EQ(read.fill.solid->Color(), flt::test::Hex(0x00FF00));
}

TEST_F(ShapePropertiesReaderTest, GroupTransformReadsChildSpaceAndFill) {
    // The child space obeys the same pair rule as the outer transform: chExt lacks cy, so its cx
    // of 1000000 is discarded, while the complete chOff beside it is kept.
    const ooxml::CGroupShapeProperties read = ReadGroup(
        "<a:grpSpPr><a:xfrm rot='60000'><a:off x='100' y='200'/><a:ext cx='2000000' cy='1000'/>"
        "<a:chOff x='10' y='20'/><a:chExt cx='1000000'/></a:xfrm><a:grpFill/></a:grpSpPr>");
    ASSERT_TRUE(read.xfrm);
    EXPECT_EQ(read.xfrm->rotation, 60000);
    EXPECT_EQ(read.xfrm->offY, 200);
    EXPECT_EQ(read.xfrm->extCx, 2000000);
    EXPECT_EQ(read.xfrm->chOffX, 10);
    EXPECT_EQ(read.xfrm->chExtCx, 0);  // the pair lacks cy
    EXPECT_EQ(read.fill.kind, Element::grpFill);
}

}  // namespace
}  // namespace flt::imp
