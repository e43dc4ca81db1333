#include "import/tables/table_row_groups.h"

#include <memory>
#include <optional>
#include <vector>

#include "import/tables/table_merges.h"

namespace flt::imp {
namespace {

// The text a host table holds is counted in 16 bits, with room for the terminator.
constexpr size_t MAX_GROUP_TEXT = 65534;
// Each mismatch kind (before, after, inside) is fixed once per pass; a few passes settle it.
constexpr size_t MAX_FIX_PASSES = 8;

// A run of cells in one row: a cell and those covered from its left.
struct CRegion {
    size_t first = 0;
    size_t last = 0;

    size_t Span() const { return last - first + 1; }
};

bool IsCoveredFromLeft(const TableCell& cell) { return (cell.hostFlags & CELL_COVERED_FROM_LEFT) != 0; }

bool IsContinuation(const TableCell& cell) {
    return cell.props.verticalMerge == MergeMark::continued && !IsCoveredFromLeft(cell);
}

uint64_t RightOf(const TableCell& cell) { return uint64_t{cell.left} + cell.width; }

CRegion RegionAt(const std::vector<TableCell>& cells, size_t first) {
    CRegion region{first, first};
    while (region.last + 1 < cells.size() && IsCoveredFromLeft(cells[region.last + 1])) ++region.last;
    return region;
}

std::vector<CRegion> ContinuationRegions(const std::vector<TableCell>& cells) {
    std::vector<CRegion> regions;
    for (size_t c = 0; c < cells.size(); ++c) {
        if (IsContinuation(cells[c])) regions.push_back(RegionAt(cells, c));
    }
    return regions;
}

// Where a region lies, which splits around or inside it do not change.
struct CEdges {
    uint32_t left = 0;
    uint64_t right = 0;
};

CEdges EdgesOf(const std::vector<TableCell>& cells, const CRegion& region) {
    return CEdges{cells[region.first].left, RightOf(cells[region.last])};
}

// The run of `cells` with these edges.
std::optional<CRegion> RegionWithEdges(const std::vector<TableCell>& cells, const CEdges& edges) {
    for (size_t c = 0; c < cells.size(); ++c) {
        if (IsCoveredFromLeft(cells[c]) || cells[c].left != edges.left) continue;
        const CRegion found = RegionAt(cells, c);
        if (RightOf(cells[found.last]) == edges.right) return found;
        return std::nullopt;
    }
    return std::nullopt;
}

size_t CellsAfter(const std::vector<TableCell>& cells, const CRegion& region) { return cells.size() - 1 - region.last; }

// The rows of a group being joined, worked on as copies: splits stand only when the whole row
// agrees with the rows above. The rows above are copied only when a split must go through them,
// so that a long merge does not copy its group once for every row.
class CRowJoin {
public:
    CRowJoin(const std::vector<TableRow>& rows, size_t groupFirst, size_t row)
        : m_rows(rows), m_groupFirst(groupFirst), m_row(row), m_lower(rows[row].cells) {}

    bool Align() {
        std::vector<CEdges> regions;
        for (const CRegion& region : ContinuationRegions(m_lower)) regions.push_back(EdgesOf(m_lower, region));
        for (const CEdges& edges : regions) {
            if (!AlignRegion(edges)) return false;
        }
        return Agrees();
    }

    // The rows as the join left them.
    void MoveInto(std::vector<TableRow>& rows) {
        if (m_upper) {
            std::move(m_upper->begin(), m_upper->end(), rows.begin() + static_cast<std::ptrdiff_t>(m_groupFirst));
        }
        rows[m_row].cells = std::move(m_lower);
    }

private:
    const std::vector<TableCell>& Above() const { return m_upper ? m_upper->back().cells : m_rows[m_row - 1].cells; }
    std::vector<TableRow>& Upper() {
        if (!m_upper) {
            m_upper.emplace(m_rows.begin() + static_cast<std::ptrdiff_t>(m_groupFirst),
                            m_rows.begin() + static_cast<std::ptrdiff_t>(m_row));
        }
        return *m_upper;
    }

    // A region without a counterpart above stays a cell of its own; it does not stop the join.
    // Splits move a region along its row: it is found again by its edges after each one.
    bool AlignRegion(const CEdges& edges) {
        for (size_t pass = 0; pass < MAX_FIX_PASSES; ++pass) {
            const std::optional<CRegion> found = RegionWithEdges(m_lower, edges);
            if (!found) return false;
            const CRegion lower = *found;
            const std::optional<CRegion> upper = RegionWithEdges(Above(), edges);
            if (!upper) return true;
            if (upper->first != lower.first) {
                if (!FixBefore(*upper, lower)) return false;
            } else if (CellsAfter(Above(), *upper) != CellsAfter(m_lower, lower)) {
                if (!FixAfter(*upper, lower)) return false;
            } else if (upper->Span() != lower.Span()) {
                if (!FixInside(*upper, lower)) return false;
            } else {
                return true;
            }
        }
        return false;
    }

    bool FixBefore(const CRegion& upper, const CRegion& lower) {
        if (lower.first < upper.first) {
            return lower.first != 0 && SplitCell(m_lower, lower.first - 1, upper.first - lower.first);
        }
        return upper.first != 0 && SplitInGroup(upper.first - 1, lower.first - upper.first);
    }

    bool FixAfter(const CRegion& upper, const CRegion& lower) {
        const size_t above = CellsAfter(Above(), upper);
        const size_t below = CellsAfter(m_lower, lower);
        if (below < above) return below != 0 && SplitCell(m_lower, lower.last + 1, above - below);
        return above != 0 && SplitInGroup(upper.last + 1, below - above);
    }

    bool FixInside(const CRegion& upper, const CRegion& lower) {
        if (lower.Span() < upper.Span()) return SplitCell(m_lower, lower.last, upper.Span() - lower.Span());
        return SplitInGroup(upper.last, lower.Span() - upper.Span());
    }

    // The rows of a group keep one count of cells: a split above goes through all of them.
    // A row too narrow to split leaves the group in pieces: the whole join is given up.
    bool SplitInGroup(size_t index, size_t pieces) {
        for (TableRow& row : Upper()) {
            if (!SplitCell(row.cells, index, pieces)) return false;
        }
        return true;
    }

    // Every region with a counterpart above stands at its index with its span, and the rows
    // have as many cells; at least one region joins.
    bool Agrees() {
        if (Above().size() != m_lower.size()) return false;
        bool joins = false;
        for (const CRegion& lower : ContinuationRegions(m_lower)) {
            const std::optional<CRegion> upper = RegionWithEdges(Above(), EdgesOf(m_lower, lower));
            if (!upper) continue;
            if (upper->first != lower.first || upper->last != lower.last) return false;
            joins = true;
        }
        return joins;
    }

    const std::vector<TableRow>& m_rows;
    size_t m_groupFirst = 0;
    size_t m_row = 0;
    std::optional<std::vector<TableRow>> m_upper;
    std::vector<TableCell> m_lower;
};

// The row where the merge that reaches (row, column) started: up through the joined rows. A
// covered cell keeps the answer, so that a long merge is not walked up again for every row.
size_t MergeStartRow(const std::vector<TableRow>& rows, size_t row, size_t column) {
    const TableCell& cell = rows[row].cells[column];
    const bool covered = row > 0 && rows[row].joinedAbove && (cell.hostFlags & CELL_COVERED_FROM_ABOVE) != 0;
    return covered ? cell.mergeStartRow : row;
}

TableCell& MergeStart(std::vector<TableRow>& rows, size_t row, size_t column) {
    return rows[MergeStartRow(rows, row, column)].cells[column];
}

// The regions that line up with the row above are covered from above: their text goes and the
// cell where the merge started takes their bottom. Those that do not only lose their top.
void JoinRow(std::vector<TableRow>& rows, size_t r, CCoveredCells& covered) {
    rows[r].joinedAbove = true;
    std::vector<TableCell>& above = rows[r - 1].cells;
    for (const CRegion& region : ContinuationRegions(rows[r].cells)) {
        if (!RegionWithEdges(above, EdgesOf(rows[r].cells, region))) {
            for (size_t c = region.first; c <= region.last; ++c)
                ClearBorderSide(rows[r].cells[c].format, TableSide::top);
            continue;
        }
        for (size_t c = region.first; c <= region.last; ++c) {
            TableCell& cell = rows[r].cells[c];
            cell.hostFlags |= CELL_COVERED_FROM_ABOVE;
            cell.mergeStartRow = MergeStartRow(rows, r - 1, c);
            covered.Cover(cell);
            CopyBorderSide(MergeStart(rows, r - 1, c).format, cell.format, TableSide::bottom, true);
        }
    }
}

// Cells that stay apart look joined: the continuation loses its top, the cells above and the
// cell where their merge started lose their bottom.
void HideSharedBorders(std::vector<TableRow>& rows, size_t r) {
    std::vector<TableCell>& lower = rows[r].cells;
    for (const CRegion& region : ContinuationRegions(lower)) {
        for (size_t c = region.first; c <= region.last; ++c) ClearBorderSide(lower[c].format, TableSide::top);
        const std::optional<CRegion> upper = RegionWithEdges(rows[r - 1].cells, EdgesOf(lower, region));
        if (!upper) continue;
        for (size_t c = upper->first; c <= upper->last; ++c) {
            ClearBorderSide(rows[r - 1].cells[c].format, TableSide::bottom);
            ClearBorderSide(MergeStart(rows, r - 1, c).format, TableSide::bottom);
        }
    }
}

// The text from the group's first cell to the end of `last`, when the row joined it, less the
// text of the group's covered cells, which is still in the story until the pass ends.
size_t GroupText(const std::vector<TableRow>& rows, size_t groupFirst, size_t last, size_t covered) {
    const size_t first = rows[groupFirst].cells.front().start;
    const size_t end = rows[last].cells.back().end;
    const size_t span = end + 1 > first ? end + 1 - first : 0;
    return span > covered ? span - covered : 0;
}

bool HasNoText(const TableRow& row) {
    for (const TableCell& cell : row.cells) {
        if (!cell.IsEmpty()) return false;
    }
    return true;
}

// A joined row whose cells all continue merges holds nothing of its own: the host table goes
// on without it. Child tables of later rows move up with their rows.
void DropEmptyJoinedRows(CTbl& table) {
    std::vector<TableRow>& rows = table.Rows();
    for (size_t r = rows.size(); r-- > 1;) {
        if (!rows[r].joinedAbove || !HasNoText(rows[r])) continue;
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(r));
        for (const std::unique_ptr<CTbl>& child : table.Children()) {
            if (child->ParentRow() > r) child->SetParentRow(child->ParentRow() - 1);
        }
    }
}

}  // namespace

bool SplitCell(std::vector<TableCell>& cells, size_t index, size_t pieces) {
    TableCell& cell = cells[index];
    if (pieces == 0 || cell.width <= pieces) return false;
    const uint32_t share = cell.width / static_cast<uint32_t>(pieces + 1);
    const uint32_t total = cell.width;
    const bool followed = (cell.hostFlags & CELL_FOLLOWED_BY_COVERED) != 0;
    TableCell piece = cell;
    piece.start = cell.end + 1;
    piece.props.gridSpan = 1;
    piece.covered = true;
    piece.hostFlags = static_cast<uint16_t>(CELL_COVERED_FROM_LEFT | (cell.hostFlags & CELL_COVERED_FROM_ABOVE));
    ClearBorderSide(piece.format, TableSide::left);
    ClearBorderSide(cell.format, TableSide::right);
    cell.width = share;
    cell.hostFlags |= CELL_FOLLOWED_BY_COVERED;
    std::vector<TableCell> inserted(pieces, piece);
    for (size_t i = 0; i < pieces; ++i) {
        TableCell& p = inserted[i];
        p.left = cell.left + share * static_cast<uint32_t>(i + 1);
        const bool last = i + 1 == pieces;
        p.width = last ? total - share * static_cast<uint32_t>(pieces) : share;
        if (!last || followed) p.hostFlags |= CELL_FOLLOWED_BY_COVERED;
        if (!last) ClearBorderSide(p.format, TableSide::right);
    }
    cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(index + 1), inserted.begin(), inserted.end());
    return true;
}

void GroupRows(CTbl& table, CStoryBuilder& builder) {
    if (table.HasVerticalMerges()) {
        std::vector<TableRow>& rows = table.Rows();
        CCoveredCells covered;
        size_t groupFirst = 0;
        size_t coveredBeforeGroup = 0;
        for (size_t r = 1; r < rows.size(); ++r) {
            if (ContinuationRegions(rows[r].cells).empty()) {
                groupFirst = r;
                coveredBeforeGroup = covered.Characters();
                continue;
            }
            CRowJoin join(rows, groupFirst, r);
            const size_t text = GroupText(rows, groupFirst, r, covered.Characters() - coveredBeforeGroup);
            if (text <= MAX_GROUP_TEXT && join.Align()) {
                join.MoveInto(rows);
                JoinRow(rows, r, covered);
            } else {
                HideSharedBorders(rows, r);
                groupFirst = r;
                coveredBeforeGroup = covered.Characters();
            }
        }
        covered.RemoveText(builder);
        DropEmptyJoinedRows(table);
    }
    for (const std::unique_ptr<CTbl>& child : table.Children()) GroupRows(*child, builder);
}

}  // namespace flt::imp
