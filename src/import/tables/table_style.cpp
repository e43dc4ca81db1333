#include "import/tables/table_style.h"

#include "import/tables/table_look.h"

namespace flt::imp {
namespace {

using Type = vocab::TblStyleOverrideType;

struct CConditionBit {
    Type type;
    uint32_t bit;
};

constexpr uint32_t WHOLE_TABLE_BIT = 0x1000;  // taken by every cell

// The order in which conditions apply, each later one overriding the earlier.
constexpr CConditionBit PRIORITY[] = {
    {Type::wholeTable, WHOLE_TABLE_BIT},
    {Type::band1Horz, CNF_ODD_H_BAND},
    {Type::band2Horz, CNF_EVEN_H_BAND},
    {Type::band1Vert, CNF_ODD_V_BAND},
    {Type::band2Vert, CNF_EVEN_V_BAND},
    {Type::firstCol, CNF_FIRST_COLUMN},
    {Type::lastCol, CNF_LAST_COLUMN},
    {Type::firstRow, CNF_FIRST_ROW},
    {Type::lastRow, CNF_LAST_ROW},
    {Type::nwCell, CNF_FIRST_ROW_FIRST_COLUMN},
    {Type::neCell, CNF_FIRST_ROW_LAST_COLUMN},
    {Type::swCell, CNF_LAST_ROW_FIRST_COLUMN},
    {Type::seCell, CNF_LAST_ROW_LAST_COLUMN},
};
static_assert(std::size(PRIORITY) == TABLE_CONDITION_COUNT);

constexpr uint32_t ROW_BAND_BITS = CNF_ODD_H_BAND | CNF_EVEN_H_BAND;
constexpr uint32_t COLUMN_BAND_BITS = CNF_ODD_V_BAND | CNF_EVEN_V_BAND;

// Conditions that cover whole rows join a cell to its left and right neighbours; those that
// cover whole columns join it to the cells above and below.
bool SpansRow(Type type) {
    switch (type) {
    case Type::wholeTable:
    case Type::band1Horz:
    case Type::band2Horz:
    case Type::firstRow:
    case Type::lastRow: return true;
    default: return false;
    }
}

bool SpansColumn(Type type) {
    switch (type) {
    case Type::wholeTable:
    case Type::band1Vert:
    case Type::band2Vert:
    case Type::firstCol:
    case Type::lastCol: return true;
    default: return false;
    }
}

bool IsRowBand(Type type) { return type == Type::band1Horz || type == Type::band2Horz; }
bool IsColumnBand(Type type) { return type == Type::band1Vert || type == Type::band2Vert; }

// The side of a condition's border set that falls on one side of the cell: an inside line
// where the condition goes on into the neighbour, the outer side where it stops.
std::optional<FI_BORDER> ChosenSide(const FI_TABLE_BORDERS& set, TableSide side, Type type, const CellPlace& place) {
    const bool alongRow = SpansRow(type) || IsColumnBand(type);
    const bool alongColumn = SpansColumn(type) || IsRowBand(type);
    switch (side) {
    case TableSide::left: {
        const bool inside = !place.firstCell && alongRow && !(IsColumnBand(type) && place.columnBandStarts);
        return inside ? set[TableSide::insideV] : set[TableSide::left];
    }
    case TableSide::right: {
        const bool inside = !place.lastCell && alongRow && !(IsColumnBand(type) && place.columnBandEnds);
        return inside ? set[TableSide::insideV] : set[TableSide::right];
    }
    case TableSide::top: {
        const bool inside = !place.firstRow && alongColumn && !(IsRowBand(type) && place.rowBandStarts);
        return inside ? set[TableSide::insideH] : set[TableSide::top];
    }
    case TableSide::bottom: {
        const bool inside = !place.lastRow && alongColumn && !(IsRowBand(type) && place.rowBandEnds);
        return inside ? set[TableSide::insideH] : set[TableSide::bottom];
    }
    default: return std::nullopt;
    }
}

// One part over the cell: its border sides, shading, margins and alignment where it names them.
void ApplyPart(FI_CELL_PROPS& cell, const FI_TABLE_BORDERS& borders, const FI_CELL_PROPS& part, Type type,
               const CellPlace& place) {
    for (size_t s = 0; s < CELL_SIDE_COUNT; ++s) {
        const auto side = static_cast<TableSide>(s);
        if (std::optional<FI_BORDER> chosen = ChosenSide(borders, side, type, place)) cell.borders[side] = *chosen;
        if (part.margins[s]) cell.margins[s] = part.margins[s];
    }
    if (part.shading != FI_SHADING{}) cell.shading = part.shading;
    if (part.verticalAlign != vocab::VerticalJc::top) cell.verticalAlign = part.verticalAlign;
}

// A condition's w:tblPr places the rows it covers; their own w:tblPrEx or w:jc go on top.
void ApplyRowPart(FI_ROW_PROPS& row, const FI_TABLE_PROPS& table, const FI_ROW_PROPS& part) {
    if (table.justification) row.justification = table.justification;
    if (table.indent) row.indent = table.indent;
    row.cantSplit = row.cantSplit || part.cantSplit;
    row.header = row.header || part.header;
    if (part.height != 0) row.height = part.height;
    if (part.justification) row.justification = part.justification;
}

}  // namespace

TableLook TableLook::FromBits(uint32_t bits) {
    TableLook look;
    look.firstRow = (bits & TABLE_LOOK_FIRST_ROW) != 0;
    look.lastRow = (bits & TABLE_LOOK_LAST_ROW) != 0;
    look.firstColumn = (bits & TABLE_LOOK_FIRST_COLUMN) != 0;
    look.lastColumn = (bits & TABLE_LOOK_LAST_COLUMN) != 0;
    look.rowBands = (bits & TABLE_LOOK_NO_H_BAND) == 0;
    look.columnBands = (bits & TABLE_LOOK_NO_V_BAND) == 0;
    return look;
}

bool CTableBanding::Advance(CBand& band, uint32_t size) {
    if (++band.count > size) {
        band.odd = !band.odd;
        band.count = 1;
    }
    return band.odd;
}

// A header or footer row stands outside the bands: the band after it begins afresh.
uint32_t CTableBanding::BeginRow(CellPlace& place) {
    const bool first = place.firstRow;
    const bool last = place.lastRow;
    m_rowBits = 0;
    m_columnBand = CBand{};
    if (m_look.rowBands && m_rowBandSize != 0) {
        m_rowBits |= Advance(m_rowBand, m_rowBandSize) ? CNF_ODD_H_BAND : CNF_EVEN_H_BAND;
        place.rowBandStarts = m_rowBand.count == 1;
        place.rowBandEnds = m_rowBand.count >= m_rowBandSize;
    }
    // A table of one row is its first and its last row at once.
    const bool header = first && m_look.firstRow;
    const bool footer = last && m_look.lastRow;
    if (header || footer) {
        m_rowBits &= ~ROW_BAND_BITS;
        if (header) m_rowBits |= CNF_FIRST_ROW;
        if (footer) m_rowBits |= CNF_LAST_ROW;
        m_rowBand.count = 0;
    }
    m_rowLook = m_look;
    return m_rowBits;
}

// A row without row bands leaves the band count where it was before it.
void CTableBanding::SetRowLook(TableLook look) {
    m_rowLook = look;
    if (look.rowBands) return;
    m_rowBits &= ~ROW_BAND_BITS;
    m_rowBand.count = 0;
}

uint32_t CTableBanding::BeginCell(CellPlace& place) {
    const bool first = place.firstCell;
    const bool last = place.lastCell;
    uint32_t bits = m_rowBits;
    if (m_rowLook.columnBands && m_columnBandSize != 0) {
        bits |= Advance(m_columnBand, m_columnBandSize) ? CNF_ODD_V_BAND : CNF_EVEN_V_BAND;
        place.columnBandStarts = m_columnBand.count == 1;
        place.columnBandEnds = m_columnBand.count >= m_columnBandSize;
    }
    const bool firstRow = (bits & CNF_FIRST_ROW) != 0;
    const bool lastRow = (bits & CNF_LAST_ROW) != 0;
    if (first && m_rowLook.firstColumn) {
        bits = (bits & ~COLUMN_BAND_BITS) | CNF_FIRST_COLUMN;
        if (firstRow) bits |= CNF_FIRST_ROW_FIRST_COLUMN;
        if (lastRow) bits |= CNF_LAST_ROW_FIRST_COLUMN;
        m_columnBand.count = 0;
    }
    if (last && m_rowLook.lastColumn) {
        bits = (bits & ~COLUMN_BAND_BITS) | CNF_LAST_COLUMN;
        if (firstRow) bits |= CNF_FIRST_ROW_LAST_COLUMN;
        if (lastRow) bits |= CNF_LAST_ROW_LAST_COLUMN;
        m_columnBand.count = 0;
    }
    return bits;
}

size_t ConditionsOf(uint32_t bits, std::array<vocab::TblStyleOverrideType, TABLE_CONDITION_COUNT>& order) {
    size_t count = 0;
    for (const CConditionBit& condition : PRIORITY) {
        if (condition.bit == WHOLE_TABLE_BIT || (bits & condition.bit) != 0) order[count++] = condition.type;
    }
    return count;
}

FI_ROW_PROPS StyledRowStart(const FI_TABLE_STYLE& style, uint32_t bits) {
    FI_ROW_PROPS row;
    ApplyRowPart(row, FI_TABLE_PROPS{}, style.whole.row);
    std::array<Type, TABLE_CONDITION_COUNT> order{};
    const size_t count = ConditionsOf(bits, order);
    for (size_t i = 0; i < count; ++i) {
        const FI_TABLE_STYLE_PART& part = style.Condition(order[i]);
        // wholeTable's placing is the table's own, beneath the table's direct properties.
        ApplyRowPart(row, order[i] == Type::wholeTable ? FI_TABLE_PROPS{} : part.table, part.row);
    }
    return row;
}

// The style's own w:tcPr counts as part of wholeTable; the table borders of wholeTable stand
// under the table's own borders instead (see the row's border set), and those of the other
// conditions' w:tblPr draw nothing.
FI_CELL_PROPS StyledCellStart(const FI_TABLE_STYLE& style, uint32_t bits, const CellPlace& place) {
    FI_CELL_PROPS cell;
    ApplyPart(cell, style.whole.cell.borders, style.whole.cell, Type::wholeTable, place);
    std::array<Type, TABLE_CONDITION_COUNT> order{};
    const size_t count = ConditionsOf(bits, order);
    for (size_t i = 0; i < count; ++i) {
        const FI_TABLE_STYLE_PART& part = style.Condition(order[i]);
        ApplyPart(cell, part.cell.borders, part.cell, order[i], place);
    }
    return cell;
}

}  // namespace flt::imp
