// OLE objects through the whole road: a w:object that shows an embedded compound file through a
// VML picture imports as the host's OLE object with its storage and cached preview, exports
// with its embedding part, and imports again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../../export/export_run.h"
#include "hostdoc/objects/object_record_writer.h"
#include "hostdoc/objects/object_records.h"
#include "hostdoc/reader/host_document.h"
#include "hostdoc/reader/text_block_cursor.h"
#include "platform/global_memory.h"
#include "platform/ole.h"
#include "qv_dox/filter.h"
#include "support/compound_builder.h"
#include "support/docx_builder.h"
#include "support/png_builder.h"

namespace flt::test {
namespace {

constexpr uint16_t HOST_VERSION = 1800;
constexpr std::string_view CT_OLE_OBJECT = "application/vnd.openxmlformats-officedocument.oleObject";
constexpr std::string_view SHARED_SHAPE_ID = "_x0000_i1025";

struct HostObjects {
    std::vector<std::vector<uint8_t>> oleStorages;  // of OLE records, short ones first
    size_t pictures = 0;
};

// The host document of one import, freed with it.
class CImported {
public:
    explicit CImported(const std::vector<uint8_t>& package, uint32_t options = 0) {
        FH_HOST_SETTINGS settings{};
        settings.memory_length = static_cast<uint32_t>(package.size());
        settings.options = options;
        uintptr_t cell = HOST_VERSION;
        code = QV_Import(nullptr, QV_NO_FILE, package.data(), &cell, &settings, 0);
        if (code == 0) m_block = reinterpret_cast<QV_HGLOBAL>(cell);
    }
    CImported(const CImported&) = delete;
    CImported& operator=(const CImported&) = delete;
    ~CImported() {
        if (m_block != nullptr) platform::FreeGlobal(m_block);
    }

    std::vector<uint8_t> Bytes() const {
        const auto* data = static_cast<const uint8_t*>(platform::LockGlobalHandle(m_block));
        std::vector<uint8_t> bytes(data, data + platform::GetGlobalSize(m_block));
        platform::UnlockGlobalHandle(m_block);
        return bytes;
    }

    HostObjects Objects() const {
        HostObjects seen;
        CHostDocument document;
        document.OpenHostDocument(m_block);
        CTextBlockCursor cursor;
        cursor.Start(document.Bytes(), document.Header().firstTextBlock, document.Header().textBlockCount,
                     StringListLoad::skip);
        while (cursor.BlocksLeft() != 0) {
            cursor.AdvanceTextBlock();
            for (CHostRecordWalk<HostObjectRecord> walk :
                 {cursor.Current().ShortObjects(), cursor.Current().LongObjects()}) {
                for (HostObjectRecord record; walk.Next(record);) Count(record, seen);
            }
        }
        return seen;
    }

    uint16_t code = 0;

private:
    static void Count(const HostObjectRecord& record, HostObjects& seen) {
        if (record.kind == OBJECT_PICTURE) ++seen.pictures;
        if (record.kind != OBJECT_OLE) return;
        const std::span<const uint8_t> storage = ReadOleItemStorage(record.payload);
        seen.oleStorages.emplace_back(storage.begin(), storage.end());
    }

    QV_HGLOBAL m_block = nullptr;
};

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
    std::string run = R"(<w:r><w:object w:dxaOrig="1440" w:dyaOrig="720"><v:shape id=")" + shapeId +
                      R"(" style="width:72pt;height:36pt" o:ole=""><v:imagedata r:id="rIdPreview"/></v:shape>)";
    if (!oleId.empty()) {
        run += R"(<o:OLEObject Type="Embed" ProgID="Qv.Chart.2" ShapeID=")" + shapeId +
               R"(" DrawAspect="Content" ObjectID="_1" r:id=")" + std::string(oleId) + R"("/>)";
    }
    return run + "</w:object></w:r>";
}

constexpr std::string_view VML_NAMESPACES =
    " xmlns:v=\"urn:schemas-microsoft-com:vml\""
    " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// One paragraph per run; each embedded object gets relationship rIdOle1, rIdOle2, ...
std::vector<uint8_t> ObjectPackage(const std::vector<std::string>& runs,
                                   const std::vector<std::vector<uint8_t>>& parts) {
    std::string body;
    for (const std::string& run : runs) body += "<w:p>" + run + "</w:p>";
    std::string document = DocumentXml(body);
    document.insert(document.find("<w:document") + std::string_view("<w:document").size(), VML_NAMESPACES);
    const std::vector<uint8_t> png = PreviewPng();
    CDocxBuilder builder = CDocxBuilder::WithDocument(document);
    builder.AddDefault("png", CT_PNG)
        .AddDefault("bin", CT_OLE_OBJECT)
        .AddPart("word/media/image1.png", std::string(png.begin(), png.end()))
        .AddRelationship("word/document.xml", "rIdPreview", TransitionalRelationship("image"), "media/image1.png");
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string name = "embeddings/oleObject" + std::to_string(i + 1) + ".bin";
        builder.AddPart("word/" + name, std::string(parts[i].begin(), parts[i].end()))
            .AddRelationship("word/document.xml", "rIdOle" + std::to_string(i + 1),
                             TransitionalRelationship("oleObject"), name);
    }
    return builder.Build();
}

bool HoldsStreamsOf(const std::vector<uint8_t>& storage, uint8_t fill) {
    const std::vector<uint8_t> contents(700, fill);
    return std::ranges::search(storage, contents).begin() != storage.end();
}

TEST(OleRoad, AnEmbeddedObjectImportsWithItsPreviewExportsAndImportsAgain) {
    CImported first(ObjectPackage({ObjectRun("rIdOle1")}, {EmbeddedObject(0x42)}));
    ASSERT_EQ(first.code, 0);
    const HostObjects imported = first.Objects();
    ASSERT_EQ(imported.oleStorages.size(), 1U);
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
    const auto embedding = std::ranges::find_if(
        exported.parts, [](const auto& part) { return part.first.starts_with("word/embeddings/"); });
    ASSERT_NE(embedding, exported.parts.end());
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

TEST(OleRoad, ObjectsStayPicturesWhenTheyCannotOrMayNotBeRead) {
    struct Case {
        const char* what;
        std::vector<uint8_t> embedded;
        uint32_t options;
    };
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
    CImported imported(ObjectPackage({ObjectRun("rIdOle1"), ObjectRun(""), ObjectRun("rIdOle2")},
                                     {EmbeddedObject(0x11), EmbeddedObject(0x22)}));
    ASSERT_EQ(imported.code, 0);
    const HostObjects objects = imported.Objects();
    ASSERT_EQ(objects.oleStorages.size(), 2U);
    EXPECT_TRUE(HoldsStreamsOf(objects.oleStorages[0], 0x11));
    EXPECT_TRUE(HoldsStreamsOf(objects.oleStorages[1], 0x22));
    EXPECT_EQ(objects.pictures, 1U);
}

}  // namespace
}  // namespace flt::test
