/*
 * Answers two questions about a single UTF-16 unit by table lookup: which of the tested code pages
 * can hold it, and how it leans between Latin and East-Asian faces. The coverage table is filled
 * at run time, on the first call of CodePageCoverage, while the Latin-1 classes are computed at
 * compile time. A coverage slot follows from position alone, so SlotOf and MakeCoverageTable must
 * walk the same ranges in the same order.
 */
#include "import/fonts/char_coverage.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

#include "core/text/charset.h"

namespace flt::imp {
namespace {

struct CoverageRange {
    char16_t first;
    char16_t last;
};

// Ascending; the table holds one mask for each unit of these ranges, range after range.
constexpr CoverageRange COVERAGE_RANGES[] = {
    {0x00A0, 0x06FF}, {0x0E00, 0x0E7F}, {0x2000, 0x20CF}, {0x2116, 0x2116}, {0x2122, 0x2122},
};

// Both ends of a range count, hence the + 1: 1632 + 128 + 208 + 1 + 1 = 1970 units.
constexpr size_t CoveredUnits() {
    size_t count = 0;
    for (const CoverageRange& range : COVERAGE_RANGES) count += static_cast<size_t>(range.last - range.first) + 1;
    return count;
}
constexpr size_t COVERED_UNITS = CoveredUnits();

// The rows of the charset table whose code pages are tested: the one-byte Windows code pages
// and Japanese.
constexpr int COVERAGE_ROWS = 11;
// Rows are taken from the front of the charset table, so a row inserted before Japanese stops the
// build here instead of silently changing which code pages are tested.
static_assert(CHARSET_TABLE[COVERAGE_ROWS - 1].codePage == 932);

using CoverageTable = std::array<uint32_t, COVERED_UNITS>;

std::optional<size_t> SlotOf(char16_t unit) {
    size_t offset = 0;
    for (const CoverageRange& range : COVERAGE_RANGES) {
        // The ranges ascend, so a unit below this one lies in a gap: U+0700 ends here at the
        // second range. U+0E01 passes the first range, which adds 1632, and gets slot 1633.
        if (unit < range.first) return std::nullopt;
        if (unit <= range.last) return offset + (unit - range.first);
        offset += static_cast<size_t>(range.last - range.first) + 1;
    }
    return std::nullopt;
}

// Asked of the system's code pages once for the process.
CoverageTable MakeCoverageTable() {
    CoverageTable table{};
    constexpr size_t BYTES_OF_ONE_UNIT = 4;  // a double-byte code page and a NUL fit
    std::array<char, BYTES_OF_ONE_UNIT> bytes{};
    for (int row = 0; row < COVERAGE_ROWS; ++row) {
        const CharsetRow& code = CHARSET_TABLE[row];
        size_t slot = 0;
        for (const CoverageRange& range : COVERAGE_RANGES) {
            // The counter is wider than char16_t, so it could not wrap even in a range ending at
            // U+FFFF. The slot runs on from range to range and starts again at 0 only for the next
            // code page.
            for (uint32_t unit = range.first; unit <= range.last; ++unit, ++slot) {
                if (IsCodePageChar(code.codePage, static_cast<char16_t>(unit), bytes) != 0) {
                    table[slot] |= code.fontSignatureBit;
                }
            }
        }
    }
    return table;
}

constexpr char16_t LATIN1_FIRST = 0x00A0;
constexpr char16_t LATIN1_LAST = 0x00FF;
constexpr char16_t EAST_ASIAN_LEANING[] = {0xA1, 0xA4, 0xA7, 0xA8, 0xAA, 0xAD, 0xAF, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4,
                                           0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBC, 0xBD, 0xBE, 0xBF, 0xD7, 0xF7};
constexpr char16_t CHINESE_LEANING[] = {0xE0, 0xE1, 0xE8, 0xE9, 0xEA, 0xEC, 0xED, 0xF2, 0xF3, 0xF9, 0xFA, 0xFC};

constexpr std::array<EastAsianLatin1, LATIN1_LAST - LATIN1_FIRST + 1> MakeLatin1Classes() {
    std::array<EastAsianLatin1, LATIN1_LAST - LATIN1_FIRST + 1> classes{};
    classes.fill(EastAsianLatin1::latin);
    for (const char16_t unit : EAST_ASIAN_LEANING) classes[unit - LATIN1_FIRST] = EastAsianLatin1::eastAsian;
    for (const char16_t unit : CHINESE_LEANING) classes[unit - LATIN1_FIRST] = EastAsianLatin1::chinese;
    return classes;
}
constexpr auto LATIN1_CLASSES = MakeLatin1Classes();

}  // namespace

std::optional<uint32_t> CodePageCoverage(char16_t unit) {
    // A function-local static is initialized once, even with several threads calling; the first
    // call pays for all 11 × 1970 tests.
    static const CoverageTable TABLE = MakeCoverageTable();
    const std::optional<size_t> slot = SlotOf(unit);
    if (!slot) return std::nullopt;
    return TABLE[*slot];
}

EastAsianLatin1 EastAsianLatin1Class(char16_t unit) {
    // The bounds check comes first because the subtraction below is an index: U+0041 would give a
    // negative one.
    if (unit < LATIN1_FIRST || unit > LATIN1_LAST) return EastAsianLatin1::latin;
    return LATIN1_CLASSES[unit - LATIN1_FIRST];
}

}  // namespace flt::imp
