#include "import/tables/table_reader.h"

#include <memory>

namespace flt::imp {
namespace {

using vocab::Element;
using xml::MakeHandler;

}  // namespace

CTableReader::CTableReader(xml::CSaxEngine& xml, CStoryBuilder& builder, const CTableScans& scans,
                           xml::CHandler blockHandler, Colorref windowText)
    : m_xml(xml), m_builder(builder), m_scans(scans), m_blockHandler(blockHandler), m_properties(xml) {
    auto nest = std::make_unique<CTableNest>(builder, windowText);
    m_nest = nest.get();
    builder.AttachTableNest(std::move(nest));
}

void CTableReader::OnTblStart(int64_t referenceWidth) {
    m_builder.SetPendingTableEnd(std::nullopt);
    const FI_TABLE_SCAN* scan = m_scans.Find(m_xml.ElementCount());
    if (scan == nullptr || !scan->HasCells()) return;
    if (!m_nest->IsOpen()) m_open.clear();  // left over from a story that stopped inside a table
    m_nest->BeginTable(m_builder.TextLength(), referenceWidth);
    m_open.push_back(COpenTable{scan, 0});
    m_xml.PushHandler(MakeHandler<&CTableReader::OnTblChild>(this), MakeHandler<&CTableReader::OnTblEnd>(this));
}

// Content controls, custom XML, insertions and move targets hold rows or cells of the table as
// it stands; deletions and move sources hold none.
bool CTableReader::LookThrough(ControlLevel level) {
    switch (m_xml.WordElement()) {
    case Element::sdt:
        if (m_controls == nullptr) {
            m_xml.PushTransparentHandler({});
        } else {
            m_controls->OnSdt(level);
        }
        return true;
    case Element::sdtPr:
        if (m_controls != nullptr) m_controls->OnSdtPr();
        return true;
    case Element::sdtContent:
    case Element::customXml:
    case Element::ins:
    case Element::moveTo: m_xml.PushTransparentHandler({}); return true;
    default: return false;
    }
}

void CTableReader::OnTblChild() {
    CTbl& table = m_nest->Current();
    switch (m_xml.WordElement()) {
    case Element::tblPr: m_properties.OpenTableProperties(table.Props()); break;
    case Element::tblGrid: m_properties.OpenGrid(table); break;
    case Element::tr: BeginRow(); break;
    default: LookThrough(ControlLevel::row); break;
    }
}

// A row the pre-scan found without cells is left out; the others start from the table's
// borders, margins, justification and indent.
void CTableReader::BeginRow() {
    COpenTable& open = m_open.back();
    const size_t index = open.rows++;
    if (index >= open.scan->rowCells.size() || open.scan->rowCells[index] == 0) return;
    CTbl& table = m_nest->Current();
    FI_ROW_PROPS row;
    row.borders = table.Props().borders;
    table.BeginRow(row);
    m_xml.PushHandler(MakeHandler<&CTableReader::OnTrChild>(this), MakeHandler<&CTableReader::OnTrEnd>(this));
}

void CTableReader::OnTrChild() {
    CTbl& table = m_nest->Current();
    switch (m_xml.WordElement()) {
    case Element::tblPrEx: m_properties.OpenRowExceptions(table.CurrentRow().props); break;
    case Element::trPr: m_properties.OpenRowProperties(table.CurrentRow().props); break;
    case Element::tc:
        table.BeginCell(m_builder.TextLength(), FI_CELL_PROPS{});
        m_xml.PushHandler(MakeHandler<&CTableReader::OnTcChild>(this), MakeHandler<&CTableReader::OnTcEnd>(this));
        break;
    default: LookThrough(ControlLevel::cell); break;
    }
}

void CTableReader::OnTcChild() {
    switch (m_xml.WordElement()) {
    case Element::tcPr: m_properties.OpenCellProperties(m_nest->Current().CurrentRow().cells.back().props); break;
    case Element::altChunk: break;
    default: m_blockHandler(); break;
    }
}

void CTableReader::OnTcEnd() {
    DropMarkAfterNestedTable();
    m_builder.SetPendingTableEnd(std::nullopt);
    m_nest->Current().EndCell(m_builder.TextLength());
}

// A nested table must be followed by a paragraph in the document, but in the host the cell may
// end with the table: an empty paragraph right after it goes.
void CTableReader::DropMarkAfterNestedTable() {
    const std::optional<size_t> tableEnd = m_builder.PendingTableEnd();
    const size_t length = m_builder.TextLength();
    if (!tableEnd || length != *tableEnd + 1 || m_builder.LastParagraphEnd() != length) return;
    if (m_builder.IsTerminated()) return;
    m_builder.RemoveTextRange(length, length);
}

void CTableReader::OnTrEnd() { m_nest->Current().EndRow(); }

void CTableReader::OnTblEnd() {
    m_builder.SetPendingTableEnd(m_builder.TextLength());
    m_open.pop_back();
    m_nest->EndTable();
}

}  // namespace flt::imp
