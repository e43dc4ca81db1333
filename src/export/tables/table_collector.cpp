#include "export/tables/table_collector.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "core/error.h"

namespace flt::exp {

namespace {

constexpr int64_t MAX_COORDINATE = std::numeric_limits<int32_t>::max();

void RequireTable(bool condition) {
    if (!condition) err::ThrowError(err::ERR_GENERIC);
}

int64_t Coordinate(uint32_t value) {
    if (value > MAX_COORDINATE) err::ThrowError(err::ERR_BAD_HOST_DATA);
    return value;
}

// The last cell of the horizontal merge that `column` begins.
size_t MergeEnd(const ExportTable& table, size_t row, size_t column) {
    while (column + 1 < table.cellsPerRow && table.Cell(row, column + 1).coveredFromLeft) ++column;
    return column;
}

// Where a merge ending in `column` ends: at the next cell's left, or at the row's right edge.
int64_t RightEdge(const ExportTable& table, size_t row, size_t column) {
    if (column + 1 < table.cellsPerRow) return table.Cell(row, column + 1).left;
    const ExportCell& last = table.Cell(row, column);
    return last.left + last.width;
}

// Cells of a row left to right, and text in cell order: what the story loop needs to meet
// each cell once.
void CheckCellOrder(const ExportTable& table, uint32_t lastPosition) {
    uint32_t textEnd = 0;
    for (size_t row = 0; row < table.rows; ++row) {
        for (size_t column = 0; column < table.cellsPerRow; ++column) {
            const ExportCell& cell = table.Cell(row, column);
            if (column + 1 < table.cellsPerRow) RequireTable(cell.left < table.Cell(row, column + 1).left);
            // An empty cell runs from one past its end to its end, within the text too.
            RequireTable(cell.start >= 1 && cell.end <= lastPosition && cell.start <= uint64_t{cell.end} + 1);
            if (!cell.HasText()) continue;
            RequireTable(cell.start > textEnd && cell.end <= lastPosition);
            textEnd = cell.end;
        }
        const ExportCell& last = table.Cell(row, table.cellsPerRow - 1);
        RequireTable(last.width > 0);
    }
}

// Marks the merge above that a run of vertical continuations in `row` goes on, from `column`.
void LinkToRowAbove(ExportTable& table, size_t row, size_t column, size_t& aboveColumn) {
    const int64_t left = table.Cell(row, column).left;
    while (aboveColumn < table.cellsPerRow && table.Cell(row - 1, aboveColumn).left < left) ++aboveColumn;
    RequireTable(aboveColumn < table.cellsPerRow);
    const ExportCell& head = table.Cell(row - 1, aboveColumn);
    RequireTable(head.left == left && !head.coveredFromLeft);
    const size_t aboveEnd = MergeEnd(table, row - 1, aboveColumn);
    RequireTable(RightEdge(table, row - 1, aboveEnd) == RightEdge(table, row, MergeEnd(table, row, column)));
    for (size_t k = aboveColumn; k <= aboveEnd; ++k) table.Cell(row - 1, k).mergeStarts = true;
    table.Cell(row, column).above = (row - 1) * table.cellsPerRow + aboveColumn;
}

// The text a table spans: from its first cell's start to its last text.
void SetTableRange(ExportTable& table) {
    table.start = table.cells.front().start;
    table.end = 0;
    for (const ExportCell& cell : table.cells) {
        if (cell.HasText()) table.end = cell.end;
    }
    RequireTable(table.start != 0 && table.end >= table.start);
}

// Where a row's text begins; nothing for a row whose cells are all covered.
std::optional<uint32_t> RowStart(const ExportTable& table, size_t row) {
    for (size_t column = 0; column < table.cellsPerRow; ++column) {
        if (table.Cell(row, column).HasText()) return table.Cell(row, column).start;
    }
    return std::nullopt;
}

// The first row after the first that begins beyond `position`.
std::optional<size_t> FirstRowAfter(const ExportTable& table, uint32_t position) {
    for (size_t row = 1; row < table.rows; ++row) {
        const std::optional<uint32_t> start = RowStart(table, row);
        if (start && *start > position) return row;
    }
    return std::nullopt;
}

void FinishTable(ExportTable& table) {
    ResolveCellMerges(table);
    BuildTableRows(table);
    BuildTableGrid(table);
    DeriveTableBorders(table);
}

}  // namespace

void CTableCollector::CollectTables(const CTextBlockView& block, uint32_t lastPosition,
                                    std::span<const uint32_t> sectionEnds) {
    m_used = 0;
    m_first.reset();
    m_lastTopLevel.reset();
    m_maxDepth = 0;
    BuildTables(block, block.InlineTables(), lastPosition);
    BuildTables(block, block.ExtraTables(), lastPosition);
    BuildTables(block, block.Tables(), lastPosition);
    if (!sectionEnds.empty()) SplitAtSectionEnds(sectionEnds);
    for (size_t i = 0; i < m_used; ++i) FinishTable(m_tables[i]);
    PlaceTables();
}

ExportTable& CTableCollector::NewTable() {
    if (m_used == m_tables.size()) m_tables.emplace_back();
    return m_tables[m_used++];
}

// Sorted by start, and of two tables with one start the larger first: an outer table then comes
// before every table it holds.
void CTableCollector::SortByStart() {
    m_order.resize(m_used);
    for (size_t i = 0; i < m_used; ++i) m_order[i] = i;
    std::stable_sort(m_order.begin(), m_order.end(), [&](size_t a, size_t b) {
        const ExportTable& x = m_tables[a];
        const ExportTable& y = m_tables[b];
        return x.start != y.start ? x.start < y.start : x.end > y.end;
    });
}

// Only top-level tables are cut: one that no other holds. Tables do not overlap (placing them
// checks), so in order of start each one either lies inside the last top-level table or
// begins after it.
void CTableCollector::SplitAtSectionEnds(std::span<const uint32_t> sectionEnds) {
    SortByStart();
    std::vector<size_t> topLevel;
    uint32_t reach = 0;
    for (size_t index : m_order) {
        if (!topLevel.empty() && m_tables[index].start <= reach) continue;
        topLevel.push_back(index);
        reach = m_tables[index].end;
    }
    for (size_t index : topLevel) SplitTable(index, sectionEnds);
}

// The rows that begin after a section's end move to a new table; the rest of the ends cut that
// one in turn. Several ends within one row cut it once; the story loop writes a section-break
// paragraph for each of them after the cut.
void CTableCollector::SplitTable(size_t index, std::span<const uint32_t> sectionEnds) {
    for (const uint32_t end : sectionEnds) {
        const ExportTable& table = m_tables[index];
        if (end < table.start || end >= table.end) continue;
        const std::optional<size_t> row = FirstRowAfter(table, end);
        if (!row) continue;
        NewTable();  // may move the records: the references are taken after it
        const size_t tail = m_used - 1;
        ExportTable& head = m_tables[index];
        ExportTable& rest = m_tables[tail];
        rest.Clear();
        rest.rows = head.rows - static_cast<uint32_t>(*row);
        rest.cellsPerRow = head.cellsPerRow;
        const auto cut = head.cells.begin() + static_cast<std::ptrdiff_t>(*row * head.cellsPerRow);
        rest.cells.assign(cut, head.cells.end());
        head.cells.erase(cut, head.cells.end());
        head.rows = static_cast<uint32_t>(*row);
        SetTableRange(head);
        SetTableRange(rest);
        index = tail;
    }
}

void CTableCollector::BuildTables(const CTextBlockView& block, CHostRecordWalk<HostTable> tables,
                                  uint32_t lastPosition) {
    HostTable host;
    while (tables.Next(host)) {
        RequireTable(host.header.rows != 0 && host.header.cellsPerRow != 0);
        ExportTable& table = NewTable();
        CopyTableCells(table, block, host);
        CheckCellOrder(table, lastPosition);
        SetTableRange(table);
    }
}

void CTableCollector::CopyTableCells(ExportTable& table, const CTextBlockView& block, const HostTable& host) const {
    table.Clear();
    table.rows = host.header.rows;
    table.cellsPerRow = host.header.cellsPerRow;
    table.cells.reserve(size_t{table.rows} * table.cellsPerRow);
    for (size_t row = 0; row < table.rows; ++row) {
        for (size_t column = 0; column < table.cellsPerRow; ++column) {
            const FH_CELL source = host.Cell(row, column);
            ExportCell& cell = table.cells.emplace_back();
            cell.start = source.start;
            cell.end = source.end;
            cell.left = Coordinate(source.left);
            cell.width = Coordinate(source.width);
            cell.format = block.CellFormat(source.cellFormat - 1U);
            // Without the tails the sides have no colour of their own.
            if (!block.Has(SECTION_CELL_FORMAT_TAILS))
                std::fill(std::begin(cell.format.borderColor), std::end(cell.format.borderColor), HOST_COLOR_AUTOMATIC);
            cell.coveredFromLeft = (source.flags & CELL_COVERED_FROM_LEFT) != 0;
            cell.coveredFromAbove = (source.flags & CELL_COVERED_FROM_ABOVE) != 0;
        }
    }
}

// In order of start, a table's parent is the innermost open table that holds it.
void CTableCollector::PlaceTables() {
    SortByStart();
    std::vector<size_t> open;
    for (size_t index : m_order) PlaceTable(open, index);
}

void CTableCollector::PlaceTable(std::vector<size_t>& open, size_t index) {
    ExportTable& table = m_tables[index];
    while (!open.empty() && m_tables[open.back()].end < table.start) open.pop_back();
    std::optional<size_t> previous;
    if (open.empty()) {
        previous = m_lastTopLevel;
        if (!m_first) m_first = index;
        m_lastTopLevel = index;
    } else {
        ExportTable& parent = m_tables[open.back()];
        RequireTable(table.end <= parent.end);
        const auto holder = std::find_if(parent.cells.begin(), parent.cells.end(), [&](const ExportCell& cell) {
            return cell.HasText() && cell.start <= table.start && table.end <= cell.end;
        });
        RequireTable(holder != parent.cells.end());
        table.parent = open.back();
        previous = parent.lastChild;
        if (!parent.firstChild) parent.firstChild = index;
        parent.lastChild = index;
    }
    if (previous) {
        ExportTable& before = m_tables[*previous];
        before.nextSibling = index;
        if (table.start == before.end || table.start == before.end + 1) {
            before.siblingFollows = true;
            table.followsSibling = true;
        }
    }
    table.depth = static_cast<uint32_t>(open.size()) + 1;
    m_maxDepth = std::max(m_maxDepth, table.depth);
    open.push_back(index);
}

void ResolveCellMerges(ExportTable& table) {
    for (size_t row = 0; row < table.rows; ++row) {
        for (size_t column = 0; column < table.cellsPerRow; ++column) {
            ExportCell& cell = table.Cell(row, column);
            // Text is never covered: it is written in a cell of its own.
            if (column == 0 || cell.HasText()) cell.coveredFromLeft = false;
            if (row == 0 || cell.HasText() || cell.coveredFromLeft) cell.coveredFromAbove = false;
        }
        for (size_t column = 0; column + 1 < table.cellsPerRow; ++column) {
            table.Cell(row, column).followedByCovered = table.Cell(row, column + 1).coveredFromLeft;
        }
        size_t aboveColumn = 0;
        for (size_t column = 0; column < table.cellsPerRow; ++column) {
            if (table.Cell(row, column).coveredFromAbove) LinkToRowAbove(table, row, column, aboveColumn);
        }
    }
}

// A vertical merge shows the sides of its first cell all the way down.
void BuildTableRows(ExportTable& table) {
    for (ExportCell& cell : table.cells) {
        if (!cell.above) continue;
        const FH_CELL_FORMAT& first = table.cells[*cell.above].format;
        for (CellSide side : {CELL_LEFT, CELL_RIGHT, CELL_BOTTOM}) {
            cell.format.borderWidth[side] = first.borderWidth[side];
            cell.format.borderColor[side] = first.borderColor[side];
        }
        cell.format.margin[CELL_LEFT] = first.margin[CELL_LEFT];
        cell.format.margin[CELL_RIGHT] = first.margin[CELL_RIGHT];
    }
}

void BuildTableGrid(ExportTable& table) {
    table.grid.clear();
    for (size_t row = 0; row < table.rows; ++row) {
        for (size_t column = 0; column < table.cellsPerRow; ++column)
            table.grid.push_back(table.Cell(row, column).left);
        table.grid.push_back(RightEdge(table, row, table.cellsPerRow - 1));
    }
    std::sort(table.grid.begin(), table.grid.end());
    table.grid.erase(std::unique(table.grid.begin(), table.grid.end()), table.grid.end());
    auto gridIndex = [&](int64_t x) {
        return static_cast<size_t>(std::lower_bound(table.grid.begin(), table.grid.end(), x) - table.grid.begin());
    };
    for (size_t row = 0; row < table.rows; ++row) {
        for (size_t column = 0; column < table.cellsPerRow; ++column) {
            ExportCell& cell = table.Cell(row, column);
            if (cell.coveredFromLeft) {
                cell.span = 0;
                continue;
            }
            const int64_t right = RightEdge(table, row, MergeEnd(table, row, column));
            cell.span = static_cast<uint32_t>(gridIndex(right) - gridIndex(cell.left));
        }
    }
}

void DeriveTableBorders(ExportTable& table) {
    const FH_CELL_FORMAT& first = table.cells.front().format;
    table.borders[TABLE_TOP] = CellBorder(first, CELL_TOP);
    table.borders[TABLE_LEFT] = CellBorder(first, CELL_LEFT);
    if (table.rows > 1) table.borders[TABLE_INSIDE_H] = CellBorder(first, CELL_BOTTOM);
    if (table.cellsPerRow > 1) table.borders[TABLE_INSIDE_V] = CellBorder(first, CELL_RIGHT);

    const FH_CELL_FORMAT* margins = &first;
    for (size_t column = 1; column < table.cellsPerRow; ++column) {
        if (!table.Cell(0, column).coveredFromLeft) {
            margins = &table.Cell(0, column).format;
            break;
        }
    }
    table.margins = CellMarginsOf(*margins);

    const size_t lastRow = table.rows - 1;
    size_t lastColumn = table.cellsPerRow - 1;
    while (lastColumn > 0 && table.Cell(lastRow, lastColumn).coveredFromLeft) --lastColumn;
    const FH_CELL_FORMAT& last = table.Cell(lastRow, lastColumn).format;
    table.borders[TABLE_BOTTOM] = CellBorder(last, CELL_BOTTOM);
    table.borders[TABLE_RIGHT] = CellBorder(last, CELL_RIGHT);
}

}  // namespace flt::exp
