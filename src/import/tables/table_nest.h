// CTableNest: the tables open in the story being read, outermost first. When the outermost table
// ends, its model is laid out, merged and handed to the story builder, and the nest is empty
// again. The builder tells it of removed text, so that the model's positions follow.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "hostdoc/story/story_anchors.h"
#include "hostdoc/story/story_builder.h"
#include "import/formatting/format_records.h"
#include "import/formatting/host_values.h"
#include "import/tables/table_layout.h"
#include "import/tables/table_model.h"

namespace flt::imp {

class CTableNest final : public ITableNest {
public:
    CTableNest(CStoryBuilder& builder, COLOR_CONTEXT colors) : m_builder(builder), m_colors(colors) {}

    bool IsOpen() const { return m_root != nullptr; }
    void SetFirstCellMargin(FirstCellMargin rule) { m_firstCellMargin = rule; }
    size_t Depth() const { return m_depth; }
    CTbl& Current() { return *m_current; }

    // A new table inside the current cell, or the outermost one; its text starts after `position`.
    CTbl& BeginTable(size_t position, int64_t referenceWidth);
    // The current table ends; the outermost one goes to the story builder.
    void EndTable();

    void Reset() override;
    void OnTextRemoved(const CTextRemoval& removal) override;
    TABLE_POSITION PositionAt(size_t length) const override;

private:
    void FinishOutermost();

    CStoryBuilder& m_builder;
    COLOR_CONTEXT m_colors;
    FirstCellMargin m_firstCellMargin = FirstCellMargin::atLeastHalfBorder;
    std::unique_ptr<CTbl> m_root;
    CTbl* m_current = nullptr;
    size_t m_depth = 0;
    std::vector<size_t> m_ordinals;  // of the open tables, outermost first
    size_t m_tablesBegun = 0;        // ordinals stay apart across stories
};

}  // namespace flt::imp
