// Table styles on import: the conditions a cell takes from its place and the table's look, and
// what they give its host cell format and its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostdoc/format/block_layout.h"
#include "hostdoc/reader/text_block_view.h"
#include "import/tables/table_look.h"
#include "import/tables/table_style.h"
#include "support/docx_builder.h"
#include "support/package_import.h"

namespace flt::imp {
namespace {

namespace t = flt::test;

// --- Which conditions a cell takes.

struct CBandCase {
    const char* name;
    // The look as raw bits, turned into a TableLook by FromBits in the test.
    uint32_t look;
    // Rows in one band. With 0 there are no bands at all, even where the look leaves them on, as
    // NoBandSizeNoBands shows.
    uint32_t rowBand;
    uint32_t columnBand;
    size_t rows;
    size_t cells;
    std::vector<uint32_t> bits;  // row by row, cell by cell
};

// Short names for the bits a cell can carry, so that the expected lists read like the table. A
// corner bit comes on top of its row and column bits and does not replace them: the first cell of
// a header row is FR | FC | NW.
constexpr uint32_t FR = CNF_FIRST_ROW;
constexpr uint32_t LR = CNF_LAST_ROW;
constexpr uint32_t FC = CNF_FIRST_COLUMN;
constexpr uint32_t LC = CNF_LAST_COLUMN;
constexpr uint32_t H1 = CNF_ODD_H_BAND;
constexpr uint32_t H2 = CNF_EVEN_H_BAND;
constexpr uint32_t V1 = CNF_ODD_V_BAND;
constexpr uint32_t V2 = CNF_EVEN_V_BAND;
constexpr uint32_t NW = CNF_FIRST_ROW_FIRST_COLUMN;
constexpr uint32_t NE = CNF_FIRST_ROW_LAST_COLUMN;
constexpr uint32_t SW = CNF_LAST_ROW_FIRST_COLUMN;
constexpr uint32_t SE = CNF_LAST_ROW_LAST_COLUMN;

// The band bits of a look are negative: setting one turns its bands off. The cases about rows pass
// this one, or each cell would carry a V1 or V2 as well.
constexpr uint32_t NO_COLUMN_BANDS = TABLE_LOOK_NO_V_BAND;

// Bands count the rows and cells the edges leave over. In HeaderRowStandsOutsideTheBands row 0 is
// FR and is not counted, so rows 1 to 3 are H1, H2, H1. In ColumnBandsRestartInEachRow cell 0 is
// FC and cells 1 and 2 are V1 and V2, and the second row starts over the same way. In
// OneRowIsFirstAndLast the single row carries FR and LR, so its first cell gets both left corners.
const CBandCase BAND_CASES[] = {
    {"RowBandsOfOneAlternate", NO_COLUMN_BANDS, 1, 1, 4, 1, {H1, H2, H1, H2}},
    {"RowBandsOfTwo", NO_COLUMN_BANDS, 2, 1, 5, 1, {H1, H1, H2, H2, H1}},
    {"NoBandSizeNoBands", NO_COLUMN_BANDS, 0, 0, 2, 1, {0, 0}},
    {"HeaderRowStandsOutsideTheBands", TABLE_LOOK_FIRST_ROW | NO_COLUMN_BANDS, 1, 1, 4, 1, {FR, H1, H2, H1}},
    {"CornersOfAllFourEdges",
     TABLE_LOOK_FIRST_ROW | TABLE_LOOK_LAST_ROW | TABLE_LOOK_FIRST_COLUMN | TABLE_LOOK_LAST_COLUMN |
         TABLE_LOOK_NO_H_BAND | NO_COLUMN_BANDS,
     1,
     1,
     3,
     3,
     {FR | FC | NW, FR, FR | LC | NE, FC, 0, LC, LR | FC | SW, LR, LR | LC | SE}},
    {"ColumnBandsRestartInEachRow",
     TABLE_LOOK_NO_H_BAND | TABLE_LOOK_FIRST_COLUMN,
     1,
     1,
     2,
     3,
     {FC, V1, V2, FC, V1, V2}},
    {"OneRowIsFirstAndLast",
     TABLE_LOOK_FIRST_ROW | TABLE_LOOK_LAST_ROW | TABLE_LOOK_FIRST_COLUMN | NO_COLUMN_BANDS,
     1,
     1,
     1,
     2,
     {FR | LR | FC | NW | SW, FR | LR}},
};
// GoogleTest finds this by argument-dependent lookup and prints the case by name. The suite below
// has no name generator, so its test ids are plain numbers and this text is what tells the cases
// apart.
void PrintTo(const CBandCase& row, std::ostream* out) { *out << row.name; }

class TableStyleBanding : public ::testing::TestWithParam<CBandCase> {};

TEST_P(TableStyleBanding, GivesEachCellItsConditions) {
    const CBandCase& row = GetParam();
    // One object serves the whole table, because the band a row falls in depends on the rows
    // before it. Rows have to be announced from top to bottom, each with BeginRow before its
    // cells.
    CTableBanding banding(TableLook::FromBits(row.look), row.rowBand, row.columnBand);
    std::vector<uint32_t> bits;
    for (size_t r = 0; r < row.rows; ++r) {
        CellPlace place;
        // Both flags are true when the table has one row, and the cell flags below work alike for
        // a row of one cell. The row's flags must be set before BeginRow, and the same place then
        // goes on to each BeginCell of the row.
        place.firstRow = r == 0;
        place.lastRow = r + 1 == row.rows;
        banding.BeginRow(place);
        for (size_t c = 0; c < row.cells; ++c) {
            place.firstCell = c == 0;
            place.lastCell = c + 1 == row.cells;
            bits.push_back(banding.BeginCell(place));
        }
    }
    EXPECT_EQ(bits, row.bits);
}

INSTANTIATE_TEST_SUITE_P(Cases, TableStyleBanding, ::testing::ValuesIn(BAND_CASES));

// --- Which border of a condition a cell side takes.

FI_BORDER Line(int32_t size) {
    FI_BORDER border;
    border.style = vocab::Border::single;
    border.size = size;
    return border;
}

// The band's top and bottom lie on its outer edges, and insideH lies between its own rows. For a
// band of two, the first row gets top 8 and bottom 24, the last row top 24 and bottom 16; a band
// of one row gets 8 and 16. The left side goes by the cell's place in the row: 4 for the first
// cell, insideV's 12 for a later one.
TEST(TableStyleSides, BandsJoinTheirRowsAndFaceTheBandsAround) {
    FI_TABLE_STYLE style;
    FI_TABLE_BORDERS& band = style.Condition(vocab::TblStyleOverrideType::band1Horz).cell.borders;
    // Each border has its own size, so the size found on a cell side tells which border it was
    // taken from.
    band[TableSide::top] = Line(8);
    band[TableSide::bottom] = Line(16);
    band[TableSide::insideH] = Line(24);
    band[TableSide::left] = Line(4);
    band[TableSide::insideV] = Line(12);
    struct CCase {
        const char* name;
        bool bandStarts;
        bool bandEnds;
        bool firstCell;
        int32_t top;
        int32_t bottom;
        int32_t left;
    };
    const CCase cases[] = {
        {"FirstRowOfABandOfTwo", true, false, true, 8, 24, 4},
        {"LastRowOfABandOfTwo", false, true, false, 24, 16, 12},
        {"BandOfOneRow", true, true, false, 8, 16, 12},
    };
    for (const CCase& row : cases) {
        CellPlace place;
        place.rowBandStarts = row.bandStarts;
        place.rowBandEnds = row.bandEnds;
        place.firstCell = row.firstCell;
        // The odd row band is the bit of band1Horz, the one condition given borders above.
        const FI_CELL_PROPS cell = StyledCellStart(style, CNF_ODD_H_BAND, place);
        EXPECT_EQ(cell.borders[TableSide::top]->size, row.top) << row.name;
        EXPECT_EQ(cell.borders[TableSide::bottom]->size, row.bottom) << row.name;
        EXPECT_EQ(cell.borders[TableSide::left]->size, row.left) << row.name;
    }
}

// --- Whole imports.

constexpr std::string_view W = "xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'";

// Borders all round, rows that do not split, a red bold repeated header row, green odd bands;
// even bands have nothing of their own.
const std::string STYLE =
    "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/></w:style>"
    "<w:style w:type='table' w:styleId='Banded'><w:name w:val='Banded'/>"
    "<w:rPr><w:color w:val='0000FF'/></w:rPr>"
    "<w:tblPr><w:tblStyleRowBandSize w:val='1'/><w:tblBorders><w:top w:val='single' w:sz='8'/>"
    "<w:left w:val='single' w:sz='8'/><w:bottom w:val='single' w:sz='8'/><w:right w:val='single' w:sz='8'/>"
    "<w:insideH w:val='single' w:sz='8'/><w:insideV w:val='single' w:sz='8'/></w:tblBorders>"
    "<w:tblCellMar><w:left w:w='200' w:type='dxa'/></w:tblCellMar></w:tblPr><w:trPr><w:cantSplit/></w:trPr>"
    "<w:tblStylePr w:type='firstRow'><w:rPr><w:b/></w:rPr><w:trPr><w:tblHeader/></w:trPr><w:tcPr><w:shd w:val='clear' "
    "w:fill='FF0000'/>"
    "<w:tcBorders><w:bottom w:val='single' w:sz='24'/></w:tcBorders></w:tcPr></w:tblStylePr>"
    "<w:tblStylePr w:type='band1Horz'><w:tcPr><w:shd w:val='clear' w:fill='00FF00'/></w:tcPr></w:tblStylePr>"
    "</w:style>";

// Text and properties go into the markup unescaped. CImported finds cells by the first place their
// text occurs in the document, so a text must not also appear inside an earlier one.
std::string Cell(std::string_view text, std::string_view properties = "") {
    return "<w:tc><w:tcPr>" + std::string(properties) + "</w:tcPr><w:p><w:r><w:t>" + std::string(text) +
           "</w:t></w:r></w:p></w:tc>";
}

// The table names the style Banded, so a style string that replaces STYLE has to define that id to
// have any effect. The cell positions expected below rest on the two grid columns of 2000 twips.
std::string StyledTable(std::string_view tableProperties, std::string_view rows) {
    return "<w:tbl><w:tblPr><w:tblStyle w:val='Banded'/>" + std::string(tableProperties) +
           "</w:tblPr><w:tblGrid><w:gridCol w:w='2000'/><w:gridCol w:w='2000'/></w:tblGrid>" + std::string(rows) +
           "</w:tbl><w:p/>";
}

// Three rows of two cells, with the extra properties going to b2 alone. If the look shows a first
// row, h is the header, a the odd band and b the even one; if it does not, h is odd, a even and b
// odd again.
std::string Rows(std::string_view lastCellProperties = "") {
    return "<w:tr>" + Cell("h1") + Cell("h2") + "</w:tr><w:tr>" + Cell("a1") + Cell("a2") + "</w:tr><w:tr>" +
           Cell("b1") + Cell("b2", lastCellProperties) + "</w:tr>";
}

// Builds a package from a body, a styles part and an optional theme, imports it and parses the
// first text block of the result. Tests then ask for formats by the text they apply to, not by
// index. A failed import leaves the block unparsed and the cell list empty, so a test has to
// assert that code is 0 before it asks for anything.
class CImported {
public:
    explicit CImported(std::string_view body, std::string_view style = STYLE, std::string_view theme = {}) {
        t::CDocxBuilder builder = t::CDocxBuilder::WithDocument(t::DocumentXml(body));
        builder.AddDocumentPart("styles.xml", t::CT_STYLES, "styles", "rIdS",
                                "<w:styles " + std::string(W) + ">" + std::string(style) + "</w:styles>");
        if (!theme.empty()) {
            builder.AddDocumentPart("theme/theme1.xml", t::CT_THEME, "theme", "rIdT", std::string(theme));
        }
        const t::ImportedPackage imported = t::ImportFromBlock(builder.Build());
        code = imported.code;
        if (code != 0) return;
        m_bytes = imported.document.Bytes();
        m_block.Parse(m_bytes, ReadResultHeader(m_bytes).firstTextBlock, StringListLoad::load);
        // The cells of all the tables in the block go into one list, so a lookup need not know
        // which table its text is in.
        CHostRecordWalk<HostTable> walk = m_block.Tables();
        HostTable table;
        while (walk.Next(table)) {
            for (size_t r = 0; r < table.header.rows; ++r) {
                for (size_t c = 0; c < table.header.cellsPerRow; ++c) m_cells.push_back(table.Cell(r, c));
            }
        }
    }

    // The format of the host cell whose text begins with `text`.
    FH_CELL_FORMAT CellFormat(std::u16string_view text) const {
        // Host positions count from one and find counts from zero, hence the + 1. If the text is
        // missing, find gives npos and the sum wraps to 0, which lies before the first character.
        const size_t at = m_block.Text().find(text) + 1;
        for (const FH_CELL& cell : m_cells) {
            // Records refer to formats by a number that starts at 1, while the view's index starts
            // at 0. The same holds for the run and paragraph formats below.
            if (cell.start == at) return m_block.CellFormat(cell.cellFormat - 1u);
        }
        // ADD_FAILURE marks the test as failed but does not leave it, so an empty format is
        // returned and the checks that follow still run.
        ADD_FAILURE() << "no cell starts with the text";
        return FH_CELL_FORMAT{};
    }
    // Where the host cell whose text begins with `text` starts, in twips.
    uint32_t CellLeft(std::u16string_view text) const {
        const size_t at = m_block.Text().find(text) + 1;
        for (const FH_CELL& cell : m_cells) {
            if (cell.start == at) return cell.left;
        }
        ADD_FAILURE() << "no cell starts with the text";
        return 0;
    }
    // Finds the run that covers the first character of the text. The text need not begin the run,
    // unlike in the cell and paragraph lookups, since neighbouring text can share one.
    FH_RUN_FIXED Run(std::u16string_view text) const {
        const size_t at = m_block.Text().find(text) + 1;
        for (size_t i = 0; i < m_block.Counts().runCount; ++i) {
            const FH_RUN_FIXED run = m_block.Run(i);
            // A run covers start up to, but not including, start + length. Widening start first
            // forms the sum in size_t and not in the record's own type.
            if (at >= run.start && at < size_t{run.start} + run.length) return run;
        }
        ADD_FAILURE() << "no run holds the text";
        return FH_RUN_FIXED{};
    }
    FH_CHAR_FORMAT CharFormat(std::u16string_view text) const { return m_block.CharFormat(Run(text).charFormat - 1u); }
    // The format of the paragraph whose text begins with `text`.
    FH_PARA_FORMAT ParaFormat(std::u16string_view text) const {
        // The text has to stand at the very beginning of its paragraph, because the entry's start
        // is compared for equality.
        const size_t at = m_block.Text().find(text) + 1;
        for (size_t i = 0; i < m_block.Counts().paraEntryCount; ++i) {
            const FH_PARA_ENTRY_FIXED entry = m_block.ParaEntry(i);
            if (entry.start == at) return m_block.ParaFormat(entry.paraFormat - 1u);
        }
        ADD_FAILURE() << "no paragraph starts with the text";
        return FH_PARA_FORMAT{};
    }

    // The import's result code: 0 means success, and the members below are filled in that case
    // alone.
    uint16_t code = 0;

private:
    // Declared before the view that is parsed from it, so it is destroyed after the view.
    std::vector<uint8_t> m_bytes;
    CTextBlockView m_block;
    std::vector<FH_CELL> m_cells;
};

// The EXPECT macros take their operands by reference. Passing a record's field through here by
// value hands them a temporary and not a reference into the record.
template <typename T>
T Copy(T value) {
    return value;
}

// Host colours have red in the low byte, the reverse of the markup's RRGGBB: a fill of FF0000 is
// 0x0000FF here, and FFFF00 is 0x00FFFF.
constexpr uint32_t RED = 0x0000FF;
constexpr uint32_t GREEN = 0x00FF00;
constexpr uint32_t BLUE = 0xFF0000;
constexpr uint32_t YELLOW = 0x00FFFF;
// Indexes of a side in the host cell format's borderWidth, borderColor and margin arrays.
constexpr size_t LEFT = 0;
constexpr size_t TOP = 1;
constexpr size_t BOTTOM = 3;
constexpr int16_t BOLD = 700;

TEST(TableStyleImport, HeaderAndBandsTakeTheirConditions) {
    // The look turns the header row on and column bands off, and row bands stay on because noHBand
    // is not set.
    const CImported doc(StyledTable("<w:tblLook w:firstRow='1' w:noVBand='1'/>", Rows()));
    ASSERT_EQ(doc.code, 0);
    EXPECT_EQ(Copy(doc.CellFormat(u"h1").shading), RED);
    EXPECT_EQ(Copy(doc.CellFormat(u"h2").shading), RED);
    // The header is not counted, so row a is the first, odd band. Row b is even, and the style has
    // no condition for that, so it keeps no background.
    EXPECT_EQ(Copy(doc.CellFormat(u"a1").shading), GREEN);
    EXPECT_EQ(Copy(doc.CellFormat(u"b1").shading), HOST_COLOR_NO_BACKGROUND);
    // The header's own bottom is wider than the style's lines elsewhere.
    EXPECT_GT(Copy(doc.CellFormat(u"h1").borderWidth[BOTTOM]), Copy(doc.CellFormat(u"a1").borderWidth[BOTTOM]));
    // The left side of a2 and the top of b1 lie inside the table, so these lines come from the
    // style's insideV and insideH, not from its outer borders.
    EXPECT_GT(Copy(doc.CellFormat(u"a2").borderWidth[LEFT]), 0);
    EXPECT_GT(Copy(doc.CellFormat(u"b1").borderWidth[TOP]), 0);
    // The style's cell margin, net of the border.
    EXPECT_EQ(Copy(doc.CellFormat(u"a1").margin[LEFT]), 200 - Copy(doc.CellFormat(u"a1").borderWidth[LEFT]));
    // Row options from the style's rows and its header's.
    EXPECT_EQ(Copy(doc.CellFormat(u"h1").rowOptions), ROW_CANT_SPLIT | ROW_HEADER);
    // The repeated header option belongs to the firstRow condition and must not reach the other
    // rows, while cantSplit is set for the whole style.
    EXPECT_EQ(Copy(doc.CellFormat(u"a1").rowOptions), ROW_CANT_SPLIT);
    // Text takes the style's run properties and the header's on top.
    EXPECT_EQ(Copy(doc.CharFormat(u"h1").weight), BOLD);
    EXPECT_NE(Copy(doc.CharFormat(u"a1").weight), BOLD);
    // The markup's 0000FF from the style's own run properties, which hold for body rows too.
    EXPECT_EQ(Copy(doc.Run(u"a1").color), BLUE);
}

TEST(TableStyleImport, TheTablesOwnPropertiesStandOverTheStyle) {
    // A look of 0000 clears the first row bit and also both bits that would turn bands off, so h,
    // a and b become bands one, two and three.
    const CImported doc(StyledTable("<w:tblLook w:val='0000'/><w:tblBorders><w:top w:val='nil'/></w:tblBorders>",
                                    Rows("<w:shd w:val='clear' w:fill='FFFF00'/>")));
    ASSERT_EQ(doc.code, 0);
    // Without the look's first row the header is a band like the others.
    EXPECT_EQ(Copy(doc.CellFormat(u"h1").shading), GREEN);
    EXPECT_EQ(Copy(doc.CellFormat(u"a1").shading), HOST_COLOR_NO_BACKGROUND);
    // Row b is an odd band again and would be green, but the shading written in b2 itself goes
    // over the condition's.
    EXPECT_EQ(Copy(doc.CellFormat(u"b2").shading), YELLOW);
    EXPECT_NE(Copy(doc.CharFormat(u"h1").weight), BOLD);
    // The table's own top replaces the style's; its other sides fall back to the style.
    EXPECT_EQ(Copy(doc.CellFormat(u"h1").borderWidth[TOP]), 0);
    EXPECT_GT(Copy(doc.CellFormat(u"h1").borderWidth[LEFT]), 0);
}

// A cell's theme fill and a border's theme colour take the theme's RGB over the one written
// beside them; without a theme the written one stands.
TEST(TableStyleImport, ThemeColoursOfCellsComeFromTheTheme) {
    constexpr std::string_view THEME =
        "<a:theme xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main' name='T'><a:themeElements>"
        "<a:clrScheme name='C'><a:dk1><a:srgbClr val='000000'/></a:dk1><a:lt1><a:srgbClr val='FFFFFF'/></a:lt1>"
        "<a:accent1><a:srgbClr val='4F81BD'/></a:accent1></a:clrScheme></a:themeElements></a:theme>";
    // The table names no style, so its colours come from the cell's own properties alone. The
    // written fill, the written border colour and the theme's accent1 all differ, so each result
    // shows its source.
    const std::string body =
        "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w='2000'/></w:tblGrid><w:tr>"
        "<w:tc><w:tcPr><w:tcBorders><w:top w:val='single' w:sz='8' w:color='FF0000' w:themeColor='accent1'/>"
        "</w:tcBorders><w:shd w:val='clear' w:fill='FFFF00' w:themeFill='accent1'/></w:tcPr>"
        "<w:p><w:r><w:t>x</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>";
    const CImported themed(body, STYLE, THEME);
    ASSERT_EQ(themed.code, 0);
    // Rgb takes a colour in the markup's RRGGBB order and gives the host's order, the one the
    // constants above are written in.
    EXPECT_EQ(Copy(themed.CellFormat(u"x").shading), flt::vocab::Rgb(0x4F81BD));
    EXPECT_EQ(Copy(themed.CellFormat(u"x").borderColor[TOP]), flt::vocab::Rgb(0x4F81BD));
    // The same body without a theme part: the theme names cannot be resolved, and the written
    // colours have to come through.
    const CImported plain(body);
    ASSERT_EQ(plain.code, 0);
    EXPECT_EQ(Copy(plain.CellFormat(u"x").shading), flt::vocab::Rgb(0xFFFF00));
    EXPECT_EQ(Copy(plain.CellFormat(u"x").borderColor[TOP]), flt::vocab::Rgb(0xFF0000));
}

TEST(TableStyleImport, UnknownOrNonTableStyleChangesNothing) {
    // No style has the id Missing, and Normal exists but is a paragraph style. Either way the cell
    // must look as if no table style had been named.
    for (const char* id : {"Missing", "Normal"}) {
        const std::string body = "<w:tbl><w:tblPr><w:tblStyle w:val='" + std::string(id) +
                                 "'/></w:tblPr><w:tblGrid><w:gridCol w:w='2000'/></w:tblGrid><w:tr>" + Cell("x") +
                                 "</w:tr></w:tbl><w:p/>";
        const CImported doc(body);
        ASSERT_EQ(doc.code, 0) << id;
        EXPECT_EQ(Copy(doc.CellFormat(u"x").shading), HOST_COLOR_NO_BACKGROUND) << id;
        EXPECT_EQ(Copy(doc.CellFormat(u"x").borderWidth[TOP]), 0) << id;
    }
}

// In a cell, the default paragraph style named by the paragraph gives way to the table style's
// size when its own is 12 points; another size, or another style of 12 points, is taken. Without
// a size from the table style, 12 points is taken too.
TEST(TableStyleImport, TheDefaultStylesTwelvePointsGiveWayToTheTableStyle) {
    // Sizes in the markup are half points and host heights are negative twips, twenty to a point.
    // A size of 24 is 12 points and gives -240; Big's 28 is 14 points and gives -280.
    const std::string styles =
        "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/>"
        "<w:rPr><w:sz w:val='24'/></w:rPr></w:style>"
        "<w:style w:type='paragraph' w:styleId='Other'><w:name w:val='Other'/><w:rPr><w:sz w:val='24'/></w:rPr>"
        "</w:style>"
        "<w:style w:type='paragraph' w:styleId='Small'><w:name w:val='Small'/><w:rPr><w:sz w:val='18'/></w:rPr>"
        "</w:style>"
        "<w:style w:type='table' w:styleId='Big'><w:name w:val='Big'/><w:rPr><w:sz w:val='28'/></w:rPr></w:style>"
        "<w:style w:type='table' w:styleId='Lines'><w:name w:val='Lines'/><w:tblPr><w:tblBorders>"
        "<w:top w:val='single' w:sz='8'/></w:tblBorders></w:tblPr></w:style>";
    // An empty style leaves the paragraph properties out altogether, which is how the case of a
    // paragraph that names no style is made.
    const auto paragraph = [](std::string_view style, std::string_view text) {
        const std::string properties =
            style.empty() ? std::string() : "<w:pPr><w:pStyle w:val='" + std::string(style) + "'/></w:pPr>";
        return "<w:p>" + properties + "<w:r><w:t>" + std::string(text) + "</w:t></w:r></w:p>";
    };
    const auto table = [](std::string_view style, const std::string& content) {
        return "<w:tbl><w:tblPr><w:tblStyle w:val='" + std::string(style) +
               "'/></w:tblPr><w:tblGrid><w:gridCol w:w='2000'/></w:tblGrid><w:tr><w:tc>" + content +
               "</w:tc></w:tr></w:tbl>";
    };
    // All four paragraphs share one cell under Big, so nothing but their paragraph style sets them
    // apart. Lines gives a border and no size, and the last paragraph stands outside both tables
    // as the reference.
    const std::string body = table("Big", paragraph("Normal", "bigNormal") + paragraph("Other", "bigOther") +
                                              paragraph("Small", "bigSmall") + paragraph("", "bigPlain")) +
                             table("Lines", paragraph("Normal", "linesNormal")) + paragraph("Normal", "outside");
    const CImported doc(body, styles);
    ASSERT_EQ(doc.code, 0);
    // Normal's 12 points give way to Big's 14, whether the paragraph names Normal or no style at
    // all. Other also has 12 points but is not the default style, so it keeps -240, and Small
    // keeps its 9 points as -180.
    const std::pair<std::u16string_view, int16_t> cases[] = {
        {u"bigNormal", -280}, {u"bigOther", -240},    {u"bigSmall", -180},
        {u"bigPlain", -280},  {u"linesNormal", -240}, {u"outside", -240},
    };
    // The name for the message is narrowed character by character, which works because the texts
    // are plain ASCII.
    for (const auto& [text, height] : cases) {
        EXPECT_EQ(Copy(doc.CharFormat(text).height), height) << std::string(text.begin(), text.end());
    }
}

// The document defaults' size is no size of the table style's: over it the default paragraph
// style's 12 points stand, as outside the table.
TEST(TableStyleImport, TheDefaultStylesTwelvePointsStandOverTheDocumentDefaults) {
    // The defaults say 11 points, Normal 12 and Big 14, while Lines says nothing about size. If
    // the defaults' size were taken for one of Lines' own, the text "lines" would come out at -220
    // and not at -240.
    const std::string styles =
        "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val='22'/></w:rPr></w:rPrDefault></w:docDefaults>"
        "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/>"
        "<w:rPr><w:sz w:val='24'/></w:rPr></w:style>"
        "<w:style w:type='table' w:styleId='Big'><w:name w:val='Big'/><w:rPr><w:sz w:val='28'/></w:rPr></w:style>"
        "<w:style w:type='table' w:styleId='Lines'><w:name w:val='Lines'/><w:tblPr><w:tblBorders>"
        "<w:top w:val='single' w:sz='8'/></w:tblBorders></w:tblPr></w:style>";
    const auto table = [](std::string_view style, std::string_view text) {
        return "<w:tbl><w:tblPr><w:tblStyle w:val='" + std::string(style) +
               "'/></w:tblPr><w:tblGrid><w:gridCol w:w='2000'/></w:tblGrid><w:tr>" + Cell(text) + "</w:tr></w:tbl>";
    };
    const CImported doc(table("Lines", "lines") + table("Big", "big") + "<w:p><w:r><w:t>outside</w:t></w:r></w:p>",
                        styles);
    ASSERT_EQ(doc.code, 0);
    EXPECT_EQ(Copy(doc.CharFormat(u"lines").height), -240);
    EXPECT_EQ(Copy(doc.CharFormat(u"big").height), -280);
    EXPECT_EQ(Copy(doc.CharFormat(u"outside").height), -240);
}

// A cell's paragraph without a style of its own is in the default paragraph style, as one naming
// it is: that style goes over the table style's records, and a style named instead, on another
// base, leaves nothing of it.
TEST(TableStyleImport, CellParagraphsWithoutAStyleAreInTheDefaultStyle) {
    // Normal sets alignment, space after and size; Plain sets a size alone and is based on no
    // other style. The table style sets an indent that neither of them touches, so it shows
    // through in each paragraph.
    const std::string styles =
        "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/>"
        "<w:pPr><w:jc w:val='both'/><w:spacing w:after='300'/></w:pPr><w:rPr><w:sz w:val='18'/></w:rPr></w:style>"
        "<w:style w:type='paragraph' w:styleId='Plain'><w:name w:val='Plain'/><w:rPr><w:sz w:val='22'/></w:rPr>"
        "</w:style>"
        "<w:style w:type='table' w:styleId='Lines'><w:name w:val='Lines'/><w:pPr><w:ind w:left='300'/></w:pPr>"
        "<w:tblPr><w:tblBorders><w:top w:val='single' w:sz='8'/></w:tblBorders></w:tblPr></w:style>";
    const auto paragraph = [](std::string_view style, std::string_view text) {
        const std::string properties =
            style.empty() ? std::string() : "<w:pPr><w:pStyle w:val='" + std::string(style) + "'/></w:pPr>";
        return "<w:p>" + properties + "<w:r><w:t>" + std::string(text) + "</w:t></w:r></w:p>";
    };
    const std::string body =
        "<w:tbl><w:tblPr><w:tblStyle w:val='Lines'/></w:tblPr><w:tblGrid><w:gridCol w:w='2000'/></w:tblGrid>"
        "<w:tr><w:tc>" +
        paragraph("", "plain") + paragraph("Normal", "named") + paragraph("Plain", "other") +
        "</w:tc></w:tr></w:tbl><w:p/>";
    const CImported doc(body, styles);
    ASSERT_EQ(doc.code, 0);
    struct Case {
        std::u16string_view text;
        uint16_t align;
        int16_t after;
        int16_t height;
    };
    // The paragraph without a style and the one naming Normal must agree in full. The one in Plain
    // falls back to left alignment and no space after, and its 22 half points give -220.
    const Case cases[] = {
        {u"plain", PARA_ALIGN_JUSTIFY, 300, -180},
        {u"named", PARA_ALIGN_JUSTIFY, 300, -180},
        {u"other", PARA_ALIGN_LEFT, 0, -220},
    };
    for (const Case& c : cases) {
        const std::string name(c.text.begin(), c.text.end());
        const FH_PARA_FORMAT format = doc.ParaFormat(c.text);
        // The alignment shares the flags field with other bits, so it is masked out before the
        // comparison.
        EXPECT_EQ(format.flags & PARA_ALIGN_MASK, c.align) << name;
        EXPECT_EQ(Copy(format.spaceAfter), c.after) << name;
        EXPECT_EQ(Copy(format.leftIndent), 300) << name;  // the table style's, beneath them all
        EXPECT_EQ(Copy(doc.CharFormat(c.text).height), c.height) << name;
    }
}

// The style and its header condition indent the rows they cover; a row's own w:tblPrEx goes on top.
TEST(TableStyleImport, StyleAndConditionsIndentTheirRows) {
    // Three indents compete: 200 for the style, 500 for its header condition and 1000 for one row.
    // The values differ, so each row shows which level it took. This style replaces STYLE and sets
    // no cell margins.
    const std::string style =
        "<w:style w:type='table' w:styleId='Banded'><w:tblPr><w:tblInd w:w='200' w:type='dxa'/></w:tblPr>"
        "<w:tblStylePr w:type='firstRow'><w:tblPr><w:tblInd w:w='500' w:type='dxa'/></w:tblPr></w:tblStylePr>"
        "</w:style>";
    const std::string own = "<w:tblPrEx><w:tblInd w:w='1000' w:type='dxa'/></w:tblPrEx>";
    const std::string rows = "<w:tr>" + Cell("h1") + Cell("h2") + "</w:tr><w:tr>" + Cell("a1") + Cell("a2") +
                             "</w:tr><w:tr>" + own + Cell("b1") + Cell("b2") + "</w:tr>";
    // Without firstRow in the look the header condition would not apply, and h1 would be indented
    // by 200 like a1.
    const CImported doc(StyledTable("<w:tblLook w:firstRow='1'/>", rows), style);
    ASSERT_EQ(doc.code, 0);
    constexpr uint32_t MARGIN = 108;  // the first cell's text stands at the indent
    // The cell's edge lies one margin to the left of the indent: 500 - 108 puts h1 at 392, and the
    // same sum gives 92 for a1 and 892 for b1.
    EXPECT_EQ(Copy(doc.CellLeft(u"h1")), 500 - MARGIN);
    EXPECT_EQ(Copy(doc.CellLeft(u"a1")), 200 - MARGIN);
    EXPECT_EQ(Copy(doc.CellLeft(u"b1")), 1000 - MARGIN);
}

// What the style's own w:tblPr and its wholeTable condition say of the table: its look, its
// width, its direction and its cell margins, each until the table's own says otherwise.
TEST(TableStyleImport, StyleGivesTheTableItsLookWidthDirectionAndMargins) {
    // Kept apart from the style because a second style below reuses its tail. The order matters
    // there: band1Horz and wholeTable must come after firstRow.
    const std::string conditions =
        "<w:tblStylePr w:type='firstRow'><w:tcPr><w:shd w:val='clear' w:fill='FF0000'/><w:tcMar>"
        "<w:left w:w='400' w:type='dxa'/></w:tcMar></w:tcPr></w:tblStylePr>"
        "<w:tblStylePr w:type='band1Horz'><w:tcPr><w:shd w:val='clear' w:fill='00FF00'/></w:tcPr></w:tblStylePr>"
        "<w:tblStylePr w:type='wholeTable'><w:tblPr><w:tblCellMar><w:left w:w='300' w:type='dxa'/>"
        "</w:tblCellMar></w:tblPr></w:tblStylePr>";
    const std::string style =
        "<w:style w:type='table' w:styleId='Banded'><w:tblPr><w:tblStyleRowBandSize w:val='1'/>"
        "<w:tblLook w:val='0000'/><w:tblW w:w='3000' w:type='dxa'/></w:tblPr>" +
        conditions + "</w:style>";
    // The table has no look, width or margins of its own, so each value checked here can come from
    // the style alone.
    const CImported doc(StyledTable("", Rows()), style);
    ASSERT_EQ(doc.code, 0);
    EXPECT_EQ(Copy(doc.CellFormat(u"h1").shading), GREEN);  // the style's look shows no header
    EXPECT_EQ(Copy(doc.CellLeft(u"h2")), 1500u);            // two columns of 2000 scaled to 3000
    // No borders are set here, so the 300 of the wholeTable condition arrives in full, without the
    // border width that is taken off in HeaderAndBandsTakeTheirConditions.
    EXPECT_EQ(Copy(doc.CellFormat(u"h2").margin[LEFT]), 300);
    EXPECT_EQ(Copy(doc.CellFormat(u"a1").margin[LEFT]), 300);
    // The table's own look brings the header back. Its automatic width sets aside the style's
    // 3000, so the grid's 2000 stands unscaled.
    const CImported own(StyledTable("<w:tblLook w:firstRow='1'/><w:tblW w:w='0' w:type='auto'/>", Rows()), style);
    ASSERT_EQ(own.code, 0);
    EXPECT_EQ(Copy(own.CellFormat(u"h1").shading), RED);
    EXPECT_EQ(Copy(own.CellLeft(u"h2")), 2000u);
    EXPECT_EQ(Copy(own.CellFormat(u"h2").margin[LEFT]), 400);  // the header's own cell margin

    // Cutting at band1Horz drops the firstRow condition and keeps the rest, so this style has two
    // wholeTable entries, one with the band size and one with the margins. If that opening tag
    // were reworded, find would give npos and substr would throw.
    const std::string bandedWhole =
        "<w:style w:type='table' w:styleId='Banded'><w:tblStylePr w:type='wholeTable'><w:tblPr>"
        "<w:tblStyleRowBandSize w:val='2'/></w:tblPr></w:tblStylePr>" +
        conditions.substr(conditions.find("<w:tblStylePr w:type='band1Horz'>")) + "</w:style>";
    const CImported bands(StyledTable("<w:tblLook w:val='0000'/>", Rows()), bandedWhole);
    ASSERT_EQ(bands.code, 0);
    // Rows h and a form the first band, so a is still green, and b opens the second, even one.
    // With bands of one row, a would have no background and b would be green.
    EXPECT_EQ(Copy(bands.CellFormat(u"a1").shading), GREEN);  // bands of two rows
    EXPECT_EQ(Copy(bands.CellFormat(u"b1").shading), HOST_COLOR_NO_BACKGROUND);

    const std::string rightToLeft =
        "<w:style w:type='table' w:styleId='Banded'><w:tblPr><w:bidiVisual/></w:tblPr></w:style>";
    const CImported mirrored(StyledTable("", Rows()), rightToLeft);
    ASSERT_EQ(mirrored.code, 0);
    // The text is 9360 twips wide and the two columns take 4000, so the table starts at 5360 and
    // not at 0.
    EXPECT_EQ(Copy(mirrored.CellLeft(u"h1")), 9360u - 4000u);  // at the trailing side of the text
}

// A row's w:tblPrEx/w:tblLook changes the look of its own cells alone.
TEST(TableStyleImport, RowLookTurnsItsBandsOff) {
    // Only the second row has a look of its own, and it turns row bands off there; the third and
    // fourth go by the table's look again.
    const std::string rows = "<w:tr>" + Cell("h1") + Cell("h2") +
                             "</w:tr><w:tr><w:tblPrEx><w:tblLook w:noHBand='1'/>"
                             "</w:tblPrEx>" +
                             Cell("a1") + Cell("a2") + "</w:tr><w:tr>" + Cell("b1") + Cell("b2") + "</w:tr><w:tr>" +
                             Cell("c1") + Cell("c2") + "</w:tr>";
    const CImported doc(StyledTable("<w:tblLook w:noVBand='1'/>", rows));
    ASSERT_EQ(doc.code, 0);
    EXPECT_EQ(Copy(doc.CellFormat(u"h1").shading), GREEN);
    EXPECT_EQ(Copy(doc.CellFormat(u"a1").shading), HOST_COLOR_NO_BACKGROUND);
    // The rows after it count on from the band it was in, as after a header.
    EXPECT_EQ(Copy(doc.CellFormat(u"b1").shading), HOST_COLOR_NO_BACKGROUND);
    // Row h is the odd band, a is left out of the count, b is even and c odd. If a were counted as
    // a band, b would be green and c would not.
    EXPECT_EQ(Copy(doc.CellFormat(u"c1").shading), GREEN);
}

// Borders in a condition's w:tblPr draw nothing; those of its w:tcPr do.
TEST(TableStyleImport, ConditionalTableBordersDrawNothing) {
    // Both conditions ask for a line, firstRow in its table properties and lastRow in its cell
    // properties, so the place where the border is written decides the result.
    const std::string style =
        "<w:style w:type='table' w:styleId='Banded'><w:tblStylePr w:type='firstRow'><w:tblPr><w:tblBorders>"
        "<w:bottom w:val='single' w:sz='24'/></w:tblBorders></w:tblPr></w:tblStylePr>"
        "<w:tblStylePr w:type='lastRow'><w:tcPr><w:tcBorders><w:top w:val='single' w:sz='16'/></w:tcBorders>"
        "</w:tcPr></w:tblStylePr></w:style>";
    // Both edge rows are switched on in the look, so the missing line under h1 cannot be due to a
    // condition that does not apply.
    const CImported doc(StyledTable("<w:tblLook w:firstRow='1' w:lastRow='1'/>", Rows()), style);
    ASSERT_EQ(doc.code, 0);
    EXPECT_EQ(Copy(doc.CellFormat(u"h1").borderWidth[BOTTOM]), 0);
    // Border sizes are eighths of a point: 16 is 2 points, which makes 40 twips.
    EXPECT_EQ(Copy(doc.CellFormat(u"b1").borderWidth[TOP]), 40);
}

}  // namespace
}  // namespace flt::imp
