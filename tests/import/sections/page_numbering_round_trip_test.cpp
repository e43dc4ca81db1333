// Page numbering of sections through the whole road. The host section record knows only that
// numbering restarts; where it starts and how it is shown stand in the PAGE field of the
// section's header or footer. Two sections that show one footer story would show one start and
// one format, so a section whose numbering differs must come back with its own.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_run.h"
#include "import/body/body_test_support.h"
#include "support/package_import.h"

namespace flt::test {
namespace {

constexpr std::string_view FOOTER =
    "<w:p><w:r><w:t>Page </w:t></w:r><w:r><w:fldChar w:fldCharType='begin'/></w:r>"
    "<w:r><w:instrText xml:space='preserve'> PAGE </w:instrText></w:r><w:r><w:fldChar w:fldCharType='separate'/></w:r>"
    "<w:r><w:t>1</w:t></w:r><w:r><w:fldChar w:fldCharType='end'/></w:r></w:p>";

std::string FooterRef(std::string_view type = "default") {
    return "<w:footerReference w:type='" + std::string(type) + "' r:id='rIdF'/>";
}

// Two sections: the first ends with a paragraph's w:sectPr, the second is the body's.
std::vector<uint8_t> TwoSections(std::string_view first, std::string_view second) {
    const std::string body = "<w:p><w:pPr><w:sectPr>" + std::string(first) +
                             "</w:sectPr></w:pPr><w:r><w:t>one</w:t></w:r></w:p><w:p><w:r><w:t>two</w:t></w:r></w:p>"
                             "<w:sectPr>" +
                             std::string(second) + "</w:sectPr>";
    return CDocxBuilder::WithDocument(imp::test::Document(body))
        .AddDocumentPart("footer1.xml", CT_FOOTER, "footer", "rIdF", imp::test::WordPart("ftr", FOOTER))
        .Build();
}

ExportedPackage RoundTrip(std::span<const uint8_t> package) {
    const ImportedPackage imported = ImportFromMemory(package);
    EXPECT_EQ(imported.code, 0) << "import";
    if (imported.code != 0) return {};
    return ExportToMemory(imported.document.Bytes());
}

std::span<const uint8_t> BytesOf(const std::string& archive) {
    return {reinterpret_cast<const uint8_t*>(archive.data()), archive.size()};
}

// Each w:pgNumType of the document, in order, as written.
std::vector<std::string> PageNumberTypes(const std::string& document) {
    static const std::regex element("<w:pgNumType[^>]*/>");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(document.begin(), document.end(), element); it != std::sregex_iterator();
         ++it) {
        found.push_back(it->str());
    }
    return found;
}

// The PAGE instruction of every footer part, in part-name order.
std::vector<std::string> FooterPageFields(const ExportedPackage& package) {
    static const std::regex instruction(" PAGE [^<]*");
    std::vector<std::string> found;
    for (const auto& [name, text] : package.parts) {
        if (!name.starts_with("word/footer") || !name.ends_with(".xml")) continue;
        std::smatch match;
        found.push_back(std::regex_search(text, match, instruction) ? match.str() : "<no PAGE field>");
    }
    return found;
}

std::set<std::string> Distinct(const std::vector<std::string>& items) { return {items.begin(), items.end()}; }

struct NumberingCase {
    const char* name;
    std::string first;   // the first section's properties
    std::string second;  // the second section's
    std::vector<std::string> pageNumberTypes;
    std::vector<std::string> footerFields;
};

TEST(PageNumberingRoundTrip, EachSectionKeepsItsStartAndFormat) {
    const std::string roman = "<w:pgNumType w:fmt='lowerRoman' w:start='3'/>";
    const std::string letters = "<w:pgNumType w:fmt='upperLetter' w:start='7'/>";
    const std::vector<NumberingCase> cases = {
        {"SecondInheritsTheFooter",
         FooterRef() + roman,
         "<w:pgNumType w:start='1'/>",
         {"<w:pgNumType w:fmt=\"lowerRoman\" w:start=\"3\"/>", "<w:pgNumType w:start=\"1\"/>"},
         {" PAGE \\* roman \\* MERGEFORMAT ", " PAGE \\* Arabic \\* MERGEFORMAT "}},
        {"BothNameTheFooter",
         FooterRef() + roman,
         FooterRef() + letters,
         {"<w:pgNumType w:fmt=\"lowerRoman\" w:start=\"3\"/>", "<w:pgNumType w:fmt=\"upperLetter\" w:start=\"7\"/>"},
         {" PAGE \\* roman \\* MERGEFORMAT ", " PAGE \\* ALPHABETIC \\* MERGEFORMAT "}},
        {"OnlyTheFormatDiffers",
         FooterRef(),
         "<w:pgNumType w:fmt='upperRoman'/>",
         {},
         {" PAGE \\* Arabic \\* MERGEFORMAT ", " PAGE \\* ROMAN \\* MERGEFORMAT "}},
        {"TitlePagesFollowTheFirstPageFooter",
         FooterRef("first") + "<w:titlePg/>" + roman,
         "<w:titlePg/><w:pgNumType w:start='1'/>",
         {"<w:pgNumType w:fmt=\"lowerRoman\" w:start=\"3\"/>", "<w:pgNumType w:start=\"1\"/>"},
         {" PAGE \\* roman \\* MERGEFORMAT ", " PAGE \\* Arabic \\* MERGEFORMAT "}},
        {"SameNumberingSharesOneFooter",
         FooterRef() + letters,
         FooterRef() + letters,
         {"<w:pgNumType w:fmt=\"upperLetter\" w:start=\"7\"/>", "<w:pgNumType w:fmt=\"upperLetter\" w:start=\"7\"/>"},
         {" PAGE \\* ALPHABETIC \\* MERGEFORMAT "}},
        {"ContinuedNumberingSharesOneFooter",
         FooterRef() + roman,
         "<w:pgNumType w:fmt='lowerRoman'/>",
         {"<w:pgNumType w:fmt=\"lowerRoman\" w:start=\"3\"/>"},
         {" PAGE \\* roman \\* MERGEFORMAT "}},
    };
    for (const NumberingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ExportedPackage once = RoundTrip(TwoSections(c.first, c.second));
        ASSERT_EQ(once.code, 0);
        EXPECT_EQ(PageNumberTypes(once.Part("word/document.xml")), c.pageNumberTypes);
        EXPECT_EQ(FooterPageFields(once), c.footerFields);
        // What the first trip wrote comes back the same. A continued section's format stands
        // only in the footer's switch then, so it may come back with a copy of that footer.
        const ExportedPackage twice = RoundTrip(BytesOf(once.archive));
        ASSERT_EQ(twice.code, 0);
        EXPECT_EQ(PageNumberTypes(twice.Part("word/document.xml")), c.pageNumberTypes);
        EXPECT_EQ(Distinct(FooterPageFields(twice)), Distinct(c.footerFields));
    }
}

}  // namespace
}  // namespace flt::test
