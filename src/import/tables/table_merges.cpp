#include "import/tables/table_merges.h"

#include <cstdint>
#include <memory>

namespace flt::imp {
namespace {

// The text a host table holds is counted in 16 bits, with room for the terminator.
constexpr size_t MAX_GROUP_TEXT = 65534;

size_t SideIndex(TableSide side) { return static_cast<size_t>(side); }

void RemoveCellText(TableCell& cell, CStoryBuilder& builder) {
    cell.covered = true;
    if (!cell.IsEmpty()) builder.RemoveTextRange(cell.start, cell.end);
}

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

bool SameBoundaries(const TableRow& upper, const TableRow& lower) {
    if (upper.cells.size() != lower.cells.size()) return false;
    for (size_t c = 0; c < upper.cells.size(); ++c) {
        if (upper.cells[c].left != lower.cells[c].left || upper.cells[c].width != lower.cells[c].width) return false;
        if ((upper.cells[c].hostFlags & CELL_COVERED_FROM_LEFT) !=
            (lower.cells[c].hostFlags & CELL_COVERED_FROM_LEFT)) {
            return false;
        }
    }
    return true;
}

bool IsContinuation(const TableCell& cell) {
    return cell.props.verticalMerge == MergeMark::continued && (cell.hostFlags & CELL_COVERED_FROM_LEFT) == 0;
}

bool HasContinuation(const TableRow& row) {
    for (const TableCell& cell : row.cells) {
        if (IsContinuation(cell)) return true;
    }
    return false;
}

// The text from the group's first cell to the end of `last`, when the row joined it.
size_t GroupText(const std::vector<TableRow>& rows, size_t groupFirst, size_t last) {
    const size_t first = rows[groupFirst].cells.front().start;
    const size_t end = rows[last].cells.back().end;
    return end + 1 > first ? end + 1 - first : 0;
}

// The cell where the merge that reaches (row, column) started: up through the joined rows.
TableCell& MergeStart(std::vector<TableRow>& rows, size_t row, size_t column) {
    size_t r = row;
    while (r > 0 && rows[r].joinedAbove && (rows[r].cells[column].hostFlags & CELL_COVERED_FROM_ABOVE) != 0) --r;
    return rows[r].cells[column];
}

void JoinRow(std::vector<TableRow>& rows, size_t r, CStoryBuilder& builder) {
    rows[r].joinedAbove = true;
    for (size_t c = 0; c < rows[r].cells.size(); ++c) {
        TableCell& cell = rows[r].cells[c];
        if (!IsContinuation(cell)) continue;
        cell.hostFlags |= CELL_COVERED_FROM_ABOVE;
        RemoveCellText(cell, builder);
        CopyBorderSide(MergeStart(rows, r - 1, c).format, cell.format, TableSide::bottom, true);
    }
}

// Cells that stay apart look joined: the continuation loses its top, the cell above its bottom.
void HideSharedBorders(std::vector<TableRow>& rows, size_t r) {
    TableRow& upper = rows[r - 1];
    for (TableCell& cell : rows[r].cells) {
        if (!IsContinuation(cell)) continue;
        ClearBorderSide(cell.format, TableSide::top);
        for (TableCell& above : upper.cells) {
            if (above.left == cell.left && above.width == cell.width) ClearBorderSide(above.format, TableSide::bottom);
        }
    }
}

}  // namespace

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

void GroupRows(CTbl& table, CStoryBuilder& builder) {
    std::vector<TableRow>& rows = table.Rows();
    size_t groupFirst = 0;
    for (size_t r = 1; r < rows.size(); ++r) {
        if (!HasContinuation(rows[r])) {
            groupFirst = r;
            continue;
        }
        const bool fits = GroupText(rows, groupFirst, r) <= MAX_GROUP_TEXT;
        if (fits && SameBoundaries(rows[r - 1], rows[r])) {
            JoinRow(rows, r, builder);
        } else {
            HideSharedBorders(rows, r);
            groupFirst = r;
        }
    }
    for (const std::unique_ptr<CTbl>& child : table.Children()) GroupRows(*child, builder);
}

}  // namespace flt::imp
