// Canvases through the whole road: the host's frame of a canvas holds its outline, the package's
// extent does not, so a canvas keeps its size and place however often it goes round.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "export/export_run.h"
#include "support/docx_builder.h"
#include "support/package_import.h"

namespace flt::test {
namespace {

// Document writes its root element by hand, so each prefix used in the test's xml has to be
// declared here.
constexpr std::string_view NAMESPACES =
    " xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'"
    " xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'"
    " xmlns:wp='http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing'"
    " xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main'"
    " xmlns:wps='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'"
    " xmlns:wpc='http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas'";

// A canvas with a 2 pt outline, 3 by 2 inches, with one red shape.
std::string Canvas(std::string_view outline) {
    std::string xml =
        "<a:graphic><a:graphicData uri='http://schemas.microsoft.com/office/word/2010/"
        "wordprocessingCanvas'><wpc:wpc><wpc:bg><a:solidFill><a:srgbClr val='FFFF00'/></a:solidFill>"
        "</wpc:bg>";
    // The outline goes between the background and the shapes, the order the canvas schema asks
    // for. It may be empty, which gives a canvas without `wpc:whole`.
    xml.append(outline);
    xml.append(
        "<wps:wsp><wps:cNvPr id='7' name='Inner'/><wps:cNvSpPr/><wps:spPr><a:xfrm><a:off x='91440' y='45720'/>"
        "<a:ext cx='914400' cy='457200'/></a:xfrm><a:prstGeom prst='rect'/><a:solidFill><a:srgbClr val='FF0000'/>"
        "</a:solidFill></wps:spPr><wps:bodyPr/></wps:wsp></wpc:wpc></a:graphicData></a:graphic>");
    return xml;
}

// Two canvases with the same outline: a floating one of 3 by 2 inches, placed 720 twips across and
// 360 down, and an inline one half that size. All offsets and extents are multiples of 635 EMU, so
// turning them into twips and back loses nothing.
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

// A failed import is recorded but doesn't stop here, as ASSERT can't be used in a function that
// returns a value. The caller's check of the export code ends the test.
std::vector<uint8_t> Import(std::span<const uint8_t> package) {
    const ImportedPackage imported = ImportFromMemory(package);
    EXPECT_EQ(imported.code, 0) << "import";
    return imported.document.Bytes();
}

// A view into the package's archive, without a copy, so the package has to outlive the span.
std::span<const uint8_t> Bytes(const ExportedPackage& package) {
    return {reinterpret_cast<const uint8_t*>(package.archive.data()), package.archive.size()};
}

// The offsets and extents of the part's drawings, in document order.
std::vector<std::string> Frames(const std::string& part) {
    std::vector<std::string> frames;
    // One pass for each tag puts all offsets before all extents, whichever drawing they belong to.
    for (std::string_view tag : {"<wp:posOffset>", "<wp:extent "}) {
        for (size_t at = part.find(tag); at != std::string::npos; at = part.find(tag, at + 1)) {
            // The search for the end starts one character on, to step over the tag's own bracket.
            // An offset is cut at its closing tag, an extent at the next tag or line break.
            frames.push_back(part.substr(at, part.find_first_of("<\n\t", at + 1) - at));
        }
    }
    return frames;
}

TEST(CanvasRoundTripTest, AnOutlinedCanvasKeepsItsSizeAndPlace) {
    // A painted outline of 25400 EMU, which is 2 pt, then one of the same width without fill, then
    // none. The expected frames are the same for all three.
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
        const std::vector<std::string> expected{"<wp:posOffset>457200", "<wp:posOffset>228600",
                                                "<wp:extent cx=\"2743200\" cy=\"1828800\"/>",
                                                "<wp:extent cx=\"1371600\" cy=\"914400\"/>"};
        EXPECT_EQ(frames, expected);
        // The second trip starts from the first one's output. A canvas that grew by its outline on
        // each import would differ here at the latest.
        const ExportedPackage second = ExportToMemory(Import(Bytes(first)));
        ASSERT_EQ(second.code, 0);
        EXPECT_EQ(Frames(second.Part("word/document.xml")), expected);
    }
}

}  // namespace
}  // namespace flt::test
