// The hand-over of a laid-out table model to the story builder: one host table for each run of
// joined rows, its cells row by row, then the tables nested in those rows.
#pragma once

#include "hostdoc/story/story_builder.h"
#include "import/tables/table_model.h"

namespace flt::imp {

void HandOverTable(const CTbl& table, CStoryBuilder& builder);

// Automatic text in every dark cell of the table and its nested tables turns white, in one pass
// over the story.
void WhitenDarkCells(const CTbl& table, CStoryBuilder& builder);

}  // namespace flt::imp
