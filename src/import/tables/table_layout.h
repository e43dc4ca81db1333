// The layout of a table model: where each cell lies on the grid, the grid's fit to the cells'
// widths, the host cell formats, and the positions in twips that the host table takes.
#pragma once

#include <cstdint>

#include "import/formatting/format_records.h"
#include "import/formatting/host_values.h"
#include "import/tables/table_model.h"

namespace flt::imp {

// Cells take their grid columns, and the grid grows and widens where the cells need it.
void ResolveTableGrid(CTbl& table);

// Cells take their host formats: borders, margins, background, alignment and row options.
// Theme colours are resolved against `colors`, whose window-text colour stands in for an automatic
// shading foreground.
void ResolveCellFormats(CTbl& table, const COLOR_CONTEXT& colors);

// How far the first cell's left margin pulls the rows of an outermost table out of their indent:
// the margin as given, or at least half the cell's left border, as documents of every writer but
// one version of this filter are laid out.
enum class FirstCellMargin : uint8_t { asGiven, atLeastHalfBorder };

// Cells take their x positions and widths in twips within `availableWidth`; a nested table is
// scaled into the cell that holds it. Child tables follow their parents.
void FinishTableLayout(CTbl& table, int64_t availableWidth, FirstCellMargin rule);

// Whether automatic text on this background is white: a dark colour, by its luminance.
bool IsDarkBackground(uint32_t color);

}  // namespace flt::imp
