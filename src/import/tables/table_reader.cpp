#include "import/tables/table_reader.h"

#include <array>
#include <memory>

#include "import/formatting/paragraph_properties.h"
#include "import/formatting/run_properties.h"

namespace flt::imp {
namespace {

using vocab::Element;
using xml::MakeHandler;

}  // namespace

CTableReader::CTableReader(xml::CSaxEngine& xml, CStoryBuilder& builder, const CTableScans& scans,
                           xml::CHandler blockHandler, xml::CHandler emptyCellHandler, COLOR_CONTEXT colors,
                           const CStyleList* styles)
    : m_xml(xml),
      m_builder(builder),
      m_scans(scans),
      m_blockHandler(blockHandler),
      m_emptyCell(emptyCellHandler),
      m_properties(xml, styles),
      m_styles(styles) {
    auto nest = std::make_unique<CTableNest>(builder, colors);
    m_nest = nest.get();
    builder.AttachTableNest(std::move(nest));
}

void CTableReader::OnTblStart(int64_t referenceWidth) {
    m_builder.SetPendingTableEnd(std::nullopt);
    const FI_TABLE_SCAN* scan = m_scans.Find(m_xml.ElementCount());
    if (scan == nullptr || !scan->HasCells()) return;
    if (!m_nest->IsOpen()) m_open.clear();  // left over from a story that stopped inside a table
    m_nest->BeginTable(m_builder.TextLength(), referenceWidth);
    COpenTable& open = m_open.emplace_back();
    open.scan = scan;
    for (size_t r = 0; r < scan->rowCells.size(); ++r) {
        if (scan->rowCells[r] != 0) open.lastRow = r;
    }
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
            m_controls->BeginContentControl(level);
        }
        return true;
    case Element::sdtPr:
        if (m_controls != nullptr) m_controls->OnSdtPr();
        return true;
    case Element::sdtContent:
    case Element::customXml:
    case Element::ins:
    case Element::moveTo: m_xml.PushTransparentHandler({}); return true;
    // Bookmarks between rows and cells belong to the story's text as much as those in cells.
    case Element::bookmarkStart:
    case Element::bookmarkEnd: m_blockHandler(); return true;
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
    const FI_TABLE_PROPS& props = table.Props();
    if (!open.banding)
        open.banding.emplace(TableLook::FromBits(props.look.value_or(DEFAULT_TABLE_LOOK)), props.rowBandSize,
                             props.columnBandSize);
    open.place = CellPlace{};
    open.place.firstRow = !open.firstRowSeen;
    open.place.lastRow = index == open.lastRow;
    open.firstRowSeen = true;
    const uint32_t conditions = open.banding->BeginRow(open.place);
    open.cellsInRow = 0;
    open.rowCells = open.scan->rowCells[index];
    const FI_STYLE* style = TableStyleOf(table);
    FI_ROW_PROPS row;
    if (style != nullptr && style->table != nullptr) row = StyledRowStart(*style->table, conditions);
    row.borders = props.styleBorders;  // beneath the table's own
    row.borders.MergeFrom(props.borders);
    table.BeginRow(row);
    m_xml.PushHandler(MakeHandler<&CTableReader::OnTrChild>(this), MakeHandler<&CTableReader::OnTrEnd>(this));
}

void CTableReader::OnTrChild() {
    CTbl& table = m_nest->Current();
    switch (m_xml.WordElement()) {
    case Element::tblPrEx: m_properties.OpenRowExceptions(table.CurrentRow().props); break;
    case Element::trPr: m_properties.OpenRowProperties(table.CurrentRow().props); break;
    case Element::tc: BeginCell(); break;
    default: LookThrough(ControlLevel::cell); break;
    }
}

// A cell of a styled table starts from the conditions its place gives; its own w:tcPr goes on top.
void CTableReader::BeginCell() {
    COpenTable& open = m_open.back();
    CTbl& table = m_nest->Current();
    ++open.cellsInRow;
    const std::optional<uint32_t> rowLook = table.CurrentRow().props.look;
    if (open.cellsInRow == 1 && rowLook) open.banding->SetRowLook(TableLook::FromBits(*rowLook));
    open.place.firstCell = open.cellsInRow == 1;
    open.place.lastCell = open.cellsInRow >= open.rowCells;
    const uint32_t conditions = open.banding->BeginCell(open.place);
    const FI_STYLE* style = TableStyleOf(table);
    FI_CELL_PROPS start;
    if (style != nullptr && style->table != nullptr) start = StyledCellStart(*style->table, conditions, open.place);
    table.BeginCell(m_builder.TextLength(), start).conditions = conditions;
    m_xml.PushHandler(MakeHandler<&CTableReader::OnTcChild>(this), MakeHandler<&CTableReader::OnTcEnd>(this));
}

const FI_STYLE* CTableReader::TableStyleOf(const CTbl& table) const {
    if (m_styles == nullptr || table.Props().style == 0) return nullptr;
    return m_styles->At(table.Props().style);
}

const TableCell* CTableReader::CurrentStyledCell() const {
    if (!m_nest->IsOpen()) return nullptr;
    CTbl& table = m_nest->Current();
    if (!table.IsCellOpen() || TableStyleOf(table) == nullptr) return nullptr;
    return &table.CurrentRow().cells.back();
}

bool CTableReader::LoadTableStyleFormats(FI_PARA_FORMAT& paragraph, FI_CHAR_FORMAT& run) const {
    const TableCell* cell = CurrentStyledCell();
    if (cell == nullptr) return false;
    const FI_STYLE& style = *TableStyleOf(m_nest->Current());
    paragraph = style.paragraph;
    run = style.run;
    paragraph.paragraphStyle = 0;
    CParagraphPropertyApplier paragraphApplier(paragraph);
    CRunPropertyApplier runApplier(run);
    std::array<vocab::TblStyleOverrideType, TABLE_CONDITION_COUNT> order{};
    const size_t count = ConditionsOf(cell->conditions, order);
    for (size_t i = 0; i < count; ++i) {
        const FI_STYLE_CONDITION& condition = style.conditions[static_cast<size_t>(order[i])];
        condition.paragraphList.Replay(paragraphApplier);
        condition.runList.Replay(runApplier);
    }
    return true;
}

void CTableReader::OnTcChild() {
    switch (m_xml.WordElement()) {
    case Element::tcPr: m_properties.OpenCellProperties(m_nest->Current().CurrentRow().cells.back().props); break;
    case Element::altChunk: break;
    default: m_blockHandler(); break;
    }
}

// A cell holds at least a paragraph: the host has no place for a cell without text, and a
// table of such cells none for the table.
void CTableReader::OnTcEnd() {
    DropMarkAfterNestedTable();
    m_builder.SetPendingTableEnd(std::nullopt);
    CTbl& table = m_nest->Current();
    if (m_emptyCell && m_builder.TextLength() < table.CurrentRow().cells.back().start) m_emptyCell();
    table.EndCell(m_builder.TextLength());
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
