// Drawings whose stored shape is copied back as Word 2010 shape markup, exported whole.
#include <gtest/gtest.h>

#include <string>

#include "../export_run.h"
#include "support/host_block_builder.h"

namespace flt::test {
namespace {

constexpr char DOCUMENT[] = "word/document.xml";
constexpr uint16_t DRAWING = 0x8011;

const std::string OPEN = R"(<w:document xmlns:w="http://purl.oclc.org/ooxml/wordprocessingml/main" )"
                         R"(xmlns:wp="http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing" )"
                         R"(xmlns:a="http://purl.oclc.org/ooxml/drawingml/main">)";
const std::string CLOSE = "</w:document>";

std::string Shape(const std::string& id, const std::string& name, const std::string& inside) {
    return R"(<wp:wsp><wp:cNvPr id=")" + id + R"(" name=")" + name + R"("/><wp:cNvSpPr/>)" + inside +
           "<wp:bodyPr/></wp:wsp>";
}

// A drawing record: the blob holds the stored document, a PNG preview follows.
Bytes DrawingPayload(const std::string& xml) {
    const Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 7};
    CByteWriter out;
    out.U32(100).U32(16).U32(static_cast<uint32_t>(xml.size())).U32(0);
    out.Append(std::span(reinterpret_cast<const uint8_t*>(xml.data()), xml.size()));
    out.U16(0).U16(220).U32(static_cast<uint32_t>(26 + png.size())).U16(100).U16(0).U32(0).U16(0).U16(0);
    out.U8('p').U8('n').U8('g').U8(0).U16(0).Append(png);
    return out.Take();
}

ExportedPackage ExportDrawing(const std::string& xml, bool anchored = false) {
    CHostBlockBuilder block = CHostBlockBuilder::Paragraphs(anchored ? u"x" : u"\u0001");
    if (anchored) {
        FH_LONG_OBJECT_HEADER header{};
        header.kind = DRAWING;
        header.wrap = 1;
        header.anchor = 1;
        header.x = 100;
        header.name = 1;
        header.width = header.height = 1440;
        block.LongObject(header, DrawingPayload(xml));
    } else {
        FH_SHORT_OBJECT_HEADER header{};
        header.kind = DRAWING;
        header.width = header.height = 1440;
        block.ShortObject(header, DrawingPayload(xml));
    }
    block.String(u"Drawing").ObjectEntry(FH_OBJECT_ENTRY{{}, anchored ? uint16_t{0} : uint16_t{1}, 0, {}});
    return ExportToMemory(CHostDocumentBuilder().Block(block.Build()).Build().bytes);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(StoredShapeExport, AShapeIsCopiedThroughTheWhitelist) {
    const std::string inside =
        R"(<wp:spPr><a:xfrm rot="" flipH=""><a:off x="914400" y="457200"/><a:ext cx="1828800" cy="914400"/></a:xfrm>)"
        R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:solidFill><a:srgbClr val="FF0000"><a:lumMod val="5"/>)"
        R"(<a:alpha val="50000"/></a:srgbClr></a:solidFill><a:ln w="12700"><a:prstDash val="dashDotDot"/></a:ln>)"
        R"(<a:effectLst/></wp:spPr>)";
    std::string xml = "\xEF\xBB\xBF" + OPEN + Shape("5", "Shape 1", inside) + CLOSE;
    xml.replace(xml.find("name=\"Shape 1\""), 14, "name=\"Shape 1\" descr=\"\xC3\xA9\"");
    xml.replace(xml.find("<wp:bodyPr/>"), 12, R"(<wp:bodyPr anchor="ctr"><a:normAutofit fontScale="9"/></wp:bodyPr>)");
    const ExportedPackage package = ExportDrawing(xml, true);
    ASSERT_EQ(package.code, 0);
    const std::string& document = package.Part(DOCUMENT);
    const size_t choice = document.find(R"(<mc:Choice Requires="wps">)");
    ASSERT_NE(choice, std::string::npos);
    EXPECT_LT(document.find("<mc:AlternateContent>"), choice);
    EXPECT_LT(choice, document.find("<w:drawing>"));
    EXPECT_TRUE(
        Has(document, R"(<a:graphicData uri="http://schemas.microsoft.com/office/word/2010/wordprocessingShape">)"));
    EXPECT_TRUE(Has(document, "<wps:cNvPr descr=\"\xC3\xA9\" id=\"1\" name=\"Drawing\"/>"))
        << "the object's own id and name";
    EXPECT_TRUE(Has(document, R"(<wp:docPr id="1" name="Drawing"/>)"));
    EXPECT_TRUE(Has(document, R"(<a:xfrm flipH="" rot="0">)"));
    EXPECT_TRUE(Has(document, R"(<a:off x="0" y="0"/>)")) << "the position travels in the anchor";
    EXPECT_TRUE(Has(document, "<wp:posOffset>" + std::to_string(100 * 635 + 914400) + "</wp:posOffset>"));
    EXPECT_TRUE(Has(document, R"(<wp:extent cx="1828800" cy="914400"/>)")) << "the extent of the stored shape";
    EXPECT_TRUE(Has(document, R"(<a:srgbClr val="FF0000">)"));
    EXPECT_FALSE(Has(document, "lumMod"));
    EXPECT_TRUE(Has(document, R"(<a:alpha val="50000"/>)"));
    EXPECT_TRUE(Has(document, "<a:prstDash/>"));
    EXPECT_FALSE(Has(document, "effectLst"));
    EXPECT_TRUE(Has(document, "<a:normAutofit/>"));
    const size_t extension = document.find("<wps:extLst>");
    ASSERT_NE(extension, std::string::npos);
    EXPECT_LT(extension, document.find("<wps:bodyPr anchor=\"ctr\">")) << "the shape's own extension list";
    EXPECT_TRUE(Has(document, R"(<a:ext uri="{A2A0BA46-8DB7-4952-BFCE-B747086F0524}">)"));
    EXPECT_TRUE(Has(document, R"(<qv19:NetControl qv23:val="drawing" qv23:pict="rId)"));
}

TEST(StoredShapeExport, NestedShapesAreRenumberedAndConnectorsFollow) {
    const std::string offset = R"(<wp:spPr><a:xfrm><a:off x="10" y="20"/><a:ext cx="5" cy="5"/></a:xfrm></wp:spPr>)";
    const std::string connector = R"(<wp:wsp><wp:cNvPr id="13" name="Line"/><wp:cNvCnPr><a:stCxn id="12" idx="0"/>)"
                                  R"(<a:endCxn id="99" idx="1"/></wp:cNvCnPr><wp:bodyPr/></wp:wsp>)";
    const std::string inner = R"(<wp:grpSp><wp:cNvPr id="14" name="Inner"/><wp:cNvGrpSpPr/><wp:grpSpPr/>)" +
                              Shape("15", "Deep", "") + "</wp:grpSp>";
    const std::string group = R"(<wp:wgp><wp:cNvPr id="10" name="Group"/><wp:cNvGrpSpPr/><wp:grpSpPr/>)" +
                              Shape("11", "Shape 1", offset) + Shape("12", "Shape 1", "") + connector + inner +
                              "</wp:wgp>";
    const ExportedPackage package = ExportDrawing(OPEN + group + CLOSE);
    ASSERT_EQ(package.code, 0);
    const std::string& document = package.Part(DOCUMENT);
    EXPECT_TRUE(Has(document, R"(<mc:Choice Requires="wpg">)"));
    EXPECT_TRUE(Has(document, R"(<wpg:cNvPr id="1" name="Drawing"/>)"));
    EXPECT_TRUE(Has(document, R"(<wps:cNvPr id="2" name="Shape 1"/>)"));
    EXPECT_TRUE(Has(document, R"(<wps:cNvPr id="3" name="_qv_id_1_Shape 1"/>)"));
    EXPECT_TRUE(Has(document, R"(<a:off x="10" y="20"/>)")) << "a nested shape keeps its offset";
    EXPECT_TRUE(Has(document, R"(<a:stCxn idx="0" id="3"/>)")) << document;
    EXPECT_TRUE(Has(document, R"(<a:endCxn idx="1" id="99"/>)")) << "an id not yet seen stays";
    EXPECT_TRUE(Has(document, "<wpg:grpSp>")) << "a group in a group";
    EXPECT_TRUE(Has(document, R"(<wps:cNvPr id="6" name="Deep"/>)"));
    EXPECT_LT(document.find("<wpg:extLst>"), document.find("</wpg:wgp>"));
    EXPECT_GT(document.find("<wpg:extLst>"), document.find("name=\"Deep\""));
}

TEST(StoredShapeExport, ACanvasLosesItsOutlineAndHoldsGroupsAsWgp) {
    const std::string canvas = R"(<wp:wpc><wp:whole><a:ln w="12700"/></wp:whole><wp:grpSp><wp:cNvPr id="2" name="G"/>)"
                               R"(<wp:cNvGrpSpPr/><wp:grpSpPr/>)" +
                               Shape("3", "S", "") + "</wp:grpSp></wp:wpc>";
    const ExportedPackage package = ExportDrawing(OPEN + canvas + CLOSE);
    ASSERT_EQ(package.code, 0);
    const std::string& document = package.Part(DOCUMENT);
    EXPECT_TRUE(Has(document, R"(<mc:Choice Requires="wpc">)"));
    EXPECT_TRUE(Has(document, R"(<wp:extent cx="901700" cy="901700"/>)")) << "914400 less the outline";
    EXPECT_TRUE(Has(document, "<wpc:whole>\n")) << document;
    EXPECT_TRUE(Has(document, "<wpg:wgp>")) << "a group in a canvas";
}

// What does not load is drawn by its preview; a copy that fails ends the export.
TEST(StoredShapeExport, BrokenStoredShapes) {
    std::string deep = OPEN + R"(<wp:wgp><wp:cNvPr id="1" name="G"/>)";
    for (int i = 0; i < 70; ++i) deep += R"(<wp:grpSp><wp:cNvPr id="1" name="G"/>)";
    deep += Shape("2", "S", "");
    for (int i = 0; i < 70; ++i) deep += "</wp:grpSp>";
    deep += "</wp:wgp>" + CLOSE;
    struct Case {
        const char* what;
        std::string xml;
        uint16_t code;  // 0: exported as the preview picture
    };
    const Case cases[] = {
        {"not well-formed", OPEN + "<wp:wsp>", 0},
        {"document type", "<!DOCTYPE w:document [<!ENTITY a \"aaaa\">]>" + OPEN + Shape("1", "S", "") + CLOSE, 0},
        {"a picture at the root", OPEN + "<wp:pic/>" + CLOSE, 0},
        {"transitional namespace",
         R"(<document><wsp xmlns="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"/></document>)",
         0},
        {"nested too deep", deep, 0},
        {"extent without cy", OPEN + Shape("1", "S", R"(<wp:spPr><a:xfrm><a:ext cx="5"/></a:xfrm></wp:spPr>)") + CLOSE,
         9},
        {"two points of a cubic curve",
         OPEN +
             Shape("1", "S",
                   R"(<wp:spPr><a:custGeom><a:pathLst><a:path><a:cubicBezTo><a:pt x="1" y="1"/><a:pt x="2" y="2"/>)"
                   R"(</a:cubicBezTo></a:path></a:pathLst></a:custGeom></wp:spPr>)") +
             CLOSE,
         9},
        {"an empty group", OPEN + "<wp:wgp/>" + CLOSE, 9},
    };
    for (const Case& c : cases) {
        const ExportedPackage package = ExportDrawing(c.xml);
        ASSERT_EQ(package.code, c.code) << c.what;
        if (c.code != 0) continue;
        const std::string& document = package.Part(DOCUMENT);
        EXPECT_FALSE(Has(document, "mc:AlternateContent")) << c.what;
        EXPECT_TRUE(Has(document, "<pic:pic")) << c.what;
        EXPECT_TRUE(Has(document, R"(<qv19:NetControl qv23:val="drawing"/>)")) << c.what;
    }
}

TEST(StoredShapeExport, AnUnderfilledCurveOrLineCopies) {
    const std::string path = R"(<wp:spPr><a:custGeom><a:pathLst><a:path w="10" h="10"><a:moveTo><a:pt x="0" y="0"/>)"
                             R"(</a:moveTo><a:lnTo><a:pt x="1" y="1"/></a:lnTo><a:close/></a:path></a:pathLst>)"
                             R"(</a:custGeom></wp:spPr>)";
    const ExportedPackage package = ExportDrawing(OPEN + Shape("1", "S", path) + CLOSE);
    ASSERT_EQ(package.code, 0);
    const std::string& document = package.Part(DOCUMENT);
    EXPECT_TRUE(Has(document, R"(<a:path h="10" w="10">)")) << document;
    EXPECT_TRUE(Has(document, "<a:close/>"));
}

}  // namespace
}  // namespace flt::test
