// List labels of whole documents: the list data that each paragraph's host format carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbering_test_support.h"

namespace flt::imp {
namespace {

using test::AbstractNum;
using test::CListHarness;
using test::CListParagraph;
using test::Copy;
using test::Level;
using test::ListPackage;
using test::ListParagraph;
using test::Num;
using test::Numbering;

// The list data of each paragraph, from a numbering part and paragraphs (numId, ilvl).
std::vector<CListParagraph> Import(const std::string& numbering, const std::vector<std::pair<int, int>>& lists,
                                   std::unique_ptr<CListHarness>* keep = nullptr) {
    std::string body;
    for (const auto& [numId, level] : lists) body += ListParagraph(numId, level);
    auto harness = std::make_unique<CListHarness>(ListPackage(Numbering(numbering), body));
    EXPECT_EQ(harness->Run(), err::ERR_NONE);
    std::vector<CListParagraph> paragraphs = harness->Paragraphs();
    if (keep != nullptr) *keep = std::move(harness);
    return paragraphs;
}

struct CTail {
    uint16_t kind;
    uint16_t level;
    uint16_t flags;
    uint16_t start;
};

void ExpectTails(const std::vector<CListParagraph>& paragraphs, const std::vector<CTail>& expected) {
    ASSERT_GE(paragraphs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const FH_PARA_FORMAT& f = paragraphs[i].format;
        SCOPED_TRACE(i);
        EXPECT_EQ(Copy(f.listKind), expected[i].kind);
        EXPECT_EQ(Copy(f.listLevel), expected[i].level);
        EXPECT_EQ(Copy(f.listFlags), expected[i].flags);
        EXPECT_EQ(Copy(f.startValue), expected[i].start);
    }
}

constexpr uint16_t OWN = LIST_OWN_NUMBER_ONLY;
constexpr uint16_t GOES_ON = LIST_CONTINUE;
constexpr uint16_t RESTART = LIST_RESTART;
constexpr uint16_t REPEATS = LIST_LEGAL_LEVELS;

// Each format the host draws, and a format it does not know shown as decimals.
TEST(ListLabels, KindOfEachNumberFormat) {
    const std::pair<const char*, uint16_t> formats[] = {
        {"decimal", LIST_DECIMAL},         {"lowerLetter", LIST_LOWER_LETTER}, {"upperLetter", LIST_UPPER_LETTER},
        {"upperRoman", LIST_UPPER_ROMAN},  {"lowerRoman", LIST_LOWER_ROMAN},   {"decimalZero", LIST_DECIMAL},
        {"japaneseCounting", LIST_DECIMAL}, {"no-such-format", LIST_DECIMAL},
    };
    for (const auto& [name, kind] : formats) {
        SCOPED_TRACE(name);
        const auto paragraphs = Import(AbstractNum(0, Level(0, name, "%1.")) + Num(1, 0), {{1, 0}, {1, 0}});
        ExpectTails(paragraphs, {{kind, 1, GOES_ON | OWN, 1}, {kind, 1, GOES_ON | OWN, 1}});
        EXPECT_EQ(Copy(paragraphs[0].format.suffixChar), u'.');
        EXPECT_EQ(Copy(paragraphs[0].format.labelFollower), uint8_t{'\t'});
    }
}

TEST(ListLabels, ParagraphsWithoutAList) {
    const std::string numbering = AbstractNum(0, Level(0, "decimal", "%1.")) + Num(1, 0) + Num(2, 7);
    // numId 0, an instance that does not exist, one whose definition does not, a level above 8.
    const auto paragraphs = Import(numbering, {{0, 0}, {5, 0}, {2, 0}, {1, 9}});
    for (const CListParagraph& paragraph : paragraphs) EXPECT_EQ(Copy(paragraph.format.listKind), LIST_NONE);
}

TEST(ListLabels, MultiLevelTextsRepeatTheHigherNumbers) {
    const std::string numbering =
        AbstractNum(0, Level(0, "decimal", "%1.") + Level(1, "decimal", "%1.%2.")) + Num(1, 0);
    const auto paragraphs = Import(numbering, {{1, 0}, {1, 1}, {1, 1}});
    ExpectTails(paragraphs, {{LIST_DECIMAL, 1, GOES_ON | REPEATS, 1},
                             {LIST_DECIMAL, 2, GOES_ON | REPEATS, 1},
                             {LIST_DECIMAL, 2, GOES_ON | REPEATS, 1}});
    EXPECT_EQ(Copy(paragraphs[1].format.prefixChar), 0);  // the dot after the parent's number is its own
    EXPECT_EQ(Copy(paragraphs[1].format.suffixChar), u'.');
}

// Level 1 restarts after a level-0 label unless its w:lvlRestart says never.
TEST(ListLabels, RestartAfterAHigherLevel) {
    const std::string levels = Level(0, "decimal", "%1.");
    const std::vector<std::pair<int, int>> order = {{1, 0}, {1, 1}, {1, 1}, {1, 0}, {1, 1}};
    const auto restarting = Import(AbstractNum(0, levels + Level(1, "lowerLetter", "%2)")) + Num(1, 0), order);
    ExpectTails(restarting, {{LIST_DECIMAL, 1, GOES_ON | OWN, 1},
                             {LIST_LOWER_LETTER, 2, GOES_ON | OWN, 1},
                             {LIST_LOWER_LETTER, 2, GOES_ON | OWN, 1},
                             {LIST_DECIMAL, 1, GOES_ON | OWN, 1},
                             {LIST_LOWER_LETTER, 2, RESTART | OWN, 1}});
    const auto counting = Import(
        AbstractNum(0, levels + Level(1, "lowerLetter", "%2)", "<w:lvlRestart w:val='0'/>")) + Num(1, 0), order);
    ExpectTails(counting, {{LIST_DECIMAL, 1, GOES_ON | OWN, 1},
                           {LIST_LOWER_LETTER, 2, GOES_ON | OWN, 1},
                           {LIST_LOWER_LETTER, 2, GOES_ON | OWN, 1},
                           {LIST_DECIMAL, 1, GOES_ON | OWN, 1},
                           {LIST_LOWER_LETTER, 2, GOES_ON | OWN, 3}});
}

// A second instance restarts its definition's count once at its start override; another
// instance of the same definition goes on counting.
TEST(ListLabels, StartOverrideRestartsOnce) {
    const std::string numbering = AbstractNum(0, Level(0, "decimal", "%1.")) + Num(1, 0) +
                                  Num(2, 0, "<w:lvlOverride w:ilvl='0'><w:startOverride w:val='5'/></w:lvlOverride>");
    const auto paragraphs = Import(numbering, {{1, 0}, {1, 0}, {2, 0}, {2, 0}, {1, 0}});
    ExpectTails(paragraphs, {{LIST_DECIMAL, 1, GOES_ON | OWN, 1},
                             {LIST_DECIMAL, 1, GOES_ON | OWN, 1},
                             {LIST_DECIMAL, 1, RESTART | OWN, 5},
                             {LIST_DECIMAL, 1, GOES_ON | OWN, 5},
                             {LIST_DECIMAL, 1, GOES_ON | OWN, 5}});
}

// An override level replaces the definition's level for its instance.
TEST(ListLabels, OverrideLevelGivesTheLabel) {
    const std::string numbering =
        AbstractNum(0, Level(0, "decimal", "%1.")) +
        Num(1, 0, "<w:lvlOverride w:ilvl='0'>" + Level(0, "upperRoman", "(%1)", "", 3) + "</w:lvlOverride>");
    const auto paragraphs = Import(numbering, {{1, 0}, {1, 0}});
    ExpectTails(paragraphs, {{LIST_UPPER_ROMAN, 1, GOES_ON | OWN, 1}, {LIST_UPPER_ROMAN, 1, GOES_ON | OWN, 1}});
    EXPECT_EQ(Copy(paragraphs[0].format.prefixChar), u'(');
    EXPECT_EQ(Copy(paragraphs[0].format.suffixChar), u')');
}

// Without a definition, a placeholder of a lower level that no override gives is passed over.
TEST(ListLabels, OverrideWithoutDefinitionImports) {
    const std::string numbering =
        Num(1, 4, "<w:lvlOverride w:ilvl='1'>" + Level(1, "decimal", "%1.%2.") + "</w:lvlOverride>");
    const auto paragraphs = Import(numbering, {{1, 1}, {1, 1}, {1, 0}});
    EXPECT_EQ(Copy(paragraphs[0].format.listKind), LIST_DECIMAL);
    EXPECT_EQ(Copy(paragraphs[2].format.listKind), LIST_NONE);
}

TEST(ListLabels, ImpliedItemAtTheLevelAbove) {
    const std::string numbering =
        AbstractNum(0, Level(0, "decimal", "%1.") + Level(1, "decimal", "%2.")) + Num(1, 0);
    const auto paragraphs = Import(numbering, {{1, 1}, {1, 0}});
    ExpectTails(paragraphs, {{LIST_DECIMAL, 2, GOES_ON | OWN, 1}, {LIST_DECIMAL, 1, GOES_ON | OWN, 2}});
}

TEST(ListLabels, LegalNumberingShowsDecimals) {
    const std::string numbering = AbstractNum(
        0, Level(0, "upperRoman", "%1.") + Level(1, "lowerLetter", "%1.%2.", "<w:isLgl/>")) + Num(1, 0);
    const auto paragraphs = Import(numbering, {{1, 0}, {1, 1}});
    EXPECT_EQ(Copy(paragraphs[0].format.listKind), LIST_UPPER_ROMAN);
    EXPECT_EQ(Copy(paragraphs[1].format.listKind), LIST_DECIMAL);
}

TEST(ListLabels, RomanFromFourThousandStartsAtOne) {
    const auto paragraphs = Import(AbstractNum(0, Level(0, "upperRoman", "%1.", "", 4000)) + Num(1, 0), {{1, 0}});
    ExpectTails(paragraphs, {{LIST_UPPER_ROMAN, 1, GOES_ON | OWN, 1}});
}

// Counting on from the largest start value stays there instead of wrapping; the host cannot show
// it and starts at 1. The largest definition id is a list of its own.
TEST(ListLabels, LargestStartValueAndIdHoldTheirRange) {
    const std::string numbering = AbstractNum(2147483647, Level(0, "decimal", "%1.", "", 2147483647)) +
                                  AbstractNum(7, Level(0, "decimal", "%1.", "", 3)) + Num(1, 2147483647) + Num(2, 7);
    const auto paragraphs = Import(numbering, {{1, 0}, {1, 0}, {1, 0}, {2, 0}});
    ExpectTails(paragraphs, {{LIST_DECIMAL, 1, GOES_ON | OWN, 1},
                             {LIST_DECIMAL, 1, RESTART | OWN, 1},
                             {LIST_DECIMAL, 1, RESTART | OWN, 1},
                             {LIST_DECIMAL, 1, RESTART | OWN, 3}});
}

// Texts of two or more characters go into the name pool; a single one is a character.
TEST(ListLabels, PrefixAndSuffixTexts) {
    std::unique_ptr<CListHarness> harness;
    const auto paragraphs =
        Import(AbstractNum(0, Level(0, "decimal", "Chapter %1 -")) + Num(1, 0), {{1, 0}}, &harness);
    const FH_PARA_FORMAT& f = paragraphs.at(0).format;
    EXPECT_EQ(harness->Name(f.prefixName), u"Chapter ");
    EXPECT_EQ(harness->Name(f.suffixName), u" -");
    EXPECT_EQ(Copy(f.prefixChar), 0);  // the texts stand in for the characters
    EXPECT_EQ(Copy(f.suffixChar), 0);
}

// What the parent's label ends with is not repeated before the number: only the rest of the
// text between the two numbers is the prefix, however long the texts are.
TEST(ListLabels, PrefixAfterTheParentsSuffix) {
    const std::string a500(500, 'a');
    const std::string numbering =
        AbstractNum(0, Level(0, "decimal", "%1" + std::string(1000, 'a')) +
                           Level(1, "decimal", "%1" + a500 + "b" + std::string(400, 'a') + "%2")) +
        AbstractNum(1, Level(0, "decimal", "%1)") + Level(1, "decimal", "%1)(%2")) + Num(1, 0) + Num(2, 1);
    std::unique_ptr<CListHarness> harness;
    const auto paragraphs = Import(numbering, {{1, 0}, {1, 1}, {2, 0}, {2, 1}}, &harness);
    ASSERT_GE(paragraphs.size(), 4u);
    const FH_PARA_FORMAT& longer = paragraphs[1].format;
    EXPECT_EQ(harness->Name(longer.prefixName), u"b" + std::u16string(400, u'a'));
    EXPECT_EQ(Copy(longer.prefixChar), 0);
    const FH_PARA_FORMAT& shorter = paragraphs[3].format;
    EXPECT_EQ(Copy(shorter.prefixName), 0);
    EXPECT_EQ(Copy(shorter.prefixChar), u'(');
}

TEST(ListLabels, BulletsWithTheirFaces) {
    struct CCase {
        const char* text;
        const char* rPr;
        uint8_t code;
        char16_t character;
        const char16_t* face;
        int16_t size;
    };
    const CCase cases[] = {
        {"\xEF\x82\xB7", "<w:rFonts w:ascii='Symbol' w:hAnsi='Symbol'/>", 0xB7, 0xB7, u"Symbol", -1},
        {"\xEF\x82\xA7", "<w:rFonts w:ascii='Wingdings' w:hAnsi='Wingdings'/>", 183, 0xA7, u"Wingdings", -1},
        {"o", "<w:rFonts w:ascii='Courier New' w:hAnsi='Courier New'/><w:sz w:val='28'/>", 183, u'o', u"Courier New",
         280},
        // A character the host cannot show alone gives the default bullet, in the face that the
        // character takes (a surrogate the East Asian one).
        {"\xF0\x9F\x98\x80", "<w:rFonts w:ascii='Courier New' w:hAnsi='Courier New' w:eastAsia='Verdana'/>", 183, 0xB7,
         u"Verdana", -1},
        // The bullet is set in the face that its character takes, as text is.
        {"\xEF\x82\xA7", "<w:rFonts w:ascii='Arial' w:hAnsi='Wingdings'/>", 183, 0xA7, u"Wingdings", -1},
        {"o", "<w:rFonts w:ascii='Courier New' w:hAnsi='Arial'/>", 183, u'o', u"Courier New", -1},
        {"\xEF\x82\xB7", "<w:rFonts w:ascii='Arial' w:hAnsi='Arial' w:eastAsia='Symbol' w:hint='eastAsia'/>", 0xB7,
         0xB7, u"Symbol", -1},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<CListHarness> harness;
        const std::string level =
            Level(0, "bullet", c.text, std::string("<w:rPr>") + c.rPr + "</w:rPr>");
        const auto paragraphs = Import(AbstractNum(0, level) + Num(1, 0), {{1, 0}}, &harness);
        const FH_PARA_FORMAT& f = paragraphs.at(0).format;
        EXPECT_EQ(Copy(f.listKind), LIST_BULLET);
        EXPECT_EQ(Copy(f.bulletCode), c.code);
        EXPECT_EQ(Copy(f.bulletChar), c.character);
        EXPECT_EQ(harness->Name(f.bulletFontName), c.face);
        EXPECT_EQ(Copy(f.bulletSize), c.size);
    }
}

// A level set in a theme font has its bullet in the theme's face.
TEST(ListLabels, BulletsInThemeFonts) {
    const std::string level =
        Level(0, "bullet", "\xEF\x82\xA7", "<w:rPr><w:rFonts w:ascii='Arial' w:hAnsiTheme='minorHAnsi'/></w:rPr>");
    CListHarness harness(ListPackage(Numbering(AbstractNum(0, level) + Num(1, 0)), ListParagraph(1, 0)));
    harness.Theme().SetFontIndex(vocab::Theme::minorHAnsi, harness.Fonts().FindOrAddFontByName(u"Wingdings"));
    ASSERT_EQ(harness.Run(), err::ERR_NONE);
    const FH_PARA_FORMAT f = harness.Paragraphs().at(0).format;
    EXPECT_EQ(Copy(f.listKind), LIST_BULLET);
    EXPECT_EQ(Copy(f.bulletChar), 0xA7);
    EXPECT_EQ(harness.Name(f.bulletFontName), u"Wingdings");
}

// A level without a number shows its words, and its tab, as the paragraph's text.
TEST(ListLabels, FormatNoneInsertsItsWords) {
    const auto paragraphs = Import(AbstractNum(0, Level(0, "none", "Note")) + Num(1, 0), {{1, 0}});
    EXPECT_EQ(Copy(paragraphs.at(0).format.listKind), LIST_NONE);
    EXPECT_EQ(paragraphs.at(0).text.substr(0, 6), u"Note\tx");
}

// A paragraph that ends a section shows its label only when it has content of its own: text, a
// tab, a carriage return or a hyphen. An empty one gets none, and so no text to keep its mark.
TEST(ListLabels, ASectionBreakParagraphIsLabelledOnlyWithContent) {
    const std::string numbering = AbstractNum(0, Level(0, "none", "Note")) + AbstractNum(1, Level(0, "decimal", "%1.")) +
                                  Num(1, 0) + Num(2, 1);
    const auto breaking = [](int numId, std::string_view content) {
        return "<w:p><w:pPr><w:numPr><w:ilvl w:val='0'/><w:numId w:val='" + std::to_string(numId) +
               "'/></w:numPr><w:sectPr/></w:pPr>" + std::string(content) + "</w:p>";
    };
    const std::string body = "<w:p><w:r><w:t>a</w:t></w:r></w:p>" + breaking(1, "") +
                             breaking(2, "<w:r><w:tab/></w:r>") + breaking(1, "<w:r><w:t>t</w:t></w:r>") +
                             "<w:p><w:r><w:t>c</w:t></w:r></w:p><w:sectPr/>";
    CListHarness harness(ListPackage(Numbering(numbering), body));
    ASSERT_EQ(harness.Run(), err::ERR_NONE);
    const std::vector<CListParagraph> paragraphs = harness.Paragraphs();
    ASSERT_EQ(paragraphs.size(), 5u);  // with the terminator's
    EXPECT_EQ(paragraphs[0].text, u"a\n");
    EXPECT_EQ(paragraphs[1].text, u"\t\n");
    EXPECT_EQ(Copy(paragraphs[1].format.listKind), LIST_DECIMAL);
    EXPECT_EQ(paragraphs[2].text, u"Note\tt\n");
    EXPECT_EQ(paragraphs[3].text, u"c\n");
}

// The level's indents apply beneath the paragraph's own.
TEST(ListLabels, LevelIndentsUnderTheParagraphs) {
    const std::string numbering =
        AbstractNum(0, Level(0, "decimal", "%1.", "<w:pPr><w:ind w:left='720' w:hanging='360'/></w:pPr>")) + Num(1, 0);
    const std::string body = ListParagraph(1, 0) + ListParagraph(1, 0, "y", "<w:ind w:left='1440'/>");
    CListHarness harness(ListPackage(Numbering(numbering), body));
    ASSERT_EQ(harness.Run(), err::ERR_NONE);
    const auto paragraphs = harness.Paragraphs();
    EXPECT_EQ(Copy(paragraphs.at(0).format.leftIndent), 720);
    EXPECT_EQ(Copy(paragraphs.at(0).format.firstIndent), -360);
    EXPECT_EQ(Copy(paragraphs.at(1).format.leftIndent), 1440);
    EXPECT_EQ(Copy(paragraphs.at(1).format.firstIndent), -360);
}

}  // namespace
}  // namespace flt::imp
