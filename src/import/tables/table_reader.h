// CTableReader: the import pass below a w:tbl. Rows and cells go into the table model of the
// nest while their text flows into the story; cell content goes back to the story's block
// handler, so paragraphs, nested tables and content controls read as anywhere else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/xml/reader/sax_engine.h"
#include "hostdoc/story/story_builder.h"
#include "import/controls/content_control_import.h"
#include "import/styles/style_list.h"
#include "import/tables/table_nest.h"
#include "import/tables/table_properties.h"
#include "import/tables/table_scan.h"
#include "import/tables/table_style.h"

namespace flt::imp {

class CTableReader {
public:
    // The reader attaches its nest to the builder. Table styles are looked up in `styles`;
    // without a list tables have none.
    // `blockHandler` reads a cell's content; `emptyCellHandler` writes an empty paragraph into a
    // cell that ends without any text.
    CTableReader(xml::CSaxEngine& xml, CStoryBuilder& builder, const CTableScans& scans, xml::CHandler blockHandler,
                 xml::CHandler emptyCellHandler, COLOR_CONTEXT colors, const CStyleList* styles);

    // A w:tbl: read when the pre-scan found a row with cells, else skipped. Percent widths are
    // of `referenceWidth`.
    void OnTblStart(int64_t referenceWidth);
    bool IsInTable() const { return m_nest->IsOpen(); }
    // Who takes the content controls around rows and cells; without one they are looked through.
    void SetContentControls(IContentControlSink& controls) { m_controls = &controls; }

    void SetFirstCellMargin(FirstCellMargin rule) { m_nest->SetFirstCellMargin(rule); }
    // In a cell of a table with a style: the records its paragraphs start from, the style's
    // own with the conditions of the cell on top; false (records unchanged) elsewhere.
    bool LoadTableStyleFormats(FI_PARA_FORMAT& paragraph, FI_CHAR_FORMAT& run) const;
    // Whether the paragraph of that ordinal is the last of its cell, as the pre-scan found.
    bool EndsCell(uint32_t paragraph) const { return m_scans.EndsCell(paragraph); }
    // Whether paragraph styles in the current place apply over a table style's records.
    bool IsInStyledCell() const { return CurrentStyledCell() != nullptr; }

private:
    struct COpenTable {
        const FI_TABLE_SCAN* scan = nullptr;
        size_t rows = 0;        // w:tr seen
        size_t lastRow = 0;     // the index of the last row with cells
        size_t cellsInRow = 0;  // w:tc seen in the current row
        size_t rowCells = 0;    // and the pre-scan's count for it
        bool firstRowSeen = false;
        CellPlace place;
        std::optional<CTableBanding> banding;  // made at the first row, once the look is known
    };

    void OnTblChild();
    void OnTrChild();
    void OnTcChild();
    void OnTrEnd();
    void OnTcEnd();
    void OnTblEnd();
    // `level` is that of a content control met here.
    bool LookThrough(ControlLevel level);
    void BeginRow();
    void DropMarkAfterNestedTable();
    void BeginCell();
    const FI_STYLE* TableStyleOf(const CTbl& table) const;
    // The open cell of the innermost open table, when that table has a style.
    const TableCell* CurrentStyledCell() const;

    xml::CSaxEngine& m_xml;
    CStoryBuilder& m_builder;
    const CTableScans& m_scans;
    xml::CHandler m_blockHandler;
    xml::CHandler m_emptyCell;
    CTablePropertyReader m_properties;
    CTableNest* m_nest = nullptr;  // owned by the builder
    IContentControlSink* m_controls = nullptr;
    const CStyleList* m_styles = nullptr;
    std::vector<COpenTable> m_open;
};

}  // namespace flt::imp
