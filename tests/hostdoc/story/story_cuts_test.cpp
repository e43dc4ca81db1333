/*
 * Checks where a story may be split: before a table, behind it or at the story end, but not inside
 * a table. CutsOf builds a story of plain text with the given tables, closing each table after
 * those nested in it, and reduces the split candidates to position and kind. A cut position is the
 * last character that stays in front of the cut.
 */
#include "hostdoc/story/story_cuts.h"

#include <gtest/gtest.h>

#include <vector>

#include "story_test_support.h"

namespace flt {
namespace {

struct Cut {
    size_t position;
    CutKind kind;
    friend bool operator==(const Cut&, const Cut&) = default;
    friend void PrintTo(const Cut& cut, std::ostream* out) {
        *out << "{" << cut.position << (cut.kind == CutKind::tableEnd ? ", end}" : ", before}");
    }
};

// A table must have at least one row and the same number of cells in each, since the cells per row
// come from a division. The nested count takes in direct children only.
struct Table {
    uint32_t rows;
    std::vector<std::pair<size_t, size_t>> cells;  // rows x cells, the table's own
    size_t nestedTables;                           // the following tables lie inside this one
};

// Tables are handed over like the table reader does: each with its cells, its nested tables'
// cells inside its range.
std::vector<Cut> CutsOf(size_t textLength, const std::vector<Table>& tables) {
    CStoryBuilder story;
    story.AppendText(std::u16string(textLength, u'x'));
    const uint32_t format = story.FindOrAddCellFormat(FH_CELL_FORMAT{}, PoolLookup::findOrAdd);
    std::vector<size_t> open;  // table numbers still to close, with how many nested tables they wait for
    std::vector<size_t> waiting;
    for (const Table& table : tables) {
        const auto cellsPerRow = static_cast<uint32_t>(table.cells.size() / table.rows);
        const size_t number = story.AddTableRecord(table.rows, cellsPerRow, table.rows > 1);
        for (const auto& [first, last] : table.cells) story.AppendCell({first, last, 0, 100, format, 0, 0});
        open.push_back(number);
        // The table counts itself, so one without nested tables reaches zero at once and is
        // closed.
        waiting.push_back(table.nestedTables + 1);
        // Closing a table also counts down its parent. With one nested table the outer count goes
        // from 2 to 1 and stays open; the inner one goes from 1 to 0 and is closed, and then the
        // outer one reaches 0 too. So the inner cells lie inside the outer table's range.
        while (!waiting.empty() && --waiting.back() == 0) {
            story.CloseTableRecord(open.back());
            open.pop_back();
            waiting.pop_back();
        }
    }
    std::vector<Cut> cuts;
    for (const SplitCandidate& candidate : BuildSplitCandidates(story))
        cuts.push_back({candidate.position, candidate.kind});
    return cuts;
}

TEST(StoryCuts, TablesGiveCutsBeforeAndBehindThemButNeverInside) {
    constexpr CutKind BEFORE = CutKind::beforeTable;
    constexpr CutKind END = CutKind::tableEnd;
    struct Case {
        const char* name;
        size_t textLength;
        std::vector<Table> tables;
        std::vector<Cut> cuts;
    };
    // A table from 500 to 600 gives a cut at 499, the character before it, and one at 600, its
    // last character. Where a second table starts at 201, right behind the first, the end cut at
    // 200 already covers the place and no cut before is added. A table ending at 799 leaves one
    // character, so its end cut moves to 800 and takes the place of the story end.
    const Case cases[] = {
        {"no table: the story end", 800, {}, {{800, BEFORE}}},
        {"a table of two rows", 800, {{2, {{500, 550}, {551, 600}}, 0}}, {{499, BEFORE}, {600, END}, {800, BEFORE}}},
        {"rows held as tables of their own follow each other without a cut before",
         800,
         {{1, {{100, 200}}, 0}, {1, {{201, 250}, {251, 300}}, 0}},
         {{99, BEFORE}, {200, END}, {300, END}, {800, BEFORE}}},
        {"a table nested in a row gives no cut",
         800,
         {{1, {{100, 500}}, 1}, {2, {{150, 200}, {201, 300}}, 0}},
         {{99, BEFORE}, {500, END}, {800, BEFORE}}},
        {"a table just before the story end moves its end cut there",
         800,
         {{2, {{10, 400}, {401, 799}}, 0}},
         {{9, BEFORE}, {800, END}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CutsOf(c.textLength, c.tables), c.cuts);
    }
}

}  // namespace
}  // namespace flt
