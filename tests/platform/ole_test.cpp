/*
 * Checks that an OLE storage can take a cached preview and give it back, that its class name is
 * found, and that damaged files are refused. The storages are built in memory, and CacheOlePreview
 * returns new bytes, which LoadOlePreview and OleClassName then read. The damage cases overwrite
 * single links, sizes or counts in a sound file and expect all three functions to fail.
 */
#include "platform/ole.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/compound_builder.h"

namespace flt::platform {
namespace {

using test::BuildCompoundFile;
using test::CompObjStream;
using test::CompoundStream;

// Bytes that depend on their position: seed 3 gives 3, 10, 17 and so on. As 7 is odd the values
// repeat only after 256 bytes, so a piece moved by any other distance shows.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

std::vector<uint8_t> ObjectStorage() {
    return BuildCompoundFile({{u"\x0001"
                               u"CompObj",
                               CompObjStream("Drawing Object", "Qv.Drawing.1")},
                              {u"Contents", Pattern(900, 3)}})
        .bytes;
}

// The bytes are a plain pattern and no real metafile, so these tests need the service to store and
// return them without interpreting them.
OlePreview Preview(size_t size, int32_t width, int32_t height) {
    OlePreview preview;
    preview.metafile = Pattern(size, 11);
    preview.width = width;
    preview.height = height;
    return preview;
}

TEST(OleStorage, CachesAPreviewThatReadsBackWithTheClassName) {
    const std::vector<uint8_t> storage = ObjectStorage();
    // A sound storage without a preview gives an empty result, just as a broken one does; the
    // class name read next shows that this one can be read.
    EXPECT_FALSE(LoadOlePreview(storage)) << "nothing cached yet";
    ASSERT_EQ(OleClassName(storage), u"Qv.Drawing.1");

    for (const size_t size : {size_t{300}, size_t{9000}}) {  // in the mini stream and in sectors
        SCOPED_TRACE(size);
        const std::optional<std::vector<uint8_t>> cached = CacheOlePreview(storage, Preview(size, 2540, 1270));
        ASSERT_TRUE(cached);
        const std::optional<OlePreview> preview = LoadOlePreview(*cached);
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->metafile, Pattern(size, 11));
        EXPECT_EQ(preview->width, 2540);
        EXPECT_EQ(preview->height, 1270);
        EXPECT_EQ(OleClassName(*cached), u"Qv.Drawing.1") << "the object's own streams stay";

        // Caches into the result of the first round, which already holds a preview of 300 or 9000
        // bytes. Getting 40 bytes back shows that the old stream was neither kept nor merely
        // overwritten at its start.
        const std::optional<std::vector<uint8_t>> again = CacheOlePreview(*cached, Preview(40, 100, 200));
        ASSERT_TRUE(again);
        const std::optional<OlePreview> replaced = LoadOlePreview(*again);
        ASSERT_TRUE(replaced);
        EXPECT_EQ(replaced->metafile.size(), 40u) << "a second preview replaces the first";
    }
}

TEST(OleStorage, ClassNameFallsBackToTheUserType) {
    // The second CompObj string, which gave the class name above, is empty here, so the first one,
    // the user type, is the answer.
    const std::vector<uint8_t> storage = BuildCompoundFile({{u"\x0001"
                                                             u"CompObj",
                                                             CompObjStream("Paint", "")},
                                                            {u"Contents", Pattern(800, 1)}})
                                             .bytes;
    EXPECT_EQ(OleClassName(storage), u"Paint");
    // Without a CompObj stream there is no name to fall back to, and the result is empty.
    const std::vector<uint8_t> none = BuildCompoundFile({{u"Contents", Pattern(800, 1)}}).bytes;
    EXPECT_FALSE(OleClassName(none));
}

// Broken links of every kind are refused, never followed.
TEST(OleStorage, RefusesBrokenFiles) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*breakIt)(test::BuiltCompoundFile&);
    };
    const auto put = [](std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
        std::memcpy(bytes.data() + at, &value, sizeof(value));
    };
    // Being static, Put can be named inside lambdas that capture nothing; a local variable could
    // not be called there.
    static decltype(put) Put = put;
    // FAT and mini FAT entries take 4 bytes and directory entries 128. Writing 1 at fatOffset + 4
    // makes sector 1 follow itself, and 4000 at fatOffset + 12 sends sector 3 far past the end. In
    // the directory, 128 + 72 is a sibling link of entry 1: the value 1 leads back to the entry,
    // 4000 to none. 256 + 120 is the size of entry 2, raised to 3000 though its chain was made for
    // fewer bytes. Offset 44 in the header counts the FAT sectors.
    const Case cases[] = {
        {"a signature byte", [](test::BuiltCompoundFile& f) { f.bytes[3] ^= 1; }},
        {"cut to one sector", [](test::BuiltCompoundFile& f) { f.bytes.resize(512); }},
        {"the directory chain loops", [](test::BuiltCompoundFile& f) { Put(f.bytes, f.fatOffset + 4, 1); }},
        {"the mini stream leaves the file", [](test::BuiltCompoundFile& f) { Put(f.bytes, f.fatOffset + 12, 4000); }},
        {"a mini chain loops", [](test::BuiltCompoundFile& f) { Put(f.bytes, f.miniFatOffset + 4, 0); }},
        {"a sibling link points at itself",
         [](test::BuiltCompoundFile& f) { Put(f.bytes, f.directoryOffset + 128 + 72, 1); }},
        {"a sibling link beyond the directory",
         [](test::BuiltCompoundFile& f) { Put(f.bytes, f.directoryOffset + 128 + 72, 4000); }},
        {"a stream longer than its chain",
         [](test::BuiltCompoundFile& f) { Put(f.bytes, f.directoryOffset + 256 + 120, 3000); }},
        {"FAT sectors beyond the file", [](test::BuiltCompoundFile& f) { Put(f.bytes, 44, 100000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built afresh for each case, because breakIt changes the bytes in place and damage would
        // otherwise add up.
        test::BuiltCompoundFile file = BuildCompoundFile({{u"\x0001"
                                                           u"CompObj",
                                                           CompObjStream("Drawing Object", "Qv.Drawing.1")},
                                                          {u"Contents", Pattern(900, 3)}});
        // The same call succeeds before the damage, so its failure below is due to the one change.
        ASSERT_TRUE(CacheOlePreview(file.bytes, Preview(10, 1, 1)));
        c.breakIt(file);
        EXPECT_FALSE(CacheOlePreview(file.bytes, Preview(10, 1, 1)));
        EXPECT_FALSE(OleClassName(file.bytes));
        EXPECT_FALSE(LoadOlePreview(file.bytes));
    }
}

}  // namespace
}  // namespace flt::platform
