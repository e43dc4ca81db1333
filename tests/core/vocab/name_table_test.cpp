#include "core/vocab/name_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace flt::vocab {
namespace {

// Upper case before lower case, a name before its extensions, and a unit above 0x7FFF last.
constexpr std::u16string_view EXACT_ROWS[] = {u"Ab", u"a", u"ab", u"abc", u"b", u"\uFF41"};
static_assert(IsSortedTable(EXACT_ROWS));

// Sorted with A-Z read as a-z: "[" lies between "Z" and "a" in exact order only.
struct CodeRow {
    std::u16string_view name;
    int code;
};
constexpr CodeRow FOLDED_ROWS[] = {{u"[", 0}, {u"Alpha", 1}, {u"beta", 2}, {u"GAMMA", 3}, {u"Zulu", 4}};
static_assert(IsSortedTable<Match::foldCase>(FOLDED_ROWS) && !IsSortedTable(FOLDED_ROWS));

// An unsorted table with an unnamed row, and its rows in each order.
constexpr std::u16string_view UNSORTED_ROWS[] = {u"delta", u"", u"alpha", u"Charlie", u"bravo"};
constexpr uint8_t EXACT_ORDER[] = {3, 2, 4, 0};
constexpr uint8_t FOLDED_ORDER[] = {2, 4, 3, 0};

struct SearchCase {
    std::u16string_view key;
    int exact;       // FindName over EXACT_ROWS
    int folded;      // FindNameNoCase over FOLDED_ROWS
    int indexed;     // FindNameIndexed over UNSORTED_ROWS
    int indexedNoCase;
};

constexpr SearchCase CASES[] = {
    {u"Ab", 0, -1, -1, -1},
    {u"a", 1, -1, -1, -1},
    {u"ab", 2, -1, -1, -1},
    {u"abc", 3, -1, -1, -1},
    {u"b", 4, -1, -1, -1},
    {u"\uFF41", 5, -1, -1, -1},
    {u"AB", -1, -1, -1, -1},
    {u"abcd", -1, -1, -1, -1},
    {u"aa", -1, -1, -1, -1},
    {u"", -1, -1, -1, -1},
    {u"[", -1, 0, -1, -1},
    {u"alpha", -1, 1, 2, 2},
    {u"ALPHA", -1, 1, -1, 2},
    {u"Beta", -1, 2, -1, -1},
    {u"gamma", -1, 3, -1, -1},
    {u"gam", -1, -1, -1, -1},
    {u"GAMMAS", -1, -1, -1, -1},
    {u"Charlie", -1, -1, 3, 3},
    {u"charlie", -1, -1, -1, 3},
    {u"delta", -1, -1, 0, 0},
    {u"bravo", -1, -1, 4, 4},
    {u"echo", -1, -1, -1, -1},
    {u"zULU", -1, 4, -1, -1},
    {u"Zulu", -1, 4, -1, -1},
};

TEST(NameTable, EverySearchFindsExactlyItsRows) {
    for (const SearchCase& c : CASES) {
        const std::string key(c.key.begin(), c.key.end());
        EXPECT_EQ(FindName(c.key, EXACT_ROWS), c.exact) << key;
        EXPECT_EQ(FindNameNoCase(c.key, FOLDED_ROWS), c.folded) << key;
        EXPECT_EQ(FindNameIndexed(c.key, UNSORTED_ROWS, EXACT_ORDER), c.indexed) << key;
        EXPECT_EQ(FindNameIndexedNoCase(c.key, UNSORTED_ROWS, FOLDED_ORDER), c.indexedNoCase) << key;
    }
}

TEST(NameTable, CountedKeysAreComparedInPlace) {
    // A key cut out of a longer buffer, without terminator: only its own units count.
    constexpr std::u16string_view BUFFER = u"abcd";
    EXPECT_EQ(FindName(BUFFER.substr(0, 2), EXACT_ROWS), 2);
    EXPECT_EQ(FindName(BUFFER.substr(0, 3), EXACT_ROWS), 3);
    EXPECT_EQ(FindName(BUFFER.substr(0, 0), EXACT_ROWS), -1);
    EXPECT_EQ(FindName(u"a", std::span<const std::u16string_view>()), -1);
}

// The order checks that guard every table refuse duplicates, disorder and, when folding, case twins.
constexpr std::u16string_view DUPLICATE[] = {u"a", u"a"};
constexpr std::u16string_view REVERSED[] = {u"b", u"a"};
constexpr std::u16string_view CASE_TWINS[] = {u"A", u"a"};
static_assert(!IsSortedTable(DUPLICATE) && !IsSortedTable(REVERSED));
static_assert(IsSortedTable(CASE_TWINS) && !IsSortedTable<Match::foldCase>(CASE_TWINS));

}  // namespace
}  // namespace flt::vocab
