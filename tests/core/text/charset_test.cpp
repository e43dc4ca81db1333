#include "core/text/charset.h"

#include <gtest/gtest.h>

#include <string>

namespace flt {
namespace {

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(Charset, NamesGiveCharsetsDirectlyOrByTheirReducedForm) {
    const struct {
        const char16_t* name;
        int charset;  // -1: none
    } cases[] = {
        {u"Shift-JIS", CHARSET_SHIFTJIS},     // reduced to shiftjis
        {u"SHIFT_JIS", CHARSET_SHIFTJIS},     // direct, any case
        {u"KSC-5601-1987", CHARSET_HANGUL},   // reduced to ksc56011987
        {u"ks c-5601-1992", CHARSET_JOHAB},   // direct: the space is part of the name
        {u"Windows-1251", CHARSET_RUSSIAN},
        {u"windows 1251", -1},                // reduces to windows1251, which is no name
        {u"ISO_8859-9", CHARSET_TURKISH},     // reduced to iso88599
        {u"ISO_8859-09", -1},                 // a 0 after a digit stays: iso885909 is no name
        {u"iso-8859-9", CHARSET_TURKISH},
        {u"x-mac-greek", 85},
        {u"ibm850", 255},
        {u"windows-1252", -1},                // the ANSI charset gives none
        {u"iso-8859-1", -1},
        {u"", -1},
        {u"big5x", -1},
    };
    for (const auto& c : cases) {
        uint8_t charset = 7;
        const bool found = CharsetNameToCharset(c.name, charset);
        EXPECT_EQ(found, c.charset >= 0) << Narrow(c.name);
        if (found) {
            EXPECT_EQ(charset, c.charset) << Narrow(c.name);
        }
    }
}

TEST(Charset, LeadingZerosReduceAway) {
    uint8_t charset = 0;
    EXPECT_TRUE(CharsetNameToCharset(u"Big-05", charset));  // big5: the 0 follows a letter
    EXPECT_EQ(charset, CHARSET_BIG5);
}

TEST(Charset, RowsByBitCharsetAndCodePage) {
    EXPECT_EQ(FindCharsetRowByBit(0), -1);
    EXPECT_EQ(FindCharsetRowByBit(0x4 | 0x20000), 2);  // the first row wins
    EXPECT_EQ(FindCharsetRowByBit(0x80000000), 16);
    EXPECT_EQ(FindCharsetRowByBit(0x40000000), -1);
    const CharsetRow* row = FindCharsetByBit(0x100);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->codePage, 1258u);
    EXPECT_EQ(row->charset, CHARSET_VIETNAMESE);
    EXPECT_EQ(FindCharsetByBit(0), nullptr);
    EXPECT_EQ(CodePageToFontSigBit(1251), 0x4u);
    EXPECT_EQ(CodePageToFontSigBit(10000), 0x20000000u);
    EXPECT_EQ(CodePageToFontSigBit(0), 0u);
    EXPECT_EQ(CodePageToFontSigBit(437), 0u);
    const uint32_t valid = GetValidCodePageMask();
    EXPECT_EQ(valid & 0x7u, 0x7u);  // 1252, 1250 and 1251 convert everywhere
    EXPECT_EQ(valid & 0x80000000u, 0u);  // symbols have no code page
}

TEST(Charset, RightToLeftUnits) {
    const struct {
        char16_t unit;
        uint8_t charset;
    } cases[] = {
        {0x05D0, CHARSET_HEBREW}, {0x0627, CHARSET_ARABIC}, {0x0041, 0},     {0x058F, 0},
        {0x0590, CHARSET_HEBREW}, {0x077F, CHARSET_ARABIC}, {0x0780, 0},     {0x08A0, CHARSET_ARABIC},
        {0xFB1D, CHARSET_HEBREW}, {0xFDFF, CHARSET_ARABIC}, {0xFE6F, 0},     {0xFEFE, CHARSET_ARABIC},
        {0xFEFF, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RtlCharsetOfChar(c.unit), c.charset) << std::hex << static_cast<int>(c.unit);
}

TEST(Charset, CodePageUnitsMustMapExactly) {
    char bytes[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(IsCodePageChar(1252, u'\u00E9', bytes), 1u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xE9);
    EXPECT_EQ(bytes[1], '\0');
    EXPECT_EQ(IsCodePageChar(1251, u'\u00E9', bytes), 0u);
    EXPECT_EQ(IsCodePageChar(1252, u'\u0100', bytes), 0u);  // no best-fit 'A'
    EXPECT_EQ(IsCodePageChar(1251, u'\u0416', bytes), 1u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xC6);
    EXPECT_EQ(IsCodePageChar(932, u'\u3042', bytes), 2u);
    EXPECT_EQ(IsCodePageChar(932, u'\u3042', std::span<char>(bytes, 1)), 0u);  // no room
    EXPECT_EQ(IsCodePageChar(1252, u'\xD800', bytes), 0u);  // a lone surrogate
}

}  // namespace
}  // namespace flt
