#include "hostdoc/story/table_records.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "hostdoc/story/story_pieces.h"

namespace flt {

namespace {

[[noreturn]] void Fail() { err::ThrowError(err::ERR_GENERIC); }

}  // namespace

void CTableRecords::Reserve(size_t tables, size_t cellFormats) {
    m_tables.reserve(tables);
    m_cells.reserve(tables);
    m_cellFormats.Reserve(cellFormats);
}

void CTableRecords::Clear() {
    m_tables.clear();
    m_cells.clear();
    m_cellFormats.Clear();
    m_pendingTableEnd.reset();
    m_cellsLastEnd = 0;
}

size_t CTableRecords::AddTable(uint32_t rows, uint32_t cellsPerRow, bool multiRow) {
    if (rows == 0) return 0;
    StoryTable table;
    table.rows = rows;
    table.cellsPerRow = cellsPerRow;
    table.firstCell = m_cells.size();
    table.endCell = m_cells.size();
    table.multiRow = multiRow;
    m_tables.push_back(table);
    return m_tables.size();
}

void CTableRecords::AppendCell(const StoryCell& cell) {
    m_cells.push_back(cell);
    m_cellsLastEnd = std::max(m_cellsLastEnd, cell.end);
}

void CTableRecords::CloseTable(size_t number) {
    if (number == 0) return;
    if (number > m_tables.size()) Fail();
    m_tables[number - 1].endCell = m_cells.size();
}

uint32_t CTableRecords::FindOrAddCellFormat(const FH_CELL_FORMAT& format, PoolLookup lookup) {
    return flt::FindOrAddCellFormat(m_cellFormats, format, lookup);
}

void CTableRecords::CompactCellFormats() {
    CompactPool(m_cellFormats, m_cells, [](StoryCell& c) -> uint32_t& { return c.format; });
}

// ---- Removing text

// Tables are handed over only when they are complete, so text removed while a later table is
// read lies behind every cell; cells are visited only when some cell reaches the ranges.
void CTableRecords::RemoveCellsIn(const CTextRemoval& removal) {
    if (m_cells.empty() || m_cellsLastEnd < removal.FirstRemoved()) return;
    RemoveTablesWithin(removal);
    for (StoryCell& cell : m_cells) {
        cell.start = removal.FirstPositionAfter(cell.start);
        cell.end = removal.PositionAfter(cell.end);
    }
    FindCellsLastEnd();
}

// Drops the tables whose own cells all lie inside one range, with their nested tables.
void CTableRecords::RemoveTablesWithin(const CTextRemoval& removal) {
    std::vector<bool> cellKept(m_cells.size(), true);
    std::vector<bool> tableKept(m_tables.size(), true);
    size_t droppedUpTo = 0;  // cells before this index belong to a dropped table or its nest
    bool anyDropped = false;
    for (size_t t = 0; t < m_tables.size(); ++t) {
        const StoryTable& table = m_tables[t];
        const std::optional<TextSpan> span = TableTextSpan(table, m_cells);
        const bool within = span && removal.Covers(span->first, span->last);
        if (table.firstCell >= droppedUpTo && !within) continue;
        const size_t ownEnd = table.firstCell + static_cast<size_t>(table.OwnCellCount());
        std::fill(cellKept.begin() + static_cast<ptrdiff_t>(table.firstCell),
                  cellKept.begin() + static_cast<ptrdiff_t>(ownEnd), false);
        droppedUpTo = std::max({droppedUpTo, table.endCell, ownEnd});
        tableKept[t] = false;
        anyDropped = true;
    }
    if (anyDropped) DropTables(tableKept, cellKept);
}

// Drops the table records and the cells not kept; the kept tables' cell ranges follow.
void CTableRecords::DropTables(const std::vector<bool>& tableKept, const std::vector<bool>& cellKept) {
    std::vector<size_t> keptBefore(m_cells.size() + 1, 0);  // new index of an old cell boundary
    std::vector<StoryCell> cells;
    for (size_t c = 0; c < m_cells.size(); ++c) {
        keptBefore[c] = cells.size();
        if (cellKept[c]) cells.push_back(m_cells[c]);
    }
    keptBefore[m_cells.size()] = cells.size();
    std::vector<StoryTable> tables;
    for (size_t t = 0; t < m_tables.size(); ++t) {
        if (!tableKept[t]) continue;
        StoryTable table = m_tables[t];
        table.firstCell = keptBefore[table.firstCell];
        table.endCell = keptBefore[std::min(table.endCell, m_cells.size())];
        tables.push_back(table);
    }
    m_tables = std::move(tables);
    m_cells = std::move(cells);
}

// A block holds a table whole, so a table longer than a block gives up its own cells: its text
// stays as the paragraphs it is made of, and its nested tables stand on their own, to be held to
// the same limit in turn.
void CTableRecords::DissolveTablesLongerThan(size_t limit) {
    bool dissolved = true;
    while (dissolved) {
        dissolved = false;
        std::vector<bool> cellKept(m_cells.size(), true);
        std::vector<bool> tableKept(m_tables.size(), true);
        for (size_t t = 0; t < m_tables.size();) {
            const StoryTable& table = m_tables[t];
            const std::optional<TextSpan> span = TableTextSpan(table, m_cells);
            if (span && span->last > span->first && span->last - span->first >= limit) {
                const auto own = static_cast<ptrdiff_t>(table.OwnCellCount());
                const auto first = cellKept.begin() + static_cast<ptrdiff_t>(table.firstCell);
                std::fill(first, first + own, false);
                tableKept[t] = false;
                dissolved = true;
            }
            const size_t nestEnd = table.endCell;  // its nested tables follow it
            ++t;
            while (t < m_tables.size() && m_tables[t].firstCell < nestEnd) ++t;
        }
        if (dissolved) DropTables(tableKept, cellKept);
    }
    FindCellsLastEnd();
}

void CTableRecords::FindCellsLastEnd() {
    m_cellsLastEnd = 0;
    for (const StoryCell& cell : m_cells) m_cellsLastEnd = std::max(m_cellsLastEnd, cell.end);
}

void CTableRecords::MovePendingEndFor(const CTextRemoval& removal) {
    if (m_pendingTableEnd) {
        if (removal.Contains(*m_pendingTableEnd)) {
            m_pendingTableEnd.reset();  // its paragraph is gone already
        } else {
            *m_pendingTableEnd = removal.PositionAfter(*m_pendingTableEnd);
        }
    }
}

// ---- Cutting a story short

// A table that the cut would divide goes whole: the cut moves before it.
void CTableRecords::MoveCutBeforeDividedTable(size_t& cut) const {
    const size_t limit = cut;
    for (const StoryTable& table : m_tables) {
        const std::optional<TextSpan> span = TableTextSpan(table, m_cells);
        if (span && span->first <= limit && span->last > limit) cut = std::min(cut, span->first - 1);
    }
}

void CTableRecords::CutAt(size_t cut) {
    // Tables and their cells lie in story order; nothing of what stays reaches the cut.
    auto beyond = std::find_if(m_tables.begin(), m_tables.end(), [&](const StoryTable& table) {
        const std::optional<TextSpan> span = TableTextSpan(table, m_cells);
        return span && span->first > cut;
    });
    if (beyond != m_tables.end()) {
        m_cells.resize(beyond->firstCell);
        m_tables.erase(beyond, m_tables.end());
    }
    FindCellsLastEnd();
    if (m_pendingTableEnd && *m_pendingTableEnd > cut) m_pendingTableEnd.reset();
}

// ---- Pieces

// Cuts lie between tables, so a table the piece reaches lies wholly inside it; its cells (and
// those of its nested tables) follow it in the cell list.
void CTableRecords::CopyPieceTo(CTableRecords& piece, const StoryPiece& cut, size_t last, PieceCursor& cursor) const {
    if (cursor.tableSpans.size() != m_tables.size()) {
        cursor.tableSpans.clear();
        for (const StoryTable& table : m_tables) cursor.tableSpans.push_back(TableTextSpan(table, m_cells));
    }
    size_t cellEnd = cursor.cell;
    for (size_t t = cursor.table; t < m_tables.size(); ++t) {
        const StoryTable& table = m_tables[t];
        const std::optional<TextSpan>& span = cursor.tableSpans[t];
        if (span && span->first > last) break;
        if ((span && span->last > last) || table.firstCell < cursor.cell) Fail();
        const size_t tableEnd = std::max(table.endCell, table.firstCell + static_cast<size_t>(table.OwnCellCount()));
        StoryTable copy = table;
        copy.firstCell -= cursor.cell;
        copy.endCell = tableEnd - cursor.cell;
        piece.m_tables.push_back(copy);
        cellEnd = std::max(cellEnd, tableEnd);
        cursor.table = t + 1;
    }
    for (size_t c = cursor.cell; c < cellEnd; ++c) {
        StoryCell cell = m_cells[c];
        cell.start = InPiece(cell.start, cut.base);
        cell.end = InPiece(cell.end, cut.base);
        cell.format = MapFormat(cursor.cellFormats, cell.format, m_cellFormats, piece.m_cellFormats);
        piece.m_cells.push_back(cell);
    }
    cursor.cell = cellEnd;
    piece.FindCellsLastEnd();
}

}  // namespace flt
