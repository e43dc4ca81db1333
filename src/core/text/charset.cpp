#include "core/text/charset.h"

#include <iterator>

#include "core/text/ascii.h"
#include "core/values/wide_string.h"
#include "core/vocab/name_table.h"

namespace flt {
namespace {

struct CharsetName {
    std::u16string_view name;  // lower case
    uint8_t charset;
};

// Mac charsets and the two OEM code pages appear only here.
inline constexpr CharsetName CHARSET_NAMES[] = {
    {u"big5", CHARSET_BIG5},
    {u"gb2312", CHARSET_GB2312},
    {u"gbk", CHARSET_GB2312},
    {u"ibm437", 254},
    {u"ibm850", 255},
    {u"iso-8859-9", CHARSET_TURKISH},
    {u"iso88599", CHARSET_TURKISH},
    {u"johab", CHARSET_JOHAB},
    {u"ks c-5601-1992", CHARSET_JOHAB},
    {u"ks_c-5601-1987", CHARSET_HANGUL},
    {u"ks_c_5601-1987", CHARSET_HANGUL},
    {u"ksc56011987", CHARSET_HANGUL},
    {u"ksc56011992", CHARSET_JOHAB},
    {u"macintosh", CHARSET_MAC},
    {u"shift_jis", CHARSET_SHIFTJIS},
    {u"shiftjis", CHARSET_SHIFTJIS},
    {u"windows-1250", CHARSET_EASTEUROPE},
    {u"windows-1251", CHARSET_RUSSIAN},
    {u"windows-1253", CHARSET_GREEK},
    {u"windows-1254", CHARSET_TURKISH},
    {u"windows-1255", CHARSET_HEBREW},
    {u"windows-1256", CHARSET_ARABIC},
    {u"windows-1257", CHARSET_BALTIC},
    {u"windows-1258", CHARSET_VIETNAMESE},
    {u"windows-874", CHARSET_THAI},
    {u"x-mac-arabic", 84},
    {u"x-mac-ce", 88},
    {u"x-mac-chinesesimp", 80},
    {u"x-mac-chinesetrad", 81},
    {u"x-mac-cyrillic", 89},
    {u"x-mac-greek", 85},
    {u"x-mac-hebrew", 83},
    {u"x-mac-japanese", 78},
    {u"x-mac-korean", 79},
    {u"x-mac-thai", 87},
    {u"x-mac-turkish", 86},
};
static_assert(std::size(CHARSET_NAMES) == 36);
static_assert(vocab::IsSortedTable(CHARSET_NAMES));

struct RtlRange {
    char16_t first;
    char16_t last;
    uint8_t charset;
};

// Ascending and disjoint.
inline constexpr RtlRange RTL_RANGES[] = {
    {0x0590, 0x05FF, CHARSET_HEBREW}, {0x0600, 0x077F, CHARSET_ARABIC}, {0x08A0, 0x08FF, CHARSET_ARABIC},
    {0xFB1D, 0xFB4F, CHARSET_HEBREW}, {0xFB50, 0xFDFF, CHARSET_ARABIC}, {0xFE70, 0xFEFE, CHARSET_ARABIC},
};

int FindCharsetName(std::u16string_view name) { return vocab::FindName(name, CHARSET_NAMES); }

// Charset-alias matching: only letters and digits count, and a 0 counts only after a digit.
std::u16string ReduceCharsetName(std::u16string_view lowerName) {
    std::u16string reduced;
    bool afterDigit = false;
    for (const char16_t unit : lowerName) {
        if (!IsAsciiAlnum(unit)) continue;
        if (unit == u'0' && !afterDigit) continue;
        reduced.push_back(unit);
        afterDigit = IsAsciiDigit(unit);
    }
    return reduced;
}

}  // namespace

int FindCharsetRowByBit(uint32_t mask) {
    if (mask == 0) return -1;
    for (int row = 0; row < CHARSET_ROW_COUNT; ++row) {
        if ((CHARSET_TABLE[row].fontSignatureBit & mask) != 0) return row;
    }
    return -1;
}

const CharsetRow* FindCharsetByBit(uint32_t mask) {
    const int row = FindCharsetRowByBit(mask);
    return row < 0 ? nullptr : &CHARSET_TABLE[row];
}

uint32_t CodePageToFontSigBit(CodePage codePage) {
    if (codePage == 0) return 0;
    for (int row = 0; row < CODE_PAGE_ROW_COUNT; ++row) {
        if (CHARSET_TABLE[row].codePage == codePage) return CHARSET_TABLE[row].fontSignatureBit;
    }
    return 0;
}

uint32_t GetValidCodePageMask() {
    uint32_t mask = 0;
    for (int row = 0; row < CODE_PAGE_ROW_COUNT; ++row) {
        if (platform::IsValidCodePage(CHARSET_TABLE[row].codePage)) mask |= CHARSET_TABLE[row].fontSignatureBit;
    }
    return mask;
}

bool CharsetNameToCharset(std::u16string_view name, uint8_t& charset) {
    std::u16string lower(name);
    MakeLowerAscii(lower);
    int row = FindCharsetName(lower);
    if (row < 0) row = FindCharsetName(ReduceCharsetName(lower));
    if (row < 0 || CHARSET_NAMES[row].charset == CHARSET_ANSI) return false;
    charset = CHARSET_NAMES[row].charset;
    return true;
}

uint8_t RtlCharsetOfChar(char16_t unit) {
    for (const RtlRange& range : RTL_RANGES) {
        if (range.first > unit) break;
        if (unit <= range.last) return range.charset;
    }
    return 0;
}

size_t IsCodePageChar(CodePage codePage, char16_t unit, std::span<char> out) {
    const std::u16string_view text(&unit, 1);
    const size_t length = platform::EncodeExact(codePage, text, out);
    if (length == 0) return 0;
    char16_t back[2] = {};  // a second unit would show that the bytes mean something else
    const size_t backLength = platform::Decode(codePage, out.first(length), back);
    if (backLength != 1 || back[0] != unit) return 0;
    if (length < out.size()) out[length] = '\0';
    return length;
}

}  // namespace flt
