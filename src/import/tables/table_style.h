// Table styles: what a w:style of type table gives the tables that name it, and which of its
// conditional formats (w:tblStylePr) a cell takes from its place in the table and the table's
// look (w:tblLook).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/vocab/value_lists.h"
#include "import/tables/table_model.h"

namespace flt::imp {

inline constexpr size_t TABLE_CONDITION_COUNT = vocab::ValueList<vocab::TblStyleOverrideType>::COUNT;

// The table and cell properties of a table style, or of one of its conditions, read by the same
// readers as a table's own w:tblPr and w:tcPr.
struct FI_TABLE_STYLE_PART {
    FI_TABLE_PROPS table;
    FI_ROW_PROPS row;
    FI_CELL_PROPS cell;
};

struct FI_TABLE_STYLE {
    FI_TABLE_STYLE_PART whole;  // the style's own w:tblPr and w:tcPr
    std::array<FI_TABLE_STYLE_PART, TABLE_CONDITION_COUNT> conditions;

    FI_TABLE_STYLE_PART& Condition(vocab::TblStyleOverrideType type) { return conditions[static_cast<size_t>(type)]; }
    const FI_TABLE_STYLE_PART& Condition(vocab::TblStyleOverrideType type) const {
        return conditions[static_cast<size_t>(type)];
    }
};

// A table's look: which of the style's conditions it shows.
struct TableLook {
    bool firstRow = true;
    bool lastRow = false;
    bool firstColumn = true;
    bool lastColumn = false;
    bool rowBands = true;
    bool columnBands = false;

    // From the bits of w:tblLook.
    static TableLook FromBits(uint32_t bits);
};

// Where a cell stands, as the conditions see it. A band of rows (or of cells) joins the cells
// inside it; its first and last ones face the bands around.
struct CellPlace {
    bool firstRow = false;
    bool lastRow = false;
    bool firstCell = false;
    bool lastCell = false;
    bool rowBandStarts = true;
    bool rowBandEnds = true;
    bool columnBandStarts = true;
    bool columnBandEnds = true;
};

// Counts rows into bands, and a row's cells into column bands; a band size of 0 is no banding.
class CTableBanding {
public:
    CTableBanding(TableLook look, uint32_t rowBandSize, uint32_t columnBandSize)
        : m_look(look), m_rowLook(look), m_rowBandSize(rowBandSize), m_columnBandSize(columnBandSize) {}

    // The condition bits (CNF_*) of the row that begins, and of each of its cells in turn;
    // the place learns where the row or cell stands in its band.
    uint32_t BeginRow(CellPlace& place);
    uint32_t BeginCell(CellPlace& place);
    // The row's own look (w:tblPrEx/w:tblLook), given before its first cell: it holds for the
    // row's cells, and a look without row bands takes the row out of its band.
    void SetRowLook(TableLook look);

private:
    struct CBand {
        uint32_t count = 0;
        bool odd = true;  // bands alternate odd, even, beginning with odd
    };
    static bool Advance(CBand& band, uint32_t size);

    TableLook m_look;
    TableLook m_rowLook;  // of the current row
    uint32_t m_rowBandSize = 0;
    uint32_t m_columnBandSize = 0;
    CBand m_rowBand;
    CBand m_columnBand;
    uint32_t m_rowBits = 0;
};

// The conditions a cell of these bits takes, in the order they apply, each overriding the ones
// before; wholeTable first.
size_t ConditionsOf(uint32_t bits, std::array<vocab::TblStyleOverrideType, TABLE_CONDITION_COUNT>& order);

// The row properties a row of these bits starts from under the style: whether it may split,
// repeats as a header, its height, justification and indent, as its conditions name them.
FI_ROW_PROPS StyledRowStart(const FI_TABLE_STYLE& style, uint32_t bits);

// The cell properties a cell starts from under the style: borders, shading, margins and
// alignment of each condition it takes, later ones overriding. Inner sides take a condition's
// insideH or insideV where the condition spans the neighbouring cell too.
FI_CELL_PROPS StyledCellStart(const FI_TABLE_STYLE& style, uint32_t bits, const CellPlace& place);

}  // namespace flt::imp
