// Lists there and back: a package's list paragraphs imported into host list data and exported
// again show the same label text at every level.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "export/export_run.h"
#include "numbering_test_support.h"
#include "support/package_import.h"
#include "support/xml_text.h"

namespace flt::imp::test {
namespace {

using flt::test::ExportedPackage;
using flt::test::ExportToMemory;
using flt::test::ImportFromMemory;
using flt::test::WithoutIndentation;

using Groups = std::pair<std::string, std::string>;

// The first two groups of every match of `pattern` in `text`.
std::vector<Groups> AllOf(const std::string& text, const std::string& pattern) {
    std::vector<Groups> found;
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it) {
        found.emplace_back((*it)[1].str(), (*it)[2].str());
    }
    return found;
}

// The level text that a reader of the package shows for each list paragraph, in order.
std::vector<std::string> ShownLevelTexts(const ExportedPackage& package) {
    const std::string document = WithoutIndentation(package.Part("word/document.xml"));
    const std::string numbering = WithoutIndentation(package.Part("word/numbering.xml"));
    std::map<std::string, std::string> definitionOf;  // by numId
    for (const auto& [numId, definition] :
         AllOf(numbering, "<w:num w:numId=\"(\\d+)\"><w:abstractNumId w:val=\"(\\d+)\"")) {
        definitionOf[numId] = definition;
    }
    std::map<Groups, std::string> textOf;  // by definition and level
    for (const auto& [definition, levels] :
         AllOf(numbering, "<w:abstractNum w:abstractNumId=\"(\\d+)\">(.*?)</w:abstractNum>")) {
        for (const auto& [level, text] : AllOf(levels, "<w:lvl w:ilvl=\"(\\d)\">.*?<w:lvlText w:val=\"([^\"]*)\"")) {
            textOf[{definition, level}] = text;
        }
    }
    std::vector<std::string> shown;
    for (const auto& [level, numId] :
         AllOf(document, "<w:numPr><w:ilvl w:val=\"(\\d)\"/><w:numId w:val=\"(\\d+)\"/></w:numPr>")) {
        shown.push_back(textOf[{definitionOf[numId], level}]);
    }
    return shown;
}

// Each level's text, as a word processor shows it, comes back from the host's list data. A label
// that repeats the numbers above it but does not begin with the label above comes back as the
// host shows it: that label, then the rest of the text before the own number, the number and
// what follows it.
TEST(ListRoundTrip, EveryLevelShowsItsOwnText) {
    struct CShape {
        std::vector<const char*> texts;  // levels 0, 1, 2
        std::vector<int> paragraphs;     // the level of each list paragraph
        std::vector<const char*> shown;  // what the host shows of each level, when not the texts
    };
    const CShape shapes[] = {
        {{"%1.", "%1.%2."}, {0, 1, 1, 0, 1}, {}},
        {{"%1.", "%1.%2.", "%1.%2.%3."}, {0, 1, 2, 2, 1, 0}, {}},
        {{"(%1)", "(%1-%2)"}, {0, 1, 1, 0, 1}, {"(%1)", "(%1)-%2)"}},
        {{"Chapter %1:", "%1.%2"}, {0, 1, 1, 0, 1}, {"Chapter %1:", "Chapter %1:.%2"}},
        {{"Article %1", "Section %1.%2"}, {0, 1, 0, 1}, {"Article %1", "Article %1.%2"}},
        {{"%1)", "%1.%2)", "(%3)"}, {0, 1, 2, 0, 1, 2}, {"%1)", "%1).%2)", "(%3)"}},
        // The label above is the second level's alone; of "%1." the digit stays as text.
        {{"%1.", "%2)", "%1.%3"}, {0, 1, 2, 1, 2}, {"%1.", "%2)", "%2)1.%3"}},
        {{"Part %1 -", "%1.%2 -", "%1.%2.%3 -"}, {0, 1, 2, 1}, {"Part %1 -", "Part %1 -.%2 -", "Part %1 -.%2 -.%3 -"}},
        // Lists that begin below their first level.
        {{"%1", "%1.%2", "%1.%2.%3"}, {2, 2, 0, 1, 2}, {}},
        {{"%1.", "%1.%2.", "%1.%2.%3."}, {1, 2, 0, 2}, {}},
        {{"%1", "%1.%2", "%1.%2.%3"}, {0, 0, 2, 0}, {}},
    };
    for (const CShape& shape : shapes) {
        std::string levels;
        for (size_t i = 0; i < shape.texts.size(); ++i) {
            levels += Level(static_cast<int>(i), "decimal", shape.texts[i]);
        }
        const std::vector<const char*>& shown = shape.shown.empty() ? shape.texts : shape.shown;
        std::string body;
        std::vector<std::string> expected;
        for (const int level : shape.paragraphs) {
            body += ListParagraph(1, level);
            expected.emplace_back(shown[static_cast<size_t>(level)]);
        }
        const std::vector<uint8_t> package = ListPackage(Numbering(AbstractNum(0, levels) + Num(1, 0)), body).Build();
        const flt::test::ImportedPackage imported = ImportFromMemory(package);
        ASSERT_EQ(imported.code, 0);
        const ExportedPackage exported = ExportToMemory(imported.document.Bytes());
        ASSERT_EQ(exported.code, 0);
        SCOPED_TRACE(shape.texts.back());
        EXPECT_EQ(ShownLevelTexts(exported), expected);
    }
}

}  // namespace
}  // namespace flt::imp::test
