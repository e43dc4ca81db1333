// Pictures through the whole road: a package with an inline and an anchored picture is
// imported, the host document exported, and the exported package imported again. Both host
// documents must carry each picture as its record, the inline one as a short record behind its
// object character, the anchored one as a long record, with the picture's bytes unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../../../export/export_run.h"
#include "hostdoc/format/host_records.h"
#include "hostdoc/objects/object_records.h"
#include "hostdoc/reader/host_document.h"
#include "hostdoc/reader/text_block_cursor.h"
#include "qv_dox/filter.h"
#include "support/docx_builder.h"
#include "support/package_import.h"
#include "support/png_builder.h"

namespace flt::test {
namespace {

// A failed import is recorded as a non-fatal failure, since ASSERT_EQ cannot be used in a function
// that returns a value. The block comes back either way, so callers check its handle for null
// before they walk it.
CGlobalBlock Import(const std::vector<uint8_t>& package) {
    ImportedPackage imported = ImportFromMemory(package);
    EXPECT_EQ(imported.code, 0) << "import";
    // A member of a local is not moved implicitly on return, so the std::move is what hands the
    // block over to the caller.
    return std::move(imported.document);
}

// Exports without a file: the package is written into a global block that this function owns, and
// the result is a vector of its own. On an error code the vector is empty, which is what a caller
// tests before importing the package again.
std::vector<uint8_t> Export(QV_HGLOBAL document) {
    FH_HOST_SETTINGS settings{};
    CGlobalBlock package;
    const uint16_t code = QV_Export(document, QV_NO_FILE, package.Out(), &settings, nullptr);
    EXPECT_EQ(code, 0) << "export";
    return code == 0 ? package.Bytes() : std::vector<uint8_t>();
}

// The characters are counted in the text and the payloads are gathered from the record lists,
// independently of each other. A test that compares both therefore notices a character without its
// record, or a record without its character. The character count covers objects of every kind, the
// payloads pictures only.
struct OBJECTS_SEEN {
    size_t objectCharacters = 0;
    std::vector<std::vector<uint8_t>> shortPayloads;  // of pictures
    std::vector<std::vector<uint8_t>> longPayloads;
};

// Walks the text blocks of a host document and copies out what it finds, so the result outlives
// the document and cursor opened here. The results of opening and starting are not looked at;
// callers pass a handle they have found to be non-null.
OBJECTS_SEEN Objects(QV_HGLOBAL handle) {
    OBJECTS_SEEN seen;
    CHostDocument document;
    document.OpenHostDocument(handle);
    CTextBlockCursor cursor;
    // The header supplies both the first block and the number of blocks. The string lists are
    // skipped because the walk reads only text and object records.
    cursor.Start(document.Bytes(), document.Header().firstTextBlock, document.Header().textBlockCount,
                 StringListLoad::skip);
    // The cursor is advanced before each use of Current(), so the first pass through the loop
    // reads the first block and a document with no blocks reads none.
    while (cursor.BlocksLeft() != 0) {
        cursor.AdvanceTextBlock();
        const CTextBlockView& block = cursor.Current();
        // std::ranges::count returns a signed difference, hence the cast before it is added to the
        // unsigned total.
        seen.objectCharacters += static_cast<size_t>(std::ranges::count(block.Text(), HOST_OBJECT_CHARACTER));
        CHostRecordWalk<HostObjectRecord> shorts = block.ShortObjects();
        // Next() refills the same record and ends the loop by returning false; the payload is
        // copied inside the body, before the next call overwrites the record.
        for (HostObjectRecord record; shorts.Next(record);) {
            if (record.kind == OBJECT_PICTURE)
                seen.shortPayloads.emplace_back(record.payload.begin(), record.payload.end());
        }
        CHostRecordWalk<HostObjectRecord> longs = block.LongObjects();
        for (HostObjectRecord record; longs.Next(record);) {
            if (record.kind == OBJECT_PICTURE)
                seen.longPayloads.emplace_back(record.payload.begin(), record.payload.end());
        }
    }
    return seen;
}

// The payload may carry other data around the picture, so the picture is searched for as one
// unbroken run of bytes instead of compared with the whole. When nothing matches, the search
// returns an empty range at the payload's end.
bool Holds(const std::vector<uint8_t>& payload, const std::vector<uint8_t>& picture) {
    return std::ranges::search(payload, picture).begin() != payload.end();
}

// The document that `step` made holds the picture package's two pictures, each with the bytes of
// `png`: the inline one with its object character, and the anchored one.
void ExpectBothPictures(const char* step, const CGlobalBlock& document, const std::vector<uint8_t>& png) {
    SCOPED_TRACE(step);
    ASSERT_NE(document.Handle(), nullptr);
    const OBJECTS_SEEN seen = Objects(document.Handle());
    // The sizes are asserted, not merely expected, because the lines that follow index element 0.
    ASSERT_EQ(seen.shortPayloads.size(), 1U);
    // Two pictures but one character: the anchored picture must not leave an object character in
    // the text.
    EXPECT_EQ(seen.objectCharacters, 1U);
    EXPECT_TRUE(Holds(seen.shortPayloads[0], png));
    ASSERT_EQ(seen.longPayloads.size(), 1U);
    EXPECT_TRUE(Holds(seen.longPayloads[0], png));
}

// Builds the DrawingML picture that both the inline and the anchored drawing wrap. `id` is the
// relationship that leads to the image part. The size of 914400 by 457200 EMU is 1 by 0.5 inch, at
// 914400 EMU to the inch. The a, pic and r prefixes are not declared here, so the document's root
// has to declare them.
std::string PictureXml(std::string_view id, std::string_view name) {
    return std::string(
               "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
               "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"1\" name=\"") +
           std::string(name) + "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"" + std::string(id) +
           "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
           "<a:ext cx=\"914400\" cy=\"457200\"/></a:xfrm><a:prstGeom prst=\"rect\"/></pic:spPr></pic:pic>"
           "</a:graphicData></a:graphic>";
}

// The text is spliced in directly behind the root element's name, so it has to begin with a space,
// or the first attribute would run into the name.
constexpr std::string_view DRAWING_NAMESPACES =
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// Both drawings embed the same relationship, rIdPic, so a single image part has to serve two host
// records, and the test can look for the same bytes in each.
std::vector<uint8_t> PicturePackage(const std::vector<uint8_t>& png) {
    const std::string inlineDrawing =
        "<w:r><w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"457200\"/><wp:docPr id=\"1\" name=\"In\"/>" +
        PictureXml("rIdPic", "In") + "</wp:inline></w:drawing></w:r>";
    // The anchor places the picture 635000 EMU, which is 50 points, from the column and lets text
    // wrap around it. That makes it a floating picture, the counterpart of the inline one above.
    const std::string anchoredDrawing =
        "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"114300\" distR=\"114300\" simplePos=\"0\" "
        "relativeHeight=\"2\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
        "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"column\"><wp:posOffset>635000</wp:posOffset>"
        "</wp:positionH><wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset></wp:positionV>"
        "<wp:extent cx=\"914400\" cy=\"457200\"/><wp:wrapSquare wrapText=\"bothSides\"/>"
        "<wp:docPr id=\"2\" name=\"Out\"/>" +
        PictureXml("rIdPic", "Out") + "</wp:anchor></w:drawing></w:r>";
    // The inline picture stands between two text runs of the first paragraph. The anchored one
    // opens a second paragraph that has text of its own.
    std::string document =
        DocumentXml("<w:p><w:r><w:t>Before </w:t></w:r>" + inlineDrawing + "<w:r><w:t> after.</w:t></w:r></w:p><w:p>" +
                    anchoredDrawing + "<w:r><w:t>Anchored here.</w:t></w:r></w:p>");
    // The insertion point is just behind the 11 characters of the root element's name, so
    // DocumentXml has to write that name literally as searched for here.
    const size_t root = document.find("<w:document") + std::string_view("<w:document").size();
    document.insert(root, DRAWING_NAMESPACES);
    // Built from iterators, the string keeps the zero bytes of the PNG; built from a character
    // pointer it would end at the first of them.
    const std::string pngText(png.begin(), png.end());
    return CDocxBuilder::WithDocument(document)
        .AddDefault("png", CT_PNG)
        .AddPart("word/media/image1.png", pngText)
        .AddRelationship("word/document.xml", "rIdPic", TransitionalRelationship("image"), "media/image1.png")
        .Build();
}

TEST(ObjectRoad, PicturesKeepTheirBytesThereAndBack) {
    PngSpec spec;
    // The width matches the three samples in each of the two rows encoded below.
    spec.width = 3;
    const std::vector<uint8_t> png = EncodePng(spec, {{0x10, 0x20, 0x30}, {0x40, 0x50, 0x60}});
    const CGlobalBlock first = Import(PicturePackage(png));
    // An ASSERT inside a helper leaves only that helper. The wrapper turns such a failure into the
    // end of the test, so a document without its pictures is not exported.
    ASSERT_NO_FATAL_FAILURE(ExpectBothPictures("import", first, png));
    const std::vector<uint8_t> exported = Export(first.Handle());
    // Export() returns an empty vector on failure, and there is then nothing to import a second
    // time.
    ASSERT_FALSE(exported.empty());
    ExpectBothPictures("second import", Import(exported), png);
}

// A linked picture: the host keeps the link as a hyperlink field around the object character,
// and the export writes the field around the drawing again.
// Alternate content whose Choice requires VML is read as a w:pict would be, and its Fallback
// not at all.
TEST(ObjectRoad, AVmlChoiceIsReadInsteadOfItsFallback) {
    const std::vector<uint8_t> png = EncodePng(PngSpec{}, {{0x10, 0x20}, {0x30, 0x40}});
    // The shape stands directly in the Choice, with no w:pict around it. The Fallback holds only
    // text, so the object character and the short record expected below can come from nowhere but
    // the Choice.
    std::string document = DocumentXml(
        "<w:p><w:r><mc:AlternateContent><mc:Choice Requires=\"v\"><v:shape style=\"width:72pt;height:36pt\">"
        "<v:imagedata r:id=\"rIdPic\"/></v:shape></mc:Choice><mc:Fallback><w:t>fallback</w:t></mc:Fallback>"
        "</mc:AlternateContent></w:r></w:p>");
    const size_t root = document.find("<w:document") + std::string_view("<w:document").size();
    // This document holds no DrawingML, so it declares just the prefixes that its own markup uses.
    document.insert(root,
                    " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
                    " xmlns:v=\"urn:schemas-microsoft-com:vml\""
                    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"");
    const std::string pngText(png.begin(), png.end());
    const CGlobalBlock imported = Import(CDocxBuilder::WithDocument(document)
                                             .AddDefault("png", CT_PNG)
                                             .AddPart("word/media/image1.png", pngText)
                                             .AddRelationship("word/document.xml", "rIdPic",
                                                              TransitionalRelationship("image"), "media/image1.png")
                                             .Build());
    ASSERT_NE(imported.Handle(), nullptr);
    const OBJECTS_SEEN seen = Objects(imported.Handle());
    EXPECT_EQ(seen.objectCharacters, 1U);
    ASSERT_EQ(seen.shortPayloads.size(), 1U);
    EXPECT_TRUE(Holds(seen.shortPayloads[0], png));
}

// Follows a link from the drawing's properties to the exported field. The order of four positions
// in the XML shows that the field encloses the drawing and nothing of the text behind it.
TEST(ObjectRoad, AnInlinePictureLinkBecomesAHyperlinkAroundItsCharacter) {
    const std::vector<uint8_t> png = EncodePng(PngSpec{}, {{0x10, 0x20}, {0x30, 0x40}});
    std::string document = DocumentXml(
        "<w:p><w:r><w:t>See </w:t></w:r><w:r><w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"457200\"/>"
        "<wp:docPr id=\"1\" name=\"In\"><a:hlinkClick r:id=\"rIdLink\"/></wp:docPr>" +
        PictureXml("rIdPic", "In") + "</wp:inline></w:drawing></w:r><w:r><w:t> here.</w:t></w:r></w:p>");
    document.insert(document.find("<w:document") + std::string_view("<w:document").size(), DRAWING_NAMESPACES);
    // Two relationships start at the document part: the picture's leads to a part in the package,
    // while the link's is marked External and names an address, so no part is added for it.
    const std::vector<uint8_t> package =
        CDocxBuilder::WithDocument(document)
            .AddDefault("png", CT_PNG)
            .AddPart("word/media/image1.png", std::string(png.begin(), png.end()))
            .AddRelationship("word/document.xml", "rIdPic", TransitionalRelationship("image"), "media/image1.png")
            .AddRelationship("word/document.xml", "rIdLink", TransitionalRelationship("hyperlink"),
                             "http://example.com/target", "External")
            .Build();
    const CGlobalBlock imported = Import(package);
    ASSERT_NE(imported.Handle(), nullptr);
    EXPECT_EQ(Objects(imported.Handle()).shortPayloads.size(), 1U);

    const std::optional<std::map<std::string, std::string>> parts = ReadPackage(Export(imported.Handle()));
    ASSERT_TRUE(parts);
    // at() throws when the document part is missing, which GoogleTest reports as a failure. The
    // reference points into `parts`, so that map has to stay alive for the searches below.
    const std::string& xml = parts->at("word/document.xml");
    const size_t instruction = xml.find("HYPERLINK \"http://example.com/target\"");
    const size_t drawing = xml.find("<w:drawing>");
    // This finds the first field end, which is the right one because the paragraph's only field is
    // the link's.
    const size_t end = xml.find("w:fldCharType=\"end\"");
    ASSERT_NE(instruction, std::string::npos) << xml;
    ASSERT_NE(drawing, std::string::npos);
    EXPECT_LT(instruction, drawing);
    // A missing field end would give npos, the largest size_t. It would pass this comparison, but
    // not the later one that wants it to lie before the closing text.
    EXPECT_LT(drawing, end) << "the field ends after the picture";
    EXPECT_NE(xml.find(" here."), std::string::npos);
    EXPECT_LT(end, xml.find(" here.")) << "the text after it is outside the link";
}

// The objects of a document whose one paragraph holds `content` between two runs of text, with
// the picture part that rIdPic names.
OBJECTS_SEEN ObjectsOfParagraph(std::string_view content, std::string_view wordNamespace = W_NAMESPACE) {
    // Encodes one small picture for all callers; a test varies the markup around it and the
    // namespace bound to the w prefix, while the package stays the same.
    const std::vector<uint8_t> png = EncodePng(PngSpec{}, {{0x10, 0x20}, {0x30, 0x40}});
    std::string document =
        DocumentXml("<w:p><w:r><w:t>Before</w:t></w:r>" + std::string(content) + "<w:r><w:t>after</w:t></w:r></w:p>",
                    wordNamespace);
    // The drawing, compatibility and VML prefixes are all declared, so `content` may use any of
    // the picture forms without declarations of its own.
    document.insert(document.find("<w:document") + std::string_view("<w:document").size(),
                    std::string(DRAWING_NAMESPACES) +
                        " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
                        " xmlns:v=\"urn:schemas-microsoft-com:vml\"");
    const CGlobalBlock imported = Import(
        CDocxBuilder::WithDocument(document)
            .AddDefault("png", CT_PNG)
            .AddPart("word/media/image1.png", std::string(png.begin(), png.end()))
            .AddRelationship("word/document.xml", "rIdPic", TransitionalRelationship("image"), "media/image1.png")
            .Build());
    // On a null handle the result below is empty, and an empty result is just what the tests of
    // hidden pictures want to see. This expectation is what keeps a failed import from passing for
    // a hidden picture.
    EXPECT_NE(imported.Handle(), nullptr);
    return imported.Handle() != nullptr ? Objects(imported.Handle()) : OBJECTS_SEEN{};
}

constexpr std::string_view VML_PICTURE =
    "<v:shape style=\"width:72pt;height:36pt\"><v:imagedata r:id=\"rIdPic\"/></v:shape>";

// Hidden text shows no picture: neither a drawing, a VML picture, an object nor a VML Choice is
// read in a hidden run, in a field's instruction or in a result that the field hides. Each of
// them is read where the run is shown.
TEST(ObjectRoad, PicturesInHiddenTextAreLeftOut) {
    // A std::string is needed for the concatenations below, as a string literal and a string_view
    // cannot be joined with +.
    const std::string vml(VML_PICTURE);
    const std::string pictures[] = {
        "<w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"457200\"/><wp:docPr id=\"1\" name=\"In\"/>" +
            PictureXml("rIdPic", "In") + "</wp:inline></w:drawing>",
        "<w:pict>" + vml + "</w:pict>",
        "<w:object w:dxaOrig=\"1440\" w:dyaOrig=\"720\">" + vml + "</w:object>",
        "<mc:AlternateContent><mc:Choice Requires=\"v\">" + vml + "</mc:Choice></mc:AlternateContent>",
    };
    // Writes a complex field in its required order: begin, instruction, separate, result, end.
    // `beforeSeparate` still belongs to the instruction part, so a picture passed there stands
    // inside the instruction, and one passed as `result` stands in the field's result.
    const auto field = [](std::string_view instruction, std::string_view beforeSeparate, std::string_view result) {
        return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>" + std::string(instruction) +
               "</w:instrText></w:r>" + std::string(beforeSeparate) +
               "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" + std::string(result) +
               "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    };
    for (const std::string& picture : pictures) {
        SCOPED_TRACE(picture);
        const std::string run = "<w:r>" + picture + "</w:r>";
        // The control comes first: each form must yield a picture in a plain run. Otherwise the
        // zeros below could merely mean that the form is not read at all.
        const OBJECTS_SEEN shown = ObjectsOfParagraph(run);
        EXPECT_EQ(shown.objectCharacters, 1U);
        EXPECT_EQ(shown.shortPayloads.size(), 1U);
        // The three hiding places are a run with w:vanish, the instruction part of a REF field
        // whose result is other text, and the result of a SET field. With four picture forms this
        // makes twelve hidden cases.
        const std::string hidden[] = {
            "<w:r><w:rPr><w:vanish/></w:rPr>" + picture + "</w:r>",
            field("REF Mark", run, "<w:r><w:t>shown</w:t></w:r>"),
            field("SET Mark 1", "", run),
        };
        for (const std::string& place : hidden) {
            SCOPED_TRACE(place);
            const OBJECTS_SEEN seen = ObjectsOfParagraph(place);
            EXPECT_EQ(seen.objectCharacters, 0U);
            EXPECT_TRUE(seen.shortPayloads.empty());
            EXPECT_TRUE(seen.longPayloads.empty());
        }
    }
}

// VML belongs to the Transitional vocabulary: a w:pict of the Strict one is passed over, while
// a w:object there shows its picture.
TEST(ObjectRoad, AStrictPictHoldsNoPicture) {
    // The same markup is imported under both namespaces of the w prefix, so a different count can
    // come only from the vocabulary.
    const std::string vml(VML_PICTURE);
    EXPECT_EQ(ObjectsOfParagraph("<w:r><w:pict>" + vml + "</w:pict></w:r>", STRICT_W_NAMESPACE).objectCharacters, 0U);
    EXPECT_EQ(ObjectsOfParagraph("<w:r><w:object>" + vml + "</w:object></w:r>", STRICT_W_NAMESPACE).objectCharacters,
              1U);
    // Without the Strict namespace the same w:pict gives its picture, which shows that the zero
    // above is not caused by the markup.
    EXPECT_EQ(ObjectsOfParagraph("<w:r><w:pict>" + vml + "</w:pict></w:r>").objectCharacters, 1U);
}

}  // namespace
}  // namespace flt::test
