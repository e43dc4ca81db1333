/*
 * Walks a laid-out table model depth first to feed the story builder, and separately gathers the
 * text ranges of dark cells for recolouring. Both walks read fields that layout fills in
 * beforehand, such as cell format, left, width and darkBackground.
 */
#include "import/tables/table_handover.h"

#include <utility>
#include <vector>

#include "core/values/narrow.h"

namespace flt::imp {
namespace {

StoryCell HostCell(const TableCell& cell, CStoryBuilder& builder) {
    StoryCell host;
    host.start = cell.start;
    host.end = cell.end;
    host.left = cell.left;
    host.width = cell.width;
    host.format = builder.FindOrAddCellFormat(cell.format, PoolLookup::findOrAdd);
    host.flags = cell.hostFlags;
    return host;
}

void CollectDarkCells(const CTbl& table, std::vector<std::pair<size_t, size_t>>& ranges) {
    for (const TableRow& row : table.Rows()) {
        for (const TableCell& cell : row.cells) {
            if (cell.darkBackground && !cell.covered && !cell.IsEmpty()) ranges.emplace_back(cell.start, cell.end);
        }
    }
    // Nested ranges are appended after all of the parent's, so the list need not be in story
    // order.
    for (const std::unique_ptr<CTbl>& child : table.Children()) CollectDarkCells(*child, ranges);
}

}  // namespace

void HandOverTable(const CTbl& table, CStoryBuilder& builder) {
    const std::vector<TableRow>& rows = table.Rows();
    const auto& children = table.Children();
    size_t child = 0;
    for (size_t first = 0; first < rows.size();) {
        // Rows whose joinedAbove is false, true, false give two records, of 2 rows and 1 row.
        size_t end = first + 1;
        while (end < rows.size() && rows[end].joinedAbove) ++end;
        const auto cellsPerRow = NarrowChecked<uint32_t>(rows[first].cells.size());
        const size_t number =
            builder.AddTableRecord(NarrowChecked<uint32_t>(end - first), cellsPerRow, end - first > 1);
        for (size_t r = first; r < end; ++r) {
            for (const TableCell& cell : rows[r].cells) builder.AppendCell(HostCell(cell, builder));
        }
        // The child index only moves forward across groups, so children must be ordered by parent
        // row; one out of order would hold back those behind it.
        for (; child < children.size() && children[child]->ParentRow() < end; ++child) {
            HandOverTable(*children[child], builder);
        }
        // Nested calls have added records of their own by now, hence the saved number.
        builder.CloseTableRecord(number);
        first = end;
    }
}

void WhitenDarkCells(const CTbl& table, CStoryBuilder& builder) {
    std::vector<std::pair<size_t, size_t>> ranges;
    CollectDarkCells(table, ranges);
    if (!ranges.empty()) builder.WhitenAutoColorRuns(ranges);
}

}  // namespace flt::imp
