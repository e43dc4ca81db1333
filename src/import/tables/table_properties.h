// The readers of w:tblPr, w:tblGrid, w:tblPrEx, w:trPr and w:tcPr: each fills the live
// properties of the table being read.
#pragma once

#include "core/xml/reader/sax_engine.h"
#include "import/tables/table_model.h"

namespace flt::imp {

class CStyleList;

class CTablePropertyReader {
public:
    // `styles` is where w:tblStyle looks its style up; without a list it names none.
    explicit CTablePropertyReader(xml::CSaxEngine& xml, const CStyleList* styles = nullptr)
        : m_xml(xml), m_styles(styles) {}

    // Each opens the current element, whose children go into the given record.
    void OpenTableProperties(FI_TABLE_PROPS& target);
    void OpenGrid(CTbl& table);
    void OpenRowExceptions(FI_ROW_PROPS& target);
    void OpenRowProperties(FI_ROW_PROPS& target);
    void OpenCellProperties(FI_CELL_PROPS& target);

private:
    void OnTblPrChild();
    void OnTblGridChild();
    void OnTblPrExChild();
    void OnTrPrChild();
    void OnTcPrChild();
    void OnBorderSide();
    void OnCellMarginSide();
    void OpenBorders(FI_TABLE_BORDERS& target);
    void OpenMargins(FI_CELL_MARGINS& target);
    FI_MEASURE ReadMeasure();
    int32_t ReadIndent();
    std::optional<MergeMark> ReadMerge();
    void ApplyTableStyle(FI_TABLE_PROPS& table);

    xml::CSaxEngine& m_xml;
    const CStyleList* m_styles = nullptr;
    FI_TABLE_PROPS* m_table = nullptr;
    CTbl* m_grid = nullptr;
    FI_ROW_PROPS* m_row = nullptr;
    FI_CELL_PROPS* m_cell = nullptr;
    FI_TABLE_BORDERS* m_borders = nullptr;
    FI_CELL_MARGINS* m_margins = nullptr;
};

}  // namespace flt::imp
