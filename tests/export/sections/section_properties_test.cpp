// w:sectPr of one section: references, page, borders and columns.
#include "export/sections/section_properties.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/package/package_writer.h"

namespace flt::exp {
namespace {

using vocab::Element;
using vocab::Namespace;

// The references carry their ids in the r namespace, so the root has to declare it along with w.
constexpr Namespace DECLARED[] = {Namespace::w, Namespace::r};

// Takes the writer from outside because it keeps border settings from one section to the next. A
// caller that passes the same writer twice sees what the earlier section left.
std::string SectPr(const SectionSetup& section, CSectionPropertiesWriter& writer) {
    CXmlDocument document;
    document.CreateDocumentElement(Element::body, Namespace::w, DECLARED);
    writer.WriteSectionProperties(document, section);
    const std::string_view saved = document.SaveToStream();
    // Cuts off the declaration and the root. Without a w:sectPr the find gives npos and substr
    // throws, which fails the test. The text is copied out before the document that produced it
    // goes.
    return std::string(saved.substr(saved.find("<w:sectPr")));
}

// A new writer for each call, so no earlier section has a say.
std::string SectPr(const SectionSetup& section) {
    CSectionPropertiesWriter writer;
    return SectPr(section, writer);
}

// The numbers of widths and spaces are set apart from the column count, so a section can claim
// three columns and bring no width. Widths run 100, 101, 102 and so on, which shows in the output
// which column was written.
SectionSetup Columns(uint16_t count, bool equal, size_t widths, size_t spaces) {
    SectionSetup section;
    section.formatFlags = equal ? uint32_t{SECTION_EQUAL_COLUMNS} : 0U;
    section.columns.count = count;
    section.columns.space = 425;
    section.columns.separator = COLUMN_SEPARATOR_LINE;
    for (size_t i = 0; i < widths; ++i) section.columnWidths.push_back(100 + static_cast<uint32_t>(i));
    for (size_t i = 0; i < spaces; ++i) section.columnSpaces.push_back(10);
    return section;
}

// All four sides alike. The spacing of 700 is more than the package can hold, so it comes out as
// 31.
FH_PAGE_BORDER Border(uint16_t width, uint32_t flags) {
    FH_PAGE_BORDER border{};
    border.size = sizeof border;
    for (size_t side = 0; side < std::size(border.width); ++side) {  // packed: no references
        border.width[side] = width;
        border.spacing[side] = 700;
        border.color[side] = HOST_COLOR_AUTOMATIC;
    }
    border.flags = flags;
    return border;
}

TEST(SectionProperties, ReferencesOfEveryKindInKindOrder) {
    SectionSetup section;
    // Part numbers 11 to 16. The last kind, the first-page footer, thus gets 16 and the id
    // rId00016.
    for (size_t k = 0; k < STORY_KIND_COUNT; ++k) section.partNumbers[k] = static_cast<uint32_t>(11 + k);
    section.titlePage = true;
    const std::string xml = SectPr(section);
    const char* expected[] = {"<w:headerReference w:type=\"even\" r:id=\"" ,
                              "<w:headerReference w:type=\"default\"", "<w:footerReference w:type=\"even\"",
                              "<w:footerReference w:type=\"default\"", "<w:headerReference w:type=\"first\"",
                              "<w:footerReference w:type=\"first\" r:id=\"rId00016\"/>", "<w:pgSz", "<w:pgMar",
                              "<w:titlePg/>"};
    size_t at = 0;
    for (const char* piece : expected) {
        // Each search starts at the previous hit, so a piece that stands too early in the text is
        // not found and the order is proved with the presence.
        const size_t found = xml.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece << "\n" << xml;
        at = found;
    }
}

TEST(SectionProperties, Columns) {
    struct Case {
        const char* what;
        SectionSetup section;
        std::vector<std::string> present;
        size_t cols;
    };
    // At most 45 columns are written. Of fifty, the last one written takes in columns 45 to 50,
    // whose widths 144 to 149 add up to 879, and has no space after it. Unequal columns without
    // widths fall back to the equal form, without any w:col.
    const Case cases[] = {
        {"one column", Columns(1, true, 0, 0), {}, 0},
        {"two equal", Columns(2, true, 0, 0), {"<w:cols w:space=\"425\" w:num=\"2\" w:sep=\"1\"/>"}, 0},
        {"three unequal", Columns(3, false, 3, 2),
         {"w:equalWidth=\"0\" w:num=\"3\"", "<w:col w:w=\"100\" w:space=\"10\"/>", "<w:col w:w=\"102\" w:space=\"0\"/>"}, 3},
        {"unequal without widths are equal", Columns(3, false, 0, 0), {"<w:cols w:space=\"425\" w:num=\"3\""}, 0},
        {"unequal without spaces", Columns(2, false, 2, 0), {"<w:col w:w=\"100\" w:space=\"0\"/>"}, 2},
        {"fifty unequal", Columns(50, false, 50, 49),
         {"w:num=\"45\"", "<w:col w:w=\"" + std::to_string(144 + 145 + 146 + 147 + 148 + 149) + "\" w:space=\"0\"/>"}, 45},
    };
    for (const Case& c : cases) {
        const std::string xml = SectPr(c.section);
        for (const std::string& piece : c.present) EXPECT_NE(xml.find(piece), std::string::npos) << c.what << "\n" << xml;
        EXPECT_EQ(xml.find("<w:cols") != std::string::npos, c.section.columns.count > 1) << c.what;
        size_t cols = 0;
        // The blank after the name keeps w:cols itself out of the count.
        for (size_t at = xml.find("<w:col "); at != std::string::npos; at = xml.find("<w:col ", at + 1)) ++cols;
        EXPECT_EQ(cols, c.cols) << c.what;
    }
}

TEST(SectionProperties, PageBordersAndTheSettingsTheyDecide) {
    SectionSetup section;
    // A width of 3 is 3 * 8 / 20 = 1.2 eighths of a point and comes out as 1.
    section.pageBorder = Border(3, PAGE_BORDER_FROM_TEXT);
    std::string xml = SectPr(section);
    EXPECT_NE(xml.find("<w:pgBorders w:display=\"allPages\" w:offsetFrom=\"text\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<w:top w:val=\"single\" w:sz=\"1\" w:space=\"31\" w:color=\"auto\"/>"), std::string::npos);
    // 700 * 8 / 20 = 280 is above the largest size and is held at 255.
    section.pageBorder = Border(700, PAGE_BORDER_FIRST_PAGE);
    EXPECT_NE(SectPr(section).find("w:sz=\"255\""), std::string::npos);
    section.pageBorder = Border(0, PAGE_BORDER_FROM_TEXT);
    EXPECT_EQ(SectPr(section).find("<w:pgBorders"), std::string::npos) << "nothing to draw";
    // Without width and measured from the page, an element without sides is still written;
    // measured from the text, as just before, nothing is.
    section.pageBorder = Border(0, 0);
    EXPECT_NE(SectPr(section).find("<w:pgBorders w:display=\"allPages\" w:offsetFrom=\"page\"/>"), std::string::npos);

    // A border measured from the page decides only until one measured from the text comes.
    CSectionPropertiesWriter writer;
    // The same writer for the three sections from here on. The page-measured border first sets
    // doNotSurroundHeader; the next, measured from the text and around the header, clears it; the
    // last would set it again but comes too late.
    section.pageBorder = Border(20, 0);
    SectPr(section, writer);
    EXPECT_TRUE(writer.BorderSettings().doNotSurroundHeader);
    section.pageBorder = Border(20, PAGE_BORDER_FROM_TEXT | PAGE_BORDER_AROUND_HEADER);
    SectPr(section, writer);
    EXPECT_FALSE(writer.BorderSettings().doNotSurroundHeader);
    section.pageBorder = Border(20, PAGE_BORDER_FROM_TEXT);
    SectPr(section, writer);
    EXPECT_FALSE(writer.BorderSettings().doNotSurroundHeader) << "the first measured from the text holds";
}

// WordprocessingML has signed top and bottom margins, so -7 stays. Left, right, header and footer
// are unsigned there, so -5 and -1 become 0.
TEST(SectionProperties, MarginsThePackageHoldsUnsignedAreNotNegative) {
    SectionSetup section;
    section.page.marginLeft = -5;
    section.page.marginTop = -7;
    section.headerDistance = -1;
    const std::string xml = SectPr(section);
    EXPECT_NE(xml.find("w:top=\"-7\" w:right=\"0\" w:bottom=\"0\" w:left=\"0\" w:header=\"0\" w:footer=\"0\" "
                       "w:gutter=\"0\""),
              std::string::npos)
        << xml;
}

}  // namespace
}  // namespace flt::exp
