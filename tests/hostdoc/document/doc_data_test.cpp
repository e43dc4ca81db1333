/*
 * Checks the document record from the writing side: CDocData collects page values, texts, styles,
 * strings and bookmarks, keeps the sizes and counts in its header in step, and serializes
 * everything behind a 32-bit length. The tests compare the bytes with offsets worked out by hand
 * and pass the same bytes to the reader functions. Others cover what changes when bookmarks and
 * strings are combined, when a character is inserted, and when a value is too large for its field.
 */
#include "hostdoc/document/doc_data.h"

#include <gtest/gtest.h>

#include "hostdoc/document/doc_data_reader.h"
#include "hostdoc/format/host_bytes.h"
#include "support/host_block_builder.h"

namespace flt {
namespace {

using test::Bytes;
using test::CodeOf;
using test::GetAt;
using test::MakeBookmark;

// The buffer has room for the 32-bit length, which SerializedSize leaves out, plus the record. The
// 0xCC filler makes a byte the writer skipped stand out, above all where zero is expected.
Bytes Serialized(const CDocData& doc) {
    Bytes bytes(sizeof(uint32_t) + doc.SerializedSize(), 0xCC);
    CHostWriter writer(bytes);
    EXPECT_EQ(doc.Serialize(writer), bytes.size());
    return bytes;
}

TEST(DocData, RecordWithNothingSetIsTheFullHeadOf48Bytes) {
    const Bytes bytes = Serialized(CDocData());
    ASSERT_EQ(bytes.size(), 4u + 48);
    EXPECT_EQ(GetAt<uint32_t>(bytes, 0), 48u);
    // Steps over the length so that offsets count from the start of the record.
    const std::span<const uint8_t> record = std::span(bytes).subspan(4);
    EXPECT_EQ(GetAt<uint16_t>(record, 0), 48);
    EXPECT_EQ(GetAt<uint32_t>(record, 4), 12240u);
    EXPECT_EQ(GetAt<uint32_t>(record, 8), 15840u);
    EXPECT_EQ(GetAt<uint16_t>(record, 12), 1800);
    EXPECT_EQ(GetAt<uint16_t>(record, 14), 1440);
    EXPECT_EQ(GetAt<uint16_t>(record, 16), 1800);
    EXPECT_EQ(GetAt<uint16_t>(record, 18), 1440);
    // A page colour that was not set is stored as 0x80000000, which keeps it apart from colour 0.
    EXPECT_EQ(GetAt<uint32_t>(record, 20), 0x80000000u);
    for (size_t offset : {2, 24, 28, 30, 32, 34, 36, 38, 42, 44}) {
        EXPECT_EQ(GetAt<uint16_t>(record, offset), 0) << offset;
    }
}

TEST(DocData, TitleSizeFollowsTheTitle) {
    CDocData doc;
    doc.SetTitle(u"Hello");
    // Five units and a terminator make 6 * 2 = 12 bytes. An empty title takes no bytes at all, not
    // even a terminator.
    EXPECT_EQ(doc.Header().titleSize, 12);
    EXPECT_EQ(doc.SerializedSize(), 48u + 12);
    doc.SetTitle(u"");
    EXPECT_EQ(doc.Header().titleSize, 0);
    EXPECT_EQ(doc.SerializedSize(), 48u);
}

// Title, location and style names stop at 32,766 units, and never inside a surrogate pair.
TEST(DocData, LongTextIsCutWhereTheSizeFieldEnds) {
    const std::u16string pair = u"\xD83D\xDE00";
    struct Case {
        std::u16string text;
        size_t kept;
    };
    // 32,766 units and the terminator take 65,534 bytes; one unit more would need 65,536, which a
    // 16-bit size cannot hold. In the third case the pair would fill units 32,766 and 32,767, so
    // it is dropped whole and 32,765 remain; in the fourth it ends exactly at the limit and stays.
    const Case cases[] = {
        {std::u16string(32766, u'a'), 32766},
        {std::u16string(40000, u'a'), 32766},
        {std::u16string(32765, u'a') + pair, 32765},
        {std::u16string(32764, u'a') + pair + u"b", 32766},
        {std::u16string(32766, u'a') + pair, 32766},
    };
    for (const Case& c : cases) {
        CDocData doc;
        doc.SetTitle(c.text);
        doc.SetPath(c.text);
        EXPECT_EQ(doc.Title(), std::u16string_view(c.text).substr(0, c.kept));
        EXPECT_EQ(doc.Header().titleSize, 2 * c.kept + 2);
        EXPECT_EQ(doc.Header().locationSize, 2 * c.kept + 2);

        CStyleSheet sheet;
        sheet.Append(FH_STYLE_ENTRY{}, c.text);
        const auto entry = GetAt<FH_STYLE_ENTRY>(sheet.Bytes(), 0);
        EXPECT_EQ(entry.nameSize, 2 * c.kept + 2);
        // The entry size is a 32-bit field and may pass the limit of the name size: 274 + 65534 =
        // 65808.
        EXPECT_EQ(entry.entrySize, 274 + entry.nameSize);
        EXPECT_EQ(sheet.Bytes().size(), entry.entrySize);
    }
}

// A record with every part, checked at offsets written out by hand, then read back.
TEST(DocData, EveryPartStandsWhereTheHostLooksAndReadsBack) {
    CDocData doc;
    doc.SetPageSize(11906, 16838);
    // The second and third margins lie outside an unsigned 16-bit field on purpose: 70000 is
    // stored as 65535 and -5 as 0.
    doc.SetMargins(1134, 70000, -5, 1417);
    doc.SetPageColor(0x00FFEEDD);
    doc.SetTitle(u"T");
    doc.SetPath(u"PQ");
    CStyleSheet sheet;
    FH_STYLE_ENTRY style{};
    style.kind = STYLE_PARAGRAPH;
    EXPECT_EQ(sheet.Append(style, u"Normal"), 1);
    style.kind = STYLE_CHARACTER;
    // Append returns the style's number, counted from 1. A style without a name still takes a name
    // field of 2 bytes for the terminator, unlike an empty title.
    EXPECT_EQ(sheet.Append(style, u""), 2);
    doc.SetBlob(sheet);
    CStringPool strings;
    strings.FindOrAdd(u"a");
    strings.FindOrAdd(u"bc");
    doc.SetStrings(strings);
    const FH_BOOKMARK marks[] = {MakeBookmark(3, 9, 2)};
    doc.SetBookmarks(marks);

    const Bytes bytes = Serialized(doc);
    const std::span<const uint8_t> record = std::span(bytes).subspan(4);
    // The title "T" takes 4 bytes and the path "PQ" 6, so the styles start at 58. Their 288 and
    // 276 bytes put the strings at 622, and the 10 string bytes put the bookmark at 632, for a
    // record of 669 bytes.
    const size_t styles = 48 + 4 + 6;
    const size_t stringList = styles + (274 + 14) + (274 + 2);
    const size_t bookmarks = stringList + 4 + 6;
    ASSERT_EQ(record.size(), bookmarks + 37);
    EXPECT_EQ(GetAt<uint32_t>(bytes, 0), record.size());
    EXPECT_EQ(GetAt<uint32_t>(record, 4), 11906u);
    EXPECT_EQ(GetAt<uint16_t>(record, 12), 1134);
    EXPECT_EQ(GetAt<uint16_t>(record, 14), 65535);  // held to the field
    EXPECT_EQ(GetAt<uint16_t>(record, 16), 0);
    EXPECT_EQ(GetAt<uint32_t>(record, 20), 0x00FFEEDDu);
    EXPECT_EQ(GetAt<uint16_t>(record, 28), 4);
    EXPECT_EQ(GetAt<uint16_t>(record, 30), 6);
    EXPECT_EQ(GetAt<uint16_t>(record, 32), 2);
    EXPECT_EQ(GetAt<uint16_t>(record, 36), 2);
    EXPECT_EQ(GetAt<uint32_t>(record, 38), 10u);
    EXPECT_EQ(GetAt<uint16_t>(record, 42), 1);
    EXPECT_EQ(GetAt<char16_t>(record, 48), u'T');
    EXPECT_EQ(GetAt<char16_t>(record, 50), 0);
    // The path covers offsets 52 to 57, so its terminator stands at 56.
    EXPECT_EQ(GetAt<char16_t>(record, 56), 0);
    EXPECT_EQ(GetAt<uint32_t>(record, styles), 274u + 14);
    EXPECT_EQ(GetAt<uint16_t>(record, styles + 4), STYLE_PARAGRAPH);
    EXPECT_EQ(GetAt<uint16_t>(record, styles + 246), 14);
    EXPECT_EQ(GetAt<char16_t>(record, styles + 274), u'N');
    EXPECT_EQ(GetAt<uint32_t>(record, styles + 288), 276u);
    EXPECT_EQ(GetAt<char16_t>(record, stringList), u'a');
    EXPECT_EQ(GetAt<char16_t>(record, stringList + 4), u'b');
    EXPECT_EQ(GetAt<uint32_t>(record, bookmarks), 3u);
    EXPECT_EQ(GetAt<uint32_t>(record, bookmarks + 4), 9u);
    EXPECT_EQ(GetAt<uint16_t>(record, bookmarks + 8), 2);
    // The values checked from here to the bookmark's end come from MakeBookmark, not from the
    // three arguments above; they show that the entry is written unchanged.
    EXPECT_EQ(GetAt<uint32_t>(record, bookmarks + 10), 255u);
    EXPECT_EQ(record[bookmarks + 14], 60);
    EXPECT_EQ(GetAt<uint16_t>(record, bookmarks + 19), 2);

    const std::optional<DocDataLayout> layout = LayOutDocData(record);
    ASSERT_TRUE(layout.has_value());
    const std::vector<HostStyleEntry> read = ReadStyleSheet(record, *layout);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, u"Normal");
    // A style's offset counts from the start of the record, not of the style sheet: 58 + 288 =
    // 346.
    EXPECT_EQ(read[1].offset, styles + 288);
    EXPECT_EQ(read[1].entry.kind, STYLE_CHARACTER);
    CHostStringList list;
    EXPECT_TRUE(ReadDocDataStrings(record, list));
    EXPECT_EQ(list.At(2), u"bc");
    const std::vector<FH_BOOKMARK> readMarks = ReadDocDataBookmarks(*layout);
    ASSERT_EQ(readMarks.size(), 1u);
    // Comparing the raw entry also covers the bytes that have no offset check above.
    EXPECT_EQ(std::memcmp(&readMarks[0], &marks[0], sizeof(FH_BOOKMARK)), 0);
}

TEST(DocData, MergedBookmarksNameTheRecordsOwnStrings) {
    CDocData doc;
    CStringPool own;
    own.FindOrAdd(u"style");
    own.FindOrAdd(u"second");
    doc.SetStrings(own);
    CStringPool names;
    names.FindOrAdd(u"second");
    names.FindOrAdd(u"new");
    // The names are numbers in the pool passed along, not in the document's own list. There 1
    // means "second", which the document holds as 2, and 2 means "new", which it lacks; 0 means no
    // name, and 9 is past the end.
    const FH_BOOKMARK marks[] = {MakeBookmark(1, 2, 1), MakeBookmark(3, 4, 2), MakeBookmark(5, 6, 0), MakeBookmark(7, 8, 9)};
    doc.MergeBookmarks(marks, names);

    ASSERT_EQ(doc.Bookmarks().size(), 4u);
    // Returning the value makes an aligned copy; a reference to a packed field must not be handed
    // to EXPECT_EQ.
    const auto nameOf = [&doc](size_t i) -> uint16_t { return doc.Bookmarks()[i].name; };  // entries are packed
    EXPECT_EQ(nameOf(0), 2);  // found
    EXPECT_EQ(nameOf(1), 3);  // added
    EXPECT_EQ(nameOf(2), 0);
    EXPECT_EQ(nameOf(3), 0);  // beyond the pool
    EXPECT_EQ(doc.Header().stringCount, 3);
    // Units with terminators: "style" 6, "second" 7 and "new" 4, together 34 bytes.
    EXPECT_EQ(uint32_t{doc.Header().stringBytes}, 2u * (6 + 7 + 4));
    EXPECT_EQ(doc.Header().bookmarkCount, 4);
    EXPECT_EQ(doc.SerializedSize(), 48u + 34 + 4 * 37);

    // A later string list keeps the bookmarks' names: found in it, or added behind it.
    CStringPool later;
    later.FindOrAdd(u"new");
    later.FindOrAdd(u"list text");
    doc.SetStrings(later);
    EXPECT_EQ(nameOf(0), 3);
    EXPECT_EQ(nameOf(1), 1);
    EXPECT_EQ(nameOf(2), 0);
    EXPECT_EQ(doc.Strings().At(2), u"list text");
    EXPECT_EQ(doc.Strings().At(3), u"second");
    // "style" is gone because neither the new list nor a bookmark uses it; "second" was added just
    // for its bookmark.
    EXPECT_EQ(doc.Header().stringCount, 3);
}

TEST(DocData, InsertingACharacterMovesTheRangesAtAndBehindIt) {
    struct Case {
        uint32_t position;
        uint32_t first, last;
    };
    // Both ends follow one rule: an end at or behind the position moves up by one. At position 10
    // that moves the last end alone, at 5 both ends.
    const Case cases[] = {
        {11, 5, 10},  // behind the range
        {10, 5, 11},  // at its end: grows
        {7, 5, 11},   // inside: grows
        {5, 6, 11},   // at its start: moves whole
        {1, 6, 11},
    };
    for (const Case& c : cases) {
        CDocData doc;
        const FH_BOOKMARK marks[] = {MakeBookmark(5, 10, 0)};
        doc.SetBookmarks(marks);
        doc.ShiftBookmarksForInsert(c.position);
        const FH_BOOKMARK shifted = doc.Bookmarks()[0];
        EXPECT_EQ(uint32_t{shifted.first}, c.first) << c.position;
        EXPECT_EQ(uint32_t{shifted.last}, c.last) << c.position;
    }
}

TEST(DocData, TitleGoesIntoAMovableBlockWithItsTerminator) {
    CDocData doc;
    CGlobalMem holder;
    // The holder gets a block first, so that IsEmpty afterwards shows that an empty title releases
    // it.
    holder.Allocate(8);
    doc.CopyTitleToHGlobal(holder);
    EXPECT_TRUE(holder.IsEmpty());

    doc.SetTitle(u"Tea");
    doc.CopyTitleToHGlobal(holder);
    ASSERT_EQ(holder.Size(), 8u);
    const auto* title = static_cast<const char16_t*>(holder.GetPointer());
    // The length is given because the comparison has to include the terminator: 4 units, 8 bytes.
    EXPECT_EQ(std::u16string_view(title, 4), std::u16string_view(u"Tea\0", 4));
}

TEST(DocData, CountsThatDoNotFitTheirFieldsAreRefused) {
    CDocData doc;
    // 65,536 is the first count that a 16-bit field cannot hold; it would wrap to 0.
    const std::vector<FH_BOOKMARK> many(65536, MakeBookmark(1, 1, 0));
    EXPECT_EQ(CodeOf([&] { doc.SetBookmarks(many); }), err::ERR_GENERIC);
    EXPECT_EQ(doc.Header().bookmarkCount, 0);

    CStringPool strings;
    for (uint32_t i = 1; i <= 65536; ++i) {
        // The first unit runs through 1 to 65535 and ends with 0 for i = 65536, so no two strings
        // are equal and the pool keeps 65,536 of them.
        strings.FindOrAdd(std::u16string(1, static_cast<char16_t>(i & 0xFFFF)) + u"x");  // all different
    }
    EXPECT_EQ(CodeOf([&] { doc.SetStrings(strings); }), err::ERR_GENERIC);
    EXPECT_EQ(doc.Header().stringCount, 0);
}

}  // namespace
}  // namespace flt
