/*
 * Runs small packages built in memory through the body import and checks the section records, the
 * page held by the document header and the ranges that tie text to sections. Two parameterised
 * suites do most of the work: one pairs a w:sectPr with a check of its decoded record, the other
 * pairs a body with the text and ranges it must give. A test hands its package to a CBodyHarness
 * and must see Run return 0 before it reads any result. Cases that need several sections, a table
 * or a theme part stand as tests of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "import/body/body_test_support.h"

namespace flt::imp {
namespace {

using test::CBodyHarness;
using test::Copy;
using test::CDocxBuilder;
using test::Document;

// An ASSERT inside check leaves only that lambda, so the loop that called it goes on with the next
// flavour. An empty sectPr stands for a body without section properties.
struct CSectionCase {
    const char* name;
    std::string_view sectPr;  // the body's last w:sectPr
    std::function<void(const HostSectionFormat&)> check;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const CSectionCase& row, std::ostream* out) { *out << row.name; }

// Instantiated tests run as Cases/SectionRecord, so the plain tests that use the name
// SectionRecord further down form a suite of their own and don't use this class.
class SectionRecord : public ::testing::TestWithParam<CSectionCase> {};

// The record is written by the import and read back by the export's decoder.
TEST_P(SectionRecord, CarriesTheSectionProperties) {
    // Each row runs in both flavours of the format, whose namespaces differ, so a property
    // recognised in only one of them fails here.
    for (const bool strict : {false, true}) {
        CBodyHarness harness(CDocxBuilder::WithDocument(
            Document("<w:p><w:r><w:t>a</w:t></w:r></w:p>" + std::string(GetParam().sectPr), strict)));
        ASSERT_EQ(harness.Run(), 0);
        // One section is expected even for the row without a w:sectPr, and the check below indexes
        // element 0 on the strength of this.
        ASSERT_EQ(harness.Sections().size(), 1u);
        SCOPED_TRACE(strict ? "strict" : "transitional");
        GetParam().check(harness.Sections()[0]);
    }
}

// Page measures are twips, 1440 to the inch. Flags are mostly compared as a whole value, so a bit
// set without cause fails as surely as a missing one.
const CSectionCase SECTION_CASES[] = {
    {"NoSectionPropertiesGiveTheDefaultPage", "",
     [](const HostSectionFormat& s) {
         // 12240 by 15840 twips is 8.5 by 11 inches, the page a document gets when it names none.
         EXPECT_EQ(Copy(s.fixed.pageWidth), 12240u);
         EXPECT_EQ(Copy(s.fixed.pageHeight), 15840u);
         EXPECT_EQ(Copy(s.fixed.marginLeft), 1440);
         EXPECT_EQ(Copy(s.fixed.marginBottom), 1440);
         EXPECT_EQ(Copy(s.fixed.headerDistance), 720);
         EXPECT_EQ(Copy(s.fixed.flags), SECTION_PORTRAIT | SECTION_NEW_PAGE | SECTION_EQUAL_COLUMNS | SECTION_CONTINUE_NUMBERING);
         EXPECT_EQ(Copy(s.columns.count), 1);
         EXPECT_EQ(Copy(s.columns.space), 720u);
         // The border record is there although no w:pgBorders was written; the assertion guards
         // the dereference in the next check.
         ASSERT_TRUE(s.pageBorder);
         EXPECT_EQ(Copy(s.pageBorder->flags), PAGE_BORDER_AROUND_HEADER | PAGE_BORDER_AROUND_FOOTER | PAGE_BORDER_FROM_TEXT);
     }},
    {"PageSizeMarginsAndType",
     "<w:sectPr><w:type w:val='continuous'/><w:pgSz w:w='15840' w:h='12240' w:orient='landscape'/>"
     "<w:pgMar w:top='1133.86' w:right='1000' w:bottom='-500' w:left='900' w:header='600' w:footer='500' w:gutter='0'/>"
     "<w:pgNumType w:fmt='lowerRoman' w:start='3'/><w:titlePg/></w:sectPr>",
     [](const HostSectionFormat& s) {
         EXPECT_EQ(Copy(s.fixed.pageWidth), 15840u);
         EXPECT_EQ(Copy(s.fixed.pageHeight), 12240u);
         // Measures may carry a fraction: 1133.86 is rounded to 1134, where cutting it off would
         // give 1133.
         EXPECT_EQ(Copy(s.fixed.marginTop), 1134);
         EXPECT_EQ(Copy(s.fixed.marginRight), 1000);
         EXPECT_EQ(Copy(s.fixed.marginBottom), 500);
         EXPECT_EQ(Copy(s.fixed.marginLeft), 900);
         EXPECT_EQ(Copy(s.fixed.headerDistance), 600);
         // The single w:header value of 600 fills the first page's distance as well.
         EXPECT_EQ(Copy(s.fixed.firstHeaderDistance), 600);
         EXPECT_EQ(Copy(s.fixed.footerDistance), 500);
         // w:type continuous gives SECTION_SAME_PAGE and w:start gives SECTION_RESTART_NUMBERING.
         // The w:titlePg of this row adds no flag, and neither does the number format.
         EXPECT_EQ(Copy(s.fixed.flags), SECTION_LANDSCAPE | SECTION_SAME_PAGE | SECTION_EQUAL_COLUMNS | SECTION_RESTART_NUMBERING);
     }},
    // A negative top or bottom margin is its distance from the page edge, which a header or
    // footer does not push: the page keeps that distance.
    {"NegativeTopAndBottomMarginsKeepTheirDistance",
     "<w:sectPr><w:pgSz w:w='12240' w:h='15840'/><w:pgMar w:top='-1300' w:bottom='-700' w:left='-20' w:right='1000'/>"
     "</w:sectPr>",
     [](const HostSectionFormat& s) {
         EXPECT_EQ(Copy(s.fixed.marginTop), 1300);
         EXPECT_EQ(Copy(s.fixed.marginBottom), 700);
         // Side margins follow another rule than top and bottom: -20 becomes 0, not 20.
         EXPECT_EQ(Copy(s.fixed.marginLeft), 0);
         EXPECT_EQ(Copy(s.fixed.marginRight), 1000);
     }},
    {"SideMarginsThatFillThePageBecomeZero", "<w:sectPr><w:pgSz w:w='2000' w:h='3000'/><w:pgMar w:left='1000' w:right='1000' w:top='10' w:bottom='10'/></w:sectPr>",
     [](const HostSectionFormat& s) {
         // 1000 and 1000 use up the whole width of 2000 and would leave no room for text, so both
         // are dropped. Top and bottom take 20 of 3000 and stay.
         EXPECT_EQ(Copy(s.fixed.marginLeft), 0);
         EXPECT_EQ(Copy(s.fixed.marginRight), 0);
         EXPECT_EQ(Copy(s.fixed.marginTop), 10);
     }},
    {"HeaderDistanceBeyondHalfThePageIsReset", "<w:sectPr><w:pgSz w:w='12240' w:h='4000'/><w:pgMar w:header='2000' w:footer='1999'/></w:sectPr>",
     [](const HostSectionFormat& s) {
         // Half of 4000 is 2000. A header distance of exactly 2000 is already too much and falls
         // back to 720, while the footer's 1999 passes.
         EXPECT_EQ(Copy(s.fixed.headerDistance), 720);
         EXPECT_EQ(Copy(s.fixed.footerDistance), 1999);
     }},
    {"OnALowPageTheHeaderDistanceIsZero", "<w:sectPr><w:pgSz w:h='1441'/><w:pgMar w:top='0' w:bottom='0' w:header='800'/></w:sectPr>",
     [](const HostSectionFormat& s) { EXPECT_EQ(Copy(s.fixed.headerDistance), 0); }},
    {"ManyColumnsAreHeldToTheHostsLimit", "<w:sectPr><w:cols w:num='60' w:space='300' w:sep='1'/></w:sectPr>",
     [](const HostSectionFormat& s) {
         // The count is cut from 60 to 45, but the spacing and the separator line are still taken
         // from the same element.
         EXPECT_EQ(Copy(s.columns.count), 45);
         EXPECT_EQ(Copy(s.columns.space), 300u);
         EXPECT_EQ(Copy(s.columns.separator), COLUMN_SEPARATOR_LINE);
         EXPECT_TRUE(s.columnWidths.empty());
     }},
    {"ColumnsOfUnequalWidth",
     "<w:sectPr><w:cols w:equalWidth='0' w:num='3'><w:col w:w='3000' w:space='500'/><w:col w:w='0'/>"
     "<w:col w:w='2000' w:space='400'/><w:col w:w='1000'/></w:cols></w:sectPr>",
     [](const HostSectionFormat& s) {
         // Four w:col are written, but the one of width 0 is dropped, which leaves the three that
         // w:num announces.
         EXPECT_EQ(Copy(s.columns.count), 3);
         EXPECT_EQ(Copy(s.columnWidths), (std::vector<uint32_t>{3000, 2000, 1000}));
         // Spaces lie between columns, so there is one fewer than widths: 500 after the first
         // column and 400 after the second.
         EXPECT_EQ(Copy(s.columnSpaces), (std::vector<uint32_t>{500, 400}));
         EXPECT_EQ(Copy(s.fixed.flags & SECTION_EQUAL_COLUMNS), 0u);
     }},
    {"PageBorders",
     "<w:sectPr><w:pgBorders w:display='firstPage' w:offsetFrom='page'><w:top w:val='single' w:sz='4' w:space='24' w:color='FF0000'/>"
     "<w:left w:val='double' w:sz='6' w:space='2'/><w:bottom w:val='apples' w:sz='10'/></w:pgBorders></w:sectPr>",
     [](const HostSectionFormat& s) {
         ASSERT_TRUE(s.pageBorder);
         const FH_PAGE_BORDER& border = *s.pageBorder;
         // w:sz counts eighths of a point and the record counts twips. Top: 4 / 8 * 20 = 10. Left:
         // 6 / 8 * 20 = 15, which the double style turns into 30. Bottom: 10 whole points * 20 =
         // 200.
         EXPECT_EQ(Copy(border.width[0]), 30);   // left: double, six eighths
         EXPECT_EQ(Copy(border.width[1]), 10);   // top
         EXPECT_EQ(Copy(border.width[2]), 0);    // right: none
         EXPECT_EQ(Copy(border.width[3]), 200);  // bottom: an art border counts points
         // w:space is in points whatever the border style: 24 * 20 = 480 and 2 * 20 = 40.
         EXPECT_EQ(Copy(border.spacing[1]), 480);
         EXPECT_EQ(Copy(border.spacing[0]), 40);
         EXPECT_EQ(Copy(border.color[1]), vocab::Rgb(0xFF0000));
         EXPECT_EQ(Copy(border.color[0]), HOST_COLOR_AUTOMATIC);
         // w:offsetFrom page takes away the PAGE_BORDER_FROM_TEXT that the default page has, and
         // w:display firstPage adds its own flag.
         EXPECT_EQ(Copy(border.flags), PAGE_BORDER_AROUND_HEADER | PAGE_BORDER_AROUND_FOOTER | PAGE_BORDER_FIRST_PAGE);
     }},
};

// Row names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SectionRecord, ::testing::ValuesIn(SECTION_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SectionRecord, DocumentTakesThePageOfTheFirstSection) {
    CBodyHarness harness(CDocxBuilder::WithDocument(Document(
        "<w:p><w:pPr><w:sectPr><w:pgSz w:w='10000' w:h='14000'/><w:pgMar w:left='-5' w:top='700' w:right='800' "
        "w:bottom='900'/></w:sectPr></w:pPr></w:p><w:p/><w:sectPr><w:pgSz w:w='5000' w:h='6000'/></w:sectPr>")));
    ASSERT_EQ(harness.Run(), 0);
    const FH_DOC_DATA& page = harness.Document().Header();
    EXPECT_EQ(Copy(page.pageWidth), 10000u);
    EXPECT_EQ(Copy(page.pageHeight), 14000u);
    // The header's copy of the page obeys the same rule as a section record: a left margin of -5
    // becomes 0.
    EXPECT_EQ(Copy(page.marginLeft), 0);
    EXPECT_EQ(Copy(page.marginTop), 700);
    EXPECT_EQ(Copy(page.marginRight), 800);
    EXPECT_EQ(Copy(page.marginBottom), 900);
    ASSERT_EQ(harness.Sections().size(), 2u);
    EXPECT_EQ(Copy(harness.Sections()[1].fixed.pageWidth), 5000u);
}

// A cell's paragraph is no place for a section break: its w:sectPr is passed over in both
// passes, and the document keeps the one section of its body.
TEST(SectionRecord, ABreakInsideATableCellIsIgnored) {
    // The cell asks for 5000 by 6000 and the body for 11000 by 15000, so the sizes below tell
    // which w:sectPr was used.
    CBodyHarness harness(CDocxBuilder::WithDocument(
        Document("<w:tbl><w:tr><w:tc><w:p><w:pPr><w:sectPr><w:pgSz w:w='5000' w:h='6000'/></w:sectPr></w:pPr>"
                 "<w:r><w:t>a</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p><w:r><w:t>b</w:t></w:r></w:p>"
                 "<w:sectPr><w:pgSz w:w='11000' w:h='15000'/></w:sectPr>")));
    ASSERT_EQ(harness.Run(), 0);
    ASSERT_EQ(harness.Sections().size(), 1u);
    EXPECT_EQ(Copy(harness.Sections()[0].fixed.pageWidth), 11000u);
    EXPECT_EQ(Copy(harness.Sections()[0].fixed.pageHeight), 15000u);
    EXPECT_EQ(Copy(harness.Document().Header().pageWidth), 11000u);
    const auto blocks = harness.MainBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_EQ(blocks[0].sections.size(), 1u);
    // Positions count from 1, and the single range must span the whole block, table included.
    EXPECT_EQ(Copy(blocks[0].sections[0].start), 1);
    EXPECT_EQ(Copy(blocks[0].sections[0].end), blocks[0].Characters() + 1);  // with the terminator
    const std::u16string text = harness.MainText();
    // Only the break is ignored; the text of the paragraph that carried it must still arrive.
    EXPECT_NE(text.find(u'a'), std::u16string::npos);
    EXPECT_NE(text.find(u'b'), std::u16string::npos);
}

// A page border's theme colour is the theme's, over the RGB written beside it; without one the
// border keeps its own colour, and an automatic colour stays automatic.
TEST(SectionRecord, PageBordersTakeTheirThemeColours) {
    constexpr std::string_view theme =
        "<a:theme xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main' name='T'><a:themeElements>"
        "<a:clrScheme name='C'><a:dk1><a:srgbClr val='000000'/></a:dk1><a:lt1><a:srgbClr val='FFFFFF'/></a:lt1>"
        "<a:accent1><a:srgbClr val='4F81BD'/></a:accent1><a:accent2><a:srgbClr val='C0504D'/></a:accent2>"
        "</a:clrScheme></a:themeElements></a:theme>";
    // The four edges cover the combinations: automatic with a theme colour, RGB with a theme
    // colour, RGB alone and automatic alone.
    CDocxBuilder builder = CDocxBuilder::WithDocument(
        Document("<w:p><w:r><w:t>a</w:t></w:r></w:p><w:sectPr><w:pgBorders>"
                 "<w:top w:val='single' w:sz='4' w:color='auto' w:themeColor='accent1'/>"
                 "<w:left w:val='single' w:sz='4' w:color='00FF00' w:themeColor='accent2'/>"
                 "<w:bottom w:val='single' w:sz='4' w:color='0000FF'/>"
                 "<w:right w:val='single' w:sz='4' w:color='auto'/></w:pgBorders></w:sectPr>"));
    builder.AddDocumentPart("theme/theme1.xml", flt::test::CT_THEME, "theme", "rIdT", std::string(theme));
    CBodyHarness harness(builder);
    ASSERT_EQ(harness.Run(), 0);
    ASSERT_EQ(harness.Sections().size(), 1u);
    ASSERT_TRUE(harness.Sections()[0].pageBorder);
    const FH_PAGE_BORDER& border = *harness.Sections()[0].pageBorder;
    // Left, top, right, bottom.
    EXPECT_EQ(Copy(border.color[0]), vocab::Rgb(0xC0504D));
    EXPECT_EQ(Copy(border.color[1]), vocab::Rgb(0x4F81BD));
    EXPECT_EQ(Copy(border.color[2]), HOST_COLOR_AUTOMATIC);
    EXPECT_EQ(Copy(border.color[3]), vocab::Rgb(0x0000FF));
}

// In ranges, sections and characters both count from 1 and the last character is included. Plain
// int vectors let GoogleTest compare and print them.
struct CRangeCase {
    const char* name;
    std::string_view body;
    std::u16string_view text;
    std::vector<std::vector<int>> ranges;  // {section, first, last}
};
void PrintTo(const CRangeCase& row, std::ostream* out) { *out << row.name; }

class SectionRanges : public ::testing::TestWithParam<CRangeCase> {};

TEST_P(SectionRanges, MarkWhichTextBelongsToWhichSection) {
    CBodyHarness harness(CDocxBuilder::WithDocument(Document(GetParam().body)));
    ASSERT_EQ(harness.Run(), 0);
    EXPECT_EQ(harness.MainText(), GetParam().text);
    const auto blocks = harness.MainBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    std::vector<std::vector<int>> ranges;
    for (const FH_SECTION_RANGE& range : blocks[0].sections) ranges.push_back({range.sectionFormat, range.start, range.end});
    EXPECT_EQ(ranges, GetParam().ranges);
    // Each range needs a section record of its own, so the two counts must agree.
    EXPECT_EQ(harness.Sections().size(), GetParam().ranges.size());
}

constexpr std::string_view BREAK = "<w:pPr><w:sectPr/></w:pPr>";

// Paragraph marks count as characters, and the last range also takes in the block's terminator:
// "ab" plus its mark is 3, so OneSection ends at 4. In "a\nb\n" the first section covers 1 to 2
// and the second 3 to 5. In the last row the empty closing paragraph adds no mark, so its section
// holds the terminator alone, at 3.
const CRangeCase RANGE_CASES[] = {
    {"OneSection", "<w:p><w:r><w:t>ab</w:t></w:r></w:p><w:sectPr/>", u"ab\n", {{1, 1, 4}}},
    {"BreakInAParagraphWithText",
     "<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:t>a</w:t></w:r></w:p><w:p><w:r><w:t>b</w:t></w:r></w:p><w:sectPr/>",
     u"a\nb\n",
     {{1, 1, 2}, {2, 3, 5}}},
    {"EmptyBreakParagraphLeavesNoMark",
     "<w:p><w:r><w:t>a</w:t></w:r></w:p><w:p><w:pPr><w:sectPr/></w:pPr></w:p><w:p><w:r><w:t>b</w:t></w:r></w:p><w:sectPr/>",
     u"a\nb\n",
     {{1, 1, 2}, {2, 3, 5}}},
    {"TwoBreaksInARowBothKeepTheirMarks",
     "<w:p><w:pPr><w:sectPr/></w:pPr></w:p><w:p><w:pPr><w:sectPr/></w:pPr></w:p><w:p><w:r><w:t>b</w:t></w:r></w:p><w:sectPr/>",
     u"\n\nb\n",
     {{1, 1, 1}, {2, 2, 2}, {3, 3, 5}}},
    {"TextBehindTheLastBreakGetsASection",
     "<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:t>a</w:t></w:r></w:p><w:p><w:r><w:t>b</w:t></w:r></w:p>",
     u"a\nb\n",
     {{1, 1, 2}, {2, 3, 5}}},
    {"BreakInsideATrackedInsertion",
     "<w:ins w:id='1'><w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:t>a</w:t></w:r></w:p></w:ins><w:p/><w:sectPr/>",
     u"a\n",
     {{1, 1, 2}, {2, 3, 3}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SectionRanges, ::testing::ValuesIn(RANGE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flt::imp
