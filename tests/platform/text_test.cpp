/*
 * Checks the platform's text functions against fixed values: code page lookup, conversion both
 * ways between bytes and UTF-16, locale names and identifiers, and upper-casing. The conversions
 * return the number of units written and 0 on failure, so the tests check the count before they
 * look at the buffer. Each test stands alone and shares no state with the others.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace flt::platform {
namespace {

TEST(PlatformText, KnowsTheCodePagesTheFilterUses) {
    for (const CodePage codePage : {1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u, 1258u, 874u, 932u, 936u,
                                    949u, 950u, 10000u, 65001u}) {
        EXPECT_TRUE(IsValidCodePage(codePage)) << codePage;
    }
    EXPECT_FALSE(IsValidCodePage(12345));
    EXPECT_TRUE(IsValidCodePage(AnsiCodePage()));
}

TEST(PlatformText, EncodesExactlyAndDecodes) {
    char bytes[8] = {};
    EXPECT_EQ(EncodeExact(1252, u"caf\u00E9", bytes), 4u);
    EXPECT_EQ(std::string(bytes, 4), "caf\xE9");
    EXPECT_EQ(EncodeExact(1252, u"\u0100", bytes), 0u);  // a best-fit 'A' does not count
    EXPECT_EQ(EncodeExact(1252, u"\u20AC", bytes), 1u);  // the euro sign has its byte
    // The cast is needed because a signed char would hold 0x80 as -128.
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0x80);
    // In UTF-8 this one unit becomes two bytes, C3 A9.
    EXPECT_EQ(EncodeExact(65001, u"\u00E9", bytes), 2u);
    // Three bytes do not fit in two, and the result is 0 rather than a shortened count.
    EXPECT_EQ(EncodeExact(1252, u"abc", std::span<char>(bytes, 2)), 0u);  // no room
    EXPECT_EQ(EncodeExact(12345, u"a", bytes), 0u);
    EXPECT_EQ(EncodeExact(CODE_PAGE_ANSI, u"a", bytes), 1u);

    char16_t units[4] = {};
    // An array and not a string literal, which would add a terminating zero and make the input
    // three bytes.
    const char cyrillic[] = {'\xC6', 'a'};
    ASSERT_EQ(Decode(1251, cyrillic, units), 2u);
    EXPECT_EQ(units[0], u'\u0416');
    EXPECT_EQ(units[1], u'a');
    // A lead byte and its trail byte together give one unit.
    const char shiftJis[] = {'\x82', '\xA0'};
    ASSERT_EQ(Decode(932, shiftJis, units), 1u);
    EXPECT_EQ(units[0], u'\u3042');
    EXPECT_EQ(Decode(1252, cyrillic, std::span<char16_t>(units, 1)), 0u);
}

TEST(PlatformText, LocaleNamesAndIdentifiers) {
    EXPECT_EQ(LocaleNameToLcid(u"en-US"), 0x0409u);
    EXPECT_EQ(LocaleNameToLcid(u"ja-JP"), 0x0411u);
    // A language without a region gets the identifier of its default region, here the same as
    // ja-JP.
    EXPECT_EQ(LocaleNameToLcid(u"ja"), 0x0411u);
    EXPECT_EQ(LocaleNameToLcid(u""), 0u);
    std::u16string name;
    ASSERT_TRUE(LcidToLocaleName(0x0411, name));
    EXPECT_EQ(name, u"ja-JP");
    EXPECT_FALSE(LcidToLocaleName(0x1234, name));
    std::u16string language, country;
    // The low ten bits, 0x0C, are French and the bits above them, 3, select Canada.
    ASSERT_TRUE(LcidToIsoCodes(0x0C0C, language, country));
    EXPECT_EQ(language, u"fr");
    EXPECT_EQ(country, u"CA");
}

TEST(PlatformText, UpperCasesOneUnit) {
    EXPECT_EQ(ToUpperUnit(u'\u00E9'), u'\u00C9');
    EXPECT_EQ(ToUpperUnit(u'\u03C9'), u'\u03A9');
    // Not a letter: taking 0x20 off blindly would turn it into '['.
    EXPECT_EQ(ToUpperUnit(u'{'), u'{');
    // Half of a surrogate pair has no case and comes back unchanged.
    EXPECT_EQ(ToUpperUnit(u'\xDC00'), u'\xDC00');
}

}  // namespace
}  // namespace flt::platform
