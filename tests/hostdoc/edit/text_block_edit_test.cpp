/*
 * Checks edits made directly in the bytes of a serialized text block: inserting an object
 * character with its record, making room for floating object records, and changing the block's
 * string list. The tests build a block, edit it and parse the result again, so an edit has to keep
 * section sizes, counts and the end offset consistent. Positions in a block count from 1 and
 * include the terminator. Inserting one character therefore has to move runs, paragraphs, cells,
 * ranges, bookmarks and anchored shapes together.
 */
#include "hostdoc/edit/text_block_edit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "hostdoc/objects/object_records.h"
#include "hostdoc/reader/reader_test_support.h"
#include "hostdoc/reader/text_block_view.h"
#include "support/host_block_builder.h"

namespace flt::test {
namespace {

CByteBuffer BufferOf(const Bytes& bytes) {
    CByteBuffer buffer;
    std::memcpy(buffer.Resize(static_cast<uint32_t>(bytes.size()), RESIZE_DISCARD), bytes.data(), bytes.size());
    return buffer;
}

// A copy, so that the bytes before and after an edit can be compared.
Bytes BytesOf(const CByteBuffer& buffer) { return Bytes(buffer.Data(), buffer.Data() + buffer.Size()); }

// The end offset must meet the buffer's size, which catches an edit that adds or removes bytes
// without adjusting it. Tests parse again after an edit, because a view describes the block as it
// was when parsed. Reading strings from the view requires StringListLoad::load.
CTextBlockView Parsed(const CByteBuffer& buffer, StringListLoad strings = StringListLoad::skip) {
    CTextBlockView view;
    view.Parse({buffer.Data(), buffer.Size()}, 0, strings);
    EXPECT_EQ(view.NextBlock(), buffer.Size()) << "the end offset covers the block exactly";
    return view;
}

// The start is the story position ahead of the block's first character; shapes are placed by story
// position, the block's own records by block position.
CFTXTB PieceOf(const CHostBlockBuilder& builder, CFTXTB::ShapeList shapes = {}, size_t start = 0) {
    const Bytes bytes = builder.Build().bytes;
    return CFTXTB(BufferOf(bytes), std::move(shapes), start, start + 1);
}

class CTestShape : public IAnchoredShape {
public:
    CTestShape(size_t position, bool inlinePlaced, bool dropped = false)
        : m_position(position), m_inline(inlinePlaced), m_dropped(dropped) {}
    size_t StoryPosition() const override { return m_position; }
    void SetStoryPosition(size_t position) override { m_position = position; }
    bool IsDropped() const override { return m_dropped; }
    // Settles the tie when the shape sits exactly at the insertion position: true moves it along
    // with the text, false leaves it.
    bool FollowsInsertionAtItsPosition() const override { return m_inline; }

private:
    size_t m_position;
    bool m_inline;
    bool m_dropped;
};

TEST(InsertObjectIntoTextBlock, InsertsInsideARunAndItsParagraph) {
    // The text has 6 units with its terminator. The first paragraph covers 1 to 3 with its line
    // break, the second 4 to 6 with the terminator.
    CHostBlockBuilder builder;
    builder.Text(u"ab\ncd")
        .Run(MakeRun(1, 1, 2))
        .Run(MakeRun(1, 3, 3))
        .CharFormat(DefaultCharFormat())
        .ParaEntry(MakeParaEntry(1, 1, 3))
        .ParaEntry(MakeParaEntry(1, 4, 6))
        .ParaFormat(DefaultParaFormat());
    CFTXTB piece = PieceOf(builder);

    // Position 2 puts the object in front of "b". The 30 bytes are the whole record, header
    // included, which leaves 10 for the payload.
    const std::span<uint8_t> record = InsertObjectIntoTextBlock(piece, 30, 2, 0, FULL_OPACITY);
    ASSERT_EQ(record.size(), 30u);
    // The returned span lies in the piece's own buffer, so the payload is written in place. The
    // header is already filled in, as the walk below finds a payload of 10 bytes.
    std::memset(record.data() + SHORT_OBJECT_HEADER_SIZE, 0xAB, 10);  // the caller's payload

    const CTextBlockView view = Parsed(piece.Bytes());
    // The literal is split because the hex escape would otherwise take in the "b" and become one
    // unit, 0x1B.
    EXPECT_EQ(view.Text(), std::u16string_view(u"a\x01"
                                               u"b\ncd\0",
                                               7));
    // The first run holds the position and grows from 2 to 3; the second is pushed from 3 to 4.
    // The paragraphs likewise become 1 to 4 and 5 to 7.
    EXPECT_EQ(Field(view.Run(0).length), 3);
    EXPECT_EQ(Field(view.Run(1).start), 4);
    EXPECT_EQ(Field(view.ParaEntry(0).end), 4);
    EXPECT_EQ(Field(view.ParaEntry(1).start), 5);
    EXPECT_EQ(Field(view.ParaEntry(1).end), 7);
    EXPECT_FALSE(view.Has(SECTION_OBJECT_NAMES)) << "no name and opaque: no entry";
    CHostRecordWalk<HostObjectRecord> objects = view.ShortObjects();
    HostObjectRecord object;
    ASSERT_TRUE(objects.Next(object));
    EXPECT_EQ(object.payload.size(), 10u);
    EXPECT_EQ(object.payload[9], 0xAB);
}

// The terminator's position, or one beyond it: a new unkeyed run (or the empty last run) takes
// the character, and so does the closing paragraph entry.
TEST(InsertObjectIntoTextBlock, AtTheTerminatorAppendsARunOrFillsAnEmptyOne) {
    struct Case {
        const char* name;
        bool emptyLastRun;
        uint32_t position;
        uint16_t runs;
    };
    // The terminator of "ab" stands at 3. Position 400 is treated as 3, so the object does not
    // land behind the terminator.
    const Case cases[] = {
        {"at the terminator", false, 3, 2},
        {"beyond it", false, 400, 2},
        {"into an empty last run", true, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key and the style tell apart what the object's run takes over from the run before
        // it: the style is expected, the key is not.
        FH_RUN_FIXED keyed = MakeRun(1, 1, 2);
        keyed.key = 7;
        FH_RUN_TAIL tail{};
        tail.style = 4;
        CHostBlockBuilder builder;
        builder.Text(u"ab").Run(keyed, tail).CharFormat(DefaultCharFormat());
        // An empty run at the terminator is used for the object, so the count stays at 2 instead
        // of rising to 3.
        if (c.emptyLastRun) builder.Run(MakeRun(1, 3, 0), tail);
        builder.ParaEntry(MakeParaEntry(1, 1, 3)).ParaFormat(DefaultParaFormat()).WithTails(SECTION_RUN_TAILS);
        CFTXTB piece = PieceOf(builder);

        InsertObjectIntoTextBlock(piece, SHORT_OBJECT_HEADER_SIZE, c.position, 0, FULL_OPACITY);

        const CTextBlockView view = Parsed(piece.Bytes());
        EXPECT_EQ(view.Text(), std::u16string_view(u"ab\x01\0", 4));
        ASSERT_EQ(view.Counts().runCount, c.runs);
        const FH_RUN_FIXED last = view.Run(1);
        EXPECT_EQ(Field(last.start), 3);
        EXPECT_EQ(Field(last.length), 1);
        EXPECT_EQ(Field(last.key), 0) << "the object's run carries no key";
        EXPECT_EQ(Field(view.RunTail(1).style), 4);
        // The keyed run must not grow over the object, although it ends right in front of it.
        EXPECT_EQ(Field(view.Run(0).length), 2);
        // The terminator has moved from 3 to 4, and the paragraph has to keep covering it.
        EXPECT_EQ(Field(view.ParaEntry(0).end), 4);
    }
}

TEST(InsertObjectIntoTextBlock, NamesEveryShortRecordOnceTheSectionExists) {
    const uint8_t payload[2] = {5, 6};
    FH_SHORT_OBJECT_HEADER existing{};
    // The block starts with one object and no name entry for it, so the first named insertion also
    // has to supply an entry for this older record.
    existing.payloadLength = sizeof(payload);
    CHostBlockBuilder builder;
    builder.Text(u"\x01xy")
        .Run(MakeRun(1, 1, 3))
        .CharFormat(DefaultCharFormat())
        .ParaEntry(MakeParaEntry(1, 1, 4))
        .ParaFormat(DefaultParaFormat())
        .ShortObject(existing, payload)
        .String(u"first")
        .String(u"second");
    CFTXTB piece = PieceOf(builder);

    // Position 3 lies between "x" and "y", behind the existing object. Name 2 refers to "second",
    // and opacity 0 means fully transparent.
    InsertObjectIntoTextBlock(piece, SHORT_OBJECT_HEADER_SIZE, 3, 2, 0);

    const CTextBlockView view = Parsed(piece.Bytes());
    ASSERT_TRUE(view.Has(SECTION_OBJECT_NAMES));
    EXPECT_EQ(view.Counts().shortObjectCount, 2);
    // The older object gets the neutral entry: no name and no transparency.
    EXPECT_EQ(Field(view.ObjectEntry(0).name), 0);
    EXPECT_EQ(Field(view.ObjectEntry(0).transparency), 0);
    EXPECT_EQ(Field(view.ObjectEntry(1).name), 2);
    EXPECT_EQ(Field(view.ObjectEntry(1).transparency), 255) << "opacity 0";
    CHostRecordWalk<HostObjectRecord> objects = view.ShortObjects();
    HostObjectRecord object;
    ASSERT_TRUE(objects.Next(object));
    EXPECT_EQ(object.payload.size(), 2u) << "the new record goes behind the earlier object's";
    ASSERT_TRUE(objects.Next(object));
    EXPECT_TRUE(object.payload.empty());

    // With the section in place, a further object gets one entry of its own at its record's index.
    InsertObjectIntoTextBlock(piece, SHORT_OBJECT_HEADER_SIZE, 1, 1, FULL_OPACITY);
    // Records and entries follow the order of the object characters in the text. The new object at
    // position 1 becomes index 0 and pushes the other entries to 1 and 2 with their values
    // unchanged.
    const CTextBlockView again = Parsed(piece.Bytes());
    EXPECT_EQ(again.Counts().shortObjectCount, 3);
    EXPECT_EQ(Field(again.ObjectEntry(0).name), 1) << "the object before every other";
    EXPECT_EQ(Field(again.ObjectEntry(0).transparency), 0);
    EXPECT_EQ(Field(again.ObjectEntry(1).name), 0);
    EXPECT_EQ(Field(again.ObjectEntry(2).name), 2);
}

TEST(InsertObjectIntoTextBlock, TransparencyFollowsTheOpacity) {
    struct Case {
        uint32_t opacity;
        uint16_t transparency;
    };
    // The scale runs from 0 to 0x10000 and is turned round. Half opacity leaves 127.5 of 255 and
    // gives 128; 0xFFFF leaves about 0.004 and gives 0. Larger values count as opaque, where a
    // plain subtraction would go below zero.
    for (const Case c : {Case{0, 255}, Case{0x8000, 128}, Case{0xFFFF, 0}, Case{0x10000, 0}, Case{0x20000, 0}}) {
        EXPECT_EQ(TransparencyOf(c.opacity), c.transparency) << c.opacity;
    }
}

TEST(InsertObjectIntoTextBlock, MovesCellsRangesAndBookmarksBehindThePosition) {
    CHostBlockBuilder builder;
    builder.Text(u"ab\ncd\nef")
        .Run(MakeRun(1, 1, 8))
        .CharFormat(DefaultCharFormat())
        .ParaEntry(MakeParaEntry(1, 1, 3))
        .ParaEntry(MakeParaEntry(1, 4, 6))
        .ParaEntry(MakeParaEntry(1, 7, 9))
        .ParaFormat(DefaultParaFormat())
        .CellFormat(DefaultCellFormat())
        .Table(1, 2, {MakeCell(1, 3, 1), MakeCell(4, 6, 1)})
        .ExtraTable(1, 1, {MakeCell(7, 8, 1)})
        .SectionRange(MakeSectionRange(1, 1, 3))
        .SectionRange(MakeSectionRange(2, 4, 6))
        .SectionRange(MakeSectionRange(3, 7, 9))
        .Bookmark(MakeBookmark(1, 2, 0))
        .Bookmark(MakeBookmark(5, 6, 0))
        .Bookmark(MakeBookmark(8, 9, 0));
    CFTXTB piece = PieceOf(builder);

    // Position 5 is the "d" in the second paragraph. Starts and ends at 4 or below stay, those at
    // 5 or above go up by one.
    InsertObjectIntoTextBlock(piece, SHORT_OBJECT_HEADER_SIZE, 5, 0, FULL_OPACITY);

    const CTextBlockView view = Parsed(piece.Bytes());
    CHostRecordWalk<HostTable> tables = view.Tables();
    HostTable table;
    ASSERT_TRUE(tables.Next(table));
    // The first cell ends in front of the position and stays; the second starts at 4 and ends at
    // 6, so just its end moves.
    EXPECT_EQ(Field(table.Cell(0, 0).end), 3);
    EXPECT_EQ(Field(table.Cell(0, 1).start), 4);
    EXPECT_EQ(Field(table.Cell(0, 1).end), 7);
    CHostRecordWalk<HostTable> extra = view.ExtraTables();
    ASSERT_TRUE(extra.Next(table));
    EXPECT_EQ(Field(table.Cell(0, 0).start), 8) << "a table behind the position moves whole";
    EXPECT_EQ(Field(table.Cell(0, 0).end), 9);
    EXPECT_EQ(Field(view.SectionRange(0).end), 3);
    EXPECT_EQ(Field(view.SectionRange(1).start), 4);
    EXPECT_EQ(Field(view.SectionRange(1).end), 7) << "the range holding the position grows";
    EXPECT_EQ(Field(view.SectionRange(2).start), 8) << "a range behind it moves whole";
    EXPECT_EQ(Field(view.SectionRange(2).end), 10);
    const HostBookmarks bookmarks = view.Bookmarks();
    EXPECT_EQ(Field(bookmarks.At(0).last), 2u);
    // This bookmark starts exactly at the position, so it moves whole from 5-6 to 6-7 and does not
    // take in the object.
    EXPECT_EQ(Field(bookmarks.At(1).first), 6u);
    EXPECT_EQ(Field(bookmarks.At(1).last), 7u);
    EXPECT_EQ(Field(bookmarks.At(2).first), 9u);
}

TEST(InsertObjectIntoTextBlock, ShapesBehindThePositionMoveWithTheText) {
    // Story positions: the piece starts after 100 characters of its story; the insertion is at
    // block position 2, story position 102.
    auto before = std::make_shared<CTestShape>(101, true);
    // Two shapes share the insertion position and differ in their flag alone: the inline one must
    // go to 103, the floating one must stay at 102.
    auto atInline = std::make_shared<CTestShape>(102, true);
    auto atFloating = std::make_shared<CTestShape>(102, false);
    auto behind = std::make_shared<CTestShape>(103, false);
    auto dropped = std::make_shared<CTestShape>(103, false, true);
    // The piece shares the shapes with the test, so the positions it sets can be read through
    // these pointers.
    CFTXTB piece = PieceOf(CHostBlockBuilder::Paragraphs(u"abc"), {before, atInline, atFloating, behind, dropped}, 100);

    InsertObjectIntoTextBlock(piece, SHORT_OBJECT_HEADER_SIZE, 2, 0, FULL_OPACITY);

    EXPECT_EQ(before->StoryPosition(), 101u);
    EXPECT_EQ(atInline->StoryPosition(), 103u);
    EXPECT_EQ(atFloating->StoryPosition(), 102u);
    EXPECT_EQ(behind->StoryPosition(), 104u);
    // A dropped shape keeps its position even though it lies behind the insertion.
    EXPECT_EQ(dropped->StoryPosition(), 103u);
}

TEST(InsertObjectIntoTextBlock, RefusesBadRequestsAndLeavesTheBlockAlone) {
    const std::u16string full(HOST_MAX_BLOCK_CHARACTERS, u'x');
    // The block is filled to the limit, so a single further character has to be refused.
    CFTXTB fullPiece = PieceOf(CHostBlockBuilder::Paragraphs(full));
    const Bytes before = BytesOf(fullPiece.Bytes());
    EXPECT_EQ(CodeOf([&] { InsertObjectIntoTextBlock(fullPiece, SHORT_OBJECT_HEADER_SIZE, 1, 0, FULL_OPACITY); }),
              err::ERR_GENERIC)
        << "a block holds at most 65,534 characters";
    // The refusal has to come before the first change to the buffer, as a half-done edit would
    // show here.
    EXPECT_EQ(BytesOf(fullPiece.Bytes()), before);

    // A record one byte smaller than its header cannot be described.
    CFTXTB small = PieceOf(CHostBlockBuilder::Paragraphs(u"ab"));
    EXPECT_EQ(CodeOf([&] { InsertObjectIntoTextBlock(small, SHORT_OBJECT_HEADER_SIZE - 1, 1, 0, FULL_OPACITY); }),
              err::ERR_GENERIC);

    // With the last byte missing the block no longer parses. The test asks for some error, not for
    // a certain code, and for unchanged bytes.
    Bytes cut = CHostBlockBuilder::Paragraphs(u"ab").Build().bytes;
    cut.resize(cut.size() - 1);
    CFTXTB truncated(BufferOf(cut), {}, 0, 0);
    EXPECT_NE(CodeOf([&] { InsertObjectIntoTextBlock(truncated, SHORT_OBJECT_HEADER_SIZE, 1, 0, FULL_OPACITY); }),
              err::ERR_NONE);
    EXPECT_EQ(BytesOf(truncated.Bytes()), cut);
}

TEST(InsertTextBlockRecordSpace, CreatesThenExtendsTheFloatingSection) {
    CByteBuffer block = BufferOf(CHostBlockBuilder::Paragraphs(u"ab").String(u"n").Build().bytes);
    // A request for a bare header without payload gets no room and adds no record; the walk below
    // finds just the two records of the loop.
    EXPECT_TRUE(InsertTextBlockRecordSpace(block, LONG_OBJECT_HEADER_SIZE).empty());

    // The first pass creates the section, the second extends it. The payload of 3 bytes shows that
    // record sizes need not be even.
    for (const uint32_t payload : {8u, 3u}) {
        const std::span<uint8_t> room = InsertTextBlockRecordSpace(block, LONG_OBJECT_HEADER_SIZE + payload);
        ASSERT_EQ(room.size(), LONG_OBJECT_HEADER_SIZE + payload);
        // Here the caller writes the header as well, unlike with InsertObjectIntoTextBlock. It has
        // to be in place before the block is parsed, because the walk takes the record's length
        // from it.
        FH_LONG_OBJECT_HEADER header{};
        header.kind = OBJECT_PICTURE;
        header.anchor = 1;
        header.payloadLength = payload;
        // Copied bytewise, since the room can start at an address that does not suit the header's
        // type.
        std::memcpy(room.data(), &header, sizeof(header));
    }
    const CTextBlockView view = Parsed(block, StringListLoad::load);
    ASSERT_TRUE(view.Has(SECTION_LONG_OBJECTS));
    CHostRecordWalk<HostObjectRecord> objects = view.LongObjects();
    HostObjectRecord object;
    ASSERT_TRUE(objects.Next(object));
    EXPECT_EQ(object.payload.size(), 8u);
    ASSERT_TRUE(objects.Next(object));
    EXPECT_EQ(object.payload.size(), 3u);
    // The walk has to end after the second record, so the section's size matches its contents.
    EXPECT_FALSE(objects.Next(object));
    EXPECT_EQ(view.Strings().At(1), u"n") << "the sections behind it moved intact";
}

// A paragraph may anchor hundreds of pictures: the block must not be moved whole for each.
TEST(InsertTextBlockRecordSpace, ManyRecordsMoveTheBlockAFewTimesOnly) {
    CByteBuffer block = BufferOf(CHostBlockBuilder::Paragraphs(u"ab").String(u"n").Build().bytes);
    constexpr uint32_t RECORDS = 400;
    constexpr uint32_t PAYLOAD = 1000;
    size_t moves = 0;
    for (uint32_t i = 0; i < RECORDS; ++i) {
        // Kept for comparison only: after the call the block may have moved and this address may
        // be stale.
        const uint8_t* before = block.Data();
        const std::span<uint8_t> room = InsertTextBlockRecordSpace(block, LONG_OBJECT_HEADER_SIZE + PAYLOAD);
        ASSERT_EQ(room.size(), LONG_OBJECT_HEADER_SIZE + PAYLOAD);
        FH_LONG_OBJECT_HEADER header{};
        header.kind = OBJECT_PICTURE;
        header.anchor = 1;
        header.payloadLength = PAYLOAD;
        std::memcpy(room.data(), &header, sizeof(header));
        // Marks the record with the low byte of its number. The marks repeat after 256 records,
        // but neighbours differ, so a lost or swapped record shows in the walk below.
        room[room.size() - 1] = static_cast<uint8_t>(i);
        // Adds 1 when the buffer has a new address and 0 otherwise.
        moves += block.Data() != before;
    }
    // Growing the buffer anew for each record could move it up to 400 times. Staying below 40
    // requires spare room that grows with the block, and the next check limits that room to less
    // than the block's own size.
    EXPECT_LT(moves, 40u);
    EXPECT_LT(block.Capacity(), block.Size() * 2) << "the room kept in reserve stays in proportion";
    const CTextBlockView view = Parsed(block, StringListLoad::load);
    CHostRecordWalk<HostObjectRecord> objects = view.LongObjects();
    HostObjectRecord object;
    for (uint32_t i = 0; i < RECORDS; ++i) {
        ASSERT_TRUE(objects.Next(object));
        ASSERT_EQ(object.payload.size(), PAYLOAD);
        EXPECT_EQ(object.payload.back(), static_cast<uint8_t>(i));
    }
    EXPECT_FALSE(objects.Next(object));
    EXPECT_EQ(view.Strings().At(1), u"n");
}

TEST(TextBlockStringList, MapsNamesIntoTheBlockOnce) {
    CStringPool document;
    document.FindOrAdd(u"alpha");
    document.FindOrAdd(u"beta");
    CByteBuffer block = BufferOf(CHostBlockBuilder::Paragraphs(u"ab").String(u"beta").Build().bytes);
    const Bytes before = BytesOf(block);

    // The index goes in as a number in the document's pool and comes out as a number in the
    // block's list. "beta" is 2 in the pool and 1 in the block, so nothing has to be written and
    // the result is false.
    uint32_t index = 2;
    EXPECT_FALSE(MapNameIntoTextBlock(block, document, index));
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(BytesOf(block), before);

    index = 1;
    // True reports that the block was changed: "alpha" was missing and is now the second name.
    EXPECT_TRUE(MapNameIntoTextBlock(block, document, index));
    EXPECT_EQ(index, 2u);
    const CTextBlockView view = Parsed(block, StringListLoad::load);
    EXPECT_EQ(view.Strings().At(2), u"alpha");

    // The pool holds numbers 1 and 2, so 0 and 3 name nothing. The index becomes 0, which stands
    // for no name.
    for (const uint32_t outside : {0u, 3u}) {
        index = outside;
        EXPECT_FALSE(MapNameIntoTextBlock(block, document, index));
        EXPECT_EQ(index, 0u);
    }
}

// A new name goes behind the names already listed, which keep their places and indexes even
// when the list repeats one; a block without a list gets one.
TEST(TextBlockStringList, AMappedNameIsAppendedAndTheListStaysAsItWas) {
    CStringPool document;
    document.FindOrAdd(u"alpha");
    document.FindOrAdd(u"n");
    // The repeated "n" is the point of this block: if the list were rebuilt with equal names
    // merged, the third entry would vanish and "alpha" would get 3 instead of 4.
    CByteBuffer listed =
        BufferOf(CHostBlockBuilder::Paragraphs(u"ab").String(u"n").String(u"beta").String(u"n").Build().bytes);
    uint32_t index = 1;
    EXPECT_TRUE(MapNameIntoTextBlock(listed, document, index));
    EXPECT_EQ(index, 4u);
    index = 2;
    EXPECT_FALSE(MapNameIntoTextBlock(listed, document, index));
    EXPECT_EQ(index, 1u) << "the first of equal names";
    const CTextBlockView view = Parsed(listed, StringListLoad::load);
    const std::u16string_view expected[] = {u"n", u"beta", u"n", u"alpha"};
    ASSERT_EQ(view.Strings().Count(), std::size(expected));
    for (uint32_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(view.Strings().At(i + 1), expected[i]);

    // Without a list the section has to be created, and the first name in it gets 1 whatever its
    // number in the document was.
    CByteBuffer bare = BufferOf(CHostBlockBuilder::Paragraphs(u"ab").Build().bytes);
    index = 2;
    EXPECT_TRUE(MapNameIntoTextBlock(bare, document, index));
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(Parsed(bare, StringListLoad::load).Strings().At(1), u"n");
}

TEST(TextBlockStringList, RewritesGrowsShrinksAndRemovesTheList) {
    // The bookmark gives the block a section behind the string list, which has to move whenever
    // the list changes its size.
    CByteBuffer block = BufferOf(CHostBlockBuilder::Paragraphs(u"ab")
                                     .String(u"one")
                                     .String(u"two")
                                     .Bookmark(MakeBookmark(1, 2, 0))
                                     .Build()
                                     .bytes);
    CStringPool pool;
    // Fills the pool from the block and returns the number of names. The pool is kept to restore
    // the list at the end.
    EXPECT_EQ(ReadTextBlockStringList(block, pool), 2u);

    CStringPool shorter;
    shorter.FindOrAdd(u"x");
    // The list shrinks from 16 bytes to 4, so what follows has to move forward and the end offset
    // has to drop.
    RewriteTextBlockStringList(block, shorter);
    CTextBlockView view = Parsed(block, StringListLoad::load);
    EXPECT_EQ(view.Strings().Count(), 1u);
    EXPECT_EQ(view.Strings().At(1), u"x");
    EXPECT_EQ(view.Bookmarks().count, 1u) << "the section behind the list is intact";

    // An empty pool removes the section itself instead of leaving an empty one.
    RewriteTextBlockStringList(block, CStringPool{});
    EXPECT_FALSE(Parsed(block).Has(SECTION_STRING_LIST));

    // The list is put back into a block that no longer has the section, so this covers creating it
    // as well as growing.
    RewriteTextBlockStringList(block, pool);
    view = Parsed(block, StringListLoad::load);
    EXPECT_EQ(view.Strings().At(2), u"two");
}

}  // namespace
}  // namespace flt::test
