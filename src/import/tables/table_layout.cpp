#include "import/tables/table_layout.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "core/error.h"
#include "core/values/integers.h"
#include "core/values/narrow.h"
#include "hostdoc/format/host_records.h"
#include "import/formatting/host_values.h"

namespace flt::imp {
namespace {

// Columns a cell adds beyond the grid when it names no width of its own.
constexpr int64_t DEFAULT_ADDED_COLUMN = 283;
// A cell reaches at most this many columns beyond the grid, however far its span goes.
constexpr uint64_t MAX_COLUMNS_BEYOND_GRID = 63;
constexpr int64_t MIN_CELL_WIDTH = 1;         // twips
constexpr int32_t DEFAULT_SIDE_MARGIN = 108;  // twips, left and right, when nothing is set
constexpr int64_t MIN_SCALED_ROOM = 2;        // twips a nested table is still scaled into

// Luminance as 0.299 R + 0.587 G + 0.114 B scaled by 0x01010101: its top byte is the grey level.
constexpr uint32_t LUMA_RED = 5036060;
constexpr uint32_t LUMA_GREEN = 9886846;
constexpr uint32_t LUMA_BLUE = 1920103;
constexpr uint32_t LUMA_TOP_BYTE = 0xFF000000;
constexpr uint32_t DARK_LUMA_LIMIT = 0x3C000000;
constexpr uint32_t COLOR_TYPE_BYTE = 0xFF000000;
constexpr unsigned GREEN_SHIFT = 8;
constexpr unsigned BLUE_SHIFT = 16;
constexpr uint32_t CHANNEL = 0xFF;

constexpr size_t SideIndex(TableSide side) { return static_cast<size_t>(side); }

// value * numerator / denominator, truncated, for a positive denominator; a product beyond 64
// bits, as outside widths can make, is scaled in extended precision instead of wrapping.
int64_t ScaleTruncated(int64_t value, int64_t numerator, int64_t denominator) {
    int64_t product = 0;
    if (!__builtin_mul_overflow(value, numerator, &product)) return product / denominator;
    return MulDiv64(value, numerator, denominator);
}

int64_t GridWidth(const CTbl& table) { return std::accumulate(table.Grid().begin(), table.Grid().end(), int64_t{0}); }

// Every column in proportion, the rounding left to the last, so that the grid is `width` wide.
void ScaleGrid(CTbl& table, int64_t total, int64_t width) {
    std::vector<int64_t>& grid = table.Grid();
    int64_t scaled = 0;
    for (int64_t& column : grid) {
        column = ScaleTruncated(column, width, total);
        scaled += column;
    }
    grid.back() += width - scaled;
}

// After the grid grew to `total`: a table width smaller than the grid scales the grid down to
// it. The grid's width after.
int64_t CapGridToTableWidth(CTbl& table, int64_t total) {
    const int64_t cap = table.WidthTwips();
    if (cap <= 0 || total <= cap || table.Grid().empty()) return total;
    ScaleGrid(table, total, cap);
    return cap;
}

void CapGridToTableWidth(CTbl& table) {
    if (table.WidthTwips() > 0) CapGridToTableWidth(table, GridWidth(table));
}

// An outermost table is as wide as its own width says, however narrow the grid it gives (a
// percentage of the text width over a grid written for another page, say).
void SpreadGridToTableWidth(CTbl& table) {
    const int64_t total = GridWidth(table);
    const int64_t width = table.WidthTwips();
    if (table.Parent() != nullptr || width <= 0 || total <= 0 || total >= width) return;
    ScaleGrid(table, total, width);
}

// A table written without a grid: the columns that no cell gives a width share what the others
// leave of the table's width, or of the width it stands in, instead of the narrow default that a
// cell running past a grid adds.
void ShareOutUnsizedColumns(CTbl& table) {
    std::vector<int64_t>& grid = table.Grid();
    std::vector<bool> sized(grid.size(), false);
    for (const TableRow& row : table.Rows()) {
        for (const TableCell& cell : row.cells) {
            if (cell.props.width.type == vocab::TblWidth::auto_) continue;
            for (uint32_t c = cell.firstColumn; c < cell.endColumn && c < sized.size(); ++c) sized[c] = true;
        }
    }
    const int64_t target = table.WidthTwips() > 0 ? table.WidthTwips() : table.ReferenceWidth();
    int64_t room = target;
    int64_t unsized = 0;
    for (size_t c = 0; c < grid.size(); ++c) {
        if (sized[c]) {
            room -= grid[c];
        } else {
            ++unsized;
        }
    }
    if (unsized == 0 || room <= unsized * DEFAULT_ADDED_COLUMN) return;
    int64_t shared = 0;
    size_t last = 0;
    for (size_t c = 0; c < grid.size(); ++c) {
        if (sized[c]) continue;
        grid[c] = room / unsized;
        shared += grid[c];
        last = c;
    }
    grid[last] += room - shared;
}

// Where the row's cells start: gridBefore columns are left free, unless there are not that many.
uint32_t ResolveRowStart(CTbl& table, TableRow& row) {
    const size_t columns = table.Grid().size();
    if (row.props.gridBefore > columns) return 0;
    const uint32_t before = row.props.gridBefore;
    if (before == 0) return 0;
    const int64_t wanted = row.props.widthBefore.Twips(table.ReferenceWidth());
    const int64_t have = std::accumulate(table.Grid().begin(), table.Grid().begin() + before, int64_t{0});
    if (wanted > have) {
        table.Grid()[before - 1] += wanted - have;
        CapGridToTableWidth(table);
    }
    return before;
}

int64_t PreferredTwips(const CTbl& table, const TableCell& cell) {
    const int64_t reference = table.WidthTwips() != 0 ? table.WidthTwips() : table.ReferenceWidth();
    return cell.props.width.Twips(reference);
}

// Columns a cell needs beyond the grid: an even share of its width when it starts at the grid's
// end, else a default width each.
void AppendMissingColumns(CTbl& table, const TableCell& cell) {
    const size_t columns = table.Grid().size();
    if (cell.endColumn <= columns) return;
    const size_t missing = cell.endColumn - columns;
    const int64_t preferred = PreferredTwips(table, cell);
    const bool share = cell.firstColumn == columns && preferred > 0;
    const int64_t width = share ? preferred / static_cast<int64_t>(missing) : DEFAULT_ADDED_COLUMN;
    for (size_t i = 0; i < missing; ++i) table.AddGridColumn(width);
    CapGridToTableWidth(table);
}

void PlaceRowOnGrid(CTbl& table, TableRow& row, bool wholeGridFirst) {
    uint64_t column = ResolveRowStart(table, row);
    for (size_t c = 0; c < row.cells.size(); ++c) {
        TableCell& cell = row.cells[c];
        const uint64_t limit = std::max<uint64_t>(table.Grid().size(), column) + MAX_COLUMNS_BEYOND_GRID;
        uint64_t end = std::min<uint64_t>(column + cell.props.gridSpan, limit);
        if (c == 0 && wholeGridFirst) end = std::max<uint64_t>(end, table.Grid().size());
        cell.firstColumn = static_cast<uint32_t>(column);
        cell.endColumn = static_cast<uint32_t>(end);
        AppendMissingColumns(table, cell);
        column = end;
    }
}

// A cell wider than the columns it spans widens its last column; a horizontal merge counts as
// one cell with the cells that continue it. A table width narrower than the grid scales it down
// whether or not a cell widened it.
void FitGridToRow(CTbl& table, const TableRow& row) {
    // The grid's width is kept as the cells widen it, so that a wide row costs no sum per cell.
    int64_t total = GridWidth(table);
    for (size_t c = 0; c < row.cells.size(); ++c) {
        const TableCell& cell = row.cells[c];
        size_t last = c;
        if (cell.props.horizontalMerge == MergeMark::restart) {
            while (last + 1 < row.cells.size() && row.cells[last + 1].props.horizontalMerge == MergeMark::continued) {
                ++last;
            }
        }
        const uint32_t endColumn = row.cells[last].endColumn;
        if (endColumn > cell.firstColumn && endColumn <= table.Grid().size()) {
            const int64_t preferred = PreferredTwips(table, cell);
            const int64_t have =
                std::accumulate(table.Grid().begin() + cell.firstColumn, table.Grid().begin() + endColumn, int64_t{0});
            if (preferred > have) {
                table.Grid()[endColumn - 1] += preferred - have;
                total += preferred - have;
            }
        }
        total = CapGridToTableWidth(table, total);
        c = last;
    }
}

// The first row keeps no vertical continue, the first cell no horizontal continue, the last no
// horizontal restart.
void CleanMergeMarks(CTbl& table) {
    for (size_t r = 0; r < table.Rows().size(); ++r) {
        std::vector<TableCell>& cells = table.Rows()[r].cells;
        if (cells.empty()) continue;
        for (TableCell& cell : cells) {
            if (r == 0 && cell.props.verticalMerge == MergeMark::continued) cell.props.verticalMerge = MergeMark::none;
        }
        if (cells.front().props.horizontalMerge == MergeMark::continued)
            cells.front().props.horizontalMerge = MergeMark::none;
        if (cells.back().props.horizontalMerge == MergeMark::restart)
            cells.back().props.horizontalMerge = MergeMark::none;
    }
}

// --- Formats.

struct CSideContext {
    const CTbl& table;
    const TableRow& row;
    bool firstRow;
    bool lastRow;
    bool firstCell;
    bool lastCell;
};

bool IsOuter(TableSide side, const CSideContext& at) {
    switch (side) {
    case TableSide::left: return at.firstCell;
    case TableSide::right: return at.lastCell;
    case TableSide::top: return at.firstRow;
    case TableSide::bottom: return at.lastRow;
    default: return true;
    }
}

TableSide InsideOf(TableSide side) {
    return side == TableSide::left || side == TableSide::right ? TableSide::insideV : TableSide::insideH;
}

// The cell's own side unless it is `none`; else the row's (the table's under w:tblPrEx) outer
// side or inside line. `nil` shows nothing.
FI_BORDER ResolveSide(const TableCell& cell, TableSide side, const CSideContext& at) {
    const std::optional<FI_BORDER>& own = cell.props.borders[side];
    if (own && own->style != vocab::Border::none) return *own;
    const TableSide from = IsOuter(side, at) ? side : InsideOf(side);
    const std::optional<FI_BORDER>& shared = at.row.props.borders[from];
    return shared ? *shared : FI_BORDER{};
}

int32_t MarginOf(const TableCell& cell, const TableRow& row, const CTbl& table, size_t side) {
    if (cell.props.margins[side]) return *cell.props.margins[side];
    if (row.props.cellMargins[side]) return *row.props.cellMargins[side];
    if (table.Props().cellMargins[side]) return *table.Props().cellMargins[side];
    const bool horizontal = side == SideIndex(TableSide::left) || side == SideIndex(TableSide::right);
    return horizontal ? DEFAULT_SIDE_MARGIN : 0;
}

CellAlign HostAlignment(vocab::VerticalJc align) {
    switch (align) {
    case vocab::VerticalJc::bottom: return CELL_ALIGN_BOTTOM;
    case vocab::VerticalJc::center: return CELL_ALIGN_CENTER;
    default: return CELL_ALIGN_TOP;
    }
}

FH_CELL_FORMAT CellFormatTemplate() {
    FH_CELL_FORMAT format{};
    format.shading = HOST_COLOR_NO_BACKGROUND;
    std::fill(std::begin(format.borderColor), std::end(format.borderColor), HOST_COLOR_AUTOMATIC);
    return format;
}

void ResolveCellFormat(TableCell& cell, const CSideContext& at, const COLOR_CONTEXT& colors) {
    FH_CELL_FORMAT format = CellFormatTemplate();
    for (size_t s = 0; s < CELL_SIDE_COUNT; ++s) {
        const FI_BORDER border = ResolveSide(cell, static_cast<TableSide>(s), at);
        const int32_t width = border.IsNone() ? 0 : BorderWidthTwips(border, BorderArt::lineOnly);
        format.borderWidth[s] = NarrowClamped<int16_t>(width);
        const Colorref color = ThemeColorOr(colors.theme, border.themeColor, border.color);
        if (width != 0 && color != COLOR_AUTO) format.borderColor[s] = color;
        int64_t margin = MarginOf(cell, at.row, at.table, s);
        const bool horizontal = s == SideIndex(TableSide::left) || s == SideIndex(TableSide::right);
        if (horizontal) margin = std::max<int64_t>(margin - width, 0);
        format.margin[s] = NarrowClamped<int16_t>(margin);
    }
    format.shading = ResolveShadingColor(WithThemeColors(cell.props.shading, colors.theme), HOST_COLOR_NO_BACKGROUND,
                                         colors.windowText);
    cell.darkBackground = IsDarkBackground(format.shading);
    format.verticalAlign = HostAlignment(cell.props.verticalAlign);
    if (at.row.props.cantSplit) format.rowOptions |= ROW_CANT_SPLIT;
    if (at.row.props.header) format.rowOptions |= ROW_HEADER;
    format.rowHeight = NarrowClamped<int16_t>(std::abs(int64_t{at.row.props.height}));
    cell.format = format;
}

// --- Positions.

std::vector<int64_t> RightEdges(const CTbl& table) {
    std::vector<int64_t> edges(table.Grid().size());
    std::partial_sum(table.Grid().begin(), table.Grid().end(), edges.begin());
    return edges;
}

bool IsLeadingAligned(vocab::JcTable jc, bool rightToLeft) {
    const bool towardsRight = jc == vocab::JcTable::right || jc == vocab::JcTable::end;
    const bool towardsLeft = jc == vocab::JcTable::left || jc == vocab::JcTable::start;
    return rightToLeft ? towardsRight : towardsLeft;
}

bool IsTrailingAligned(vocab::JcTable jc, bool rightToLeft) {
    return jc != vocab::JcTable::center && !IsLeadingAligned(jc, rightToLeft);
}

int64_t EdgeBefore(const std::vector<int64_t>& edges, uint32_t column) {
    if (column == 0 || edges.empty()) return 0;
    return edges[std::min<size_t>(column, edges.size()) - 1];
}

// The table's first cell decides how far the text of leading rows lies from the indent.
int32_t FirstCellLeftMargin(const CTbl& table, FirstCellMargin rule) {
    for (const TableRow& row : table.Rows()) {
        if (row.cells.empty()) continue;
        const TableCell& cell = row.cells.front();
        const int32_t margin = MarginOf(cell, row, table, SideIndex(TableSide::left));
        const int32_t halfBorder = cell.format.borderWidth[SideIndex(TableSide::left)] / 2;
        if (rule == FirstCellMargin::atLeastHalfBorder && margin < halfBorder) return halfBorder;
        return std::max<int32_t>(margin, 0);
    }
    return 0;
}

// A cell followed by cells merged into it from the left takes their widths.
void WidenBeforeCovered(TableRow& row) {
    TableCell* owner = nullptr;
    for (TableCell& cell : row.cells) {
        if ((cell.hostFlags & CELL_COVERED_FROM_LEFT) == 0) {
            owner = &cell;
        } else if (owner != nullptr) {
            owner->width = NarrowClamped<uint32_t>(uint64_t{owner->width} + cell.width);
        }
    }
}

// The host stores a cell's left edge and width unsigned, and the export reads them back as signed
// coordinates: a value beyond that range would make a block the export refuses.
uint32_t HostCellCoordinate(int64_t value) {
    return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

// Every cell keeps some width, so that the cells of a row stand apart: columns of no width,
// given or scaled down to nothing, push the cells after them along.
void PlaceCells(CTbl& table, const std::vector<int64_t>& edges) {
    for (TableRow& row : table.Rows()) {
        int64_t reached = 0;
        for (TableCell& cell : row.cells) {
            const int64_t left = std::max(EdgeBefore(edges, cell.firstColumn), reached);
            const int64_t right = std::max(EdgeBefore(edges, cell.endColumn), left + MIN_CELL_WIDTH);
            cell.left = HostCellCoordinate(left + row.hostIndent);
            cell.width = HostCellCoordinate(right - left);
            reached = right;
        }
    }
}

vocab::JcTable RowJustification(const CTbl& table, const TableRow& row) {
    return row.props.justification.value_or(table.Props().justification.value_or(vocab::JcTable::start));
}

int32_t RowIndent(const CTbl& table, const TableRow& row) {
    return row.props.indent.value_or(table.Props().indent.value_or(0));
}

// A nested table wider than the cell that holds it is scaled to the cell's inner width. A row
// indented to the leading side needs its indent too, and the room shrinks by the largest such
// indent; once no room is left the grid stays as it is and the rows are narrowed instead.
void ScaleGridInto(CTbl& table, int64_t available) {
    const std::vector<int64_t> edges = RightEdges(table);
    const bool rtl = table.Props().rightToLeft.value_or(false);
    int64_t largestNeed = 0;
    int64_t largestIndent = 0;
    int64_t room = available;
    for (const TableRow& row : table.Rows()) {
        if (row.cells.empty()) continue;
        const int32_t indent = RowIndent(table, row);
        const bool indented = !rtl && indent > 0 && IsLeadingAligned(RowJustification(table, row), rtl);
        const int64_t need = EdgeBefore(edges, row.cells.back().endColumn) + (indented ? indent : 0);
        if (need <= available) continue;
        largestNeed = std::max(largestNeed, need);
        if (indented) {
            largestIndent = std::max<int64_t>(largestIndent, indent);
            room = available - largestIndent;
        }
        if (room < MIN_SCALED_ROOM) break;
    }
    if (largestNeed == 0 || room < 1) return;
    for (int64_t& column : table.Grid()) {
        column = ScaleTruncated(std::max<int64_t>(column, 0), room, largestNeed);
    }
}

int64_t HorizontalBorders(const FH_CELL_FORMAT& f) {
    return int64_t{f.borderWidth[SideIndex(TableSide::left)]} + f.borderWidth[SideIndex(TableSide::right)];
}

int64_t HorizontalSides(const FH_CELL_FORMAT& f) {
    return HorizontalBorders(f) + f.margin[SideIndex(TableSide::left)] + f.margin[SideIndex(TableSide::right)];
}

bool HasHorizontalMargin(const FH_CELL_FORMAT& f) {
    return f.margin[SideIndex(TableSide::left)] != 0 || f.margin[SideIndex(TableSide::right)] != 0;
}

// The left and right sides go: with `marginsToo` margins, border widths and colours, else only
// the borders.
void ClearHorizontalSides(FH_CELL_FORMAT& f, bool marginsToo) {
    for (const TableSide side : {TableSide::left, TableSide::right}) {
        const size_t s = SideIndex(side);
        if (marginsToo) f.margin[s] = 0;
        f.borderWidth[s] = 0;
        f.borderColor[s] = HOST_COLOR_AUTOMATIC;
    }
}

int64_t RowRightEdge(const TableRow& row) {
    return row.cells.empty() ? 0 : int64_t{row.cells.back().left} + row.cells.back().width;
}

// Each cell gives up an even share of the excess while it has more than its borders to give;
// a single cell gives what is needed and its borders with it. What cannot be given stays: the
// row then reaches beyond its cell, which costs its look but none of the document's text.
void NarrowRow(TableRow& row, int64_t excess) {
    for (TableCell& cell : row.cells) {
        if (HasHorizontalMargin(cell.format)) ClearHorizontalSides(cell.format, true);
    }
    const int64_t share = excess / static_cast<int64_t>(row.cells.size()) + 1;
    while (excess > 0) {
        bool narrowed = false;
        for (TableCell& cell : row.cells) {
            if (excess <= 0) break;
            if (int64_t{cell.width} - HorizontalBorders(cell.format) <= share) continue;
            const int64_t cut = std::min(share, excess);
            cell.width = NarrowClamped<uint32_t>(int64_t{cell.width} - cut);
            excess -= cut;
            narrowed = true;
        }
        if (narrowed) continue;
        if (row.cells.size() > 1 || row.cells.front().width <= excess) break;
        TableCell& only = row.cells.front();
        only.width = NarrowClamped<uint32_t>(int64_t{only.width} - excess);
        ClearHorizontalSides(only.format, false);
        excess = 0;
    }
    row.hostIndent = 0;
    uint64_t left = 0;
    for (TableCell& cell : row.cells) {
        cell.left = NarrowClamped<uint32_t>(left);
        left += cell.width;
    }
}

// The rows of a nested table within the cell that holds it: a cell scaled below its own borders
// and margins loses them, and a row still too wide is narrowed.
void FitRowsInto(CTbl& table, int64_t available, bool scaled) {
    for (TableRow& row : table.Rows()) {
        if (row.cells.empty()) continue;
        if (scaled) {
            for (TableCell& cell : row.cells) {
                if (cell.width < HorizontalSides(cell.format)) ClearHorizontalSides(cell.format, true);
            }
        }
        const int64_t excess = RowRightEdge(row) - row.hostIndent - available;
        if (excess > 0) NarrowRow(row, excess);
    }
}

void PlaceRows(CTbl& table, int64_t available, FirstCellMargin rule) {
    const bool outermost = table.Parent() == nullptr;
    const int32_t firstMargin = outermost ? FirstCellLeftMargin(table, rule) : 0;
    const std::vector<int64_t> edges = RightEdges(table);
    int64_t smallest = 0;
    for (TableRow& row : table.Rows()) {
        const vocab::JcTable jc = RowJustification(table, row);
        const bool rtl = table.Props().rightToLeft.value_or(false);
        const int32_t indent = RowIndent(table, row);
        const int64_t content = row.cells.empty() ? 0 : EdgeBefore(edges, row.cells.back().endColumn);
        int64_t start = 0;
        if (IsLeadingAligned(jc, rtl)) {
            start = (rtl ? 0 : int64_t{indent}) - firstMargin;
        } else if (content <= available) {
            const int64_t trailing = rtl && indent > 0 ? indent : 0;
            start = IsTrailingAligned(jc, rtl) ? available - trailing - content : (available - content) / 2;
        }
        row.hostIndent = NarrowClamped<int32_t>(start);
        smallest = std::min(smallest, start);
    }
    for (TableRow& row : table.Rows()) row.hostIndent = NarrowClamped<int32_t>(row.hostIndent - smallest);
    PlaceCells(table, edges);
}

int64_t InnerWidth(const TableCell& cell) {
    const FH_CELL_FORMAT& f = cell.format;
    const int64_t sides = int64_t{f.borderWidth[0]} + f.borderWidth[2] + f.margin[0] + f.margin[2];
    return int64_t{cell.width} - sides;
}

}  // namespace

bool IsDarkBackground(uint32_t color) {
    if ((color & COLOR_TYPE_BYTE) != 0) return false;
    const uint32_t luma = (color & CHANNEL) * LUMA_RED + ((color >> GREEN_SHIFT) & CHANNEL) * LUMA_GREEN +
                          ((color >> BLUE_SHIFT) & CHANNEL) * LUMA_BLUE;
    return (luma & LUMA_TOP_BYTE) <= DARK_LUMA_LIMIT;
}

void ResolveTableGrid(CTbl& table) {
    CleanMergeMarks(table);
    table.SetWidthTwips(table.Props().width.Twips(table.ReferenceWidth()));
    const bool noGrid = table.Grid().empty();
    for (TableRow& row : table.Rows()) {
        const bool wholeGrid = !noGrid && row.props.gridBefore > table.Grid().size();
        PlaceRowOnGrid(table, row, wholeGrid);
        FitGridToRow(table, row);
    }
    if (noGrid && !table.Grid().empty()) ShareOutUnsizedColumns(table);
    SpreadGridToTableWidth(table);
    if (table.WidthTwips() == 0) table.SetWidthTwips(GridWidth(table));
    for (const std::unique_ptr<CTbl>& child : table.Children()) ResolveTableGrid(*child);
}

void ResolveCellFormats(CTbl& table, const COLOR_CONTEXT& colors) {
    const size_t rows = table.Rows().size();
    for (size_t r = 0; r < rows; ++r) {
        TableRow& row = table.Rows()[r];
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const CSideContext at{table, row, r == 0, r + 1 == rows, c == 0, c + 1 == row.cells.size()};
            ResolveCellFormat(row.cells[c], at, colors);
        }
    }
    for (const std::unique_ptr<CTbl>& child : table.Children()) ResolveCellFormats(*child, colors);
}

void FinishTableLayout(CTbl& table, int64_t availableWidth, FirstCellMargin rule) {
    const bool nested = table.Parent() != nullptr;
    const int64_t gridBefore = GridWidth(table);
    if (nested) ScaleGridInto(table, availableWidth);
    PlaceRows(table, std::max<int64_t>(availableWidth, 0), rule);
    if (nested) FitRowsInto(table, availableWidth, GridWidth(table) != gridBefore);
    for (TableRow& row : table.Rows()) WidenBeforeCovered(row);
    for (const std::unique_ptr<CTbl>& child : table.Children()) {
        const std::vector<TableRow>& rows = table.Rows();
        int64_t inner = 0;
        if (child->ParentRow() < rows.size() && child->ParentCell() < rows[child->ParentRow()].cells.size()) {
            inner = InnerWidth(rows[child->ParentRow()].cells[child->ParentCell()]);
        }
        FinishTableLayout(*child, inner, rule);
    }
}

}  // namespace flt::imp
