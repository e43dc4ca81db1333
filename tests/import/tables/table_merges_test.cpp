#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostdoc/story/story_test_support.h"
#include "import/tables/table_nest.h"

namespace flt::imp {
namespace {

// Counts the edits the builder makes and keeps the ranges they remove.
class CEditCounter : public IStoryTextObserver {
public:
    void OnTextRemoved(const CTextRemoval& removal) override {
        ++edits;
        for (const TextSpan& range : removal.Ranges()) removed.emplace_back(range.first, range.last);
    }
    size_t edits = 0;
    std::vector<std::pair<size_t, size_t>> removed;
};

// A story with one table read into it as the table reader does: cells of one paragraph each.
struct CTableStory {
    CStoryBuilder story;
    CTableNest* nest = nullptr;
    CEditCounter counter;
    RunLook look;

    CTableStory() {
        auto owned = std::make_unique<CTableNest>(story, COLOR_CONTEXT{});
        nest = owned.get();
        story.AttachTableNest(std::move(owned));
        story.AddTextObserver(counter);
        look = test::Look(story, 20);
    }

    void Cell(std::u16string_view text, MergeMark vertical, MergeMark horizontal = MergeMark::none) {
        FI_CELL_PROPS props;
        props.width = FI_MEASURE{vocab::TblWidth::dxa, 1000};
        props.verticalMerge = vertical;
        props.horizontalMerge = horizontal;
        nest->Current().BeginCell(story.TextLength(), props);
        test::AddParagraph(story, text, look);
        nest->Current().EndCell(story.TextLength());
    }
};

// Each kind of merge removes the text of all the cells it covers in one edit: one edit for each
// cell would move the rest of the table, and the story behind it, once for every merged cell.
TEST(TableMerges, MergedCellsLoseTheirTextInOneEditForEachKind) {
    CTableStory t;
    constexpr size_t ROWS = 40;
    CTbl& table = t.nest->BeginTable(t.story.TextLength(), 9000);
    for (int c = 0; c < 3; ++c) table.AddGridColumn(1000);
    std::u16string expected;
    for (size_t r = 0; r < ROWS; ++r) {
        const std::u16string n = std::u16string(1, static_cast<char16_t>(u'A' + r % 26));
        table.BeginRow(FI_ROW_PROPS{});
        t.Cell(u"v" + n, r == 0 ? MergeMark::restart : MergeMark::continued);
        t.Cell(u"h" + n, MergeMark::none, MergeMark::restart);
        t.Cell(u"x" + n, MergeMark::none, MergeMark::continued);
        table.EndRow();
        if (r == 0) expected += u"v" + n + HOST_PARAGRAPH_MARK;
        expected += u"h" + n + HOST_PARAGRAPH_MARK;
    }
    t.nest->EndTable();

    EXPECT_LE(t.counter.edits, 2u);
    EXPECT_EQ(std::u16string(t.story.Text()), expected);
    ASSERT_EQ(t.story.Tables().size(), 1u);
    EXPECT_EQ(t.story.Paragraphs().size(), ROWS + 1);
    EXPECT_EQ(t.story.Paragraphs().back().end, expected.size());
}

// Horizontal merges of nested tables go in the same edit as their parent's; a nested table
// inside a covered cell goes with the cell's text.
TEST(TableMerges, NestedHorizontalMergesShareTheirParentsEdit) {
    CTableStory t;
    CTbl& outer = t.nest->BeginTable(t.story.TextLength(), 9000);
    for (int c = 0; c < 2; ++c) outer.AddGridColumn(3000);
    std::u16string expected;
    for (const bool nestedCovered : {false, true}) {
        outer.BeginRow(FI_ROW_PROPS{});
        t.Cell(u"a", MergeMark::none, MergeMark::restart);
        FI_CELL_PROPS props;
        props.horizontalMerge = nestedCovered ? MergeMark::continued : MergeMark::none;
        t.nest->Current().BeginCell(t.story.TextLength(), props);
        CTbl& inner = t.nest->BeginTable(t.story.TextLength(), 3000);
        for (int c = 0; c < 3; ++c) inner.AddGridColumn(1000);
        inner.BeginRow(FI_ROW_PROPS{});
        t.Cell(u"p", MergeMark::none, MergeMark::restart);
        t.Cell(u"q", MergeMark::none, MergeMark::continued);
        t.Cell(u"r", MergeMark::none);
        inner.EndRow();
        t.nest->EndTable();
        test::AddParagraph(t.story, u"z", t.look);
        t.nest->Current().EndCell(t.story.TextLength());
        outer.EndRow();
        expected += std::u16string(u"a") + HOST_PARAGRAPH_MARK;
        if (!nestedCovered)
            expected +=
                std::u16string(u"p") + HOST_PARAGRAPH_MARK + u"r" + HOST_PARAGRAPH_MARK + u"z" + HOST_PARAGRAPH_MARK;
    }
    t.nest->EndTable();

    EXPECT_EQ(t.counter.edits, 1u);
    EXPECT_EQ(std::u16string(t.story.Text()), expected);
    EXPECT_EQ(t.story.Tables().size(), 3u) << "the outer rows and the nested table that stays";
}

// Seconds of processor time to read and merge a table of `rows` rows whose first column is one
// vertical merge from top to bottom.
double SecondsForOneLongMerge(size_t rows) {
    const std::clock_t start = std::clock();
    CTableStory t;
    CTbl& table = t.nest->BeginTable(t.story.TextLength(), 9000);
    for (int c = 0; c < 2; ++c) table.AddGridColumn(1000);
    for (size_t r = 0; r < rows; ++r) {
        table.BeginRow(FI_ROW_PROPS{});
        t.Cell(r == 0 ? u"top" : u"", r == 0 ? MergeMark::restart : MergeMark::continued);
        t.Cell(u"row", MergeMark::none);
        table.EndRow();
    }
    t.nest->EndTable();
    EXPECT_EQ(t.story.Tables().size(), 1u);
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// The fastest of three runs of `seconds`: a run that another process slowed down says nothing.
double FastestOfThree(double (*seconds)(size_t), size_t rows) {
    double best = seconds(rows);
    for (int i = 0; i < 2; ++i) best = std::min(best, seconds(rows));
    return best;
}

// A long merge is one group of rows: joining each row must not copy or walk the whole group.
// Four times the rows take about four times as long; work for each row that grows with the
// group would take sixteen.
TEST(TableMerges, ALongVerticalMergeTakesTimeInProportionToItsRows) {
    constexpr size_t FEW = 3000;  // four times as many still fit in one group of rows
    const double few = std::max(FastestOfThree(SecondsForOneLongMerge, FEW), 1e-3);
    const double many = FastestOfThree(SecondsForOneLongMerge, 4 * FEW);
    EXPECT_LT(many / few, 10.0) << few << " s for " << FEW << " rows, " << many << " s for four times as many";
}

// A table of `rows` rows whose first cells each hold a nested table, read as the table reader
// does: the empty paragraph after each nested table is removed again. Seconds of processor time.
double SecondsForNestedTables(size_t rows) {
    const std::clock_t start = std::clock();
    CTableStory t;
    CTbl& outer = t.nest->BeginTable(t.story.TextLength(), 9000);
    for (int c = 0; c < 2; ++c) outer.AddGridColumn(3000);
    for (size_t r = 0; r < rows; ++r) {
        outer.BeginRow(FI_ROW_PROPS{});
        t.nest->Current().BeginCell(t.story.TextLength(), FI_CELL_PROPS{});
        CTbl& inner = t.nest->BeginTable(t.story.TextLength(), 3000);
        inner.AddGridColumn(3000);
        inner.BeginRow(FI_ROW_PROPS{});
        t.Cell(u"in", MergeMark::none);
        inner.EndRow();
        t.nest->EndTable();
        test::AddParagraph(t.story, u"", t.look);
        t.story.RemoveTextRange(t.story.TextLength(), t.story.TextLength());
        t.nest->Current().EndCell(t.story.TextLength());
        t.Cell(u"out", MergeMark::none);
        outer.EndRow();
    }
    t.nest->EndTable();
    EXPECT_EQ(t.story.Tables().size(), 2 * rows);
    EXPECT_EQ(t.story.TextLength(), rows * 7);
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// Removed text moves only what lies behind it: the rows and nested tables before it are not
// walked for each mark that goes.
TEST(TableNest, TheMarksAfterNestedTablesGoInTimeInProportionToTheTable) {
    constexpr size_t FEW = 8000;
    const double few = std::max(FastestOfThree(SecondsForNestedTables, FEW), 1e-3);
    const double many = FastestOfThree(SecondsForNestedTables, 4 * FEW);
    EXPECT_LT(many / few, 10.0) << few << " s for " << FEW << " rows, " << many << " s for four times as many";
}

}  // namespace
}  // namespace flt::imp
