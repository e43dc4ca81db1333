/*
 * Builds small WordprocessingML documents as strings, imports them through the body harness and
 * compares the host tables, cells, cell formats and text with worked-out values. Import is the
 * common path: it runs the harness, walks the text blocks of the host document and copies the text
 * and cell records into a CImported, which the tests then index. Tests that need borders, margins
 * or row options parse the first block again from the host bytes kept there. A parameterised table
 * of cases covers geometry and merges, single tests cover text, formats and limits, and seeded
 * random tables and corpus documents check that text survives.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "export/export_run.h"
#include "hostdoc/reader/text_block_view.h"
#include "import/body/body_test_support.h"
#include "support/corpus.h"
#include "support/shown_text.h"

namespace flt::imp {
namespace {

using test::CBodyHarness;
using test::CDocxBuilder;
using test::Document;

// What one import gave. `cells` and `cellTexts` are filled in step, so an index into one fits the
// other. After a failed import just `code` is set and the rest stays empty, so tests must check
// `code` before they index anything.
struct CImported {
    int32_t code = 0;
    std::u16string text;  // every main block's characters
    std::vector<HostTable> tables;
    std::vector<std::u16string> cellTexts;  // of the host cells, in hand-over order
    // Cell records of the host tables one after another, row by row, covered cells included. With
    // a 2 x 2 table first, index 2 is the first cell of its second row.
    std::vector<FH_CELL> cells;
    // The host document's bytes, kept so that a test can parse a block again for its formats or
    // hand the whole result to the export.
    std::vector<uint8_t> host;
};

// Widens byte by byte without decoding, so it gives the right characters for ASCII input only; the
// generated `t0`, `t1` texts it is used on keep to that.
std::u16string Wide(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// Every main block parsed as the export parses it: a block it refuses fails the test.
CImported Import(const std::vector<uint8_t>& package) {
    CBodyHarness harness(package);
    CImported out;
    out.code = harness.Run();
    // A refused document is returned before its host bytes are touched: the header copy below
    // needs a finished result to read from.
    if (out.code != 0) return out;
    out.host = harness.HostDocument();
    FH_RESULT_HEADER header{};
    // The header is copied out of the byte vector rather than read through a cast pointer, which
    // would break the aliasing rules.
    std::memcpy(&header, out.host.data(), sizeof(header));
    CTextBlockView view;
    // The first block is found through the offset in the header and later ones through ParseNext,
    // which goes on from the block the view stands on. Blocks can therefore be read in order only,
    // and one view must serve the whole loop.
    for (uint16_t b = 0; b < header.textBlockCount; ++b) {
        if (b == 0) {
            view.Parse(out.host, header.firstTextBlock);
        } else {
            view.ParseNext();
        }
        // Cut to TextLength so that characters the view holds beyond the block's counted text,
        // such as the terminator, stay out of the comparisons.
        const std::u16string_view text = view.Text().substr(0, view.TextLength());
        out.text += text;
        CHostRecordWalk<HostTable> walk = view.Tables();
        HostTable table;
        while (walk.Next(table)) {
            out.tables.push_back(table);
            for (size_t r = 0; r < table.header.rows; ++r) {
                for (size_t c = 0; c < table.header.cellsPerRow; ++c) {
                    // Host positions count from one and `end` is inclusive: start 3 and end 4 give
                    // substr(2, 2). A cell with no text of its own has its end before its start;
                    // it must be caught first, since the length is computed without sign and could
                    // wrap.
                    const FH_CELL cell = table.Cell(r, c);
                    out.cells.push_back(cell);
                    out.cellTexts.push_back(cell.end < cell.start ? u""
                                                                  : std::u16string(text.substr(
                                                                        cell.start - 1u, cell.end - cell.start + 1u)));
                }
            }
        }
    }
    return out;
}

CImported ImportBody(std::string_view body) { return Import(CDocxBuilder::WithDocument(Document(body)).Build()); }

// The main text's first block, parsed as the export parses it.
CTextBlockView FirstBlock(const CImported& out) {
    // Parses the block anew from out.host, so callers keep `out` alive as long as they use the
    // view. Formats are looked up per block, which makes this fit for tests whose tables lie in
    // the first one.
    FH_RESULT_HEADER header{};
    std::memcpy(&header, out.host.data(), sizeof(header));
    CTextBlockView view;
    view.Parse(out.host, header.firstTextBlock);
    return view;
}

// One cell with a single one-run paragraph, so Cell("a") comes back as the host text "a\n", mark
// included. Both arguments go into the XML as they are: the text must not hold characters that
// need escaping.
std::string Cell(std::string_view text, std::string_view properties = "") {
    return "<w:tc><w:tcPr>" + std::string(properties) + "</w:tcPr><w:p><w:r><w:t>" + std::string(text) +
           "</w:t></w:r></w:p></w:tc>";
}
// Writes w:trPr ahead of the cells even when it is empty. Rows with w:tblPrEx exceptions are
// therefore spelled out by hand in the tests that need them.
std::string Row(std::string_view cells, std::string_view properties = "") {
    return "<w:tr><w:trPr>" + std::string(properties) + "</w:trPr>" + std::string(cells) + "</w:tr>";
}
// Two columns of unequal width, 3000 twips together, so that a swapped or shared-out column shows
// in the numbers.
constexpr std::string_view TWO_COLUMNS = "<w:gridCol w:w='1000'/><w:gridCol w:w='2000'/>";
// The empty paragraph after the table keeps two tables in a row from touching and gives a story or
// cell its closing paragraph. Expected texts must allow for it: between two tables it adds a mark
// of its own.
std::string TableWith(std::string_view properties, std::string_view rows, std::string_view grid = TWO_COLUMNS) {
    return "<w:tbl><w:tblPr>" + std::string(properties) + "</w:tblPr><w:tblGrid>" + std::string(grid) + "</w:tblGrid>" +
           std::string(rows) + "</w:tbl><w:p/>";
}
std::string Table(std::string_view rows, std::string_view grid = TWO_COLUMNS) { return TableWith("", rows, grid); }

// An expected host cell: its text with the paragraph mark, empty when a merge covers it, then its
// left edge and width in twips and its merge flags.
struct CHostCell {
    std::u16string_view text;
    uint32_t left;
    uint32_t width;
    uint16_t flags;
};
// One body and what must come of it. `cells` runs through the host tables in order, row by row, so
// its length is the sum of rows times cells over `tables`: {{2, 3}, {1, 5}} needs eleven entries.
struct CTableCase {
    const char* name;
    std::string body;
    std::vector<std::pair<uint16_t, uint16_t>> tables;  // rows x cells of each host table
    std::vector<CHostCell> cells;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in its messages
// instead of the whole struct.
void PrintTo(const CTableCase& row, std::ostream* out) { *out << row.name; }

// The suite is instantiated without a name generator, so tests are numbered by their place in the
// list; the case name appears as the parameter's printed value.
class TableImport : public ::testing::TestWithParam<CTableCase> {};

TEST_P(TableImport, GivesTheHostTables) {
    const CTableCase& row = GetParam();
    const CImported out = ImportBody(row.body);
    // The code and both sizes are asserted, not just expected, since the loops below index the
    // results by the length of the expected lists.
    ASSERT_EQ(out.code, 0);
    ASSERT_EQ(out.tables.size(), row.tables.size());
    for (size_t t = 0; t < row.tables.size(); ++t) {
        EXPECT_EQ(test::Copy(out.tables[t].header.rows), row.tables[t].first) << t;
        EXPECT_EQ(test::Copy(out.tables[t].header.cellsPerRow), row.tables[t].second) << t;
    }
    // The cell count is compared apart from the table shapes because the loop needs it; a surplus
    // cell would otherwise go unseen.
    ASSERT_EQ(out.cells.size(), row.cells.size());
    for (size_t c = 0; c < row.cells.size(); ++c) {
        EXPECT_EQ(out.cellTexts[c], row.cells[c].text) << c;
        EXPECT_EQ(test::Copy(out.cells[c].left), row.cells[c].left) << c;
        EXPECT_EQ(test::Copy(out.cells[c].width), row.cells[c].width) << c;
        EXPECT_EQ(test::Copy(out.cells[c].flags), row.cells[c].flags) << c;
    }
}

const std::string SPAN2 = "<w:gridSpan w:val='2'/>";
// Equal columns put the boundaries at 1000, 2000 and 3000, so the left edge of an expected cell
// tells at once which grid column it starts in.
const std::string THREE = "<w:gridCol w:w='1000'/><w:gridCol w:w='1000'/><w:gridCol w:w='1000'/>";
// Wider than the page's 9360 twips of text.
const std::string WIDE = "<w:gridCol w:w='4000'/><w:gridCol w:w='4000'/><w:gridCol w:w='4000'/>";
// One row of three plain cells, used with the wide grid and with no grid at all. Over 9360 twips
// both give cells of 3120: 12000 scaled down in the one case, an even share in the other.
const std::string ABC = Row(Cell("a") + Cell("b") + Cell("c"));
// A w:tblW element. A plain number of type pct counts fiftieths of a percent: 5000 is the full
// 9360 twips, 1500 is 30 percent or 2808, shared by two cells as 1404 each. With a percent sign it
// is the percentage itself: 50% is 4680, so columns of 4000 out of 12000 become 1560.
std::string TableWidth(std::string_view w, std::string_view type) {
    return "<w:tblW w:w='" + std::string(w) + "' w:type='" + std::string(type) + "'/>";
}

// Cases go from widths to merges to nesting. A 3000-twip table leaves 6360 of 9360 free: centred
// it starts at 3180, at the end at 6360, right to left with an indent of 500 at 5860. Columns past
// the grid count 283 twips. Rows share a host table when a vertical merge joins them, and then
// need the same boundaries, so a spanning cell is split into itself plus a covered one. A split
// cell keeps its first part's width, while a horizontal merge gives its first cell the sum.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableImport,
    ::testing::Values(
        CTableCase{"RowsWithoutMergesAreTablesOfTheirOwn",
                   Table(Row(Cell("a") + Cell("b")) + Row(Cell("c") + Cell("d"))),
                   {{1, 2}, {1, 2}},
                   {{u"a\n", 0, 1000, 0}, {u"b\n", 1000, 2000, 0}, {u"c\n", 0, 1000, 0}, {u"d\n", 1000, 2000, 0}}},
        CTableCase{"GridBeforeLeavesColumnsFree",
                   Table(Row(Cell("a"), "<w:gridBefore w:val='1'/>")),
                   {{1, 1}},
                   {{u"a\n", 1000, 2000, 0}}},
        CTableCase{"WidthBeforeWiderThanItsColumnsWidensTheLastOfThem",
                   Table(Row(Cell("a"), "<w:gridBefore w:val='1'/><w:wBefore w:w='1500' w:type='dxa'/>")),
                   {{1, 1}},
                   {{u"a\n", 1500, 2000, 0}}},
        CTableCase{"WidthBeforeWithinItsColumnsChangesNothing",
                   Table(Row(Cell("a"), "<w:gridBefore w:val='1'/><w:wBefore w:w='400' w:type='dxa'/>")),
                   {{1, 1}},
                   {{u"a\n", 1000, 2000, 0}}},
        CTableCase{"WidthBeforeInPercentOfTheTextWidensTheLastOfItsColumns",
                   Table(Row(Cell("a"), "<w:gridBefore w:val='1'/><w:wBefore w:w='25%' w:type='pct'/>")),
                   {{1, 1}},
                   {{u"a\n", 2340, 2000, 0}}},
        CTableCase{"CellWidthInPercentOfTheTextWidensItsColumn",
                   Table(Row(Cell("a", "<w:tcW w:w='50%' w:type='pct'/>") + Cell("b"))),
                   {{1, 2}},
                   {{u"a\n", 0, 4680, 0}, {u"b\n", 4680, 2000, 0}}},
        CTableCase{"TableWidthInFiftiethsOfAPercentScalesTheGridDown",
                   TableWith(TableWidth("5000", "pct"), ABC, WIDE),
                   {{1, 3}},
                   {{u"a\n", 0, 3120, 0}, {u"b\n", 3120, 3120, 0}, {u"c\n", 6240, 3120, 0}}},
        CTableCase{"TableWidthWithAPercentSignScalesTheGridDown",
                   TableWith(TableWidth("50%", "pct"), ABC, WIDE),
                   {{1, 3}},
                   {{u"a\n", 0, 1560, 0}, {u"b\n", 1560, 1560, 0}, {u"c\n", 3120, 1560, 0}}},
        CTableCase{"TableWidthInTwipsScalesTheGridDown",
                   TableWith(TableWidth("4000", "dxa"), Row(Cell("a") + Cell("b")),
                             "<w:gridCol w:w='3000'/><w:gridCol w:w='3000'/>"),
                   {{1, 2}},
                   {{u"a\n", 0, 2000, 0}, {u"b\n", 2000, 2000, 0}}},
        CTableCase{"TableWidthWiderThanTheGridSpreadsItOut",
                   TableWith(TableWidth("5000", "pct"), Row(Cell("a") + Cell("b"))),
                   {{1, 2}},
                   {{u"a\n", 0, 3120, 0}, {u"b\n", 3120, 6240, 0}}},
        CTableCase{"TableWidthInTwipsWiderThanTheGridSpreadsItOut",
                   TableWith(TableWidth("4500", "dxa"), Row(Cell("a") + Cell("b"))),
                   {{1, 2}},
                   {{u"a\n", 0, 1500, 0}, {u"b\n", 1500, 3000, 0}}},
        CTableCase{"TableWithoutGridSharesTheTextWidthOverItsCells",
                   "<w:tbl><w:tblPr><w:tblW w:w='0' w:type='auto'/></w:tblPr>" + ABC + "</w:tbl><w:p/>",
                   {{1, 3}},
                   {{u"a\n", 0, 3120, 0}, {u"b\n", 3120, 3120, 0}, {u"c\n", 6240, 3120, 0}}},
        CTableCase{"TableWithoutGridSharesItsOwnWidth",
                   "<w:tbl><w:tblPr>" + TableWidth("1500", "pct") + "</w:tblPr>" + Row(Cell("a") + Cell("b")) +
                       "</w:tbl><w:p/>",
                   {{1, 2}},
                   {{u"a\n", 0, 1404, 0}, {u"b\n", 1404, 1404, 0}}},
        CTableCase{"TableWithoutGridLeavesToUnsizedCellsWhatTheOthersLeave",
                   "<w:tbl><w:tblPr/>" + Row(Cell("a", "<w:tcW w:w='1000' w:type='dxa'/>") + Cell("b")) +
                       Row(Cell("c", "<w:tcW w:w='1500' w:type='dxa'/>") + Cell("d")) + "</w:tbl><w:p/>",
                   {{1, 2}, {1, 2}},
                   {{u"a\n", 0, 1500, 0}, {u"b\n", 1500, 7860, 0}, {u"c\n", 0, 1500, 0}, {u"d\n", 1500, 7860, 0}}},
        CTableCase{
            "TableWithoutGridKeepsTheWidthsItsCellsGive",
            "<w:tbl><w:tblPr/>" +
                Row(Cell("a", "<w:tcW w:w='1000' w:type='dxa'/>") + Cell("b", "<w:tcW w:w='2500' w:type='dxa'/>")) +
                "</w:tbl><w:p/>",
            {{1, 2}},
            {{u"a\n", 0, 1000, 0}, {u"b\n", 1000, 2500, 0}}},
        CTableCase{"TableWidthOfAnUnknownTypeIsInTwips",
                   TableWith(TableWidth("6000", "points"), ABC, WIDE),
                   {{1, 3}},
                   {{u"a\n", 0, 2000, 0}, {u"b\n", 2000, 2000, 0}, {u"c\n", 4000, 2000, 0}}},
        CTableCase{"TableWidthAsAMeasureIsInTwips",
                   TableWith(TableWidth("4.5in", "dxa"), ABC, WIDE),
                   {{1, 3}},
                   {{u"a\n", 0, 2160, 0}, {u"b\n", 2160, 2160, 0}, {u"c\n", 4320, 2160, 0}}},
        CTableCase{"PercentSignInTwipsIsNoWidth",
                   TableWith(TableWidth("50%", "dxa"), Row(Cell("a") + Cell("b"))),
                   {{1, 2}},
                   {{u"a\n", 0, 1000, 0}, {u"b\n", 1000, 2000, 0}}},
        CTableCase{"MeasureInPercentIsNoWidth",
                   TableWith(TableWidth("1in", "pct"), Row(Cell("a") + Cell("b"))),
                   {{1, 2}},
                   {{u"a\n", 0, 1000, 0}, {u"b\n", 1000, 2000, 0}}},
        CTableCase{"GridBeforeBeyondTheGridSpansItAll",
                   Table(Row(Cell("a"), "<w:gridBefore w:val='5'/>"), THREE),
                   {{1, 1}},
                   {{u"a\n", 0, 3000, 0}}},
        CTableCase{"CellWiderThanItsColumnsWidensTheLast",
                   Table(Row(Cell("a", SPAN2 + "<w:tcW w:w='3000' w:type='dxa'/>") + Cell("b")), THREE),
                   {{1, 2}},
                   {{u"a\n", 0, 3000, 0}, {u"b\n", 3000, 1000, 0}}},
        CTableCase{"HugeSpanIsCut",
                   Table(Row(Cell("a", "<w:gridSpan w:val='2000000000'/>")), THREE),
                   {{1, 1}},
                   {{u"a\n", 0, 3000 + 63 * 283, 0}}},
        CTableCase{"HorizontalMergeCoversTheCellsThatContinueIt",
                   Table(Row(Cell("a", "<w:hMerge w:val='restart'/>") + Cell("b", "<w:hMerge/>") + Cell("c")), THREE),
                   {{1, 3}},
                   {{u"a\n", 0, 2000, CELL_FOLLOWED_BY_COVERED},
                    {u"", 1000, 1000, CELL_COVERED_FROM_LEFT},
                    {u"c\n", 2000, 1000, 0}}},
        CTableCase{"CentredTableSharesTheRoomOnBothSides",
                   TableWith("<w:jc w:val='center'/>", Row(Cell("a") + Cell("b"))),
                   {{1, 2}},
                   {{u"a\n", 3180, 1000, 0}, {u"b\n", 4180, 2000, 0}}},
        CTableCase{"TableJustifiedToTheEndEndsAtTheRightMargin",
                   TableWith("<w:jc w:val='end'/>", Row(Cell("a") + Cell("b"))),
                   {{1, 2}},
                   {{u"a\n", 6360, 1000, 0}, {u"b\n", 7360, 2000, 0}}},
        CTableCase{"RightToLeftTableStartsAtTheRightMargin",
                   TableWith("<w:bidiVisual/><w:tblInd w:w='500' w:type='dxa'/>", Row(Cell("a") + Cell("b"))),
                   {{1, 2}},
                   {{u"a\n", 5860, 1000, 0}, {u"b\n", 6860, 2000, 0}}},
        CTableCase{"RightToLeftTableJustifiedRightLeadsFromTheRight",
                   TableWith("<w:bidiVisual/><w:jc w:val='right'/>", Row(Cell("a") + Cell("b"))),
                   {{1, 2}},
                   {{u"a\n", 0, 1000, 0}, {u"b\n", 1000, 2000, 0}}},
        CTableCase{"HorizontalMergeOverTwoContinuesCoversBoth",
                   Table(Row(Cell("a", "<w:hMerge w:val='restart'/>") + Cell("b", "<w:hMerge/>") +
                             Cell("c", "<w:hMerge w:val='continue'/>")),
                         "<w:gridCol w:w='1000'/><w:gridCol w:w='500'/><w:gridCol w:w='700'/>"),
                   {{1, 3}},
                   {{u"a\n", 0, 2200, CELL_FOLLOWED_BY_COVERED},
                    {u"", 1000, 500, CELL_FOLLOWED_BY_COVERED | CELL_COVERED_FROM_LEFT},
                    {u"", 1500, 700, CELL_COVERED_FROM_LEFT}}},
        CTableCase{"VerticalMergeJoinsTheRows",
                   Table(Row(Cell("a", "<w:vMerge w:val='restart'/>") + Cell("b")) +
                         Row(Cell("c", "<w:vMerge/>") + Cell("d"))),
                   {{2, 2}},
                   {{u"a\n", 0, 1000, 0},
                    {u"b\n", 1000, 2000, 0},
                    {u"", 0, 1000, CELL_COVERED_FROM_ABOVE},
                    {u"d\n", 1000, 2000, 0}}},
        CTableCase{"UnknownMergeValuesMergeNothing",
                   Table(Row(Cell("a", "<w:hMerge w:val='restart'/>") + Cell("b", "<w:hMerge w:val='join'/>") +
                             Cell("c", "<w:vMerge w:val='restart'/>")) +
                             Row(Cell("d") + Cell("e") + Cell("f", "<w:vMerge w:val='join'/>")),
                         THREE),
                   {{1, 3}, {1, 3}},
                   {{u"a\n", 0, 1000, 0},
                    {u"b\n", 1000, 1000, 0},
                    {u"c\n", 2000, 1000, 0},
                    {u"d\n", 0, 1000, 0},
                    {u"e\n", 1000, 1000, 0},
                    {u"f\n", 2000, 1000, 0}}},
        CTableCase{
            "VerticalMergeOverOtherBoundariesKeepsTheCells",
            Table(Row(Cell("a", "<w:vMerge w:val='restart'/>") + Cell("b")) + Row(Cell("c", SPAN2 + "<w:vMerge/>"))),
            {{1, 2}, {1, 1}},
            {{u"a\n", 0, 1000, 0}, {u"b\n", 1000, 2000, 0}, {u"c\n", 0, 3000, 0}}},
        CTableCase{"MoreCellsBeforeTheMergeBelowSplitTheCellAbove",
                   Table(Row(Cell("a", SPAN2) + Cell("b", "<w:vMerge w:val='restart'/>")) +
                             Row(Cell("c") + Cell("d") + Cell("e", "<w:vMerge/>")),
                         THREE),
                   {{2, 3}},
                   {{u"a\n", 0, 1000, CELL_FOLLOWED_BY_COVERED},
                    {u"", 1000, 1000, CELL_COVERED_FROM_LEFT},
                    {u"b\n", 2000, 1000, 0},
                    {u"c\n", 0, 1000, 0},
                    {u"d\n", 1000, 1000, 0},
                    {u"", 2000, 1000, CELL_COVERED_FROM_ABOVE}}},
        CTableCase{"MoreCellsAboveSplitTheCellBelow",
                   Table(Row(Cell("a") + Cell("b") + Cell("c", "<w:vMerge w:val='restart'/>")) +
                             Row(Cell("d", SPAN2) + Cell("e", "<w:vMerge/>")),
                         THREE),
                   {{2, 3}},
                   {{u"a\n", 0, 1000, 0},
                    {u"b\n", 1000, 1000, 0},
                    {u"c\n", 2000, 1000, 0},
                    {u"d\n", 0, 1000, CELL_FOLLOWED_BY_COVERED},
                    {u"", 1000, 1000, CELL_COVERED_FROM_LEFT},
                    {u"", 2000, 1000, CELL_COVERED_FROM_ABOVE}}},
        CTableCase{"SplitAboveGoesThroughEveryJoinedRow",
                   Table(Row(Cell("a", SPAN2) + Cell("b", "<w:vMerge w:val='restart'/>")) +
                             Row(Cell("c", SPAN2) + Cell("d", "<w:vMerge/>")) +
                             Row(Cell("e") + Cell("f") + Cell("g", "<w:vMerge/>")),
                         THREE),
                   {{3, 3}},
                   {{u"a\n", 0, 1000, CELL_FOLLOWED_BY_COVERED},
                    {u"", 1000, 1000, CELL_COVERED_FROM_LEFT},
                    {u"b\n", 2000, 1000, 0},
                    {u"c\n", 0, 1000, CELL_FOLLOWED_BY_COVERED},
                    {u"", 1000, 1000, CELL_COVERED_FROM_LEFT},
                    {u"", 2000, 1000, CELL_COVERED_FROM_ABOVE},
                    {u"e\n", 0, 1000, 0},
                    {u"f\n", 1000, 1000, 0},
                    {u"", 2000, 1000, CELL_COVERED_FROM_ABOVE}}},
        CTableCase{
            "SplitsOfARowThatCannotJoinAreUndone",
            Table(Row(Cell("a", "<w:vMerge w:val='restart'/>") + Cell("b", SPAN2) +
                      Cell("c", "<w:vMerge w:val='restart'/>")) +
                      Row(Cell("d", "<w:vMerge/>") + Cell("e", SPAN2) + Cell("f", "<w:vMerge/>")) +
                      Row(Cell("g", "<w:vMerge/>") + Cell("h") + Cell("i") + Cell("j", "<w:vMerge/>") + Cell("k")),
                  "<w:gridCol w:w='1000'/><w:gridCol w:w='500'/><w:gridCol w:w='500'/>"
                  "<w:gridCol w:w='1000'/>"),
            {{2, 3}, {1, 5}},
            {{u"a\n", 0, 1000, 0},
             {u"b\n", 1000, 1000, 0},
             {u"c\n", 2000, 1000, 0},
             {u"", 0, 1000, CELL_COVERED_FROM_ABOVE},
             {u"e\n", 1000, 1000, 0},
             {u"", 2000, 1000, CELL_COVERED_FROM_ABOVE},
             {u"g\n", 0, 1000, 0},
             {u"h\n", 1000, 500, 0},
             {u"i\n", 1500, 500, 0},
             {u"j\n", 2000, 1000, 0},
             {u"k\n", 3000, 283, 0}}},
        CTableCase{"MergeWithNothingBeforeItBelowCannotJoin",
                   Table(Row(Cell("a") + Cell("b", "<w:vMerge w:val='restart'/>")) +
                         Row(Cell("c", "<w:vMerge/>"), "<w:gridBefore w:val='1'/>")),
                   {{1, 2}, {1, 1}},
                   {{u"a\n", 0, 1000, 0}, {u"b\n", 1000, 2000, 0}, {u"c\n", 1000, 2000, 0}}},
        CTableCase{"RowWhoseCellsAllContinueMergesGoes",
                   Table(Row(Cell("a", "<w:vMerge w:val='restart'/>") + Cell("b", "<w:vMerge w:val='restart'/>")) +
                         Row(Cell("c", "<w:vMerge/>") + Cell("d", "<w:vMerge/>")) + Row(Cell("e") + Cell("f"))),
                   {{1, 2}, {1, 2}},
                   {{u"a\n", 0, 1000, 0}, {u"b\n", 1000, 2000, 0}, {u"e\n", 0, 1000, 0}, {u"f\n", 1000, 2000, 0}}},
        CTableCase{"NestedTableFollowsItsRowAndTheMarkAfterItGoes",
                   "<w:tbl><w:tblGrid><w:gridCol w:w='4000'/></w:tblGrid><w:tr><w:tc>"
                   "<w:p><w:r><w:t>x</w:t></w:r></w:p>" +
                       Table(Row(Cell("n")), "<w:gridCol w:w='1000'/>") + "</w:tc></w:tr></w:tbl><w:p/>",
                   {{1, 1}, {1, 1}},
                   {{u"x\nn\n", 0, 4000, 0}, {u"n\n", 0, 1000, 0}}},
        CTableCase{"NestedTableIndentTakesItsShareOfTheCell",
                   "<w:tbl><w:tblGrid><w:gridCol w:w='4000'/></w:tblGrid><w:tr><w:tc>"
                   "<w:p><w:r><w:t>x</w:t></w:r></w:p><w:tbl><w:tblPr><w:tblInd w:w='3700' w:type='dxa'/></w:tblPr>"
                   "<w:tblGrid><w:gridCol w:w='3000'/></w:tblGrid>" +
                       Row(Cell("n")) + "</w:tbl><w:p/></w:tc></w:tr></w:tbl><w:p/>",
                   {{1, 1}, {1, 1}},
                   {{u"x\nn\n", 0, 4000, 0}, {u"n\n", 3700, (3000 * (4000 - 216 - 3700)) / (3000 + 3700), 0}}},
        CTableCase{"RowWithoutCellsIsLeftOut",
                   Table(Row(Cell("a") + Cell("b")) + "<w:tr><w:trPr/></w:tr>" + Row(Cell("c") + Cell("d"))),
                   {{1, 2}, {1, 2}},
                   {{u"a\n", 0, 1000, 0}, {u"b\n", 1000, 2000, 0}, {u"c\n", 0, 1000, 0}, {u"d\n", 1000, 2000, 0}}},
        CTableCase{"TablesInsertedOrMovedHereStayThoseDeletedOrMovedAwayGo",
                   "<w:ins w:id='1'>" + Table(Row(Cell("a"))) + "</w:ins><w:del w:id='2'>" + Table(Row(Cell("b"))) +
                       "</w:del><w:moveTo w:id='3'>" + Table(Row(Cell("c"))) + "</w:moveTo><w:moveFrom w:id='4'>" +
                       Table(Row(Cell("d"))) + "</w:moveFrom>",
                   {{1, 1}, {1, 1}},
                   {{u"a\n", 0, 1000, 0}, {u"c\n", 0, 1000, 0}}},
        CTableCase{"InsertedRowsStayDeletedRowsGo",
                   Table("<w:ins w:id='1'>" + Row(Cell("a") + Cell("b")) + "</w:ins><w:del w:id='2'>" +
                         Row(Cell("c") + Cell("d")) + "</w:del>"),
                   {{1, 2}},
                   {{u"a\n", 0, 1000, 0}, {u"b\n", 1000, 2000, 0}}}));

// The first cell's left margin pulls the rows out of their indent, by at least half the cell's
// left border unless the document comes from the one writer that laid tables out otherwise.
TEST(TableIndent, TheFirstCellPullsRowsOutByAtLeastHalfItsLeftBorder) {
    // The cell's margin is 0 and its border w:sz='24', in eighths of a point: 3 points or 60
    // twips. Half of that, 30, is more than the margin, so under the first rule the row starts at
    // 500 - 30 = 470. Under the second the zero margin counts as given and the row stays at 500.
    const std::string body =
        "<w:tbl><w:tblPr><w:tblInd w:w='500' w:type='dxa'/><w:tblCellMar><w:left w:w='0' w:type='dxa'/>"
        "</w:tblCellMar></w:tblPr><w:tblGrid><w:gridCol w:w='1000'/></w:tblGrid>" +
        Row(Cell("a", "<w:tcBorders><w:left w:val='single' w:sz='24'/></w:tcBorders>")) + "</w:tbl><w:p/>";
    struct Case {
        FirstCellMargin rule;
        uint32_t left;
    };
    for (const Case c : {Case{FirstCellMargin::atLeastHalfBorder, 500 - 30}, Case{FirstCellMargin::asGiven, 500}}) {
        // A harness of its own for each rule instead of Import, which offers no moment between
        // building the harness and running it.
        CBodyHarness harness(CDocxBuilder::WithDocument(Document(body)).Build());
        // Must come before Run, as the rule has to be in place when the row's position is worked
        // out.
        harness.Body().SetFirstCellMargin(c.rule);
        ASSERT_EQ(harness.Run(), 0);
        const std::vector<uint8_t> host = harness.HostDocument();
        FH_RESULT_HEADER header{};
        std::memcpy(&header, host.data(), sizeof(header));
        CTextBlockView view;
        view.Parse(host, header.firstTextBlock);
        CHostRecordWalk<HostTable> walk = view.Tables();
        HostTable table;
        // Asserted because Next fills `table`; without a record there would be no cell to read
        // from it below.
        ASSERT_TRUE(walk.Next(table));
        EXPECT_EQ(table.Cell(0, 0).left, c.left);
    }
}

// The table has a row but no cell, so nothing could carry its text. The exact text matters here:
// the dropped table must leave neither a mark of its own nor a gap between the two paragraphs.
TEST(TableImportText, TableWithoutAnyCellIsDroppedAndTextAroundStays) {
    const CImported out =
        ImportBody("<w:p><w:r><w:t>a</w:t></w:r></w:p><w:tbl><w:tr/></w:tbl><w:p><w:r><w:t>b</w:t></w:r></w:p>");
    ASSERT_EQ(out.code, 0);
    EXPECT_TRUE(out.tables.empty());
    EXPECT_EQ(out.text, u"a\nb\n");
}

// A cell must hold a paragraph; one written without any, or whose only paragraph was a move
// source, gets an empty one, so that even a table of such cells keeps its place and goes out again.
TEST(TableImportText, CellsWithoutParagraphsGetAnEmptyOne) {
    // The only paragraph lies wholly inside w:moveFrom, so the cell is left without one once the
    // moved text is dropped.
    const std::string moved =
        "<w:tc><w:moveFrom w:id='1' w:author='a'><w:p><w:r><w:t>gone</w:t></w:r></w:p></w:moveFrom></w:tc>";
    const CImported out = ImportBody(Table(Row("<w:tc/>" + moved)) + Table(Row("<w:tc><w:tcPr/></w:tc>" + Cell("b"))));
    ASSERT_EQ(out.code, 0);
    // Shown gives a slash for a paragraph mark. Two stand for the cells of the first table, one
    // for the paragraph between the tables and one for the third cell; then comes b with its own.
    // The empty paragraph that closes the body shows none.
    EXPECT_EQ(flt::test::Shown(out.text), "////b/");
    ASSERT_EQ(out.cellTexts.size(), 4u);
    EXPECT_EQ(out.cellTexts[0], u"\n");
    EXPECT_EQ(out.cellTexts[1], u"\n");
    EXPECT_EQ(out.cellTexts[2], u"\n");
    // The export must take the result back, which checks the blocks made from such cells beyond
    // what the text alone shows.
    EXPECT_EQ(flt::test::ExportToMemory(out.host).code, 0);
}

// Converters end a story with a table whenever its text does: the story's last paragraph is then
// in a cell, and the closing mark comes after the table.
TEST(TableImportText, AStoryMayEndWithATable) {
    // Written without the Table helper, whose paragraph after the table would take away the very
    // situation under test.
    const std::string table = "<w:tbl><w:tblGrid><w:gridCol w:w='2000'/></w:tblGrid>" + Row(Cell("cell")) + "</w:tbl>";
    const CImported body = ImportBody("<w:p/>" + table + "<w:sectPr/>");
    ASSERT_EQ(body.code, 0);
    EXPECT_EQ(flt::test::Shown(body.text), "/cell/");  // the terminator follows
    ASSERT_EQ(body.tables.size(), 1u);

    // The same table at the end of a header. Header text is no part of CImported, so the harness
    // is run directly and asked for the section's story; its text is shown here up to the closing
    // `|`.
    CBodyHarness header(test::WithDefaultHeader(test::WordPart("hdr", "<w:p><w:r><w:t>h</w:t></w:r></w:p>" + table)));
    ASSERT_EQ(header.Run(), 0);
    ASSERT_EQ(header.Sections().size(), 1u);
    EXPECT_EQ(flt::test::Shown(header.StoryOf(header.Sections()[0], StoryKind::defaultHeader).text), "h/cell/|");
}

// A cell holding more text than a block is no reason to refuse the document: its row gives up
// its table and keeps its text, and the rows around it stay tables.
TEST(TableImportText, ARowTooLongForABlockKeepsItsText) {
    // 700 paragraphs of 99 letters and a mark make 70,000 characters in one cell. The letter
    // changes with the paragraph, so one that is lost, doubled or swapped with its neighbour
    // changes the text.
    std::string longCell = "<w:tc>";
    std::u16string longText;
    for (int i = 0; i < 700; ++i) {
        const auto letter = static_cast<char>('a' + i % 26);
        longCell += "<w:p><w:r><w:t>" + std::string(99, letter) + "</w:t></w:r></w:p>";
        longText += std::u16string(99, static_cast<char16_t>(letter)) + u"\n";
    }
    longCell += "</w:tc>";
    // The long row stands between two ordinary ones, so the test also sees whether tables start
    // again after it.
    const CImported out = ImportBody(
        "<w:p><w:r><w:t>before</w:t></w:r></w:p>" +
        Table(Row(Cell("top") + Cell("right")) + Row(longCell + Cell("side")) + Row(Cell("low") + Cell("end"))));
    ASSERT_EQ(out.code, 0);
    // Compared inside EXPECT_TRUE, so a failure does not print two strings of 70,000 characters.
    EXPECT_TRUE(out.text == u"before\ntop\nright\n" + longText + u"side\nlow\nend\n");
    // The short cell `side` is missing from the list although its text is there: the whole row
    // loses its table, not just the cell that is too long.
    EXPECT_EQ(out.cellTexts, (std::vector<std::u16string>{u"top\n", u"right\n", u"low\n", u"end\n"}));
}

TEST(TableImportText, DarkCellsWhitenTheirAutomaticText) {
    // The two middle fills pin the limit: 3C in each channel still turns the text white, 3D no
    // longer does. The first element is spelled as a std::pair because bare braces alone would
    // give the list no type.
    for (const auto& [fill, white] :
         {std::pair{"202020", true}, {"3C3C3C", true}, {"3D3D3D", false}, {"808080", false}}) {
        const CImported out =
            ImportBody(Table(Row(Cell("a", std::string("<w:shd w:val='clear' w:fill='") + fill + "'/>"))));
        ASSERT_EQ(out.code, 0) << fill;
        const CTextBlockView view = FirstBlock(out);
        // Compares two truth values, so a fill that is not dark enough merely has to leave the run
        // something other than white.
        EXPECT_EQ(test::Copy(view.Run(0).color) == HOST_COLOR_WHITE, white) << fill;
    }
}

// A cell's own `none` side gives way to the table's; `nil` draws nothing. A row's w:tblPrEx
// borders stand over the table's for that row only.
TEST(TableImportText, CellSidesFallBackToTheRowsAndTheTables) {
    // w:sz counts eighths of a point and a point is 20 twips, so 16, 24 and 8 become widths of 40,
    // 60 and 20; the exception's 32 becomes 80.
    const std::string borders =
        "<w:tblBorders><w:left w:val='single' w:sz='16'/><w:right w:val='single' w:sz='24'/>"
        "<w:insideV w:val='single' w:sz='8'/></w:tblBorders>";
    const std::string exceptions =
        "<w:tblPrEx><w:tblBorders><w:left w:val='single' w:sz='32'/></w:tblBorders></w:tblPrEx>";
    const CImported out =
        ImportBody(TableWith(borders,
                             Row(Cell("a", "<w:tcBorders><w:right w:val='none'/></w:tcBorders>") +
                                 Cell("b", "<w:tcBorders><w:left w:val='nil'/></w:tcBorders>") + Cell("c")) +
                                 "<w:tr>" + exceptions + Cell("d") + Cell("e") + "</w:tr>",
                             THREE));
    ASSERT_EQ(out.code, 0);
    ASSERT_EQ(out.cells.size(), 5u);
    const CTextBlockView view = FirstBlock(out);
    struct Sides {
        int16_t left;
        int16_t right;
    };
    // Cell a takes the table's left, 40, and for its `none` right the inner line, 20. Cell b's
    // `nil` left stays 0. Cell c ends the row and takes the table's right, 60. In the second row d
    // has the exception's 80, and e still gets 60: the exceptions name no right side, and e is the
    // row's last cell though the grid goes on.
    const std::vector<Sides> expected{{40, 20}, {0, 20}, {20, 60}, {80, 20}, {20, 60}};
    for (size_t c = 0; c < expected.size(); ++c) {
        // A cell's format number counts from one while CellFormat takes an index from zero. A
        // number of zero would wrap to a huge index. Sides 0 and 2 below are left and right.
        const FH_CELL_FORMAT format = view.CellFormat(out.cells[c].cellFormat - 1u);
        EXPECT_EQ(test::Copy(format.borderWidth[0]), expected[c].left) << c;
        EXPECT_EQ(test::Copy(format.borderWidth[2]), expected[c].right) << c;
    }
}

// The host keeps a minimum height only: an exact height is handed over as one, `auto` and a rule
// not known keep none. Options off by their value stay off.
TEST(TableImportText, RowHeightsAndOptionsReachTheirCells) {
    struct Case {
        const char* properties;
        int16_t height;
        uint8_t options;
    };
    // A height without a rule is handed over as it stands, and 0.5in is half of 1440 twips, 720.
    // The last two cases give a height that must not come through, each with an option switched
    // off, so both fields must be 0.
    for (const Case c : {Case{"<w:trHeight w:val='400'/>", 400, 0},
                         Case{"<w:trHeight w:val='500' w:hRule='exact'/><w:tblHeader/>", 500, ROW_HEADER},
                         Case{"<w:trHeight w:hRule='atLeast' w:val='0.5in'/><w:cantSplit/>", 720, ROW_CANT_SPLIT},
                         Case{"<w:trHeight w:val='600' w:hRule='auto'/><w:cantSplit w:val='0'/>", 0, 0},
                         Case{"<w:trHeight w:val='700' w:hRule='sometimes'/><w:tblHeader w:val='false'/>", 0, 0}}) {
        SCOPED_TRACE(c.properties);
        const CImported out = ImportBody(Table(Row(Cell("a") + Cell("b"), c.properties)));
        ASSERT_EQ(out.code, 0);
        ASSERT_EQ(out.cells.size(), 2u);
        const CTextBlockView view = FirstBlock(out);
        // Row height and options are held in the cell formats, so both cells of the row must show
        // them, not just the first.
        for (const FH_CELL& cell : out.cells) {
            const FH_CELL_FORMAT format = view.CellFormat(cell.cellFormat - 1u);
            EXPECT_EQ(test::Copy(format.rowHeight), c.height);
            EXPECT_EQ(test::Copy(format.rowOptions), c.options);
        }
    }
}

// A merged cell is drawn by the cell where the merge starts: it takes the bottom of the last cell
// that continues it downwards and the right side, margin included, of the last one on its right.
TEST(TableImportText, MergedCellsTakeTheFarSidesOfTheCellsTheyCover) {
    const auto sides = [](std::string_view inner) { return "<w:tcBorders>" + std::string(inner) + "</w:tcBorders>"; };
    // Cells a, d and f form one merge down three rows. Cells e and g span the two columns that b
    // and c fill above them, so they have to be split at that boundary before the rows can share
    // one host table.
    const std::string body =
        Table(Row(Cell("a", "<w:vMerge w:val='restart'/>" +
                                sides("<w:top w:val='single' w:sz='16'/><w:bottom w:val='single' w:sz='8'/>")) +
                  Cell("b", "<w:hMerge w:val='restart'/>" + sides("<w:right w:val='single' w:sz='8'/>")) +
                  Cell("c", "<w:hMerge/><w:tcMar><w:right w:w='300' w:type='dxa'/></w:tcMar>" +
                                sides("<w:right w:val='single' w:sz='24'/>"))) +
                  Row(Cell("d", "<w:vMerge/>" + sides("<w:bottom w:val='single' w:sz='32'/>")) + Cell("e", SPAN2)) +
                  Row(Cell("f", "<w:vMerge/>" + sides("<w:bottom w:val='single' w:sz='48'/>")) + Cell("g", SPAN2)),
              THREE);
    const CImported out = ImportBody(body);
    ASSERT_EQ(out.code, 0);
    // One table means the three rows did join. The texts checked next make sure that cells 0 and 1
    // are a and b, the cells whose merged sides are read below.
    ASSERT_EQ(out.tables.size(), 1u);
    ASSERT_EQ(out.cellTexts.at(0), u"a\n");
    ASSERT_EQ(out.cellTexts.at(1), u"b\n");
    const CTextBlockView view = FirstBlock(out);
    const FH_CELL_FORMAT a = view.CellFormat(out.cells[0].cellFormat - 1u);
    // The top is a's own, 16 eighths of a point or 40 twips. The bottom is 120 from f's 48:
    // neither a's own 20 nor the 80 of d in the middle may win.
    EXPECT_EQ(test::Copy(a.borderWidth[1]), 40);
    EXPECT_EQ(test::Copy(a.borderWidth[3]), 120);
    const FH_CELL_FORMAT b = view.CellFormat(out.cells[1].cellFormat - 1u);
    // Cell b draws c's right border, 24 eighths or 60 twips, in place of its own 20. Its right
    // margin is c's 300 less that border, 240. The left margin stays at 108, the default, as b
    // names no left side.
    EXPECT_EQ(test::Copy(b.borderWidth[2]), 60);
    EXPECT_EQ(test::Copy(b.margin[2]), 300 - 60);
    EXPECT_EQ(test::Copy(b.margin[0]), 108);
}

// Margins fall through cell, row exceptions and table, side by side.
TEST(TableImportText, CellMarginsComeSideBySideFromTheCellTheRowAndTheTable) {
    const auto margins = [](std::string_view tag, int left, int right) {
        return "<w:" + std::string(tag) + "><w:left w:w='" + std::to_string(left) + "' w:type='dxa'/><w:right w:w='" +
               std::to_string(right) + "' w:type='dxa'/></w:" + std::string(tag) + ">";
    };
    // Names the right side alone, so the left one has to be looked for further out.
    const std::string ownRight = "<w:tcMar><w:right w:w='10' w:type='dxa'/></w:tcMar>";
    const std::string exceptions =
        "<w:tblPrEx><w:tblCellMar><w:left w:w='50' w:type='dxa'/></w:tblCellMar></w:tblPrEx>";
    const CImported out = ImportBody(TableWith(
        margins("tblCellMar", 200, 300),
        Row(Cell("a") + Cell("b", ownRight)) + "<w:tr>" + exceptions + Cell("c") + Cell("d", ownRight) + "</w:tr>"));
    ASSERT_EQ(out.code, 0);
    ASSERT_EQ(out.cells.size(), 4u);
    const CTextBlockView view = FirstBlock(out);
    // Cell a has the table's pair. Cell b keeps its own 10 on the right and the table's 200 on the
    // left. The second row's exceptions replace the left with 50, so c has 50 and the table's 300,
    // and d has 50 and its own 10.
    const std::vector<std::pair<int16_t, int16_t>> expected{{200, 300}, {200, 10}, {50, 300}, {50, 10}};
    for (size_t c = 0; c < expected.size(); ++c) {
        const FH_CELL_FORMAT format = view.CellFormat(out.cells[c].cellFormat - 1u);
        EXPECT_EQ(test::Copy(format.margin[0]), expected[c].first) << c;
        EXPECT_EQ(test::Copy(format.margin[2]), expected[c].second) << c;
    }
}

// Both values are 40000, more than the 32767 a signed 16-bit field holds. Simply cut to 16 bits
// they would turn into -25536, so they must stop at the largest value. Margin 1 is the top side.
TEST(TableImportText, SizesBeyondTheHostFieldsAreHeldToThem) {
    const CImported out = ImportBody(
        Table(Row(Cell("a", "<w:tcMar><w:top w:w='40000' w:type='dxa'/></w:tcMar>"), "<w:trHeight w:val='40000'/>")));
    ASSERT_EQ(out.code, 0);
    const CTextBlockView view = FirstBlock(out);
    const FH_CELL_FORMAT format = view.CellFormat(out.cells.at(0).cellFormat - 1u);
    EXPECT_EQ(test::Copy(format.rowHeight), INT16_MAX);
    EXPECT_EQ(test::Copy(format.margin[1]), INT16_MAX);
}

// The first cell format of the main text, read as the export reads it.
FH_CELL_FORMAT FirstCellFormat(const CImported& out) {
    // The at() call throws when the import gave no cell, which fails the test instead of reading
    // past the vector.
    return FirstBlock(out).CellFormat(out.cells.at(0).cellFormat - 1u);
}

// Host cell alignment: 0 top, 1 centre, 2 bottom; a justified cell has no host value and sits at the top.
TEST(TableImportCellFormat, EachVerticalAlignmentHasItsHostCode) {
    struct Case {
        const char* val;
        uint8_t host;
    };
    // The empty value writes no w:vAlign at all, so the last case covers the default rather than
    // an empty attribute.
    for (const Case c : {Case{"top", 0}, {"center", 1}, {"bottom", 2}, {"both", 0}, {"", 0}}) {
        const std::string align = *c.val ? std::string("<w:vAlign w:val='") + c.val + "'/>" : std::string();
        const CImported out = ImportBody(Table(Row(Cell("a", align))));
        ASSERT_EQ(out.code, 0) << c.val;
        // The unary plus passes a promoted copy, so a failure prints the code as a number and not
        // as a character.
        EXPECT_EQ(+FirstCellFormat(out).verticalAlign, c.host) << c.val;
    }
}

// Every side with its own border, colour and margin: a side taken for another fails. Host sides
// run left, top, right, bottom; left and right margins are net of their border.
TEST(TableImportCellFormat, EachSideKeepsItsOwnBorderColourAndMargin) {
    // Written in the order top, left, bottom, right, which is not the host's order; values copied
    // across by position would land on the wrong sides.
    const std::string borders =
        "<w:tcBorders><w:top w:val='single' w:sz='4' w:color='112233'/>"
        "<w:left w:val='single' w:sz='8' w:color='445566'/>"
        "<w:bottom w:val='single' w:sz='12' w:color='778899'/>"
        "<w:right w:val='single' w:sz='16' w:color='AABBCC'/></w:tcBorders>";
    const std::string margins =
        "<w:tcMar><w:top w:w='101' w:type='dxa'/><w:left w:w='202' w:type='dxa'/>"
        "<w:bottom w:w='303' w:type='dxa'/><w:right w:w='404' w:type='dxa'/></w:tcMar>";
    const CImported out = ImportBody(Table(Row(Cell("a", borders + margins))));
    ASSERT_EQ(out.code, 0);
    const FH_CELL_FORMAT format = FirstCellFormat(out);
    // From w:sz at 2.5 twips an eighth of a point: left 8 gives 20, top 4 gives 10, right 16 gives
    // 40, bottom 12 gives 30.
    const int16_t widths[4] = {20, 10, 40, 30};
    // Left is 202 - 20 = 182 and right 404 - 40 = 364; top and bottom come through unreduced.
    const int16_t netMargins[4] = {202 - 20, 101, 404 - 40, 303};
    // Host colours have red in the lowest byte, so the left side's 445566 reads 0x665544.
    const uint32_t colors[4] = {0x665544, 0x332211, 0xCCBBAA, 0x998877};
    for (size_t s = 0; s < 4; ++s) {
        EXPECT_EQ(test::Copy(format.borderWidth[s]), widths[s]) << s;
        EXPECT_EQ(test::Copy(format.margin[s]), netMargins[s]) << s;
        EXPECT_EQ(test::Copy(format.borderColor[s]), colors[s]) << s;
    }
}

// A percentage width of the largest value makes a column far wider than the table; scaling it
// down to the table's width multiplies two such widths, and a percentage of a table that is
// itself a huge percentage of a wide page passes 64 bits.
TEST(TableImportText, WidthsAtTheEndOfTheirRangeScaleWithoutWrapping) {
    // The first table has a fixed width, the second one in fiftieths of a percent: 2147483647 /
    // 5000 is more than 429,000 times the text width. Together they cover both ways to reach very
    // large products.
    for (const char* tableWidth :
         {"<w:tblW w:w='2000000000' w:type='dxa'/>", "<w:tblW w:w='2147483647' w:type='pct'/>"}) {
        SCOPED_TRACE(tableWidth);
        // The first cell asks for the same enormous percentage, while the second keeps the 3000
        // twips of its grid column.
        const std::string cells = Cell("a", "<w:tcW w:w='2147483647' w:type='pct'/>") + Cell("b");
        const CImported out =
            ImportBody("<w:tbl><w:tblPr>" + std::string(tableWidth) +
                       "</w:tblPr><w:tblGrid><w:gridCol w:w='1000'/><w:gridCol w:w='3000'/>"
                       "</w:tblGrid>" +
                       Row(cells) + "</w:tbl><w:p/><w:sectPr><w:pgSz w:w='31680' w:h='15840'/></w:sectPr>");
        ASSERT_EQ(out.code, 0);
        ASSERT_EQ(out.cells.size(), 2u);
        EXPECT_EQ(out.cellTexts[0], u"a\n");
        EXPECT_EQ(out.cellTexts[1], u"b\n");
        // Exact widths are not pinned. A product that wrapped could turn the order of the two
        // columns round, and the narrow column must not be scaled away to nothing.
        EXPECT_GT(test::Copy(out.cells[0].width), test::Copy(out.cells[1].width));
        EXPECT_GT(test::Copy(out.cells[1].width), 0u);
    }
}

// A grid wider than the export's signed coordinates reach is held to them, so that the block
// the import makes is one the export takes.
TEST(TableImportText, CellsBeyondTheSignedRangeAreHeldToIt) {
    // 2147483648 is one more than a signed 32-bit value holds. The second grid has two columns at
    // the unsigned maximum, whose sum no longer fits 32 bits either.
    for (const char* grid :
         {"<w:gridCol w:w='2147483648'/>", "<w:gridCol w:w='4294967295'/><w:gridCol w:w='4294967295'/>"}) {
        SCOPED_TRACE(grid);
        const CImported out = ImportBody("<w:tbl><w:tblGrid>" + std::string(grid) + "</w:tblGrid>" + Row(Cell("kept")) +
                                         "</w:tbl><w:p/>");
        ASSERT_EQ(out.code, 0);
        ASSERT_FALSE(out.cells.empty());
        EXPECT_EQ(out.cellTexts[0], u"kept\n");
        for (const auto& cell : out.cells) {
            // Left edge and width are each held to the signed maximum; with one cell in the row
            // the first of the two grid columns is all it covers.
            EXPECT_LE(test::Copy(cell.left), uint32_t{std::numeric_limits<int32_t>::max()});
            EXPECT_LE(test::Copy(cell.width), uint32_t{std::numeric_limits<int32_t>::max()});
        }
    }
}

TEST(TableImportText, NestingDeeperThanTheLimitIsRefused) {
    std::string body;
    // Runs up to and including the limit, so one table more than allowed is opened. The closing
    // loop must use the same bound or the XML would not be well formed.
    for (size_t i = 0; i <= MAX_TABLE_DEPTH; ++i) body += "<w:tbl><w:tr><w:tc>";
    body += "<w:p/>";
    for (size_t i = 0; i <= MAX_TABLE_DEPTH; ++i) body += "</w:tc></w:tr></w:tbl>";
    // The whole document is refused with an error code; the deepest table is not just left out.
    EXPECT_EQ(ImportBody(body).code, err::ERR_BAD_HOST_DATA);
}

// A nested table of two 3000-twip cells in a cell of `outer` twips with the given cell properties.
std::string NestedIn(int outer, std::string_view properties) {
    // Gives three host cells: the outer one with x, then m and n, as a nested table is handed over
    // after the row that holds it. The nested grid is 6000 twips wide, more than the outer cells
    // used here, so it has to be scaled.
    return "<w:tbl><w:tblGrid><w:gridCol w:w='" + std::to_string(outer) + "'/></w:tblGrid><w:tr><w:tc><w:tcPr>" +
           std::string(properties) + "</w:tcPr><w:p><w:r><w:t>x</w:t></w:r></w:p>" +
           Table(Row(Cell("m") + Cell("n")), "<w:gridCol w:w='3000'/><w:gridCol w:w='3000'/>") +
           "</w:tc></w:tr></w:tbl><w:p/>";
}

TEST(TableImportNested, ScaledCellsNarrowerThanTheirMarginsLoseThem) {
    struct CCase {
        int outer;
        int16_t margin;  // left margin of the nested cells
        uint32_t width;
    };
    // The default margins take 108 on either side. A cell of 4000 leaves 3784, or 1892 for each
    // nested cell. One of 300 leaves 84, or 42 each, which is less than the two margins of 216, so
    // these are dropped to 0.
    for (const CCase& row : {CCase{4000, 108, 1892}, CCase{300, 0, 42}}) {
        const CImported out = ImportBody(NestedIn(row.outer, ""));
        ASSERT_EQ(out.code, 0) << row.outer;
        ASSERT_EQ(out.cells.size(), 3u) << row.outer;
        const CTextBlockView view = FirstBlock(out);
        // Starts at 1 because cell 0 is the outer one.
        for (size_t c = 1; c < 3; ++c) {
            EXPECT_EQ(test::Copy(out.cells[c].width), row.width) << row.outer;
            EXPECT_EQ(test::Copy(view.CellFormat(out.cells[c].cellFormat - 1u).margin[0]), row.margin) << row.outer;
        }
    }
}

// A nested table in a cell that a merge covers goes with the cell's text; the rest stays whole.
TEST(TableImportNested, TablesInCoveredCellsGoWithTheirText) {
    // Two columns, so a nested table that wrongly survives shows up both in the text, as n and m,
    // and in the count of tables.
    const std::string nested = Table(Row(Cell("n") + Cell("m")), "<w:gridCol w:w='300'/><w:gridCol w:w='400'/>");
    const auto withNested = [&](std::string_view text, std::string_view properties) {
        return "<w:tc><w:tcPr>" + std::string(properties) + "</w:tcPr><w:p><w:r><w:t>" + std::string(text) +
               "</w:t></w:r></w:p>" + nested + "</w:tc>";
    };
    struct Case {
        std::string rows;
        std::u16string_view text;
        size_t tables;
    };
    // In the first case the two rows join into one host table, and c goes with its nested one. In
    // the second the rows stay apart, giving two, and b goes with its own. In the third the joined
    // rows make one and the table inside a, which is not covered, the second; the one inside c
    // goes.
    const std::vector<Case> cases{
        {Row(Cell("a", "<w:vMerge w:val='restart'/>") + Cell("b")) + Row(withNested("c", "<w:vMerge/>") + Cell("d")),
         u"a\nb\nd\n", 1},
        {Row(Cell("a", "<w:hMerge w:val='restart'/>") + withNested("b", "<w:hMerge/>")) + Row(Cell("c") + Cell("d")),
         u"a\nc\nd\n", 2},
        {Row(withNested("a", "<w:vMerge w:val='restart'/>") + Cell("b")) +
             Row(withNested("c", "<w:vMerge/>") + Cell("d")),
         u"a\nn\nm\nb\nd\n", 2},
    };
    for (const Case& c : cases) {
        const CImported out = ImportBody(Table(c.rows));
        ASSERT_EQ(out.code, 0);
        EXPECT_EQ(out.text, c.text);
        EXPECT_EQ(out.tables.size(), c.tables);
    }
}

// A nested table in a cell whose margins leave it no room reaches beyond the cell rather than
// cost the document: its text comes through.
TEST(TableImportNested, TableInACellWithoutRoomKeepsItsText) {
    // The two margins of 2000 use up the whole 4000 twips of the outer cell. The loop also runs
    // without them, where the nested table is merely scaled.
    const std::string noRoom = "<w:tcMar><w:left w:w='2000' w:type='dxa'/><w:right w:w='2000' w:type='dxa'/></w:tcMar>";
    for (const std::string& margins : {noRoom, std::string()}) {
        const CImported out = ImportBody(NestedIn(4000, margins));
        ASSERT_EQ(out.code, 0) << margins;
        // Just the text is checked, since the widths of a table that has no room are not the point
        // here.
        EXPECT_NE(out.text.find(u"m\n"), std::u16string::npos) << margins;
        EXPECT_NE(out.text.find(u"n\n"), std::u16string::npos) << margins;
    }
}

// Random tables of spans, merges and nested tables: the blocks must parse, and the text of every
// cell that no merge covers must be there, in document order.
class CRandomTable {
public:
    // One seed gives the same table on each run, so the number in a failure message is enough to
    // repeat it. The standard leaves the distribution's method open, so another standard library
    // may draw other tables from it.
    explicit CRandomTable(uint32_t seed) : m_random(seed) {}

    // One to five rows of one to four cells over a grid of just two columns, so cells often reach
    // past the grid. No paragraph is written after the table: the caller has to add it. Nested
    // tables come from here too, called back from MakeCell.
    std::string Make(int depth) {
        std::string rows;
        const int rowCount = Pick(1, 5);
        for (int r = 0; r < rowCount; ++r) {
            std::string cells;
            const int cellCount = Pick(1, 4);
            for (int c = 0; c < cellCount; ++c) cells += MakeCell(depth, r, c);
            rows += Row(cells);
        }
        return "<w:tbl><w:tblGrid><w:gridCol w:w='1500'/><w:gridCol w:w='1500'/></w:tblGrid>" + rows + "</w:tbl>";
    }
    // Texts that must come through, in document order, nested ones included. A text in neither
    // list continues a vertical merge below the first row: whether it is covered depends on the
    // boundaries of the row above, which the generator does not work out.
    const std::vector<std::string>& Kept() const { return m_kept; }
    const std::vector<std::string>& Covered() const { return m_covered; }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    std::string MakeCell(int depth, int row, int column) {
        // The counter runs on through nested tables, so no text occurs twice. Searched together
        // with its mark, t1 cannot match inside t10, and the leading letter keeps it from matching
        // the end of t11.
        const std::string text = "t" + std::to_string(m_next++);
        std::string props = "<w:gridSpan w:val='" + std::to_string(Pick(1, 3)) + "'/>";
        // One draw picks at most one kind of merge, so a cell is not given a vertical and a
        // horizontal one together; 0 and 5 mean none.
        const int merge = Pick(0, 5);
        bool covered = false;
        if (merge == 1) props += "<w:vMerge w:val='restart'/>";
        if (merge == 2) props += "<w:vMerge/>";
        if (merge == 3) props += "<w:hMerge w:val='restart'/>";
        if (merge == 4) {
            props += "<w:hMerge/>";
            // A continued horizontal merge covers the cell only if the cell to its left started
            // one or continues a live one. In the first column there is nothing to continue, so
            // its text counts as kept.
            covered = column > 0 && m_lastRestart;
        }
        // Set after `covered`, which needs the state of the cell on the left. Restart, continue,
        // continue keeps it true throughout, so both later cells are covered; a cell of another
        // kind ends the chain.
        m_lastRestart = merge == 3 || (merge == 4 && m_lastRestart && column > 0);
        // In the first row a continued vertical merge has nothing above it, so that text must be
        // kept.
        const bool vertical = merge == 2 && row > 0;
        if (covered) {
            // Recorded before a nested table is made, so that the outer text stands ahead of the
            // nested ones, as it does in the document.
            m_covered.push_back(text);
        } else if (!vertical) {
            m_kept.push_back(text);
        }
        std::string content = "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
        // Nesting is kept out of cells that are or may be covered, since the nested texts would be
        // listed as kept and yet go. With depth starting at 0 there are at most three levels of
        // tables.
        if (depth < 2 && !covered && !vertical && Pick(0, 6) == 0) {
            // The nested table's cells write the same flag. Without putting it back, the next cell
            // of this row would be judged by the last cell of the nested table.
            const bool restart = m_lastRestart;
            content += Make(depth + 1) + "<w:p/>";
            m_lastRestart = restart;
        }
        return "<w:tc><w:tcPr>" + props + "</w:tcPr>" + content + "</w:tc>";
    }

    std::mt19937 m_random;
    int m_next = 0;
    bool m_lastRestart = false;
    std::vector<std::string> m_kept;
    std::vector<std::string> m_covered;
};

// Each kept text once more, in order, from `from` on.
void ExpectInOrder(const std::u16string& text, const std::vector<std::string>& kept, uint32_t seed,
                   const std::string& body) {
    size_t from = 0;
    for (const std::string& one : kept) {
        // Searches onward from the last hit, so a text that comes too early is reported as lost,
        // just like a missing one.
        const size_t at = text.find(Wide(one + "\n"), from);
        // A fatal failure leaves this function only; the calling test goes on with its next check.
        ASSERT_NE(at, std::u16string::npos) << "seed " << seed << " lost " << one << "\n" << body;
        from = at + one.size();
    }
}

// Imported, the blocks parse and keep every uncovered cell's text in order; exported, the
// package imports again with the same text.
TEST(TableImportRandom, SoundBlocksKeepEveryUncoveredCellThereAndBack) {
    constexpr size_t SEEDS = 200;
    for (uint32_t seed = 1; seed <= SEEDS; ++seed) {
        CRandomTable random(seed);
        // Make ends with the table itself, so the closing paragraph of the body is added here.
        const std::string body = random.Make(0) + "<w:p/>";
        const CImported out = ImportBody(body);
        ASSERT_EQ(out.code, 0) << "seed " << seed << "\n" << body;
        ExpectInOrder(out.text, random.Kept(), seed, body);
        // Covered texts are looked for in the whole text, not just in their cells, so one that
        // slipped out of its table into the surrounding text is found too.
        for (const std::string& covered : random.Covered()) {
            EXPECT_EQ(out.text.find(Wide(covered + "\n")), std::u16string::npos)
                << "seed " << seed << " kept " << covered << "\n"
                << body;
        }
        for (size_t c = 0; c < out.cells.size(); ++c) {
            // Either direction counts: a cell flagged as covered must not own characters,
            // whichever merge covers it.
            const bool isCovered = (out.cells[c].flags & (CELL_COVERED_FROM_LEFT | CELL_COVERED_FROM_ABOVE)) != 0;
            if (isCovered) {
                EXPECT_TRUE(out.cellTexts[c].empty()) << "seed " << seed;
            }
        }
        const flt::test::ExportedPackage exported = flt::test::ExportToMemory(out.host);
        ASSERT_EQ(exported.code, 0) << "seed " << seed << "\n" << body;
        // The exported archive goes through the same import as a fresh document, so the second
        // pass depends on nothing left over from the first.
        const CImported again = Import(std::vector<uint8_t>(exported.archive.begin(), exported.archive.end()));
        ASSERT_EQ(again.code, 0) << "seed " << seed << "\n" << exported.Part("word/document.xml");
        ExpectInOrder(again.text, random.Kept(), seed, exported.Part("word/document.xml"));
        // The round trip is held to the same kept texts and to having tables at all, not to the
        // same number of them.
        EXPECT_EQ(again.tables.empty(), out.tables.empty()) << "seed " << seed;
    }
}

// The corpus documents with tables import and hand their cells to the story.
TEST(TableImportCorpus, TaggedDocumentsImportWithTheirTables) {
    std::ifstream index(flt::test::CorpusFolder("INDEX.tsv").parent_path() / "INDEX.tsv");
    // Without the index the test is skipped instead of failed, so a checkout without the corpus
    // still passes.
    if (!index) GTEST_SKIP() << "no corpus index";
    std::string line;
    size_t seen = 0;
    while (std::getline(index, line)) {
        const size_t tab = line.rfind('\t');
        // The last column holds the features, parted by commas. With a comma added at both ends a
        // tag is matched whole, first and last ones too: `nested-tables` alone does not match
        // `,tables,`. On a line without a tab, npos + 1 is 0 and the whole line is searched.
        const std::string features = "," + line.substr(tab + 1) + ",";
        if (features.find(",tables,") == std::string::npos && features.find(",nested-tables,") == std::string::npos &&
            features.find(",vmerge,") == std::string::npos) {
            continue;
        }
        const std::string file = line.substr(0, line.find('\t'));
        const std::vector<uint8_t> bytes = flt::test::ReadFileBytes(flt::test::CorpusFolder("") / file);
        const CImported out = Import(bytes);
        ASSERT_EQ(out.code, 0) << file;
        // Some tagged documents hold their tables in stories read elsewhere (notes, headers).
        if (out.tables.empty()) continue;
        // At least one cell must hold text: tables whose cells all came out empty would mean the
        // text was not tied to them.
        size_t withText = 0;
        for (const std::u16string& text : out.cellTexts) withText += text.empty() ? 0 : 1;
        EXPECT_GT(withText, 0u) << file;
        // Counts just the documents whose main text gave tables. The check after the loop keeps
        // the test from passing when no line matched or none of the matches had a table.
        ++seen;
    }
    EXPECT_GT(seen, 0u);
}

}  // namespace
}  // namespace flt::imp
