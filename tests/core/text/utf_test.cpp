#include "core/text/utf.h"

#include <gtest/gtest.h>

namespace flt {
namespace {

struct WellFormed {
    std::u16string utf16;
    std::string utf8;
};

// Each length of sequence at both of its ends.
const WellFormed WELL_FORMED[] = {
    {u"", ""},
    {u"word/document.xml", "word/document.xml"},
    {std::u16string(1, u'\0'), std::string(1, '\0')},
    {u"\u007F\u0080", "\x7F\xC2\x80"},
    {u"\u00E9\u07FF", "\xC3\xA9\xDF\xBF"},
    {u"\u0800\u20AC\uD7FF\uE000\uFFFF", "\xE0\xA0\x80\xE2\x82\xAC\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"},
    {u"\U00010000\U0001F600\U0010FFFF", "\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
};

TEST(Utf, ConvertsWellFormedTextBothWays) {
    for (const WellFormed& c : WELL_FORMED) {
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    }
}

TEST(Utf, RefusesUnpairedSurrogates) {
    const std::u16string cases[] = {
        {char16_t{0xD800}},                  // high at the end
        {char16_t{0xDC00}, u'a'},            // low first
        {u'a', char16_t{0xDBFF}, u'b'},      // high before a non-surrogate
        {char16_t{0xD800}, char16_t{0xD800}, char16_t{0xDC00}},
    };
    for (const std::u16string& text : cases) EXPECT_FALSE(Utf16ToUtf8(text).has_value());
}

TEST(Utf, RefusesUtf8ThatIsNotWellFormed) {
    const std::string cases[] = {
        "\x80",              // continuation without a lead
        "\xC0\x80",          // overlong NUL
        "\xC1\xBF",          // overlong U+007F
        "\xE0\x9F\xBF",      // overlong U+07FF
        "\xF0\x8F\xBF\xBF",  // overlong U+FFFF
        "\xED\xA0\x80",      // encoded high surrogate
        "\xED\xBF\xBF",      // encoded low surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xF5\x80\x80\x80",  // lead byte that cannot occur
        "\xF8\x88\x80\x80\x80",
        "\xFF",
        "a\xC3",             // cut short at the end
        "\xE2\x82",
        "\xE2\x28\xA1",      // non-continuation inside
    };
    for (const std::string& text : cases) EXPECT_FALSE(Utf8ToUtf16(text).has_value()) << testing::PrintToString(text);
}

}  // namespace
}  // namespace flt
