// Collects the tables of a text block into records the table writer walks in text order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "export/tables/table_model.h"
#include "hostdoc/reader/text_block_view.h"

namespace flt::exp {

class CTableCollector {
public:
    // Reads the block's three table lists, resolves merges, grids and borders, and builds the
    // tree. Tables must end by `lastPosition`, the last position the story loop reaches in this
    // block. Records are reused block by block. A table without rows, cells or text, cells out of
    // order or beyond `lastPosition`, overlapping tables, a nested table outside its parent's
    // cells and vertical merges that do not line up raise ERR_GENERIC; cell positions or widths
    // beyond 32 bits ERR_BAD_HOST_DATA. A top-level table that a section ends inside is cut
    // there: the rows that begin after the section's end (ascending `sectionEnds`) form a table
    // of their own, so that the section's w:sectPr can stand between the two.
    void CollectTables(const CTextBlockView& block, uint32_t lastPosition, std::span<const uint32_t> sectionEnds = {});

    size_t Count() const noexcept { return m_used; }
    const ExportTable& Table(size_t index) const { return m_tables[index]; }
    // The first top-level table, in text order.
    std::optional<size_t> FirstTable() const noexcept { return m_first; }
    uint32_t MaxDepth() const noexcept { return m_maxDepth; }

private:
    void BuildTables(const CTextBlockView& block, CHostRecordWalk<HostTable> tables, uint32_t lastPosition);
    void CopyTableCells(ExportTable& table, const CTextBlockView& block, const HostTable& host) const;
    ExportTable& NewTable();
    void SortByStart();
    void SplitAtSectionEnds(std::span<const uint32_t> sectionEnds);
    void SplitTable(size_t index, std::span<const uint32_t> sectionEnds);
    void PlaceTables();
    void PlaceTable(std::vector<size_t>& open, size_t index);

    std::vector<ExportTable> m_tables;
    size_t m_used = 0;
    std::vector<size_t> m_order;  // the used tables by start
    std::optional<size_t> m_first;
    std::optional<size_t> m_lastTopLevel;
    uint32_t m_maxDepth = 0;
};

// Steps of building one table, each on its own; exposed for the collector and its tests.
void ResolveCellMerges(ExportTable& table);
void BuildTableRows(ExportTable& table);
void BuildTableGrid(ExportTable& table);
void DeriveTableBorders(ExportTable& table);

}  // namespace flt::exp
