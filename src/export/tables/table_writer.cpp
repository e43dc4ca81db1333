/*
 * Writes a block's tables as nested tbl, tr and tc nodes, in step with a caller that moves through
 * the text. StartBlock collects the tables and must run before the rest. OpenTablesAt opens the
 * tables that begin at a position and returns the cell that takes the text; AdvanceTableCell ends
 * that cell and returns the node where the text goes on. Both rely on TakeCells, which writes rows
 * and empty cells until it meets a cell with text. The stack m_open holds the open tables,
 * innermost last, and m_next holds for each depth the table to open next.
 */
#include "export/tables/table_writer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "core/error.h"
#include "core/vocab/value_lists.h"
#include "export/formatting/xml_values.h"

namespace flt::exp {

using vocab::Attribute;
using vocab::Element;

namespace {

constexpr std::u16string_view DXA = vocab::NameOf(vocab::TblWidth::dxa);
// Indexed by TableSide, so the order here has to match that enum.
constexpr std::array<Element, TABLE_SIDE_COUNT> TABLE_SIDE_ELEMENTS = {
    Element::top, Element::left, Element::bottom, Element::right, Element::insideH, Element::insideV};

std::optional<vocab::VerticalJc> VerticalJcOf(uint8_t align) {
    switch (align) {
    case CELL_ALIGN_TOP: return vocab::VerticalJc::top;
    case CELL_ALIGN_CENTER: return vocab::VerticalJc::center;
    case CELL_ALIGN_BOTTOM: return vocab::VerticalJc::bottom;
    // Another value gives nothing, and WriteTableCell then leaves vAlign out.
    default: return std::nullopt;
    }
}

// A right edge is the sum of two values of up to 32 bits, so a distance can exceed int32_t; it
// then stops at the limit instead of wrapping.
int32_t Twips(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void AddWidth(CXmlNode& parent, Element element, int64_t twips, std::u16string_view type = DXA) {
    CXmlNode* width = parent.AddChild(element);
    SetW(*width, Attribute::w, Twips(twips));
    SetW(*width, Attribute::type, type);
    width->Close();
}

// A border line; `none` names a side without one (the table's "none", a cell's "nil").
void AddBorder(CXmlNode& parent, Element element, const BorderLine& line, std::u16string_view none) {
    CXmlNode* border = parent.AddChild(element);
    if (line.eighths == 0) {
        SetW(*border, Attribute::val, none);
    } else {
        SetW(*border, Attribute::val, vocab::NameOf(vocab::Border::single));
        SetW(*border, Attribute::sz, static_cast<int32_t>(line.eighths));
        SetW(*border, Attribute::space, 0);
        SetW(*border, Attribute::color, FormatColor(line.color));
    }
    border->Close();
}

void AddMargins(CXmlNode& parent, Element element, const CellMargins& margins, const CellMargins* against) {
    CXmlNode* node = parent.AddChild(element);
    const std::array<std::pair<Element, int32_t>, 4> sides = {{{Element::top, margins.top},
                                                               {Element::left, margins.left},
                                                               {Element::bottom, margins.bottom},
                                                               {Element::right, margins.right}}};
    const std::array<int32_t, 4> others =
        against != nullptr ? std::array<int32_t, 4>{against->top, against->left, against->bottom, against->right}
                           : std::array<int32_t, 4>{};
    // Without `against` all four sides are written, zeros too. With it only the differing ones
    // are: for a table left of 115 and a cell left of 115 nothing is written, and if all sides
    // agree the node is dropped.
    for (size_t i = 0; i < sides.size(); ++i) {
        if (against == nullptr || sides[i].second != others[i]) AddWidth(*node, sides[i].first, sides[i].second);
    }
    if (CXmlNode* kept = node->DropIfEmpty()) kept->Close();
}

// How many grid positions lie before x, and how many after it.
size_t GridBefore(const ExportTable& table, int64_t x) {
    // Both counts leave out x itself. In a grid of 0, 100, 300, 500 a row from 100 to 300 has one
    // position before it and one after, which is also the number of grid columns it skips on each
    // side.
    return static_cast<size_t>(std::lower_bound(table.grid.begin(), table.grid.end(), x) - table.grid.begin());
}

size_t GridAfter(const ExportTable& table, int64_t x) {
    return static_cast<size_t>(table.grid.end() - std::upper_bound(table.grid.begin(), table.grid.end(), x));
}

// True when the cell's horizontal merge reaches the row's end.
bool ReachesRowEnd(const ExportTable& table, size_t row, size_t column) {
    for (size_t k = column + 1; k < table.cellsPerRow; ++k) {
        if (!table.Cell(row, k).coveredFromLeft) return false;
    }
    return true;
}

}  // namespace

void CTableWriter::StartBlock(const CTextBlockView& block, uint32_t lastPosition,
                              std::span<const uint32_t> sectionEnds) {
    m_open.clear();
    m_outside = nullptr;
    m_tables.CollectTables(block, lastPosition, sectionEnds);
    // Indexed by depth from 1, with slot 0 unused. The extra slot at the end serves lookups made
    // inside the deepest table, which ask for one level more; with no tables at all, slot 1 still
    // exists and is empty.
    m_next.assign(size_t{m_tables.MaxDepth()} + 2, std::nullopt);
    m_next[1] = m_tables.FirstTable();
}

// Needs an open table whose current cell exists, so it must not be called between a false result
// of TakeCells and CloseTable.
uint32_t CTableWriter::CellEnd() const {
    const OpenTable& open = m_open.back();
    return m_tables.Table(open.index).Cell(open.row, open.column).end;
}

int32_t CTableWriter::CellTextWidth() const {
    const OpenTable& open = m_open.back();
    const ExportCell& cell = m_tables.Table(open.index).Cell(open.row, open.column);
    const CellMargins margins = CellMarginsOf(cell.format);
    // For a width of 2000 with a border of 15 and a margin of 100 on each side, 1770 is left for
    // text. Margins wider than the cell give 0.
    return static_cast<int32_t>(
        std::clamp<int64_t>(cell.width - margins.left - margins.right, 0, std::numeric_limits<int32_t>::max()));
}

std::optional<uint32_t> CTableWriter::NextTableStart() const {
    const std::optional<size_t> next = m_next[m_open.size() + 1];
    if (!next) return std::nullopt;
    const uint32_t start = m_tables.Table(*next).start;
    // The next child of the open table may lie in a later cell. It is held back until that cell is
    // the current one.
    if (InTable() && start > CellEnd()) return std::nullopt;
    return start;
}

CXmlNode& CTableWriter::OpenTablesAt(CXmlNode& container, uint32_t position) {
    CXmlNode* current = &container;
    // One position can open several tables: if an outer table and the one in its first cell both
    // start at 10, the first pass opens the outer and the second the inner, inside the cell just
    // taken. An empty result never equals a position, so it ends the loop.
    while (NextTableStart() == position) {
        const size_t index = *m_next[m_open.size() + 1];
        const ExportTable& table = m_tables.Table(index);
        // Kept from the outermost table only, since AdvanceTableCell returns this node once the
        // last open table has closed.
        if (!InTable()) m_outside = &container;
        OpenTable& open = m_open.emplace_back();
        open.index = index;
        // The stack has already grown, so this is the slot of the new table's children, which the
        // next pass of the loop reads.
        m_next[m_open.size() + 1] = table.firstChild;
        open.tableNode = current->AddChild(Element::tbl);
        WriteTableProperties(*open.tableNode, table);
        WriteTableGrid(*open.tableNode, table);
        WriteTableRow(open);
        // A table has text, so a cell that takes it comes before the table's end.
        if (!TakeCells(open)) err::ThrowError(err::ERR_GENERIC);
        current = open.cellNode;
    }
    return *current;
}

CXmlNode& CTableWriter::AdvanceTableCell(uint32_t end) {
    // Each pass ends one cell, and a table that runs out of cells hands over to the cell around
    // it. If an inner table's text ends at 40 and the outer cell at 45, the outer cell takes the
    // remaining text. If the outer cell ends at 40 too, it gets an empty paragraph and is ended by
    // the next pass.
    while (true) {
        OpenTable& open = m_open.back();
        open.cellNode->Close();
        EndCell(open);
        ++open.column;
        if (TakeCells(open)) return *open.cellNode;
        CloseTable();
        if (!InTable()) return *m_outside;
        if (end < CellEnd()) return *m_open.back().cellNode;
        WriteEmptyParagraph(*m_open.back().cellNode);  // a cell ends with a paragraph
    }
}

// Expects an open row node and a column index on the next cell to consider. On true, the cell with
// text is open and the indexes stay on it; on false, all rows are written and closed, and the
// caller has to deal with the table.
bool CTableWriter::TakeCells(OpenTable& open) {
    const ExportTable& table = m_tables.Table(open.index);
    while (true) {
        if (open.column == table.cellsPerRow) {
            // No single cell ends here, so 0 is passed as the position, with true; EndCell passes
            // a cell's own end and false. This happens while the row node is still open.
            if (m_controls != nullptr) m_controls->CellEnded(0, m_open.size(), true);
            open.rowNode->Close();
            // EndRow reads open.row, so it has to run before the index moves on.
            EndRow(open);
            ++open.row;
            open.column = 0;
            if (open.row == table.rows) return false;
            WriteTableRow(open);
        }
        const ExportCell& cell = table.Cell(open.row, open.column);
        // ResolveCellMerges has cleared this flag on cells with text and in column 0, so skipping
        // loses no text and each row gets at least one tc.
        if (!cell.coveredFromLeft) {
            WriteTableCell(open);
            if (cell.HasText()) return true;
            WriteEmptyParagraph(*open.cellNode);
            open.cellNode->Close();
            EndCell(open);
        }
        ++open.column;
    }
}

// The controls around a cell or a row end with it at the latest.
void CTableWriter::EndCell(const OpenTable& open) const {
    if (m_controls == nullptr) return;
    const ExportCell& cell = m_tables.Table(open.index).Cell(open.row, open.column);
    if (cell.HasText()) m_controls->CellEnded(cell.end, m_open.size(), false);
}

void CTableWriter::EndRow(const OpenTable& open) const {
    if (m_controls == nullptr) return;
    const ExportTable& table = m_tables.Table(open.index);
    // Stays 0 for a row without text.
    uint32_t end = 0;
    for (size_t column = 0; column < table.cellsPerRow; ++column) {
        const ExportCell& cell = table.Cell(open.row, column);
        if (cell.HasText()) end = std::max(end, cell.end);
    }
    m_controls->RowEnded(end, m_open.size(), open.row + 1 == table.rows);
}

void CTableWriter::CloseTable() {
    const OpenTable& open = m_open.back();
    open.tableNode->Close();
    const size_t depth = m_open.size();
    // The sibling takes over this depth, and the slot below is emptied because the children
    // belonged to the closed table. All of this comes before the pop, which ends the life of
    // `open`.
    m_next[depth] = m_tables.Table(open.index).nextSibling;
    m_next[depth + 1].reset();
    m_open.pop_back();
}

void CTableWriter::WriteTableProperties(CXmlNode& tbl, const ExportTable& table) const {
    CXmlNode* tblPr = tbl.AddChild(Element::tblPr);
    AddWidth(*tblPr, Element::tblW, 0, vocab::NameOf(vocab::TblWidth::auto_));
    AddValElement(*tblPr, Element::jc, vocab::NameOf(vocab::Jc::left)).Close();
    int64_t indent = table.grid.front();
    // A top-level table is placed by its text; a nested one by its cell.
    if (table.depth == 1) indent += CellMarginsOf(table.cells.front().format).left;
    AddWidth(*tblPr, Element::tblInd, indent);
    CXmlNode* borders = tblPr->AddChild(Element::tblBorders);
    for (size_t side = 0; side < TABLE_SIDE_COUNT; ++side) {
        AddBorder(*borders, TABLE_SIDE_ELEMENTS[side], table.borders[side], vocab::NameOf(vocab::Border::none));
    }
    borders->Close();
    CXmlNode* layout = tblPr->AddChild(Element::tblLayout);
    SetW(*layout, Attribute::type, vocab::NameOf(vocab::TblLayoutType::fixed));
    layout->Close();
    // Written with all four sides, as the base from which WriteTableCell writes only the
    // differences.
    AddMargins(*tblPr, Element::tblCellMar, table.margins, nullptr);
    tblPr->Close();
}

void CTableWriter::WriteTableGrid(CXmlNode& tbl, const ExportTable& table) {
    CXmlNode* grid = tbl.AddChild(Element::tblGrid);
    // The widths are the gaps between neighbouring edges: 0, 100, 300, 500 gives columns of 100,
    // 200 and 200.
    for (size_t i = 1; i < table.grid.size(); ++i) {
        CXmlNode* column = grid->AddChild(Element::gridCol);
        SetW(*column, Attribute::w, Twips(table.grid[i] - table.grid[i - 1]));
        column->Close();
    }
    grid->Close();
}

void CTableWriter::WriteTableRow(OpenTable& open) const {
    const ExportTable& table = m_tables.Table(open.index);
    int32_t height = 0;
    uint8_t options = 0;
    for (size_t column = 0; column < table.cellsPerRow; ++column) {
        const FH_CELL_FORMAT& format = table.Cell(open.row, column).format;
        // The tallest cell sets the row's height, and an option set on one cell holds for the
        // whole row.
        height = std::max<int32_t>(height, format.rowHeight);
        options = static_cast<uint8_t>(options | format.rowOptions);
    }
    const ExportCell& first = table.Cell(open.row, 0);
    const ExportCell& last = table.Cell(open.row, table.cellsPerRow - 1);
    const int64_t right = last.left + last.width;

    CXmlNode* parent = open.tableNode;
    if (m_controls != nullptr) {
        const auto rowBegin = table.cells.begin() + static_cast<std::ptrdiff_t>(open.row * table.cellsPerRow);
        const auto rowEnd = rowBegin + static_cast<std::ptrdiff_t>(table.cellsPerRow);
        const auto text = std::find_if(rowBegin, rowEnd, [](const ExportCell& cell) { return cell.HasText(); });
        // A row without text has no position to look up a control by, so it goes directly under
        // the table node.
        if (text != rowEnd) parent = &m_controls->RowParent(*open.tableNode, text->start, m_open.size());
    }
    open.rowNode = parent->AddChild(Element::tr);
    CXmlNode* trPr = open.rowNode->AddChild(Element::trPr);
    if ((options & ROW_CANT_SPLIT) != 0) trPr->AddChild(Element::cantSplit)->Close();
    if ((options & ROW_HEADER) != 0) trPr->AddChild(Element::tblHeader)->Close();
    // Rows may start or end short of the table's outer edges. In a grid of 0, 100, 300, 500 a row
    // from 100 to 300 gets gridBefore 1 with a width of 100 and gridAfter 1 with a width of 200.
    if (const size_t before = GridBefore(table, first.left); before > 0) {
        AddValElement(*trPr, Element::gridBefore, static_cast<int32_t>(before)).Close();
        AddWidth(*trPr, Element::wBefore, first.left - table.grid.front());
    }
    if (const size_t after = GridAfter(table, right); after > 0) {
        AddValElement(*trPr, Element::gridAfter, static_cast<int32_t>(after)).Close();
        AddWidth(*trPr, Element::wAfter, table.grid.back() - right);
    }
    if (height > 0) {
        CXmlNode* rowHeight = trPr->AddChild(Element::trHeight);
        SetW(*rowHeight, Attribute::val, height);
        SetW(*rowHeight, Attribute::hRule, vocab::NameOf(vocab::HeightRule::atLeast));
        rowHeight->Close();
    }
    if (CXmlNode* kept = trPr->DropIfEmpty()) kept->Close();
}

void CTableWriter::WriteTableCell(OpenTable& open) const {
    const ExportTable& table = m_tables.Table(open.index);
    const ExportCell& cell = table.Cell(open.row, open.column);
    CXmlNode* parent = open.rowNode;
    if (m_controls != nullptr && cell.HasText())
        parent = &m_controls->CellParent(*open.rowNode, cell.start, m_open.size());
    open.cellNode = parent->AddChild(Element::tc);
    CXmlNode* tcPr = open.cellNode->AddChild(Element::tcPr);
    AddWidth(*tcPr, Element::tcW, cell.width);
    if (cell.span != 1) AddValElement(*tcPr, Element::gridSpan, static_cast<int32_t>(cell.span)).Close();
    // The order of the tests matters. In a merge over three rows the middle cell both continues
    // the merge and has mergeStarts set by the row below it; testing mergeStarts first would
    // restart the merge there.
    if (cell.coveredFromAbove) {
        AddValElement(*tcPr, Element::vMerge, vocab::NameOf(vocab::Merge::continue_)).Close();
    } else if (cell.mergeStarts) {
        AddValElement(*tcPr, Element::vMerge, vocab::NameOf(vocab::Merge::restart)).Close();
    }
    WriteCellBorders(*tcPr, table, open.row, open.column);
    WriteShading(*tcPr, cell.format.shading);
    AddMargins(*tcPr, Element::tcMar, CellMarginsOf(cell.format), &table.margins);
    if (const auto align = VerticalJcOf(cell.format.verticalAlign)) {
        AddValElement(*tcPr, Element::vAlign, vocab::NameOf(*align)).Close();
    }
    tcPr->Close();
}

// Only the sides that differ from what the table shows there are written.
void CTableWriter::WriteCellBorders(CXmlNode& tcPr, const ExportTable& table, size_t row, size_t column) const {
    const FH_CELL_FORMAT& format = table.Cell(row, column).format;
    // Tables that touch are read as one, under the first one's borders: their cells say all.
    const bool touching = table.followsSibling || table.siblingFollows;
    auto differs = [&](CellSide side, std::optional<TableSide> against) {
        return touching || !against || CellBorder(format, side) != table.borders[*against];
    };
    const bool firstRow = row == 0;
    const bool lastRow = row + 1 == table.rows;
    const std::optional<TableSide> top =
        firstRow ? (table.followsSibling ? std::nullopt : std::optional(TABLE_TOP)) : TABLE_INSIDE_H;
    const std::optional<TableSide> bottom =
        lastRow ? (table.siblingFollows ? std::nullopt : std::optional(TABLE_BOTTOM)) : TABLE_INSIDE_H;
    const TableSide left = column == 0 ? TABLE_LEFT : TABLE_INSIDE_V;
    // A merged cell that covers the rest of its row touches the table's right edge, even when it
    // begins in column 0.
    const TableSide right = ReachesRowEnd(table, row, column) ? TABLE_RIGHT : TABLE_INSIDE_V;
    const std::array<std::pair<CellSide, bool>, CELL_SIDE_COUNT> sides = {{{CELL_TOP, differs(CELL_TOP, top)},
                                                                           {CELL_LEFT, differs(CELL_LEFT, left)},
                                                                           {CELL_BOTTOM, differs(CELL_BOTTOM, bottom)},
                                                                           {CELL_RIGHT, differs(CELL_RIGHT, right)}}};
    // Indexed by CellSide, whose order differs from the one in `sides`, which sets the order of
    // writing.
    constexpr std::array<Element, CELL_SIDE_COUNT> ELEMENTS = {Element::left, Element::top, Element::right,
                                                               Element::bottom};
    CXmlNode* borders = tcPr.AddChild(Element::tcBorders);
    for (const auto& [side, written] : sides) {
        // A side without a line is written as nil where the table shows one, or the table's line
        // would appear there.
        if (written) AddBorder(*borders, ELEMENTS[side], CellBorder(format, side), vocab::NameOf(vocab::Border::nil));
    }
    if (CXmlNode* kept = borders->DropIfEmpty()) kept->Close();
}

// A tc has to hold at least one paragraph, so cells without text get this one.
void CTableWriter::WriteEmptyParagraph(CXmlNode& container) { container.AddChild(Element::p)->Close(); }

}  // namespace flt::exp
