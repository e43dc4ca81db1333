// Horizontal merges cover the cells that continue them within a row; their text leaves the
// story. Vertical merges are table_row_groups'.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "hostdoc/story/story_builder.h"
#include "import/tables/table_model.h"

namespace flt::imp {

// Cells that continue a w:hMerge are covered from the left; the restart cell takes the right
// side of the last of them. Child tables follow.
void MergeHorizontalCells(CTbl& table, CStoryBuilder& builder);

// The cells a pass merges into a neighbour. Their text leaves the story in one edit once the
// pass has found them all: an edit for each would move the rest of the table every time. Until
// then their positions stand as read.
class CCoveredCells {
public:
    void Cover(TableCell& cell);
    // Characters of the cells covered so far, whose text is still in the story.
    size_t Characters() const { return m_characters; }
    void RemoveText(CStoryBuilder& builder);

private:
    std::vector<TextSpan> m_ranges;
    size_t m_characters = 0;
};

// Format sides: left, top, right, bottom.
void ClearBorderSide(FH_CELL_FORMAT& format, TableSide side);
void CopyBorderSide(FH_CELL_FORMAT& target, const FH_CELL_FORMAT& source, TableSide side, bool withMargin);

}  // namespace flt::imp
