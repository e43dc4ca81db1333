// CTableReader: the import pass below a w:tbl. Rows and cells go into the table model of the
// nest while their text flows into the story; cell content goes back to the story's block
// handler, so paragraphs, nested tables and content controls read as anywhere else.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/xml/reader/sax_engine.h"
#include "hostdoc/story/story_builder.h"
#include "import/controls/content_control_import.h"
#include "import/tables/table_nest.h"
#include "import/tables/table_properties.h"
#include "import/tables/table_scan.h"

namespace flt::imp {

class CTableReader {
public:
    // The reader attaches its nest to the builder.
    CTableReader(xml::CSaxEngine& xml, CStoryBuilder& builder, const CTableScans& scans, xml::CHandler blockHandler,
                 Colorref windowText);

    // A w:tbl: read when the pre-scan found a row with cells, else skipped. Percent widths are
    // of `referenceWidth`.
    void OnTblStart(int64_t referenceWidth);
    bool IsInTable() const { return m_nest->IsOpen(); }
    // Who takes the content controls around rows and cells; without one they are looked through.
    void SetContentControls(IContentControlSink& controls) { m_controls = &controls; }

private:
    struct COpenTable {
        const FI_TABLE_SCAN* scan = nullptr;
        size_t rows = 0;  // w:tr seen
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

    xml::CSaxEngine& m_xml;
    CStoryBuilder& m_builder;
    const CTableScans& m_scans;
    xml::CHandler m_blockHandler;
    CTablePropertyReader m_properties;
    CTableNest* m_nest = nullptr;  // owned by the builder
    IContentControlSink* m_controls = nullptr;
    std::vector<COpenTable> m_open;
};

}  // namespace flt::imp
