// The tables of a story in host terms: their records in story order, the cells that follow each
// table (nested tables' cells included), the pool of cell formats, and the one-character
// paragraph that the table reader drops when its cell closes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hostdoc/format/host_records.h"
#include "hostdoc/story/format_pool.h"
#include "hostdoc/story/story_records.h"
#include "hostdoc/story/text_removal.h"

namespace flt {

struct StoryPiece;
struct PieceCursor;

class CTableRecords {
public:
    void Reserve(size_t tables, size_t cellFormats);
    void Clear();

    // 0 rows: ignored, 0. Otherwise the table's number (1-based); its cells follow.
    size_t AddTable(uint32_t rows, uint32_t cellsPerRow, bool multiRow);
    void AppendCell(const StoryCell& cell);
    // The table's cell range ends here, its nested tables' cells included; number 0 is ignored.
    void CloseTable(size_t number);
    std::span<const StoryTable> Tables() const noexcept { return m_tables; }
    std::span<const StoryCell> Cells() const noexcept { return m_cells; }
    std::optional<size_t> PendingTableEnd() const noexcept { return m_pendingTableEnd; }
    void SetPendingTableEnd(std::optional<size_t> position) noexcept { m_pendingTableEnd = position; }

    uint32_t FindOrAddCellFormat(const FH_CELL_FORMAT& format, PoolLookup lookup);
    const CCellFormatPool& CellFormats() const noexcept { return m_cellFormats; }
    // Drops the formats no cell uses and numbers the rest 1, 2, ... in pool order.
    void CompactCellFormats();

    // Cells follow removed text; a table whose own cells all lie inside one range goes.
    void RemoveCellsIn(const CTextRemoval& removal);
    void MovePendingEndFor(const CTextRemoval& removal);
    void MoveCutBeforeDividedTable(size_t& cut) const;
    // A table whose text is longer than `limit` gives up its own cells; its nested tables stand
    // on their own.
    void DissolveTablesLongerThan(size_t limit);
    // What lies beyond `cut` goes.
    void CutAt(size_t cut);
    // Copies the tables the piece `cut`, whose last character is `last`, holds into `piece`.
    void CopyPieceTo(CTableRecords& piece, const StoryPiece& cut, size_t last, PieceCursor& cursor) const;

private:
    void RemoveTablesWithin(const CTextRemoval& removal);
    void DropTables(const std::vector<bool>& tableKept, const std::vector<bool>& cellKept);
    void FindCellsLastEnd();

    std::vector<StoryTable> m_tables;
    std::vector<StoryCell> m_cells;
    CCellFormatPool m_cellFormats;
    std::optional<size_t> m_pendingTableEnd;
    size_t m_cellsLastEnd = 0;  // no cell reaches beyond: most removals need not visit cells
};

}  // namespace flt
