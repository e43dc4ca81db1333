// Text boxes through the whole road: a package with a floating text box in the body and an
// inline one in a header is imported, the host document exported, and the exported package
// imported and exported again. Each time the boxes must come back as text boxes whose own text,
// run formatting and list paragraph survive.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "export/export_run.h"
#include "qv_dox/filter.h"
#include "support/docx_builder.h"
#include "support/package_import.h"

namespace flt::test {
namespace {

// Goes straight behind the name of a root element, hence the leading blank. The tag is left open,
// so a caller can add declarations of its own before the closing bracket, as the picture test
// does.
constexpr std::string_view NAMESPACES =
    " xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'"
    " xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'"
    " xmlns:v='urn:schemas-microsoft-com:vml' xmlns:o='urn:schemas-microsoft-com:office:office'"
    " xmlns:wp='http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing'"
    " xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main'"
    " xmlns:wps='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'";

// The list behind the second paragraph of the body's box: that paragraph names numId 1, which
// leads to abstractNum 0 and its decimal level 0.
constexpr std::string_view NUMBERING =
    "<w:numbering xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'>"
    "<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:start w:val='1'/><w:numFmt w:val='decimal'/>"
    "<w:lvlText w:val='%1.'/><w:pPr><w:ind w:left='720' w:hanging='360'/></w:pPr></w:lvl></w:abstractNum>"
    "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num></w:numbering>";

std::string BodyXml() {
    std::string xml = "<w:document";
    xml.append(NAMESPACES).append("><w:body><w:p><w:r><w:t>Body text</w:t></w:r>");
    // The absolute position makes this box float. Its two paragraphs carry one property each, bold
    // on a run and a list on a paragraph, so that a loss of either can be told apart.
    xml.append(
        "<w:r><w:pict><v:shape style='position:absolute;margin-left:36pt;margin-top:18pt;width:200pt;height:90pt'"
        " fillcolor='#FFFF00'><v:textbox><w:txbxContent>"
        "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Bold words</w:t></w:r></w:p>"
        "<w:p><w:pPr><w:numPr><w:ilvl w:val='0'/><w:numId w:val='1'/></w:numPr></w:pPr><w:r><w:t>Listed item</w:t>"
        "</w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>");
    // The id rIdH has to match the relationship that SourcePackage adds for the header part;
    // without it the header box would not belong to the section.
    xml.append(
        "<w:sectPr><w:headerReference w:type='default' r:id='rIdH'/><w:pgSz w:w='12240' w:h='15840'/>"
        "</w:sectPr></w:body></w:document>");
    return xml;
}

std::string HeaderXml() {
    std::string xml = "<w:hdr";
    xml.append(NAMESPACES).append("><w:p><w:r><w:t>Head </w:t></w:r><w:r><w:drawing><wp:inline>");
    // The counterpart of the body's box in the other markup: DrawingML instead of VML, and inline
    // instead of floating. At 12700 EMU to the point, 1828800 by 457200 is 144 by 36 pt, given
    // both in the extent and in the shape's own transform.
    xml.append(
        "<wp:extent cx='1828800' cy='457200'/><wp:docPr id='5' name='Header box'/><a:graphic>"
        "<a:graphicData uri='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'><wps:wsp>"
        "<wps:cNvSpPr txBox='1'/><wps:spPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='1828800' cy='457200'/></a:xfrm>"
        "<a:prstGeom prst='rect'/></wps:spPr><wps:txbx><w:txbxContent><w:p><w:r><w:rPr><w:i/></w:rPr>"
        "<w:t>Header box text</w:t></w:r></w:p></w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp>"
        "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p></w:hdr>");
    return xml;
}

std::vector<uint8_t> SourcePackage() {
    // The header is reached through rIdH in the section properties. No markup names rIdN, as the
    // numbering part is found by the type of its relationship.
    return CDocxBuilder::WithDocument(BodyXml())
        .AddDocumentPart("numbering.xml", CT_NUMBERING, "numbering", "rIdN", NUMBERING)
        .AddDocumentPart("header1.xml", CT_HEADER, "header", "rIdH", HeaderXml())
        .Build();
}

// The host document the import makes of a package; empty when it fails.
std::vector<uint8_t> Import(std::span<const uint8_t> package) {
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A failed import is
    // recorded here and the caller still gets the bytes, so a caller that needs them has to check
    // for itself.
    const ImportedPackage imported = ImportFromMemory(package);
    EXPECT_EQ(imported.code, 0) << "import";
    return imported.document.Bytes();
}

// The text of the part's first text box: from its w:txbxContent to the end of it.
std::string FirstTextBox(const std::string& part) {
    // The opening tag is matched without its bracket, so attributes on it do no harm. The end is
    // the first closing tag of the part; were a box nested in a box, that would be the inner
    // one's, and the text would be cut short there. A part without a box gives an empty string, in
    // which the callers' searches then fail.
    const size_t start = part.find("<w:txbxContent");
    const size_t end = part.find("</w:txbxContent>");
    if (start == std::string::npos || end == std::string::npos || end < start) return {};
    return part.substr(start, end - start);
}

// The first exported part whose name begins with `prefix`, such as "word/header".
std::string FirstPart(const ExportedPackage& package, std::string_view prefix) {
    // First means first in the order of package.parts. When no name matches, the empty result
    // makes the searches of the callers fail instead of stopping them here.
    for (const auto& [name, text] : package.parts) {
        if (name.starts_with(prefix) && name.ends_with(".xml")) return text;
    }
    return {};
}

std::string HeaderPart(const ExportedPackage& package) { return FirstPart(package, "word/header"); }

// Checks one exported package, whether it came from the first or the second round. It has to
// return void for its ASSERT, which leaves only this function: the calling test goes on after a
// failed export code.
void ExpectBoxes(const ExportedPackage& package) {
    ASSERT_EQ(package.code, 0);
    const std::string& document = package.Part("word/document.xml");
    // Counted before the box is read, since FirstTextBox looks at the first box alone and would
    // hide a second copy of it.
    EXPECT_EQ(CountOf(document, "<w:txbxContent"), 1u) << document;
    const std::string body = FirstTextBox(document);
    EXPECT_NE(body.find("Bold words"), std::string::npos) << body;
    EXPECT_NE(body.find("<w:b/>"), std::string::npos) << body;
    EXPECT_NE(body.find("Listed item"), std::string::npos) << body;
    // Shows that the paragraph is still in a list, not which list or level it is in.
    EXPECT_NE(body.find("<w:numPr>"), std::string::npos) << body;
    EXPECT_NE(document.find("Body text"), std::string::npos);
    // Together with the line above this pins the body's text to the outside: present in the
    // document, absent from the box.
    EXPECT_EQ(CountOf(body, "Body text"), 0u) << "the body's text stays outside the box";

    // The header part is looked up by prefix, because the exporter chooses its number.
    const std::string header = HeaderPart(package);
    const std::string box = FirstTextBox(header);
    EXPECT_NE(box.find("Header box text"), std::string::npos) << header;
    EXPECT_NE(box.find("<w:i/>"), std::string::npos) << box;
    EXPECT_NE(header.find("Head "), std::string::npos);
}

TEST(FrameRoundTripTest, TextBoxesComeBackWithTheirTextFormattingAndList) {
    const std::vector<uint8_t> first = Import(SourcePackage());
    ASSERT_FALSE(first.empty());
    const ExportedPackage exported = ExportToMemory(first);
    ExpectBoxes(exported);

    // The second round reads what the exporter wrote instead of the handmade source, so it shows
    // that the importer understands the exporter's own form of both boxes.
    const std::vector<uint8_t> second = Import(exported.Bytes());
    ASSERT_FALSE(second.empty());
    ExpectBoxes(ExportToMemory(second));
}

// The style of the package's first VML shape: from its width to its top margin, where the frame's size and place
// stand.
std::string FrameStyle(const std::string& part) {
    // Looks for the exporter's spelling, in double quotes and with the width first. If the style
    // is missing, start is npos, the two searches behind it find nothing either, and the result is
    // empty. The semicolon after the top margin is left out of the result, so that margin must not
    // be the last entry of the style.
    const size_t start = part.find("style=\"width:");
    const size_t end = part.find(';', part.find("margin-top:", start));
    if (start == std::string::npos || end == std::string::npos) return {};
    return part.substr(start, end - start);
}

// A text box with a line keeps its size and place however often it goes round: the host's frame holds the
// line, the package's box does not. An odd line in twips (0.75 pt is 15) must not move the box by the twip that
// half of it leaves over.
TEST(FrameRoundTripTest, AStrokedTextBoxKeepsItsSizeAndPlace) {
    // In twips the lines are 40, 15 and 23. Half of the first is a whole 20, but half of the
    // others is 7.5 and 11.5, where rounding the two sides differently would move the box by a
    // twip.
    for (const char* weight : {"2pt", "0.75pt", "1.15pt"}) {
        SCOPED_TRACE(weight);
        std::string xml = "<w:document";
        xml.append(NAMESPACES)
            .append("><w:body><w:p><w:r><w:pict><v:shape strokeweight='")
            .append(weight)
            .append(
                "' style='position:absolute;margin-left:36pt;margin-top:18pt;width:200pt;height:90pt'><v:textbox>"
                "<w:txbxContent><w:p><w:r><w:t>Lined</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape>"
                "</w:pict></w:r></w:p></w:body></w:document>");
        const ExportedPackage first = ExportToMemory(Import(CDocxBuilder::WithDocument(xml).Build()));
        ASSERT_EQ(first.code, 0);
        const std::string style = FrameStyle(first.Part("word/document.xml"));
        // The source values unchanged: had the 2 pt line stayed in the size on the way out, the
        // width would no longer read 200pt.
        EXPECT_EQ(style, "style=\"width:200pt;height:90pt;position:absolute;margin-left:36pt;margin-top:18pt");
        const ExportedPackage second = ExportToMemory(Import(first.Bytes()));
        ASSERT_EQ(second.code, 0);
        // Compared with the first export, so an error that adds up from round to round shows here.
        EXPECT_EQ(FrameStyle(second.Part("word/document.xml")), style);
    }
}

// Frames behind the first cut of a long body stand where their anchors are: the inline box
// between the words around it, the floating one in its own paragraph, not at the start of
// their block. The character of a box placed into the first block moves the ranges behind it,
// and a range that ends just before the later box keeps it outside.
TEST(FrameRoundTripTest, FramesInALaterBlockOfALongBodyStayAtTheirAnchors) {
    std::string body = "<w:document";
    body.append(NAMESPACES).append("><w:body>");
    // This box stands in the very first paragraph, ahead of the filling. The character it takes up
    // in the host's text shifts the positions behind it, which the later bookmark and boxes depend
    // on.
    body.append(
        "<w:p><w:r><w:t>First</w:t></w:r><w:r><w:drawing><wp:inline><wp:extent cx='457200' cy='457200'/>"
        "<wp:docPr id='6' name='First box'/><a:graphic>"
        "<a:graphicData uri='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'><wps:wsp>"
        "<wps:cNvSpPr txBox='1'/><wps:spPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='457200' cy='457200'/></a:xfrm>"
        "<a:prstGeom prst='rect'/></wps:spPr><wps:txbx><w:txbxContent><w:p><w:r><w:t>First words</w:t></w:r>"
        "</w:p></w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:inline>"
        "</w:drawing></w:r></w:p>");
    // Fills the body with 30790 characters in 300 paragraphs: 27000 of padding, 3000 for the word
    // and its blank, and 790 digits. That puts what follows behind the first cut; with much less,
    // the test would still pass but prove nothing about later blocks.
    for (int i = 0; i < 300; ++i) {
        body.append("<w:p><w:r><w:t>Paragraph ").append(std::to_string(i)).append(std::string(90, 'x'));
        body.append("</w:t></w:r></w:p>");
    }
    // The bookmark covers the word in front of the box and ends right at it, which is the tightest
    // case: a range end moved by one character too many would take the box in.
    body.append(
        "<w:p><w:bookmarkStart w:id='1' w:name='Lead'/><w:r><w:t>Before</w:t></w:r><w:bookmarkEnd w:id='1'/>"
        "<w:r><w:drawing><wp:inline><wp:extent cx='914400' cy='457200'/>"
        "<wp:docPr id='7' name='Inline box'/><a:graphic>"
        "<a:graphicData uri='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'><wps:wsp>"
        "<wps:cNvSpPr txBox='1'/><wps:spPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='914400' cy='457200'/></a:xfrm>"
        "<a:prstGeom prst='rect'/></wps:spPr><wps:txbx><w:txbxContent><w:p><w:r><w:t>Inline words</w:t></w:r>"
        "</w:p></w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:inline>"
        "</w:drawing></w:r><w:r><w:t>After</w:t></w:r></w:p>");
    // A separate paragraph between the two boxes, so that a floating box put at the wrong anchor
    // ends up on the wrong side of this word.
    body.append("<w:p><w:r><w:t>Between</w:t></w:r></w:p>");
    body.append(
        "<w:p><w:r><w:t>Float here</w:t></w:r><w:r><w:pict><v:shape style='position:absolute;width:144pt;"
        "height:72pt'><v:textbox><w:txbxContent><w:p><w:r><w:t>Floating words</w:t></w:r></w:p>"
        "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>");
    body.append("<w:sectPr/></w:body></w:document>");

    FH_HOST_SETTINGS settings{};
    // Without this option the check of the bookmark's end below would have no range to rely on.
    settings.options = QV_OPT_BOOKMARK_RANGES;
    const std::vector<uint8_t> package = CDocxBuilder::WithDocument(body).Build();
    const ImportedPackage imported = ImportFromMemory(package, settings);
    ASSERT_EQ(imported.code, 0);
    const ExportedPackage exported = ExportToMemory(imported.document.Bytes());
    ASSERT_EQ(exported.code, 0);
    const std::string& document = exported.Part("word/document.xml");
    const size_t last = document.find("Paragraph 299");
    const size_t before = document.find("Before");
    const size_t inlineBox = document.find("Inline words");
    const size_t after = document.find("After");
    const size_t between = document.find("Between");
    const size_t floating = document.find("Floating words");
    const size_t floatHere = document.find("Float here");
    // These have to be asserted first: npos is the largest size_t, so a box that was lost would
    // pass as the right side of the comparisons below.
    ASSERT_NE(last, std::string::npos);
    ASSERT_NE(inlineBox, std::string::npos);
    ASSERT_NE(floating, std::string::npos);
    // Searched from the covered word on, so that an end tag standing before it is not taken. If
    // there is none, npos fails the comparison with the box.
    const size_t leadEnd = document.find("<w:bookmarkEnd", before);
    EXPECT_LT(before, leadEnd);
    EXPECT_LT(leadEnd, inlineBox);
    EXPECT_LT(inlineBox, after);
    EXPECT_LT(between, floating);
    // The source has the box behind these words, but the export writes it ahead of the text of its
    // paragraph. Being after the paragraph before and ahead of its own text places it in the right
    // paragraph.
    EXPECT_LT(floating, floatHere);
}

// A one-paragraph A4 document whose default footer holds `paragraphs`, imported and exported.
ExportedPackage RoundTripWithFooter(std::string_view paragraphs) {
    // The paragraphs are pasted in as they are, so they have to be well-formed and use only
    // prefixes that NAMESPACES declares. The id rIdF ties the section's footer reference to the
    // part added below.
    std::string footer = "<w:ftr";
    footer.append(NAMESPACES).append(">").append(paragraphs).append("</w:ftr>");
    std::string body = "<w:document";
    body.append(NAMESPACES)
        .append(
            "><w:body><w:p><w:r><w:t>Body text</w:t></w:r></w:p><w:sectPr><w:footerReference w:type='default'"
            " r:id='rIdF'/><w:pgSz w:w='11906' w:h='16838'/></w:sectPr></w:body></w:document>");
    const std::vector<uint8_t> package =
        CDocxBuilder::WithDocument(body).AddDocumentPart("footer1.xml", CT_FOOTER, "footer", "rIdF", footer).Build();
    // One round only. The export code is left to the caller, which has to check it before it reads
    // any part.
    return ExportToMemory(Import(package));
}

// A page number in a circle: the oval's story holds a field and no character besides its end,
// and the box must still come back with the field in it.
TEST(FrameRoundTripTest, AShapeWhoseTextIsOnlyAPageNumberKeepsIt) {
    // A complex field in its five steps: begin, instruction, separator, cached result and end. The
    // 1 is that cached result, not text of the box's own.
    const ExportedPackage exported = RoundTripWithFooter(
        "<w:p><w:r><w:pict><v:oval style='position:absolute;margin-left:400pt;margin-top:6pt;width:40pt;"
        "height:30pt' fillcolor='#7BA0CD' stroked='f'><v:textbox><w:txbxContent><w:p>"
        "<w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText xml:space='preserve'> PAGE </w:instrText>"
        "</w:r><w:r><w:fldChar w:fldCharType='separate'/></w:r><w:r><w:t>1</w:t></w:r>"
        "<w:r><w:fldChar w:fldCharType='end'/></w:r></w:p></w:txbxContent></v:textbox></v:oval></w:pict></w:r>"
        "</w:p>");
    ASSERT_EQ(exported.code, 0);
    const std::string footerPart = FirstPart(exported, "word/footer");
    // Looks for the instruction inside the box and not for the cached 1, which would also be there
    // if the field had been flattened to plain text.
    EXPECT_NE(FirstTextBox(footerPart).find(" PAGE "), std::string::npos) << footerPart;
}

// Footer boxes set against the page near its foot lie below half the page, which the host's
// footer cannot reach; they come back at their paragraph, with their text, instead of being lost.
TEST(FrameRoundTripTest, FooterBoxesNearTheFootOfThePageKeepTheirText) {
    // One box in each markup, both 760 pt below the top of the page: the VML one says so directly,
    // the drawing as 9652000 EMU over 12700. The page is 16838 twips or 841.9 pt high, so half of
    // it is about 421 pt and both lie well below.
    const ExportedPackage exported = RoundTripWithFooter(
        "<w:p><w:r><w:t>Footer line</w:t></w:r><w:r><w:pict><v:shape style='position:absolute;"
        "margin-left:300pt;margin-top:760pt;width:100pt;height:20pt;mso-position-vertical-relative:page'"
        " fillcolor='#FFFF99'><v:textbox><w:txbxContent><w:p><w:r><w:t>Vml foot box</w:t></w:r></w:p>"
        "</w:txbxContent></v:textbox></v:shape></w:pict></w:r><w:r><w:drawing><wp:anchor simplePos='0'"
        " relativeHeight='3' behindDoc='0' locked='0' layoutInCell='1' allowOverlap='1'><wp:simplePos x='0' y='0'/>"
        "<wp:positionH relativeFrom='margin'><wp:posOffset>635000</wp:posOffset></wp:positionH>"
        "<wp:positionV relativeFrom='page'><wp:posOffset>9652000</wp:posOffset></wp:positionV>"
        "<wp:extent cx='1270000' cy='317500'/><wp:wrapNone/><wp:docPr id='7' name='Foot box'/><a:graphic>"
        "<a:graphicData uri='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'><wps:wsp>"
        "<wps:cNvSpPr txBox='1'/><wps:spPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='1270000' cy='317500'/>"
        "</a:xfrm><a:prstGeom prst='rect'/></wps:spPr><wps:txbx><w:txbxContent><w:p><w:r>"
        "<w:t>Drawing foot box</w:t></w:r></w:p></w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp>"
        "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r></w:p>");
    ASSERT_EQ(exported.code, 0);
    const std::string footerPart = FirstPart(exported, "word/footer");
    // The texts are searched in the whole footer, so it is this count that shows both are still
    // boxes and were not turned into plain paragraphs.
    EXPECT_EQ(CountOf(footerPart, "<w:txbxContent"), 2u) << footerPart;
    EXPECT_NE(footerPart.find("Vml foot box"), std::string::npos) << footerPart;
    EXPECT_NE(footerPart.find("Drawing foot box"), std::string::npos) << footerPart;
    EXPECT_NE(footerPart.find("Footer line"), std::string::npos) << footerPart;
}

// With bookmark ranges kept, a text box's bookmarks live in its own document data; they must come
// back inside the box, each end after the text it covers, beside the body's own bookmark.
TEST(FrameRoundTripTest, RangeBookmarksInsideTextBoxesComeBackInThem) {
    // The box has text on both sides of its bookmark, so neither end falls together with an edge
    // of the box. The one in the header box starts at the very first character instead. The ids 1,
    // 2 and 3 differ across the parts.
    std::string body = "<w:document";
    body.append(NAMESPACES)
        .append(
            "><w:body><w:p><w:bookmarkStart w:id='1' w:name='Lead'/><w:r><w:t>Body text</w:t></w:r>"
            "<w:bookmarkEnd w:id='1'/><w:r><w:pict><v:shape style='position:absolute;width:144pt;height:72pt'>"
            "<v:textbox><w:txbxContent><w:p><w:r><w:t>Open </w:t></w:r><w:bookmarkStart w:id='2' w:name='Inner'/>"
            "<w:r><w:t>boxed words</w:t></w:r><w:bookmarkEnd w:id='2'/><w:r><w:t> close</w:t></w:r></w:p>"
            "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>"
            "<w:sectPr><w:headerReference w:type='default' r:id='rIdH'/></w:sectPr></w:body></w:document>");
    std::string header = "<w:hdr";
    header.append(NAMESPACES)
        .append(
            "><w:p><w:r><w:t>Head </w:t></w:r><w:r><w:pict><v:shape style='position:absolute;width:100pt;"
            "height:40pt'><v:textbox><w:txbxContent><w:p><w:bookmarkStart w:id='3' w:name='HeadMark'/>"
            "<w:r><w:t>Header words</w:t></w:r><w:bookmarkEnd w:id='3'/><w:r><w:t> tail</w:t></w:r></w:p>"
            "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p></w:hdr>");
    const std::vector<uint8_t> package =
        CDocxBuilder::WithDocument(body).AddDocumentPart("header1.xml", CT_HEADER, "header", "rIdH", header).Build();
    FH_HOST_SETTINGS settings{};
    settings.options = QV_OPT_BOOKMARK_RANGES;
    const ImportedPackage imported = ImportFromMemory(package, settings);
    ASSERT_EQ(imported.code, 0);
    const ExportedPackage exported = ExportToMemory(imported.document.Bytes());
    ASSERT_EQ(exported.code, 0);
    // The box's text is held by value because FirstTextBox returns a temporary; the views point at
    // literals and outlive the loop.
    struct Case {
        std::string part;
        std::string name;
        std::string_view covered;
        std::string_view after;
    };
    const std::string& document = exported.Part("word/document.xml");
    EXPECT_NE(document.find("w:name=\"Lead\""), std::string::npos) << document;
    for (const Case& c : {Case{FirstTextBox(document), "Inner", "boxed words", " close"},
                          Case{FirstTextBox(HeaderPart(exported)), "HeadMark", "Header words", " tail"}}) {
        const size_t start = c.part.find("w:name=\"" + c.name + "\"");
        const size_t covered = c.part.find(c.covered);
        // An end tag carries an id and no name, so the first end behind the start is taken for its
        // partner. That works because each box holds a single bookmark.
        const size_t end = c.part.find("<w:bookmarkEnd", start);
        const size_t after = c.part.find(c.after);
        ASSERT_NE(start, std::string::npos) << c.part;
        ASSERT_NE(covered, std::string::npos) << c.part;
        ASSERT_NE(after, std::string::npos) << c.part;
        EXPECT_LT(start, covered) << c.name;
        EXPECT_LT(covered, end) << c.name;
        // Also catches a missing end: npos passes the comparison above but is not less than the
        // position of the text after it.
        EXPECT_LT(end, after) << c.name;
    }
}

// A text box inside a text box, floating, inside a group or inline: the word processor holds no box
// in a box, so the inner one's text comes back in the outer box after the outer one's own, and stays
// there on the next round.
TEST(FrameRoundTripTest, ATextBoxInsideATextBoxKeepsItsText) {
    // Only the tail of a box: it closes a textbox, shape, pict and run that it does not open. The
    // two strings below supply the heads and differ in the style alone, where leaving out the
    // absolute position makes the box inline.
    const std::string inner =
        "<w:txbxContent><w:p><w:r><w:t>Inner words</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict>"
        "</w:r>";
    const std::string floatingInner =
        "<w:r><w:pict><v:shape style='position:absolute;margin-left:20pt;margin-top:10pt;width:100pt;height:40pt'>"
        "<v:textbox>" +
        inner;
    const std::string inlineInner = "<w:r><w:pict><v:shape style='width:100pt;height:40pt'><v:textbox>" + inner;
    // The content goes into the paragraph of the outer words, behind their run, so it has to
    // consist of whole runs.
    const auto outerBox = [](std::string_view style, const std::string& content) {
        std::string xml = "<v:shape style='";
        xml.append(style).append("'><v:textbox><w:txbxContent><w:p><w:r><w:t>Outer words</w:t></w:r>");
        return xml.append(content).append("</w:p></w:txbxContent></v:textbox></v:shape>");
    };
    constexpr std::string_view PAGE_BOX = "position:absolute;margin-left:36pt;margin-top:18pt;width:250pt;height:150pt";
    // The coordinate space of 250 by 150 equals the group's size in points, so the child's numbers
    // without a unit map one to one and the grouped box is as large as the ungrouped ones.
    const std::string grouped = "<v:group style='" + std::string(PAGE_BOX) + "' coordsize='250,150'>" +
                                outerBox("position:absolute;left:0;top:0;width:250;height:150", floatingInner) +
                                "</v:group>";
    struct Case {
        const char* form;
        std::string pict;
    };
    for (const Case& c : {Case{"floating", outerBox(PAGE_BOX, floatingInner)}, Case{"in a group", grouped},
                          Case{"inline", outerBox(PAGE_BOX, inlineInner)}}) {
        SCOPED_TRACE(c.form);
        std::string xml = "<w:document";
        xml.append(NAMESPACES).append("><w:body><w:p><w:r><w:t>Body text</w:t></w:r><w:r><w:pict>");
        xml.append(c.pict).append("</w:pict></w:r></w:p></w:body></w:document>");
        std::vector<uint8_t> package = CDocxBuilder::WithDocument(xml).Build();
        // The first round starts from the nested source, the second from the exported archive,
        // where the inner box is already plain text of the outer one.
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            const ExportedPackage exported = ExportToMemory(Import(package));
            ASSERT_EQ(exported.code, 0);
            const std::string& document = exported.Part("word/document.xml");
            EXPECT_EQ(CountOf(document, "<w:txbxContent"), 1u) << document;
            const std::string box = FirstTextBox(document);
            const size_t outer = box.find("Outer words");
            const size_t innerText = box.find("Inner words");
            // Only the inner text needs the assertion. If the outer words were lost, their npos
            // would fail the comparison below by itself.
            ASSERT_NE(innerText, std::string::npos) << document;
            EXPECT_LT(outer, innerText) << box;
            package.assign(exported.archive.begin(), exported.archive.end());
        }
    }
}

// A floating picture in a text box: the word processor holds objects in a text box only in its lines,
// so the picture comes back as a drawing in the line of its paragraph, inside the box, with its part.
TEST(FrameRoundTripTest, AFloatingPictureInsideATextBoxComesBackInItsLine) {
    std::string xml = "<w:document";
    // The picture namespace is added here because NAMESPACES leaves it out; the bracket that
    // closes the root tag comes with it.
    xml.append(NAMESPACES).append(" xmlns:pic='http://schemas.openxmlformats.org/drawingml/2006/picture'>");
    xml.append(
        "<w:body><w:p><w:r><w:t>Body text</w:t></w:r><w:r><w:pict><v:shape style='position:absolute;width:250pt;"
        "height:150pt'><v:textbox><w:txbxContent><w:p><w:r><w:t>First line</w:t></w:r></w:p><w:p>"
        "<w:r><w:t>Picture line</w:t></w:r><w:r><w:drawing><wp:anchor distT='0' distB='0' distL='0' distR='0'"
        " simplePos='0' relativeHeight='2' behindDoc='0' locked='0' layoutInCell='1' allowOverlap='1'>"
        "<wp:simplePos x='0' y='0'/><wp:positionH relativeFrom='column'><wp:posOffset>0</wp:posOffset>"
        "</wp:positionH><wp:positionV relativeFrom='paragraph'><wp:posOffset>0</wp:posOffset></wp:positionV>"
        "<wp:extent cx='914400' cy='457200'/><wp:wrapSquare wrapText='bothSides'/><wp:docPr id='4' name='Boxed'/>"
        "<a:graphic><a:graphicData uri='http://schemas.openxmlformats.org/drawingml/2006/picture'><pic:pic>"
        "<pic:nvPicPr><pic:cNvPr id='4' name='Boxed'/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>"
        "<a:blip r:embed='rIdPic'/></pic:blipFill><pic:spPr><a:xfrm><a:off x='0' y='0'/>"
        "<a:ext cx='914400' cy='457200'/></a:xfrm><a:prstGeom prst='rect'/></pic:spPr></pic:pic></a:graphicData>"
        "</a:graphic></wp:anchor></w:drawing></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r>"
        "</w:p></w:body></w:document>");
    CDocxBuilder builder = CDocxBuilder::WithDocument(xml);
    // Only the PNG signature is real and ten digits follow, so the picture has no dimensions of
    // its own to read. The size expected below is the one in the markup.
    builder.AddPart("word/media/image1.png", "\x89PNG\r\n\x1a\n0123456789").AddDefault("png", CT_PNG);
    // The target is relative to the document's folder, so it leads to word/media/image1.png. The
    // id is the one the blip embeds.
    builder.AddRelationship("word/document.xml", "rIdPic",
                            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image",
                            "media/image1.png");
    std::vector<uint8_t> package = builder.Build();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const ExportedPackage exported = ExportToMemory(Import(package));
        ASSERT_EQ(exported.code, 0);
        const std::string& document = exported.Part("word/document.xml");
        const std::string box = FirstTextBox(document);
        // Searches backwards from the words to the start of their paragraph. A drawing behind that
        // point but ahead of the words is accepted too, as the place within the line is not fixed.
        const size_t line = box.rfind("<w:p>", box.find("Picture line"));
        const size_t drawing = box.find("<wp:inline");
        ASSERT_NE(drawing, std::string::npos) << document;
        EXPECT_GT(drawing, box.find("First line")) << box;
        EXPECT_GT(drawing, line) << "in the paragraph that anchored it";
        // Counted over the whole document, so a floating copy outside the box fails as well.
        EXPECT_EQ(CountOf(document, "<wp:anchor"), 0u) << document;
        EXPECT_NE(box.find("cx=\"914400\" cy=\"457200\""), std::string::npos) << box;
        // Any part in the media folder will do, since the exporter is free to name the picture
        // anew.
        bool media = false;
        for (const auto& [name, text] : exported.parts) media = media || name.starts_with("word/media/");
        EXPECT_TRUE(media) << "the picture keeps its part";
        package.assign(exported.archive.begin(), exported.archive.end());
    }
}

// A box that grows with its text, written without a height (VML) or with none (DrawingML), goes
// round with its text in a box of a height that holds it, and keeps that height the second time.
TEST(FrameRoundTripTest, ATextBoxWithoutHeightKeepsItsText) {
    constexpr std::string_view TEXT =
        "<w:txbxContent><w:p><w:r><w:t>Growing words</w:t></w:r></w:p><w:p><w:r><w:t>Second line</w:t></w:r></w:p>"
        "</w:txbxContent>";
    // The VML form: the height is auto, and the shape and its textbox both carry the fit flag.
    const std::string vml = std::string(
                                "<w:pict><v:shape o:spt='202' style='position:absolute;margin-left:36pt;"
                                "margin-top:18pt;width:200pt;height:auto;mso-fit-shape-to-text:t'>"
                                "<v:textbox style='mso-fit-shape-to-text:t'>")
                                .append(TEXT)
                                .append("</v:textbox></v:shape></w:pict>");
    // The same box in DrawingML: 2540000 EMU is 200 pt wide, the offsets 457200 and 228600 are 36
    // and 18 pt, and the height is 0 with spAutoFit. As the numbers agree, one set of expectations
    // serves both forms.
    const std::string drawing =
        std::string(
            "<w:drawing><wp:anchor distT='0' distB='0' distL='0' distR='0' simplePos='0' relativeHeight='2'"
            " behindDoc='0' locked='0' layoutInCell='1' allowOverlap='1'><wp:simplePos x='0' y='0'/>"
            "<wp:positionH relativeFrom='column'><wp:posOffset>457200</wp:posOffset></wp:positionH>"
            "<wp:positionV relativeFrom='paragraph'><wp:posOffset>228600</wp:posOffset></wp:positionV>"
            "<wp:extent cx='2540000' cy='0'/><wp:wrapNone/><wp:docPr id='4' name='Growing box'/><a:graphic>"
            "<a:graphicData uri='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'><wps:wsp>"
            "<wps:cNvSpPr txBox='1'/><wps:spPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='2540000' cy='0'/></a:xfrm>"
            "<a:prstGeom prst='rect'/></wps:spPr><wps:txbx>")
            .append(TEXT)
            .append(
                "</wps:txbx><wps:bodyPr><a:spAutoFit/></wps:bodyPr></wps:wsp></a:graphicData></a:graphic>"
                "</wp:anchor></w:drawing>");
    for (const std::string* box : {&vml, &drawing}) {
        // Ten characters are enough to tell the two forms apart in a failure message.
        SCOPED_TRACE(box->substr(0, 10));
        std::string xml = "<w:document";
        xml.append(NAMESPACES).append("><w:body><w:p><w:r><w:t>Anchor</w:t></w:r><w:r>");
        xml.append(*box).append("</w:r></w:p></w:body></w:document>");
        std::vector<uint8_t> package = CDocxBuilder::WithDocument(xml).Build();
        // Lives outside the rounds so that the second can be compared with the first, and starts
        // empty again for the other form.
        std::string firstStyle;
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            const ExportedPackage exported = ExportToMemory(Import(package));
            ASSERT_EQ(exported.code, 0);
            const std::string& document = exported.Part("word/document.xml");
            const std::string text = FirstTextBox(document);
            EXPECT_NE(text.find("Growing words"), std::string::npos) << document;
            EXPECT_NE(text.find("Second line"), std::string::npos) << document;
            const std::string style = FrameStyle(document);
            // The semicolon in front keeps a longer property name that ends in height from
            // matching. Its 8 characters are skipped below, and stod stops at the unit. The limit
            // is 2 * 15 + 7.2 = 37.2; just a lower bound, as the height itself comes from the
            // layout.
            const size_t height = style.find(";height:");
            ASSERT_NE(height, std::string::npos) << document;
            // Two 12 pt lines and the insets at the least.
            EXPECT_GE(std::stod(style.substr(height + 8)), 2 * 15 + 7.2) << style;
            EXPECT_NE(style.find(";margin-left:36pt;margin-top:18pt"), std::string::npos) << style;
            // In the first round the comparison below is with itself; it is the second that shows
            // the height found once is kept and does not grow again.
            if (round == 1) firstStyle = style;
            EXPECT_EQ(style, firstStyle);
            package.assign(exported.archive.begin(), exported.archive.end());
        }
    }
}

}  // namespace
}  // namespace flt::test
