/*
 * Checks a pool that gives each distinct string a fixed index, counted from 1 in order of
 * insertion. Index 0 stands both for the empty string and for "not found". The tests cover lookup
 * and size accounting, the independence of copies, and the stability of indexes as the pool grows.
 */
#include "core/string_pool.h"

#include <gtest/gtest.h>

#include <string>

namespace flt {
namespace {

// Cuts each unit to one char, which is faithful only for ASCII; it makes results readable in
// failure messages.
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(StringPool, FindsOrAddsInInsertionOrder) {
    CStringPool pool;
    EXPECT_EQ(pool.FindOrAdd(u"beta"), 1u);
    EXPECT_EQ(pool.FindOrAdd(u"alpha"), 2u);
    EXPECT_EQ(pool.FindOrAdd(u"Alpha"), 3u);  // case-sensitive
    EXPECT_EQ(pool.FindOrAdd(u"alph"), 4u);   // a prefix is another string
    EXPECT_EQ(pool.FindOrAdd(u"alpha"), 2u);
    EXPECT_EQ(pool.FindOrAdd(u""), 0u);
    EXPECT_EQ(pool.Count(), 4u);
    // Two bytes per unit and two more per string: 36 + 8 = 44. The empty string adds nothing.
    EXPECT_EQ(pool.ByteSize(), uint64_t{2 * (4 + 5 + 5 + 4) + 2 * 4});
    EXPECT_EQ(pool.Find(u"Alpha"), 3u);
    EXPECT_EQ(pool.Find(u"gamma"), 0u);
    EXPECT_EQ(Narrow(pool.At(1)), "beta");
    EXPECT_TRUE(pool.At(0).empty());
    EXPECT_TRUE(pool.At(5).empty());
    const char16_t withNul[] = {u'a', u'\0', u'b'};
    EXPECT_EQ(pool.FindOrAdd(std::u16string_view(withNul, 3)), 5u);  // counted, not terminated
    // Would give 5 if the string above had been cut at its NUL.
    EXPECT_EQ(pool.Find(u"a"), 0u);
}

TEST(StringPool, ResetToDotAndCopies) {
    CStringPool pool;
    for (const char16_t* text : {u"one", u"two", u"three"}) pool.FindOrAdd(text);
    // Copied before the reset, which must not reach it.
    CStringPool copy = pool;
    pool.ResetToDot();
    EXPECT_EQ(pool.Count(), 1u);
    EXPECT_EQ(Narrow(pool.At(1)), ".");
    EXPECT_EQ(pool.ByteSize(), 4u);
    EXPECT_EQ(pool.Find(u"two"), 0u);
    // The copy stands on its own, with the same indexes.
    EXPECT_EQ(copy.Count(), 3u);
    EXPECT_EQ(copy.Find(u"two"), 2u);
    EXPECT_EQ(copy.FindOrAdd(u"four"), 4u);
    CStringPool moved = std::move(copy);
    EXPECT_EQ(Narrow(moved.At(3)), "three");
    EXPECT_EQ(moved.Find(u"four"), 4u);
}

// Indexes and strings stay in step while the table behind them grows and rehashes.
TEST(StringPool, ManyStringsKeepTheirIndexes) {
    const auto name = [](uint32_t i) {
        const std::string digits = std::to_string(i);
        return u"name" + std::u16string(digits.begin(), digits.end());
    };
    constexpr uint32_t COUNT = 50'000;
    CStringPool pool;
    // ASSERT stops at the first wrong index instead of reporting thousands.
    for (uint32_t i = 1; i <= COUNT; ++i) ASSERT_EQ(pool.FindOrAdd(name(i)), i);
    for (uint32_t i = 1; i <= COUNT; ++i) {
        ASSERT_EQ(pool.At(i), name(i));
        ASSERT_EQ(pool.FindOrAdd(name(i)), i);
    }
    // Still COUNT, so the second round of FindOrAdd calls added nothing.
    EXPECT_EQ(pool.Count(), COUNT);
}

}  // namespace
}  // namespace flt
