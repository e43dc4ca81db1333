// The model of one w:tbl while it is read: its grid, its rows and cells with their text ranges
// and properties, and the tables nested in its cells. The layout, the merges and the hand-over
// (table_layout, table_merges, table_handover) turn it into host tables once the outermost
// table ends.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/vocab/value_lists.h"
#include "hostdoc/format/host_records.h"
#include "hostdoc/story/text_removal.h"
#include "import/formatting/format_records.h"

namespace flt::imp {

// A w:tblW, w:tcW, w:wBefore: a width of some kind. A value that cannot stand is `auto`.
struct FI_MEASURE {
    vocab::TblWidth type = vocab::TblWidth::auto_;
    int32_t value = 0;

    // Twips against `reference` (the width that 100% is); 0 for `auto`.
    int64_t Twips(int64_t reference) const;
};
// Bad kinds, `nil`, and widths of 0 or less become `auto`.
FI_MEASURE NormalizeMeasure(FI_MEASURE measure);

// The sides of a table's or cell's border set, in the order of the host format where it has them.
enum class TableSide : uint8_t { left, top, right, bottom, insideH, insideV };
inline constexpr size_t TABLE_SIDE_COUNT = 6;
inline constexpr size_t CELL_SIDE_COUNT = 4;

struct FI_TABLE_BORDERS {
    std::array<std::optional<FI_BORDER>, TABLE_SIDE_COUNT> sides{};

    std::optional<FI_BORDER>& operator[](TableSide side) { return sides[static_cast<size_t>(side)]; }
    const std::optional<FI_BORDER>& operator[](TableSide side) const { return sides[static_cast<size_t>(side)]; }
    // The sides the other set names replace these.
    void MergeFrom(const FI_TABLE_BORDERS& other);
};

// Cell margins in twips, left, top, right, bottom; a side not given stays empty.
using FI_CELL_MARGINS = std::array<std::optional<int32_t>, CELL_SIDE_COUNT>;

// w:tblLook when a table gives none: first row, first column, no column bands.
inline constexpr uint32_t DEFAULT_TABLE_LOOK = 0x04A0;

struct FI_TABLE_PROPS {
    FI_MEASURE width;
    // Unset: at the leading side, without indent. A table style or its conditions may set them.
    std::optional<int32_t> indent;
    std::optional<vocab::JcTable> justification;
    std::optional<bool> rightToLeft;  // w:bidiVisual; unset is left to right
    FI_TABLE_BORDERS borders;
    FI_CELL_MARGINS cellMargins{};
    // The table style, 1-based in the style list (0 = none), and the borders it gives the
    // sides that the table's own borders leave unset.
    uint32_t style = 0;
    FI_TABLE_BORDERS styleBorders;
    std::optional<uint32_t> look;  // TABLE_LOOK_* bits; unset is DEFAULT_TABLE_LOOK
    uint32_t rowBandSize = 0;      // rows in a band, 0 = no row bands
    uint32_t columnBandSize = 0;
};

struct FI_ROW_PROPS {
    std::optional<uint32_t> look;  // w:tblPrEx over the table's
    std::optional<vocab::JcTable> justification;
    std::optional<int32_t> indent;
    FI_TABLE_BORDERS borders;  // w:tblPrEx over the table's
    FI_CELL_MARGINS cellMargins{};
    FI_MEASURE widthBefore;
    uint32_t gridBefore = 0;
    int32_t height = 0;  // positive: at least; negative: exact
    bool cantSplit = false;
    bool header = false;
};

enum class MergeMark : uint8_t { none, restart, continued };

struct FI_CELL_PROPS {
    FI_MEASURE width;
    FI_TABLE_BORDERS borders;
    FI_CELL_MARGINS margins{};
    FI_SHADING shading;
    uint32_t gridSpan = 1;
    vocab::VerticalJc verticalAlign = vocab::VerticalJc::top;
    MergeMark horizontalMerge = MergeMark::none;
    MergeMark verticalMerge = MergeMark::none;
};

// One w:tc: its text [start, end] (empty when end < start), where it lies on the grid, and,
// once resolved, in twips, with its host format.
struct TableCell {
    size_t start = 0;
    size_t end = 0;
    FI_CELL_PROPS props;
    uint32_t firstColumn = 0;  // grid columns [firstColumn, endColumn)
    uint32_t endColumn = 0;
    uint32_t left = 0;  // twips from the table's left edge
    uint32_t width = 0;
    FH_CELL_FORMAT format{};
    uint16_t hostFlags = 0;   // CellFlag bits
    bool covered = false;     // merged into a neighbour: its text went
    uint32_t conditions = 0;  // CNF_* bits of the table style's conditions it takes
    bool darkBackground = false;
    // Covered from above: the row whose cell the merge started in.
    size_t mergeStartRow = 0;

    bool IsEmpty() const { return end < start; }
};

struct TableRow {
    std::vector<TableCell> cells;
    FI_ROW_PROPS props;
    int32_t hostIndent = 0;    // twips; where the row's first cell starts
    bool joinedAbove = false;  // one host table with the row above
};

class CTbl {
public:
    // `referenceWidth` is what a percentage is of: the text width the table stands in.
    CTbl(CTbl* parent, int64_t referenceWidth) : m_parent(parent), m_referenceWidth(referenceWidth) {}

    CTbl* Parent() const { return m_parent; }
    // The cell of the parent that holds this table.
    size_t ParentRow() const { return m_parentRow; }
    size_t ParentCell() const { return m_parentCell; }
    void SetParentRow(size_t row) { m_parentRow = row; }
    CTbl& AddChild(int64_t referenceWidth);
    std::vector<std::unique_ptr<CTbl>>& Children() { return m_children; }
    const std::vector<std::unique_ptr<CTbl>>& Children() const { return m_children; }

    FI_TABLE_PROPS& Props() { return m_props; }
    const FI_TABLE_PROPS& Props() const { return m_props; }
    int64_t ReferenceWidth() const { return m_referenceWidth; }

    // --- The grid: column widths in twips.
    std::vector<int64_t>& Grid() { return m_grid; }
    const std::vector<int64_t>& Grid() const { return m_grid; }
    void AddGridColumn(int64_t width) { m_grid.push_back(width); }
    // The table's width in twips, 0 while it has none: it caps the grid.
    int64_t WidthTwips() const { return m_widthTwips; }
    void SetWidthTwips(int64_t width) { m_widthTwips = width; }

    // --- Rows and cells, as the elements come. Positions are the story's text length.
    void BeginRow(const FI_ROW_PROPS& props);
    TableCell& BeginCell(size_t position, const FI_CELL_PROPS& props);
    void EndCell(size_t position);
    bool IsCellOpen() const { return m_cellOpen; }
    bool IsRowOpen() const { return !m_rows.empty() && m_rowOpen; }
    void EndRow() { m_rowOpen = false; }
    std::vector<TableRow>& Rows() { return m_rows; }
    const std::vector<TableRow>& Rows() const { return m_rows; }
    TableRow& CurrentRow() { return m_rows.back(); }

    void SetFirstPosition(size_t position) { m_firstPosition = position; }
    bool HasHorizontalMerges() const { return m_hasHorizontalMerges; }
    bool HasVerticalMerges() const { return m_hasVerticalMerges; }

    // The removal's story text went: every position behind it moves back, cells inside a range
    // become empty and nested tables inside one go.
    void OnTextRemoved(const CTextRemoval& removal);

private:
    bool MoveRowForRemoval(size_t r, const CTextRemoval& removal);
    const TableCell* LastCell() const;
    bool LiesInside(const CTextRemoval& removal) const;
    bool LiesBefore(size_t position) const;

    CTbl* m_parent = nullptr;
    size_t m_parentRow = 0;
    size_t m_parentCell = 0;
    int64_t m_referenceWidth = 0;
    std::vector<std::unique_ptr<CTbl>> m_children;
    FI_TABLE_PROPS m_props;
    std::vector<int64_t> m_grid;
    int64_t m_widthTwips = 0;
    std::vector<TableRow> m_rows;
    size_t m_firstPosition = 0;
    bool m_rowOpen = false;
    bool m_cellOpen = false;
    bool m_hasHorizontalMerges = false;
    bool m_hasVerticalMerges = false;
};

}  // namespace flt::imp
