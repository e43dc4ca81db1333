/*
 * Checks how an embedded object is put together from the bytes of a compound file, a preview
 * picture and a size. The helpers build a small storage and a small PNG; the tests pass them to
 * RebuildOleObject, or a preview alone to PreviewMetafile, and read the result back through the
 * platform's OLE functions. Three outcomes are told apart: the preview is cached as a metafile,
 * the storage comes back byte for byte without one, or there is no object at all.
 */
#include "import/drawing/ole/ole_rebuild.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/metafile/metafile.h"
#include "platform/ole.h"
#include "support/compound_builder.h"
#include "support/png_builder.h"

namespace flt::imp {
namespace {

using vocab::ContentType;

// The first stream name is split into two literals because a hex escape takes every hex digit that
// follows, and the C of CompObj is one.
std::vector<uint8_t> Storage() {
    return test::BuildCompoundFile({{u"\x0001"
                                     u"CompObj",
                                     test::CompObjStream("Chart", "Qv.Chart.2")},
                                    {u"Contents", std::vector<uint8_t>(700, 0x42)}})
        .bytes;
}

std::vector<uint8_t> Png() { return test::EncodePng({3, 2, 8, PNG_COLOR_TYPE_GRAY, {}, {}}, {{1, 2, 3}, {4, 5, 6}}); }

TEST(RebuildOleObject, CachesAPngPreviewInTheStorage) {
    const std::vector<uint8_t> png = Png();
    // The size is given in twips, 1440 to the inch. So 1440 by 720 is 1 by 0.5 inch, read back
    // below as 2540 by 1270 hundredths of a millimetre, while the box keeps the PNG's 3 by 2
    // pixels.
    const std::optional<REBUILT_OLE_OBJECT> rebuilt =
        RebuildOleObject(Storage(), OLE_PREVIEW_SOURCE{ContentType::imagePng, png, false}, 1440, 720);
    ASSERT_TRUE(rebuilt);
    EXPECT_TRUE(rebuilt->previewCached);
    EXPECT_EQ(rebuilt->box.right, 3);
    EXPECT_EQ(rebuilt->box.bottom, 2);
    const std::optional<platform::OlePreview> preview = platform::LoadOlePreview(rebuilt->storage);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->width, 2540) << "an inch in hundredths of a millimetre";
    EXPECT_EQ(preview->height, 1270);
    ASSERT_GE(preview->metafile.size(), sizeof(WMF_HEADER));
    WMF_HEADER header{};
    std::memcpy(&header, preview->metafile.data(), sizeof(header));
    // The metafile header counts its file in 16-bit words, so twice that number has to equal the
    // cached size.
    EXPECT_EQ(size_t{header.fileWords} * 2, preview->metafile.size());
    EXPECT_EQ(platform::OleClassName(rebuilt->storage), u"Qv.Chart.2");
}

TEST(RebuildOleObject, WmfPreviewsLoseTheirPlaceableHeader) {
    const FramedPlaceholderBytes wmf = MakeFramedPlaceholderWmf(100, 50);
    std::vector<uint8_t> placeable;
    // The placeable header is put in front of a complete metafile, and the result must equal that
    // metafile alone.
    const PlaceableHeaderBytes header = WritePlaceableHeader(0, 0, 100, 50, 1440);
    placeable.insert(placeable.end(), header.begin(), header.end());
    placeable.insert(placeable.end(), wmf.begin(), wmf.end());
    PictureBox box;
    const std::optional<std::vector<uint8_t>> metafile =
        PreviewMetafile(OLE_PREVIEW_SOURCE{ContentType::imageXWmf, placeable, true}, box);
    ASSERT_TRUE(metafile);
    EXPECT_EQ(*metafile, std::vector<uint8_t>(wmf.begin(), wmf.end()));
}

// Without a usable preview, or when the storage will not take one, the object keeps its bytes.
TEST(RebuildOleObject, KeepsTheObjectsBytesWhenThePreviewCannotBeCached) {
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3};
    const std::vector<uint8_t> png = Png();
    const std::vector<uint8_t> garbage(100, 7);
    std::vector<uint8_t> brokenStorage = Storage();
    brokenStorage[512 + 4] = 1;  // the directory's chain loops
    struct Case {
        const char* name;
        std::vector<uint8_t> storage;
        std::optional<OLE_PREVIEW_SOURCE> preview;
    };
    const Case cases[] = {
        {"no preview", Storage(), std::nullopt},
        {"a JPEG preview", Storage(), OLE_PREVIEW_SOURCE{ContentType::imageJpeg, jpeg, false}},
        {"a damaged PNG", Storage(), OLE_PREVIEW_SOURCE{ContentType::imagePng, garbage, false}},
        {"an EMF that does not convert", Storage(), OLE_PREVIEW_SOURCE{ContentType::imageXEmf, garbage, false}},
        {"a storage that will not open", brokenStorage, OLE_PREVIEW_SOURCE{ContentType::imagePng, png, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<REBUILT_OLE_OBJECT> rebuilt = RebuildOleObject(c.storage, c.preview, 1000, 1000);
        // An unusable preview does not cost the object: every case still returns one, even where
        // the storage cannot be opened.
        ASSERT_TRUE(rebuilt);
        EXPECT_FALSE(rebuilt->previewCached);
        EXPECT_EQ(rebuilt->storage, c.storage);
    }
}

TEST(RebuildOleObject, OnlyCompoundFilesOfMoreThanOneSectorAreObjects) {
    std::vector<uint8_t> oneSector = Storage();
    oneSector.resize(512);
    EXPECT_FALSE(RebuildOleObject(oneSector, std::nullopt, 1, 1));
    // These 2000 bytes are longer than a sector, so they are refused for lacking the compound file
    // signature and not for their length.
    EXPECT_FALSE(RebuildOleObject(std::vector<uint8_t>(2000, 0), std::nullopt, 1, 1));
}

}  // namespace
}  // namespace flt::imp
