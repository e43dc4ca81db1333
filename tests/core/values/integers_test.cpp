/*
 * Pins how integers are read from UTF-16 text and how products are scaled. The strict parsers take
 * the whole text or answer nullopt, while WcsToInt reads a leading number and gives a value even
 * when there is none. The digit-string parsers stand between the two: they read a counted run of
 * units and ignore what follows. The tables concentrate on the edges of each range, where a cut or
 * wrapped result would look like a valid number.
 */
#include "core/values/integers.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "core/values/case_text.h"

namespace flt {
namespace {

using test::CaseText;

constexpr int64_t I64_MAX = std::numeric_limits<int64_t>::max();

TEST(Integers, ParseInt64AcceptsOnlyASignAndDigits) {
    struct Case {
        std::u16string_view text;
        std::optional<int64_t> expected;
    };
    // The magnitude bound is the same for both signs, so the lowest value that can be read is
    // -I64_MAX, although int64_t itself reaches one further.
    const Case cases[] = {
        {u"+12", 12},
        {u"-12", -12},
        {u"007", 7},
        {u"-0", 0},
        {u"-", std::nullopt},
        {u"+", std::nullopt},
        {u"", std::nullopt},
        {u"12 ", std::nullopt},
        {u" 12", std::nullopt},
        {u"1.5", std::nullopt},
        {u"+-1", std::nullopt},
        {u"9223372036854775807", I64_MAX},
        {u"-9223372036854775807", -I64_MAX},
        {u"9223372036854775808", std::nullopt},   // 2^63
        {u"-9223372036854775808", std::nullopt},  // magnitude 2^63 too
        {u"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInt64(c.text), c.expected) << CaseText(c.text);
}

TEST(Integers, NarrowParsersFailOutsideTheirRange) {
    EXPECT_EQ(ParseInt32(u"2147483647"), 2147483647);
    // Unlike the 64-bit parser, this one does reach the lowest value of its type.
    EXPECT_EQ(ParseInt32(u"-2147483648"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ParseInt32(u"2147483648"), std::nullopt);
    EXPECT_EQ(ParseInt8(u"-128"), int8_t{-128});
    EXPECT_EQ(ParseInt8(u"128"), std::nullopt);
    EXPECT_EQ(ParseUInt32(u"4294967295"), 4294967295u);
    EXPECT_EQ(ParseUInt32(u"-1"), std::nullopt);
    EXPECT_EQ(ParseUnsignedDecimal(u"+4294967295"), 4294967295u);
    EXPECT_EQ(ParseUnsignedDecimal(u"4294967296"), std::nullopt);  // refused, not cut to its low 32 bits (0)
    EXPECT_EQ(ParseUnsignedDecimal(u"-1"), std::nullopt);
    EXPECT_EQ(ParseUnsignedDecimal(u""), std::nullopt);
}

TEST(Integers, WcsToIntIsAPrefixParse) {
    struct Case {
        std::u16string_view text;
        int32_t plain;
        int32_t saturated;
    };
    // With minusOne, a magnitude that fits 32 unsigned bits keeps its low 32 bits, read as signed:
    // 4294967295 becomes -1, and -3000000000 becomes 4294967296 - 3000000000 = 1294967296. A
    // larger magnitude gives -1 whatever its sign. With saturate, the result stops at the int32_t
    // limit on the side of the sign.
    const Case cases[] = {
        {u"", 0, 0},
        {u"  -42abc", -42, -42},
        {u"\t+7", 7, 7},
        {u"-", 0, 0},
        {u"abc", 0, 0},
        {u"4294967295", -1, std::numeric_limits<int32_t>::max()},  // fits 32 unsigned bits
        {u"2147483648", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
        {u"4294967296", -1, std::numeric_limits<int32_t>::max()},
        {u"-4294967296", -1, std::numeric_limits<int32_t>::min()},
        {u"-3000000000", 1294967296, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WcsToInt(c.text, OnOverflow::minusOne), c.plain) << CaseText(c.text);
        EXPECT_EQ(WcsToInt(c.text, OnOverflow::saturate), c.saturated) << CaseText(c.text);
    }
    EXPECT_EQ(ParseIntValue(u"12px"), 12);
}

TEST(Integers, MulDiv64RoundsHalvesAwayFromZero) {
    struct Case {
        int64_t a, b, c, expected;
    };
    // Each row expects a * b / c. Rounding goes by magnitude, so 7 * -3 / 2 = -10.5 gives -11 and
    // not -10. A zero divisor gives 0, and results outside int64_t stop at its limits.
    const Case cases[] = {
        {5, 1000, 10, 500},
        {1, 1, 2, 1},       // 0.5 up
        {-1, 1, 2, -1},     // -0.5 away from zero
        {1, 1, 3, 0},       // 0.33
        {2, 1, 3, 1},       // 0.67
        {7, -3, 2, -11},    // -10.5
        {0, 5, 7, 0},
        {5, 7, 0, 0},       // no division by zero
        {65536, 5, 10, 32768},
        {int64_t{1} << 40, 3, 2, int64_t{3} << 39},  // beyond 31 bits: floating point
        {I64_MAX, I64_MAX, 1, I64_MAX},                // held to the range
        {I64_MAX, -I64_MAX, 1, std::numeric_limits<int64_t>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv64(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
    }
}

TEST(Integers, DigitStringsUseTheirFirstUnits) {
    struct Case {
        // The three parsers share one signature, so a plain function pointer lets one table drive
        // them all.
        std::optional<uint32_t> (*parse)(std::u16string_view, size_t);
        std::u16string_view text;
        size_t count;
        std::optional<uint32_t> expected;
    };
    // The count says how many units must be there and must be digits; zero digits are refused, as
    // are more than the result can hold. The short form doubles each digit: F0A becomes FF, 00,
    // AA. The binary row has bits 11 and 0 set, 0x800 + 1 = 0x801.
    const Case cases[] = {
        {ParseHexDigits, u"FF0000", 6, 0xFF0000},
        {ParseHexDigits, u"a1B2zz", 4, 0xA1B2},  // later units ignored
        {ParseHexDigits, u"FFFFFFFF", 8, 0xFFFFFFFF},
        {ParseHexDigits, u"0G", 2, std::nullopt},
        {ParseHexDigits, u"ABC", 4, std::nullopt},  // too short
        {ParseHexDigits, u"A", 0, std::nullopt},
        {ParseHexDigits, u"123456789", 9, std::nullopt},  // would leave 32 bits
        {ParseShortHexDigits, u"F0A", 3, 0xFF00AA},
        {ParseShortHexDigits, u"1", 1, 0x11},
        {ParseShortHexDigits, u"F0X", 3, std::nullopt},
        {ParseBinaryDigits, u"100000000001", 12, 0x801},
        {ParseBinaryDigits, u"12", 2, std::nullopt},
        {ParseBinaryDigits, u"11111111111111111111111111111111", 32, 0xFFFFFFFF},
    };
    for (const Case& c : cases) EXPECT_EQ(c.parse(c.text, c.count), c.expected) << CaseText(c.text) << " " << c.count;
}

}  // namespace
}  // namespace flt
