/*
 * Checks the XML that the serializer stores for shapes, groups and canvases. ReadShape parses a
 * DrawingML a:spPr into a model, ShapeNode, GroupNode or the test itself puts it into a CFIShape
 * tree, and SerializeDrawing turns the tree into text. Most tests search that text for fragments;
 * the first one parses it again through ReadBack and compares the values. The last test covers
 * input that stores nothing and the blob and header that SerializeDrawingObject fills.
 */
#include "import/drawing/store/drawing_serializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "import/drawing/reader/drawing_reader_fixture.h"

namespace flt::imp {
namespace {

using flt::test::Hex;
using vocab::Element;

// modelElement and the type held in content have to agree, since a node marked wsp without its
// model stores nothing. The model is copied, so a change made to it later needs a new node, and a
// null model is not allowed.
std::shared_ptr<CFIShape> ShapeNode(std::shared_ptr<ooxml::CWordprocessingShape> model) {
    auto shape = std::make_shared<CFIShape>();
    shape->modelElement = Element::wsp;
    shape->content.emplace<ooxml::CWordprocessingShape>(*model);  // the same model may stand in two nodes
    return shape;
}

// Sets only the x offset, so the y offset is written as 0. The transform has to be created first
// because the offset lives in it. Children are taken over in the order in which they are to be
// written.
std::shared_ptr<CFIShape> GroupNode(int64_t offX, std::vector<std::shared_ptr<CFIShape>> children) {
    auto group = std::make_shared<CFIShape>();
    group->modelElement = Element::wgp;
    group->content.emplace<ooxml::CWordprocessingGroup>();
    group->WordGroup()->grpSpPr.xfrm = std::make_shared<ooxml::CGroupTransform2D>();
    group->WordGroup()->grpSpPr.xfrm->offX = offX;
    group->children = std::move(children);
    return group;
}

bool Contains(const std::string& xml, std::string_view part) { return xml.find(part) != std::string::npos; }

// Closing tags are not counted, as they begin with a slash after the bracket. A part such as
// <wp:wsp matches by its beginning, so it would also count a longer name that starts the same way.
size_t Count(const std::string& xml, std::string_view part) {
    size_t count = 0;
    for (size_t at = xml.find(part); at != std::string::npos; at = xml.find(part, at + 1)) ++count;
    return count;
}

// Shapes read from DrawingML by the readers, stored, and read back from the stored document.
class DrawingSerializerTest : public ::testing::Test, public test::CDrawingReaderFixture {
protected:
    // The reader fills model->spPr in place, so the model is created before the parse starts and
    // returned when it is complete.
    std::shared_ptr<ooxml::CWordprocessingShape> ReadShape(std::string_view spPr) {
        auto model = std::make_shared<ooxml::CWordprocessingShape>();
        Parse(spPr, [&] { shapeProperties.BeginShapeProperties(model->spPr); });
        return model;
    }

    // The spPr of the first wp:wsp of a stored document.
    ooxml::CShapeProperties ReadBack(const std::string& stored) {
        m_readBack = {};
        // The handler has to be in place before parsing starts, because ParseXml reports the
        // elements while it runs. By the time it returns, m_readBack holds the result.
        engine.PushChildHandler(xml::MakeHandler<&DrawingSerializerTest::OnStoredRoot>(this));
        engine.ParseXml(flt::test::AsBytes(stored));
        return m_readBack;
    }

private:
    void OnStoredRoot() {
        EXPECT_EQ(engine.CurrentElement(), Element::document);
        EXPECT_EQ(engine.CurrentNamespace(), vocab::Namespace::s_w);
        engine.PushHandler(xml::MakeHandler<&DrawingSerializerTest::OnStoredChild>(this));
    }
    // Serves two levels. Below the root it looks for wp:wsp and pushes itself again to see that
    // element's children, where wp:spPr goes to the reader. Nothing is pushed for a group, so a
    // shape inside one is not found. The properties stand in the wp namespace here, while the
    // tests' input has them as a:spPr.
    void OnStoredChild() {
        if (engine.CurrentNamespace() != vocab::Namespace::s_wp) return;
        if (engine.CurrentElement() == Element::wsp && !m_seenShape) {
            m_seenShape = true;
            engine.PushHandler(xml::MakeHandler<&DrawingSerializerTest::OnStoredChild>(this));
        } else if (engine.CurrentElement() == Element::spPr) {
            shapeProperties.BeginShapeProperties(m_readBack);
        }
    }

    ooxml::CShapeProperties m_readBack;
    // Set at the first wp:wsp and kept as long as the fixture, so later shapes are passed over and
    // one ReadBack belongs to each test.
    bool m_seenShape = false;
};

TEST_F(DrawingSerializerTest, ShapePropertiesSurviveTheStoredForm) {
    auto model = ReadShape(
        "<a:spPr bwMode='white'><a:xfrm rot='120000' flipV='1'><a:off x='500' y='600'/><a:ext cx='7000' cy='8000'/>"
        "</a:xfrm><a:custGeom><a:avLst/><a:rect l='l' t='t' r='r' b='b'/><a:pathLst><a:path w='10' h='20'>"
        "<a:moveTo><a:pt x='0' y='0'/></a:moveTo><a:cubicBezTo><a:pt x='1' y='1'/><a:pt x='2' y='g1'/><a:pt x='3' "
        "y='3'/></a:cubicBezTo><a:quadBezTo><a:pt x='5' y='5'/></a:quadBezTo><a:close/></a:path></a:pathLst>"
        "</a:custGeom><a:gradFill rotWithShape='1'><a:gsLst><a:gs pos='0'><a:srgbClr val='FF0000'/></a:gs>"
        "<a:gs pos='100000'><a:srgbClr val='0000FF'><a:alpha val='50000'/></a:srgbClr></a:gs></a:gsLst>"
        "<a:lin ang='5400000' scaled='0'/></a:gradFill>"
        "<a:ln w='12700' cap='sq'><a:solidFill><a:srgbClr val='00FF00'/></a:solidFill><a:prstDash val='dash'/>"
        "<a:bevel/><a:headEnd type='arrow' w='sm'/><a:tailEnd type='none'/></a:ln></a:spPr>");
    model->cNvPr = std::make_shared<ooxml::CNonVisualDrawingProps>();
    model->cNvPr->id = 7;
    model->cNvPr->name = u"Shape 7";
    const std::optional<std::string> stored = SerializeDrawing(*ShapeNode(model));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(Contains(*stored, "<wp:cNvPr id=\"7\" name=\"Shape 7\"/>")) << *stored;
    EXPECT_FALSE(Contains(*stored, "quadBezTo")) << "a quadratic curve needs both its points";

    const ooxml::CShapeProperties back = ReadBack(*stored);
    EXPECT_EQ(back.bwMode, vocab::BlackWhiteMode::white);
    ASSERT_TRUE(back.xfrm);
    EXPECT_EQ(back.xfrm->offX, 0) << "the root's place is the host frame's";
    EXPECT_EQ(back.xfrm->extCy, 8000);
    EXPECT_EQ(back.xfrm->rotation, 120000);
    EXPECT_TRUE(back.xfrm->flipV);
    ASSERT_EQ(back.geometry, Element::custGeom);
    EXPECT_EQ(back.custGeom->rect->r.guide, u"r");
    ASSERT_EQ(back.custGeom->paths.size(), 1u);
    // Four commands went in; the quadratic curve with a single point was left out, which leaves
    // the move, the cubic curve and the closing. The curve is therefore at index 1, and its second
    // point names the guide g1 where a number could stand.
    ASSERT_EQ(back.custGeom->paths[0].commands.size(), 3u);
    EXPECT_EQ(back.custGeom->paths[0].commands[1].points[1].y.guide, u"g1");
    ASSERT_EQ(back.fill.kind, Element::gradFill);
    ASSERT_EQ(back.fill.gradient->stops->stops.size(), 2u);
    EXPECT_EQ(back.fill.gradient->stops->stops[1]->color.Color(), Hex(0x0000FF));
    EXPECT_EQ(back.fill.gradient->stops->stops[1]->color.Alpha(), 50000);
    EXPECT_EQ(back.fill.gradient->shade->scaled, false);
    ASSERT_TRUE(back.line);
    EXPECT_EQ(back.line->width, 12700);
    EXPECT_EQ(back.line->cap, vocab::LineCap::sq);
    EXPECT_EQ(back.line->dash.preset, vocab::PresetLineDash::dash);
    EXPECT_EQ(back.line->join.kind, Element::bevel);
    EXPECT_EQ(back.line->headEnd.width, vocab::LineEndWidth::sm);
    EXPECT_EQ(back.line->tailEnd.type, vocab::LineEndType::unknown) << "an end of none is not written";
}

TEST_F(DrawingSerializerTest, ColoursAreSixDigitsWithAlphaOnlyBelowOpaque) {
    struct CCase {
        std::string_view solid;
        std::string_view expected;
        bool alpha;
    };
    // Alpha counts in thousandths of a percent, so 50000 is half and must be written, while 100000
    // is fully opaque and says nothing more than a colour without it. The leading zero in 0A0B0C
    // shows that short values are padded.
    const CCase cases[] = {
        {"<a:srgbClr val='FF0000'/>", "<a:srgbClr val=\"FF0000\"/>", false},
        {"<a:srgbClr val='FF0000'><a:alpha val='50000'/></a:srgbClr>", "<a:alpha val=\"50000\"/>", true},
        {"<a:srgbClr val='0A0B0C'><a:alpha val='100000'/></a:srgbClr>", "<a:srgbClr val=\"0A0B0C\"/>", false},
    };
    for (const CCase& c : cases) {
        const std::string spPr = "<a:spPr><a:solidFill>" + std::string(c.solid) + "</a:solidFill></a:spPr>";
        const std::optional<std::string> stored = SerializeDrawing(*ShapeNode(ReadShape(spPr)));
        ASSERT_TRUE(stored);
        EXPECT_TRUE(Contains(*stored, c.expected)) << *stored;
        EXPECT_EQ(Contains(*stored, "a:alpha"), c.alpha) << *stored;
    }
}

// Optional limits appear only if they were given, while a position or a connection angle must have
// a value and falls back to 0. Text that is no number, such as 'bogus text', is kept as a guide
// name.
TEST_F(DrawingSerializerTest, HandlesOmitUnsetOptionalValuesAndWriteZeroForRequiredOnes) {
    const std::optional<std::string> stored = SerializeDrawing(*ShapeNode(
        ReadShape("<a:spPr><a:custGeom><a:ahLst><a:ahXY gdRefX='adj' minX='0'><a:pos x='w'/></a:ahXY>"
                  "<a:ahPolar maxAng='bogus text'><a:pos/></a:ahPolar></a:ahLst>"
                  "<a:cxnLst><a:cxn><a:pos x='1' y='2'/></a:cxn></a:cxnLst><a:pathLst/></a:custGeom></a:spPr>")));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(Contains(*stored, "<a:ahXY gdRefX=\"adj\" minX=\"0\">")) << *stored;
    EXPECT_TRUE(Contains(*stored, "<a:pos x=\"w\" y=\"0\"/>")) << *stored;
    EXPECT_TRUE(Contains(*stored, "<a:ahPolar maxAng=\"bogus text\">")) << *stored;
    EXPECT_TRUE(Contains(*stored, "<a:pos x=\"0\" y=\"0\"/>")) << *stored;
    EXPECT_TRUE(Contains(*stored, "<a:cxn ang=\"0\">")) << *stored;
    // These are the largest 32-bit and the smallest 64-bit integers; neither may reach the XML in
    // place of a value that was not given.
    EXPECT_FALSE(Contains(*stored, "2147483647")) << *stored;
    EXPECT_FALSE(Contains(*stored, "-9223372036854775808")) << *stored;
}

// An empty model still writes its body properties. Two booleans appear even when false, but
// upright is left out until it is true. The inset of 91440 is a tenth of an inch, the same 144
// twips that the VML reader takes as its default.
TEST_F(DrawingSerializerTest, BodyPropertiesWriteTheirBooleansAndUprightOnlyWhenTrue) {
    auto model = std::make_shared<ooxml::CWordprocessingShape>();
    const std::optional<std::string> plain = SerializeDrawing(*ShapeNode(model));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(Contains(*plain, "spcFirstLastPara=\"0\"")) << *plain;
    EXPECT_TRUE(Contains(*plain, "compatLnSpc=\"0\"")) << *plain;
    EXPECT_TRUE(Contains(*plain, "anchor=\"t\"")) << *plain;
    EXPECT_TRUE(Contains(*plain, "lIns=\"91440\"")) << *plain;
    EXPECT_FALSE(Contains(*plain, "upright")) << *plain;
    model->bodyPr.upright = true;
    // The first node holds a copy of the model from before the change, so a new one is built.
    EXPECT_TRUE(Contains(*SerializeDrawing(*ShapeNode(model)), "upright=\"1\""));
}

TEST_F(DrawingSerializerTest, GroupsWriteShapesAndNestedGroupsButNoPictures) {
    auto picture = std::make_shared<CFIShape>();
    picture->modelElement = Element::pic;
    picture->content.emplace<ooxml::CPicture>();
    auto nestedShape = ReadShape("<a:spPr><a:xfrm><a:off x='40' y='50'/><a:ext cx='1' cy='1'/></a:xfrm></a:spPr>");
    auto inner = GroupNode(300, {ShapeNode(nestedShape)});
    // Holds three shapes and two groups in all, as nestedShape stands once in the root and once in
    // the inner group. The picture lies between the shapes, so skipping it must not end the
    // writing of those that follow.
    auto root = GroupNode(900, {ShapeNode(ReadShape("<a:spPr/>")), picture, ShapeNode(nestedShape), inner});
    const std::optional<std::string> stored = SerializeDrawing(*root);
    ASSERT_TRUE(stored);
    EXPECT_EQ(Count(*stored, "<wp:wsp"), 3u) << *stored;
    EXPECT_EQ(Count(*stored, "<wp:wgp"), 2u) << "a nested group keeps its stored form";
    EXPECT_FALSE(Contains(*stored, "pic")) << *stored;
    // Only the root loses its offset, because the host frame places it. Everything below is placed
    // relative to its parent and would move if its offset were cleared too.
    EXPECT_FALSE(Contains(*stored, "x=\"900\"")) << "the root group's offset is cleared";
    EXPECT_TRUE(Contains(*stored, "<a:off x=\"300\" y=\"0\"/>")) << "a nested group keeps its offset";
    EXPECT_EQ(Count(*stored, "<a:off x=\"40\" y=\"50\"/>"), 2u) << "nested shapes keep theirs";
    EXPECT_EQ(Count(*stored, "<wp:cNvGrpSpPr/>"), 2u);
}

TEST_F(DrawingSerializerTest, CanvasWritesBackgroundOutlineAndChildren) {
    auto canvas = std::make_shared<CFIShape>();
    canvas->modelElement = Element::wpc;
    canvas->content.emplace<ooxml::CWordprocessingCanvas>();
    canvas->WordCanvas()->bg = std::make_shared<ooxml::CBackgroundFormatting>();
    canvas->WordCanvas()->bg->fill.kind = Element::noFill;
    canvas->WordCanvas()->whole = std::make_shared<ooxml::CWholeE2oFormatting>();
    canvas->WordCanvas()->whole->line = std::make_shared<ooxml::CLineProperties>();
    canvas->WordCanvas()->whole->line->width = 100;
    // The shape at 7, 8 is a child of the canvas and not the root, so its offset must be kept,
    // unlike that of a shape stored by itself.
    canvas->children = {ShapeNode(ReadShape("<a:spPr><a:xfrm><a:off x='7' y='8'/></a:xfrm></a:spPr>"))};
    const std::optional<std::string> stored = SerializeDrawing(*canvas);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(Contains(*stored, "<wp:bg>")) << *stored;
    EXPECT_TRUE(Contains(*stored, "<a:noFill/>")) << *stored;
    // The line has a width and nothing else, so the element closes at once, with no fill, dash or
    // ends written for values that were not set.
    EXPECT_TRUE(Contains(*stored, "<a:ln w=\"100\"/>")) << *stored;
    EXPECT_TRUE(Contains(*stored, "<a:off x=\"7\" y=\"8\"/>")) << "canvas shapes keep their offsets";
}

TEST_F(DrawingSerializerTest, OtherShapesAndDeepNestingStoreNothing) {
    CFObj object;
    // A leftover size, to show that a failed call also resets the header: the size goes to 0, the
    // blob stays empty and the version is still set.
    object.blobHeader.blobSize = 5;
    auto picture = std::make_shared<CFIShape>();
    picture->modelElement = Element::pic;
    EXPECT_FALSE(SerializeDrawingObject(*picture, object));
    EXPECT_EQ(object.blob.Size(), 0u);
    EXPECT_EQ(object.blobHeader.blobSize, 0u);
    EXPECT_EQ(object.blobHeader.version, 100u);

    auto missingModel = std::make_shared<CFIShape>();
    // Marked as a shape but given no model, so there is nothing to write and no text comes back.
    missingModel->modelElement = Element::wsp;
    EXPECT_FALSE(SerializeDrawing(*missingModel));

    std::shared_ptr<CFIShape> deep = ShapeNode(std::make_shared<ooxml::CWordprocessingShape>());
    // The shape is the first level and MAX_SHAPE_DEPTH - 1 groups go around it, which reaches the
    // limit exactly. The two groups added afterwards push the shape past it, and then the whole
    // drawing is refused instead of being cut at the limit.
    for (int32_t level = 0; level < MAX_SHAPE_DEPTH - 1; ++level) deep = GroupNode(0, {deep});
    EXPECT_TRUE(SerializeDrawing(*deep)) << "64 levels are kept";
    deep = GroupNode(0, {GroupNode(0, {deep})});
    EXPECT_FALSE(SerializeDrawing(*deep)) << "a group nested deeper is not";

    auto shape = ShapeNode(std::make_shared<ooxml::CWordprocessingShape>());
    // Reuses the object of the failed call, so its empty blob and zero size must now be replaced.
    // The header has to give the exact size of the blob.
    ASSERT_TRUE(SerializeDrawingObject(*shape, object));
    EXPECT_EQ(object.blobHeader.blobSize, object.blob.Size());
    // The view takes its length from the blob, so the bytes need no terminating zero.
    const std::string_view bytes(reinterpret_cast<const char*>(object.blob.Data()), object.blob.Size());
    EXPECT_TRUE(bytes.starts_with("<?xml")) << bytes;
    EXPECT_TRUE(bytes.find("<wp:wsp") != std::string_view::npos) << bytes;
}

}  // namespace
}  // namespace flt::imp
