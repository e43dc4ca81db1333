#include "import/tables/table_merges.h"

#include <cstdint>
#include <memory>

namespace flt::imp {
namespace {

size_t SideIndex(TableSide side) { return static_cast<size_t>(side); }

void MergeRowHorizontally(TableRow& row, CStoryBuilder& builder) {
    for (size_t c = 0; c < row.cells.size(); ++c) {
        if (row.cells[c].props.horizontalMerge != MergeMark::restart) continue;
        size_t last = c;
        while (last + 1 < row.cells.size() && row.cells[last + 1].props.horizontalMerge == MergeMark::continued) {
            TableCell& covered = row.cells[++last];
            row.cells[last - 1].hostFlags |= CELL_FOLLOWED_BY_COVERED;
            covered.hostFlags |= CELL_COVERED_FROM_LEFT;
            RemoveCellText(covered, builder);
        }
        if (last != c) CopyBorderSide(row.cells[c].format, row.cells[last].format, TableSide::right, true);
        c = last;
    }
}

}  // namespace

void RemoveCellText(TableCell& cell, CStoryBuilder& builder) {
    cell.covered = true;
    if (!cell.IsEmpty()) builder.RemoveTextRange(cell.start, cell.end);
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

void MergeHorizontalCells(CTbl& table, CStoryBuilder& builder) {
    if (table.HasHorizontalMerges()) {
        for (TableRow& row : table.Rows()) MergeRowHorizontally(row, builder);
    }
    // Text a child removes lies inside that child: its siblings stay where they are.
    for (const std::unique_ptr<CTbl>& child : table.Children()) MergeHorizontalCells(*child, builder);
}

}  // namespace flt::imp
