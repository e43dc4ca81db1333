// OLE objects through the whole road: a w:object that shows an embedded compound file through a
// VML picture imports as the host's OLE object with its storage and cached preview, exports
// with its embedding part, and imports again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "../../../export/export_run.h"
#include "core/metafile/metafile.h"
#include "hostdoc/objects/object_record_writer.h"
#include "hostdoc/objects/object_records.h"
#include "hostdoc/reader/host_document.h"
#include "hostdoc/reader/text_block_cursor.h"
#include "platform/ole.h"
#include "qv_dox/filter.h"
#include "support/compound_builder.h"
#include "support/docx_builder.h"
#include "support/package_import.h"
#include "support/png_builder.h"

namespace flt::test {
namespace {

// The content type that the package gives to parts with the extension bin, under which the
// embedded storages are stored.
constexpr std::string_view CT_OLE_OBJECT = "application/vnd.openxmlformats-officedocument.oleObject";
// ObjectRun gives this one id to each shape it writes, so several objects in a document share it
// and the id alone cannot tell them apart.
constexpr std::string_view SHARED_SHAPE_ID = "_x0000_i1025";

// Counts short and long records differently: `pictures` and `oleStorages` take in both, the two
// inline members short records only. A document with an inline object, an inline picture and a
// floating picture gives one storage, two pictures, two inline objects and two widths. The order
// of short before long holds within each text block, and the blocks follow one another.
struct HostObjects {
    std::vector<std::vector<uint8_t>> oleStorages;  // of OLE records, short ones first
    size_t pictures = 0;
    size_t inlineObjects = 0;            // short records, of any kind
    std::vector<uint16_t> inlineWidths;  // twips, of the short records
};

// The host document of one import, freed with it.
class CImported {
public:
    // Imports at construction and reports no failure itself; a test asserts `code` to be 0 before
    // it asks for the objects.
    explicit CImported(const std::vector<uint8_t>& package, uint32_t options = 0)
        : m_imported(ImportFromMemory(package, WithOptions(options))) {
        // Assigned in the body because `code` is declared before m_imported and is therefore
        // initialised first; in the initialiser list it would read a member that does not exist
        // yet.
        code = m_imported.code;
    }

    std::vector<uint8_t> Bytes() const { return m_imported.document.Bytes(); }

    // Opens the document anew on each call and copies the storages out, so the result does not
    // depend on the document or the cursor used here.
    HostObjects Objects() const {
        HostObjects seen;
        CHostDocument document;
        document.OpenHostDocument(m_imported.document.Handle());
        CTextBlockCursor cursor;
        cursor.Start(document.Bytes(), document.Header().firstTextBlock, document.Header().textBlockCount,
                     StringListLoad::skip);
        while (cursor.BlocksLeft() != 0) {
            cursor.AdvanceTextBlock();
            CHostRecordWalk<HostObjectRecord> inlined = cursor.Current().ShortObjects();
            for (HostObjectRecord record; inlined.Next(record);) {
                // A short record passes through both counters, a long one through Count alone.
                // That difference is what lets a test tell an object in the line from a floating
                // one.
                CountInline(record, seen);
                Count(record, seen);
            }
            CHostRecordWalk<HostObjectRecord> floating = cursor.Current().LongObjects();
            for (HostObjectRecord record; floating.Next(record);) Count(record, seen);
        }
        return seen;
    }

    uint16_t code = 0;

private:
    // Runs while m_imported is still being initialised, which works because it is static and
    // touches no member. Apart from the options, the settings stay zero.
    static FH_HOST_SETTINGS WithOptions(uint32_t options) {
        FH_HOST_SETTINGS settings{};
        settings.options = options;
        return settings;
    }

    static void CountInline(const HostObjectRecord& record, HostObjects& seen) {
        ++seen.inlineObjects;
        FH_SHORT_OBJECT_HEADER header{};
        // A header shorter than the structure is not copied, and the width is then recorded as 0.
        // Each inline object thus keeps exactly one entry in the list, and the record is not read
        // past its end.
        if (record.header.size() >= sizeof(header)) std::memcpy(&header, record.header.data(), sizeof(header));
        seen.inlineWidths.push_back(header.width);
    }

    static void Count(const HostObjectRecord& record, HostObjects& seen) {
        if (record.kind == OBJECT_PICTURE) ++seen.pictures;
        if (record.kind != OBJECT_OLE) return;
        const std::span<const uint8_t> storage = ReadOleItemStorage(record.payload);
        // The storage is a view into the record's payload, so its bytes are copied while the
        // document is still open.
        seen.oleStorages.emplace_back(storage.begin(), storage.end());
    }

    ImportedPackage m_imported;
};

// The fill byte is the object's mark: 700 copies of it form the Contents stream, by which
// HoldsStreamsOf later recognises which object a storage came from.
std::vector<uint8_t> EmbeddedObject(uint8_t fill) {
    return BuildCompoundFile({{u"\x0001"
                               u"CompObj",
                               CompObjStream("Chart", "Qv.Chart.2")},
                              {u"Contents", std::vector<uint8_t>(700, fill)}})
        .bytes;
}

std::vector<uint8_t> PreviewPng() { return EncodePng({3, 2, 8, PNG_COLOR_TYPE_GRAY, {}, {}}, {{1, 2, 3}, {4, 5, 6}}); }

// A w:object with its VML picture; `oleId` empty: no o:OLEObject follows.
std::string ObjectRun(std::string_view oleId) {
    const std::string shapeId(SHARED_SHAPE_ID);
    // The object's own size of 1440 by 720 twips and the shape's 72 by 36 points are the same, at
    // 20 twips to the point, so either source gives an inch by half an inch.
    std::string run = R"(<w:r><w:object w:dxaOrig="1440" w:dyaOrig="720"><v:shape id=")" + shapeId +
                      R"(" style="width:72pt;height:36pt" o:ole=""><v:imagedata r:id="rIdPreview"/></v:shape>)";
    // The entry is tied to the shape by ShapeID and to the storage by r:id. Without it the
    // w:object is left with a shape that shows a picture.
    if (!oleId.empty()) {
        run += R"(<o:OLEObject Type="Embed" ProgID="Qv.Chart.2" ShapeID=")" + shapeId +
               R"(" DrawAspect="Content" ObjectID="_1" r:id=")" + std::string(oleId) + R"("/>)";
    }
    return run + "</w:object></w:r>";
}

// Covers VML as well as DrawingML, since the runs put into a package may be of either form.
constexpr std::string_view VML_NAMESPACES =
    " xmlns:v=\"urn:schemas-microsoft-com:vml\""
    " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";

// The newer form of an object: its preview a DrawingML inline picture whose drawing has id 7,
// its storage named by the element beside it.
struct DrawingObject {
    // The defaults describe an object that binds: an embedded entry, shown as content, whose
    // shapeId equals the drawing's id. Tests override single members by designated initialisers,
    // which have to follow the order of declaration, as in a shapeId followed by a drawingId.
    std::string_view element = "objectEmbed";
    std::string_view aspect = "content";
    std::string_view shapeId = "7";
    // This extent is 1440 by 720 twips, half of the 2880 by 1440 that the w:object states, so a
    // test can see from the width which of the two was used.
    std::string_view extent = R"(cx="914400" cy="457200")";
    std::string_view drawingId = "7";
    std::string_view pictureProperties = "<pic:cNvPicPr/>";
    std::string_view preview = "rIdPreview";
};

// The relationship id is fixed to rIdOle1, so a package built with this run needs at least one
// embedded part.
std::string DrawingObjectRun(const DrawingObject& form) {
    return std::string(R"(<w:r><w:object w:dxaOrig="2880" w:dyaOrig="1440"><w:drawing><wp:inline><wp:extent )") +
           std::string(form.extent) + R"(/><wp:docPr id=")" + std::string(form.drawingId) +
           R"(" name="Object 7"/><a:graphic>)"
           R"(<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic>)"
           R"(<pic:nvPicPr><pic:cNvPr id="0" name=""/>)" +
           std::string(form.pictureProperties) +
           R"(</pic:nvPicPr>)"
           R"(<pic:blipFill><a:blip r:embed=")" +
           std::string(form.preview) +
           R"("/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>)"
           R"(<pic:spPr><a:prstGeom prst="rect"/></pic:spPr></pic:pic></a:graphicData></a:graphic>)"
           R"(</wp:inline></w:drawing><w:)" +
           std::string(form.element) + R"( w:drawAspect=")" + std::string(form.aspect) +
           R"(" r:id="rIdOle1" w:progId="Qv.Chart.2" w:shapeId=")" + std::string(form.shapeId) +
           R"("/></w:object></w:r>)";
}

// A VML picture in a w:pict: standing in the line, or positioned on the page.
std::string PictRun(bool absolute) {
    // Only the absolute position differs between the two forms; both are 36 points, or 720 twips,
    // wide and show the same preview part.
    return std::string(R"(<w:r><w:pict><v:shape id="_x0000_s1030" style=")") +
           (absolute ? "position:absolute;margin-left:10pt;" : "") +
           R"(width:36pt;height:36pt"><v:imagedata r:id="rIdPreview"/></v:shape></w:pict></w:r>)";
}

enum class Preview { png, jpeg };

// One paragraph per run; each embedded object gets relationship rIdOle1, rIdOle2, ... A JPEG
// preview is never cached: the storage stays as it is.
std::vector<uint8_t> ObjectPackage(const std::vector<std::string>& runs, const std::vector<std::vector<uint8_t>>& parts,
                                   Preview kind = Preview::png) {
    std::string body;
    for (const std::string& run : runs) body += "<w:p>" + run + "</w:p>";
    std::string document = DocumentXml(body);
    document.insert(document.find("<w:document") + std::string_view("<w:document").size(), VML_NAMESPACES);
    const std::vector<uint8_t> png = PreviewPng();
    // The JPEG part consists of its leading marker bytes and the letters JFIF, with no image
    // behind them.
    const std::string picture = kind == Preview::png ? std::string(png.begin(), png.end()) : "\xFF\xD8\xFF\xE0 JFIF";
    const std::string name = kind == Preview::png ? "media/image1.png" : "media/image1.jpeg";
    CDocxBuilder builder = CDocxBuilder::WithDocument(document);
    builder.AddDefault("png", CT_PNG)
        .AddDefault("jpeg", "image/jpeg")
        .AddDefault("bin", CT_OLE_OBJECT)
        .AddPart("word/" + name, picture)
        .AddRelationship("word/document.xml", "rIdPreview", TransitionalRelationship("image"), name);
    // The numbers in names and relationship ids start at 1 while the index starts at 0: parts[0]
    // becomes embeddings/oleObject1.bin under rIdOle1. Parts beyond those that the runs mention
    // would be packed without being referred to.
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string name = "embeddings/oleObject" + std::to_string(i + 1) + ".bin";
        builder.AddPart("word/" + name, std::string(parts[i].begin(), parts[i].end()))
            .AddRelationship("word/document.xml", "rIdOle" + std::to_string(i + 1),
                             TransitionalRelationship("oleObject"), name);
    }
    return builder.Build();
}

// The stream is looked for as one unbroken run of 700 bytes, without opening the compound file.
// Different fill bytes cannot be mistaken for one another.
bool HoldsStreamsOf(const std::vector<uint8_t>& storage, uint8_t fill) {
    const std::vector<uint8_t> contents(700, fill);
    return std::ranges::search(storage, contents).begin() != storage.end();
}

TEST(OleRoad, AnEmbeddedObjectImportsWithItsPreviewExportsAndImportsAgain) {
    CImported first(ObjectPackage({ObjectRun("rIdOle1")}, {EmbeddedObject(0x42)}));
    ASSERT_EQ(first.code, 0);
    const HostObjects imported = first.Objects();
    ASSERT_EQ(imported.oleStorages.size(), 1U);
    // The preview and the object must not both be imported: the picture is used up by the OLE
    // record.
    EXPECT_EQ(imported.pictures, 0U) << "the preview picture became the OLE object";
    const std::vector<uint8_t>& storage = imported.oleStorages[0];
    EXPECT_TRUE(HoldsStreamsOf(storage, 0x42));
    EXPECT_EQ(platform::OleClassName(storage), u"Qv.Chart.2");
    const std::optional<platform::OlePreview> preview = platform::LoadOlePreview(storage);
    ASSERT_TRUE(preview) << "the PNG preview is cached as a metafile";
    EXPECT_EQ(preview->width, 2540) << "72pt in hundredths of a millimetre";
    EXPECT_EQ(preview->height, 1270);

    const ExportedPackage exported = ExportToMemory(first.Bytes());
    ASSERT_EQ(exported.code, 0);
    // The embedding is found by its folder, so the test does not depend on the file name that the
    // export chooses.
    const auto embedding = std::ranges::find_if(
        exported.parts, [](const auto& part) { return part.first.starts_with("word/embeddings/"); });
    ASSERT_NE(embedding, exported.parts.end());
    // The comparison is with the storage as the host holds it, cached preview included, and not
    // with the part that was first packed.
    EXPECT_EQ(embedding->second, std::string(storage.begin(), storage.end())) << "the storage leaves unchanged";

    CImported second(std::vector<uint8_t>(exported.archive.begin(), exported.archive.end()));
    ASSERT_EQ(second.code, 0);
    const HostObjects again = second.Objects();
    ASSERT_EQ(again.oleStorages.size(), 1U);
    EXPECT_TRUE(HoldsStreamsOf(again.oleStorages[0], 0x42));
    EXPECT_TRUE(platform::LoadOlePreview(again.oleStorages[0]));
}

// A compound file's first 512 bytes: its header alone.
std::vector<uint8_t> TooSmall() {
    std::vector<uint8_t> bytes = EmbeddedObject(0x42);
    bytes.resize(COMPOUND_SECTOR);
    return bytes;
}

// Whatever keeps an object from being read, the import itself succeeds and the preview remains as
// an ordinary picture, so the reader still sees something in its place.
TEST(OleRoad, ObjectsStayPicturesWhenTheyCannotOrMayNotBeRead) {
    struct Case {
        const char* what;
        std::vector<uint8_t> embedded;
        uint32_t options;
    };
    // The 2048 bytes exceed a sector and so fail for not being a compound file, whereas the last
    // case is a real header that fails for its length alone.
    const std::vector<Case> cases = {
        {"the host skips OLE objects", EmbeddedObject(0x42), QV_OPT_SKIP_OLE_OBJECTS},
        {"the part is no compound file", std::vector<uint8_t>(2048, 0x42), 0},
        {"the part is too small", TooSmall(), 0},
    };
    for (const Case& c : cases) {
        CImported imported(ObjectPackage({ObjectRun("rIdOle1")}, {c.embedded}), c.options);
        ASSERT_EQ(imported.code, 0) << c.what;
        const HostObjects objects = imported.Objects();
        EXPECT_TRUE(objects.oleStorages.empty()) << c.what;
        EXPECT_EQ(objects.pictures, 1U) << c.what;
    }
}

// Each w:object names the same shape; each entry must reach the object of its own container, and
// a later picture of that name without an entry stays a picture.
TEST(OleRoad, ARepeatedShapeIdBindsEachEntryToItsOwnObject) {
    // The middle run shares the shape id but has no entry, and stands between two that have one.
    // Matching by id across the document could give it a neighbour's storage; the fills 0x11 and
    // 0x22 also reveal whether the two entries were swapped.
    CImported imported(ObjectPackage({ObjectRun("rIdOle1"), ObjectRun(""), ObjectRun("rIdOle2")},
                                     {EmbeddedObject(0x11), EmbeddedObject(0x22)}));
    ASSERT_EQ(imported.code, 0);
    const HostObjects objects = imported.Objects();
    ASSERT_EQ(objects.oleStorages.size(), 2U);
    EXPECT_TRUE(HoldsStreamsOf(objects.oleStorages[0], 0x11));
    EXPECT_TRUE(HoldsStreamsOf(objects.oleStorages[1], 0x22));
    EXPECT_EQ(objects.pictures, 1U);
}

TEST(OleRoad, TheNewerFormKeepsItsStorageAndItsDrawingPreviewThroughARoundTrip) {
    CImported first(ObjectPackage({DrawingObjectRun({})}, {EmbeddedObject(0x42)}));
    ASSERT_EQ(first.code, 0);
    const HostObjects imported = first.Objects();
    ASSERT_EQ(imported.oleStorages.size(), 1U);
    EXPECT_EQ(imported.pictures, 0U) << "the drawing's picture became the OLE object";
    EXPECT_EQ(imported.inlineObjects, 1U);
    const std::vector<uint8_t>& storage = imported.oleStorages[0];
    EXPECT_TRUE(HoldsStreamsOf(storage, 0x42));
    const std::optional<platform::OlePreview> preview = platform::LoadOlePreview(storage);
    ASSERT_TRUE(preview) << "the drawing's PNG is cached as a metafile";
    EXPECT_EQ(preview->width, 2540) << "one inch in hundredths of a millimetre";

    const ExportedPackage exported = ExportToMemory(first.Bytes());
    ASSERT_EQ(exported.code, 0);
    const auto embedding = std::ranges::find_if(
        exported.parts, [](const auto& part) { return part.first.starts_with("word/embeddings/"); });
    ASSERT_NE(embedding, exported.parts.end());
    EXPECT_EQ(embedding->second, std::string(storage.begin(), storage.end()));

    CImported second(std::vector<uint8_t>(exported.archive.begin(), exported.archive.end()));
    ASSERT_EQ(second.code, 0);
    const HostObjects again = second.Objects();
    ASSERT_EQ(again.oleStorages.size(), 1U);
    EXPECT_TRUE(HoldsStreamsOf(again.oleStorages[0], 0x42));
    EXPECT_EQ(platform::OleClassName(again.oleStorages[0]), u"Qv.Chart.2");
    const std::optional<platform::OlePreview> cachedAgain = platform::LoadOlePreview(again.oleStorages[0]);
    ASSERT_TRUE(cachedAgain);
    // Comparing the records, not just their presence, shows that the cached preview comes through
    // the second pass without being altered.
    EXPECT_EQ(cachedAgain->metafile, preview->metafile) << "the preview's records unchanged";
    EXPECT_EQ(cachedAgain->width, preview->width);
}

TEST(OleRoad, TheNewerFormStaysItsPictureUnlessAnEmbeddedEntryNamesItsDrawing) {
    struct Case {
        const char* what;
        DrawingObject form;
        uint32_t options = 0;
    };
    // Each case departs from the binding defaults in one point. With the drawing's id left at 7, a
    // shapeId of 8 names another drawing, and one of x gives no number that could match.
    const std::vector<Case> cases = {
        {"shown as an icon", {.aspect = "icon"}},
        {"another drawing's id", {.shapeId = "8"}},
        {"no id", {.shapeId = "x"}},
        {"a linked object", {.element = "objectLink"}},
        {"the host skips OLE objects", {}, QV_OPT_SKIP_OLE_OBJECTS},
    };
    for (const Case& c : cases) {
        CImported imported(ObjectPackage({DrawingObjectRun(c.form)}, {EmbeddedObject(0x42)}), c.options);
        ASSERT_EQ(imported.code, 0) << c.what;
        const HostObjects objects = imported.Objects();
        EXPECT_TRUE(objects.oleStorages.empty()) << c.what;
        EXPECT_EQ(objects.pictures, 1U) << c.what;
        // The picture that is left also keeps its place in the line.
        EXPECT_EQ(objects.inlineObjects, 1U) << c.what;
    }
}

// The newer form needs no shapeId: without one its entry is keyed 0, which a drawing of id 0 takes. A preview
// that the host's control made a chart is rebuilt like a picture, and a preview that leads nowhere still leaves
// its object.
TEST(OleRoad, TheNewerFormBecomesItsObjectWhateverItsKeyOrPreview) {
    // Takes the place of the plain pic:cNvPicPr element and adds the control's extension, which
    // names the same preview relationship as the picture itself.
    const std::string_view chart =
        "<pic:cNvPicPr><a:extLst><a:ext uri=\"{85D670A6-A591-439A-A43B-84359350AC5E}\">"
        "<qv23:NetControl xmlns:qv23=\"http://schemas.qv-dox.example/2023/wordml\" qv23:val=\"chart\""
        " qv23:version=\"100\" qv23:pict=\"rIdPreview\"/></a:ext></a:extLst></pic:cNvPicPr>";
    struct Case {
        const char* what;
        DrawingObject form;
    };
    // In the first two cases the drawing's id is 0 as well, so the entry's key of 0 finds it; the
    // same shapeId of x beside a drawing of id 7 leaves a picture. The relationship rIdNone is not
    // in the package, so the last case has an object but no preview to show.
    const std::vector<Case> cases = {
        {"no shapeId", {.shapeId = "", .drawingId = "0"}},
        {"a shapeId that is no number", {.shapeId = "x", .drawingId = "0"}},
        {"a chart's preview", {.pictureProperties = chart}},
        {"a preview that leads nowhere", {.preview = "rIdNone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CImported imported(ObjectPackage({DrawingObjectRun(c.form)}, {EmbeddedObject(0x42)}));
        ASSERT_EQ(imported.code, 0);
        const HostObjects objects = imported.Objects();
        ASSERT_EQ(objects.oleStorages.size(), 1U);
        EXPECT_TRUE(HoldsStreamsOf(objects.oleStorages[0], 0x42));
        EXPECT_EQ(objects.inlineObjects, 1U);
    }
}

// A drawing of no extent would leave the object without a size; the w:object's own gives it.
TEST(OleRoad, AnObjectWithoutExtentTakesTheOriginalSizeOfItsObject) {
    CImported sized(ObjectPackage({DrawingObjectRun({})}, {EmbeddedObject(0x42)}));
    CImported unsized(ObjectPackage({DrawingObjectRun({.extent = R"(cx="0" cy="0")"})}, {EmbeddedObject(0x42)}));
    ASSERT_EQ(sized.code, 0);
    ASSERT_EQ(unsized.code, 0);
    // The extent of 914400 EMU is one inch, or 1440 twips. The braces make a list of one element,
    // so the comparison also requires that there is just one inline object.
    EXPECT_EQ(sized.Objects().inlineWidths, std::vector<uint16_t>{1440}) << "its extent";
    EXPECT_EQ(unsized.Objects().inlineWidths, std::vector<uint16_t>{2880}) << "w:dxaOrig";
}

// VML objects and pictures that stand in the line become object characters with short records,
// as DrawingML inline pictures do; a positioned one stays floating.
TEST(OleRoad, InlineVmlObjectsAndPicturesBecomeObjectCharacters) {
    // Three paragraphs: an object, a picture in the line and a positioned picture. The last is
    // counted among the pictures but must appear neither in the inline count nor in the widths.
    CImported imported(ObjectPackage({ObjectRun("rIdOle1"), PictRun(false), PictRun(true)}, {EmbeddedObject(0x42)}));
    ASSERT_EQ(imported.code, 0);
    const HostObjects objects = imported.Objects();
    ASSERT_EQ(objects.oleStorages.size(), 1U);
    EXPECT_EQ(objects.pictures, 2U);
    EXPECT_EQ(objects.inlineObjects, 2U) << "the object and the inline picture";
    // 72 points make 1440 twips and 36 points make 720, in document order. The outer parentheses
    // keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(objects.inlineWidths, (std::vector<uint16_t>{1440, 720}));

    // The second import has to give the same counts, so the export must write the inline and the
    // floating picture in ways that stay distinguishable.
    const ExportedPackage exported = ExportToMemory(imported.Bytes());
    ASSERT_EQ(exported.code, 0);
    CImported again(std::vector<uint8_t>(exported.archive.begin(), exported.archive.end()));
    ASSERT_EQ(again.code, 0);
    const HostObjects second = again.Objects();
    EXPECT_EQ(second.oleStorages.size(), 1U);
    EXPECT_EQ(second.pictures, 2U);
    EXPECT_EQ(second.inlineObjects, 2U);
}

// A presentation stream caching a packed bitmap for the content, as the data cache writes one.
std::vector<uint8_t> BitmapPresentation(std::vector<uint8_t> dib) {
    std::vector<uint8_t> stream;
    const auto put = [&stream](uint32_t value) {
        // Writes the value with its lowest byte first, whatever the machine's own order: 2540, or
        // 0x9EC, becomes EC 09 00 00.
        for (size_t i = 0; i < sizeof(value); ++i) stream.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    for (const uint32_t field : {0xFFFFFFFFU, 8U, 4U, 1U, 0xFFFFFFFFU, 0U, 0U, 2540U, 2540U}) put(field);
    // The size stands directly before the data and is taken from the bitmap itself, so the block
    // is exactly as long as the bytes that follow.
    put(static_cast<uint32_t>(dib.size()));
    stream.insert(stream.end(), dib.begin(), dib.end());
    return stream;
}

// A bottom-up 2 x 1 bitmap of 24 bits; `colorsUsed` puts a colour table in front of the pixels.
std::vector<uint8_t> PackedBitmap(uint32_t colorsUsed) {
    constexpr size_t INFO_SIZE = 40;
    // Two pixels of three bytes make six, and a bitmap row is padded to a multiple of four, hence
    // the two zeros at the end. With the header of 40 bytes the whole block is 48 bytes long.
    constexpr std::array<uint8_t, 8> PIXELS{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0, 0};
    std::vector<uint8_t> dib(INFO_SIZE + PIXELS.size(), 0);
    const auto put = [&dib](size_t at, uint32_t value) { std::memcpy(dib.data() + at, &value, sizeof(value)); };
    put(0, INFO_SIZE);
    put(4, 2);
    put(8, 1);
    // Two 16-bit fields are written as one value, 0x00180001: in little-endian order the 1 lands
    // at offset 12 and the 24 at offset 14. The shift binds tighter than the OR, so no parentheses
    // are needed.
    put(12, 1 | 24 << 16);  // planes, bits
    // The colour count moves the expected start of the pixels without adding any bytes. With 64
    // entries of four bytes the pixels would begin at 40 + 256 = 296, far beyond the 48 bytes of
    // the block; with 0 they begin at 40, where they are.
    put(32, colorsUsed);
    std::memcpy(dib.data() + INFO_SIZE, PIXELS.data(), PIXELS.size());
    return dib;
}

std::vector<uint8_t> BitmapObject(uint32_t colorsUsed) {
    return BuildCompoundFile({{u"Contents", std::vector<uint8_t>(700, 0x42)},
                              {u"\x0002OlePres000", BitmapPresentation(PackedBitmap(colorsUsed))}})
        .bytes;
}

// Sends the storage through an import and an export and returns the preview part that was written.
// The JPEG preview leaves the storage as it is, so the bitmap stays the only picture cached in it.
// If the part is missing the result is empty, which fails the size checks of the test.
std::string ExportedPreview(const std::vector<uint8_t>& storage) {
    CImported imported(ObjectPackage({ObjectRun("rIdOle1")}, {storage}, Preview::jpeg));
    EXPECT_EQ(imported.code, 0);
    const ExportedPackage exported = ExportToMemory(imported.Bytes());
    EXPECT_EQ(exported.code, 0);
    const auto preview = exported.parts.find("word/media/OLEImage0001.wmf");
    return preview == exported.parts.end() ? std::string() : preview->second;
}

// An object that caches a bitmap and no metafile is drawn from its bitmap; one whose bitmap
// reaches past its block shows the placeholder.
TEST(OleRoad, AnObjectCachingOnlyABitmapExportsItAsItsPreview) {
    const std::string drawn = ExportedPreview(BitmapObject(0));
    EXPECT_NE(drawn.find("\x11\x22\x33\x44\x55\x66"), std::string::npos) << "the bitmap's pixels";
    // A result larger than the placeholder shows that the bitmap was drawn in its stead.
    EXPECT_GT(drawn.size(), sizeof(FramedPlaceholderBytes));

    const std::string refused = ExportedPreview(BitmapObject(64));
    // The placeholder has a fixed size, so an equal length identifies it here, and the search
    // below confirms that no pixels were taken from the refused bitmap.
    EXPECT_EQ(refused.size(), sizeof(FramedPlaceholderBytes)) << "a colour table past the block";
    EXPECT_EQ(refused.find("\x11\x22\x33\x44\x55\x66"), std::string::npos);
}

}  // namespace
}  // namespace flt::test
