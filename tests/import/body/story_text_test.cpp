/*
 * Checks which characters, runs, paragraph entries and formats the main story gets from small
 * pieces of WordprocessingML. Document wraps the markup into a main part, CDocxBuilder packs it,
 * and CBodyHarness imports it; Run has to come first, as the blocks and the document data are
 * filled by it. A table of bodies and expected texts drives one parameterised test, and the tests
 * behind it look into the host records themselves. Positions in those records count from 1, so in
 * a story of n characters the terminator stands at n + 1.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "body_test_support.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/reader/text_block_view.h"
#include "support/package_import.h"

namespace flt::imp {
namespace {

using test::CBlock;
using test::CBodyHarness;
using test::Copy;
using test::CDocxBuilder;
using test::Document;

// Makes story text printable in a failure message: units from 0x20 to 0x7E stay as they are,
// others become their decimal value in angle brackets. u"a\n" gives "a<10>", and a surrogate pair
// gives two brackets, one for each unit. A literal "<" is not escaped, so a body that contains
// "<10>" as text would look the same as a line feed.
std::string Narrow(std::u16string_view text) {
    std::string out;
    for (char16_t unit : text) {
        if (unit >= 0x20 && unit < 0x7F) {
            out.push_back(static_cast<char>(unit));
        } else {
            out += "<" + std::to_string(static_cast<int>(unit)) + ">";
        }
    }
    return out;
}

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores. The views point at string literals, which outlive the
// tests; a text with a zero character inside would be cut there, because the view measures the
// literal up to its first zero.
struct CTextCase {
    const char* name;
    std::string_view body;
    std::u16string_view text;  // the main story's characters, terminator excluded
};
// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// CTextCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const CTextCase& row, std::ostream* out) { *out << row.name; }

class StoryText : public ::testing::TestWithParam<CTextCase> {};

// Each case is read in both vocabularies and must give the same characters.
TEST_P(StoryText, ReachesTheMainStory) {
    // The flag changes only the namespace URIs that the prefixes w and r are bound to; the body
    // markup is the same in both passes.
    for (const bool strict : {false, true}) {
        CBodyHarness harness(CDocxBuilder::WithDocument(Document(GetParam().body, strict)));
        ASSERT_EQ(harness.Run(), 0) << (strict ? "strict" : "transitional");
        EXPECT_EQ(Narrow(harness.MainText()), Narrow(GetParam().text)) << (strict ? "strict" : "transitional");
    }
}

// In BreaksTabAndHyphens the break of type 'odd' and the w:cr together give a single 0x0B. In
// SymbolsInTheirFace, F0B7 becomes 00B7 and F080 becomes 20AC, while the symbol without a font and
// the one with char 0 give nothing. In DirectionMarksAroundText, 'sideways' adds no marks and a
// w:bdo without a value counts as ltr. The literal behind the emoji's bytes is split because "b"
// is a hex digit and would otherwise be read as part of the escape \x80.
const CTextCase TEXT_CASES[] = {
    {"ParagraphEndsWithItsMark", "<w:p><w:r><w:t>Hello</w:t></w:r></w:p>", u"Hello\n"},
    {"OnlyAnEmptyParagraphLeavesNoCharacter", "<w:p/>", u""},
    {"EmptyLastParagraphIsTheTerminator", "<w:p><w:r><w:t>a</w:t></w:r></w:p><w:p/>", u"a\n"},
    {"BreaksTabAndHyphens",
     "<w:p><w:r><w:t>a</w:t><w:br/><w:t>b</w:t><w:br w:type='page'/><w:br w:type='column'/><w:br w:type='odd'/>"
     "<w:cr/><w:tab/><w:noBreakHyphen/><w:softHyphen/></w:r></w:p>",
     u"a\u000Bb\u000C\u000E\u000B\t-\u001F\n"},
    {"LineFeedsInsideTextAreDropped", "<w:p><w:r><w:t xml:space='preserve'>a\nb\tc</w:t></w:r></w:p>", u"ab\tc\n"},
    {"SurrogatePairIsKept", "<w:p><w:r><w:t>a\xF0\x9F\x98\x80" "b</w:t></w:r></w:p>", u"a\U0001F600b\n"},
    {"CapsUpperCases", "<w:p><w:r><w:rPr><w:caps/></w:rPr><w:t>abc\xC3\xA9</w:t></w:r><w:r><w:t>d</w:t></w:r></w:p>",
     u"ABC\u00C9d\n"},
    {"HiddenRunsAreLeftOut",
     "<w:p><w:r><w:t>a</w:t></w:r><w:r><w:rPr><w:vanish/></w:rPr><w:t>hidden</w:t><w:tab/></w:r></w:p>", u"a\n"},
    {"HiddenRunsUnderAVisibleDefaultLeaveAnEmptyParagraph",
     "<w:p><w:r><w:rPr><w:vanish/></w:rPr><w:t>x</w:t></w:r></w:p><w:p><w:r><w:t>b</w:t></w:r></w:p>", u"\nb\n"},
    // The mark's own properties decide whether it shows: a hidden mark under hidden text goes
    // with its paragraph, a shown one stays, and a hidden mark behind shown text stays too.
    {"AHiddenMarkOfItsOwnDropsAnEmptyParagraph",
     "<w:p><w:r><w:t>a</w:t></w:r></w:p>"
     "<w:p><w:pPr><w:rPr><w:vanish/></w:rPr></w:pPr><w:r><w:rPr><w:vanish/></w:rPr><w:t>h</w:t></w:r></w:p>"
     "<w:p><w:pPr><w:rPr><w:vanish/></w:rPr></w:pPr></w:p>"
     "<w:p><w:pPr><w:rPr><w:vanish w:val='0'/></w:rPr></w:pPr><w:r><w:rPr><w:vanish/></w:rPr><w:t>i</w:t></w:r></w:p>"
     "<w:p><w:pPr><w:rPr><w:vanish/></w:rPr></w:pPr><w:r><w:t>v</w:t></w:r></w:p><w:p><w:r><w:t>b</w:t></w:r></w:p>",
     u"a\n\nv\nb\n"},
    {"InsertionsAndMoveTargetsStayDeletionsAndMoveSourcesGo",
     "<w:p><w:r><w:t xml:space='preserve'>keep </w:t></w:r><w:ins w:id='1'><w:r><w:t>new</w:t></w:r></w:ins>"
     "<w:del w:id='2'><w:r><w:delText>old</w:delText></w:r></w:del>"
     "<w:moveTo w:id='3'><w:r><w:t xml:space='preserve'> moved</w:t></w:r></w:moveTo>"
     "<w:moveFrom w:id='4'><w:r><w:t>gone</w:t></w:r></w:moveFrom></w:p>"
     "<w:ins w:id='5'><w:p><w:r><w:t>inserted paragraph</w:t></w:r></w:p></w:ins>",
     u"keep new moved\ninserted paragraph\n"},
    {"ContainersAreLookedThrough",
     "<w:p><w:hyperlink r:id='x'><w:r><w:t>a</w:t></w:r></w:hyperlink>"
     "<w:smartTag w:element='t'><w:smartTagPr/><w:r><w:t>b</w:t></w:r></w:smartTag>"
     "<w:customXml w:element='c'><w:customXmlPr/><w:r><w:t>c</w:t></w:r></w:customXml>"
     "<w:sdt><w:sdtPr><w:alias w:val='z'/></w:sdtPr><w:sdtContent><w:r><w:t>d</w:t></w:r></w:sdtContent></w:sdt>"
     "<w:fldSimple w:instr='DATE'><w:fldData>zz</w:fldData><w:r><w:t>e</w:t></w:r></w:fldSimple></w:p>"
     "<w:sdt><w:sdtContent><w:p><w:r><w:t>f</w:t></w:r></w:p></w:sdtContent></w:sdt>",
     u"abcde\nf\n"},
    {"OtherFormatsAndUnreadElementsAreLeftOut",
     "<w:altChunk r:id='a'/><w:p><w:r><w:t>a</w:t></w:r><w:subDoc r:id='s'/><w:proofErr w:type='spellStart'/>"
     "<w:r><w:pict><w:t>x</w:t></w:pict><w:t>b</w:t></w:r></w:p>",
     u"ab\n"},
    {"DirectionMarksAroundText",
     "<w:p><w:dir w:val='rtl'><w:r><w:t>x</w:t></w:r></w:dir><w:bdo w:val='ltr'><w:r><w:t>y</w:t></w:r></w:bdo>"
     "<w:dir w:val='sideways'><w:r><w:t>z</w:t></w:r></w:dir>"
     "<w:dir w:val='rtl'><w:bdo><w:r><w:t>n</w:t></w:r></w:bdo></w:dir></w:p>",
     u"\u202Bx\u202C\u202Dy\u202Cz\u202B\u202Dn\u202C\u202C\n"},
    {"HiddenTextGetsNoDirectionMarks",
     "<w:p><w:r><w:rPr><w:vanish/></w:rPr><w:t>h</w:t></w:r><w:dir w:val='rtl'><w:r><w:rPr><w:vanish/></w:rPr>"
     "<w:t>x</w:t></w:r></w:dir><w:r><w:t>v</w:t></w:r></w:p>",
     u"v\n"},
    // A hidden run's properties end with it: the text in another direction behind it is shown
    // with its marks, and so is visible text that follows hidden text in the same direction.
    {"VisibleTextAfterHiddenTextGetsDirectionMarks",
     "<w:p><w:r><w:rPr><w:vanish/></w:rPr><w:t>h</w:t></w:r><w:dir w:val='rtl'><w:r><w:t>x</w:t></w:r></w:dir>"
     "<w:bdo w:val='ltr'><w:r><w:rPr><w:vanish/></w:rPr><w:t>i</w:t></w:r><w:r><w:t>y</w:t></w:r></w:bdo>"
     "<w:r><w:rPr><w:vanish/></w:rPr><w:t>j</w:t></w:r><w:r><w:t>v</w:t></w:r></w:p>",
     u"\u202Bx\u202C\u202Dy\u202Cv\n"},
    // A paragraph whose mark stands in a field's instruction or in a hidden result shows nothing.
    {"EmptyParagraphInAnInstructionIsDropped",
     "<w:p><w:r><w:t>a</w:t></w:r><w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText>REF x"
     "</w:instrText></w:r></w:p><w:p/><w:p><w:r><w:fldChar w:fldCharType='separate'/></w:r><w:r><w:t>b</w:t></w:r>"
     "<w:r><w:fldChar w:fldCharType='end'/></w:r></w:p>",
     u"a\nb\n"},
    {"EmptyParagraphInAHiddenResultIsDropped",
     "<w:p><w:r><w:t>a</w:t></w:r><w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText>SET x 1"
     "</w:instrText></w:r><w:r><w:fldChar w:fldCharType='separate'/></w:r></w:p><w:p/><w:p><w:r>"
     "<w:fldChar w:fldCharType='end'/></w:r><w:r><w:t>b</w:t></w:r></w:p>",
     u"a\nb\n"},
    // A word processor shows the base text of a phonetic guide and sets the guide above it;
    // the host has no place for the guide, but the base text is the document's.
    {"PhoneticGuideKeepsItsBaseText",
     "<w:p><w:r><w:t>a</w:t></w:r><w:r><w:ruby><w:rubyPr><w:hps w:val='10'/></w:rubyPr>"
     "<w:rt><w:r><w:t>guide</w:t></w:r></w:rt><w:rubyBase><w:r><w:t>b</w:t></w:r>"
     "<w:r><w:rPr><w:vanish/></w:rPr><w:t>h</w:t></w:r><w:r><w:t>c</w:t></w:r></w:rubyBase></w:ruby></w:r>"
     "<w:r><w:t>d</w:t></w:r></w:p>",
     u"abcd\n"},
    {"SymbolsInTheirFace",
     "<w:p><w:r><w:sym w:font='Symbol' w:char='F0B7'/><w:sym w:font='Symbol' w:char='F080'/>"
     "<w:sym w:font='Wingdings' w:char='0041'/><w:sym w:char='F0B7'/><w:sym w:font='Symbol' w:char='0'/></w:r></w:p>",
     u"\u00B7\u20ACA\n"},
};

// Names each instance after its row, as in Cases/StoryText.ReachesTheMainStory/CapsUpperCases, so
// that a single row can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Cases, StoryText, ::testing::ValuesIn(TEXT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty paragraph in a hidden style goes, mark and all, unless it is the last of its cell: a
// cell keeps the mark that ends it. Here the first cell holds that paragraph alone, the second
// has it before its text.
TEST(StoryText, HiddenEmptyParagraphKeepsItsMarkOnlyAtTheEndOfACell) {
    // The paragraph has no run and no direct w:vanish: only the style makes its mark hidden, so
    // the import has to resolve the style to know that.
    const std::string hidden = "<w:p><w:pPr><w:pStyle w:val='Hidden'/></w:pPr></w:p>";
    // Opens a cell and leaves it open; each use below adds the cell's paragraphs and the closing
    // tag.
    const std::string cell = "<w:tc><w:tcPr><w:tcW w:w='2000' w:type='dxa'/></w:tcPr>";
    // The hidden paragraph stands in three places: in the body between "a" and the table, alone in
    // the first cell, and in the second cell ahead of "y". Only the one in the first cell ends its
    // cell.
    CDocxBuilder builder = CDocxBuilder::WithDocument(
        test::Document("<w:p><w:r><w:t>a</w:t></w:r></w:p>" + hidden +
                       "<w:tbl><w:tblGrid><w:gridCol w:w='2000'/><w:gridCol w:w='2000'/></w:tblGrid><w:tr>" + cell +
                       hidden + "</w:tc>" + cell + hidden +
                       "<w:p><w:r><w:t>y</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
                       "<w:p><w:r><w:t>b</w:t></w:r></w:p>"));
    // The styleId 'Hidden' must match the w:pStyle value above; the vanish property stands in the
    // style's run properties.
    builder.AddDocumentPart(
        "styles.xml", flt::test::CT_STYLES, "styles", "rIdS",
        test::WordPart("styles",
                       "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/></w:style>"
                       "<w:style w:type='paragraph' w:styleId='Hidden'><w:name w:val='Hidden'/>"
                       "<w:rPr><w:vanish/></w:rPr></w:style>"));
    // The whole import runs here instead of CBodyHarness, whose steps read the theme, the settings
    // and the stories but have none for a styles part, and the hidden property comes from that
    // part alone.
    const flt::test::ImportedPackage imported = flt::test::ImportFromBlock(builder.Build());
    ASSERT_EQ(imported.code, 0);
    const std::vector<uint8_t> bytes = imported.document.Bytes();
    CTextBlockView block;
    // The result header tells where the first text block starts, so it is read from the same bytes
    // before the block can be parsed.
    block.Parse(bytes, ReadResultHeader(bytes).firstTextBlock, StringListLoad::skip);
    // This view's text includes the terminator, hence the <0>, which the harness's texts leave
    // out. The second <10> is the mark of the first cell; the hidden paragraphs before the table
    // and before "y" left no character.
    EXPECT_EQ(Narrow(block.Text()), "a<10><10>y<10>b<10><0>");
    CHostRecordWalk<HostTable> tables = block.Tables();
    HostTable table;
    ASSERT_TRUE(tables.Next(table));
    ASSERT_EQ(table.header.cellsPerRow, 2u);
    // Counted from 1, "a" is at 1, its mark at 2, the first cell's mark at 3 and "y" at 4. Had the
    // second cell kept its hidden mark, "y" would stand at 5.
    EXPECT_EQ(Copy(table.Cell(0, 0).start), 3u);
    EXPECT_EQ(Copy(table.Cell(0, 1).start), 4u);
}

// A bookmark that stands before the first run of a paragraph with a formatted mark has its marker
// in the mark's format; one behind a run keeps the run's.
TEST(StoryText, AMarkerBeforeTheFirstRunTakesTheMarksFormat) {
    // The three sizes differ, 40 and 36 for the marks and 28 for the run, so the height of a
    // marker tells which of them it was formatted with.
    CBodyHarness harness(CDocxBuilder::WithDocument(
        Document("<w:p><w:pPr><w:rPr><w:sz w:val='40'/></w:rPr></w:pPr><w:bookmarkStart w:id='1' w:name='Empty'/>"
                 "<w:bookmarkEnd w:id='1'/></w:p>"
                 "<w:p><w:pPr><w:rPr><w:sz w:val='36'/></w:rPr></w:pPr><w:r><w:rPr><w:sz w:val='28'/></w:rPr>"
                 "<w:t>a</w:t></w:r><w:bookmarkStart w:id='2' w:name='After'/><w:bookmarkEnd w:id='2'/></w:p>"
                 "<w:p><w:r><w:t>b</w:t></w:r></w:p>")));
    ASSERT_EQ(harness.Run(), 0);
    const CBlock block = harness.MainBlocks().at(0);
    EXPECT_EQ(Narrow(block.Chars()), "<10>a<10>b<10>");
    std::vector<int> markerHeights;
    for (const FH_RUN_FIXED& run : block.runs) {
        // A length of 0 does not make a run a marker, since an empty story has such a run without
        // any bookmark; the key that is not 0 tells them apart. Both bookmarks start and end at
        // one place, and each is expected to give one marker.
        if (run.length == 0 && run.key != 0) markerHeights.push_back(block.CharFormatOf(run).height);
    }
    ASSERT_EQ(markerHeights.size(), 2u);
    // w:sz counts half-points, and the host height is negative and in twentieths of a point: 40
    // half-points are 20 points, so -400.
    EXPECT_EQ(markerHeights[0], -400);
    // The mark's w:sz of 36 would give -360; the run in front of this marker has a w:sz of 28.
    EXPECT_NE(markerHeights[1], -360);
}

// Where the reader cuts character data, a pair must not fall apart.
TEST(StoryText, SurrogatePairsSurviveTheReadersPieces) {
    // U+1F600 takes four bytes in UTF-8 and two units in UTF-16, so a cut can fall inside it in
    // the source as well as in the result.
    const std::string pair = "\xF0\x9F\x98\x80";
    // Moves the pair one byte at a time across offset 1024 of the character data. With 1022
    // characters before it, its bytes lie at offsets 1022 to 1025, so a cut at 1024 would split it
    // in the middle.
    for (size_t before = 1018; before <= 1030; ++before) {
        const std::string body = "<w:p><w:r><w:t>" + std::string(before, 'x') + pair + "b</w:t></w:r></w:p>";
        CBodyHarness harness(CDocxBuilder::WithDocument(Document(body)));
        ASSERT_EQ(harness.Run(), 0);
        const std::u16string text = harness.MainText();
        // The four units are the two surrogates, "b" and the paragraph mark. The size is asserted
        // because substr below throws when the text is shorter than its start.
        ASSERT_EQ(text.size(), before + 4) << before;
        EXPECT_EQ(text.substr(before, 3), u"\U0001F600b") << before;
    }
}

// The last empty paragraph has no mark of its own and uses the terminator, so the story has no
// characters and yet still has a paragraph entry and a run to carry its formats.
TEST(StoryText, MainStoryOfOneEmptyParagraphIsOneEntryOnTheTerminator) {
    CBodyHarness harness(CDocxBuilder::WithDocument(Document("<w:p/>")));
    ASSERT_EQ(harness.Run(), 0);
    const std::vector<CBlock> blocks = harness.MainBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].Characters(), 0);
    ASSERT_EQ(blocks[0].paragraphs.size(), 1u);
    // With no characters in front of it the terminator is at position 1, and an entry's end is
    // inclusive, so the entry both starts and ends there.
    EXPECT_EQ(Copy(blocks[0].paragraphs[0].start), 1);
    EXPECT_EQ(Copy(blocks[0].paragraphs[0].end), 1);
    ASSERT_EQ(blocks[0].runs.size(), 1u);
    EXPECT_EQ(Copy(blocks[0].runs[0].length), 0);
}

// Runs follow the formats: equal neighbours are one run, the mark goes with the last.
TEST(StoryText, RunsAndParagraphEntriesCoverTheText) {
    CBodyHarness harness(CDocxBuilder::WithDocument(
        Document("<w:p><w:r><w:t>a</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>b</w:t></w:r><w:r><w:t>c</w:t></w:r>"
                 "<w:r><w:t>d</w:t></w:r></w:p><w:p><w:r><w:t>e</w:t></w:r></w:p>")));
    ASSERT_EQ(harness.Run(), 0);
    const CBlock block = harness.MainBlocks().at(0);
    EXPECT_EQ(Narrow(block.Chars()), "abcd<10>e<10>");
    // Pairs of start and length. "a" is at 1 and the bold "b" at 2; "c", "d", the mark, "e" and
    // its mark share one format and make a single run from 3 to 7, straight across the paragraph's
    // end.
    const std::vector<std::pair<int, int>> runs = {{1, 1}, {2, 1}, {3, 5}};
    ASSERT_EQ(block.runs.size(), runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(Copy(block.runs[i].start), runs[i].first) << i;
        EXPECT_EQ(Copy(block.runs[i].length), runs[i].second) << i;
    }
    EXPECT_EQ(Copy(block.CharFormatOf(block.runs[1]).weight), 700);
    EXPECT_EQ(Copy(block.CharFormatOf(block.runs[2]).weight), 400);
    // The plain runs on both sides of the bold one refer to the same format record: equal formats
    // are stored once and shared by index.
    EXPECT_EQ(Copy(block.runs[0].charFormat), Copy(block.runs[2].charFormat));
    // Pairs of first and last position, both inclusive: "abcd" with its mark is 1 to 5, "e" with
    // its mark is 6 to 7. The terminator at 8 has an entry of its own, though the runs above stop
    // at 7.
    const std::vector<std::pair<int, int>> paragraphs = {{1, 5}, {6, 7}, {8, 8}};
    ASSERT_EQ(block.paragraphs.size(), paragraphs.size());
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        EXPECT_EQ(Copy(block.paragraphs[i].start), paragraphs[i].first) << i;
        EXPECT_EQ(Copy(block.paragraphs[i].end), paragraphs[i].second) << i;
    }
}

// Direct properties reach the host formats of the runs and paragraphs that carry them.
TEST(StoryText, DirectFormattingReachesTheHostFormats) {
    for (const bool strict : {false, true}) {
        CBodyHarness harness(CDocxBuilder::WithDocument(
            Document("<w:p><w:pPr><w:jc w:val='center'/><w:ind w:left='720' w:hanging='360'/>"
                     "<w:spacing w:line='360' w:lineRule='auto' w:after='120'/><w:keepNext/>"
                     "<w:rPr><w:sz w:val='40'/></w:rPr></w:pPr>"
                     "<w:r><w:rPr><w:rFonts w:ascii='Arial'/><w:i/><w:u w:val='double'/><w:sz w:val='24'/>"
                     "<w:color w:val='FF0000'/><w:highlight w:val='yellow'/><w:vertAlign w:val='superscript'/></w:rPr>"
                     "<w:t>x</w:t></w:r></w:p>",
                     strict)));
        ASSERT_EQ(harness.Run(), 0);
        const CBlock block = harness.MainBlocks().at(0);
        ASSERT_EQ(block.runs.size(), 2u);  // the text, and the mark in its own properties
        // Colour, background and baseline are kept in the run record itself; face, weight,
        // italics, underline and height are in the character format it refers to by an index that
        // starts at 1.
        const FH_RUN_FIXED& run = block.runs[0];
        const FH_CHAR_FORMAT& format = block.CharFormatOf(run);
        // The face name is a character array, and the string made from it compares its characters
        // up to the zero instead of an address.
        EXPECT_EQ(std::u16string(format.faceName), u"Arial");
        EXPECT_EQ(Copy(format.italic), 1);
        EXPECT_EQ(Copy(format.underline), UNDERLINE_DOUBLE);
        // 24 half-points are 12 points, so -240 in twentieths; the mark below has its own w:sz of
        // 40 and comes to -400.
        EXPECT_EQ(Copy(format.height), -240);
        EXPECT_EQ(Copy(run.color), vocab::Rgb(0xFF0000));
        EXPECT_EQ(Copy(run.background), vocab::Rgb(0xFFFF00));
        EXPECT_EQ(Copy(run.baseline), 60);
        EXPECT_EQ(Copy(block.CharFormatOf(block.runs[1]).height), -400);
        const FH_PARA_FORMAT& paragraph = block.ParaFormatOf(block.paragraphs[0]);
        EXPECT_EQ(Copy(paragraph.flags & PARA_ALIGN_MASK), PARA_ALIGN_CENTER);
        EXPECT_NE(Copy(paragraph.flags & PARA_KEEP_NEXT), 0);
        EXPECT_EQ(Copy(paragraph.leftIndent), 720);
        // A hanging indent is a negative first-line indent: the first line starts at 720 - 360 =
        // 360.
        EXPECT_EQ(Copy(paragraph.firstIndent), -360);
        EXPECT_EQ(Copy(paragraph.spaceAfter), 120);
        // With the rule 'auto', w:line counts 240ths of a line, and the host field holds a
        // percentage: 360 / 240 is 1.5 lines, so 150.
        EXPECT_EQ(Copy(paragraph.lineSpacing), 150);
        // The markup names no tab stop, yet the first slot is filled with a left stop at 720,
        // which is also where the hanging paragraph's left indent lies.
        EXPECT_EQ(Copy(paragraph.tabs[0].kind), TAB_LEFT);
        EXPECT_EQ(Copy(paragraph.tabs[0].position), 720);
    }
}

// The settings are read before the stories: their interval places the default stops, after the
// paragraph's own stops or in place of them; an interval of 0 gives none.
TEST(StoryText, DefaultTabStopsFollowTheSettingsInterval) {
    // Two intervals show that the stops follow the setting and not a fixed distance; 0 is the case
    // without default stops.
    for (const int interval : {1134, 708, 0}) {
        CDocxBuilder builder = CDocxBuilder::WithDocument(
            Document("<w:p/><w:p><w:pPr><w:tabs><w:tab w:val='left' w:pos='100'/></w:tabs></w:pPr></w:p>"));
        builder.AddDocumentPart(
            "settings.xml", flt::test::CT_SETTINGS, "settings", "rIdS",
            test::WordPart("settings", "<w:defaultTabStop w:val='" + std::to_string(interval) + "'/>"));
        CBodyHarness harness(builder);
        ASSERT_EQ(harness.Run(), 0) << interval;
        const CBlock block = harness.MainBlocks().at(0);
        // The second paragraph is empty and the last, so it lies on the terminator; it still has
        // its own entry and its own tab stops.
        ASSERT_EQ(block.paragraphs.size(), 2u) << interval;
        const FH_PARA_FORMAT& plain = block.ParaFormatOf(block.paragraphs[0]);
        const FH_PARA_FORMAT& own = block.ParaFormatOf(block.paragraphs[1]);
        const int16_t none = TAB_POSITION_NONE;
        // Default stops are multiples of the interval: 1134 gives 1134 and 2268. For 0 the first
        // slot already holds the value for no stop.
        EXPECT_EQ(Copy(plain.tabs[0].position), interval == 0 ? none : interval) << interval;
        EXPECT_EQ(Copy(plain.tabs[1].position), interval == 0 ? none : 2 * interval) << interval;
        // The paragraph's own stop comes first and the defaults follow at multiples of the
        // interval from 0, not measured from that stop: for 708 the slots hold 100, 708 and 1416.
        EXPECT_EQ(Copy(own.tabs[0].position), 100) << interval;
        EXPECT_EQ(Copy(own.tabs[1].position), interval == 0 ? none : interval) << interval;
        EXPECT_EQ(Copy(own.tabs[2].position), interval == 0 ? none : 2 * interval) << interval;
    }
}

// The symbol stands in the middle of one w:r, whose text must therefore be split into three host
// runs: "a", the symbol, and "b" with the paragraph mark. The last one returns to the face used
// where the markup names none, so the symbol's face does not leak into the text behind it.
TEST(StoryText, SymbolRunIsSetInTheSymbolFace) {
    CBodyHarness harness(CDocxBuilder::WithDocument(
        Document("<w:p><w:r><w:t>a</w:t><w:sym w:font='Symbol' w:char='F0B7'/><w:t>b</w:t></w:r></w:p>")));
    ASSERT_EQ(harness.Run(), 0);
    const CBlock block = harness.MainBlocks().at(0);
    ASSERT_EQ(block.runs.size(), 3u);
    EXPECT_EQ(std::u16string(block.CharFormatOf(block.runs[1]).faceName), u"Symbol");
    EXPECT_EQ(std::u16string(block.CharFormatOf(block.runs[2]).faceName), u"Times New Roman");
}

// A page colour is kept only where the settings have it shown, as word processors do.
TEST(StoryText, PageBackground) {
    struct CCase {
        std::string_view background;
        std::string_view settings;
        uint32_t color;
    };
    // An on/off element without w:val counts as on, and a missing one as off. With the display on,
    // 'auto' and a theme colour without w:color still give no page colour.
    const CCase cases[] = {
        {"<w:background w:color='336699'/>", "<w:displayBackgroundShape/>", vocab::Rgb(0x336699)},
        {"<w:background w:color='336699'/>", "<w:displayBackgroundShape w:val='true'/>", vocab::Rgb(0x336699)},
        {"<w:background w:color='auto'/>", "<w:displayBackgroundShape/>", HOST_COLOR_NO_PAGE_COLOR},
        {"<w:background w:themeColor='accent1'/>", "<w:displayBackgroundShape/>", HOST_COLOR_NO_PAGE_COLOR},
        {"<w:background w:color='336699'/>", "", HOST_COLOR_NO_PAGE_COLOR},
        {"<w:background w:color='336699'/>", "<w:displayBackgroundShape w:val='0'/>", HOST_COLOR_NO_PAGE_COLOR},
    };
    for (const CCase& c : cases) {
        const std::string trace = std::string(c.background) + std::string(c.settings);
        std::string xml = Document("<w:p/>");
        // Document writes nothing but the body into the root, so the background is put in as a
        // sibling just ahead of w:body.
        xml.insert(xml.find("<w:body>"), c.background);
        CDocxBuilder builder = CDocxBuilder::WithDocument(xml);
        builder.AddDocumentPart("settings.xml", flt::test::CT_SETTINGS, "settings", "rIdS",
                                test::WordPart("settings", c.settings));
        CBodyHarness harness(builder);
        ASSERT_EQ(harness.Run(), 0) << trace;
        // The page colour is kept in the header of the document data, not in a text block or a
        // section record.
        EXPECT_EQ(Copy(harness.Document().Header().pageColor), c.color) << trace;
    }
}

TEST(StoryText, MainDocumentThatIsNoDocumentFails) {
    // A root other than w:document and a document without a body are well-formed XML and give
    // ERR_BAD_PARAMETER; a part that ends with its elements still open is not, and gives
    // ERR_BAD_HOST_DATA.
    const std::pair<std::string, int32_t> cases[] = {
        {test::WordPart("hdr", "<w:p/>"), err::ERR_BAD_PARAMETER},
        {test::WordPart("document", "<w:background/>"), err::ERR_BAD_PARAMETER},
        {"<w:document xmlns:w='" + std::string(test::TRANSITIONAL) + "'><w:body>", err::ERR_BAD_HOST_DATA},
    };
    for (const auto& [xml, code] : cases) {
        CBodyHarness harness(CDocxBuilder::WithDocument(xml));
        // Run turns an err::CError into its code; an exception of another type would pass through
        // it and fail the test.
        EXPECT_EQ(harness.Run(), code) << xml;
    }
}

}  // namespace
}  // namespace flt::imp
