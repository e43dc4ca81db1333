// DrawingML content for the graphic reader's tests: drawings, pictures, shapes and group
// transforms as XML, and a package that holds one PNG picture beside the document.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/drawing/shapes/shape_test_support.h"

namespace flt::imp::test {

// Written without a leading slash, as the source of the relationships; the content type override
// of the picture needs the slash.
inline constexpr std::string_view DOCUMENT = "word/document.xml";
inline constexpr std::string_view IMAGE_REL =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr std::string_view PICTURE_URI = "http://schemas.openxmlformats.org/drawingml/2006/picture";
inline constexpr std::string_view SHAPE_URI = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
inline constexpr std::string_view GROUP_URI = "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup";
inline constexpr std::string_view CANVAS_URI = "http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas";
inline constexpr std::string_view CHART_URI = "http://schemas.openxmlformats.org/drawingml/2006/chart";
// Starts with a space so that it can be inserted directly behind a tag name or another attribute.
inline constexpr std::string_view CONTENT_NAMESPACES =
    " xmlns:wps='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'"
    " xmlns:wpg='http://schemas.microsoft.com/office/word/2010/wordprocessingGroup'"
    " xmlns:wpc='http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas'";
// The eight bytes of the PNG signature and ten digits, 18 bytes in all. There is no image data
// behind the signature, so it suits tests that carry the bytes along but not code that decodes
// them. It must hold no zero byte, since the view's length is taken up to the first one.
inline constexpr std::string_view PNG_BYTES = "\x89PNG\r\n\x1a\n0123456789";
inline constexpr std::string_view HYPERLINK_REL =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
// Target of rIdLink, which GraphicPackage adds as External, so it names no part of the package.
inline constexpr std::string_view LINK_TARGET = "https://example.com/linked";

// A drawing: inline, or anchored at 1000 by 2000 twips from the page; 2 by 1 inches.
inline std::string Drawing(bool anchored, std::string_view uri, std::string_view content) {
    std::string xml = "<w:drawing>";
    // With simplePos set to 1 the position comes from the wp:simplePos element: 635000 EMU / 635
    // is 1000 twips, and 1270000 / 635 is 2000.
    xml.append(anchored ? "<wp:anchor simplePos='1' relativeHeight='5' behindDoc='1' layoutInCell='1'>"
                          "<wp:simplePos x='635000' y='1270000'/>"
                        : "<wp:inline>");
    // The docPr id is 1 for every drawing, so a story with several of them has root objects that
    // share an id; tests tell them apart by order or by the ids of their children.
    xml.append("<wp:extent cx='1828800' cy='914400'/><wp:docPr id='1' name='Drawing 1'/>");
    xml.append(anchored ? "<wp:wrapSquare wrapText='bothSides'/>" : "");
    xml.append("<a:graphic><a:graphicData uri='").append(uri).append("'>").append(content);
    xml.append("</a:graphicData></a:graphic>");
    return xml.append(anchored ? "</wp:anchor></w:drawing>" : "</wp:inline></w:drawing>");
}

// Takes bare values and supplies the quotes itself, unlike GroupTransform, which takes whole
// attributes. Nothing is escaped, so a value must not contain a quote.
inline std::string Transform(std::string_view x, std::string_view y, std::string_view cx, std::string_view cy) {
    std::string xml = "<a:xfrm><a:off x='";
    xml.append(x).append("' y='").append(y).append("'/><a:ext cx='").append(cx).append("' cy='").append(cy);
    return xml.append("'/></a:xfrm>");
}

// The prefix is used for the spPr element alone, which allows a picture whose properties stand in
// another namespace; all other elements stay in pic. An empty transform leaves the a:xfrm element
// out. The embed id resolves only in a package that has the rIdPic relationship.
inline std::string Picture(std::string_view prefix, int id, std::string_view xfrm = {}) {
    std::string xml = "<pic:pic><pic:nvPicPr><pic:cNvPr id='";
    xml.append(std::to_string(id)).append("' name='Picture ").append(std::to_string(id)).append("'/>");
    xml.append("<pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed='rIdPic'/></pic:blipFill>");
    xml.append("<").append(prefix).append(":spPr>").append(xfrm).append("<a:prstGeom prst='rect'/></");
    return xml.append(prefix).append(":spPr></pic:pic>");
}

// Always a red fill and a blue line of 25400 EMU, which is 2 points, so a test can tell fill and
// line apart by colour. The extra content goes between spPr and bodyPr.
inline std::string Shape(int id, std::string_view xfrm, std::string_view extra = {}) {
    std::string xml = "<wps:wsp><wps:cNvPr id='";
    xml.append(std::to_string(id)).append("' name='Shape ").append(std::to_string(id)).append("'/>");
    xml.append("<wps:cNvSpPr/><wps:spPr>").append(xfrm).append("<a:prstGeom prst='rect'/>");
    xml.append("<a:solidFill><a:srgbClr val='FF0000'/></a:solidFill><a:ln w='25400'><a:solidFill>");
    xml.append("<a:srgbClr val='0000FF'/></a:solidFill></a:ln></wps:spPr>").append(extra);
    return xml.append("<wps:bodyPr numCol='20'/></wps:wsp>");
}

// Each argument is the complete attribute text of one element, such as "x='0' y='0'". The ratio of
// ext to chExt is the scale of the children: equal extents leave them at their size.
inline std::string GroupTransform(std::string_view off, std::string_view ext, std::string_view chOff,
                                  std::string_view chExt) {
    std::string xml = "<wpg:grpSpPr><a:xfrm><a:off ";
    xml.append(off).append("/><a:ext ").append(ext).append("/><a:chOff ").append(chOff).append("/><a:chExt ");
    return xml.append(chExt).append("/></a:xfrm></wpg:grpSpPr>");
}

// The run content in a document that declares the content namespaces, with one PNG picture.
inline flt::test::CDocxBuilder GraphicPackage(std::string_view runContent) {
    // The declarations are inserted before the first '>', so the XML has to begin with the root's
    // start tag; anything ahead of it would receive them instead.
    std::string xml = RunXml(runContent);
    xml.insert(xml.find('>'), CONTENT_NAMESPACES);
    flt::test::CDocxBuilder package = flt::test::CDocxBuilder::WithDocument(xml);
    package.AddPart("word/media/image1.png", PNG_BYTES).AddOverride("/word/media/image1.png", "image/png");
    package.AddRelationship(DOCUMENT, "rIdPic", IMAGE_REL, "media/image1.png");
    package.AddRelationship(DOCUMENT, "rIdLink", HYPERLINK_REL, LINK_TARGET, "External");
    return package;
}

// Parses in its constructor, so a test can look at the results at once. Apart from that it only
// forwards to the shape harness, and the references it hands out are valid as long as it lives.
class CGraphicHarness {
public:
    explicit CGraphicHarness(std::string_view runContent)
        : m_harness(GraphicPackage(runContent), InlineObjects::placed) {
        m_harness.Parse();
    }

    CShapeTree& Tree() { return m_harness.Tree(); }
    CFakeShapeStory& Story() { return m_harness.story; }
    std::vector<std::shared_ptr<CFObj>>& Placed() { return m_harness.placement.placed; }
    const ZipPackage& Zip() const { return m_harness.Zip(); }

private:
    CShapeHarness m_harness;
};

// Copies by length rather than up to a terminator, so zero bytes inside the blob are kept.
inline std::string Blob(const CFObj& record) {
    return std::string(reinterpret_cast<const char*>(record.blob.Data()), record.blob.Size());
}

}  // namespace flt::imp::test
