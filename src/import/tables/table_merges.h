// Merged cells: horizontal merges cover the cells that continue them within a row; vertical
// merges join rows into one host table where their cells line up, or else only hide the border
// between the cells. The text of a covered cell leaves the story.
#pragma once

#include "hostdoc/story/story_builder.h"
#include "import/tables/table_model.h"

namespace flt::imp {

// Cells that continue a w:hMerge are covered from the left; the restart cell takes the right
// side of the last of them. Child tables follow.
void MergeHorizontalCells(CTbl& table, CStoryBuilder& builder);

// A row whose w:vMerge continuations line up with the cells above joins the row above; one that
// does not keeps its cells, which only lose the border they share with the cells above.
void GroupRows(CTbl& table, CStoryBuilder& builder);

// Format sides: left, top, right, bottom.
void ClearBorderSide(FH_CELL_FORMAT& format, TableSide side);
void CopyBorderSide(FH_CELL_FORMAT& target, const FH_CELL_FORMAT& source, TableSide side, bool withMargin);

}  // namespace flt::imp
