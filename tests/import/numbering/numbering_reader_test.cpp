// The numbering part read into definitions: first ids win, levels outside 0-8 and repeated
// levels are passed over, definitions without levels borrow those of their template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "import/numbering/level_text.h"
#include "numbering_test_support.h"
#include "support/corpus.h"

namespace flt::imp {
namespace {

using test::AbstractNum;
using test::CListHarness;
using test::Copy;
using test::Level;
using test::ListPackage;
using test::ListParagraph;
using test::Num;
using test::Numbering;

// EXPECT rather than ASSERT, since a function that returns a value cannot use ASSERT: a failed
// import is reported and the test goes on. The reference points into the harness, which must
// outlive it.
CNumberingDefinitions& Read(CListHarness& harness) {
    EXPECT_EQ(harness.Run(), err::ERR_NONE);
    return harness.Definitions();
}

// Level 0 comes twice, levels 9 and -1 lie outside 0-8, and id 3 is defined again at the end. What
// survives of definition 3 is its first element with levels 0 and 1.
TEST(NumberingReader, DefinitionsAndTheirLevels) {
    const std::string numbering =
        AbstractNum(3, "<w:multiLevelType w:val='singleLevel'/><w:tmpl w:val='0A1B2C3D'/>" +
                           Level(0, "lowerRoman", "%1)", "<w:suff w:val='space'/><w:lvlRestart w:val='-4'/>") +
                           Level(0, "decimal", "%1.") + Level(9, "decimal", "%9.") + Level(-1, "decimal", "x") +
                           Level(1, "decimal", "%2", "<w:suff w:val='other'/><w:isLgl/>")) +
        AbstractNum(3, Level(0, "upperLetter", "%1."));
    CListHarness harness(ListPackage(Numbering(numbering), ListParagraph(1, 0)));
    CNumberingDefinitions& definitions = Read(harness);
    FI_ABSTRACT_NUM* definition = definitions.FindAbstractNum(3);
    ASSERT_NE(definition, nullptr);
    // Both elements carry id 3 and count once. That the first was kept shows below, where level 0
    // is lowerRoman and not upperLetter.
    EXPECT_EQ(definitions.AbstractNumCount(), 1u);
    EXPECT_EQ(definition->multiLevelType, MultiLevelKind::singleLevel);
    // The template code is read as hexadecimal.
    EXPECT_EQ(definition->templateCode, 0x0A1B2C3Du);
    const FI_LIST_LEVEL& first = definition->levels[0];
    EXPECT_EQ(first.format, vocab::NumberFormat::lowerRoman);  // the second w:lvl 0 is passed over
    EXPECT_EQ(first.follower, LABEL_FOLLOWER_SPACE);
    EXPECT_EQ(first.restartLevel, 0);  // a negative value keeps the level's own
    const FI_LIST_LEVEL& second = definition->levels[1];
    // The unknown w:suff value "other" gives no follower; it does not fail the import.
    EXPECT_EQ(second.follower, LABEL_FOLLOWER_NOTHING);
    EXPECT_TRUE(second.legal);
    // Level 1 has no w:lvlRestart and so keeps its own index, 1, just as level 0 kept 0 after the
    // value -4.
    EXPECT_EQ(second.restartLevel, 1);
    // No w:lvl 8 was given, so the slot keeps its unread mark; the passed-over level 9 was not
    // pressed into the last slot.
    EXPECT_TRUE(definition->levels[8].unread);
}

// The borrower, id 0, stands before its lender, id 1, so the levels can only be lent once the
// later definition has been read.
TEST(NumberingReader, DefinitionWithoutLevelsBorrowsItsTemplates) {
    const std::string numbering = AbstractNum(0, "<w:tmpl w:val='00000042'/>") +
                                  AbstractNum(1, "<w:tmpl w:val='00000042'/>" + Level(0, "upperLetter", "%1.")) +
                                  Num(1, 0);
    CListHarness harness(ListPackage(Numbering(numbering), ListParagraph(1, 0)));
    CNumberingDefinitions& definitions = Read(harness);
    EXPECT_EQ(definitions.FindAbstractNum(0)->levels[0].format, vocab::NumberFormat::upperLetter);
    // Borrowing fills the levels of definition 0 and leaves the instance alone: w:num 1 still
    // points to definition 0, not to the lender.
    EXPECT_EQ(definitions.FindNum(1)->definition, definitions.FindAbstractNum(0));
    // The borrowed level reaches the paragraph's list data through w:num 1 and definition 0.
    EXPECT_EQ(Copy(harness.Paragraphs().at(0).format.listKind), LIST_UPPER_LETTER);
}

// Definitions without levels borrow from the first definition of their template with levels,
// wherever it stands; a part of many of them reads in the time of one pass.
TEST(NumberingReader, EveryEmptyDefinitionFindsItsLender) {
    // Template A has its lender, id 2, between the borrowers 1 and 5; B has its lender, id 3,
    // before the borrower 4; C, used below, has no lender at all.
    const auto tmpl = [](const char* code) { return std::string("<w:tmpl w:val='") + code + "'/>"; };
    std::string numbering = AbstractNum(1, tmpl("0000000A")) +
                            AbstractNum(2, tmpl("0000000A") + Level(0, "upperLetter", "%1.")) +
                            AbstractNum(3, tmpl("0000000B") + Level(0, "lowerRoman", "%1.")) +
                            AbstractNum(4, tmpl("0000000B")) + AbstractNum(5, tmpl("0000000A"));
    constexpr int EMPTY = 20000;
    // With no lender for code C, searching all the others for each definition would take about
    // 20000 x 20000 steps, 400 million. The test sets no time limit, so such a search would show
    // only as a long run.
    for (int id = 10; id < 10 + EMPTY; ++id) numbering += AbstractNum(id, tmpl("0000000C"));
    // Instance 1 borrows from definition 2, instance 2 from 3 and instance 3 from 2; instance 4
    // finds no lender, and instance 5 uses a definition with levels of its own.
    numbering += Num(1, 1) + Num(2, 4) + Num(3, 5) + Num(4, 10) + Num(5, 2);
    std::string body;
    for (int numId = 1; numId <= 5; ++numId) body += ListParagraph(numId, 0);
    CListHarness harness(ListPackage(Numbering(numbering), body));
    CNumberingDefinitions& definitions = Read(harness);
    EXPECT_EQ(definitions.AbstractNumCount(), size_t{5 + EMPTY});
    const std::vector<test::CListParagraph> paragraphs = harness.Paragraphs();
    // Stops the test before the loop below could index past a short list.
    ASSERT_GE(paragraphs.size(), 5u);
    // One kind for each of the instances 1 to 5. The fourth is LIST_NONE: definition 10 stays
    // without levels, so its paragraph gets no list kind.
    const uint16_t kinds[] = {LIST_UPPER_LETTER, LIST_LOWER_ROMAN, LIST_UPPER_LETTER, LIST_NONE, LIST_UPPER_LETTER};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Copy(paragraphs[i].format.listKind), kinds[i]);
    }
}

// Ids may come in any order: the first element of an id wins, and each is found by its id.
TEST(NumberingReader, IdsInAnyOrderFirstOfAnIdWins) {
    // The second element with id 7 is a bullet, so a reader that let the later one win would
    // change the kind of every odd instance.
    std::string numbering = AbstractNum(7, Level(0, "upperRoman", "%1.")) +
                            AbstractNum(2, Level(0, "lowerLetter", "%1.")) + AbstractNum(7, Level(0, "bullet", "o"));
    constexpr int INSTANCES = 20000;
    // The ids fall from 20000 to 1, so a lookup that trusts the document's order to be ascending
    // would miss. Even ids use definition 2 and odd ids definition 7.
    for (int numId = INSTANCES; numId >= 1; --numId) numbering += Num(numId, numId % 2 == 0 ? 2 : 7);
    // Each repeat names the other definition: 3 was given 7 and is now given 2, 20000 was given 2
    // and is now given 7. If a repeat won, the parity check below would fail.
    numbering += Num(3, 2) + Num(INSTANCES, 7);
    std::string body;
    for (const int numId : {1, 2, 3, INSTANCES}) body += ListParagraph(numId, 0);
    CListHarness harness(ListPackage(Numbering(numbering), body));
    CNumberingDefinitions& definitions = Read(harness);
    EXPECT_EQ(definitions.AbstractNumCount(), 2u);
    // Both ends, the repeated ids and one from the middle: 20000 / 2 + 1 = 10001, which is odd and
    // so belongs to definition 7.
    for (const int numId : {1, 2, 3, INSTANCES / 2 + 1, INSTANCES}) {
        SCOPED_TRACE(numId);
        ASSERT_NE(definitions.FindNum(numId), nullptr);
        EXPECT_EQ(definitions.FindNum(numId)->numId, numId);
        EXPECT_EQ(definitions.FindNum(numId)->abstractNumId, numId % 2 == 0 ? 2 : 7);
    }
    const std::vector<test::CListParagraph> paragraphs = harness.Paragraphs();
    ASSERT_GE(paragraphs.size(), 4u);
    // Paragraphs 1 and 3 are odd instances, upperRoman by definition 7; 2 and 20000 are even,
    // lowerLetter by definition 2.
    const uint16_t kinds[] = {LIST_UPPER_ROMAN, LIST_LOWER_LETTER, LIST_UPPER_ROMAN, LIST_LOWER_LETTER};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Copy(paragraphs[i].format.listKind), kinds[i]);
    }
}

// Instance 3 has four w:lvlOverride elements: level 2 twice, level 9 out of range, and level 0
// holding a w:lvl that calls itself 4. Instance 2 comes twice, the second time with a definition
// that does not exist.
TEST(NumberingReader, InstancesAndOverrides) {
    const std::string numbering =
        AbstractNum(0, Level(0, "decimal", "%1.")) + Num(0, 0) + Num(2, 0) + Num(2, 5) +
        Num(3, 0,
            "<w:lvlOverride w:ilvl='2'><w:startOverride w:val='7'/></w:lvlOverride>"
            "<w:lvlOverride w:ilvl='2'><w:startOverride w:val='9'/></w:lvlOverride>"
            "<w:lvlOverride w:ilvl='9'/><w:lvlOverride w:ilvl='0'>" + Level(4, "upperRoman", "%1") +
            "</w:lvlOverride>");
    CListHarness harness(ListPackage(Numbering(numbering), ListParagraph(2, 0)));
    CNumberingDefinitions& definitions = Read(harness);
    // A w:num with id 0 is not registered, since numId 0 in a paragraph means that it has no list.
    EXPECT_EQ(definitions.FindNum(0), nullptr);
    EXPECT_EQ(definitions.FindNum(2)->abstractNumId, 0);  // the first w:num of an id wins
    FI_NUM* instance = definitions.FindNum(3);
    ASSERT_NE(instance, nullptr);
    // Of the four overrides, the repeat of level 2 and the one for level 9 are dropped. The rest
    // are ordered by level: level 0 comes first although it was written last.
    ASSERT_EQ(instance->overrides.size(), 2u);
    EXPECT_EQ(instance->overrides[0].level, 0);
    // The first start given for level 2 is kept, 7 and not 9.
    EXPECT_EQ(instance->overrides[1].startOverride, 7);
    const FI_LIST_LEVEL* level = instance->OverrideLevel(0);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->index, 0);  // the override's level, not the w:lvl's own
    EXPECT_EQ(level->format, vocab::NumberFormat::upperRoman);
}

// A level text is cut far beyond any label a word processor writes, never inside a surrogate
// pair: every label of the level walks its text, so an endless one would stall the import.
TEST(NumberingReader, LevelTextsAreCutToALabelsLength) {
    const std::string pair = "\xF0\x9F\x98\x80";  // U+1F600, two units
    // "%1" and the y's fill MAX_LEVEL_TEXT_UNITS - 1 units, so the first half of the pair would be
    // the last unit allowed and its second half one too many. A plain cut at the limit would leave
    // half a character.
    const std::string cutInPair = "%1" + std::string(MAX_LEVEL_TEXT_UNITS - 3, 'y') + pair + "z";
    // For '2' this gives "(%2)" and 200000 x's: a one-character prefix, the number, and a suffix
    // far over the limit.
    const auto endless = [](char digit) { return std::string("(%") + digit + ")" + std::string(200000, 'x'); };
    const std::string numbering =
        AbstractNum(0, Level(0, "decimal", cutInPair) + Level(1, "decimal", endless('2'))) + Num(1, 0) +
        Num(2, 0, "<w:lvlOverride w:ilvl='0'>" + Level(0, "decimal", endless('1')) + "</w:lvlOverride>");
    std::string body;
    // The paragraphs alternate between level 1 of the definition and the overridden level 0 of
    // instance 2, so both endless texts are used for labels again and again.
    for (int i = 0; i < 3; ++i) body += ListParagraph(1, 1) + ListParagraph(2, 0);
    CListHarness harness(ListPackage(Numbering(numbering), body));
    CNumberingDefinitions& definitions = Read(harness);
    const FI_ABSTRACT_NUM& definition = *definitions.FindAbstractNum(0);
    const std::u16string& first = definition.levels[0].text;
    // One unit below the limit: the pair is dropped whole, and the text ends with the last y.
    ASSERT_EQ(first.size(), MAX_LEVEL_TEXT_UNITS - 1);
    EXPECT_EQ(first.back(), u'y');
    EXPECT_EQ(definition.levels[1].text.size(), MAX_LEVEL_TEXT_UNITS);
    // A level inside a w:lvlOverride is cut by the same limit as one in a definition.
    EXPECT_EQ(definitions.FindNum(2)->OverrideLevel(0)->text.size(), MAX_LEVEL_TEXT_UNITS);
    const std::vector<test::CListParagraph> paragraphs = harness.Paragraphs();
    ASSERT_GE(paragraphs.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Copy(paragraphs[i].format.listKind), LIST_DECIMAL);
        EXPECT_EQ(Copy(paragraphs[i].format.prefixChar), u'(');
        // The prefix "(" fits the character field. The suffix, a ")" with many x's, does not: its
        // character stays 0 and suffixName holds a non-zero name index instead.
        EXPECT_EQ(Copy(paragraphs[i].format.suffixChar), 0);  // the long suffix is a text
        EXPECT_NE(Copy(paragraphs[i].format.suffixName), 0);
    }
}

// Every document of the corpus tagged with lists imports its main story and headers.
TEST(NumberingCorpus, ListDocumentsImport) {
    // The index stands in the parent of the documents folder, and the paths in it are relative to
    // that parent.
    const std::filesystem::path index = flt::test::CorpusFolder("documents").parent_path() / "INDEX.tsv";
    std::ifstream in(index);
    if (!in) GTEST_SKIP() << "no corpus index " << index;
    size_t documents = 0;
    for (std::string line; std::getline(in, line);) {
        // The word counts wherever it stands in the line, in the path as well as in a tag.
        if (line.find("numbering") == std::string::npos) continue;
        // The path is the text before the first tab; a line without a tab is taken whole, as find
        // then gives npos.
        const std::string file = line.substr(0, line.find('\t'));
        const std::filesystem::path path = index.parent_path() / file;
        // A listed file that is not on the disk is passed over and not counted, so a partial
        // corpus still runs.
        if (!std::filesystem::exists(path)) continue;
        CListHarness harness(flt::test::ReadFileBytes(path));
        EXPECT_EQ(harness.Run(), err::ERR_NONE) << path;
        ++documents;
    }
    // Reports a skip when nothing was imported; otherwise the test would pass without having
    // checked a document.
    if (documents == 0) GTEST_SKIP() << "no document with lists in " << index;
}

}  // namespace
}  // namespace flt::imp
