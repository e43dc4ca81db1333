/*
 * Checks how a serialized document record is taken apart: LayOutDocData splits the bytes into
 * parts, and the readers for styles, strings and bookmarks then decode those parts. The tests
 * start from a small well-formed record, overwrite fields at fixed offsets and look at which stage
 * reacts. A part that does not fit leaves the layout without a value, while damage inside a part
 * that does fit surfaces later as ERR_GENERIC from its reader.
 */
#include "hostdoc/document/doc_data_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "hostdoc/document/doc_data.h"
#include "hostdoc/format/host_bytes.h"

namespace flt {
namespace {

using test::Bytes;
using test::CByteWriter;
using test::CodeOf;
using test::PutAt;

// A record as a host might write it: title "T", one style "S", strings "a" and "b", one bookmark.
struct HostRecord {
    // The offsets add up the parts in order: 48 head bytes and 4 title bytes put the style at 52,
    // its 278 bytes put the strings at 330, and their 8 bytes put the bookmark at 338.
    static constexpr size_t STYLE = 48 + 4;
    static constexpr size_t STRINGS = STYLE + 274 + 4;
    static constexpr size_t BOOKMARKS = STRINGS + 8;

    Bytes bytes = Build();

    static Bytes Build() {
        FH_DOC_DATA head{};
        head.headerSize = 48;
        // Text sizes count bytes and include the two-byte terminator, so "T" takes 4, and "a" and
        // "b" together take 8.
        head.titleSize = 4;
        head.styleCount = 1;
        head.stringCount = 2;
        head.stringBytes = 8;
        head.bookmarkCount = 1;
        FH_STYLE_ENTRY style{};
        style.entrySize = 274 + 4;
        style.nameSize = 4;
        CByteWriter sink;
        sink.Put(head).Text(u"T").Put(style).Text(u"S").Text(u"a").Text(u"b").Put(FH_BOOKMARK{});
        return sink.Take();
    }
};

TEST(DocDataReader, TakesASoundRecordApart) {
    const HostRecord record;
    const std::optional<DocDataLayout> layout = LayOutDocData(record.bytes);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->title.size(), 4u);
    EXPECT_TRUE(layout->location.empty());
    EXPECT_EQ(layout->styleSheet.size(), 278u);
    // The layout points into the record instead of copying it, so the record has to outlive the
    // layout.
    EXPECT_EQ(layout->strings.data(), record.bytes.data() + HostRecord::STRINGS);
    EXPECT_EQ(layout->bookmarkCount, 1);
    std::u16string title;
    EXPECT_TRUE(ReadTextField(layout->title, title));
    EXPECT_EQ(title, u"T");
    EXPECT_EQ(ReadStyleSheet(record.bytes, *layout).at(0).name, u"S");
}

// Each mutation makes the record unusable: it is ignored, not read.
TEST(DocDataReader, RefusesRecordsWhosePartsDoNotFit) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> mutate;
    };
    // In the last case the record is 375 bytes long and the list claims 375 - 48 - 4 = 323 of
    // them, but behind the 278-byte style sheet just 45 remain.
    const Case cases[] = {
        {"shorter than its head", [](Bytes& b) { b.resize(47); }},
        {"head size below the head", [](Bytes& b) { PutAt<uint16_t>(b, 0, 47); }},
        {"head size beyond the record", [](Bytes& b) { PutAt<uint16_t>(b, 0, 0xFFFF); }},
        {"title beyond the record", [](Bytes& b) { PutAt<uint16_t>(b, 28, 0xFFFF); }},
        {"location beyond the record", [](Bytes& b) { PutAt<uint16_t>(b, 30, 0xFFF0); }},
        {"style entry beyond the record", [](Bytes& b) { PutAt<uint32_t>(b, HostRecord::STYLE, 0xFFFFFFFF); }},
        {"more styles than the record holds", [](Bytes& b) { PutAt<uint16_t>(b, 32, 0xFFFF); }},
        {"string list beyond the record", [](Bytes& b) { PutAt<uint32_t>(b, 38, 0xFFFFFFFF); }},
        // Title, location and strings alone fit; with the style sheet before them they do not.
        {"string list that only fits without the style sheet",
         [](Bytes& b) { PutAt<uint32_t>(b, 38, static_cast<uint32_t>(b.size() - 48 - 4)); }},
    };
    for (const Case& c : cases) {
        Bytes bytes = HostRecord().bytes;
        c.mutate(bytes);
        EXPECT_FALSE(IsValidDocDataBlock(bytes)) << c.what;
        CHostStringList strings;
        EXPECT_FALSE(ReadDocDataStrings(bytes, strings)) << c.what;
        EXPECT_EQ(strings.Count(), 0u) << c.what;
    }
}

TEST(DocDataReader, TakesOnlyTheBookmarksInsideTheRecord) {
    Bytes bytes = HostRecord().bytes;
    PutAt<uint16_t>(bytes, 42, 500);
    // An entry takes 37 bytes, so 37 + 36 = 73 bytes hold one whole entry. The claimed 500 is cut
    // down to that and does not spoil the layout.
    bytes.resize(bytes.size() + 36);  // a second entry cut short
    const std::optional<DocDataLayout> layout = LayOutDocData(bytes);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(ReadDocDataBookmarks(*layout).size(), 1u);
}

TEST(DocDataReader, StyleEntryShorterThanItsNameFails) {
    Bytes bytes = HostRecord().bytes;
    // The layout steps by the entry size, which is still sound. The name would need 274 + 6 = 280
    // of the entry's 278 bytes, which shows when the style is read.
    PutAt<uint16_t>(bytes, HostRecord::STYLE + 246, 6);  // the name claims more than the entry holds
    std::optional<DocDataLayout> layout = LayOutDocData(bytes);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(CodeOf([&] { ReadStyleSheet(bytes, *layout); }), err::ERR_GENERIC);

    // One byte less than the fixed part of an entry. The following parts are then taken to start 5
    // bytes earlier, which still fits the record.
    PutAt<uint32_t>(bytes, HostRecord::STYLE, 273);
    layout = LayOutDocData(bytes);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(CodeOf([&] { ReadStyleSheet(bytes, *layout); }), err::ERR_GENERIC);
}

TEST(DocDataReader, StyleNameWithoutTerminatorEndsWithItsField) {
    Bytes bytes = HostRecord().bytes;
    PutAt<char16_t>(bytes, HostRecord::STYLE + 276, u'x');  // over the terminator
    const std::optional<DocDataLayout> layout = LayOutDocData(bytes);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(ReadStyleSheet(bytes, *layout).at(0).name, u"Sx");
}

// Strings are numbered from 1 and bookmarks refer to them by number, so empty and repeated strings
// must keep their places. A number past the end gives an empty string.
TEST(DocDataReader, StringListKeepsEveryStringInItsPlace) {
    FH_DOC_DATA head{};
    head.headerSize = 48;
    head.stringCount = 4;
    head.stringBytes = 14;
    Bytes bytes = CByteWriter().Put(head).Text(u"a").Text(u"").Text(u"a").Text(u"b").Take();
    CHostStringList strings;
    ASSERT_TRUE(ReadDocDataStrings(bytes, strings));
    ASSERT_EQ(strings.Count(), 4u);
    EXPECT_EQ(strings.At(1), u"a");
    EXPECT_EQ(strings.At(2), u"");
    EXPECT_EQ(strings.At(3), u"a");
    EXPECT_EQ(strings.At(4), u"b");
    EXPECT_EQ(strings.At(5), u"");

    PutAt<uint16_t>(bytes, 36, 5);  // one more string than the list's bytes hold
    EXPECT_EQ(CodeOf([&] { ReadDocDataStrings(bytes, strings); }), err::ERR_GENERIC);

    // A count of zero is valid even with list bytes present, and it empties a list that was filled
    // before.
    PutAt<uint16_t>(bytes, 36, 0);
    EXPECT_TRUE(ReadDocDataStrings(bytes, strings));
    EXPECT_EQ(strings.Count(), 0u);
}

}  // namespace
}  // namespace flt
