/*
 * Pins the string helpers for UTF-16 text: comparison without case, lower-casing, trimming and
 * replacing units. Case is folded for A to Z only, so other letters compare by their exact unit.
 */
#include "core/values/wide_string.h"

#include <gtest/gtest.h>

#include <string>

#include "core/values/case_text.h"

namespace flt {
namespace {

using test::CaseText;

TEST(WideString, CaseFoldingCoversAsciiOnly) {
    struct Case {
        std::u16string_view a, b;
        size_t count;
        bool equalN;
        bool equal;
    };
    // EqualNoCaseN looks at no more than count units, and a text that ends earlier than the other
    // within them is unequal. The bracket and backtick rows hold pairs that differ by 0x20, just
    // as a letter's two cases do, so folding by that bit alone would wrongly join them.
    const Case cases[] = {
        {u"Hyperlink", u"HYPERLINK", 9, true, true},
        {u"abc", u"abd", 2, true, false},
        {u"ab", u"abc", 3, false, false},  // one ends before the other
        {u"ab", u"abc", 2, true, false},
        {u"", u"", 5, true, true},
        {u"\u00e9", u"\u00c9", 1, false, false},  // no folding beyond ASCII
        {u"[", u"{", 1, false, false},            // the units next to the letters stay apart
        {u"@", u"`", 1, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EqualNoCaseN(c.a, c.b, c.count), c.equalN) << CaseText(c.a) << CaseText(c.b);
        EXPECT_EQ(EqualNoCase(c.a, c.b), c.equal) << CaseText(c.a) << CaseText(c.b);
    }
}

TEST(WideString, CaseMappingInPlaceTellsWhetherItChanged) {
    std::u16string text = u"MIXED Case \u00e9 [1]";
    EXPECT_TRUE(MakeLowerAscii(text));
    EXPECT_EQ(text, u"mixed case \u00e9 [1]");
    // Already lower case, so nothing changes and the answer is false.
    EXPECT_FALSE(MakeLowerAscii(text));
    EXPECT_EQ(ToLowerAsciiChar(u'Z'), u'z');
    EXPECT_EQ(ToLowerAsciiChar(u'\u00c9'), u'\u00c9');
}

TEST(WideString, TrimSpacesRemovesOnlyBlanks) {
    EXPECT_EQ(TrimSpaces(u"  #00ff00  "), u"#00ff00");
    // Tabs are not trimmed, and at the ends they also shield the blanks behind them.
    EXPECT_EQ(TrimSpaces(u"\t a \t"), u"\t a \t");
    EXPECT_EQ(TrimSpaces(u"    "), u"");
    EXPECT_EQ(TrimSpaces(u""), u"");
    EXPECT_EQ(TrimSpaces(u"a b"), u"a b");
}

TEST(WideString, ReplacementsAndRanges) {
    std::u16string list = u"a,b\tc,";
    CommasToTabs(list);
    EXPECT_EQ(list, u"a\tb\tc\t");
    TabsToCommas(list);
    EXPECT_EQ(list, u"a,b,c,");
    ReplaceChar(list, u'b', u'x');
    EXPECT_EQ(list, u"a,x,c,");
    // The last position is start + count - 1, so 5 and 10 give 14. An empty range gives its start,
    // not the position before it.
    EXPECT_EQ(RangeLastPosition(5, 0), 5);
    EXPECT_EQ(RangeLastPosition(5, 1), 5);
    EXPECT_EQ(RangeLastPosition(5, 10), 14);
}

}  // namespace
}  // namespace flt
