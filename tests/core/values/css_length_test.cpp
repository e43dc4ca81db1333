#include "core/values/css_length.h"

#include <gtest/gtest.h>

#include <string>

#include "core/values/case_text.h"

namespace flt {
namespace {

using test::CaseText;

constexpr int32_t DPI = 96;

TEST(CssLength, UnitsAndBareNumbers) {
    struct Case {
        std::u16string_view text;
        int32_t percentBase;
        CssBareUnit bareUnit;
        int32_t expected;
    };
    using U = vocab::CssLengthUnit;
    using B = BareNumber;
    const Case cases[] = {
        {u"1in", 0, B::none, 1440},
        {u"-1in", 0, B::none, -1440},
        {u"+2pt", 0, B::none, 40},
        {u"1.5in", 0, B::none, 2160},
        {u"0.7in", 0, B::none, 1008},
        {u".5in", 0, B::none, 720},
        {u"1cm", 0, B::none, 567},
        {u"1.0cm", 0, B::none, 567},
        {u"10mm", 0, B::none, 567},
        {u"1pc", 0, B::none, 240},
        {u"10px", 0, B::none, 150},
        {u"1.5px", 0, B::none, 23},
        {u"50%", 200, B::none, 100},
        {u"3em", 240, B::none, 7},
        {u"2ex", 200, B::none, 4},
        {u"2em", 0, B::none, 0},  // no base
        {u"1.5e1pt", 0, B::none, 300},
        {u"1E+1pt", 0, B::none, 200},
        {u"1e-3in", 0, B::none, 1},
        {u"12", 0, B::emu, 0},  // (12 + 317) / 635
        {u"914400", 0, B::emu, 1440},
        {u"12", 0, B::keepNumber, 12},
        {u"12.6", 0, B::keepNumber, 13},
        {u"12xyz", 0, B::keepNumber, 12},
        {u"1e2", 0, B::keepNumber, 100},
        {u"12", 0, B::none, 0},
        {u"12", 0, U::pt, 240},
        {u"12", 0, U::unknown, 0},
        {u"2e", 0, B::none, 0},      // an e without digits is left as a unit, and no unit is "e"
        {u"12 pt", 0, B::none, 0},
        {u"12PT", 0, B::none, 0},
        {u"abc", 0, B::none, 0},
        {u"in", 0, B::none, 0},
        {u"", 0, B::none, 0},
        {u"-", 0, B::none, 0},
        {u"2000000in", 0, B::none, 0},  // 2880000000 twips do not fit: 0, not a wrapped value
        {u"1491308in", 0, B::none, 2147483520},
        {u"99999999999999999999in", 0, B::none, 0},
        {u"1e10in", 0, B::none, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCssLength(c.text, DPI, c.percentBase, c.bareUnit), c.expected) << CaseText(c.text);
    }
    EXPECT_EQ(ParseCssLength(u"1px", 0, 0, BareNumber::none), 0);
    EXPECT_EQ(ParseCssLength(u"1px", 120, 0, BareNumber::none), 12);
}

TEST(CssLength, AnExponentCostsOnePassWhateverItsValue) {
    const std::u16string nines(10000, u'9');
    EXPECT_EQ(ParseCssLength(u"1e" + nines + u"pt", DPI, 0, BareNumber::none), 0);
    EXPECT_EQ(ParseCssLength(u"1e-" + nines + u"pt", DPI, 0, BareNumber::none), 0);
    EXPECT_EQ(ParseCssLength(u"5e" + std::u16string(9999, u'0') + u"1pt", DPI, 0, BareNumber::none), 1000);
    // A loop of one step per power would run for seconds on these.
    EXPECT_EQ(ParseCssLength(u"1e-999999999pt", DPI, 0, BareNumber::none), 0);
    EXPECT_EQ(ParseCssLength(u"0e4294967295pt", DPI, 0, BareNumber::none), 0);
}

TEST(CssLength, VmlFractions) {
    struct Case {
        std::u16string_view text;
        std::optional<int32_t> expected;
    };
    const Case cases[] = {
        {u"0.5", 32768},
        {u".5", 32768},
        {u" 0.25", 16384},
        {u"1.5", 65536},  // above 1.0 is 1.0
        {u"2", 65536},
        {u"0", 0},
        {u"0x", 0},
        {u"70000f", 65536},
        {u"32768f", 32768},
        {u"4294967295f", 65536},
        {u"0.1234567891234", 8091},  // digits after the ninth are ignored
        {u"0.000", 0},
        {u"99999999999f", std::nullopt},  // does not fit in 32 bits
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"0.", std::nullopt},
        {u"-0.5", std::nullopt},
        {u"abc", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseVmlFraction(c.text), c.expected) << CaseText(c.text);
}

}  // namespace
}  // namespace flt
