/*
 * Checks how numbered bookmark prefixes are recognised, stripped and generated, and how single
 * units are turned to upper case. The two name makers work on a CStringPool and a counter owned by
 * the caller: they return the pool index of the name they settle on, and the counter carries on
 * from one call to the next.
 */
#include "core/text/bookmark_names.h"

#include <gtest/gtest.h>

#include <string>

namespace flt {
namespace {

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// The result is the length of the whole prefix with number and closing underscore, or 0 if there
// is none: _qv_id_12_ has 7 + 2 + 1 = 10 units. Digits and the second underscore are both
// required, case counts, and nothing need follow, so _qv_id_7_ gives 9.
TEST(BookmarkNames, NumberedPrefixes) {
    const struct {
        const char16_t* name;
        std::u16string_view prefix;
        size_t position;
    } cases[] = {
        {u"_qv_id_12_Intro", ID_BOOKMARK_PREFIX, 10}, {u"_qv_id_Intro", ID_BOOKMARK_PREFIX, 0},
        {u"_qv_id_12Intro", ID_BOOKMARK_PREFIX, 0},   {u"_qv_id_12", ID_BOOKMARK_PREFIX, 0},
        {u"_qv_id_7_", ID_BOOKMARK_PREFIX, 9},        {u"_qv_id", ID_BOOKMARK_PREFIX, 0},
        {u"_QV_ID_1_x", ID_BOOKMARK_PREFIX, 0},       {u"qvbm_3_x", BM_BOOKMARK_PREFIX, 7},
        {u"qvbm_3_x", ID_BOOKMARK_PREFIX, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(HasBookmarkPrefix(c.name, c.prefix), c.position) << Narrow(c.name);
}

// Each ignore name also counts as generated, as does a complete _qv_id_ prefix with its number;
// qvbm_ names do not.
TEST(BookmarkNames, IgnoreAndGeneratedNames) {
    const struct {
        const char16_t* name;
        bool ignore, generated;
    } cases[] = {
        // The export names its page frame with the bare prefix, so the bare prefix is an
        // ignore name too.
        {u"_qv_ignore", true, true},  {u"_qv_ignoreX", true, true}, {u"_qv_ignor", false, false},
        {u"_qv_id_1_a", false, true}, {u"_qv_id_a", false, false},  {u"qvbm_1_a", false, false},
        {u"Intro", false, false},     {u"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsIgnoreBookmark(c.name), c.ignore) << Narrow(c.name);
        EXPECT_EQ(IsGeneratedBookmark(c.name), c.generated) << Narrow(c.name);
    }
}

TEST(BookmarkNames, StripAndPrependPrefixes) {
    std::u16string name = u"_qv_id_12_Intro";
    EXPECT_TRUE(StripIdBookmarkPrefix(name));
    EXPECT_EQ(Narrow(name), "Intro");
    EXPECT_FALSE(StripIdBookmarkPrefix(name));
    // A failed strip leaves the name as it was.
    EXPECT_EQ(Narrow(name), "Intro");
    name = u"qvbm_4_qvbm_3_x";
    EXPECT_TRUE(StripBmBookmarkPrefix(name));
    EXPECT_EQ(Narrow(name), "qvbm_3_x");  // one prefix at a time
    name = u"_qv_id_1_x";
    EXPECT_FALSE(StripBmBookmarkPrefix(name));
}

TEST(BookmarkNames, UniqueIdNames) {
    CStringPool pool;
    // Holds the last number used: it is raised before a name is built, so the first numbered name
    // gets 5.
    uint32_t counter = 4;
    EXPECT_EQ(MakeUniqueIdBookmarkName(u"Intro", pool, counter), 1u);  // new: kept as it is
    EXPECT_EQ(counter, 4u);
    EXPECT_EQ(MakeUniqueIdBookmarkName(u"Intro", pool, counter), 2u);
    EXPECT_EQ(Narrow(pool.At(2)), "_qv_id_5_Intro");
    EXPECT_EQ(counter, 5u);
    // An empty name is numbered too, as the pool has no index of its own for it.
    EXPECT_EQ(MakeUniqueIdBookmarkName(u"", pool, counter), 3u);
    EXPECT_EQ(Narrow(pool.At(3)), "_qv_id_6_");
    // A generated name is never kept, even when new.
    EXPECT_EQ(MakeUniqueIdBookmarkName(u"_qv_ignore", pool, counter), 4u);
    EXPECT_EQ(Narrow(pool.At(4)), "_qv_id_7__qv_ignore");
    // Candidates already pooled are passed over.
    pool.FindOrAdd(u"_qv_id_8_Intro");
    pool.FindOrAdd(u"_qv_id_9_Intro");
    // The counter stands at 7, so 8 and 9 are tried and found taken before 10 is free. The two
    // names added by hand took indexes 5 and 6, which makes this one 7.
    EXPECT_EQ(MakeUniqueIdBookmarkName(u"Intro", pool, counter), 7u);
    EXPECT_EQ(Narrow(pool.At(7)), "_qv_id_10_Intro");
    EXPECT_EQ(counter, 10u);
}

TEST(BookmarkNames, UniqueBmNames) {
    CStringPool pool;
    uint32_t counter = 0;
    EXPECT_EQ(MakeUniqueBmBookmarkName(u"Intro", pool, counter), 1u);  // new: kept as it is
    EXPECT_EQ(counter, 0u);
    EXPECT_EQ(MakeUniqueBmBookmarkName(u"Intro", pool, counter), 2u);  // pooled already: numbered
    EXPECT_EQ(Narrow(pool.At(2)), "qvbm_1_Intro");
    EXPECT_EQ(MakeUniqueBmBookmarkName(u"qvbm_1_Intro", pool, counter), 3u);  // numbered: never kept
    EXPECT_EQ(Narrow(pool.At(3)), "qvbm_2_qvbm_1_Intro");
    // Only this function's own prefix forces a new number, so a name with the other prefix is kept
    // when new.
    EXPECT_EQ(MakeUniqueBmBookmarkName(u"_qv_id_1_x", pool, counter), 4u);  // another prefix is a name
    EXPECT_EQ(Narrow(pool.At(4)), "_qv_id_1_x");
}

TEST(BookmarkNames, UpperCaseOfOneUnit) {
    const struct {
        char16_t unit, upper;
    } cases[] = {
        {u'a', u'A'},         {u'z', u'Z'},         {u'A', u'A'},         {u'{', u'{'},
        {u'`', u'`'},         {u'1', u'1'},         {u'\u00E9', u'\u00C9'}, {u'\u00FF', u'\u0178'},
        {u'\u0436', u'\u0416'}, {u'\u00DF', u'\u00DF'}, {u'\u3042', u'\u3042'}, {u'\xD800', u'\xD800'},
    };
    // The cast makes the message show the unit as a hex number.
    for (const auto& c : cases) EXPECT_EQ(ToUpperChar(c.unit), c.upper) << std::hex << static_cast<int>(c.unit);
}

}  // namespace
}  // namespace flt
