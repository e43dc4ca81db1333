/*
 * Checks the functions that append decimal and hexadecimal numbers to UTF-16 text.
 */
#include "core/text/ascii.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace flt {
namespace {

// minDigits is a lower bound: 7 with 3 gives 007, while 1234 with 2 keeps all four digits.
TEST(AsciiOutput, DecimalKeepsEveryDigitAndPadsOnTheLeft) {
    const struct {
        uint64_t value;
        size_t minDigits;
        std::u16string_view text;
    } cases[] = {
        {0, 1, u"0"},
        {7, 3, u"007"},
        {1234, 2, u"1234"},
        {UINT64_MAX, 1, u"18446744073709551615"},
    };
    for (const auto& c : cases) {
        // Existing text must survive, since the digits are appended.
        std::u16string text = u"x";
        AppendDecimal(text, c.value, c.minDigits);
        EXPECT_EQ(text, u"x" + std::u16string(c.text)) << c.value;
    }
}

// Here the count is exact: 0x1234 with 2 digits loses its upper half and gives 34, and 0 digits
// append nothing.
TEST(AsciiOutput, HexadecimalWritesTheLowDigitsUpperCase) {
    const struct {
        uint32_t value;
        unsigned digits;
        std::u16string_view text;
    } cases[] = {
        {0xAB, 2, u"AB"}, {0x1F, 4, u"001F"}, {0x1234, 2, u"34"}, {0xDEADBEEF, 8, u"DEADBEEF"}, {5, 0, u""},
    };
    for (const auto& c : cases) {
        std::u16string text = u"x";
        AppendHex(text, c.value, c.digits);
        EXPECT_EQ(text, u"x" + std::u16string(c.text)) << c.value;
    }
}

}  // namespace
}  // namespace flt
