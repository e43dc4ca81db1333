// Writes a block's tables as the story loop meets them: w:tbl at a table's start, rows and
// cells as the text reaches cell ends, and the closing of all three.
//
// The story loop asks where the next table starts, opens the tables starting at its position
// and, when a paragraph reaches the current cell's end, advances to the next cell that holds
// text. Cells without text are written on the way, each with one empty paragraph, since a cell
// must end with a paragraph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/xml/writer/xml_node.h"
#include "export/tables/table_collector.h"

namespace flt::exp {

// Who wraps rows and cells in content controls; without one they stand bare in their parent.
class ITableControls {
public:
    // The parent of a row or cell that starts at `start`, in a table at `depth` (1 = top level).
    virtual CXmlNode& RowParent(CXmlNode& table, uint32_t start, size_t depth) = 0;
    virtual CXmlNode& CellParent(CXmlNode& row, uint32_t start, size_t depth) = 0;
    // After a row or cell that ends at `end`; `last` when its table or row ends with it.
    virtual void RowEnded(uint32_t end, size_t depth, bool last) = 0;
    virtual void CellEnded(uint32_t end, size_t depth, bool last) = 0;

protected:
    ~ITableControls() = default;
};

class CTableWriter {
public:
    void SetControls(ITableControls& controls) { m_controls = &controls; }
    // Collects the block's tables (see CTableCollector) and forgets the previous block's.
    void StartBlock(const CTextBlockView& block, uint32_t lastPosition, std::span<const uint32_t> sectionEnds = {});

    bool InTable() const noexcept { return !m_open.empty(); }
    size_t OpenDepth() const noexcept { return m_open.size(); }
    const CTableCollector& Tables() const noexcept { return m_tables; }
    // The end of the cell whose text is being written; only inside a table.
    uint32_t CellEnd() const;
    // The width of that cell's text: its width less the margins and borders at its sides.
    int32_t CellTextWidth() const;
    // Where the next table to open begins, when it begins within the current cell or, outside
    // tables, anywhere in the block.
    std::optional<uint32_t> NextTableStart() const;

    // Opens every table that starts at `position`, nested ones included, and answers the cell
    // that takes the text.
    CXmlNode& OpenTablesAt(CXmlNode& container, uint32_t position);
    // Called when a paragraph that ends at `end` has reached the current cell's end: leaves the
    // cells, rows and tables that end there and answers where the text goes on.
    CXmlNode& AdvanceTableCell(uint32_t end);

private:
    struct OpenTable {
        size_t index = 0;
        size_t row = 0;
        size_t column = 0;
        CXmlNode* tableNode = nullptr;
        CXmlNode* rowNode = nullptr;
        CXmlNode* cellNode = nullptr;
    };

    // Writes the cells from the current one on up to the next that holds text, which is left
    // open; false when the table ends first.
    bool TakeCells(OpenTable& open);
    void CloseTable();

    void WriteTableProperties(CXmlNode& tbl, const ExportTable& table) const;
    static void WriteTableGrid(CXmlNode& tbl, const ExportTable& table);
    void WriteTableRow(OpenTable& open) const;
    void EndCell(const OpenTable& open) const;
    void EndRow(const OpenTable& open) const;
    void WriteTableCell(OpenTable& open) const;
    void WriteCellBorders(CXmlNode& tcPr, const ExportTable& table, size_t row, size_t column) const;
    static void WriteEmptyParagraph(CXmlNode& container);

    CTableCollector m_tables;
    std::vector<std::optional<size_t>> m_next;  // by depth: the table to open next there
    std::vector<OpenTable> m_open;              // the open tables, outermost first
    CXmlNode* m_outside = nullptr;              // the container of the top-level table
    ITableControls* m_controls = nullptr;
};

}  // namespace flt::exp
