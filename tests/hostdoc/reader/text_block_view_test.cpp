/*
 * Checks the parser of a single text block against blocks put together by a builder. One rich
 * block holds nearly every kind of record; it is read back field by field, then damaged one value
 * at a time or cut short to see which error code comes out. Smaller blocks cover absent tails, the
 * closing paragraph, one-byte and multi-byte text, and finding a block behind its predecessor.
 * Positions in the text count from 1 and include the terminator, and many of the expected limits
 * follow from that.
 */
#include "hostdoc/reader/text_block_view.h"

#include <gtest/gtest.h>

#include <string>

#include "hostdoc/reader/reader_test_support.h"
#include "support/host_block_builder.h"

namespace flt {
namespace {

using test::BuiltBlock;
using test::CExactBytes;
using test::CHostBlockBuilder;
using test::CodeOf;
using test::Field;
using test::MakeCell;
using test::MakeParaEntry;
using test::MakeRun;

// Gives the code a parse ends with, ERR_NONE for a sound block. The string list is loaded as well.
// CodeOf catches CError alone, so another exception type leaves this helper and fails the test
// instead of passing for a refusal.
int32_t ParseCode(std::span<const uint8_t> bytes, size_t offset = 0) {
    const CExactBytes exact(bytes);
    return CodeOf([&] {
        CTextBlockView view;
        view.Parse(exact.Span(), offset, StringListLoad::load);
    });
}

constexpr uint16_t ALL_TAILS = SECTION_CHAR_FORMAT_TAILS | SECTION_PARA_FORMAT_TAILS | SECTION_RUN_TAILS |
                               SECTION_PARA_ENTRY_TAILS | SECTION_CELL_FORMAT_TAILS;
// Nine characters precede the terminator, which takes position 10. The first position outside the
// block is therefore 11, the smallest value a position check has to refuse.
constexpr uint16_t RICH_TEXT_LENGTH = 9;
constexpr uint16_t BEYOND_TERMINATOR = RICH_TEXT_LENGTH + 2;

// A block with a record of every kind and every optional section but the code page.
// Positions: "Ab" 1-2, object 3, "cd" 4-5, mark 6, "ef" 7-8, mark 9, terminator 10.
BuiltBlock RichBlock() {
    // Format numbers and string indexes inside the records count from 1, and 0 as a name means
    // none. The block has two character formats, two paragraph formats, one cell format and three
    // strings, and the mutation table below relies on these counts for its "above" and "beyond"
    // values.
    CHostBlockBuilder block;
    FH_CHAR_FORMAT bold = test::DefaultCharFormat();
    bold.weight = 700;
    // Set so that the test can tell a tail that was read from one filled with zeros.
    bold.fontValues[0] = 7;  // in the tail
    FH_PARA_FORMAT listed = test::DefaultParaFormat();
    listed.listKind = LIST_BULLET;
    listed.prefixName = 1;
    FH_RUN_TAIL styled{};
    styled.style = 3;
    FH_PARA_ENTRY_TAIL entryStyle{};
    entryStyle.style = 2;
    FH_OBJECT_ENTRY named{};
    named.name = 1;
    FH_LONG_OBJECT_HEADER floating{};
    floating.kind = 0x8000;
    floating.anchor = 3;
    floating.name = 2;
    const uint8_t payload[] = {1, 2, 3, 4};
    FH_ATTRIBUTE_ENTRY attribute{};
    attribute.key = 5;
    attribute.type = ATTRIBUTE_NAME;
    FH_SHORT_OBJECT_HEADER inlineObject{};
    inlineObject.kind = 0x8000;

    // The literal is split after \x01 because c and d are hexadecimal digits: written in one
    // piece, the escape would swallow them. The three runs cover 1-3, 4-6 and 7-10, and the
    // paragraph entries 1-6, 7-9 and the terminator alone at 10. Changing the text moves these
    // limits and the two constants above.
    block
        .Text(
            u"Ab\x01"
            u"cd\nef\n")
        .CharFormat(test::DefaultCharFormat())
        .CharFormat(bold)
        .Run(MakeRun(1, 1, 3))
        .Run(MakeRun(2, 4, 3), styled)
        .Run(MakeRun(1, 7, 4))
        .ParaFormat(test::DefaultParaFormat())
        .ParaFormat(listed)
        .ParaEntry(MakeParaEntry(1, 1, 6))
        .ParaEntry(MakeParaEntry(2, 7, 9), entryStyle)
        .ParaEntry(MakeParaEntry(1, 10, 10))
        .ShortObject(inlineObject, payload)
        .CellFormat(test::DefaultCellFormat())
        .Attribute(attribute, std::span(payload, 2))
        .ExtraTable(1, 1, {MakeCell(7, 8, 1)})
        .LongObject(floating, std::span(payload, 3))
        .SectionRange(test::MakeSectionRange(1, 1, 6))
        .SectionRange(test::MakeSectionRange(2, 7, 10))
        .String(u"first")
        .String(u"")
        .String(u"first")
        .ObjectEntry(named)
        .Table(1, 2, {MakeCell(1, 3, 1), MakeCell(4, 6, 1)})
        .Bookmark(test::MakeBookmark(1, 5, 3))
        .WithTails(ALL_TAILS);
    return block.Build();
}

TEST(TextBlockView, RichBlockReadsEveryRecordWhole) {
    const BuiltBlock built = RichBlock();
    const CExactBytes bytes(built.bytes);
    CTextBlockView view;
    view.Parse(bytes.Span(), 0, StringListLoad::load);

    // The explicit length takes in the literal's own closing zero, which matches the terminator.
    // Without it the view would end at the last mark and the comparison would fail.
    EXPECT_EQ(view.Text(), std::u16string_view(u"Ab\x01"
                                               u"cd\nef\n",
                                               RICH_TEXT_LENGTH + 1));
    EXPECT_EQ(view.TextLength(), RICH_TEXT_LENGTH);
    EXPECT_FALSE(view.ByteTextCodePage().has_value());
    // Both equal the full size because the block starts at offset 0 and nothing follows its last
    // record.
    EXPECT_EQ(view.NextBlock(), built.bytes.size());
    EXPECT_EQ(view.ParsedSize(), built.bytes.size());

    // The accessors count from 0 while the records count from 1: the second run names format 2,
    // and that is CharFormat(1) here.
    EXPECT_EQ(Field(view.CharFormat(1).weight), 700);
    EXPECT_EQ(Field(view.CharFormat(1).fontValues[0]), 7u);
    EXPECT_EQ(Field(view.RunTail(1).style), 3);
    EXPECT_EQ(Field(view.ParaEntryTail(1).style), 2);
    EXPECT_EQ(Field(view.ParaFormat(1).listKind), LIST_BULLET);
    EXPECT_EQ(Field(view.CellFormat(0).shading), HOST_COLOR_NO_BACKGROUND);

    // String indexes count from 1. Asking the list for index 4 of 3 gives an empty string, whereas
    // a record that names string 4 makes the whole parse fail, as the mutations show.
    EXPECT_EQ(view.Strings().Count(), 3u);
    EXPECT_EQ(view.Strings().At(1), u"first");
    EXPECT_EQ(view.Strings().At(2), u"");
    EXPECT_EQ(view.Strings().At(3), u"first");  // a repeat keeps its own index
    EXPECT_EQ(view.Strings().At(4), u"");

    HostObjectRecord object;
    // Next fills the caller's record and returns false at the end, so one object variable serves
    // both walks. The payload sizes 4 and 3 tell the inline object from the floating one.
    auto inlineObjects = view.ShortObjects();
    ASSERT_TRUE(inlineObjects.Next(object));
    EXPECT_EQ(object.kind, 0x8000);
    EXPECT_EQ(object.payload.size(), 4u);
    EXPECT_FALSE(inlineObjects.Next(object));
    auto floating = view.LongObjects();
    ASSERT_TRUE(floating.Next(object));
    EXPECT_EQ(object.payload.size(), 3u);

    HostTable table;
    auto tables = view.Tables();
    ASSERT_TRUE(tables.Next(table));
    // Row and column count from 0. A second cell starting at 4 identifies the table of one row and
    // two cells; the extra table has a single cell starting at 7. Row 1 is therefore already
    // outside.
    EXPECT_EQ(Field(table.Cell(0, 1).start), 4);
    EXPECT_EQ(CodeOf([&] { table.Cell(1, 0); }), err::ERR_GENERIC);

    HostAttribute attribute;
    auto attributes = view.Attributes();
    ASSERT_TRUE(attributes.Next(attribute));
    EXPECT_EQ(Field(attribute.entry.key), 5);
    EXPECT_EQ(attribute.data.size(), 2u);

    EXPECT_EQ(view.SectionRangeCount(), 2u);
    EXPECT_EQ(Field(view.Bookmarks().At(0).name), 3);
    EXPECT_EQ(Field(view.ObjectEntry(0).name), 1);
    // Three runs have indexes 0 to 2. A wrong index from the caller gives ERR_GENERIC, while wrong
    // values in the bytes mostly give ERR_BAD_HOST_DATA.
    EXPECT_EQ(CodeOf([&] { view.Run(3); }), err::ERR_GENERIC);
}

TEST(TextBlockView, BlockWithoutTailsReadsZeroTailsAndTheAnsiFaceName) {
    FH_CHAR_FORMAT format = test::DefaultCharFormat();
    // This copy never enters the block. Emptying its UTF-16 name lets the last check try the
    // fallback to the ANSI name on the structure alone, apart from the parser.
    std::fill(std::begin(format.faceName), std::end(format.faceName), u'\0');
    const BuiltBlock built = CHostBlockBuilder::Paragraphs(u"Text\n").Build();
    const CExactBytes bytes(built.bytes);
    CTextBlockView view;
    view.Parse(bytes.Span(), 0);
    EXPECT_FALSE(view.Has(SECTION_RUN_TAILS));
    // Reading a tail that the block lacks is allowed and gives zeros, so callers need not ask Has
    // first.
    EXPECT_EQ(Field(view.RunTail(0).style), 0);
    EXPECT_EQ(Field(view.ParaFormat(0).listKind), 0);  // no list data: no list
    // The builder's tail is not written, so the UTF-16 face name comes from the ANSI one.
    EXPECT_EQ(CharFormatFaceName(view.CharFormat(0)), u"Arial");
    EXPECT_EQ(CharFormatFaceName(format), u"Arial");
}

TEST(TextBlockView, BothFormsOfTheClosingParagraphAreRead) {
    // The last paragraph ends on the terminator, or a closing entry covers the terminator alone.
    for (std::u16string_view text : {u"One", u"One\n", u""}) {
        // For the empty text the terminator at position 1 is all there is to cover.
        const BuiltBlock built = CHostBlockBuilder::Paragraphs(text).Build();
        EXPECT_EQ(ParseCode(built.bytes), err::ERR_NONE) << std::string(text.begin(), text.end());
    }
}

struct ByteTextCase {
    const char* what;
    std::string bytes;
    // Input and expectation differ on purpose: codePage is what the block states, readIn the page
    // the view must report after falling back.
    std::optional<uint32_t> codePage;  // the code-page record, none without one
    std::u16string text;
    platform::CodePage readIn;
};

TEST(TextBlockView, OneByteTextIsReadInItsCodePage) {
    // In 1252 the byte 0x80 is the euro sign, and 0x81, which has no character there, is expected
    // back as U+0081 rather than as a replacement. The three ANSI cases expect E9 and 92 to give
    // U+00E9 and U+2019, so they hold where the ANSI code page maps these bytes as 1252 does.
    const ByteTextCase cases[] = {
        {"1252 record", "Caf\xE9 \x80\x81\n", 1252, u"Caf\u00E9 \u20AC\u0081\n", 1252},
        {"no record: ANSI", "Caf\xE9\n", std::nullopt, u"Caf\u00E9\n", platform::AnsiCodePage()},
        {"code page 0: ANSI", "x\x92\n", 0, u"x\u2019\n", platform::AnsiCodePage()},
        {"unknown code page: ANSI", "x\x92\n", 4711, u"x\u2019\n", platform::AnsiCodePage()},
        {"Greek", "\xC1\xE2\n", 1253, u"\u0391\u03B2\n", 1253},
    };
    for (const ByteTextCase& c : cases) {
        // The runs and paragraph entries are laid out over the expected text. They still fit the
        // bytes set next, because in these code pages one byte makes one character.
        CHostBlockBuilder block = CHostBlockBuilder::Paragraphs(c.text);
        block.ByteText(c.bytes, c.codePage);
        const BuiltBlock built = block.Build();
        const CExactBytes bytes(built.bytes);
        CTextBlockView view;
        view.Parse(bytes.Span(), 0);
        EXPECT_EQ(view.Text().substr(0, view.TextLength()), c.text) << c.what;
        // The terminator stays in Text() for one-byte text too; TextLength() leaves it out.
        EXPECT_EQ(view.Text().back(), HOST_STORY_TERMINATOR) << c.what;
        EXPECT_EQ(view.ByteTextCodePage(), c.readIn) << c.what;
    }
}

TEST(TextBlockView, MultiByteTextMustAgreeWithTheParagraphEntries) {
    // If the system lacked this code page, the text would be read in the ANSI one instead, as in
    // the unknown page case above, and the counts below would mean something else.
    ASSERT_TRUE(platform::IsValidCodePage(936));
    const std::string bytes = "\xD6\xD0\xCE\xC4\n";  // two characters of two bytes, then a mark
    // Only the last paragraph's end varies. The bytes number 5, or 6 with the terminator; the
    // characters number 3, or 4 with it. Positions are counted in characters, so an end of 4
    // agrees and 6 does not.
    const auto build = [&](uint16_t lastEnd) {
        CHostBlockBuilder block;
        block.ByteText(bytes, 936)
            .CharFormat(test::DefaultCharFormat())
            .ParaFormat(test::DefaultParaFormat())
            .Run(MakeRun(1, 1, 3))
            .ParaEntry(MakeParaEntry(1, 1, lastEnd));
        return block.Build();
    };
    const BuiltBlock agreeing = build(4);  // three characters and the terminator
    const CExactBytes exact(agreeing.bytes);
    CTextBlockView view;
    view.Parse(exact.Span(), 0);
    EXPECT_EQ(view.Text(), std::u16string_view(u"\u4E2D\u6587\n", 4));
    EXPECT_EQ(ParseCode(build(6).bytes), err::ERR_GENERIC);  // counted in bytes
}

TEST(TextBlockView, BlocksAreFoundWhereTheirPredecessorEnds) {
    const BuiltBlock first = CHostBlockBuilder::Paragraphs(u"First\n").Build();
    const BuiltBlock second = CHostBlockBuilder::Paragraphs(u"Second").Build();
    // One byte in front, so that the UTF-16 text of both lies unaligned.
    test::Bytes story{0xEE};
    story.insert(story.end(), first.bytes.begin(), first.bytes.end());
    story.insert(story.end(), second.bytes.begin(), second.bytes.end());
    const CExactBytes bytes(story);
    CTextBlockView view;
    view.Parse(bytes.Span(), 1);
    EXPECT_EQ(view.Text().substr(0, view.TextLength()), u"First\n");
    view.ParseNext();
    // Start is measured from the front of the whole span, so it includes the leading byte, and
    // NextBlock below is measured the same way.
    EXPECT_EQ(view.Start(), 1 + first.bytes.size());
    EXPECT_EQ(view.Text().substr(0, view.TextLength()), u"Second");
    EXPECT_EQ(view.NextBlock(), story.size());
    // Just some error is asked for here; which code it is remains open.
    EXPECT_NE(CodeOf([&] { view.ParseNext(); }), err::ERR_NONE);  // nothing follows
}

using OffsetOf = size_t (*)(const BuiltBlock&);

struct Mutation {
    const char* what;
    // Finds the byte to overwrite from the offsets the builder recorded, so a change to the text
    // or the records in front does not shift the target.
    OffsetOf at;
    uint32_t value;
    // Must match the stored field. A 4-byte write over a 2-byte count would damage its neighbour
    // too, and the refusal might then come from there.
    size_t width;  // 2 or 4
    int32_t code;
};

size_t CountHeader(const BuiltBlock& b) { return b.offsets.countHeader; }
// For sections without a count word in front, and for the count word itself; records behind a
// count are reached through Counted.
size_t Section(const BuiltBlock& b, HostBlockSection s) { return b.offsets.sections.at(s); }
// The first record of a counted section, behind its count word.
size_t Counted(const BuiltBlock& b, HostBlockSection s) { return Section(b, s) + sizeof(uint16_t); }

// Close to the top of 32 bits: added to an offset of 16 or more in 32-bit arithmetic it wraps to a
// small number, so a bounds check written as such a sum would let it through.
constexpr uint32_t HUGE_LENGTH = 0xFFFFFFF0;
// The largest 16-bit count. At 20 bytes a run, 65535 runs would need 1310700 bytes, far more than
// the block has.
constexpr uint16_t MANY = 0xFFFF;

// Added numbers step over records: runs are 20 bytes apart, so runs + 40 + 4 is the third run's
// length. That run starts at 7, and length 5 would end it at 11, one past the terminator. Likewise
// the second paragraph start is set to 6 where the first paragraph ends at 6, the second cell
// format is asked for where one exists, and string 4 where there are three. The four counts that
// may not be zero give ERR_BAD_PARAMETER instead of ERR_BAD_HOST_DATA.
const Mutation MUTATIONS[] = {
    {"character count beyond the bytes", [](const BuiltBlock&) -> size_t { return 0; }, MANY, 2,
     err::ERR_BAD_HOST_DATA},
    {"end offset beyond the bytes", CountHeader, HUGE_LENGTH, 4, err::ERR_BAD_HOST_DATA},
    {"end offset inside the count header", CountHeader, 10, 4, err::ERR_BAD_HOST_DATA},
    {"end offset before the records", CountHeader, 18, 4, err::ERR_BAD_HOST_DATA},
    {"no runs", [](const BuiltBlock& b) { return CountHeader(b) + 4; }, 0, 2, err::ERR_BAD_PARAMETER},
    {"no character formats", [](const BuiltBlock& b) { return CountHeader(b) + 6; }, 0, 2, err::ERR_BAD_PARAMETER},
    {"no paragraph entries", [](const BuiltBlock& b) { return CountHeader(b) + 8; }, 0, 2, err::ERR_BAD_PARAMETER},
    {"no paragraph formats", [](const BuiltBlock& b) { return CountHeader(b) + 10; }, 0, 2, err::ERR_BAD_PARAMETER},
    {"runs beyond the block", [](const BuiltBlock& b) { return CountHeader(b) + 4; }, MANY, 2, err::ERR_BAD_HOST_DATA},
    {"short objects beyond", [](const BuiltBlock& b) { return CountHeader(b) + 12; }, MANY, 2, err::ERR_BAD_HOST_DATA},
    {"inline tables beyond", [](const BuiltBlock& b) { return CountHeader(b) + 14; }, MANY, 2, err::ERR_BAD_HOST_DATA},
    {"cell formats beyond", [](const BuiltBlock& b) { return CountHeader(b) + 16; }, MANY, 2, err::ERR_BAD_HOST_DATA},
    {"attribute entries beyond", [](const BuiltBlock& b) { return CountHeader(b) + 18; }, MANY, 2,
     err::ERR_BAD_HOST_DATA},
    {"short object payload", [](const BuiltBlock& b) { return b.offsets.shortObjects + 16; }, HUGE_LENGTH, 4,
     err::ERR_BAD_HOST_DATA},
    {"attribute data length", [](const BuiltBlock& b) { return b.offsets.attributes + 10; }, HUGE_LENGTH, 4,
     err::ERR_BAD_HOST_DATA},
    {"run format 0", [](const BuiltBlock& b) { return b.offsets.runs; }, 0, 2, err::ERR_BAD_HOST_DATA},
    {"run format above the count", [](const BuiltBlock& b) { return b.offsets.runs; }, 3, 2, err::ERR_BAD_HOST_DATA},
    {"run start 0", [](const BuiltBlock& b) { return b.offsets.runs + 2; }, 0, 2, err::ERR_BAD_HOST_DATA},
    {"run start beyond", [](const BuiltBlock& b) { return b.offsets.runs + 20 + 2; }, BEYOND_TERMINATOR, 2,
     err::ERR_BAD_HOST_DATA},
    {"run length beyond", [](const BuiltBlock& b) { return b.offsets.runs + 40 + 4; }, 5, 2, err::ERR_BAD_HOST_DATA},
    {"paragraph format 0", [](const BuiltBlock& b) { return b.offsets.paraEntries; }, 0, 2, err::ERR_BAD_HOST_DATA},
    {"paragraph format above", [](const BuiltBlock& b) { return b.offsets.paraEntries; }, 3, 2, err::ERR_BAD_HOST_DATA},
    {"paragraph end beyond", [](const BuiltBlock& b) { return b.offsets.paraEntries + 12 + 4; }, BEYOND_TERMINATOR, 2,
     err::ERR_BAD_HOST_DATA},
    {"paragraphs not ascending", [](const BuiltBlock& b) { return b.offsets.paraEntries + 6 + 2; }, 6, 2,
     err::ERR_BAD_HOST_DATA},
    {"list prefix name beyond", [](const BuiltBlock& b) { return Section(b, SECTION_PARA_FORMAT_TAILS) + 32 + 16; }, 4,
     2, err::ERR_BAD_HOST_DATA},
    {"extra tables beyond", [](const BuiltBlock& b) { return Section(b, SECTION_EXTRA_TABLES); }, MANY, 2,
     err::ERR_BAD_HOST_DATA},
    {"long objects beyond", [](const BuiltBlock& b) { return Section(b, SECTION_LONG_OBJECTS); }, MANY, 2,
     err::ERR_BAD_HOST_DATA},
    {"long object anchor", [](const BuiltBlock& b) { return Counted(b, SECTION_LONG_OBJECTS) + 8; }, BEYOND_TERMINATOR,
     2, err::ERR_BAD_HOST_DATA},
    {"long object name", [](const BuiltBlock& b) { return Counted(b, SECTION_LONG_OBJECTS) + 44; }, 4, 2,
     err::ERR_BAD_HOST_DATA},
    {"long object payload", [](const BuiltBlock& b) { return Counted(b, SECTION_LONG_OBJECTS) + 56; }, HUGE_LENGTH, 4,
     err::ERR_BAD_HOST_DATA},
    {"section ranges beyond", [](const BuiltBlock& b) { return Section(b, SECTION_SECTION_RANGES); }, MANY, 2,
     err::ERR_BAD_HOST_DATA},
    {"section range start", [](const BuiltBlock& b) { return Counted(b, SECTION_SECTION_RANGES) + 22 + 2; },
     BEYOND_TERMINATOR, 2, err::ERR_BAD_HOST_DATA},
    {"section range end", [](const BuiltBlock& b) { return Counted(b, SECTION_SECTION_RANGES) + 22 + 4; },
     BEYOND_TERMINATOR, 2, err::ERR_BAD_HOST_DATA},
    {"unterminated string list", [](const BuiltBlock& b) { return Section(b, SECTION_STRING_LIST); }, MANY, 2,
     err::ERR_BAD_HOST_DATA},
    {"object name beyond", [](const BuiltBlock& b) { return Section(b, SECTION_OBJECT_NAMES) + 8; }, 4, 2,
     err::ERR_BAD_HOST_DATA},
    {"tables beyond", [](const BuiltBlock& b) { return Section(b, SECTION_TABLES); }, MANY, 2, err::ERR_BAD_HOST_DATA},
    {"table rows beyond", [](const BuiltBlock& b) { return Counted(b, SECTION_TABLES); }, MANY, 2,
     err::ERR_BAD_HOST_DATA},
    {"cell format 0", [](const BuiltBlock& b) { return Counted(b, SECTION_TABLES) + 12 + 12; }, 0, 2,
     err::ERR_BAD_HOST_DATA},
    {"cell format above", [](const BuiltBlock& b) { return Counted(b, SECTION_TABLES) + 12 + 12; }, 2, 2,
     err::ERR_BAD_HOST_DATA},
    {"bookmarks beyond", [](const BuiltBlock& b) { return Section(b, SECTION_BOOKMARKS); }, MANY, 2,
     err::ERR_BAD_HOST_DATA},
    {"bookmark end beyond", [](const BuiltBlock& b) { return Counted(b, SECTION_BOOKMARKS) + 4; }, BEYOND_TERMINATOR, 4,
     err::ERR_BAD_HOST_DATA},
    {"bookmark name beyond", [](const BuiltBlock& b) { return Counted(b, SECTION_BOOKMARKS) + 19; }, 4, 2,
     err::ERR_BAD_HOST_DATA},
};

TEST(TextBlockView, HostileValuesAreRefusedInsideTheBlock) {
    const BuiltBlock rich = RichBlock();
    // The untouched block must parse, or a refusal below would prove nothing about the changed
    // value.
    ASSERT_EQ(ParseCode(rich.bytes), err::ERR_NONE);
    for (const Mutation& m : MUTATIONS) {
        // A fresh copy for each case, so that changes do not add up.
        test::Bytes bytes = rich.bytes;
        const size_t at = m.at(rich);
        // Guards the write: an offset that no longer fits the block must stop the test before
        // PutAt goes past the end.
        ASSERT_LE(at + m.width, bytes.size()) << m.what;
        // PutAt takes the width from the type of its argument, hence the cast for 2 bytes. Any
        // other width is written as 4.
        if (m.width == sizeof(uint16_t)) {
            test::PutAt(bytes, at, static_cast<uint16_t>(m.value));
        } else {
            test::PutAt(bytes, at, m.value);
        }
        EXPECT_EQ(ParseCode(bytes), m.code) << m.what;
    }
}

TEST(TextBlockView, ABlockCutShortIsRefused) {
    const BuiltBlock rich = RichBlock();
    // The third cut leaves just the bytes before the count header, and the last leaves a single
    // byte, less than the 16-bit character count at the front.
    for (size_t cut : {size_t{1}, size_t{2}, rich.bytes.size() - rich.offsets.countHeader, rich.bytes.size() - 1}) {
        const std::span<const uint8_t> shorter(rich.bytes.data(), rich.bytes.size() - cut);
        EXPECT_EQ(ParseCode(shorter), err::ERR_BAD_HOST_DATA) << cut;
    }
}

}  // namespace
}  // namespace flt
