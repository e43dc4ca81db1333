// Horizontal merges cover the cells that continue them within a row; their text leaves the
// story. Vertical merges are table_row_groups'.
#pragma once

#include "hostdoc/story/story_builder.h"
#include "import/tables/table_model.h"

namespace flt::imp {

// Cells that continue a w:hMerge are covered from the left; the restart cell takes the right
// side of the last of them. Child tables follow.
void MergeHorizontalCells(CTbl& table, CStoryBuilder& builder);

// A cell merged into a neighbour: its text leaves the story.
void RemoveCellText(TableCell& cell, CStoryBuilder& builder);

// Format sides: left, top, right, bottom.
void ClearBorderSide(FH_CELL_FORMAT& format, TableSide side);
void CopyBorderSide(FH_CELL_FORMAT& target, const FH_CELL_FORMAT& source, TableSide side, bool withMargin);

}  // namespace flt::imp
