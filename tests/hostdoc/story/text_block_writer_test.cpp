#include "hostdoc/story/text_block_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "core/error.h"
#include "story_test_support.h"

namespace flt {
namespace {

using test::Look;

template <typename T>
T At(const CByteBuffer& bytes, size_t offset) {
    T value;
    EXPECT_LE(offset + sizeof(T), bytes.Size());
    std::memcpy(&value, bytes.Data() + offset, sizeof(T));
    return value;
}
uint16_t U16(const CByteBuffer& bytes, size_t offset) { return At<uint16_t>(bytes, offset); }
uint32_t U32(const CByteBuffer& bytes, size_t offset) { return At<uint32_t>(bytes, offset); }

// "ab\n": run 1 "a", run 2 "b\n" in a field with an attribute entry; a bullet paragraph whose
// bullet font is name 2 of the document, then the closing entry on the terminator.
struct SmallStory {
    CStringPool names;
    CStringPool bookmarkNames;
    CStoryBuilder story;

    SmallStory() {
        names.FindOrAdd(u"Arial");
        names.FindOrAdd(u"Symbol");
        FH_CHAR_FORMAT arial = test::CharFormat(-200);
        std::memcpy(arial.faceName, u"Arial", 5 * sizeof(char16_t));
        RunLook first;
        first.charFormat = story.FindOrAddCharFormat(arial, PoolLookup::findOrAdd);
        first.color = HOST_COLOR_AUTOMATIC;
        first.background = HOST_COLOR_NO_BACKGROUND;
        first.tail.style = 7;
        first.tail.language = 1033;
        story.AppendText(u"a");
        story.AddRun(first);
        story.AppendText(u"b\n");
        story.AddRun(Look(story, -240, 1, 1));
        const std::array<uint8_t, 4> data{0xAA, 0xBB, 0xCC, 0xDD};
        story.AddAttribute({1, 1, 0x1234, 4, data});
        FH_PARA_FORMAT bullet = test::ParaFormat(360);
        bullet.listKind = LIST_BULLET;
        bullet.bulletFontName = 2;
        FH_PARA_ENTRY_TAIL tail{};
        tail.style = 3;
        story.AddParagraph(tail, bullet);
        story.TerminateStory();
    }
};

// Every offset below is counted by hand from the layout of a text block.
TEST(TextBlockWriter, ASmallBlockLiesExactlyWhereTheHostReadsIt) {
    SmallStory s;
    const std::array<FH_SECTION_RANGE, 1> sections{{{1, 1, 4, {}}}};
    const TextBlockContext context{HOST_DEFAULT_SECTIONS | SECTION_PARA_FORMAT_TAILS, s.names, s.bookmarkNames,
                                   sections};
    const CByteBuffer block = WriteTextBlock(s.story, context);

    ASSERT_EQ(block.Size(), 664u);
    EXPECT_EQ(U32(block, 0), 0x00020003u);  // n = 3, UTF-16
    EXPECT_EQ(U16(block, 4), u'a');
    EXPECT_EQ(U16(block, 6), u'b');
    EXPECT_EQ(U16(block, 8), 10);
    EXPECT_EQ(U16(block, 10), 0);

    // Count header at 12.
    EXPECT_EQ(U32(block, 12), 648u);   // from 16 to the end
    EXPECT_EQ(U16(block, 16), 2);      // runs
    EXPECT_EQ(U16(block, 18), 2);      // character formats
    EXPECT_EQ(U16(block, 20), 2);      // paragraph entries
    EXPECT_EQ(U16(block, 22), 2);      // paragraph formats: the bullet and the closing one
    EXPECT_EQ(U16(block, 24), 0);      // short objects
    EXPECT_EQ(U16(block, 26), 0);      // inline tables
    EXPECT_EQ(U16(block, 28), 0);      // cell formats
    EXPECT_EQ(U16(block, 30), 1);      // attribute entries
    EXPECT_EQ(U16(block, 32), 0x19D);  // tails 1, 4, 8, 10, section ranges, string list

    // Runs at 34, 20 bytes each.
    EXPECT_EQ(U16(block, 34), 1);
    EXPECT_EQ(U16(block, 36), 1);
    EXPECT_EQ(U16(block, 38), 1);
    EXPECT_EQ(U32(block, 42), HOST_COLOR_AUTOMATIC);
    EXPECT_EQ(U16(block, 46), 0);
    EXPECT_EQ(U32(block, 50), HOST_COLOR_NO_BACKGROUND);
    EXPECT_EQ(U16(block, 54), 2);
    EXPECT_EQ(U16(block, 56), 2);
    EXPECT_EQ(U16(block, 58), 2);
    EXPECT_EQ(U16(block, 66), 1);  // key
    EXPECT_EQ(block.Data()[68], 1);
    EXPECT_EQ(block.Data()[69], 1);

    // Character formats at 74, 50 bytes each.
    EXPECT_EQ(At<int16_t>(block, 74), -200);
    EXPECT_EQ(At<int16_t>(block, 124), -240);

    // Paragraph entries at 174, 6 bytes each.
    EXPECT_EQ(U16(block, 174), 1);
    EXPECT_EQ(U16(block, 176), 1);
    EXPECT_EQ(U16(block, 178), 3);
    EXPECT_EQ(U16(block, 180), 2);
    EXPECT_EQ(U16(block, 182), 4);
    EXPECT_EQ(U16(block, 184), 4);

    // Paragraph formats at 186, 62 bytes each.
    EXPECT_EQ(At<int16_t>(block, 188), 360);
    EXPECT_EQ(U16(block, 198), LINE_SPACING_SINGLE);
    EXPECT_EQ(U16(block, 200), BORDER_SINGLE_LINE);
    EXPECT_EQ(At<int16_t>(block, 250), 360);

    // The attribute entry at 310: 14-byte header, 4 bytes of data.
    EXPECT_EQ(U16(block, 310), 1);
    EXPECT_EQ(block.Data()[312], 1);
    EXPECT_EQ(U32(block, 316), 0x1234u);
    EXPECT_EQ(U32(block, 320), 4u);
    EXPECT_EQ(U32(block, 324), 0xDDCCBBAAu);

    // Character-format tails at 328, 80 bytes each: four words, then the UTF-16 face name.
    EXPECT_EQ(U16(block, 344), u'A');
    EXPECT_EQ(U16(block, 350), u'a');
    EXPECT_EQ(U16(block, 424), 0);

    // Paragraph-format tails at 488, 32 bytes each: the bullet font is the block's name 1.
    EXPECT_EQ(U16(block, 488), LIST_BULLET);
    EXPECT_EQ(U16(block, 510), 1);
    EXPECT_EQ(U16(block, 520), LIST_NONE);
    EXPECT_EQ(U16(block, 542), 0);

    // Run tails at 552, paragraph-entry tails at 588, 18 bytes each.
    EXPECT_EQ(U16(block, 552), 7);
    EXPECT_EQ(U16(block, 556), 1033);
    EXPECT_EQ(U16(block, 570), 0);
    EXPECT_EQ(U16(block, 588), 3);
    EXPECT_EQ(U16(block, 606), 0);

    // Section ranges at 624: count, then 22 bytes a range.
    EXPECT_EQ(U16(block, 624), 1);
    EXPECT_EQ(U16(block, 626), 1);
    EXPECT_EQ(U16(block, 628), 1);
    EXPECT_EQ(U16(block, 630), 4);

    // The block string list at 648: count, then "Symbol" and its terminator, ending the block.
    EXPECT_EQ(U16(block, 648), 1);
    const std::u16string_view symbol = u"Symbol";
    for (size_t i = 0; i < symbol.size(); ++i) EXPECT_EQ(U16(block, 650 + 2 * i), symbol[i]);
    EXPECT_EQ(U16(block, 662), 0);

    const test::ReadBlock read = test::ReadTextBlock(block);
    EXPECT_EQ(read.layout.end, block.Size());
    EXPECT_EQ(read.layout.parsedEnd, block.Size());
}

TEST(TextBlockWriter, TablesObjectsAndBookmarksGetTheirSections) {
    CStringPool names;
    CStringPool bookmarkNames;
    names.FindOrAdd(u"Pic");
    bookmarkNames.FindOrAdd(u"Mark");
    CStoryBuilder story;
    test::AddParagraph(story, u"ab", Look(story, -200));  // 1-3
    test::AddParagraph(story, u"cd", Look(story, -200));  // 4-6
    FH_CELL_FORMAT cellFormat{};
    cellFormat.shading = HOST_COLOR_NO_BACKGROUND;
    const uint32_t format = story.FindOrAddCellFormat(cellFormat, PoolLookup::findOrAdd);
    const size_t table = story.AddTableRecord(1, 2, false);
    story.AppendCell({1, 3, 0, 1000, format, 0, 0});
    story.AppendCell({4, 6, 1000, 2000, format, CELL_FOLLOWED_BY_COVERED, 0});
    story.CloseTableRecord(table);
    story.AddAnchoredObject(std::make_shared<test::TestObject>(2, 24, 1, 0xEE));
    story.AddAnchoredObject(std::make_shared<test::TestObject>(5, 0, 0, 0));  // writes nothing
    story.AddBookmark({0, 3, 1});
    story.TerminateStory();

    const CByteBuffer block = WriteTextBlock(story, {HOST_DEFAULT_SECTIONS, names, bookmarkNames, {}});
    const test::ReadBlock read = test::ReadTextBlock(block);
    const TextBlockLayout& layout = read.layout;
    EXPECT_EQ(layout.end, block.Size());
    EXPECT_EQ(layout.counts.sections, HOST_DEFAULT_SECTIONS | SECTION_STRING_LIST | SECTION_OBJECT_NAMES |
                                          SECTION_CELL_FORMAT_TAILS | SECTION_TABLES | SECTION_BOOKMARKS);
    EXPECT_EQ(layout.counts.shortObjectCount, 1);
    EXPECT_EQ(layout.counts.inlineTableCount, 0);
    EXPECT_EQ(layout.counts.cellFormatCount, 1);

    // Bookmarks name their names first, then objects: "Mark" 1, "Pic" 2.
    const HostArea& strings = layout.Section(SECTION_STRING_LIST);
    EXPECT_EQ(strings.count, 2);
    EXPECT_EQ(U16(block, layout.shortObjects.start + 2), 2);  // the object wrote its block name
    EXPECT_EQ(block.Data()[layout.shortObjects.start + 23], 0xEE);
    EXPECT_EQ(layout.shortObjects.end - layout.shortObjects.start, 24u);
    EXPECT_EQ(U16(block, layout.Section(SECTION_OBJECT_NAMES).start + 8), 2);

    const HostArea& tables = layout.Section(SECTION_TABLES);
    ASSERT_EQ(tables.count, 1);
    const auto header = At<FH_TABLE_HEADER>(block, tables.records);
    EXPECT_EQ(test::Copy(header.rows), 1);
    EXPECT_EQ(test::Copy(header.cellsPerRow), 2);
    const auto second = At<FH_CELL>(block, tables.records + sizeof(FH_TABLE_HEADER) + sizeof(FH_CELL));
    EXPECT_EQ(test::Copy(second.start), 4);
    EXPECT_EQ(test::Copy(second.end), 6);
    EXPECT_EQ(test::Copy(second.left), 1000u);
    EXPECT_EQ(test::Copy(second.width), 2000u);
    EXPECT_EQ(test::Copy(second.cellFormat), 1);
    EXPECT_EQ(test::Copy(second.flags), CELL_FOLLOWED_BY_COVERED);
    EXPECT_EQ(At<uint32_t>(block, layout.cellFormats.records + offsetof(FH_CELL_FORMAT, shading)),
              HOST_COLOR_NO_BACKGROUND);
    EXPECT_EQ(layout.Section(SECTION_CELL_FORMAT_TAILS).count, 1);

    const HostArea& bookmarks = layout.Section(SECTION_BOOKMARKS);
    ASSERT_EQ(bookmarks.count, 1);
    const auto bookmark = At<FH_BOOKMARK>(block, bookmarks.records);
    EXPECT_EQ(test::Copy(bookmark.first), 0u);
    EXPECT_EQ(test::Copy(bookmark.last), 3u);
    EXPECT_EQ(test::Copy(bookmark.kind), BOOKMARK_KIND_RANGE);
    EXPECT_EQ(test::Copy(bookmark.value10), BOOKMARK_VALUE_10);
    EXPECT_EQ(test::Copy(bookmark.value14), BOOKMARK_VALUE_14);
    EXPECT_EQ(test::Copy(bookmark.name), 1);
}

TEST(TextBlockWriter, RefusesWhatNoBlockCanHold) {
    struct Case {
        const char* name;
        size_t characters;  // paragraph text, the mark included
        bool terminate;
        bool flushLastText;
        bool fits;
    };
    const Case cases[] = {
        {"the largest block", HOST_MAX_BLOCK_CHARACTERS, true, true, true},
        {"one character more", HOST_MAX_BLOCK_CHARACTERS + 1, true, true, false},
        {"not terminated", 4, false, true, false},
        {"text that no run holds", 4, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStringPool names;
        CStoryBuilder story;
        story.AppendText(std::u16string(c.characters - 1, u'x'));
        if (c.flushLastText) story.AppendChar(HOST_PARAGRAPH_MARK);
        story.AddRun(Look(story, -200));
        if (!c.flushLastText) story.AppendChar(HOST_PARAGRAPH_MARK);
        story.AddParagraph(FH_PARA_ENTRY_TAIL{}, test::ParaFormat());
        if (c.terminate) story.TerminateStory();
        const TextBlockContext context{HOST_DEFAULT_SECTIONS, names, names, {}};
        if (c.fits) {
            EXPECT_EQ(test::ReadTextBlock(WriteTextBlock(story, context)).Characters(), c.characters);
        } else {
            EXPECT_THROW(WriteTextBlock(story, context), err::CError);
        }
    }
}

}  // namespace
}  // namespace flt
