/*
 * Checks how the picture loader turns a relationship id, or a control's attributes, into a filled
 * picture record. The tests build a small package in memory and open it through CShapeHarness.
 * They first call ResolvePictureRelationship, which sets the part name or link on the record, and
 * then LoadImagePart, which works out format, size and metafile header from what the first call
 * left there. The control test goes through the harness's Parse instead, because the control is
 * met as an element of the document.
 */
#include "import/drawing/shapes/picture_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/metafile/metafile.h"
#include "import/drawing/shapes/shape_test_support.h"

namespace flt::imp::test {
namespace {

using vocab::ContentType;

// The relationship type given to each picture relationship here; the control's data uses the
// customXml type below instead.
constexpr std::string_view IMAGE_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
constexpr std::string_view CUSTOM_XML_REL =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/customXml";
// The part that owns the relationships. Targets are relative to it, so "media/image1.bin" resolves
// to "/word/media/image1.bin" and "../customXml/item1.xml" climbs out of word first.
constexpr std::string_view DOCUMENT = "/word/document.xml";

// Copies by range and not as a C string, so zero bytes inside a binary header survive.
std::string AsText(std::span<const uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// A placeable metafile: its header, then (unchecked here) metafile records.
std::string PlaceableWmf() { return AsText(WritePlaceableHeader(0, 0, 2000, 1000, 1440)) + std::string(40, '\x03'); }

// The least that marks data as an enhanced metafile: a first record of type 1 and the signature "
// EMF" at offset 40. The other bytes stay zero, and the string is built with an explicit length
// because a literal would end at the first zero.
std::string EmfBytes() {
    std::string bytes(100, '\0');
    bytes[0] = 1;
    bytes.replace(40, 4, " EMF");
    return bytes;
}

// A package with one picture part of that content type and bytes, relationship rIdPic.
CShapeHarness WithPicture(std::string_view contentType, std::string_view bytes, std::string_view mode = {},
                          std::string_view target = "media/image1.bin") {
    // The part is stored under the same name whatever `target` says. A test gets a dangling
    // relationship by passing another target, such as "media/gone.png".
    auto package = CShapeHarness::Package("");
    package.AddPart("word/media/image1.bin", bytes).AddOverride("/word/media/image1.bin", contentType);
    package.AddRelationship(DOCUMENT, "rIdPic", IMAGE_REL, target, mode);
    // Returned as a temporary, so the harness is built directly in the caller's variable. It is
    // neither copied nor moved, which matters for an object whose members are wired to one
    // another.
    return CShapeHarness(package);
}

// One accepted picture: the declared content type and the bytes go in, the format and whether the
// data brings its own placeable header come out. `bytes` owns its text because the metafile
// samples are built at run time and contain zeros.
struct FormatCase {
    const char* label;
    std::string_view contentType;
    std::string bytes;
    ContentType format;
    bool ownHeader;
};

// Covers the three ways to a format: a known picture type is taken at its word, even for "not
// really a png"; image/unknown is looked into for a metafile; and another type is accepted on the
// signature of the bytes.
TEST(PictureLoaderTest, EmbeddedPicturesTakeTheirFormatAndSize) {
    const FormatCase cases[] = {
        {"png by content type alone", "image/png", "not really a png", ContentType::imagePng, false},
        {"bmp folded", "image/bmp", "BM....", ContentType::imageXBmp, false},
        {"ms bmp folded", "image/x-ms-bmp", "BM....", ContentType::imageXBmp, false},
        {"metafile with its own header", "image/x-wmf", PlaceableWmf(), ContentType::imageXWmf, true},
        {"unknown data that is an enhanced metafile", "image/unknown", EmfBytes(), ContentType::imageXEmf, false},
        {"unknown data that is a placeable metafile", "image/unknown", PlaceableWmf(), ContentType::imageXWmf, true},
        {"unknown data", "image/unknown", "????", ContentType::imageUnknown, false},
        // A content type outside the picture types: the bytes' signature gives the format.
        {"jpeg under image/jpg", "image/jpg", "\xFF\xD8\xFF\xE0 jfif", ContentType::imageJpeg, false},
        {"png without a picture type", "application/octet-stream", "\x89PNG\r\n\x1A\n....", ContentType::imagePng,
         false},
        {"gif", "image/x-gif", "GIF89a....", ContentType::imageGif, false},
        {"bmp", "image/x-bitmap", "BM....", ContentType::imageXBmp, false},
        {"enhanced metafile", "image/emf", EmfBytes(), ContentType::imageXEmf, false},
        {"placeable metafile", "image/wmf", PlaceableWmf(), ContentType::imageXWmf, true},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.label);
        CShapeHarness harness = WithPicture(c.contentType, c.bytes);
        CFObj record;
        record.width = 100;
        record.height = 100;
        ASSERT_TRUE(harness.Shapes().Pictures().ResolvePictureRelationship(record, u"rIdPic", PictureLink::embedded));
        // Resolving already turns the relative target into the absolute part name, which
        // LoadImagePart then reads.
        EXPECT_EQ(record.imagePartName, u"/word/media/image1.bin");
        harness.Shapes().Pictures().LoadImagePart(record);
        EXPECT_EQ(record.format, c.format);
        // The size covers the whole part, including the placeable header where there is one.
        EXPECT_EQ(record.dataSize, c.bytes.size());
        EXPECT_EQ(record.dataPointer, nullptr);  // read from the package when written
        EXPECT_EQ(record.ownPlaceableHeader, c.ownHeader);
        if (c.ownHeader) {
            // The box and resolution come from the values PlaceableWmf writes: 2000 by 1000, with
            // 1440 expected back as 14400, ten times the header's number.
            EXPECT_EQ(record.metafileBox.right, 2000);
            EXPECT_EQ(record.metafileBox.bottom, 1000);
            EXPECT_EQ(record.metafileResolution[0], 14400);
            // The header is kept byte for byte, so it must equal the first
            // sizeof(PLACEABLE_HEADER) bytes of the part.
            EXPECT_EQ(AsText(record.placeableHeader), c.bytes.substr(0, sizeof(PLACEABLE_HEADER)));
        }
    }
}

// The relationship's mode must agree with the kind of link asked for, and the part must be a
// picture by type or by signature. The last case uses image/jpg, which the table above accepts
// when the bytes start like a JPEG; here the single byte "x" gives no signature.
TEST(PictureLoaderTest, RelationshipsThatGiveNoPicture) {
    const struct {
        const char* label;
        std::string_view contentType;
        std::string_view mode;
        PictureLink link;
    } cases[] = {
        {"embedded but external", "image/png", "External", PictureLink::embedded},
        {"linked but internal", "image/png", "", PictureLink::linked},
        {"not a picture type", "application/xml", "", PictureLink::embedded},
        {"no picture type and no picture signature", "image/jpg", "", PictureLink::embedded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CShapeHarness harness = WithPicture(c.contentType, "x", c.mode);
        CFObj record;
        EXPECT_FALSE(harness.Shapes().Pictures().ResolvePictureRelationship(record, u"rIdPic", c.link));
        // An id that is not in the relationships and an empty id must fail in the same quiet way,
        // whatever the case's type and mode.
        EXPECT_FALSE(harness.Shapes().Pictures().ResolvePictureRelationship(record, u"rIdNone", c.link));
        EXPECT_FALSE(harness.Shapes().Pictures().ResolvePictureRelationship(record, u"", c.link));
    }
}

// A linked picture is external, so its target is kept as a name and no bytes are fetched. The
// target "Unknown Format" is the text that marks the link as a placeholder.
TEST(PictureLoaderTest, LinkedPicturesKeepTheirNameAndMarkThePlaceholderText) {
    for (const std::string_view target : {"file:///C:/pictures/a.png", "Unknown Format"}) {
        SCOPED_TRACE(target);
        CShapeHarness harness = WithPicture("image/png", "x", "External", target);
        CFObj record;
        ASSERT_TRUE(harness.Shapes().Pictures().ResolvePictureRelationship(record, u"rIdPic", PictureLink::linked));
        EXPECT_EQ(record.linkIsPlaceholder, target == "Unknown Format");
        harness.Shapes().Pictures().LoadImagePart(record);
        EXPECT_FALSE(record.linkedFileName.empty());
        EXPECT_EQ(record.dataSize, 0u);  // nothing built: the link names the picture
    }
}

// The relationship exists but its part does not, so a small metafile is made up in the size the
// record asks for. A colour selects the filled form unless the record is marked as framed. Without
// a usable size there is nothing to draw, and a placeholder link is set instead; a width of 0 is
// enough for that, although the height is 720.
TEST(PictureLoaderTest, MissingPicturesBecomePlaceholders) {
    const struct {
        const char* label;
        int32_t width;
        int32_t height;
        uint32_t color;
        bool framed;
        uint32_t size;  // 0: the placeholder link
    } cases[] = {
        {"framed", 1440, 720, NO_PLACEHOLDER_COLOR, false, sizeof(FRAMED_PLACEHOLDER_WMF)},
        {"filled", 1440, 720, 0x00FF00, false, sizeof(FILLED_PLACEHOLDER_WMF)},
        {"framed although coloured", 1440, 720, 0x00FF00, true, sizeof(FRAMED_PLACEHOLDER_WMF)},
        {"a huge size stays a valid metafile", 90000, 720, NO_PLACEHOLDER_COLOR, false, sizeof(FRAMED_PLACEHOLDER_WMF)},
        {"no size", 0, 720, NO_PLACEHOLDER_COLOR, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CShapeHarness harness = WithPicture("image/png", "x", {}, "media/gone.png");
        CFObj record;
        record.width = c.width;
        record.height = c.height;
        record.placeholderColor = c.color;
        record.placeholderFramed = c.framed;
        // The result is not checked, since what counts is the state left behind: an empty part
        // name and a record ready for the placeholder.
        harness.Shapes().Pictures().ResolvePictureRelationship(record, u"rIdPic", PictureLink::embedded);
        harness.Shapes().Pictures().LoadImagePart(record);
        EXPECT_TRUE(record.imagePartName.empty());
        EXPECT_EQ(record.dataSize, c.size);
        if (c.size == 0) {
            EXPECT_EQ(record.linkedFileName, PLACEHOLDER_LINK_NAME);
            EXPECT_TRUE(record.linkIsPlaceholder);
            // There is no metafile to look into when a link stands in for the picture.
            continue;
        }
        EXPECT_EQ(record.format, ContentType::imageXWmf);
        // Unlike a part from the package, the made-up metafile lives in the record's own buffer,
        // and dataPointer must point there.
        ASSERT_EQ(record.dataPointer, record.data.Data());
        WMF_POINT_RECORD extent{};
        // The extent is the second point record after the header, hence the offset of one header
        // and one record. It is copied out because the byte buffer promises no alignment for the
        // struct.
        std::memcpy(&extent, record.data.Data() + sizeof(WMF_HEADER) + sizeof(WMF_POINT_RECORD), sizeof(extent));
        // Metafile coordinates are signed 16-bit values, so a width of 90000 is held at 32767
        // while 1440 passes unchanged.
        EXPECT_EQ(extent.x, std::min(c.width, 32767));
        EXPECT_EQ(extent.y, c.height);
    }
}

// The record has a size and no picture, which by itself would call for a placeholder. The object
// entry must suppress both forms, the made-up metafile and the link, so the size and the link name
// are checked.
TEST(PictureLoaderTest, AnObjectEntryKeepsThePlaceholderAway) {
    CShapeHarness harness = WithPicture("image/png", "x");
    CFObj withEntry;
    withEntry.width = withEntry.height = 100;
    withEntry.oleEntry = 1;
    harness.Shapes().Pictures().LoadImagePart(withEntry);
    EXPECT_EQ(withEntry.dataSize, 0u);
    EXPECT_TRUE(withEntry.linkedFileName.empty());
}

// A current shape for the control, then the control element itself.
struct ControlCase {
    const char* label;
    std::string_view element;
    HostObjectKind kind;
    uint32_t dataSize;  // of the preview
    uint32_t blobSize;
};

// The same attribute can count or not depending on its namespace: val='drawing' is accepted on the
// newer element or as qv23:val, but not as a plain attribute of the older element. A drawing needs
// no data relationship and takes no blob even when it has one, while a chart without one is
// refused.
TEST(PictureLoaderTest, HostControlsTakeTheirKindFromTheAttributesNamespace) {
    const ControlCase cases[] = {
        {"chart with data and preview", "<qv19:NetControl r:id='rIdData' val='chart' qv23:pict='rIdPic'/>",
         OBJECT_CHART, 4, 8},
        {"barcode by number", "<qv19:NetControl r:id='rIdData' val='0'/>", OBJECT_BARCODE, 0, 8},
        {"drawing in the newer namespace", "<qv23:NetControl val='drawing' pict='rIdPic' r:id='rIdData'/>",
         OBJECT_DRAWING, 4, 0},
        {"drawing as the export writes it", "<qv19:NetControl qv23:val='2' qv23:pict='rIdPic'/>", OBJECT_DRAWING, 4, 0},
        {"drawing in the older namespace", "<qv19:NetControl val='drawing' r:id='rIdData'/>", OBJECT_KIND_NONE, 0, 0},
        {"another version", "<qv19:NetControl val='chart' version='101' r:id='rIdData'/>", OBJECT_KIND_NONE, 0, 0},
        {"no relationship", "<qv19:NetControl val='chart'/>", OBJECT_KIND_NONE, 0, 0},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto package = CShapeHarness::Package(c.element);
        package.AddPart("word/media/image1.png", "\x89PNG").AddOverride("/word/media/image1.png", "image/png");
        package.AddRelationship(DOCUMENT, "rIdPic", IMAGE_REL, "media/image1.png");
        package.AddPart("customXml/item1.xml", "<c>1</c>").AddDefault("xml", "application/xml");
        package.AddRelationship(DOCUMENT, "rIdData", CUSTOM_XML_REL, "../customXml/item1.xml");
        CShapeHarness harness(package);
        // The control fills the current shape, so one must exist before Parse reaches the element;
        // no pict or object around it would create it.
        CFIShape& shape = harness.Tree().CreateImportShape({});
        harness.Parse();
        EXPECT_EQ(shape.object->kind, c.kind);
        // The kind is held on both the shape and its object, and the two must agree.
        EXPECT_EQ(shape.kind, c.kind);
        EXPECT_EQ(shape.object->dataSize, c.dataSize);
        EXPECT_EQ(shape.object->blob.Size(), c.blobSize);
        EXPECT_EQ(shape.object->blobHeader.blobSize, c.blobSize);
    }
}

}  // namespace
}  // namespace flt::imp::test
