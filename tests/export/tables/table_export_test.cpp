// Host tables through a whole export: the w:tbl of document.xml read back as a tree.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "export/export_run.h"
#include "export/tables/table_model.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/reader/host_document.h"
#include "hostdoc/reader/text_block_cursor.h"
#include "hostdoc/sections/section_format.h"
#include "support/host_block_builder.h"
#include "support/package_import.h"

namespace flt::test {
namespace {

using exp::CELL_BOTTOM;
using exp::CELL_LEFT;
using exp::CELL_RIGHT;
using exp::CELL_TOP;

// An element of our own serialiser's output: names with their prefix, attributes, text.
struct Node {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    // The text between this element's tags with that of its children left out; pieces on both
    // sides of a child are joined.
    std::string text;
    // Held by pointer so that nodes stay where they are while the list grows. The plain pointers
    // that Child and All hand out are good only as long as the tree lives.
    std::vector<std::unique_ptr<Node>> children;

    // A missing attribute gives the same empty string as an empty one. Tests compare with "" to
    // say that an attribute is not there.
    std::string Attr(const std::string& key) const {
        for (const auto& [name, value] : attributes) {
            if (name == key) return value;
        }
        return {};
    }
    // Looks at direct children only and gives the first of that name, or nullptr. In a chain of
    // calls every link but the last must exist, so optional elements are asserted first.
    const Node* Child(const std::string& childName) const {
        for (const auto& child : children) {
            if (child->name == childName) return child.get();
        }
        return nullptr;
    }
    // Direct children only, so the rows of a nested table do not turn up among those of the table
    // around it.
    std::vector<const Node*> All(const std::string& childName) const {
        std::vector<const Node*> found;
        for (const auto& child : children) {
            if (child->name == childName) found.push_back(child.get());
        }
        return found;
    }
};

// Enough XML for what the writer makes: declarations, elements, attributes in double quotes
// and plain text.
class CTreeReader {
public:
    explicit CTreeReader(const std::string& xml) : m_xml(xml) {}

    // Reads the declarations and then a single root element; nothing after the root is looked at.
    std::unique_ptr<Node> Read() {
        while (m_xml.compare(m_at, 2, "<?") == 0) m_at = m_xml.find("?>", m_at) + 2;
        SkipSpace();
        return Element();
    }

private:
    void SkipSpace() {
        while (m_at < m_xml.size() && std::isspace(static_cast<unsigned char>(m_xml[m_at]))) ++m_at;
    }
    // Stops at a slash, '>', '=' or white space, so the name in "w:tab/>" ends before the slash
    // and an attribute's before its equals sign.
    std::string Name() {
        const size_t begin = m_at;
        while (m_at < m_xml.size() && std::string_view("/>= \n\r\t").find(m_xml[m_at]) == std::string_view::npos)
            ++m_at;
        return m_xml.substr(begin, m_at - begin);
    }
    // Recursive descent: on entry m_at stands on the '<' of this element, on return just behind
    // it. Every way out has to keep that, since the parent goes on reading from there.
    std::unique_ptr<Node> Element() {
        auto node = std::make_unique<Node>();
        ++m_at;  // <
        node->name = Name();
        while (true) {
            SkipSpace();
            if (m_xml[m_at] == '/') {
                // Past "/>": an element closed in its own tag has neither text nor children.
                m_at += 2;
                return node;
            }
            if (m_xml[m_at] == '>') break;
            std::string key = Name();
            m_at += 2;  // ="
            const size_t close = m_xml.find('"', m_at);
            // Values are taken as they stand in the file, with character entities left undecoded.
            node->attributes.emplace_back(key, m_xml.substr(m_at, close - m_at));
            m_at = close + 1;
        }
        ++m_at;
        while (true) {
            const size_t tag = m_xml.find('<', m_at);
            // Kept as it is, blanks included, so a lost or added space in a w:t shows in the
            // comparison.
            node->text += m_xml.substr(m_at, tag - m_at);
            m_at = tag;
            if (m_xml[m_at + 1] == '/') {
                m_at = m_xml.find('>', m_at) + 1;
                return node;
            }
            // m_at still stands on the child's '<', as Element expects.
            node->children.push_back(Element());
        }
    }

    // A reference, not a copy: the string has to live until Read returns. A temporary passed in
    // the same full expression, as Export does, lives long enough.
    const std::string& m_xml;
    size_t m_at = 0;
};

const Node& Body(const Node& document) { return *document.Child("w:body"); }

// The text of every w:t below a node, in document order.
std::string TextOf(const Node& node) {
    // Goes through every level, nested tables included, and puts nothing between the pieces. A
    // test that wants to see cell limits adds its own separator.
    std::string text = node.name == "w:t" ? node.text : std::string();
    for (const auto& child : node.children) text += TextOf(*child);
    return text;
}

// After a refused export the document is null, so tests assert the code before they touch the
// tree.
struct Exported {
    uint16_t code = 0;
    std::unique_ptr<Node> document;
};

// Runs the complete export on a document of this one block and reads only document.xml back.
Exported Export(const BuiltBlock& block) {
    const ExportedPackage package = ExportToMemory(CHostDocumentBuilder().Block(block).Build().bytes);
    Exported result;
    result.code = package.code;
    if (package.code == 0) result.document = CTreeReader(package.Part("word/document.xml")).Read();
    return result;
}

// Start and end are positions in the block's text, counted from 1 and both included, with the
// paragraph mark: in "a\nb\n" the cell of b is 3 to 4. A cell without text has its end one before
// its start. The format is the number of a CellFormat call, also from 1.
FH_CELL Cell(uint16_t start, uint16_t end, uint32_t left, uint32_t width, uint16_t flags = 0, uint16_t format = 1) {
    FH_CELL cell = MakeCell(start, end, format);
    cell.left = left;
    cell.width = width;
    cell.flags = flags;
    return cell;
}

// The widths as written, in text form; their number is the number of grid columns.
std::vector<std::string> GridColumns(const Node& tbl) {
    std::vector<std::string> widths;
    for (const Node* column : tbl.Child("w:tblGrid")->All("w:gridCol")) widths.push_back(column->Attr("w:w"));
    return widths;
}

// Every table's rows fill its grid, every cell starts with its properties and ends with a
// paragraph, and a vertical continuation stands under a cell of the same columns.
void ExpectSoundTable(const Node& tbl) {
    // At least properties, grid and one row. A fatal assertion needs a function returning void,
    // and it leaves only this function, so the calling test goes on.
    ASSERT_EQ(tbl.children.size() >= 3, true);
    EXPECT_EQ(tbl.children[0]->name, "w:tblPr");
    EXPECT_EQ(tbl.children[1]->name, "w:tblGrid");
    const size_t columns = GridColumns(tbl).size();
    std::vector<std::pair<size_t, size_t>> previous;  // grid column and span of the cells above
    for (size_t i = 2; i < tbl.children.size(); ++i) {
        const Node& tr = *tbl.children[i];
        ASSERT_EQ(tr.name, "w:tr");
        // The grid column the next cell starts in. A row that begins further right moves it by its
        // w:gridBefore first.
        size_t column = 0;
        const Node* trPr = tr.Child("w:trPr");
        if (trPr != nullptr && trPr->Child("w:gridBefore") != nullptr) {
            column = std::stoul(trPr->Child("w:gridBefore")->Attr("w:val"));
        }
        std::vector<std::pair<size_t, size_t>> cells;
        for (const Node* tc : tr.All("w:tc")) {
            ASSERT_FALSE(tc->children.empty());
            EXPECT_EQ(tc->children.front()->name, "w:tcPr");
            EXPECT_EQ(tc->children.back()->name, "w:p");
            const Node* span = tc->Child("w:tcPr")->Child("w:gridSpan");
            // No w:gridSpan means one column.
            const size_t width = span != nullptr ? std::stoul(span->Attr("w:val")) : 1;
            const Node* merge = tc->Child("w:tcPr")->Child("w:vMerge");
            if (merge != nullptr && merge->Attr("w:val") == "continue") {
                // The cell above has to match in both start and span. With (0, 2) above, a
                // continuation at column 0 with span 1 would fail.
                EXPECT_NE(std::find(previous.begin(), previous.end(), std::pair(column, width)), previous.end());
            }
            for (const auto& child : tc->children) {
                // Nested tables are checked here, with their own grid and their own rows above.
                if (child->name == "w:tbl") ExpectSoundTable(*child);
            }
            cells.emplace_back(column, width);
            column += width;
        }
        if (trPr != nullptr && trPr->Child("w:gridAfter") != nullptr) {
            column += std::stoul(trPr->Child("w:gridAfter")->Attr("w:val"));
        }
        // Cells, spans and skipped columns add up to the grid exactly, neither short nor beyond
        // it.
        EXPECT_EQ(column, columns);
        // Continuations go in as well, so a merge over three rows is checked row by row, each
        // against the one just above.
        previous = std::move(cells);
    }
}

const Node& OnlyTable(const Exported& exported) {
    // Only tables directly in the body count; one nested in a cell does not make a second.
    const std::vector<const Node*> tables = Body(*exported.document).All("w:tbl");
    // Not a fatal assertion, because those cannot stand in a function that returns a value.
    EXPECT_EQ(tables.size(), 1U);
    return *tables.front();
}

std::vector<const Node*> RowsOf(const Node& tbl) { return tbl.All("w:tr"); }

TEST(TableExport, PlainGridKeepsCellTextAndTakesBordersFromTheFirstCell) {
    FH_CELL_FORMAT format = DefaultCellFormat();
    // Width 20 comes out as size 8: eighths of a point from twentieths, so width * 8 / 20.
    for (int16_t& width : format.borderWidth) width = 20;
    format.margin[CELL_LEFT] = 100;
    const BuiltBlock block =
        CHostBlockBuilder::Paragraphs(u"a\nb\nc\nd\nafter\n")
            .CellFormat(format)
            .Table(2, 2, {Cell(1, 2, 0, 1000), Cell(3, 4, 1000, 2000), Cell(5, 6, 0, 1000), Cell(7, 8, 1000, 2000)})
            .Build();
    const Exported exported = Export(block);
    ASSERT_EQ(exported.code, 0);
    const Node& tbl = OnlyTable(exported);
    ExpectSoundTable(tbl);
    EXPECT_EQ(GridColumns(tbl), (std::vector<std::string>{"1000", "2000"}));
    const Node& tblPr = *tbl.Child("w:tblPr");
    EXPECT_EQ(tblPr.Child("w:tblBorders")->Child("w:insideV")->Attr("w:sz"), "8");
    EXPECT_EQ(tblPr.Child("w:tblInd")->Attr("w:w"), "120");  // border and spacing of the first cell
    EXPECT_EQ(tblPr.Child("w:tblCellMar")->Child("w:left")->Attr("w:w"), "120");
    std::string cells;
    for (const Node* tr : RowsOf(tbl)) {
        for (const Node* tc : tr->All("w:tc")) {
            cells += TextOf(*tc) + "|";
            // Every cell has the format the table took its borders and margins from, so none
            // repeats them.
            EXPECT_EQ(tc->Child("w:tcPr")->Child("w:tcBorders"), nullptr);
            EXPECT_EQ(tc->Child("w:tcPr")->Child("w:tcMar"), nullptr);
        }
    }
    // The separator shows that each text stands in its own cell, in row order.
    EXPECT_EQ(cells, "a|b|c|d|");
    // The text after the table is a paragraph of the body again.
    EXPECT_EQ(TextOf(*Body(*exported.document).All("w:p").front()), "after");
}

// The text gives a 1-2, b 3-4, c 5-6 and d 7-8, so the second table starts at the position right
// after the first one's end, with no paragraph between them.
TEST(TableExport, TablesThatTouchWriteEveryCellSide) {
    // Two host tables of one row, one right after the other: read as one table under the first
    // one's borders, so no cell may leave a side to its own table's.
    FH_CELL_FORMAT format = DefaultCellFormat();
    for (int16_t& width : format.borderWidth) width = 20;
    const BuiltBlock block = CHostBlockBuilder::Paragraphs(u"a\nb\nc\nd\nafter\n")
                                 .CellFormat(format)
                                 .Table(1, 2, {Cell(1, 2, 0, 1000), Cell(3, 4, 1000, 2000)})
                                 .Table(1, 2, {Cell(5, 6, 0, 1000), Cell(7, 8, 1000, 2000)})
                                 .Build();
    const Exported exported = Export(block);
    ASSERT_EQ(exported.code, 0);
    const std::vector<const Node*> tables = Body(*exported.document).All("w:tbl");
    ASSERT_EQ(tables.size(), 2U);
    for (const Node* tbl : tables) {
        ExpectSoundTable(*tbl);
        for (const Node* tc : RowsOf(*tbl).front()->All("w:tc")) {
            const Node* borders = tc->Child("w:tcPr")->Child("w:tcBorders");
            // In a table standing alone these borders would be left out, since they equal the
            // table's own. Here each of the four sides has to be written.
            ASSERT_NE(borders, nullptr);
            for (const char* side : {"w:top", "w:left", "w:bottom", "w:right"}) {
                ASSERT_NE(borders->Child(side), nullptr) << side;
                EXPECT_EQ(borders->Child(side)->Attr("w:sz"), "8") << side;
            }
        }
    }
}

// Positions: wide 1-5, left 6-10, right 11-16, last 17-21. The cells without text are 6-5, covered
// by the wide one, and 17-16, which opens row 2.
TEST(TableExport, SpansAndMergesBecomeGridSpanAndVMerge) {
    // Row 0: one cell over two columns. Row 1: a cell and a continuation under it; a cell
    // without text opening row 2 gets its own empty paragraph and takes no text of the next.
    const BuiltBlock block =
        CHostBlockBuilder::Paragraphs(u"wide\nleft\nright\nlast\n")
            .CellFormat(DefaultCellFormat())
            .Table(3, 2,
                   {Cell(1, 5, 0, 1000, CELL_FOLLOWED_BY_COVERED), Cell(6, 5, 1000, 1000, CELL_COVERED_FROM_LEFT),
                    Cell(6, 10, 0, 1000), Cell(11, 16, 1000, 1000), Cell(17, 16, 0, 1000),
                    Cell(17, 21, 1000, 1000, CELL_COVERED_FROM_ABOVE)})
            .Build();
    const Exported exported = Export(block);
    ASSERT_EQ(exported.code, 0);
    const Node& tbl = OnlyTable(exported);
    ExpectSoundTable(tbl);
    const std::vector<const Node*> rows = RowsOf(tbl);
    ASSERT_EQ(rows.size(), 3U);
    const std::vector<const Node*> first = rows[0]->All("w:tc");
    // The covered cell is not written; its column is in the span of the first.
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0]->Child("w:tcPr")->Child("w:gridSpan")->Attr("w:val"), "2");
    // The cell above the flagged one starts no merge, because what lies under it has text and
    // stays a cell of its own.
    EXPECT_EQ(rows[1]->All("w:tc")[1]->Child("w:tcPr")->Child("w:vMerge"), nullptr);
    const std::vector<const Node*> last = rows[2]->All("w:tc");
    ASSERT_EQ(last.size(), 2U);
    EXPECT_EQ(TextOf(*last[0]), "");
    // Text is never covered: the flagged cell with text keeps it, unmerged.
    EXPECT_EQ(TextOf(*last[1]), "last");
    EXPECT_EQ(last[1]->Child("w:tcPr")->Child("w:vMerge"), nullptr);
}

// Positions: top 1-4, side 5-9, end 10-13. The continuation is 10-9: no text, and the next cell
// begins at the same position.
TEST(TableExport, VerticalContinuationIsAnEmptyCellUnderItsStart) {
    const BuiltBlock block = CHostBlockBuilder::Paragraphs(u"top\nside\nend\n")
                                 .CellFormat(DefaultCellFormat())
                                 .Table(2, 2,
                                        {Cell(1, 4, 0, 900), Cell(5, 9, 900, 900),
                                         Cell(10, 9, 0, 900, CELL_COVERED_FROM_ABOVE), Cell(10, 13, 900, 900)})
                                 .Build();
    const Exported exported = Export(block);
    ASSERT_EQ(exported.code, 0);
    const Node& tbl = OnlyTable(exported);
    ExpectSoundTable(tbl);
    const std::vector<const Node*> rows = RowsOf(tbl);
    EXPECT_EQ(rows[0]->All("w:tc")[0]->Child("w:tcPr")->Child("w:vMerge")->Attr("w:val"), "restart");
    const Node& below = *rows[1]->All("w:tc")[0];
    EXPECT_EQ(below.Child("w:tcPr")->Child("w:vMerge")->Attr("w:val"), "continue");
    // A w:tc has to end in a paragraph, so the continuation gets one, empty and of its own. The
    // text at position 10 goes to the cell beside it.
    EXPECT_EQ(below.All("w:p").size(), 1U);
    EXPECT_EQ(TextOf(*rows[1]->All("w:tc")[1]), "end");
}

// Positions: x 1-2, in1 3-6, in2 7-10, next 11-15. The inner table ends at 10 together with the
// outer cell, so no host paragraph is left to close that cell and an empty one is added. The inner
// table is added to the block before the outer one here, the other way round from the random
// tables below.
TEST(TableExport, NestedTableOpensInItsCellWhichEndsWithAParagraph) {
    // The outer cell holds "x" and then the inner table up to its own end.
    const BuiltBlock block = CHostBlockBuilder::Paragraphs(u"x\nin1\nin2\nnext\n")
                                 .CellFormat(DefaultCellFormat())
                                 .Table(1, 2, {Cell(3, 6, 0, 500), Cell(7, 10, 500, 500)})
                                 .Table(1, 2, {Cell(1, 10, 0, 2000), Cell(11, 15, 2000, 1000)})
                                 .Build();
    const Exported exported = Export(block);
    ASSERT_EQ(exported.code, 0);
    const Node& tbl = OnlyTable(exported);
    ExpectSoundTable(tbl);
    const Node& outer = *RowsOf(tbl)[0]->All("w:tc")[0];
    ASSERT_EQ(outer.children.size(), 4U);  // properties, "x", the table, the closing paragraph
    EXPECT_EQ(TextOf(*outer.children[1]), "x");
    EXPECT_EQ(outer.children[2]->name, "w:tbl");
    EXPECT_EQ(TextOf(*outer.children[2]), "in1in2");
    EXPECT_EQ(TextOf(*RowsOf(tbl)[0]->All("w:tc")[1]), "next");
}

TEST(TableExport, ShadingBordersHeightsAndRowOptions) {
    FH_CELL_FORMAT plain = DefaultCellFormat();
    FH_CELL_FORMAT marked = DefaultCellFormat();
    // The low byte is red, so 0x00336699 is written as 996633 and 0x000000FF as FF0000.
    marked.shading = 0x00336699;
    marked.borderWidth[CELL_TOP] = 40;
    marked.borderColor[CELL_TOP] = 0x000000FF;
    marked.margin[CELL_TOP] = 50;
    marked.verticalAlign = 1;
    marked.rowHeight = 400;
    // Only the second cell of row 0 uses this format, yet its options and its height reach the
    // whole row.
    marked.rowOptions = ROW_HEADER | ROW_CANT_SPLIT;
    const BuiltBlock block =
        CHostBlockBuilder::Paragraphs(u"h1\nh2\nb1\nb2\n")
            .WithTails(SECTION_CELL_FORMAT_TAILS)
            .CellFormat(plain)
            .CellFormat(marked)
            .Table(2, 2, {Cell(1, 3, 0, 800), Cell(4, 6, 800, 800, 0, 2), Cell(7, 9, 0, 800), Cell(10, 12, 800, 800)})
            .Build();
    const Exported exported = Export(block);
    ASSERT_EQ(exported.code, 0);
    const Node& tbl = OnlyTable(exported);
    ExpectSoundTable(tbl);
    const std::vector<const Node*> rows = RowsOf(tbl);
    const Node& header = *rows[0]->Child("w:trPr");
    EXPECT_NE(header.Child("w:tblHeader"), nullptr);
    EXPECT_NE(header.Child("w:cantSplit"), nullptr);
    EXPECT_EQ(header.Child("w:trHeight")->Attr("w:val"), "400");
    EXPECT_EQ(header.Child("w:trHeight")->Attr("w:hRule"), "atLeast");
    // A row with nothing to say gets no w:trPr at all.
    EXPECT_EQ(rows[1]->Child("w:trPr"), nullptr);
    const Node& tcPr = *rows[0]->All("w:tc")[1]->Child("w:tcPr");
    EXPECT_EQ(tcPr.Child("w:shd")->Attr("w:fill"), "996633");
    const Node& top = *tcPr.Child("w:tcBorders")->Child("w:top");
    EXPECT_EQ(top.Attr("w:val"), "single");
    EXPECT_EQ(top.Attr("w:sz"), "16");
    EXPECT_EQ(top.Attr("w:color"), "FF0000");
    // The table's margins come from the second cell of the first row; the first differs.
    EXPECT_EQ(tbl.Child("w:tblPr")->Child("w:tblCellMar")->Child("w:top")->Attr("w:w"), "50");
    // Equal to the table's margins, so not repeated. The first cell has 0 where the table has 50
    // and has to say so, or it would take the table's.
    EXPECT_EQ(tcPr.Child("w:tcMar"), nullptr);
    EXPECT_EQ(rows[0]->All("w:tc")[0]->Child("w:tcPr")->Child("w:tcMar")->Child("w:top")->Attr("w:w"), "0");
    EXPECT_EQ(tcPr.Child("w:vAlign")->Attr("w:val"), "center");
    // A cell without a colour of its own still gets its shading written, with the fill left
    // automatic.
    EXPECT_EQ(rows[0]->All("w:tc")[0]->Child("w:tcPr")->Child("w:shd")->Attr("w:fill"), "auto");
}

// Host cell alignment 0 top, 1 centre, 2 bottom; a code beyond them writes no alignment.
TEST(TableExport, EachHostAlignmentCodeNamesItsVerticalAlignment) {
    struct Case {
        uint8_t host;
        const char* val;  // nullptr: no w:vAlign
    };
    // The first item names the type, which lets the compiler deduce the list; the others follow
    // it.
    for (const Case c : {Case{0, "top"}, {1, "center"}, {2, "bottom"}, {3, nullptr}}) {
        FH_CELL_FORMAT format = DefaultCellFormat();
        format.verticalAlign = c.host;
        const BuiltBlock block =
            CHostBlockBuilder::Paragraphs(u"a\n").CellFormat(format).Table(1, 1, {Cell(1, 2, 0, 1000)}).Build();
        const Exported exported = Export(block);
        // The plus makes an int of the uint8_t, which would otherwise be printed as a character.
        ASSERT_EQ(exported.code, 0) << +c.host;
        const Node* align = RowsOf(OnlyTable(exported))[0]->Child("w:tc")->Child("w:tcPr")->Child("w:vAlign");
        if (c.val == nullptr) {
            EXPECT_EQ(align, nullptr) << +c.host;
        } else {
            ASSERT_NE(align, nullptr) << +c.host;
            EXPECT_EQ(align->Attr("w:val"), c.val) << +c.host;
        }
    }
}

// A cell in the middle of the table, each of whose sides differs from the table's and from the
// others: a side written for another fails.
TEST(TableExport, EachCellSideKeepsItsOwnBorderColourAndMargin) {
    FH_CELL_FORMAT plain = DefaultCellFormat();
    FH_CELL_FORMAT sided = DefaultCellFormat();
    // Widths in steps of 20 come out as sizes 8, 16, 24 and 32. Each colour is made of three
    // different bytes, so a wrong byte order is seen as well: 0x00332211 has to be written as
    // 112233.
    sided.borderWidth[CELL_LEFT] = 20;
    sided.borderWidth[CELL_TOP] = 40;
    sided.borderWidth[CELL_RIGHT] = 60;
    sided.borderWidth[CELL_BOTTOM] = 80;
    sided.borderColor[CELL_LEFT] = 0x00332211;
    sided.borderColor[CELL_TOP] = 0x00665544;
    sided.borderColor[CELL_RIGHT] = 0x00998877;
    sided.borderColor[CELL_BOTTOM] = 0x00CCBBAA;
    sided.margin[CELL_LEFT] = 100;
    sided.margin[CELL_TOP] = 30;
    sided.margin[CELL_RIGHT] = 150;
    sided.margin[CELL_BOTTOM] = 50;
    const BuiltBlock block = CHostBlockBuilder::Paragraphs(u"a\nb\nc\nd\ne\nf\ng\nh\ni\n")
                                 .WithTails(SECTION_CELL_FORMAT_TAILS)
                                 .CellFormat(plain)
                                 .CellFormat(sided)
                                 .Table(3, 3,
                                        {Cell(1, 2, 0, 1000), Cell(3, 4, 1000, 1000), Cell(5, 6, 2000, 1000),
                                         Cell(7, 8, 0, 1000), Cell(9, 10, 1000, 1000, 0, 2), Cell(11, 12, 2000, 1000),
                                         Cell(13, 14, 0, 1000), Cell(15, 16, 1000, 1000), Cell(17, 18, 2000, 1000)})
                                 .Build();
    const Exported exported = Export(block);
    ASSERT_EQ(exported.code, 0);
    const Node& tbl = OnlyTable(exported);
    ExpectSoundTable(tbl);
    // Row 1, cell 1 is "e" at 9-10, the only one with format 2. All its neighbours are plain, and
    // so are the table's values from row 0.
    const Node& tcPr = *RowsOf(tbl)[1]->All("w:tc")[1]->Child("w:tcPr");
    ASSERT_NE(tcPr.Child("w:tcBorders"), nullptr);
    ASSERT_NE(tcPr.Child("w:tcMar"), nullptr);
    struct Side {
        const char* name;
        const char* size;  // eighths of a point
        const char* color;
        const char* margin;  // left and right with their border again
    };
    // The border is added to the margin on the left and right only: 100 + 20 = 120 and 150 + 60 =
    // 210, while top and bottom keep 30 and 50.
    for (const Side& side : {Side{"w:left", "8", "112233", "120"}, Side{"w:top", "16", "445566", "30"},
                             Side{"w:right", "24", "778899", "210"}, Side{"w:bottom", "32", "AABBCC", "50"}}) {
        const Node* border = tcPr.Child("w:tcBorders")->Child(side.name);
        const Node* margin = tcPr.Child("w:tcMar")->Child(side.name);
        ASSERT_NE(border, nullptr) << side.name;
        ASSERT_NE(margin, nullptr) << side.name;
        EXPECT_EQ(border->Attr("w:sz"), side.size) << side.name;
        EXPECT_EQ(border->Attr("w:color"), side.color) << side.name;
        EXPECT_EQ(margin->Attr("w:w"), side.margin) << side.name;
    }
}

// Row 0 covers 0 to 1000 and row 1 covers 500 to 2000. The edges 0, 500, 1000 and 2000 together
// make columns of 500, 500 and 1000. Row 0 spans the first two and leaves one after it; row 1
// leaves one before it, 500 wide, and spans the other two.
TEST(TableExport, RowsNotStartingAtTheGridWriteGridBeforeAndAfter) {
    const BuiltBlock block = CHostBlockBuilder::Paragraphs(u"a\nb\nc\n")
                                 .CellFormat(DefaultCellFormat())
                                 .Table(2, 1, {Cell(1, 2, 0, 1000), Cell(3, 4, 500, 1500)})
                                 .Build();
    const Exported exported = Export(block);
    ASSERT_EQ(exported.code, 0);
    const Node& tbl = OnlyTable(exported);
    ExpectSoundTable(tbl);
    EXPECT_EQ(GridColumns(tbl), (std::vector<std::string>{"500", "500", "1000"}));
    const Node& second = *RowsOf(tbl)[1]->Child("w:trPr");
    EXPECT_EQ(second.Child("w:gridBefore")->Attr("w:val"), "1");
    EXPECT_EQ(second.Child("w:wBefore")->Attr("w:w"), "500");
    EXPECT_EQ(RowsOf(tbl)[0]->Child("w:trPr")->Child("w:gridAfter")->Attr("w:val"), "1");
}

// Positions: lead 1-4, the line break 5, in 6-8, out 9-12. The table starts in the middle of the
// first paragraph, behind the break. A table starts on a new line anyway, so a break written
// before it would show as an extra empty line.
TEST(TableExport, TableStartingInsideAParagraphCutsItAndDropsTheBreakBefore) {
    // The escape takes as many hex digits as follow it. It ends here because 'i' is none; a text
    // starting with a to f would be drawn into it.
    const BuiltBlock block = CHostBlockBuilder::Paragraphs(u"lead\x0Bin\nout\n")
                                 .CellFormat(DefaultCellFormat())
                                 .Table(1, 1, {Cell(6, 8, 0, 1000)})
                                 .Build();
    const Exported exported = Export(block);
    ASSERT_EQ(exported.code, 0);
    const Node& body = Body(*exported.document);
    ASSERT_GE(body.children.size(), 3U);
    EXPECT_EQ(TextOf(*body.children[0]), "lead");
    EXPECT_EQ(body.children[0]->Child("w:r")->Child("w:br"), nullptr);
    EXPECT_EQ(body.children[1]->name, "w:tbl");
    EXPECT_EQ(TextOf(*body.children[1]), "in");
    EXPECT_EQ(TextOf(*body.children[2]), "out");
}

// "lead", a one-cell table holding "in" that cuts the paragraph, and "out" after it: the first
// paragraph takes `first`, the others the default format.
CHostBlockBuilder ParagraphCutByATable(const FH_PARA_FORMAT& first) {
    // Positions: the cut paragraph 1-8, "out" 9-12, and 13, the end of the text, which needs its
    // entry and its share of the run too. The builder is returned unfinished so that a caller can
    // still add to it before Build.
    CHostBlockBuilder builder;
    builder.Text(u"lead\x0Bin\nout\n")
        .CharFormat(DefaultCharFormat())
        .ParaFormat(first)
        .ParaFormat(DefaultParaFormat())
        .Run(MakeRun(1, 1, 13))
        .ParaEntry(MakeParaEntry(1, 1, 8))
        .ParaEntry(MakeParaEntry(2, 9, 12))
        .ParaEntry(MakeParaEntry(2, 13, 13))
        .CellFormat(DefaultCellFormat())
        .Table(1, 1, {Cell(6, 8, 0, 1000)});
    return builder;
}

// A host paragraph breaks the page once, before its text: the pieces after a table that cuts it
// go on where the table stands.
TEST(TableExport, AParagraphCutByATableBreaksThePageBeforeItsFirstPieceOnly) {
    FH_PARA_FORMAT breaking = DefaultParaFormat();
    breaking.flags = PARA_PAGE_BREAK_BEFORE;
    const BuiltBlock block = ParagraphCutByATable(breaking).Build();
    const Exported exported = Export(block);
    ASSERT_EQ(exported.code, 0);
    const Node& body = Body(*exported.document);
    ASSERT_GE(body.children.size(), 2U);
    // "lead" is the first piece and takes the break. Were it repeated on "in", the table would
    // move to a page of its own.
    EXPECT_NE(body.children[0]->Child("w:pPr")->Child("w:pageBreakBefore"), nullptr);
    const Node& tbl = *body.children[1];
    ASSERT_EQ(tbl.name, "w:tbl");
    const Node& in = *RowsOf(tbl)[0]->Child("w:tc")->Child("w:p")->Child("w:pPr");
    EXPECT_EQ(in.Child("w:pageBreakBefore"), nullptr);
}

// The piece of a list paragraph after the start of a table that cuts it shows no label, so it
// does not hang from one either; its left indent stays.
TEST(TableExport, AListParagraphCutByATableKeepsItsHangingIndentBeforeTheTableOnly) {
    // A numbered list at its first level, which hangs its label by 360.
    FH_PARA_FORMAT list = MakeListFormat(LIST_DECIMAL, 1);
    list.startValue = 1;
    const BuiltBlock block = ParagraphCutByATable(list).WithTails(SECTION_PARA_FORMAT_TAILS).Build();
    const Exported exported = Export(block);
    ASSERT_EQ(exported.code, 0);
    const Node& body = Body(*exported.document);
    ASSERT_GE(body.children.size(), 2U);
    const Node& lead = *body.children[0]->Child("w:pPr");
    EXPECT_NE(lead.Child("w:numPr"), nullptr);
    EXPECT_EQ(lead.Child("w:ind")->Attr("w:hanging"), "360");
    const Node& tbl = *body.children[1];
    ASSERT_EQ(tbl.name, "w:tbl");
    const Node& in = *RowsOf(tbl)[0]->Child("w:tc")->Child("w:p")->Child("w:pPr");
    EXPECT_EQ(in.Child("w:numPr"), nullptr);
    const Node* ind = in.Child("w:ind");
    ASSERT_NE(ind, nullptr);
    EXPECT_EQ(ind->Attr("w:left"), "360");
    // Empty means the attribute is missing. With a first line of 0 the text starts at the left
    // indent of 360, where the lines under the label start too.
    EXPECT_EQ(ind->Attr("w:hanging"), "");
    EXPECT_EQ(ind->Attr("w:firstLine"), "0");
}

// One block that has to be refused, and the code the export has to return for it.
struct BadTable {
    const char* name;
    // One inner list per table, and each table a single row, so the column count is the length of
    // its list.
    std::vector<std::vector<FH_CELL>> tables;  // 1 x n each
    uint16_t code;
};

// Also the starting width from which the sections of a document are told apart further down.
constexpr uint16_t A4_WIDTH = 11906;

// The serialised format of a section with one column. The page width can be chosen so that a
// section is recognised by it in the output.
Bytes SectionRecord(uint16_t pageWidth = A4_WIDTH) {
    SectionFormatSource source;
    source.fixed.pageWidth = pageWidth;
    source.fixed.pageHeight = 16838;
    source.fixed.flags = SECTION_EQUAL_COLUMNS;
    source.columns.count = 1;
    Bytes bytes(SectionFormatSize(source));
    CHostWriter writer(bytes);
    WriteSectionFormat(writer, source);
    return bytes;
}

// The body's children by name: w:tbl, w:p, and a w:p that closes a section as "sect".
std::vector<std::string> BodyOutline(const Node& document) {
    std::vector<std::string> outline;
    for (const auto& child : Body(document).children) {
        const Node* pPr = child->Child("w:pPr");
        const bool section = pPr != nullptr && pPr->Child("w:sectPr") != nullptr;
        outline.push_back(section ? "sect" : child->name);
    }
    return outline;
}

// Positions: a 1-2, b 3-4, c 5-6, d 7-8, e 9-10, after 11-15. Rows are not split: a section that
// ends at 2, inside row 0, takes in b as well, and the cut comes after that row just as for an end
// at 4.
TEST(TableExport, SectionEndingInsideATableCutsItBetweenRows) {
    // Cells a b / c d / e f; the last row continues the merge of a's column.
    const std::vector<FH_CELL> cells = {Cell(1, 2, 0, 1000),
                                        Cell(3, 4, 1000, 1000),
                                        Cell(5, 6, 0, 1000),
                                        Cell(7, 8, 1000, 1000),
                                        Cell(9, 8, 0, 1000, CELL_COVERED_FROM_ABOVE),
                                        Cell(9, 10, 1000, 1000)};
    struct CCase {
        const char* name;
        uint16_t sectionEnd;
        std::vector<std::string> outline;
        // Rows of the first table. With an end at 6 that is two, and the merged row then opens the
        // second table, where it has no row above to continue.
        size_t rowsBefore;
    };
    const CCase cases[] = {
        {"AtARowEnd", 4, {"w:tbl", "sect", "w:tbl", "w:p", "w:sectPr"}, 1},
        {"InsideARow", 2, {"w:tbl", "sect", "w:tbl", "w:p", "w:sectPr"}, 1},
        {"InTheMergedRows", 6, {"w:tbl", "sect", "w:tbl", "w:p", "w:sectPr"}, 2},
        {"InTheLastRowAfterTheTable", 10, {"w:tbl", "sect", "w:p", "w:sectPr"}, 3},
    };
    for (const CCase& row : cases) {
        // No mark at the end, so the text is 15 long, and the second section ends with it.
        const BuiltBlock block = CHostBlockBuilder::Paragraphs(u"a\nb\nc\nd\ne\nafter")
                                     .CellFormat(DefaultCellFormat())
                                     .Table(3, 2, cells)
                                     .SectionRange(MakeSectionRange(1, 1, row.sectionEnd))
                                     .SectionRange(MakeSectionRange(2, row.sectionEnd + 1, 15))
                                     .Build();
        const ExportedPackage package = ExportToMemory(CHostDocumentBuilder()
                                                           .Block(block)
                                                           .SectionFormat(SectionRecord())
                                                           .SectionFormat(SectionRecord())
                                                           .Build()
                                                           .bytes);
        ASSERT_EQ(package.code, 0) << row.name;
        const std::unique_ptr<Node> document = CTreeReader(package.Part("word/document.xml")).Read();
        EXPECT_EQ(BodyOutline(*document), row.outline) << row.name;
        const std::vector<const Node*> tables = Body(*document).All("w:tbl");
        EXPECT_EQ(RowsOf(*tables.front()).size(), row.rowsBefore) << row.name;
        std::string text;
        for (const Node* tbl : tables) {
            // Both parts have to be whole tables. A continuation left at the top of the second
            // part would fail here, as its list of cells above is empty.
            ExpectSoundTable(*tbl);
            text += TextOf(*tbl);
        }
        // Every cell is written once: none lost at the cut and none repeated after it.
        EXPECT_EQ(text, "abcde") << row.name;
    }
}

// A package imported again: how many sections its host document has, and its letters in order
// (marks and the empty paragraphs that carry section breaks left out).
struct Reimported {
    uint16_t sections = 0;
    std::string letters;
};

// Sends the exported package through the import, to see that the sections and the text survive the
// way back.
Reimported Reimport(const std::string& archive) {
    const std::vector<uint8_t> package(archive.begin(), archive.end());
    const ImportedPackage imported = ImportFromMemory(package);
    EXPECT_EQ(imported.code, 0) << "import";
    Reimported result;
    // Not a fatal assertion, since the function returns a value. The empty result also fails the
    // caller's comparisons.
    if (imported.code != 0) return result;
    CHostDocument document;
    // The imported package stays in scope to the end, so the handle is good while its text is
    // read.
    document.OpenHostDocument(imported.document.Handle());
    result.sections = LocateDocumentTail(document.Bytes(), document.Header()).sectionCount;
    CTextBlockCursor cursor;
    cursor.Start(document.Bytes(), document.Header().firstTextBlock, document.Header().textBlockCount,
                 StringListLoad::skip);
    // A cursor that was just started has no current block; each round moves to the next one before
    // it reads.
    while (cursor.BlocksLeft() != 0) {
        cursor.AdvanceTextBlock();
        for (char16_t unit : cursor.Current().Text()) {
            // The tests using this write only lower-case letters and digits, so marks and section
            // breaks fall out and each unit fits a char.
            const bool letter = (unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9');
            if (letter) result.letters.push_back(static_cast<char>(unit));
        }
    }
    return result;
}

// The page widths of the body's w:sectPr, in order: each section's own.
std::vector<std::string> SectionWidths(const Node& document) {
    std::vector<std::string> widths;
    for (const auto& child : Body(document).children) {
        const Node* pPr = child->Child("w:pPr");
        // An inner section has its w:sectPr in a paragraph's properties, the last one directly in
        // the body. Other children, tables among them, give nothing.
        const Node* sectPr = child->name == "w:sectPr" ? child.get()
                             : pPr != nullptr          ? pPr->Child("w:sectPr")
                                                       : nullptr;
        if (sectPr != nullptr) widths.push_back(sectPr->Child("w:pgSz")->Attr("w:w"));
    }
    return widths;
}

// Several sections that end in one row: the table is cut once after the row, and each section
// keeps its own w:sectPr on a paragraph of its own, in order. Nested tables are cut only at the
// row of the table that holds them.
TEST(TableExport, EverySectionEndingInsideATableKeepsItsProperties) {
    // a b c / d e f / g h i over positions 1-18, then "after".
    constexpr uint16_t GRID_CELLS = 9;
    constexpr uint16_t GRID_COLUMNS = 3;
    std::vector<FH_CELL> grid;
    // Cell i holds one letter and its mark: i = 4 is "e" at 9 to 10, in the second column with its
    // left at 1000.
    for (uint16_t i = 0; i < GRID_CELLS; ++i) {
        grid.push_back(
            Cell(static_cast<uint16_t>(2 * i + 1), static_cast<uint16_t>(2 * i + 2), (i % GRID_COLUMNS) * 1000U, 1000));
    }
    // x, then in1 in2 as a table nested in the outer first cell, then y below.
    const std::vector<FH_CELL> inner = {Cell(3, 6, 0, 500), Cell(7, 10, 500, 500)};
    // Two rows of one column: x with the inner table at 1-10, and y at 11-12.
    const std::vector<FH_CELL> outer = {Cell(1, 10, 0, 2000), Cell(11, 12, 0, 2000)};
    struct CCase {
        const char* name;
        bool nested;
        std::vector<uint16_t> ends;  // the last position of every section but the last
        std::vector<std::string> outline;
    };
    // Ends 2 and 4 both lie in row 0, so they give one cut and two section paragraphs; 4 and 10
    // lie in rows 0 and 1 and cut twice. 14 and 16 lie in the last row, after which no table is
    // left. In the nested text 6 and 10 end inside the inner table, and the cut waits for the end
    // of the outer row.
    const CCase cases[] = {
        {"TwoInOneRow", false, {2, 4}, {"w:tbl", "sect", "sect", "w:tbl", "w:p", "w:sectPr"}},
        {"ThreeInOneRow", false, {2, 4, 6}, {"w:tbl", "sect", "sect", "sect", "w:tbl", "w:p", "w:sectPr"}},
        {"InConsecutiveRows", false, {4, 10}, {"w:tbl", "sect", "w:tbl", "sect", "w:tbl", "w:p", "w:sectPr"}},
        {"TwoInARowThenOneInTheNext",
         false,
         {2, 4, 8},
         {"w:tbl", "sect", "sect", "w:tbl", "sect", "w:tbl", "w:p", "w:sectPr"}},
        {"TwoInTheLastRow", false, {14, 16}, {"w:tbl", "sect", "sect", "w:p", "w:sectPr"}},
        {"InANestedTable", true, {6}, {"w:tbl", "sect", "w:tbl", "w:p", "w:sectPr"}},
        {"TwoInANestedRow", true, {6, 10}, {"w:tbl", "sect", "sect", "w:tbl", "w:p", "w:sectPr"}},
    };
    for (const CCase& row : cases) {
        const std::u16string_view source = row.nested ? u"x\nin1\nin2\ny\nafter" : u"a\nb\nc\nd\ne\nf\ng\nh\ni\nafter";
        CHostBlockBuilder builder = CHostBlockBuilder::Paragraphs(source);
        builder.CellFormat(DefaultCellFormat());
        if (row.nested) {
            builder.Table(1, 2, inner).Table(2, 1, outer);
        } else {
            builder.Table(GRID_CELLS / GRID_COLUMNS, GRID_COLUMNS, grid);
        }
        CHostDocumentBuilder document;
        std::vector<std::string> widths;
        uint16_t start = 1;
        for (size_t i = 0; i <= row.ends.size(); ++i) {
            // The last section runs to the end of the text, 23 in the plain grid and 17 in the
            // nested one.
            const uint16_t end = i < row.ends.size() ? row.ends[i] : static_cast<uint16_t>(source.size());
            const auto number = static_cast<uint16_t>(i + 1);
            builder.SectionRange(MakeSectionRange(number, start, end));
            // Every section gets a width of its own, 11906, 12006 and so on, so two exchanged
            // section properties are noticed although their count is right.
            const auto width = static_cast<uint16_t>(A4_WIDTH + 100 * i);
            // Formats are added in the order of the section numbers, because a range names its
            // format by position.
            document.SectionFormat(SectionRecord(width));
            widths.push_back(std::to_string(width));
            // The next range starts right after this one: the ranges have to follow each other
            // without a gap.
            start = static_cast<uint16_t>(end + 1);
        }
        // Built only now, with all the ranges in the block.
        const ExportedPackage package = ExportToMemory(document.Block(builder.Build()).Build().bytes);
        ASSERT_EQ(package.code, 0) << row.name;
        const std::unique_ptr<Node> tree = CTreeReader(package.Part("word/document.xml")).Read();
        EXPECT_EQ(BodyOutline(*tree), row.outline) << row.name;
        EXPECT_EQ(SectionWidths(*tree), widths) << row.name;
        std::string text;
        for (const Node* tbl : Body(*tree).All("w:tbl")) {
            ExpectSoundTable(*tbl);
            text += TextOf(*tbl);
        }
        EXPECT_EQ(text, row.nested ? "xin1in2y" : "abcdefghi") << row.name;
        const Reimported again = Reimport(package.archive);
        // One more than the ends listed, for the section that runs to the end of the text. The
        // paragraphs added to carry sections must not turn into further sections.
        EXPECT_EQ(again.sections, widths.size()) << row.name;
        EXPECT_EQ(again.letters, text + "after") << row.name;
    }
}

// Positions: a 1-2, b 3-4. The cells 1-0 and 3-2 have no text and share their start with the next
// cell, so text handed out by start alone would go to the wrong one.
TEST(TableExport, CellsWithoutTextEachGetAParagraphAndTakeNoneOfTheNext) {
    // A continuation that opens the table (no row above it) and a plain cell without text.
    const BuiltBlock block = CHostBlockBuilder::Paragraphs(u"a\nb\nafter\n")
                                 .CellFormat(DefaultCellFormat())
                                 .Table(1, 4,
                                        {Cell(1, 0, 0, 1000, CELL_COVERED_FROM_ABOVE), Cell(1, 2, 1000, 1000),
                                         Cell(3, 2, 2000, 1000), Cell(3, 4, 3000, 1000)})
                                 .Build();
    const Exported exported = Export(block);
    ASSERT_EQ(exported.code, 0);
    const Node& tbl = OnlyTable(exported);
    ExpectSoundTable(tbl);
    std::vector<std::string> texts;
    for (const Node* tc : RowsOf(tbl).front()->All("w:tc")) {
        EXPECT_EQ(tc->All("w:p").size(), 1U);
        // The flagged cell stands in the first row and has nothing to continue, so it becomes a
        // plain empty cell.
        EXPECT_EQ(tc->Child("w:tcPr")->Child("w:vMerge"), nullptr);
        texts.push_back(TextOf(*tc));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"", "a", "", "b"}));
}

// A right tab at the text edge stands at the edge of its own cell's text, not of the page's.
TEST(TableExport, RightEdgeTabsInCellsStandAtTheCellsTextEdge) {
    FH_PARA_FORMAT tabbed = DefaultParaFormat();
    // Counts on the page only. In a cell the stop goes by the width between the cell's margins and
    // borders, and these 200 are not taken off there.
    tabbed.rightIndent = 200;
    // The stop has no position of its own, so the export has to work one out from the place the
    // paragraph stands in.
    tabbed.tabs[0] = FH_TAB_STOP{TAB_RIGHT_EDGE, 0};
    FH_CELL_FORMAT wide = DefaultCellFormat();
    wide.margin[CELL_LEFT] = 100;
    wide.borderWidth[CELL_LEFT] = 20;
    wide.margin[CELL_RIGHT] = 80;
    wide.borderWidth[CELL_RIGHT] = 40;
    FH_CELL_FORMAT narrow = DefaultCellFormat();
    narrow.margin[CELL_LEFT] = 50;
    narrow.margin[CELL_RIGHT] = 150;
    narrow.borderWidth[CELL_RIGHT] = 10;
    // Positions: the first cell 1-4, the second 5-8, and the paragraph after the table 9-12 with
    // the end of the text. All three share one format, so only the place makes the difference.
    const BuiltBlock block = CHostBlockBuilder()
                                 .Text(u"a\tb\nc\td\ne\tf")
                                 .CharFormat(DefaultCharFormat())
                                 .ParaFormat(tabbed)
                                 .Run(MakeRun(1, 1, 12))
                                 .ParaEntry(MakeParaEntry(1, 1, 4))
                                 .ParaEntry(MakeParaEntry(1, 5, 8))
                                 .ParaEntry(MakeParaEntry(1, 9, 12))
                                 .CellFormat(wide)
                                 .CellFormat(narrow)
                                 .Table(1, 2, {Cell(1, 4, 0, 3000, 0, 1), Cell(5, 8, 3000, 2000, 0, 2)})
                                 .Build();
    const Exported exported = Export(block);
    ASSERT_EQ(exported.code, 0);
    const auto edgeOf = [](const Node& paragraph) {
        const Node* tabs = paragraph.Child("w:pPr")->Child("w:tabs");
        // A text instead of a null access when the stop is missing or is not the only one, so the
        // comparison fails with a readable message.
        if (tabs == nullptr || tabs->All("w:tab").size() != 1) return std::string("no single stop");
        const Node& tab = *tabs->All("w:tab").front();
        return tab.Attr("w:val") + " " + tab.Attr("w:pos");
    };
    const std::vector<const Node*> cells = RowsOf(OnlyTable(exported)).front()->All("w:tc");
    ASSERT_EQ(cells.size(), 2U);
    EXPECT_EQ(edgeOf(*cells[0]->Child("w:p")), "right 2760");  // 3000 less 120 and 120
    EXPECT_EQ(edgeOf(*cells[1]->Child("w:p")), "right 1790");  // 2000 less 50 and 160
    // Outside the table: the page's text width less the paragraph's right indent.
    const Node& section = *Body(*exported.document).Child("w:sectPr");
    // Worked out from the page that was written, so the test does not depend on the page the
    // builder gives a document.
    const int32_t textWidth = std::stoi(section.Child("w:pgSz")->Attr("w:w")) -
                              std::stoi(section.Child("w:pgMar")->Attr("w:left")) -
                              std::stoi(section.Child("w:pgMar")->Attr("w:right"));
    EXPECT_EQ(edgeOf(*Body(*exported.document).All("w:p").back()), "right " + std::to_string(textWidth - 200));
}

// The text has ab at 1-3, cd at 4-6 and ef at 7-9. In the overlapping case the second table starts
// at 4, inside the first, and goes on past its end at 6. In the nested case the table covers 2 to
// 5 and so lies in two cells at once. An end of 12 and an empty cell at 41 are both outside the
// text.
TEST(TableExport, BadTablesAreRefused) {
    const std::vector<BadTable> cases = {
        {"CellsOutOfTextOrder", {{Cell(4, 6, 0, 100), Cell(1, 3, 100, 100)}}, 9},
        {"CellsNotLeftToRight", {{Cell(1, 3, 100, 100), Cell(4, 6, 0, 100)}}, 9},
        {"TablesOverlap", {{Cell(1, 3, 0, 100), Cell(4, 6, 100, 100)}, {Cell(4, 9, 0, 100)}}, 9},
        {"NestedAcrossTwoCells", {{Cell(1, 3, 0, 100), Cell(4, 6, 100, 100)}, {Cell(2, 5, 0, 100)}}, 9},
        {"BeyondTheBlockText", {{Cell(1, 12, 0, 100)}}, 9},
        {"EmptyCellBeyondTheBlockText", {{Cell(1, 3, 0, 100), Cell(41, 40, 100, 100)}}, 9},
        {"EmptyCellBeforeTheText", {{Cell(0, 3, 0, 100)}}, 9},
        {"NoText", {{Cell(2, 1, 0, 100)}}, 9},
        {"LastCellWithoutWidth", {{Cell(1, 3, 0, 0)}}, 9},
        {"EdgeBeyondThirtyTwoBits", {{Cell(1, 3, 0x80000000U, 100)}}, 2},
    };
    for (const BadTable& bad : cases) {
        CHostBlockBuilder builder = CHostBlockBuilder::Paragraphs(u"ab\ncd\nef\n");
        builder.CellFormat(DefaultCellFormat());
        // In the order listed, since both the overlap and the nested case depend on two tables in
        // one block.
        for (const auto& cells : bad.tables) builder.Table(1, static_cast<uint16_t>(cells.size()), cells);
        EXPECT_EQ(Export(builder.Build()).code, bad.code) << bad.name;
    }
}

// The cells above cover 0 to 1000 and 1000 to 2000, while the continuation covers 500 to 2000 and
// matches neither. There is no cell it could continue, so the export is refused instead of
// guessing one.
TEST(TableExport, MergeNotLiningUpWithTheRowAboveIsRefused) {
    const BuiltBlock block = CHostBlockBuilder::Paragraphs(u"a\nb\nc\n")
                                 .CellFormat(DefaultCellFormat())
                                 .Table(2, 2,
                                        {Cell(1, 2, 0, 1000), Cell(3, 4, 1000, 1000), Cell(5, 6, 0, 500),
                                         Cell(7, 6, 500, 1500, CELL_COVERED_FROM_ABOVE)})
                                 .Build();
    EXPECT_EQ(Export(block).code, 9);
}

// Random grids of spans, vertical merges and nested tables: every table sound, every cell's
// text in order.
class CRandomTables {
public:
    // The seed decides everything that is drawn, so with the same standard library a failing seed
    // gives the same tables again.
    explicit CRandomTables(uint32_t seed) : m_random(seed) {}

    // Paragraphs and tables alternate at the top level, so no two outer tables touch. The
    // generator and the letter count run on, and a second call on the same object would give
    // different tables.
    BuiltBlock Build() {
        m_text.clear();
        m_tables.clear();
        const int top = Pick(1, 3);
        for (int i = 0; i < top; ++i) {
            Paragraph();
            Table(1);
        }
        Paragraph();
        CHostBlockBuilder block = CHostBlockBuilder::Paragraphs(m_text);
        block.CellFormat(DefaultCellFormat());
        for (const auto& [rows, columns, cells] : m_tables) block.Table(rows, columns, cells);
        return block.Build();
    }
    const std::u16string& Text() const { return m_text; }

private:
    // One written cell of a row: the host column it starts in and how many it covers.
    struct Unit {
        size_t column = 0;
        size_t span = 1;
    };
    struct TableCells {
        uint16_t rows = 0;
        uint16_t columns = 0;
        std::vector<FH_CELL> cells;
    };

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    // The position the next character will get, counted from 1.
    uint16_t Position() const { return static_cast<uint16_t>(m_text.size() + 1); }
    // Three characters with the mark. The letter moves on with each paragraph, so two neighbours
    // that change places are noticed.
    void Paragraph() { m_text += u"t" + std::u16string(1, static_cast<char16_t>(u'a' + m_count++ % 26)) + u"\n"; }

    // Fills in the cells in the order their text is appended, so positions rise through the table
    // by themselves. Nested tables append to the same text while their outer cell is open.
    void Table(int depth) {
        const size_t columns = static_cast<size_t>(Pick(1, 4));
        const size_t rows = static_cast<size_t>(Pick(1, 4));
        // One edge more than there are columns, the first at 100. Each step is at least 300, so no
        // cell is without width.
        std::vector<uint32_t> lefts(columns + 1, 100);
        for (size_t c = 1; c <= columns; ++c) lefts[c] = lefts[c - 1] + static_cast<uint32_t>(Pick(300, 1500));
        TableCells table{static_cast<uint16_t>(rows), static_cast<uint16_t>(columns), {}};
        // An outer table is listed before the tables nested in it, as the host lists them.
        const size_t slot = m_tables.size();
        // The place is taken before any nested table adds its own. The index is kept and not a
        // reference, because the vector may move when it grows during the recursion.
        m_tables.emplace_back();
        std::vector<Unit> above;
        for (size_t r = 0; r < rows; ++r) {
            // A row that repeats the units of the row above may continue some of them.
            const bool repeats = r > 0 && Pick(0, 1) == 1;
            // Only with the same units as the row above is there a cell of equal columns over each
            // one, which a merge needs. Row 0 never repeats.
            std::vector<Unit> units = repeats ? above : RandomUnits(columns);
            for (const Unit& unit : units) {
                const bool continued = repeats && Pick(0, 2) == 0;
                // Taken before the content is appended; the end is read afterwards and so includes
                // nested tables.
                const uint16_t start = Position();
                if (!continued) CellContent(depth);
                // A continued cell adds no text: at position 7 it is 7 to 6.
                const uint16_t end =
                    continued ? static_cast<uint16_t>(start - 1) : static_cast<uint16_t>(Position() - 1);
                uint16_t flags = continued ? CELL_COVERED_FROM_ABOVE : 0;
                // The cell itself has only the width of its first column. The rest of the span
                // comes from the covered cells that follow it.
                if (unit.span > 1) flags |= CELL_FOLLOWED_BY_COVERED;
                table.cells.push_back(
                    Cell(start, end, lefts[unit.column], lefts[unit.column + 1] - lefts[unit.column], flags));
                for (size_t k = 1; k < unit.span; ++k) {
                    const size_t c = unit.column + k;
                    // The host keeps a cell for every covered column, so the row has as many cells
                    // as the table has columns. They have no text and stand at the position after
                    // the covering cell's.
                    table.cells.push_back(Cell(Position(), static_cast<uint16_t>(Position() - 1), lefts[c],
                                               lefts[c + 1] - lefts[c], CELL_COVERED_FROM_LEFT));
                }
            }
            above = units;
        }
        m_tables[slot] = std::move(table);
    }

    std::vector<Unit> RandomUnits(size_t columns) {
        std::vector<Unit> units;
        for (size_t c = 0; c < columns;) {
            // No more than the columns that are left, so the spans add up to the row exactly: 4
            // columns may become 1 and 3.
            const size_t span = static_cast<size_t>(Pick(1, static_cast<int>(columns - c)));
            units.push_back({c, span});
            c += span;
        }
        return units;
    }

    // Tables go three levels deep at most, which ends the recursion. A cell gets a paragraph, a
    // nested table or both, so it has text of its own; without a paragraph around it, the nested
    // table starts or ends together with the cell.
    void CellContent(int depth) {
        const bool nested = depth < 3 && Pick(0, 4) == 0;
        if (!nested || Pick(0, 1) == 1) Paragraph();
        if (nested) {
            Table(depth + 1);
            if (Pick(0, 1) == 1) Paragraph();
        }
    }

    std::mt19937 m_random;
    std::u16string m_text;
    std::vector<TableCells> m_tables;
    // Runs over all levels, so letters do not start again in a nested table.
    uint32_t m_count = 0;
};

// Needs only the tables directly in the body, since ExpectSoundTable goes into nested ones itself.
void ExpectSoundTree(const Node& node) {
    for (const auto& child : node.children) {
        if (child->name == "w:tbl") ExpectSoundTable(*child);
    }
}

TEST(TableExport, RandomGridsAreWrittenSoundWithEveryCellTextInOrder) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        // A generator of its own for each seed, so one seed can be run alone with the same result.
        CRandomTables tables(seed);
        const BuiltBlock block = tables.Build();
        const Exported exported = Export(block);
        ASSERT_EQ(exported.code, 0) << "seed " << seed;
        ExpectSoundTree(Body(*exported.document));
        std::string expected;
        for (char16_t unit : tables.Text()) {
            // The marks become paragraphs and leave no text in the output, so they are left out of
            // what is expected.
            if (unit != HOST_PARAGRAPH_MARK) expected += static_cast<char>(unit);
        }
        EXPECT_EQ(TextOf(Body(*exported.document)), expected) << "seed " << seed;
        // Stops at the first seed that fails, so the messages are about one document only.
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace flt::test
