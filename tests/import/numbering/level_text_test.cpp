// The level text analysed: the own number, the texts around it, the level's format, and levels
// that repeat the number of the level above.
#include <gtest/gtest.h>

#include <string>

#include "import/numbering/level_text.h"
#include "import/numbering/list_labels.h"

namespace flt::imp {
namespace {

using vocab::NumberFormat;

struct CTextCase {
    const char16_t* text;
    int32_t level;
    NumberFormat format;
    // Expected.
    const char16_t* textAfter;
    size_t ownDigit;
    char16_t prefixChar;
    char16_t suffixChar;
    const char16_t* prefixText;  // empty: none
    const char16_t* suffixText;
    NumberFormat formatAfter;
    bool higherBeforeOwn;
    bool moreAfterOwn;
};

const CTextCase TEXT_CASES[] = {
    {u"%1.", 0, NumberFormat::decimal, u"%1.", 1, 0, u'.', u"", u"", NumberFormat::decimal, false, false},
    {u"(%1)", 0, NumberFormat::lowerLetter, u"(%1)", 2, u'(', u')', u"", u"", NumberFormat::lowerLetter, false, false},
    {u"Item %1: ", 0, NumberFormat::decimal, u"Item %1: ", 6, u' ', u':', u"Item ", u": ", NumberFormat::decimal,
     false, false},
    {u"%1.%2.", 1, NumberFormat::decimal, u"%1.%2.", 4, 0, u'.', u"", u"", NumberFormat::decimal, true, false},
    // A deeper level's placeholder leaves the text.
    {u"%1.%3%2.", 1, NumberFormat::decimal, u"%1.%2.", 4, 0, u'.', u"", u"", NumberFormat::decimal, true, false},
    // A second own placeholder: only the character after the first stays a suffix.
    {u"%2-%2", 1, NumberFormat::decimal, u"%2-%2", 1, 0, u'-', u"", u"", NumberFormat::decimal, false, true},
    {u"%2%1", 1, NumberFormat::decimal, u"%2%1", 1, 0, 0, u"", u"", NumberFormat::decimal, false, true},
    // "%" before anything but a level digit is text.
    {u"%a%1", 0, NumberFormat::decimal, u"%a%1", 3, u'a', 0, u"%a", u"", NumberFormat::decimal, false, false},
    // No placeholder: a bullet, except for a level that shows words.
    {u"\uF0B7", 0, NumberFormat::decimal, u"\uF0B7", 0, 0, 0, u"", u"", NumberFormat::bullet, false, false},
    {u"", 0, NumberFormat::upperRoman, u"", 0, 0, 0, u"", u"", NumberFormat::bullet, false, false},
    {u"Note", 0, NumberFormat::none, u"Note", 0, 0, 0, u"", u"", NumberFormat::none, false, false},
    // Only a higher level's number: no own number, no bullet.
    {u"%1)", 1, NumberFormat::decimal, u"%1)", 0, 0, 0, u"", u"", NumberFormat::decimal, false, false},
};

TEST(LevelText, OwnNumberAndTextsAroundIt) {
    for (const CTextCase& c : TEXT_CASES) {
        CStringPool names;
        FI_LIST_LEVEL level(c.level);
        level.text = c.text;
        level.format = c.format;
        EndLvl(level, names);
        const std::u16string label(c.text);
        SCOPED_TRACE(std::string(label.begin(), label.end()));
        EXPECT_EQ(level.text, c.textAfter);
        EXPECT_EQ(level.ownDigit, c.ownDigit);
        EXPECT_EQ(level.prefixChar, c.prefixChar);
        EXPECT_EQ(level.suffixChar, c.suffixChar);
        EXPECT_EQ(names.At(level.prefixName), c.prefixText);
        EXPECT_EQ(names.At(level.suffixName), c.suffixText);
        EXPECT_EQ(level.format, c.formatAfter);
        EXPECT_EQ(level.higherBeforeOwn, c.higherBeforeOwn);
        EXPECT_EQ(level.moreAfterOwn, c.moreAfterOwn);
    }
}

TEST(LevelText, StartBelowOneCountsFromOne) {
    CStringPool names;
    FI_LIST_LEVEL level(0);
    level.text = u"%1.";
    level.start = 0;
    EndLvl(level, names);
    EXPECT_EQ(level.start, 1);
    EXPECT_EQ(level.counter, 1);
}

// A level that repeats the numbers above keeps as prefix only what lies between them.
TEST(LevelText, LevelsRelatedToTheLevelAbove) {
    struct CCase {
        const char16_t* above;
        const char16_t* below;
        bool repeats;
        char16_t prefixChar;
        const char16_t* prefixText;
    };
    const CCase cases[] = {
        {u"%1.", u"%1.%2.", true, 0, u""},
        {u"%1", u"%1-%2", true, u'-', u""},
        {u"%1)", u"%1) part %2", true, u' ', u" part "},
        {u"%1.", u"%2.", false, 0, u""},
        // Texts that do not begin with the label above keep the same: only what follows the last
        // character they share with it, as the host shows that label before the prefix.
        {u"(%1)", u"(%1-%2)", true, u'-', u""},
        {u"Chapter %1:", u"%1.%2", true, u'.', u""},
        {u"Article %1", u"Section %1.%2", true, u'.', u""},
        {u"%1.", u"%1.%1-%2", true, u'-', u""},
    };
    for (const CCase& c : cases) {
        CStringPool names;
        FI_ABSTRACT_NUM definition;
        definition.levels[0].text = c.above;
        definition.levels[1].text = c.below;
        EndLvl(definition.levels[0], names);
        EndLvl(definition.levels[1], names);
        BuildListLevels(definition, names);
        const FI_LIST_LEVEL& level = definition.levels[1];
        EXPECT_EQ(definition.repeatsHigherLevels, c.repeats);
        EXPECT_EQ(level.prefixChar, c.prefixChar);
        EXPECT_EQ(names.At(level.prefixName), c.prefixText);
    }
}

TEST(LevelText, FindLastOf) {
    EXPECT_EQ(FindLastOf(u"a.b.c", u".", 4), 3u);
    EXPECT_EQ(FindLastOf(u"a.b.c", u".", 2), 1u);
    EXPECT_EQ(FindLastOf(u"abc", u".", 2), std::nullopt);
    EXPECT_EQ(FindLastOf(u"", u".", 0), std::nullopt);
}

// Formats the host draws are told apart; every other number format shows decimals.
TEST(NumberFormatToHost, KindsValuesAndFallbacks) {
    struct CCase {
        NumberFormat format;
        int32_t value;
        std::optional<uint16_t> kind;
        uint16_t shown;
    };
    const CCase cases[] = {
        {NumberFormat::decimal, 7, LIST_DECIMAL, 7},
        {NumberFormat::lowerLetter, 3, LIST_LOWER_LETTER, 3},
        {NumberFormat::upperLetter, 3, LIST_UPPER_LETTER, 3},
        {NumberFormat::upperRoman, 3999, LIST_UPPER_ROMAN, 3999},
        {NumberFormat::upperRoman, 4000, LIST_UPPER_ROMAN, 1},
        {NumberFormat::lowerRoman, 4000, LIST_LOWER_ROMAN, 1},
        {NumberFormat::decimal, 4000, LIST_DECIMAL, 4000},
        {NumberFormat::decimal, 65535, LIST_DECIMAL, 65535},
        {NumberFormat::decimal, 65536, LIST_DECIMAL, 1},
        {NumberFormat::decimal, 0, LIST_DECIMAL, 1},
        {NumberFormat::ordinal, 2, LIST_DECIMAL, 2},
        {NumberFormat::chicago, 2, LIST_DECIMAL, 2},
        {NumberFormat::decimalZero, 2, LIST_DECIMAL, 2},
        {NumberFormat::unknown, 2, LIST_DECIMAL, 2},
        {NumberFormat::bullet, 2, std::nullopt, 0},
        {NumberFormat::none, 2, std::nullopt, 0},
    };
    for (const CCase& c : cases) {
        const std::optional<CHostNumber> number = NumberFormatToHost(c.value, c.format);
        SCOPED_TRACE(static_cast<int>(c.format));
        ASSERT_EQ(number.has_value(), c.kind.has_value());
        if (!number) continue;
        EXPECT_EQ(number->kind, *c.kind);
        EXPECT_EQ(number->value, c.shown);
    }
}

}  // namespace
}  // namespace flt::imp
