// Vertical merges: the rows that a w:vMerge joins become one host table. A host table is a
// rectangle, so the rows of a group must have the same number of cells, and a continuing cell
// must stand at the same index as the cell it continues; where the rows differ, a cell is split
// into pieces covered from its left until they agree. Rows that cannot agree keep their cells,
// which only lose the border they share with the cells above.
#pragma once

#include <cstddef>

#include "hostdoc/story/story_builder.h"
#include "import/tables/table_model.h"

namespace flt::imp {

// Joins the rows of the table and of its child tables, after the layout.
void GroupRows(CTbl& table, CStoryBuilder& builder);

// Inserts `pieces` empty cells after cells[index], covered from the left, sharing its width;
// false, and nothing changed, when the cell is too narrow to give each a twip.
bool SplitCell(std::vector<TableCell>& cells, size_t index, size_t pieces);

}  // namespace flt::imp
