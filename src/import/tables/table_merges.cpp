/*
 * Carries out w:hMerge across a table and its nested tables. The walk marks the continuing cells
 * of each row as covered and gathers their text ranges in one CCoveredCells; the text leaves the
 * story only after the whole tree is done. The border helpers work on host formats, which have to
 * be resolved before a merge copies them.
 */
#include "import/tables/table_merges.h"

#include <cstdint>
#include <memory>

namespace flt::imp {
namespace {

size_t SideIndex(TableSide side) { return static_cast<size_t>(side); }

void MergeRowHorizontally(TableRow& row, CCoveredCells& covered) {
    for (size_t c = 0; c < row.cells.size(); ++c) {
        // Only a restart opens a run: a continued cell with none before it stays as it is.
        if (row.cells[c].props.horizontalMerge != MergeMark::restart) continue;
        size_t last = c;
        while (last + 1 < row.cells.size() && row.cells[last + 1].props.horizontalMerge == MergeMark::continued) {
            TableCell& cell = row.cells[++last];
            // With a restart at 0 and continued cells at 1 and 2, cells 0 and 1 are followed by a
            // covered cell, 1 and 2 are covered, and the middle one carries both flags.
            row.cells[last - 1].hostFlags |= CELL_FOLLOWED_BY_COVERED;
            cell.hostFlags |= CELL_COVERED_FROM_LEFT;
            covered.Cover(cell);
        }
        if (last != c) CopyBorderSide(row.cells[c].format, row.cells[last].format, TableSide::right, true);
        c = last;
    }
}

// A child inside a covered cell is merged too, to no effect: its text goes with the cell's, and
// the table goes with its text.
void CoverHorizontally(CTbl& table, CCoveredCells& covered) {
    if (table.HasHorizontalMerges()) {
        for (TableRow& row : table.Rows()) MergeRowHorizontally(row, covered);
    }
    for (const std::unique_ptr<CTbl>& child : table.Children()) CoverHorizontally(*child, covered);
}

}  // namespace

void MergeHorizontalCells(CTbl& table, CStoryBuilder& builder) {
    CCoveredCells covered;
    CoverHorizontally(table, covered);
    covered.RemoveText(builder);
}

void CCoveredCells::Cover(TableCell& cell) {
    cell.covered = true;
    // An empty cell is still marked covered, but has no range to remove.
    if (cell.IsEmpty()) return;
    m_ranges.push_back(TextSpan{cell.start, cell.end});
    // The end is inclusive: [10, 14] counts five characters.
    m_characters += cell.end - cell.start + 1;
}

void CCoveredCells::RemoveText(CStoryBuilder& builder) {
    if (m_ranges.empty()) return;
    builder.RemoveText(CTextRemoval(std::exchange(m_ranges, {})));
    m_characters = 0;
}

void ClearBorderSide(FH_CELL_FORMAT& format, TableSide side) {
    format.borderWidth[SideIndex(side)] = 0;
    format.borderColor[SideIndex(side)] = HOST_COLOR_AUTOMATIC;
}

void CopyBorderSide(FH_CELL_FORMAT& target, const FH_CELL_FORMAT& source, TableSide side, bool withMargin) {
    const size_t s = SideIndex(side);
    target.borderWidth[s] = source.borderWidth[s];
    target.borderColor[s] = source.borderColor[s];
    if (withMargin) target.margin[s] = source.margin[s];
}

}  // namespace flt::imp
