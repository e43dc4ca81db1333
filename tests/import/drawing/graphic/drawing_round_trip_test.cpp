// Drawings through the whole road, import and export: what the host's frames hold and the
// package's drawings do not, and the order in which inline frames stand.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "export/export_run.h"
#include "support/docx_builder.h"
#include "support/package_import.h"

namespace flt::test {
namespace {

// The prefix wpg is not among these, so tests with a group declare it themselves.
constexpr std::string_view NAMESPACES =
    " xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'"
    " xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'"
    " xmlns:wp='http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing'"
    " xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main'"
    " xmlns:wps='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'"
    " xmlns:wpc='http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas'"
    " xmlns:pic='http://schemas.openxmlformats.org/drawingml/2006/picture'";

// Only the PNG signature is real, and the digits behind it are no image data. The text has no zero
// byte, so the view's length covers all of it.
constexpr std::string_view PNG_BYTES = "\x89PNG\r\n\x1a\n0123456789";

// A canvas with a 2 pt outline, 3 by 2 inches, with one red shape.
std::string Canvas(std::string_view outline) {
    std::string xml =
        "<a:graphic><a:graphicData uri='http://schemas.microsoft.com/office/word/2010/"
        "wordprocessingCanvas'><wpc:wpc><wpc:bg><a:solidFill><a:srgbClr val='FFFF00'/></a:solidFill>"
        "</wpc:bg>";
    // Stands between the background and the shapes, as the canvas schema orders them, and may be
    // empty.
    xml.append(outline);
    xml.append(
        "<wps:wsp><wps:cNvPr id='7' name='Inner'/><wps:cNvSpPr/><wps:spPr><a:xfrm><a:off x='91440' y='45720'/>"
        "<a:ext cx='914400' cy='457200'/></a:xfrm><a:prstGeom prst='rect'/><a:solidFill><a:srgbClr val='FF0000'/>"
        "</a:solidFill></wps:spPr><wps:bodyPr/></wps:wsp></wpc:wpc></a:graphicData></a:graphic>");
    return xml;
}

// The same outline goes round a floating and an inline canvas, so one trip checks both ways of
// placing. Only the anchor has offsets, which is why two offsets but two extents are expected
// back.
std::string Document(std::string_view outline) {
    std::string xml = "<w:document";
    xml.append(NAMESPACES).append("><w:body><w:p><w:r><w:t>Text</w:t></w:r><w:r><w:drawing>");
    xml.append(
        "<wp:anchor distT='0' distB='0' distL='114300' distR='114300' simplePos='0' relativeHeight='3' behindDoc='0'"
        " locked='0' layoutInCell='1' allowOverlap='1'><wp:simplePos x='0' y='0'/>"
        "<wp:positionH relativeFrom='column'><wp:posOffset>457200</wp:posOffset></wp:positionH>"
        "<wp:positionV relativeFrom='paragraph'><wp:posOffset>228600</wp:posOffset></wp:positionV>"
        "<wp:extent cx='2743200' cy='1828800'/><wp:wrapSquare wrapText='bothSides'/>"
        "<wp:docPr id='3' name='Floating canvas'/>");
    xml.append(Canvas(outline)).append("</wp:anchor></w:drawing></w:r></w:p><w:p><w:r><w:drawing><wp:inline>");
    xml.append("<wp:extent cx='1371600' cy='914400'/><wp:docPr id='4' name='Inline canvas'/>");
    xml.append(Canvas(outline)).append("</wp:inline></w:drawing></w:r></w:p></w:body></w:document>");
    return xml;
}

// Records a failed import and still returns the bytes. The export code checked by the callers then
// decides whether a test goes on.
std::vector<uint8_t> Import(std::span<const uint8_t> package) {
    const ImportedPackage imported = ImportFromMemory(package);
    EXPECT_EQ(imported.code, 0) << "import";
    return imported.document.Bytes();
}

// The offsets of the part's drawings, then their extents, each in document order.
std::vector<std::string> Frames(const std::string& part) {
    std::vector<std::string> frames;
    for (std::string_view tag : {"<wp:posOffset>", "<wp:extent "}) {
        // Starting again at + 1 finds the next tag, and npos ends the loop, so a part without
        // drawings gives an empty list.
        for (size_t at = part.find(tag); at != std::string::npos; at = part.find(tag, at + 1)) {
            // Cut at the next bracket, line break or tab behind the tag's own bracket:
            // "<wp:posOffset>457200" without its closing tag, but an extent with its "/>".
            frames.push_back(part.substr(at, part.find_first_of("<\n\t", at + 1) - at));
        }
    }
    return frames;
}

// The host's frame of a canvas holds its outline, the package's extent does not.
TEST(DrawingRoundTripTest, AnOutlinedCanvasKeepsItsSizeAndPlace) {
    const char* outlines[] = {
        "<wpc:whole><a:ln w='25400'><a:solidFill><a:srgbClr val='00AA00'/></a:solidFill></a:ln></wpc:whole>",
        "<wpc:whole><a:ln w='25400'><a:noFill/></a:ln></wpc:whole>",
        "",
    };
    for (const char* outline : outlines) {
        SCOPED_TRACE(outline);
        const std::vector<uint8_t> source = CDocxBuilder::WithDocument(Document(outline)).Build();
        const ExportedPackage first = ExportToMemory(Import(source));
        ASSERT_EQ(first.code, 0);
        const std::vector<std::string> frames = Frames(first.Part("word/document.xml"));
        // The values are those of Document, unchanged: the floating canvas's two offsets, then
        // both extents. A frame written with its outline would be 50800 EMU too wide, twice the
        // 25400 of the line.
        const std::vector<std::string> expected{"<wp:posOffset>457200", "<wp:posOffset>228600",
                                                "<wp:extent cx=\"2743200\" cy=\"1828800\"/>",
                                                "<wp:extent cx=\"1371600\" cy=\"914400\"/>"};
        EXPECT_EQ(frames, expected);
        // Feeds the first export back in, so an error that only appears or adds up on a repeated
        // trip is caught as well.
        const ExportedPackage second = ExportToMemory(Import(first.Bytes()));
        ASSERT_EQ(second.code, 0);
        EXPECT_EQ(Frames(second.Part("word/document.xml")), expected);
    }
}

// A text box, 1 by 0.5 inch, inline in the paragraph; `label` is its text.
std::string InlineTextBox(std::string_view label, std::string_view nonVisual) {
    // The shape's own `wps:spPr` is empty, so the box's size comes from `wp:extent` alone.
    // `nonVisual` is the whole `wps:cNvSpPr` element, and both arguments go into the xml as they
    // are, without escaping.
    std::string xml =
        "<w:r><w:drawing><wp:inline><wp:extent cx='914400' cy='457200'/><wp:docPr id='9' name='Box'/><a:graphic>"
        "<a:graphicData uri='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'><wps:wsp>";
    xml.append(nonVisual).append("<wps:spPr/><wps:txbx><w:txbxContent><w:p><w:r><w:t>").append(label);
    return xml.append(
        "</w:t></w:r></w:p></w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData>"
        "</a:graphic></wp:inline></w:drawing></w:r>");
}

// A text shape for use inside a group. It has no `wp:extent` of its own there, so it carries its
// size in a transform.
std::string TextShape(std::string_view label) {
    std::string xml =
        "<wps:wsp><wps:cNvSpPr/><wps:spPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='914400' cy='457200'/></a:xfrm>"
        "</wps:spPr><wps:txbx><w:txbxContent><w:p><w:r><w:t>";
    return xml.append(label).append("</w:t></w:r></w:p></w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp>");
}

// The picture's data is named by the relationship rIdPic, which RoundTrip adds to the package. Xml
// with this picture therefore has to go through RoundTrip.
std::string Picture(int id) {
    std::string xml = "<pic:pic><pic:nvPicPr><pic:cNvPr id='";
    xml.append(std::to_string(id)).append("' name='Picture'/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>");
    return xml.append(
        "<a:blip r:embed='rIdPic'/></pic:blipFill><pic:spPr><a:xfrm><a:off x='0' y='0'/>"
        "<a:ext cx='914400' cy='457200'/></a:xfrm></pic:spPr></pic:pic>");
}

// A floating picture 1 by 0.5 inch beside text, in a paragraph indented by 720 twips, on a page
// 12,240 wide with margins of 1,440 left and 1,800 right: text width 9,000. The wrap distances
// differ on each side.
std::string FloatingPicture(std::string_view anchorAttributes, std::string_view position, std::string_view wrap,
                            std::string_view graphicUri = "http://schemas.openxmlformats.org/drawingml/2006/picture",
                            const std::string& graphic = Picture(5)) {
    // `anchorAttributes` must start with a space, as it follows another attribute, and `position`
    // must hold the horizontal and then the vertical element. The wrap distances are 20 twips
    // above, 40 below, 180 left and 100 right, so a test can tell which side was used. The default
    // picture is a temporary that lives until the call's full expression ends, long enough for its
    // text to be copied.
    std::string xml = "<w:document";
    xml.append(NAMESPACES).append("><w:body><w:p><w:pPr><w:ind w:left='720'/></w:pPr><w:r><w:drawing>");
    xml.append("<wp:anchor distT='12700' distB='25400' distL='114300' distR='63500' simplePos='0'")
        .append(anchorAttributes)
        .append(" locked='0' layoutInCell='1' allowOverlap='1'><wp:simplePos x='0' y='0'/>")
        .append(position)
        .append("<wp:extent cx='914400' cy='457200'/>")
        .append(wrap)
        .append("<wp:docPr id='5' name='Floating picture'/><a:graphic><a:graphicData uri='")
        .append(graphicUri)
        .append("'>")
        .append(graphic)
        .append("</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r><w:r><w:t>Text</w:t></w:r></w:p>")
        .append(
            "<w:sectPr><w:pgSz w:w='12240' w:h='15840'/><w:pgMar w:top='1000' w:right='1800' w:bottom='1200'"
            " w:left='1440' w:header='720' w:footer='720' w:gutter='0'/></w:sectPr></w:body></w:document>");
    return xml;
}

// The document part after one import and export of `document` with its picture.
std::string RoundTrip(const std::string& document) {
    // The picture's part, its content type and its relationship are added for every document, also
    // for those without a picture, so all tests can share this helper.
    CDocxBuilder package = CDocxBuilder::WithDocument(document);
    package.AddPart("word/media/image1.png", PNG_BYTES).AddOverride("/word/media/image1.png", "image/png");
    package.AddRelationship("word/document.xml", "rIdPic",
                            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image",
                            "media/image1.png");
    const ExportedPackage exported = ExportToMemory(Import(package.Build()));
    // A failed export is only recorded here. The message of the caller's own check then shows the
    // document text that came out.
    EXPECT_EQ(exported.code, 0);
    return exported.Part("word/document.xml");
}

// Places along one axis, "H" or "V", given in twips and written in EMU: 400 twips become 254000.
// The axis goes into both the opening and the closing tag, so they match.
std::string Offset(std::string_view axis, std::string_view from, int64_t twips) {
    std::string xml = "<wp:position";
    xml.append(axis).append(" relativeFrom='").append(from).append("'><wp:posOffset>");
    return xml.append(std::to_string(twips * 635)).append("</wp:posOffset></wp:position").append(axis).append(">");
}

// The host places across from the column and down from the paragraph: a drawing placed against
// the page's side margins, a character or a line comes back at the same place from those.
TEST(DrawingRoundTripTest, AFloatingPictureKeepsItsPlaceAgainstMarginsCharacterAndLine) {
    struct Case {
        const char* name;
        std::string position;
        int64_t across;  // from the column, twips
        int64_t down;    // from the paragraph
    };
    const std::string paragraph = Offset("V", "paragraph", 400);
    // Worked out from the page of FloatingPicture. The left margin starts 1440 before the column,
    // so 500 in it is -940. The right margin starts 9000 after the column, so 300 in it is 9300.
    // Aligned right in the left margin, the picture's width of 1440 and its right wrap distance of
    // 100 give -1540. Centred in the right margin, half of the 360 left over gives 9180, with no
    // wrap distance counted. The character stands at the paragraph's indent of 720, so 400 from it
    // is 1120.
    const Case cases[] = {
        {"in the left margin", Offset("H", "leftMargin", 500) + paragraph, 500 - 1440, 400},
        {"in the right margin", Offset("H", "rightMargin", 300) + paragraph, 9000 + 300, 400},
        {"aligned to the left margin's right",
         "<wp:positionH relativeFrom='leftMargin'><wp:align>right</wp:align>"
         "</wp:positionH>" +
             paragraph,
         -1440 - 100, 400},
        {"centred in the right margin",
         "<wp:positionH relativeFrom='rightMargin'><wp:align>center</wp:align>"
         "</wp:positionH>" +
             paragraph,
         9000 + (1800 - 1440) / 2, 400},
        {"from the character", Offset("H", "character", 400) + paragraph, 720 + 400, 400},
        {"down from the line", Offset("H", "column", 600) + Offset("V", "line", 300), 600, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string document = RoundTrip(
            FloatingPicture(" relativeHeight='2' behindDoc='0'", c.position, "<wp:wrapSquare wrapText='bothSides'/>"));
        // Whatever the source was placed against, the export is expected to give plain offsets and
        // the extent untouched.
        const std::vector<std::string> expected{"<wp:posOffset>" + std::to_string(c.across * 635),
                                                "<wp:posOffset>" + std::to_string(c.down * 635),
                                                "<wp:extent cx=\"914400\" cy=\"457200\"/>"};
        EXPECT_EQ(Frames(document), expected) << document;
    }
}

constexpr std::string_view CANVAS_URI = "http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas";

// A canvas holding a picture 720 by 360 twips, 480 across and 200 down in it.
std::string CanvasWithPicture() {
    // The transform is in EMU: 304800 and 127000 are 480 and 200 twips, 457200 by 228600 is 720 by
    // 360. The picture is smaller than the canvas of 1440 by 720, so aligning the picture itself
    // would give a different place from aligning the canvas.
    return "<wpc:wpc><pic:pic><pic:nvPicPr><pic:cNvPr id='6' name='Picture'/><pic:cNvPicPr/></pic:nvPicPr>"
           "<pic:blipFill><a:blip r:embed='rIdPic'/></pic:blipFill><pic:spPr><a:xfrm><a:off x='304800' y='127000'/>"
           "<a:ext cx='457200' cy='228600'/></a:xfrm></pic:spPr></pic:pic></wpc:wpc>";
}

// A picture in an aligned canvas stays at its place in the canvas: the canvas's alignment places
// the canvas, 1440 by 720 twips, and the picture 480 across and 200 down in it.
TEST(DrawingRoundTripTest, APictureInAnAlignedCanvasKeepsItsPlaceInTheCanvas) {
    struct Case {
        const char* name;
        std::string position;
        int64_t across;  // the canvas's, from the column, twips
    };
    const std::string paragraph = Offset("V", "paragraph", 400);
    // Centred, the canvas has 9000 - 1440 to spare and takes half, 3780. At the page's right,
    // 12240 less the column's start at 1440, the canvas's width of 1440 and the right wrap
    // distance of 100 leaves 9260.
    const Case cases[] = {
        {"centred between the margins",
         "<wp:positionH relativeFrom='margin'><wp:align>center</wp:align></wp:positionH>" + paragraph,
         (9000 - 1440) / 2},
        {"at the page's right",
         "<wp:positionH relativeFrom='page'><wp:align>right</wp:align></wp:positionH>" + paragraph,
         12240 - 1440 - 1440 - 100},
        {"from the column", Offset("H", "column", 600) + paragraph, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string document =
            RoundTrip(FloatingPicture(" relativeHeight='2' behindDoc='0'", c.position,
                                      "<wp:wrapSquare wrapText='bothSides'/>", CANVAS_URI, CanvasWithPicture()));
        // The picture comes back as a drawing of its own with its own offsets. For the centred
        // canvas these are 3780 + 480 = 4260 across and 400 + 200 = 600 down. Frames lists the
        // canvas's pair first, then the picture's, then both extents.
        const std::vector<std::string> expected{"<wp:posOffset>" + std::to_string(c.across * 635),
                                                "<wp:posOffset>" + std::to_string(400 * 635),
                                                "<wp:posOffset>" + std::to_string((c.across + 480) * 635),
                                                "<wp:posOffset>" + std::to_string(600 * 635),
                                                "<wp:extent cx=\"914400\" cy=\"457200\"/>",
                                                "<wp:extent cx=\"457200\" cy=\"228600\"/>"};
        EXPECT_EQ(Frames(document), expected) << document;
    }
}

// In a table cell the cell places a canvas's picture as it places the canvas, whether the cell
// holds the canvas or not.
TEST(DrawingRoundTripTest, APictureInACanvasInATableCellKeepsItsPlaceInTheCanvas) {
    const std::string paragraph = Offset("V", "paragraph", 400);
    const std::string positions[] = {
        "<wp:positionH relativeFrom='margin'><wp:align>center</wp:align></wp:positionH>" + paragraph,
        Offset("H", "margin", 600) + paragraph,
    };
    for (const char* inCell : {"1", "0"}) {
        for (const std::string& position : positions) {
            SCOPED_TRACE(std::string(inCell) + position);
            std::string document =
                FloatingPicture(" relativeHeight='2' behindDoc='0'", position, "<wp:wrapSquare wrapText='bothSides'/>",
                                CANVAS_URI, CanvasWithPicture());
            // The 16 characters replaced are exactly layoutInCell='1', quotes included.
            document.replace(document.find("layoutInCell='1'"), 16, std::string("layoutInCell='") + inCell + "'");
            // The table is closed before the section properties and followed by an empty
            // paragraph.
            document.insert(document.find("<w:sectPr"), "</w:tc></w:tr></w:tbl><w:p/>");
            // Opens the table in front of the paragraph with the drawing, which so lands in the
            // second cell, 1500 twips into the row. The search text with its closing bracket
            // doesn't match `<w:pPr>`. An indent of 700 and a first column before the cell make
            // sure that cell, table and page margin start at different places.
            document.insert(document.find("<w:p>"),
                            "<w:tbl><w:tblPr><w:tblW w:w='5000' w:type='dxa'/><w:tblInd w:w='700' w:type='dxa'/>"
                            "</w:tblPr><w:tblGrid><w:gridCol w:w='1500'/><w:gridCol w:w='3500'/></w:tblGrid><w:tr>"
                            "<w:tc><w:tcPr><w:tcW w:w='1500' w:type='dxa'/></w:tcPr><w:p/></w:tc><w:tc><w:tcPr>"
                            "<w:tcW w:w='3500' w:type='dxa'/></w:tcPr>");
            const std::vector<std::string> frames = Frames(RoundTrip(document));
            // A drawing written with an alignment would have no `wp:posOffset`. The list would be
            // shorter and the indexes below would point at other values, so the test stops here in
            // that case.
            ASSERT_EQ(frames.size(), 6u) << "both placed by offset";
            // Takes the number behind the tag's bracket and turns EMU into twips. It is meant for
            // entries 0 to 3, the offsets; the extents behind them have no number there.
            const auto twips = [&](size_t i) { return std::stoll(frames[i].substr(frames[i].find('>') + 1)) / 635; };
            // Entries 0 and 1 are the canvas's offsets, 2 and 3 the picture's. Only the distances
            // between them are checked, so the test doesn't depend on where the cell puts the
            // canvas.
            EXPECT_EQ(twips(2) - twips(0), 480) << "across";
            EXPECT_EQ(twips(3) - twips(1), 200) << "down";
        }
    }
}

// The host keeps behind-text for objects the text flows round, and holds tight and through wraps
// as the square wrap round the frame, without their outline.
TEST(DrawingRoundTripTest, ABehindTextPictureStaysBehindWithItsWrap) {
    struct Case {
        const char* wrap;
        const char* written;
    };
    // The tight and through wraps come with a polygon and are expected back as a square wrap. The
    // other three are expected back as they were.
    const Case cases[] = {
        {"<wp:wrapTight wrapText='bothSides'><wp:wrapPolygon edited='0'><wp:start x='0' y='0'/>"
         "<wp:lineTo x='21600' y='0'/><wp:lineTo x='0' y='21600'/><wp:lineTo x='0' y='0'/></wp:wrapPolygon>"
         "</wp:wrapTight>",
         "<wp:wrapSquare wrapText=\"bothSides\"/>"},
        {"<wp:wrapThrough wrapText='bothSides'><wp:wrapPolygon edited='0'><wp:start x='0' y='0'/>"
         "<wp:lineTo x='21600' y='0'/><wp:lineTo x='0' y='0'/></wp:wrapPolygon></wp:wrapThrough>",
         "<wp:wrapSquare wrapText=\"bothSides\"/>"},
        {"<wp:wrapSquare wrapText='bothSides'/>", "<wp:wrapSquare wrapText=\"bothSides\"/>"},
        {"<wp:wrapTopAndBottom/>", "<wp:wrapTopAndBottom/>"},
        {"<wp:wrapNone/>", "<wp:wrapNone/>"},
    };
    const std::string position = Offset("H", "column", 600) + Offset("V", "paragraph", 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrap);
        std::string document = RoundTrip(FloatingPicture(" relativeHeight='2' behindDoc='1'", position, c.wrap));
        // Checked for every wrap, also for `wp:wrapNone`: being behind the text must not depend on
        // the kind of wrap.
        EXPECT_NE(document.find("behindDoc=\"1\""), std::string::npos) << document;
        EXPECT_NE(document.find(c.written), std::string::npos) << document;
        // The side distances have to survive even where the wrap became another one. They differ,
        // 114300 and 63500, so swapped sides would fail.
        EXPECT_NE(document.find("distL=\"114300\" distR=\"63500\""), std::string::npos) << document;
        // The same picture in front of the text. Without this half, an export that marked each
        // drawing as behind would pass.
        document = RoundTrip(FloatingPicture(" relativeHeight='2' behindDoc='0'", position, c.wrap));
        EXPECT_NE(document.find("behindDoc=\"0\""), std::string::npos) << "in front, " << document;
    }
}

// The pictures of a group behind the text stay behind it with the group's wrap.
TEST(DrawingRoundTripTest, TheObjectsOfABehindTextGroupStayBehind) {
    // The group's child space equals its frame, offset 0 and extent 914400 by 457200, so the
    // picture is neither scaled nor moved.
    const std::string group =
        "<wpg:wgp><wpg:cNvGrpSpPr/><wpg:grpSpPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='914400' cy='457200'/>"
        "<a:chOff x='0' y='0'/><a:chExt cx='914400' cy='457200'/></a:xfrm></wpg:grpSpPr>" +
        Picture(6) + "</wpg:wgp>";
    const std::string position = Offset("H", "column", 600) + Offset("V", "paragraph", 400);
    std::string source =
        FloatingPicture(" relativeHeight='2' behindDoc='1'", position, "<wp:wrapSquare wrapText='bothSides'/>",
                        "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup", group);
    // The first closing bracket of the source ends the root tag, so the missing wpg declaration
    // lands among the root's attributes.
    source.insert(source.find('>'), " xmlns:wpg='http://schemas.microsoft.com/office/word/2010/wordprocessingGroup'");
    const std::string document = RoundTrip(source);
    // Makes sure the group's picture was written at all, before the attributes of its drawing are
    // judged.
    ASSERT_NE(document.find("<pic:pic"), std::string::npos) << document;
    EXPECT_NE(document.find("behindDoc=\"1\""), std::string::npos) << document;
    EXPECT_NE(document.find("<wp:wrapSquare"), std::string::npos) << document;
}

// A text box behind the text comes back as a VML box below the text, where the text flows round
// it too.
TEST(DrawingRoundTripTest, ABehindTextBoxStaysBelowTheText) {
    const std::string box =
        "<wps:wsp><wps:cNvSpPr txBox='1'/><wps:spPr/><wps:txbx><w:txbxContent><w:p><w:r><w:t>Boxed</w:t></w:r>"
        "</w:p></w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp>";
    const std::string position = Offset("H", "column", 600) + Offset("V", "paragraph", 400);
    // Both wraps have to end below the text. The wrap alone must not decide the box's level.
    for (const char* wrap : {"<wp:wrapSquare wrapText='bothSides'/>", "<wp:wrapNone/>"}) {
        SCOPED_TRACE(wrap);
        const std::string document =
            RoundTrip(FloatingPicture(" relativeHeight='2' behindDoc='1'", position, wrap,
                                      "http://schemas.microsoft.com/office/word/2010/wordprocessingShape", box));
        const size_t z = document.find("z-index:");
        ASSERT_NE(z, std::string::npos) << document;
        // "z-index:" has 8 characters, so this is the first one of its value. A minus sign there
        // means a negative level, which in VML lies below the text.
        EXPECT_EQ(document[z + 8], '-') << document.substr(z, 20);
    }
}

// The group is 2880 by 720 twips, wide enough for two children side by side, with a child space of
// the same size so that nothing is scaled. The children given here all sit at offset 0, so their
// order in the xml is what tells them apart.
std::string InlineGroup(std::string_view children) {
    std::string xml =
        "<w:r><w:drawing><wp:inline><wp:extent cx='1828800' cy='457200'/><wp:docPr id='9' name='Group'/><a:graphic>"
        "<a:graphicData uri='http://schemas.microsoft.com/office/word/2010/wordprocessingGroup'><wpg:wgp>"
        "<wpg:cNvGrpSpPr/><wpg:grpSpPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='1828800' cy='457200'/>"
        "<a:chOff x='0' y='0'/><a:chExt cx='1828800' cy='457200'/></a:xfrm></wpg:grpSpPr>";
    return xml.append(children).append("</wpg:wgp></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>");
}

std::string InlineGroupOfTextShapes() { return InlineGroup(TextShape("First box") + TextShape("Second box")); }

// Inline text frames at one place in the text keep their order there, also among the pictures
// of an inline group.
TEST(DrawingRoundTripTest, InlineTextFramesAtOnePlaceKeepTheirOrder) {
    // Two boxes in runs of their own, then two as children of one group, then boxes and pictures
    // by turns in one group. In the last case a picture has to stay before each box, so the
    // pictures can't be gathered on one side.
    const std::string cases[] = {
        InlineTextBox("First box", "<wps:cNvSpPr txBox='1'/>") +
            InlineTextBox("Second box", "<wps:cNvSpPr txBox='1'/>"),
        InlineGroupOfTextShapes(),
        InlineGroup(Picture(4) + TextShape("First box") + Picture(5) + TextShape("Second box")),
    };
    for (const std::string& runs : cases) {
        SCOPED_TRACE(runs);
        std::string xml = "<w:document";
        // Declares wpg for all cases, also for the first, which has no group.
        xml.append(NAMESPACES)
            .append(" xmlns:wpg='http://schemas.microsoft.com/office/word/2010/wordprocessingGroup'><w:body><w:p>")
            .append("<w:r><w:t>Before</w:t></w:r>")
            .append(runs)
            .append("<w:r><w:t>After</w:t></w:r></w:p></w:body></w:document>");
        const std::string document = RoundTrip(xml);
        // Searching with the brackets finds the word only as the full text of an element, and not
        // inside a name or an attribute.
        const size_t before = document.find(">Before<");
        const size_t first = document.find(">First box<");
        const size_t second = document.find(">Second box<");
        const size_t after = document.find(">After<");
        const size_t picture = document.find("<pic:pic");
        // Only the case with pictures gets here. The order asked for is picture, first box,
        // picture, second box.
        if (picture != std::string::npos) {
            EXPECT_LT(picture, first) << "the group's first picture";
            // Continues one character behind the first match to find the second picture. Were
            // there none, npos, the largest value, would fail this comparison.
            EXPECT_LT(document.find("<pic:pic", picture + 1), second) << "its second";
            EXPECT_GT(document.find("<pic:pic", picture + 1), first);
        }
        // A missing box would give npos, which is greater than any position and could pass for a
        // box that stands late. Both boxes are therefore checked before their order.
        ASSERT_NE(first, std::string::npos) << document;
        ASSERT_NE(second, std::string::npos) << document;
        EXPECT_LT(before, first);
        EXPECT_LT(first, second);
        EXPECT_LT(second, after);
    }
}

// The docPr of each drawing of the part, in document order.
std::vector<std::string> DrawingProperties(const std::string& part) {
    std::vector<std::string> found;
    // The blank at the end of the tag keeps the search to elements of exactly this name that carry
    // attributes.
    for (size_t at = part.find("<wp:docPr "); at != std::string::npos; at = part.find("<wp:docPr ", at + 1)) {
        // Takes the tag up to and including its closing bracket, so attributes of the elements
        // behind it can't be mistaken for its own.
        found.push_back(part.substr(at, part.find('>', at) - at + 1));
    }
    return found;
}

// A shape or group the host keeps as a stored drawing stays hidden however often it goes round,
// floating or inline, whether its docPr or its anchor said so; a visible one stays visible.
TEST(DrawingRoundTripTest, AHiddenDrawingStaysHidden) {
    // Writes one floating drawing in a paragraph of its own. Both hidden arguments are attribute
    // text with a leading space, or empty, so the mark can be set on the anchor, on its docPr or
    // on neither.
    const auto anchored = [](std::string_view anchorHidden, std::string_view docPrHidden, std::string_view graphic) {
        std::string xml = "<w:p><w:r><w:drawing><wp:anchor distT='0' distB='0' distL='0' distR='0' simplePos='0'";
        xml.append(" relativeHeight='3' behindDoc='0' locked='0' layoutInCell='1' allowOverlap='1'")
            .append(anchorHidden)
            .append(
                "><wp:simplePos x='0' y='0'/><wp:positionH relativeFrom='column'><wp:posOffset>457200</wp:posOffset>"
                "</wp:positionH><wp:positionV relativeFrom='paragraph'><wp:posOffset>0</wp:posOffset></wp:positionV>"
                "<wp:extent cx='914400' cy='457200'/><wp:wrapNone/><wp:docPr id='3' name='Drawn'")
            .append(docPrHidden)
            .append("/>")
            .append(graphic);
        return xml.append("</wp:anchor></w:drawing></w:r></w:p>");
    };
    const std::string shape =
        "<a:graphic><a:graphicData uri='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'>"
        "<wps:wsp><wps:cNvSpPr/><wps:spPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='914400' cy='457200'/></a:xfrm>"
        "<a:prstGeom prst='rect'/><a:solidFill><a:srgbClr val='FF0000'/></a:solidFill></wps:spPr><wps:bodyPr/>"
        "</wps:wsp></a:graphicData></a:graphic>";
    // Declares wpg on the group itself, as the root made from NAMESPACES lacks it.
    const std::string group =
        "<a:graphic><a:graphicData uri='http://schemas.microsoft.com/office/word/2010/wordprocessingGroup'>"
        "<wpg:wgp xmlns:wpg='http://schemas.microsoft.com/office/word/2010/wordprocessingGroup'><wpg:cNvGrpSpPr/>"
        "<wpg:grpSpPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='914400' cy='457200'/><a:chOff x='0' y='0'/>"
        "<a:chExt cx='914400' cy='457200'/></a:xfrm></wpg:grpSpPr><wps:wsp><wps:cNvPr id='8' name='Inner'/>"
        "<wps:cNvSpPr/><wps:spPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='457200' cy='228600'/></a:xfrm>"
        "<a:prstGeom prst='ellipse'/><a:solidFill><a:srgbClr val='0000FF'/></a:solidFill></wps:spPr><wps:bodyPr/>"
        "</wps:wsp></wpg:wgp></a:graphicData></a:graphic>";
    std::string xml = "<w:document";
    xml.append(NAMESPACES).append("><w:body>");
    // Five drawings in this order: hidden by docPr, hidden by the anchor, visible, a group hidden
    // with the word true, and an inline one hidden by docPr. The table of expected values below
    // follows the same order, so the two must be changed together.
    xml.append(anchored("", " hidden='1'", shape));
    xml.append(anchored(" hidden='1'", "", shape));
    xml.append(anchored("", "", shape));
    xml.append(anchored("", " hidden='true'", group));
    xml.append(
           "<w:p><w:r><w:drawing><wp:inline><wp:extent cx='914400' cy='457200'/>"
           "<wp:docPr id='6' name='Inline' hidden='1'/>")
        .append(shape)
        .append("</wp:inline></w:drawing></w:r></w:p>");
    xml.append("</w:body></w:document>");
    std::vector<uint8_t> package = CDocxBuilder::WithDocument(xml).Build();
    // The second round imports what the first one exported, so a mark that is written but not read
    // back is noticed.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const ExportedPackage exported = ExportToMemory(Import(package));
        ASSERT_EQ(exported.code, 0);
        const std::vector<std::string> found = DrawingProperties(exported.Part("word/document.xml"));
        // Stops unless there are five entries, because the loop uses its index in a table of five.
        ASSERT_EQ(found.size(), 5u);
        const bool hidden[] = {true, true, false, true, true};
        for (size_t i = 0; i < found.size(); ++i) {
            // The export is expected to use one form, hidden="1" on the docPr, whether the source
            // said 1 or true and whether it stood on the docPr or the anchor. For the third
            // drawing the mark has to be absent.
            EXPECT_EQ(found[i].find(" hidden=\"1\"") != std::string::npos, hidden[i]) << found[i];
        }
        package.assign(exported.archive.begin(), exported.archive.end());
    }
}

}  // namespace
}  // namespace flt::test
