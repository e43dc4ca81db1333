// Objects of hand-built host blocks, exported whole and read back from the package: the parts
// they make, their relationships and the markup that shows them.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "../export_run.h"
#include "core/metafile/bitmap_metafile.h"
#include "hostdoc/objects/object_records.h"
#include "hostdoc/sections/section_format.h"
#include "platform/ole.h"
#include "support/compound_builder.h"
#include "support/host_block_builder.h"
#include "support/xml_text.h"

namespace flt::test {
namespace {

constexpr char DOCUMENT[] = "word/document.xml";
constexpr char DOCUMENT_RELS[] = "word/_rels/document.xml.rels";
// The record kinds used below. UNKNOWN_KIND is one the export does not handle. Text frames and the
// page frame appear in the tests as the plain numbers 0x8007 and 0x8008.
constexpr uint16_t PICTURE = 0x8000, OLE = 0x8001, CHART = 0x8009, DRAWING = 0x8011, UNKNOWN_KIND = 0x8042;
// Bytes in the metafile written where a picture or preview cannot be had. The tests know the
// placeholder by this size alone.
constexpr size_t PLACEHOLDER_SIZE = 58;

using test::BuildCompoundFile;
using test::CompObjStream;

// Package parts are held as strings, so expected bytes are turned into one before comparing. The
// range constructor keeps zero bytes, where a C string would end.
std::string Text(std::span<const uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// The picture part of a record: the sub-header, then the bytes.
Bytes EmbeddedPart(std::string_view extension, const Bytes& data, uint16_t extra = 0) {
    // The sub-header takes 26 bytes: the length field is at offset 4, the count of extra bytes at
    // 18 and the extension at 20. The length covers the whole part, so the 11 bytes of PNG give 26
    // + 0 + 11 = 37. Tests that damage a part write to offsets 4 and 18, so they depend on this
    // layout.
    CByteWriter out;
    out.U16(0).U16(220).U32(static_cast<uint32_t>(26 + extra + data.size())).U16(100).U16(0).U32(0);
    out.U16(0).U16(extra);
    // Exactly three bytes are written: a shorter extension is filled up with zeros and a longer
    // one is cut.
    for (size_t i = 0; i < 3; ++i) out.U8(i < extension.size() ? static_cast<uint8_t>(extension[i]) : 0);
    out.U8(0).U16(0).Zeros(extra).Append(data);
    return out.Take();
}

// The linked form: the ANSI name, then the UTF-16 name behind it (none when empty).
Bytes LinkedPart(std::string_view ansi, std::u16string_view wide) {
    // The tail is built first because the length field in front must already count it. The ANSI
    // name's length goes to offset 16, where `EmbeddedPart` writes 0, and the name starts at 24.
    // The wide length counts two bytes more than the characters: 2 * 5 + 2 = 12 for "a.png", and 0
    // when there is no wide name.
    CByteWriter tail;
    tail.U16(0).U32(1).U32(static_cast<uint32_t>(wide.empty() ? 0 : 2 * wide.size() + 2)).U32(0);
    if (!wide.empty()) tail.Text(wide);
    tail.Zeros(12);
    CByteWriter out;
    out.U16(0).U16(220).U32(static_cast<uint32_t>(24 + ansi.size() + tail.Size())).U16(100).U16(0).U32(0);
    out.U16(static_cast<uint16_t>(ansi.size())).U16(0).Zeros(4);
    out.Append(std::span(reinterpret_cast<const uint8_t*>(ansi.data()), ansi.size())).Append(tail.Get());
    return out.Take();
}

// 42 bytes stand in front of the storage: ten of fields, the ten letters of the class name without
// a terminator, and 22 more. For a storage of 9 bytes the first field holds 51 and the last one
// before the storage 9; sixteen zero bytes follow it. The name starts at offset 10, which a test
// below relies on when it spoils a letter.
Bytes OleItem(const Bytes& storage) {
    CByteWriter out;
    out.U32(static_cast<uint32_t>(storage.size() + 42)).U16(0xFFFF).U16(0).U16(10);
    out.Append(std::span(reinterpret_cast<const uint8_t*>("CQvobjItem"), 10));
    out.U16(0x0100).U16(0).U32(1).U32(1).U16(0).U32(1).U32(static_cast<uint32_t>(storage.size()));
    out.Append(storage).Zeros(16);
    return out.Take();
}

// Four 32-bit fields, 16 bytes in all, then the data, then the picture part with no gap. The
// data's length is therefore what locates the picture: for "<chart/>", 8 bytes long, it begins at
// 24.
Bytes Blob(const std::string& data, const Bytes& picture, uint32_t version = 100) {
    CByteWriter out;
    out.U32(version).U32(16).U32(static_cast<uint32_t>(data.size())).U32(0);
    out.Append(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size())).Append(picture);
    return out.Take();
}

// Width and height are in twips and the scale is in percent, applied to both directions alike.
FH_SHORT_OBJECT_HEADER Inline(uint16_t kind, uint16_t width = 1440, uint16_t height = 720, uint16_t scale = 100) {
    FH_SHORT_OBJECT_HEADER header{};
    header.kind = kind;
    header.scaleX = header.scaleY = scale;
    header.width = width;
    header.height = height;
    return header;
}

// Wrap 3 is the square wrap, text on both sides. Position, wrap distances and flags stay 0 unless
// a test sets them. The anchor is a text position in the object's own block.
FH_LONG_OBJECT_HEADER Floating(uint16_t kind, uint16_t anchor, int32_t zOrder = 0) {
    FH_LONG_OBJECT_HEADER header{};
    header.kind = kind;
    header.wrap = 3;
    header.anchor = anchor;
    header.width = 1440;
    header.height = 1440;
    header.scaleX = header.scaleY = 100;
    header.zOrder = zOrder;
    return header;
}

// A real signature and three arbitrary bytes. That is enough, because the export copies the bytes
// as they are and goes by the record's extension.
const Bytes PNG = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3};
const Bytes JPEG = {0xFF, 0xD8, 0xFF, 0xE0, 9, 9};

// Wraps a single block in an otherwise default document and exports it in memory.
ExportedPackage Export(const CHostBlockBuilder& block) {
    return ExportToMemory(CHostDocumentBuilder().Block(block.Build()).Build().bytes);
}

// The targets of the relationships of one type in a relationship part, in order.
std::vector<std::string> Targets(const std::string& rels, const std::string& type) {
    // Static, so the pattern is compiled once and not at each call.
    static const std::regex RELATIONSHIP(R"re(<Relationship [^>]*/>)re");
    std::vector<std::string> targets;
    for (auto it = std::sregex_iterator(rels.begin(), rels.end(), RELATIONSHIP); it != std::sregex_iterator(); ++it) {
        const std::string relationship = it->str();
        // The closing quote is part of the search, so a type whose name merely begins with the
        // wanted one does not match.
        if (relationship.find("/relationships/" + type + "\"") == std::string::npos) continue;
        std::smatch target;
        // The equals sign right after Target keeps TargetMode="External" from being taken for the
        // target.
        if (std::regex_search(relationship, target, std::regex(R"re(Target="([^"]*)")re"))) {
            std::string text = target[1];
            // External targets are marked in the text itself, so one comparison checks both the
            // target and its mode.
            if (relationship.find("TargetMode=\"External\"") != std::string::npos) text += " (external)";
            targets.push_back(text);
        }
    }
    return targets;
}

// Whatever is wrong with a picture record, the export succeeds and the object still gets one
// inline drawing with one media part: its own bytes, or the placeholder metafile. Each row runs in
// a package of its own, so the part is number 0001 throughout.
TEST(ObjectExport, PicturesBecomeMediaPartsWhoseBytesAreUnchanged) {
    struct Case {
        const char* what;
        Bytes part;
        std::string entry;  // the media part made; its bytes are `data`, or the placeholder
        Bytes data;
    };
    Bytes lengthBeyondPayload = EmbeddedPart("png", PNG);
    // Offset 4 is the part's length. The value lies so near the top of 32 bits that adding 16 to
    // it wraps round to 0, so a bounds check that adds before it compares would let it through.
    PutAt<uint32_t>(lengthBeyondPayload, 4, 0xFFFFFFF0);
    Bytes extraBeyondPart = EmbeddedPart("png", PNG);
    // Offset 18 is the count of extra bytes to skip; 65535 of them lead far past this 37-byte
    // part.
    PutAt<uint16_t>(extraBeyondPart, 18, 0xFFFF);
    const Case cases[] = {
        {"png", EmbeddedPart("png", PNG), "word/media/image0001.png", PNG},
        {"upper-case JPEG", EmbeddedPart("JPG", JPEG), "word/media/image0001.jpg", JPEG},
        {"extra bytes skipped", EmbeddedPart("png", PNG, 5), "word/media/image0001.png", PNG},
        {"unknown extension", EmbeddedPart("pct", PNG), "word/media/image0001.wmf", {}},
        {"no extension", EmbeddedPart("", PNG), "word/media/image0001.wmf", {}},
        {"no bytes", EmbeddedPart("png", {}), "word/media/image0001.wmf", {}},
        {"length beyond the payload", lengthBeyondPayload, "word/media/image0001.wmf", {}},
        {"extra bytes beyond the part", extraBeyondPart, "word/media/image0001.wmf", {}},
        {"no part at all", {}, "word/media/image0001.wmf", {}},
        {"linked placeholder name", LinkedPart("Unknown Format", u"Unknown Format"), "word/media/image0001.wmf", {}},
    };
    for (const Case& c : cases) {
        // U+0001 is the character that stands for an inline object; the n-th one in the text takes
        // the n-th short object record.
        const ExportedPackage package =
            Export(CHostBlockBuilder::Paragraphs(u"a\u0001b").ShortObject(Inline(PICTURE), c.part));
        ASSERT_EQ(package.code, 0) << c.what;
        ASSERT_TRUE(package.Has(c.entry)) << c.what;
        const std::string& bytes = package.Part(c.entry);
        // Empty data in a row means that the placeholder is expected.
        if (c.data.empty()) {
            EXPECT_EQ(bytes.size(), PLACEHOLDER_SIZE) << c.what;
        } else {
            EXPECT_EQ(bytes, Text(c.data)) << c.what;
        }
        // Targets are relative to the folder of the document part, so "word/media/image0001.png"
        // is reached as "media/image0001.png".
        const std::string target = c.entry.substr(std::string("word/").size());
        EXPECT_EQ(Targets(package.Part(DOCUMENT_RELS), "image"), std::vector<std::string>{target}) << c.what;
        const std::string& document = package.Part(DOCUMENT);
        EXPECT_EQ(CountOf(document, "<wp:inline "), 1U) << c.what;
        // The reference must be an embedded one in all rows, also for the linked record whose name
        // is just "Unknown Format".
        EXPECT_NE(document.find("<a:blip r:embed=\"rId"), std::string::npos) << c.what;
    }
}

// A picture the export cannot carry keeps its place, so the next object character gets its own.
TEST(ObjectExport, EveryObjectKeepsItsCharacter) {
    // Four characters and four records, the second of a kind that writes nothing. If it did not
    // use up its character, the PNG would move to the place after "x" and the last character would
    // have no object.
    const ExportedPackage package = Export(CHostBlockBuilder::Paragraphs(u"\u0001x\u0001y\u0001z\u0001")
                                               .ShortObject(Inline(PICTURE), EmbeddedPart("pct", PNG))
                                               .ShortObject(Inline(UNKNOWN_KIND), {})
                                               .ShortObject(Inline(PICTURE), EmbeddedPart("png", PNG))
                                               .ShortObject(Inline(PICTURE), EmbeddedPart("jpg", JPEG)));
    ASSERT_EQ(package.code, 0);
    const std::string& document = package.Part(DOCUMENT);
    std::string trace;
    // Finds run texts and drawing ids in document order. Group 1 is a text, group 2 an id, and
    // whichever matched tells which one it was. The space or bracket after "w:t" keeps out longer
    // names such as w:tab.
    static const std::regex TOKEN(R"re(<w:t[ >][^>]*>([^<]*)<|<wp:docPr id="(\d+)")re");
    for (auto it = std::sregex_iterator(document.begin(), document.end(), TOKEN); it != std::sregex_iterator(); ++it) {
        trace += (*it)[1].matched ? (*it)[1].str() : "#" + (*it)[2].str();
    }
    // Drawing ids count objects, so the unknown one leaves a gap at 2. Media parts are numbered as
    // they are made and run on without one, as the targets below show.
    EXPECT_EQ(trace, "#1xy#3z#4") << "the unknown kind writes nothing but keeps its character";
    EXPECT_EQ(Targets(package.Part(DOCUMENT_RELS), "image"),
              (std::vector<std::string>{"media/image0001.wmf", "media/image0002.png", "media/image0003.jpg"}));
}

TEST(ObjectExport, LinkedPicturesPointAtTheirFileAsNamed) {
    struct Case {
        const char* what;
        Bytes part;
        std::string target;
        // The last component of the path, unescaped: "c d.png", where the target has "c%20d.png".
        std::string shownName;
    };
    const Case cases[] = {
        {"bare name", LinkedPart("a.png", u"a.png"), "a.png (external)", "a.png"},
        // A relationship's target is a URI: its separators are slashes.
        {"drive path", LinkedPart("C:\\pics\\a.png", u"C:\\pics\\a.png"), "file:///C:/pics/a.png (external)",
         "a.png"},
        {"UNC path", LinkedPart("\\\\host\\share\\b.png", u"\\\\host\\share\\b.png"),
         "file://host/share/b.png (external)", "b.png"},
        {"relative path", LinkedPart("pics\\c d.png", u"pics\\c d.png"), "pics/c%20d.png (external)", "c d.png"},
        {"wide name beyond Latin-1", LinkedPart("?.png", u"\u0416\u00FC.png"), "\xD0\x96\xC3\xBC.png (external)",
         "\xD0\x96\xC3\xBC.png"},
        {"only the ANSI name", LinkedPart("b\xE9.png", u""), "b\xC3\xA9.png (external)", "b\xC3\xA9.png"},
    };
    for (const Case& c : cases) {
        const ExportedPackage package =
            Export(CHostBlockBuilder::Paragraphs(u"\u0001").ShortObject(Inline(PICTURE), c.part));
        ASSERT_EQ(package.code, 0) << c.what;
        EXPECT_EQ(Targets(package.Part(DOCUMENT_RELS), "image"), std::vector<std::string>{c.target}) << c.what;
        const std::string& document = package.Part(DOCUMENT);
        EXPECT_NE(document.find("<a:blip r:link=\"rId"), std::string::npos) << c.what;
        EXPECT_NE(document.find("<pic:cNvPr id=\"0\" name=\"" + c.shownName + "\""), std::string::npos) << c.what;
        // A linked picture must leave no media part behind, not even a placeholder.
        for (const auto& [name, _] : package.parts) EXPECT_EQ(name.find("word/media/"), std::string::npos) << c.what;
    }
}

TEST(ObjectExport, InlinePictureMarkup) {
    // The first picture is 1440 by 720 twips at 50 percent. At 635 EMU to the twip its width is
    // 720 * 635 = 457200 and its height 360 * 635 = 228600.
    FH_SHORT_OBJECT_HEADER header = Inline(PICTURE, 1440, 720, 50);
    // The flag that fixes the object in place; it comes out as noMove in the picture locks. The
    // second picture lacks it, so exactly one a:picLocks is expected.
    header.flags = 0x100;
    // The second picture is 40000 twips wide, more than a signed 16-bit number holds, and must
    // come out as 40000 * 635 = 25400000. Both object entries point at string 1, so the two
    // drawings ask for the same name.
    const ExportedPackage package = Export(CHostBlockBuilder::Paragraphs(u"\u0001\u0001")
                                               .ShortObject(header, EmbeddedPart("png", PNG))
                                               .ShortObject(Inline(PICTURE, 40000, 100), EmbeddedPart("png", PNG))
                                               .String(u"Picture 1")
                                               .ObjectEntry(FH_OBJECT_ENTRY{{}, 1, 0, {}})
                                               .ObjectEntry(FH_OBJECT_ENTRY{{}, 1, 0, {}}));
    ASSERT_EQ(package.code, 0);
    const std::string& document = package.Part(DOCUMENT);
    EXPECT_NE(document.find("<wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"), std::string::npos);
    EXPECT_NE(document.find("<wp:extent cx=\"457200\" cy=\"228600\"/>"), std::string::npos) << "scaled by half";
    EXPECT_NE(document.find("<wp:extent cx=\"25400000\" cy=\"63500\"/>"), std::string::npos) << "no 16-bit wrap";
    EXPECT_NE(document.find("<wp:docPr id=\"1\" name=\"Picture 1\"/>"), std::string::npos);
    // The name is already taken by the first drawing, so the second gets a prefix that keeps the
    // two apart.
    EXPECT_NE(document.find("<wp:docPr id=\"2\" name=\"_qv_id_1_Picture 1\"/>"), std::string::npos);
    EXPECT_NE(document.find("<pic:cNvPr id=\"0\" name=\"Image 1\"/>"), std::string::npos);
    EXPECT_NE(document.find("<a:picLocks noMove=\"1\"/>"), std::string::npos);
    EXPECT_EQ(CountOf(document, "<a:picLocks"), 1U);
}

// Three blobs: a chart with data and picture, a chart with a picture but no data, and a drawing
// with data but no picture. Just the first makes a custom XML part; the drawing's own data is not
// carried over.
TEST(ObjectExport, ChartsCarryTheirDataAsCustomXml) {
    const ExportedPackage package = Export(CHostBlockBuilder::Paragraphs(u"\u0001\u0001\u0001")
                                               .ShortObject(Inline(CHART), Blob("<chart/>", EmbeddedPart("png", PNG)))
                                               .ShortObject(Inline(CHART), Blob("", EmbeddedPart("png", PNG)))
                                               .ShortObject(Inline(DRAWING), Blob("<document/>", {}, 7)));
    ASSERT_EQ(package.code, 0);
    EXPECT_EQ(package.Part("customXML/chart0001.xml"), "<chart/>");
    // A chart with data names its picture after itself, with the chart's number. The other two
    // objects take the next numbers in the image series.
    EXPECT_EQ(package.Part("word/media/chart0001.png"), Text(PNG));
    EXPECT_TRUE(package.Has("word/media/image0001.png")) << "a chart without data is named as a picture";
    EXPECT_EQ(package.Part("word/media/image0002.wmf").size(), PLACEHOLDER_SIZE) << "a drawing without preview";
    // The target starts with a slash, since the part lies outside the word folder and is named
    // from the package root.
    EXPECT_EQ(Targets(package.Part(DOCUMENT_RELS), "customXml"), std::vector<std::string>{"/customXML/chart0001.xml"});
    const std::string& document = package.Part(DOCUMENT);
    EXPECT_NE(document.find("<qv19:NetControl qv19:val=\"chart\" r:id=\"rId"), std::string::npos) << document;
    // The 7 is the version given to the drawing's blob, passed through.
    EXPECT_NE(document.find("<qv19:NetControl qv23:val=\"drawing\" qv19:version=\"7\"/>"), std::string::npos);
    EXPECT_EQ(CountOf(document, "<a:extLst>"), 2U) << "a chart without data has no extension";
    // One content type entry for the one custom XML part.
    EXPECT_EQ(CountOf(package.Part("[Content_Types].xml"), "PartName=\"/customXML/chart0001.xml\""), 1U);
}

Bytes SectionRecord(const SectionFormatSource& source) {
    // The writer fills a buffer of fixed size, so the record's size is worked out before anything
    // is written.
    Bytes bytes(SectionFormatSize(source));
    CHostWriter writer(bytes);
    WriteSectionFormat(writer, source);
    return bytes;
}

// One OLE object in the header and three in the body, the last with a spoiled class name. Good
// ones keep their storage byte for byte and show a preview; the spoiled one becomes a line of text
// saying so.
TEST(ObjectExport, OleObjectsKeepTheirStorageAndDefineTheShapeTypeInEachPart) {
    const Bytes storage = {0xD0, 0xCF, 0x11, 0xE0, 1, 2, 3, 4, 5};
    Bytes unsignedItem = OleItem(storage);
    // The class name starts at offset 10, so this changes its third letter and the item is no
    // longer recognised. The sizes still fit, so it is the name alone that makes the object fail.
    unsignedItem[12] = 'X';
    SectionFormatSource section;
    // A4 in twips, 210 by 297 mm.
    section.fixed.pageWidth = 11906;
    section.fixed.pageHeight = 16838;
    section.fixed.flags = SECTION_EQUAL_COLUMNS;
    section.columns.count = 1;
    const BuiltBlock header =
        CHostBlockBuilder::Paragraphs(u"\u0001").ShortObject(Inline(OLE), OleItem(storage)).Build();
    section.stories[static_cast<size_t>(StoryKind::defaultHeader)].block = header.bytes;
    // Each object has a paragraph of its own. The first is 2000 by 1000 twips at 150 percent: the
    // original size is written unscaled, while the shape is 2000 * 1.5 / 20 = 150 points wide and
    // 75 high.
    const BuiltBlock body = CHostBlockBuilder::Paragraphs(u"\u0001\n\u0001\n\u0001")
                                .ShortObject(Inline(OLE, 2000, 1000, 150), OleItem(storage))
                                .ShortObject(Inline(OLE), OleItem(storage))
                                .ShortObject(Inline(OLE), unsignedItem)
                                .Build();
    const ExportedPackage package =
        ExportToMemory(CHostDocumentBuilder().Block(body).SectionFormat(SectionRecord(section)).Build().bytes);
    ASSERT_EQ(package.code, 0);
    // The header is collected first.
    for (const char* name : {"word/embeddings/OLEObject0001.bin", "word/embeddings/OLEObject0002.bin",
                             "word/embeddings/OLEObject0003.bin"}) {
        ASSERT_TRUE(package.Has(name)) << name;
        EXPECT_EQ(package.Part(name), Text(storage)) << name;
    }
    // Three good objects make three parts; the spoiled one must not use up a number or leave a
    // part.
    EXPECT_FALSE(package.Has("word/embeddings/OLEObject0004.bin"));
    // The nine bytes are no complete compound file, so there is no cached preview to read and the
    // placeholder stands in.
    EXPECT_EQ(package.Part("word/media/OLEImage0002.wmf").size(), PLACEHOLDER_SIZE);
    const std::string& document = package.Part(DOCUMENT);
    const std::string& headerPart = package.Part("word/header0001.xml");
    // A shape type can be referred to only within its own part, so the document and the header
    // each define it once, before the shapes that name it.
    EXPECT_EQ(CountOf(document, "<v:shapetype id=\"_x0000_t75\""), 1U);
    EXPECT_EQ(CountOf(headerPart, "<v:shapetype id=\"_x0000_t75\""), 1U);
    EXPECT_EQ(CountOf(document, "type=\"#_x0000_t75\""), 2U);
    EXPECT_NE(document.find("<w:object w:dxaOrig=\"2000\" w:dyaOrig=\"1000\">"), std::string::npos);
    EXPECT_NE(document.find("style=\"width:150pt;height:75pt;\""), std::string::npos) << document;
    EXPECT_EQ(CountOf(document, "<o:OLEObject Type=\"Embed\""), 2U);
    EXPECT_EQ(CountOf(document, ">Problem with OLE-object</w:t>"), 1U);
    EXPECT_EQ(Targets(package.Part(DOCUMENT_RELS), "oleObject"),
              (std::vector<std::string>{"embeddings/OLEObject0002.bin", "embeddings/OLEObject0003.bin"}));
    EXPECT_EQ(Targets(package.Part("word/_rels/header0001.xml.rels"), "oleObject"),
              std::vector<std::string>{"embeddings/OLEObject0001.bin"});
}

// A floating object keeps the wrap the host gives it; without w10:wrap a reader puts it in
// front of the text.
TEST(ObjectExport, FloatingOleObjectsKeepTheirWrap) {
    // Three OLE objects share one anchor and differ in their wrap. They are expected in the order
    // of the table, so the second loop can walk through the shapes and the rows together.
    const Bytes storage = {0xD0, 0xCF, 0x11, 0xE0, 1, 2, 3, 4, 5};
    const std::pair<uint16_t, const char*> cases[] = {{2, "topAndBottom"}, {3, "square"}, {1, "none"}};
    CHostBlockBuilder block = CHostBlockBuilder::Paragraphs(u"Text around");
    for (const auto& [wrap, name] : cases) {
        FH_LONG_OBJECT_HEADER header = Floating(OLE, 1);
        header.wrap = wrap;
        block.LongObject(header, OleItem(storage));
    }
    const ExportedPackage package = Export(block);
    ASSERT_EQ(package.code, 0);
    const std::string& document = package.Part(DOCUMENT);
    size_t at = 0;
    for (const auto& [wrap, name] : cases) {
        // Each search starts where the previous shape ended. The space after "shape" passes over
        // the v:shapetype definition.
        const size_t shape = document.find("<v:shape id=", at);
        ASSERT_NE(shape, std::string::npos) << name << "\n" << document;
        const size_t end = document.find("</v:shape>", shape);
        const size_t found = document.find("<w10:wrap type=\"" + std::string(name) + "\"/>", shape);
        // Checks that the element lies inside this shape. If there is none, the position is npos,
        // the largest value, and the comparison fails as it should.
        EXPECT_LT(found, end) << name << "\n" << document;
        at = end;
    }
    EXPECT_EQ(CountOf(document, "<w10:wrap "), 3U);
    EXPECT_EQ(CountOf(document, "<o:OLEObject Type=\"Embed\""), 3U);
}

// A storage's own cached preview and class name travel with its unchanged bytes; one that does
// not open keeps its bytes and gets the placeholder preview.
TEST(ObjectExport, OleObjectsShowTheirCachedPreview) {
    Bytes contents(700);
    for (size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<uint8_t>(i * 5);
    // The first stream name is U+0001 followed by "CompObj". It is split into two literals because
    // "C" is a hexadecimal digit and would otherwise be read as part of the escape.
    const Bytes bare = BuildCompoundFile({{u"\x0001"
                                           u"CompObj",
                                           CompObjStream("Drawing Object", "Qv.Drawing.1")},
                                          {u"Contents", contents}})
                           .bytes;
    // A real metafile: the system checks what it caches.
    DibImage image;
    image.width = 16;
    image.height = 8;
    image.bitsPerPixel = 8;
    image.colors = {0, 0xFFFFFF};
    // Eight rows of one byte per pixel, all of palette entry 1, which is white. Rows of a DIB are
    // padded to four bytes, so the length is worked out from the stride and not from the width.
    image.pixels = Bytes(static_cast<size_t>(DibStride(image.width, image.bitsPerPixel)) * 8, 1);
    platform::OlePreview preview;
    preview.metafile = *BitmapMetafile(image);
    preview.width = 2540;
    preview.height = 1270;
    // The system puts the metafile into the bare storage as its cached picture. The assertion
    // below guards the dereferences that follow.
    const std::optional<Bytes> storage = platform::CacheOlePreview(bare, preview);
    ASSERT_TRUE(storage);
    Bytes broken = *storage;
    // The first byte belongs to the compound file signature, so the storage no longer opens. The
    // rest stays as it was, which lets the test show that the bytes are kept even then.
    broken[0] ^= 0xFF;  // no compound file any more
    const ExportedPackage package = Export(CHostBlockBuilder::Paragraphs(u"\u0001\u0001")
                                               .ShortObject(Inline(OLE), OleItem(*storage))
                                               .ShortObject(Inline(OLE), OleItem(broken)));
    ASSERT_EQ(package.code, 0);
    EXPECT_EQ(package.Part("word/embeddings/OLEObject0001.bin"), Text(*storage));
    // The preview part is the cached metafile itself, byte for byte, not one drawn anew.
    EXPECT_EQ(package.Part("word/media/OLEImage0001.wmf"), Text(preview.metafile));
    EXPECT_EQ(package.Part("word/embeddings/OLEObject0002.bin"), Text(broken));
    EXPECT_EQ(package.Part("word/media/OLEImage0002.wmf").size(), PLACEHOLDER_SIZE);
    const std::string& document = package.Part(DOCUMENT);
    // The ProgID comes from the CompObj stream. The broken storage has none to read, so its
    // attribute is written empty.
    EXPECT_NE(document.find("ProgID=\"Qv.Drawing.1\""), std::string::npos);
    EXPECT_NE(document.find("ProgID=\"\""), std::string::npos);
}

// Floating objects go to the first paragraph of their own block that ends at or after their
// anchor, whatever an earlier block holds at the same position.
TEST(ObjectExport, FloatingObjectsStayInTheirBlock) {
    // The first paragraph takes four positions with its break, so anchor 6 falls into "two".
    // Anchor 9 lies past the eight characters of the text and is still expected in "two", the last
    // paragraph that has text.
    const BuiltBlock first = CHostBlockBuilder::Paragraphs(u"one\ntwo\n")
                                 .LongObject(Floating(PICTURE, 6), EmbeddedPart("png", PNG))
                                 .LongObject(Floating(PICTURE, 9), EmbeddedPart("png", PNG))
                                 .Build();
    // Anchor 8 falls into "four" and anchor 1 into "three". The first block has text at both
    // positions, so an anchor looked up across the whole document would put these objects there.
    const BuiltBlock second = CHostBlockBuilder::Paragraphs(u"three\nfour")
                                  .LongObject(Floating(PICTURE, 8), EmbeddedPart("png", PNG))
                                  .LongObject(Floating(PICTURE, 1), EmbeddedPart("png", PNG))
                                  .Build();
    const ExportedPackage package = ExportToMemory(CHostDocumentBuilder().Block(first).Block(second).Build().bytes);
    ASSERT_EQ(package.code, 0);
    const std::string& document = package.Part(DOCUMENT);
    std::string trace;
    static const std::regex TOKEN(R"re(<w:t[ >][^>]*>([^<]*)<|<wp:docPr id="(\d+)")re");
    for (auto it = std::sregex_iterator(document.begin(), document.end(), TOKEN); it != std::sregex_iterator(); ++it) {
        trace += (*it)[1].matched ? " " + (*it)[1].str() : " #" + (*it)[2].str();
    }
    // Ids follow the order of the records and the trace follows the text, which is why #4 comes
    // before #3.
    EXPECT_EQ(trace, " one #1 #2 two #4 three #3 four");
    EXPECT_EQ(CountOf(document, "<wp:anchor "), 4U);
    // No object here has a z-order, and this fixed height is used. The z-order test below expects
    // 0 for such an object when it stands beside others that have one.
    EXPECT_NE(document.find("relativeHeight=\"1000000\""), std::string::npos);
    EXPECT_NE(document.find("<wp:wrapSquare wrapText=\"bothSides\"/>"), std::string::npos);
}

// Each anchor's relative height and behind-the-text flag as "height/behind", in the part's order.
std::vector<std::string> RelativeHeights(const std::string& part) {
    // The pattern needs behindDoc right after relativeHeight, so it also depends on the order in
    // which the two attributes are written.
    std::vector<std::string> found;
    static const std::regex HEIGHT(R"re(relativeHeight="(\d+)" behindDoc="(\d)")re");
    for (auto it = std::sregex_iterator(part.begin(), part.end(), HEIGHT); it != std::sregex_iterator(); ++it) {
        found.push_back((*it)[1].str() + "/" + (*it)[2].str());
    }
    return found;
}

// Heights are ranks, not the z-orders themselves. Positives come first in rising order, then the
// negatives, and the n-th gets 0x0F000000 + n * 1024 - 1. So 1 is first (0x0F0003FF), 3 second
// (0x0F0007FF) and -2 third (0x0F000BFF), while 0 gets no rank. The result is listed in the order
// of the paragraph's objects: 3, -2, 0, 1.
TEST(ObjectExport, ZOrdersAreNumberedPositivesFirst) {
    CHostBlockBuilder block = CHostBlockBuilder::Paragraphs(u"x");
    for (const int32_t z : {3, -2, 0, 1}) block.LongObject(Floating(PICTURE, 1, z), EmbeddedPart("png", PNG));
    const ExportedPackage package = Export(block);
    ASSERT_EQ(package.code, 0);
    // 0x0F0007FF, 0x0F000BFF, none, 0x0F0003FF; behind the text exactly for the negative one.
    EXPECT_EQ(RelativeHeights(package.Part(DOCUMENT)),
              (std::vector<std::string>{"251660287/0", "251661311/1", "0/0", "251659263/0"}));
}

// A header's floating objects are numbered in a range of their own, positives first; a negative
// one lies behind the text.
TEST(ObjectExport, ZOrdersOfHeadersAreNumberedApartFromTheBody) {
    // In a header the n-th height is 0x0F000000 + n * 1024, without the body's minus one, so no
    // header height equals a body height. The 2 ranks first and the -1 second, although the -1
    // stands first in the part.
    CHostBlockBuilder header = CHostBlockBuilder::Paragraphs(u"h");
    header.LongObject(Floating(PICTURE, 1, -1), EmbeddedPart("png", PNG));
    header.LongObject(Floating(PICTURE, 1, 2), EmbeddedPart("png", PNG));
    const BuiltBlock headerBlock = header.Build();
    SectionFormatSource section;
    section.fixed.pageWidth = 11906;
    section.fixed.pageHeight = 16838;
    section.fixed.flags = SECTION_EQUAL_COLUMNS;
    section.columns.count = 1;
    section.stories[static_cast<size_t>(StoryKind::defaultHeader)].block = headerBlock.bytes;
    Bytes record(SectionFormatSize(section));
    CHostWriter writer(record);
    WriteSectionFormat(writer, section);
    CHostBlockBuilder body = CHostBlockBuilder::Paragraphs(u"b");
    body.LongObject(Floating(PICTURE, 1, 5), EmbeddedPart("png", PNG));
    const ExportedPackage package =
        ExportToMemory(CHostDocumentBuilder().Block(body.Build()).SectionFormat(record).Build().bytes);
    ASSERT_EQ(package.code, 0);
    // 0x0F000800 behind, 0x0F000400; the body's own range starts at 0x0F0003FF.
    EXPECT_EQ(RelativeHeights(package.Part("word/header0001.xml")),
              (std::vector<std::string>{"251660288/1", "251659264/0"}));
    // The body starts its own count: its single object is first there, whatever the header holds.
    EXPECT_EQ(RelativeHeights(package.Part(DOCUMENT)), (std::vector<std::string>{"251659263/0"}));
}

// A text frame's payload: a nested host document with the frame's insets, fill and border.
Bytes FramePayload(const BuiltBlock& story, uint16_t border, uint32_t fill) {
    // The frame's insets are the nested document's page margins: 144 and 72 twips become 7.2 and
    // 3.6 points. The fill is its page colour, with red in the lowest byte, so 0x0000FF is written
    // as #FF0000. The border must be set before `Build` is called on the data.
    CDocDataBuilder data;
    data.Margins(144, 72, 144, 72).PageColor(fill);
    data.Header().borderWidth = border;
    return CHostDocumentBuilder().Block(story).DocData(data.Build()).Build().bytes;
}

// VML style lengths carry their unit: a bare number there is read as pixels, which would put
// the text a thousand inches away from an object with any wrap distance.
// Each wrap distance goes to its own side, and the drawing's place moves off the left and top ones.
TEST(ObjectExport, FloatingPicturesKeepEachWrapDistanceAndKind) {
    // The three wrap kinds with the one element each must give; counting "<wp:wrap" below makes
    // sure no second one is written.
    const std::pair<uint16_t, const char*> kinds[] = {
        {HOST_WRAP_TOP_BOTTOM, "<wp:wrapTopAndBottom/>"},
        {HOST_WRAP_AROUND, "<wp:wrapSquare wrapText=\"bothSides\"/>"},
        {HOST_WRAP_NONE, "<wp:wrapNone/>"},
    };
    for (const auto& [wrap, element] : kinds) {
        FH_LONG_OBJECT_HEADER picture = Floating(PICTURE, 1);
        picture.wrap = wrap;
        picture.x = 1000;
        picture.y = 2000;
        // Four different values, so two sides that were swapped would show. At 635 EMU to the twip
        // they are 114300 left, 38100 top, 190500 right and 57150 bottom.
        picture.wrapDistance[0] = 180;  // left, top, right, bottom
        picture.wrapDistance[1] = 60;
        picture.wrapDistance[2] = 300;
        picture.wrapDistance[3] = 90;
        const ExportedPackage package =
            Export(CHostBlockBuilder::Paragraphs(u"Body").LongObject(picture, EmbeddedPart("png", PNG)));
        ASSERT_EQ(package.code, 0) << element;
        const std::string document = WithoutIndentation(package.Part(DOCUMENT));
        for (const char* distance : {"distT=\"38100\"", "distB=\"57150\"", "distL=\"114300\"", "distR=\"190500\""}) {
            EXPECT_NE(document.find(distance), std::string::npos) << distance << "\n" << document;
        }
        // The left distance is added to x: (1000 + 180) * 635 = 749300. Vertically the top
        // distance is added in the same way: (2000 + 60) * 635 = 1308100.
        EXPECT_NE(document.find("<wp:positionH relativeFrom=\"column\"><wp:posOffset>749300</wp:posOffset>"),
                  std::string::npos)
            << document;
        EXPECT_NE(document.find("<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>1308100</wp:posOffset>"),
                  std::string::npos)
            << document;
        EXPECT_NE(document.find(element), std::string::npos) << document;
        EXPECT_EQ(CountOf(document, "<wp:wrap"), 1U) << document;
    }
}

TEST(ObjectExport, WrapDistancesOfVmlShapesAreWrittenInPoints) {
    // The distances are those of the picture test, here in points at 20 twips each: 60 is 3pt, 300
    // is 15pt, 90 is 4.5pt and 180 is 9pt. A zero is written without a unit.
    const Bytes storage = {0xD0, 0xCF, 0x11, 0xE0, 1, 2, 3, 4, 5};
    FH_LONG_OBJECT_HEADER ole = Floating(OLE, 1);
    ole.wrapDistance[0] = 180;  // left, top, right, bottom
    ole.wrapDistance[1] = 60;
    ole.wrapDistance[2] = 300;
    ole.wrapDistance[3] = 90;
    FH_LONG_OBJECT_HEADER frame = Floating(0x8007, 1);
    frame.wrapDistance[0] = 40;
    frame.wrapDistance[2] = 0;
    const BuiltBlock story = CHostBlockBuilder::Paragraphs(u"In the frame").Build();
    const ExportedPackage package = Export(CHostBlockBuilder::Paragraphs(u"Text around")
                                               .LongObject(ole, OleItem(storage))
                                               .LongObject(frame, FramePayload(story, 0, HOST_COLOR_NO_BACKGROUND)));
    ASSERT_EQ(package.code, 0);
    const std::string& document = package.Part(DOCUMENT);
    EXPECT_NE(document.find("mso-wrap-distance-top:3pt;mso-wrap-distance-right:15pt;mso-wrap-distance-bottom:4.5pt;"
                            "mso-wrap-distance-left:9pt;\""),
              std::string::npos)
        << document;
    EXPECT_NE(document.find("mso-wrap-distance-right:0;mso-wrap-distance-left:2pt;\""), std::string::npos) << document;
}

// A frame's story brings its own objects, which must land in the text box and not in the body. The
// story has one object character but two inline records; the second, a frame without a payload,
// must not make the export fail.
TEST(ObjectExport, TextFramesWriteTheirStoryAndObjectsIntoATextBox) {
    const BuiltBlock story = CHostBlockBuilder::Paragraphs(u"Inside\u0001")
                                 .ShortObject(Inline(PICTURE), EmbeddedPart("png", PNG))
                                 .ShortObject(Inline(0x8007), {})
                                 .Build();
    // The border is 20 twips, so the box is 2860 by 1440 twips, or 143 by 72 points. Half the
    // border moves it: 700 + 10 gives 35.5 points from the left and 0 + 10 gives 0.5 from the top.
    // The stroke weight is in EMU, 20 * 635 = 12700.
    FH_LONG_OBJECT_HEADER framed = Floating(0x8007, 1);
    framed.width = 2880;
    framed.height = 1460;
    framed.x = 700;
    const ExportedPackage package = Export(CHostBlockBuilder::Paragraphs(u"Body\u0001")
                                               .LongObject(framed, FramePayload(story, 20, 0x0000FF))
                                               .ShortObject(Inline(PICTURE), EmbeddedPart("jpg", JPEG)));
    ASSERT_EQ(package.code, 0);
    const std::string& document = package.Part(DOCUMENT);
    const size_t box = document.find("<v:textbox inset=\"7.2pt,3.6pt,7.2pt,3.6pt\">");
    ASSERT_NE(box, std::string::npos) << document;
    const size_t inside = document.find(">Inside</w:t>");
    const size_t insideDrawing = document.find("<wp:inline ", inside);
    const size_t boxEnd = document.find("</v:textbox>");
    EXPECT_LT(box, inside);
    EXPECT_LT(insideDrawing, boxEnd) << "the frame's own picture is in its text box";
    EXPECT_LT(boxEnd, document.find(">Body</w:t>")) << "a floating object opens its paragraph";
    EXPECT_NE(document.find("fillcolor=\"#FF0000\" strokeweight=\"12700\" "
                            "style=\"width:143pt;height:72pt;position:absolute;margin-left:35.5pt;margin-top:0.5pt;"
                            "z-index:1;mso-wrap-distance-right:0;mso-wrap-distance-left:0;\""),
              std::string::npos)
        << "the border makes the box smaller and moves it by half";
    EXPECT_NE(document.find("<w10:wrap type=\"square\"/>"), std::string::npos);
    // Part numbers show the order of collecting and the targets the order of writing. The body's
    // JPEG is collected first and becomes image0001, but the floating frame opens the paragraph,
    // so its PNG is referred to first.
    EXPECT_EQ(Targets(package.Part(DOCUMENT_RELS), "image"),
              (std::vector<std::string>{"media/image0002.png", "media/image0001.jpg"}))
        << "a block's inline objects are collected before its floating ones, and written in story order";
    EXPECT_GT(document.find("<a:blip r:embed=\"rId", boxEnd), boxEnd);
}

// A frame's story holding a floating frame, an inline frame and a floating picture: the word processor holds no
// text box in a text box and objects there only in the lines, so both inner frames give their text after the
// frame's own, in block order, and the picture stands in the line of its paragraph.
TEST(ObjectExport, FramesAndFloatingObjectsInAFramesStoryStayInItsTextBox) {
    // The nested documents are built from the inside out, since each frame's payload is the
    // finished bytes of the story it holds. The deepest text sits three frames down.
    const BuiltBlock deepest = CHostBlockBuilder::Paragraphs(u"Deepest words").Build();
    const BuiltBlock floatingStory = CHostBlockBuilder::Paragraphs(u"Floating frame words")
                                         .LongObject(Floating(0x8007, 1), FramePayload(deepest, 0, 0x00FF00))
                                         .Build();
    const BuiltBlock inlineStory = CHostBlockBuilder::Paragraphs(u"Inline frame words").Build();
    const BuiltBlock story = CHostBlockBuilder::Paragraphs(u"Own words\u0001\nPicture line")
                                 .ShortObject(Inline(0x8007), FramePayload(inlineStory, 0, 0x0000FF))
                                 .LongObject(Floating(0x8007, 1), FramePayload(floatingStory, 0, 0x00FFFF))
                                 .LongObject(Floating(PICTURE, 12), EmbeddedPart("png", PNG))
                                 .Build();
    const ExportedPackage package =
        Export(CHostBlockBuilder::Paragraphs(u"Body").LongObject(Floating(0x8007, 1), FramePayload(story, 0, 0xFF)));
    ASSERT_EQ(package.code, 0);
    const std::string& document = package.Part(DOCUMENT);
    // One text box content for four nested frames: the inner ones give up their boxes and keep
    // their words.
    EXPECT_EQ(CountOf(document, "<w:txbxContent"), 1U) << document;
    const size_t own = document.find(">Own words</w:t>");
    const size_t line = document.find(">Picture line</w:t>");
    const size_t picture = document.find("<wp:inline ");
    const size_t inlineFrame = document.find(">Inline frame words</w:t>");
    const size_t floatingFrame = document.find(">Floating frame words</w:t>");
    const size_t deepestFrame = document.find(">Deepest words</w:t>");
    const size_t boxEnd = document.find("</w:txbxContent>");
    ASSERT_NE(picture, std::string::npos) << document;
    ASSERT_NE(inlineFrame, std::string::npos) << document;
    ASSERT_NE(floatingFrame, std::string::npos) << document;
    ASSERT_NE(deepestFrame, std::string::npos) << document;
    EXPECT_LT(own, picture);
    // Searching backwards from the text finds the start of its own paragraph. A picture after that
    // point is therefore in the same paragraph and not at the end of the one before.
    EXPECT_LT(document.rfind("<w:p>", line), picture) << "the picture opens the paragraph of its anchor";
    EXPECT_LT(picture, line);
    EXPECT_LT(line, inlineFrame);
    EXPECT_LT(inlineFrame, floatingFrame);
    EXPECT_LT(floatingFrame, deepestFrame);
    EXPECT_LT(deepestFrame, boxEnd);
    // The picture was floating in its story, yet inside a text box it must be written inline.
    EXPECT_EQ(CountOf(document, "<wp:anchor"), 0U) << document;
    EXPECT_EQ(Targets(package.Part(DOCUMENT_RELS), "image"), (std::vector<std::string>{"media/image0001.png"}));
}

// A frame's nested document whose object records are said to lie past its end.
Bytes ObjectsOutside(const BuiltBlock& story) {
    Bytes payload = FramePayload(story, 20, 0x80000000);
    // In the header of a host document the count of object records is at offset 8 and their
    // position at 10. The payload claims one record at a place far beyond its last byte.
    PutAt<uint16_t>(payload, 8, 1);
    PutAt<uint32_t>(payload, 10, 0x7FFFFFF0);
    return payload;
}

// Each payload breaks one thing a text frame needs: its document data, a text block, a block
// position inside the payload, object records inside it, or a header at all. The failure must end
// the export and not just drop the frame.
TEST(ObjectExport, FramesThatDoNotHoldTogetherFailTheExport) {
    const BuiltBlock story = CHostBlockBuilder::Paragraphs(u"x").Build();
    Bytes noDocData = CHostDocumentBuilder().Block(story).Build().bytes;
    Bytes noBlocks = FramePayload(story, 0, 0x80000000);
    // Offset 2 of the nested header is the count of text blocks, and offset 4 the position of the
    // first one.
    PutAt<uint16_t>(noBlocks, 2, 0);
    Bytes blockOutside = FramePayload(story, 0, 0x80000000);
    PutAt<uint32_t>(blockOutside, 4, 0x7FFFFFFF);
    Bytes blockInHeader = FramePayload(story, 0, 0x80000000);
    // Position 5 is inside the payload, so a check against its end would pass. But the header's
    // own fields reach beyond it, and no block can start there.
    PutAt<uint32_t>(blockInHeader, 4, 5);
    for (const Bytes& payload :
         {noDocData, noBlocks, blockOutside, blockInHeader, ObjectsOutside(story), Bytes(10, 0)}) {
        // The round brackets in the list above matter: Bytes(10, 0) is ten zero bytes, too few for
        // a header, while braces would make two bytes, 10 and 0.
        const ExportedPackage package =
            Export(CHostBlockBuilder::Paragraphs(u"Body").LongObject(Floating(0x8007, 1), payload));
        EXPECT_EQ(package.code, 9);
    }
    // The page frame's story is looked for only when it is written, as the host's first text
    // block; one that is not where its header says is a bad argument.
    for (const Bytes& payload : {blockOutside, blockInHeader}) {
        const Bytes page = CHostDocumentBuilder()
                               .Block(CHostBlockBuilder::Paragraphs(u"Body").Build())
                               .DocumentObject(0x8008, payload)
                               .Build()
                               .bytes;
        EXPECT_EQ(ExportToMemory(page).code, 1);
    }
}

// Combined alignment flags: a drawing takes centre, then left, then right; the VML of a text box
// reads the same flags together, and any combination there is left.
TEST(ObjectExport, AlignmentFlagsOfDrawingsAndTextBoxes) {
    // The bits are 0x2 for left, 0x4 for right and 0x8 for centre. For 0xC, right and centre
    // together, the drawing takes centre because it is asked for first, while the text box takes
    // left because more than one bit is set. With single bits the two agree.
    struct Case {
        uint16_t flags;
        const char* drawing;
        const char* textBox;
    };
    const Case cases[] = {
        {0x2, "left", "left"},   {0x4, "right", "right"}, {0x8, "center", "center"}, {0x6, "left", "left"},
        {0xA, "center", "left"}, {0xC, "center", "left"}, {0xE, "center", "left"},
    };
    const BuiltBlock story = CHostBlockBuilder::Paragraphs(u"x").Build();
    for (const Case& c : cases) {
        FH_LONG_OBJECT_HEADER picture = Floating(PICTURE, 1);
        picture.flags = c.flags;
        FH_LONG_OBJECT_HEADER frame = Floating(0x8007, 1);
        frame.flags = c.flags;
        const ExportedPackage package = Export(CHostBlockBuilder::Paragraphs(u"Body")
                                                   .LongObject(picture, EmbeddedPart("png", PNG))
                                                   .LongObject(frame, FramePayload(story, 0, 0x80000000)));
        ASSERT_EQ(package.code, 0);
        const std::string& document = package.Part(DOCUMENT);
        EXPECT_NE(document.find(std::string("<wp:align>") + c.drawing + "</wp:align>"), std::string::npos)
            << "flags " << c.flags;
        EXPECT_NE(document.find(std::string("mso-position-horizontal:") + c.textBox + ";"), std::string::npos)
            << "flags " << c.flags;
    }
}

// The nested document of a frame names the host version it was made in, as the host's own does:
// a later one is not understood, an earlier one is not a document this host makes.
TEST(ObjectExport, FramesOfAnotherHostVersionFailTheExport) {
    // The version is the 16-bit number at offset 0 of the nested header, and 1800 is the one
    // accepted. Text frame and page frame must give the same code here, unlike for a misplaced
    // block, where the test above expects 9 for the one and 1 for the other.
    const BuiltBlock story = CHostBlockBuilder::Paragraphs(u"x").Build();
    struct Case {
        uint16_t version;
        int code;
    };
    for (const Case& c : {Case{1801, 10}, Case{2000, 10}, Case{1799, 1}, Case{0, 1}, Case{1800, 0}}) {
        Bytes payload = FramePayload(story, 0, 0x80000000);
        PutAt<uint16_t>(payload, 0, c.version);
        EXPECT_EQ(Export(CHostBlockBuilder::Paragraphs(u"Body").LongObject(Floating(0x8007, 1), payload)).code, c.code)
            << "text frame of version " << c.version;
        const Bytes page = CHostDocumentBuilder()
                               .Block(CHostBlockBuilder::Paragraphs(u"Body").Build())
                               .DocumentObject(0x8008, payload)
                               .Build()
                               .bytes;
        EXPECT_EQ(ExportToMemory(page).code, c.code) << "page frame of version " << c.version;
    }
}

// The frame of the whole page: held to the page, moved in by half its border, written once
// into the body's first paragraph.
TEST(ObjectExport, ThePageFrameOpensTheBody) {
    const BuiltBlock story = CHostBlockBuilder::Paragraphs(u"Framed").Build();
    CDocDataBuilder data;
    // The page height matters to this test: the frame's y is chosen to lie beyond these 16838
    // twips.
    data.Page(12240, 16838).Margins(1800, 1440, 1800, 1440);
    BuiltDocument document = CHostDocumentBuilder()
                                 .Block(CHostBlockBuilder::Paragraphs(u"Body\nMore").Build())
                                 .DocumentObject(0x8008, FramePayload(story, 15, 0x80000000))
                                 .DocData(data.Build())
                                 .Build();
    // The builder takes just a kind and a payload for a document object, so its geometry is
    // written into the finished bytes, at offsets counted from the start of the record.
    const size_t record = document.offsets.firstObject;
    PutAt<int16_t>(document.bytes, record + 8, 500);            // x
    // This y is past the foot of the page, so the expected top is worked out from 567 and not from
    // the value given here.
    PutAt<uint32_t>(document.bytes, record + 10, 20000 + 567);  // y below the page
    PutAt<int16_t>(document.bytes, record + 14, 2000);          // width
    PutAt<int16_t>(document.bytes, record + 16, 1000);          // height
    PutAt<uint16_t>(document.bytes, record + 18, 100);          // scales
    PutAt<uint16_t>(document.bytes, record + 26, 100);
    const ExportedPackage package = ExportToMemory(document.bytes);
    ASSERT_EQ(package.code, 0);
    const std::string& body = package.Part(DOCUMENT);
    const size_t frame = body.find("<v:shape id=\"_qv_ignore\"");
    ASSERT_NE(frame, std::string::npos) << body;
    // The body has two paragraphs, and the frame may go into the first one alone.
    EXPECT_EQ(CountOf(body, "_qv_ignore"), 1U);
    EXPECT_LT(frame, body.find(">Framed</w:t>"));
    EXPECT_LT(body.find(">Framed</w:t>"), body.find(">Body</w:t>"));
    // A border of 15 does not halve evenly in whole twips, so it is split into 7 and 8. The widths
    // then are 1977 / 20 = 98.85 and 977 / 20 = 48.85 points, the left edge 515 / 20 = 25.75 and
    // the top 582 / 20 = 29.1.
    EXPECT_NE(body.find("<o:lock v:ext=\"edit\" selection=\"t\"/>"), std::string::npos);
    // 2000 - 8 - 15 wide, 1000 - 8 - 15 high; left 500 + 7 + 8, top 567 + 7 + 8.
    EXPECT_NE(body.find("style=\"width:98.85pt;height:48.85pt;position:absolute;margin-left:25.75pt;"
                        "margin-top:29.1pt;z-index:1;mso-wrap-distance-right:0;mso-wrap-distance-left:0;"
                        "mso-position-horizontal-relative:page;mso-position-vertical-relative:page;\""),
              std::string::npos)
        << body;
}

// A page frame at the foot of a page as tall as the host allows is moved in by its border
// without passing the largest position.
TEST(ObjectExport, APageFrameAtTheLargestPositionStaysThere) {
    const BuiltBlock story = CHostBlockBuilder::Paragraphs(u"Framed").Build();
    CDocDataBuilder data;
    // The largest page height there is, so that the position set below still counts as on the page
    // and is not replaced.
    data.Page(12240, UINT32_MAX).Margins(1800, 1440, 1800, 1440);
    BuiltDocument document = CHostDocumentBuilder()
                                 .Block(CHostBlockBuilder::Paragraphs(u"Body").Build())
                                 .DocumentObject(0x8008, FramePayload(story, UINT16_MAX, 0x80000000))
                                 .DocData(data.Build())
                                 .Build();
    const size_t record = document.offsets.firstObject;
    PutAt<int16_t>(document.bytes, record + 8, 500);                     // x
    // The unsigned 567U makes the whole sum unsigned, since adding 567 to INT32_MAX in signed
    // arithmetic would overflow.
    PutAt<uint32_t>(document.bytes, record + 10, INT32_MAX + 567U - 3);  // y, 3 twips short of the largest
    PutAt<int16_t>(document.bytes, record + 14, 2000);
    PutAt<int16_t>(document.bytes, record + 16, 1000);
    const ExportedPackage package = ExportToMemory(document.bytes);
    ASSERT_EQ(package.code, 0);
    const std::string& body = package.Part(DOCUMENT);
    // Held at 2^31 - 1, then 32767 more for the smaller half of the stroke the box is drawn inside.
    EXPECT_NE(body.find("margin-top:107375820.7pt;"), std::string::npos) << body;
}

// A page frame whose nested document carries no document data that can be found still shows
// its text: only the border and the insets that data would give are missing.
TEST(ObjectExport, APageFrameWithoutDocumentDataKeepsItsText) {
    // Three ways to have no usable document data: none at all, data whose header gives a size of
    // 7, and object records placed outside the payload. A text frame fails the export for the
    // first and the last of these, while the page frame must still come out.
    const BuiltBlock story = CHostBlockBuilder::Paragraphs(u"Framed").Build();
    CDocDataBuilder invalid;
    invalid.Header().headerSize = 7;
    const Bytes invalidData = CHostDocumentBuilder().Block(story).DocData(invalid.Build()).Build().bytes;
    for (const Bytes& payload :
         {CHostDocumentBuilder().Block(story).Build().bytes, invalidData, ObjectsOutside(story)}) {
        const ExportedPackage package = ExportToMemory(CHostDocumentBuilder()
                                                           .Block(CHostBlockBuilder::Paragraphs(u"Body").Build())
                                                           .DocumentObject(0x8008, payload)
                                                           .Build()
                                                           .bytes);
        ASSERT_EQ(package.code, 0);
        const std::string& body = package.Part(DOCUMENT);
        const size_t frame = body.find("<v:shape id=\"_qv_ignore\"");
        ASSERT_NE(frame, std::string::npos) << body;
        EXPECT_LT(frame, body.find(">Framed</w:t>"));
        EXPECT_LT(body.find(">Framed</w:t>"), body.find(">Body</w:t>"));
        // All insets are zero, also for the payload built with margins of 144 and 72: its document
        // data is there but is not used.
        EXPECT_NE(body.find("<v:textbox inset=\"0pt,0pt,0pt,0pt\">"), std::string::npos) << body;
    }
}

}  // namespace
}  // namespace flt::test
