/*
 * Checks the pools that store each distinct format record once and hand out its index. Indices
 * count from 1, and 0 is the answer of a lookup that finds nothing. Compacting takes a table with
 * one slot for each index, drops the unmarked records and writes the new indices back into that
 * table.
 */
#include "hostdoc/story/format_pool.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "story_test_support.h"

namespace flt {
namespace {

TEST(FormatPool, EqualRecordsShareAnIndexAndFindOnlyAddsNothing) {
    CCharFormatPool pool;
    EXPECT_EQ(FindOrAddCharFormat(pool, test::CharFormat(-200), PoolLookup::findOnly), 0u);
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_EQ(FindOrAddCharFormat(pool, test::CharFormat(-200), PoolLookup::findOrAdd), 1u);
    EXPECT_EQ(FindOrAddCharFormat(pool, test::CharFormat(-240), PoolLookup::findOrAdd), 2u);
    EXPECT_EQ(FindOrAddCharFormat(pool, test::CharFormat(-200), PoolLookup::findOrAdd), 1u);
    EXPECT_EQ(FindOrAddCharFormat(pool, test::CharFormat(-240), PoolLookup::findOnly), 2u);

    // One byte anywhere makes another format, the tail's face name too.
    FH_CHAR_FORMAT named = test::CharFormat(-200);
    named.faceName[31] = u'x';
    EXPECT_EQ(FindOrAddCharFormat(pool, named, PoolLookup::findOrAdd), 3u);
    EXPECT_EQ(pool.Count(), 3u);
}

TEST(FormatPool, CompactingKeepsTheOrderOfWhatStaysAndRenumbersIt) {
    CParaFormatPool pool;
    for (int16_t indent = 0; indent < 4; ++indent)
        FindOrAddParaFormat(pool, test::ParaFormat(indent), PoolLookup::findOrAdd);
    // One slot more than there are records, because slot 0 belongs to no record.
    std::vector<uint32_t> renumber(pool.Count() + 1, 0);
    // Indents 0 to 3 got indices 1 to 4, so the marks keep indents 1 and 3.
    renumber[2] = 1;
    renumber[4] = 1;
    pool.Compact(renumber);
    ASSERT_EQ(pool.Count(), 2u);
    EXPECT_EQ(renumber[2], 1u);
    EXPECT_EQ(renumber[4], 2u);
    EXPECT_EQ(pool.At(1).leftIndent, 1);
    EXPECT_EQ(pool.At(2).leftIndent, 3);
    // The lookup follows the new numbering; a dropped format comes back at the end.
    EXPECT_EQ(FindOrAddParaFormat(pool, test::ParaFormat(3), PoolLookup::findOnly), 2u);
    EXPECT_EQ(FindOrAddParaFormat(pool, test::ParaFormat(0), PoolLookup::findOrAdd), 3u);
    // Three formats are in the pool again, so 4 is one past the end; 0 is never a record.
    EXPECT_THROW(pool.At(4), err::CError);
    EXPECT_THROW(pool.At(0), err::CError);
}

}  // namespace
}  // namespace flt
