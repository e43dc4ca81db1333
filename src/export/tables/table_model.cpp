/*
 * Resets table records for reuse and turns the host's cell formats into the border lines and
 * margins that the export writes.
 */
#include "export/tables/table_model.h"

#include <algorithm>

#include "core/values/mappers.h"
#include "export/formatting/xml_values.h"

namespace flt::exp {

namespace {

uint32_t PositiveWidth(int16_t width) { return width > 0 ? static_cast<uint32_t>(width) : 0; }

}  // namespace

void ExportTable::Clear() {
    // Both vectors are moved out before the reset, because assigning a fresh record over them
    // would give up their storage.
    std::vector<ExportCell> keptCells = std::move(cells);
    std::vector<int64_t> keptGrid = std::move(grid);
    *this = ExportTable{};
    cells = std::move(keptCells);
    grid = std::move(keptGrid);
    cells.clear();
    grid.clear();
}

BorderLine CellBorder(const FH_CELL_FORMAT& format, CellSide side) {
    return {TwipsToEighthPoints(PositiveWidth(format.borderWidth[side])), format.borderColor[side]};
}

CellMargins CellMarginsOf(const FH_CELL_FORMAT& format) {
    // A left border of 15 and margin of 100 make 115, while a top margin of 100 stays 100.
    auto net = [&](CellSide side) { return int32_t{format.margin[side]}; };
    auto gross = [&](CellSide side) { return int32_t{format.borderWidth[side]} + format.margin[side]; };
    return {std::max(net(CELL_TOP), 0), std::max(gross(CELL_LEFT), 0), std::max(net(CELL_BOTTOM), 0),
            std::max(gross(CELL_RIGHT), 0)};
}

}  // namespace flt::exp
