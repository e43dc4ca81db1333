#include "import/tables/table_model.h"

#include <algorithm>
#include <ranges>

#include "core/values/integers.h"
#include "core/values/narrow.h"
#include "hostdoc/story/story_records.h"

namespace flt::imp {
namespace {

constexpr int64_t PERCENT_UNITS = 5000;  // w:w of a `pct` width is in fiftieths of a percent

}  // namespace

int64_t FI_MEASURE::Twips(int64_t reference) const {
    switch (type) {
    case vocab::TblWidth::dxa: return value;
    case vocab::TblWidth::pct: {
        if (reference <= 0) return 0;
        // A percentage of a width that percentages made can pass 64 bits: scaled, not wrapped.
        int64_t product = 0;
        if (__builtin_mul_overflow(int64_t{value}, reference, &product))
            return MulDiv64(value, reference, PERCENT_UNITS);
        return AddClamped(product, PERCENT_UNITS / 2) / PERCENT_UNITS;
    }
    default: return 0;
    }
}

FI_MEASURE NormalizeMeasure(FI_MEASURE measure) {
    const bool sized = measure.type == vocab::TblWidth::dxa || measure.type == vocab::TblWidth::pct;
    if (!sized || measure.value <= 0) return FI_MEASURE{};
    return measure;
}

void FI_TABLE_BORDERS::MergeFrom(const FI_TABLE_BORDERS& other) {
    for (size_t i = 0; i < TABLE_SIDE_COUNT; ++i) {
        if (other.sides[i]) sides[i] = other.sides[i];
    }
}

CTbl& CTbl::AddChild(int64_t referenceWidth) {
    auto child = std::make_unique<CTbl>(this, referenceWidth);
    child->m_parentRow = m_rows.empty() ? 0 : m_rows.size() - 1;
    child->m_parentCell = m_rows.empty() || m_rows.back().cells.empty() ? 0 : m_rows.back().cells.size() - 1;
    m_children.push_back(std::move(child));
    return *m_children.back();
}

void CTbl::BeginRow(const FI_ROW_PROPS& props) {
    m_rows.push_back(TableRow{});
    m_rows.back().props = props;
    m_rowOpen = true;
}

TableCell& CTbl::BeginCell(size_t position, const FI_CELL_PROPS& props) {
    TableCell& cell = m_rows.back().cells.emplace_back();
    cell.start = position + 1;
    cell.end = position;
    cell.props = props;
    m_cellOpen = true;
    return cell;
}

// The cell's properties are known once it ends.
void CTbl::EndCell(size_t position) {
    TableCell& cell = m_rows.back().cells.back();
    cell.end = position;
    m_hasHorizontalMerges = m_hasHorizontalMerges || cell.props.horizontalMerge != MergeMark::none;
    m_hasVerticalMerges = m_hasVerticalMerges || cell.props.verticalMerge == MergeMark::continued;
    m_cellOpen = false;
}

// Cells and nested tables lie in story order, so the walk goes back from the last row and the
// last child and ends at the first one that lies before the removal: the paragraph mark removed
// after each nested table moves only what stands behind it.
void CTbl::OnTextRemoved(const CTextRemoval& removal) {
    m_firstPosition = removal.FirstPositionAfter(m_firstPosition);
    for (size_t r = m_rows.size(); r-- > 0;) {
        if (!MoveRowForRemoval(r, removal)) break;
    }
    const auto behind = std::find_if(m_children.rbegin(), m_children.rend(), [&](const std::unique_ptr<CTbl>& child) {
                            return child->LiesBefore(removal.FirstRemoved());
                        }).base();
    m_children.erase(std::remove_if(behind, m_children.end(),
                                    [&](const std::unique_ptr<CTbl>& child) { return child->LiesInside(removal); }),
                     m_children.end());
    for (auto it = behind; it != m_children.end(); ++it) (*it)->OnTextRemoved(removal);
}

// An open cell has no end yet: it starts where it started, or after the removal. False when the
// whole row lies before the removal.
bool CTbl::MoveRowForRemoval(size_t r, const CTextRemoval& removal) {
    const size_t first = removal.FirstRemoved();
    std::vector<TableCell>& cells = m_rows[r].cells;
    const bool openRow = m_cellOpen && r + 1 == m_rows.size();
    if (!openRow && !cells.empty() && cells.back().end < first) return false;
    for (size_t c = 0; c < cells.size(); ++c) {
        TableCell& cell = cells[c];
        if (openRow && c + 1 == cells.size()) {
            cell.start = removal.FirstPositionAfter(cell.start);
            cell.end = cell.start - 1;
            continue;
        }
        if (cell.end < first) continue;
        const bool inside = removal.Covers(cell.start, cell.end);
        cell.start = removal.FirstPositionAfter(cell.start);
        cell.end = inside ? cell.start - 1 : removal.PositionAfter(cell.end);
    }
    return true;
}

const TableCell* CTbl::LastCell() const {
    for (const TableRow& row : std::ranges::reverse_view(m_rows)) {
        if (!row.cells.empty()) return &row.cells.back();
    }
    return nullptr;
}

// Complete, with cells, and all of it inside one removed range.
bool CTbl::LiesInside(const CTextRemoval& removal) const {
    const TableCell* last = LastCell();
    return last != nullptr && !m_cellOpen && !m_rowOpen && removal.Covers(m_firstPosition, last->end);
}

bool CTbl::LiesBefore(size_t position) const {
    const TableCell* last = LastCell();
    return last != nullptr && !m_cellOpen && !m_rowOpen && m_firstPosition < position && last->end < position;
}

}  // namespace flt::imp
