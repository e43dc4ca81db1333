// The tables of one host text block as the export writes them.
//
// A host table is a grid of cell ranges over the block's text. Before the block's paragraphs
// are written, its tables are copied into these records, their merges resolved, their grids
// and outer borders derived, and placed in a tree by nesting, so that the writer only walks
// them in text order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "hostdoc/format/host_records.h"

namespace flt::exp {

// Sides of a table's own borders, in the order the table properties write them.
enum TableSide : uint8_t { TABLE_TOP, TABLE_LEFT, TABLE_BOTTOM, TABLE_RIGHT, TABLE_INSIDE_H, TABLE_INSIDE_V };
inline constexpr size_t TABLE_SIDE_COUNT = 6;

// Sides of a cell format, as the host stores them.
enum CellSide : uint8_t { CELL_LEFT, CELL_TOP, CELL_RIGHT, CELL_BOTTOM };
inline constexpr size_t CELL_SIDE_COUNT = 4;

struct BorderLine {
    uint32_t eighths = 0;  // of a point; 0 = none
    uint32_t color = HOST_COLOR_AUTOMATIC;

    bool operator==(const BorderLine&) const = default;
};

// Cell margins in twips: top, left, bottom, right.
struct CellMargins {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    bool operator==(const CellMargins&) const = default;
};

struct ExportCell {
    uint32_t start = 0;  // host positions; an end below the start: no text
    uint32_t end = 0;
    int64_t left = 0;  // twips
    int64_t width = 0;
    FH_CELL_FORMAT format{};
    bool coveredFromLeft = false;    // continues the horizontal merge begun to its left: not written
    bool coveredFromAbove = false;   // continues the vertical merge of the cell above
    bool followedByCovered = false;  // its horizontal merge goes on into the next cell
    bool mergeStarts = false;        // a vertical merge starts here
    std::optional<size_t> above;     // for a vertical continuation: the merged cell of the row above
    uint32_t span = 1;               // grid columns

    bool HasText() const { return end >= start; }
};

struct ExportTable {
    uint32_t rows = 0;
    uint32_t cellsPerRow = 0;
    uint32_t start = 0;            // the first cell's start
    uint32_t end = 0;              // the last text's end
    uint32_t depth = 0;            // 1 for a top-level table
    std::optional<size_t> parent;  // indexes into the block's tables
    std::optional<size_t> firstChild;
    std::optional<size_t> lastChild;
    std::optional<size_t> nextSibling;
    bool followsSibling = false;  // begins directly after its previous sibling
    bool siblingFollows = false;  // its next sibling begins directly after it
    std::array<BorderLine, TABLE_SIDE_COUNT> borders{};
    CellMargins margins;
    std::vector<ExportCell> cells;  // row by row
    std::vector<int64_t> grid;      // the distinct cell edges, ascending

    // Back to a new record; the vectors keep their storage for the next block.
    void Clear();

    const ExportCell& Cell(size_t row, size_t column) const { return cells[row * cellsPerRow + column]; }
    ExportCell& Cell(size_t row, size_t column) { return cells[row * cellsPerRow + column]; }
};

// A border side of a cell format in eighths of a point; widths of 0 and below are none.
BorderLine CellBorder(const FH_CELL_FORMAT& format, CellSide side);
// The margins a cell format gives its text: the left and right spacings are net of the borders.
CellMargins CellMarginsOf(const FH_CELL_FORMAT& format);

}  // namespace flt::exp
