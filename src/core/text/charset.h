// Windows charsets as the host keeps them for fonts, and what belongs to each: code page,
// font-signature bit, font-name suffix, and the names WordprocessingML gives them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace flt {

using platform::CodePage;

// Windows charset numbers the filter names in code.
inline constexpr uint8_t CHARSET_ANSI = 0;
inline constexpr uint8_t CHARSET_DEFAULT = 1;
inline constexpr uint8_t CHARSET_SYMBOL = 2;
inline constexpr uint8_t CHARSET_MAC = 77;
inline constexpr uint8_t CHARSET_SHIFTJIS = 128;
inline constexpr uint8_t CHARSET_HANGUL = 129;
inline constexpr uint8_t CHARSET_JOHAB = 130;
inline constexpr uint8_t CHARSET_GB2312 = 134;
inline constexpr uint8_t CHARSET_BIG5 = 136;
inline constexpr uint8_t CHARSET_GREEK = 161;
inline constexpr uint8_t CHARSET_TURKISH = 162;
inline constexpr uint8_t CHARSET_VIETNAMESE = 163;
inline constexpr uint8_t CHARSET_HEBREW = 177;
inline constexpr uint8_t CHARSET_ARABIC = 178;
inline constexpr uint8_t CHARSET_BALTIC = 186;
inline constexpr uint8_t CHARSET_RUSSIAN = 204;
inline constexpr uint8_t CHARSET_THAI = 222;
inline constexpr uint8_t CHARSET_EASTEUROPE = 238;

struct CharsetRow {
    CodePage codePage;          // 0: the charset has no code page of its own
    uint32_t fontSignatureBit;  // its bit in the first code-page word of a font signature
    uint8_t charset;
    std::u16string_view suffix;  // the suffix that marks the charset in a font name; may be empty
};

// Searched in this order: the first row that matches wins.
inline constexpr CharsetRow CHARSET_TABLE[] = {
    {1252, 0x1, CHARSET_ANSI, u" Western"},
    {1250, 0x2, CHARSET_EASTEUROPE, u" CE"},
    {1251, 0x4, CHARSET_RUSSIAN, u" Cyr"},
    {1253, 0x8, CHARSET_GREEK, u" Greek"},
    {1254, 0x10, CHARSET_TURKISH, u" Tur"},
    {1255, 0x20, CHARSET_HEBREW, u" (Hebrew)"},
    {1256, 0x40, CHARSET_ARABIC, u" (Arabic)"},
    {1257, 0x80, CHARSET_BALTIC, u" Baltic"},
    {1258, 0x100, CHARSET_VIETNAMESE, u" (Vietnamese)"},
    {874, 0x10000, CHARSET_THAI, u" (Thai)"},
    {932, 0x20000, CHARSET_SHIFTJIS, u""},
    {936, 0x40000, CHARSET_GB2312, u""},
    {949, 0x80000, CHARSET_HANGUL, u""},
    {950, 0x100000, CHARSET_BIG5, u""},
    {1361, 0x200000, CHARSET_JOHAB, u""},
    {10000, 0x20000000, CHARSET_MAC, u""},
    {0, 0x80000000, CHARSET_SYMBOL, u""},
    {0, 0, CHARSET_DEFAULT, u""},
};
inline constexpr int CHARSET_ROW_COUNT = static_cast<int>(std::size(CHARSET_TABLE));
static_assert(CHARSET_ROW_COUNT == 18);
// The rows before this one carry a code page.
inline constexpr int CODE_PAGE_ROW_COUNT = 16;

// The row of the first charset whose bit is in the mask; -1 for none.
int FindCharsetRowByBit(uint32_t mask);
// The first row whose bit is in the mask; null for none.
const CharsetRow* FindCharsetByBit(uint32_t mask);

// The font-signature bit of a code page; 0 for a code page of no row.
uint32_t CodePageToFontSigBit(CodePage codePage);
// The bits of the code pages this system can convert.
uint32_t GetValidCodePageMask();

// The charset of a w:charset name such as Shift_JIS or windows-1251. Names that differ only in
// case, punctuation or leading zeros are one name. False for an unknown name and for names of
// the ANSI charset (windows-1252), which stands for itself.
bool CharsetNameToCharset(std::u16string_view name, uint8_t& charset);

// The right-to-left charset a unit needs (Hebrew or Arabic); 0 for any other unit.
uint8_t RtlCharsetOfChar(char16_t unit);

// The bytes of one unit in a code page, NUL-terminated when `out` has room, and their count:
// 0 when the code page cannot write that unit exactly and read it back as the same unit.
size_t IsCodePageChar(CodePage codePage, char16_t unit, std::span<char> out);

}  // namespace flt
