/*
 * Keeps the tree of open tables while a story is read, and finishes the whole tree when its
 * outermost table ends. BeginTable goes down one level and EndTable climbs back to the parent;
 * m_root owns the tree and m_current points into it. The depth and the list of ordinals move with
 * them, so that the list holds one entry for each open table.
 */
#include "import/tables/table_nest.h"

#include "core/error.h"
#include "import/tables/table_handover.h"
#include "import/tables/table_layout.h"
#include "import/tables/table_merges.h"
#include "import/tables/table_row_groups.h"
#include "import/tables/table_scan.h"

namespace flt::imp {

CTbl& CTableNest::BeginTable(size_t position, int64_t referenceWidth) {
    // Checked before any member changes, so a table nested too deep leaves the nest as it was.
    if (m_depth >= MAX_TABLE_DEPTH) err::ThrowError(err::ERR_BAD_HOST_DATA);
    if (m_root == nullptr) {
        m_root = std::make_unique<CTbl>(nullptr, referenceWidth);
        m_current = m_root.get();
    } else {
        m_current = &m_current->AddChild(referenceWidth);
    }
    ++m_depth;
    m_ordinals.push_back(++m_tablesBegun);
    m_current->SetFirstPosition(position + 1);
    return *m_current;
}

void CTableNest::EndTable() {
    if (m_current == nullptr) err::ThrowError(err::ERR_GENERIC);
    --m_depth;
    m_ordinals.pop_back();
    // A nested table stays in its parent's children and waits there; it is finished with the
    // outermost one.
    if (m_current->Parent() != nullptr) {
        m_current = m_current->Parent();
        return;
    }
    FinishOutermost();
}

// The steps see the whole tree; text that merges remove comes back through OnTextRemoved.
void CTableNest::FinishOutermost() {
    CTbl& root = *m_root;
    ResolveTableGrid(root);
    ResolveCellFormats(root, m_colors);
    // Needs the resolved formats: the restart cell copies the right border and margin of the last
    // cell it covers.
    MergeHorizontalCells(root, m_builder);
    FinishTableLayout(root, root.ReferenceWidth(), m_firstCellMargin);
    GroupRows(root, m_builder);
    WhitenDarkCells(root, m_builder);
    HandOverTable(root, m_builder);
    // Deletes the tree, so `root` must not be used after this.
    Reset();
}

void CTableNest::Reset() {
    m_root.reset();
    m_current = nullptr;
    m_depth = 0;
    m_ordinals.clear();
}

// A cell starts after the characters before it, so a row whose first cell starts right after
// `length` has no text before the position yet.
TABLE_POSITION CTableNest::PositionAt(size_t length) const {
    TABLE_POSITION where;
    if (m_current == nullptr) return where;
    const CTbl& table = *m_current;
    where.depth = m_depth;
    where.ordinal = m_ordinals.back();
    where.rows = table.Rows().size();
    where.rowOpen = table.IsRowOpen();
    where.cellOpen = table.IsCellOpen();
    if (!table.Rows().empty()) {
        const std::vector<TableCell>& cells = table.Rows().back().cells;
        where.cells = cells.size();
        where.rowStartsHere = where.rowOpen && (cells.empty() || cells.front().start == length + 1);
    }
    // A table with a parent has at least two open ordinals, so the index below cannot run under 0.
    // Row and cell count from 1 here: row index 2 is given as 3.
    if (table.Parent() != nullptr) {
        where.parentOrdinal = m_ordinals[m_ordinals.size() - 2];
        where.parentRow = table.ParentRow() + 1;
        where.parentCell = table.ParentCell() + 1;
    }
    return where;
}

void CTableNest::OnTextRemoved(const CTextRemoval& removal) {
    if (m_root != nullptr) m_root->OnTextRemoved(removal);
}

}  // namespace flt::imp
