/*
 * Runs small DrawingML snippets through the fill, line and shape property readers and checks the
 * structs they fill in. Each snippet goes to Parse with a callback that starts a reader on the
 * root element, and the SAX engine then delivers the child elements to that reader. Results are
 * therefore complete only once Parse has returned. The inputs mix valid values with unreadable and
 * out-of-range ones to pin down the fallbacks.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "import/drawing/reader/drawing_reader_fixture.h"
#include "import/drawing/reader/fill_reader.h"
#include "import/drawing/reader/line_reader.h"

namespace flt::imp {
namespace {

using flt::test::Hex;
using vocab::Element;

// googletest builds a fresh object for each test, but snippets parsed within one test share the
// same engine and readers.
class FillLineReaderTest : public ::testing::Test, public test::CDrawingReaderFixture {
protected:
    // The fill element given, read as a shape fill.
    ooxml::CFillProperties ReadFill(std::string_view xml) {
        // Captured by reference and declared outside the callback, because child elements are
        // still being read into it after the callback has returned.
        ooxml::CFillProperties fill;
        // Starts false so that a callback that never runs also fails the check below.
        bool handled = false;
        Parse(xml, [&] { handled = fills.BeginFillChoice(fill); });
        // EXPECT rather than ASSERT, since ASSERT can only be used in a function returning void.
        EXPECT_TRUE(handled) << xml;
        return fill;
    }
    ooxml::CLineProperties ReadLine(std::string_view xml) {
        ooxml::CLineProperties line;
        Parse(xml, [&] { lines.BeginLineProperties(line); });
        return line;
    }
};

TEST_F(FillLineReaderTest, GradientReadsStopsShadeAndTile) {
    const ooxml::CFillProperties fill = ReadFill(
        "<a:gradFill flip='xy' rotWithShape='maybe'><a:gsLst>"
        "<a:gs pos='0'><a:srgbClr val='FF0000'/></a:gs><a:gs pos='50%'><a:srgbClr val='0000FF'/></a:gs>"
        "<a:gs pos='200000'><a:srgbClr val='00FF00'/></a:gs></a:gsLst>"
        "<a:path path='circle'><a:fillToRect l='50000' t='50%'/></a:path><a:tileRect r='-10000'/></a:gradFill>");
    ASSERT_EQ(fill.kind, Element::gradFill);
    const ooxml::CGradientFillProperties& gradient = *fill.gradient;
    EXPECT_EQ(gradient.flip, vocab::TileFlipMode::xy);
    EXPECT_EQ(gradient.rotWithShape, true);  // unparsable counts as true
    // The third stop counts although its position is rejected: a bad position empties that field
    // and does not drop the stop.
    ASSERT_EQ(gradient.stops->stops.size(), 3u);
    // Percentages are held in thousandths of a percent, so '50%' becomes 50 * 1000 = 50000, the
    // same as a bare '50000'.
    EXPECT_EQ(gradient.stops->stops[1]->position, 50000);
    EXPECT_EQ(gradient.stops->stops[1]->color.Color(), Hex(0x0000FF));
    EXPECT_FALSE(gradient.stops->stops[2]->position);  // beyond 100 %
    ASSERT_TRUE(gradient.shade);
    EXPECT_EQ(gradient.shade->kind, Element::path);
    EXPECT_EQ(gradient.shade->pathType, vocab::PathShadeType::circle);
    EXPECT_EQ(gradient.shade->fillTo.l, 50000);
    EXPECT_EQ(gradient.shade->fillTo.t, 50000);
    EXPECT_EQ(gradient.shade->fillTo.r, 0);  // the sides start at 0 once the element is there
    // Rectangle sides may be negative: -10000 is -10 %.
    EXPECT_EQ(gradient.tileRect.r, -10000);
    EXPECT_EQ(gradient.tileRect.l, 0);
}

TEST_F(FillLineReaderTest, LinearShadeAndPatternAndPictureFill) {
    const ooxml::CFillProperties linear = ReadFill("<a:gradFill><a:lin ang='5400000' scaled='x'/></a:gradFill>");
    EXPECT_EQ(linear.gradient->shade->linearAngle, 5400000);
    // 'x' is no boolean and falls back to true, like rotWithShape='maybe' in the gradient test.
    EXPECT_EQ(linear.gradient->shade->scaled, true);
    // Without a gsLst element the stop list stays unset, so it must be tested before it is
    // dereferenced.
    EXPECT_FALSE(linear.gradient->stops);

    const ooxml::CFillProperties pattern = ReadFill(
        "<a:pattFill prst='dkHorz'><a:fgClr><a:srgbClr val='112233'/></a:fgClr>"
        "<a:bgClr><a:srgbClr val='445566'/></a:bgClr></a:pattFill>");
    EXPECT_EQ(pattern.pattern->preset, vocab::PresetPattern::dkHorz);
    EXPECT_EQ(pattern.pattern->foreground.Color(), Hex(0x112233));
    EXPECT_EQ(pattern.pattern->background.Color(), Hex(0x445566));

    const ooxml::CFillProperties picture = ReadFill(
        "<a:blipFill dpi='96' rotWithShape='0'><a:blip r:embed='rId5'/><a:srcRect l='1000'/>"
        "<a:tile tx='12' sx='50000' flip='x' algn='ctr'/></a:blipFill>");
    ASSERT_TRUE(picture.blip);
    EXPECT_EQ(picture.blip->dpi, 96);
    // A readable '0' is kept as false; only unparsable text falls back to true.
    EXPECT_EQ(picture.blip->rotWithShape, false);
    EXPECT_EQ(picture.blip->blip->embed, u"rId5");
    EXPECT_EQ(picture.blip->sourceRect.l, 1000);
    EXPECT_FALSE(picture.blip->sourceRect.t);
    EXPECT_EQ(picture.blip->fillMode, Element::tile);
    EXPECT_EQ(picture.blip->tile.tx, 12);
    EXPECT_EQ(picture.blip->tile.alignment, vocab::RectAlignment::ctr);
}

TEST_F(FillLineReaderTest, OnlyFillElementsAreTakenAndALaterFillReplacesAnEarlier) {
    ooxml::CFillProperties fill;
    // Starts true, so the test passes only if the callback ran and the reader refused the element.
    bool handledOther = true;
    Parse("<a:effectLst/>", [&] { handledOther = fills.BeginFillChoice(fill); });
    EXPECT_FALSE(handledOther);
    EXPECT_EQ(fill.kind, Element::unknown);

    ooxml::CLineFillProperties lineFill;
    bool handledGroupFill = true;
    // DrawingML does not allow a group fill on a line, so the line variant has to refuse it.
    Parse("<a:grpFill/>", [&] { handledGroupFill = fills.BeginLineFillChoice(lineFill); });
    EXPECT_FALSE(handledGroupFill);

    // Goes through the shape properties reader because a snippet has one root, and two sibling
    // fills need a parent that sends both to the same struct.
    const ooxml::CShapeProperties twice = [&] {
        ooxml::CShapeProperties properties;
        Parse("<a:spPr><a:solidFill><a:srgbClr val='FF0000'/></a:solidFill><a:noFill/></a:spPr>",
              [&] { shapeProperties.BeginShapeProperties(properties); });
        return properties;
    }();
    EXPECT_EQ(twice.fill.kind, Element::noFill);
    // Checking the kind alone would miss a leftover: the red of the first fill must go when noFill
    // replaces it.
    EXPECT_FALSE(twice.fill.solid);
}

TEST_F(FillLineReaderTest, LineReadsAttributesDashJoinAndEnds) {
    const ooxml::CLineProperties line = ReadLine(
        "<a:ln w='25400' cap='rnd' cmpd='dbl' algn='in'><a:solidFill><a:srgbClr val='FF0000'/></a:solidFill>"
        "<a:custDash><a:ds d='400000' sp='300000'/><a:ds d='100000' sp='-5'/></a:custDash>"
        "<a:miter lim='800000'/><a:headEnd type='triangle' w='lg'/><a:tailEnd len='sm'/></a:ln>");
    EXPECT_EQ(line.width, 25400);
    EXPECT_EQ(line.cap, vocab::LineCap::rnd);
    EXPECT_EQ(line.compound, vocab::CompoundLine::dbl);
    EXPECT_EQ(line.alignment, vocab::PenAlignment::in);
    // The nested fill is read by the fill reader that the fixture hands to the line reader.
    EXPECT_EQ(line.fill.kind, Element::solidFill);
    EXPECT_EQ(line.dash.kind, Element::custDash);
    // Stops the test on a wrong count, as the next lines index into the list.
    ASSERT_EQ(line.dash.stops->stops.size(), 2u);
    EXPECT_EQ(line.dash.stops->stops[0].dash, 400000);
    EXPECT_EQ(line.dash.stops->stops[1].space, 0);  // negative does not parse
    EXPECT_EQ(line.join.kind, Element::miter);
    EXPECT_EQ(line.join.miterLimit, 800000);
    EXPECT_EQ(line.headEnd.type, vocab::LineEndType::triangle);
    EXPECT_EQ(line.headEnd.width, vocab::LineEndWidth::lg);
    // The headEnd element has no len attribute, and a missing attribute leaves the enum at
    // unknown.
    EXPECT_EQ(line.headEnd.length, vocab::LineEndLength::unknown);
    EXPECT_EQ(line.tailEnd.length, vocab::LineEndLength::sm);

    const ooxml::CLineProperties preset = ReadLine("<a:ln w='30000000'><a:prstDash val='sysDot'/><a:round/></a:ln>");
    // Too large a width is dropped, not clamped to the limit.
    EXPECT_FALSE(preset.width);  // above the largest line width
    EXPECT_EQ(preset.dash.preset, vocab::PresetLineDash::sysDot);
    EXPECT_EQ(preset.join.kind, Element::round);
}

}  // namespace
}  // namespace flt::imp
