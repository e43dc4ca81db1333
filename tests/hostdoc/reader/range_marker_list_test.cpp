/*
 * Checks how a range marker list turns bookmark records into start and end markers in text order.
 * Build takes one set of records and returns the first marker, Next hands out the rest, and an
 * empty optional ends the walk. The string pool, the name counter and the identifier counter
 * belong to the caller, and the tests read them afterwards to see what the list drew from them.
 * LoadFromTextBlock starts the same walk from a document data layout and leaves the list empty
 * when there is no layout.
 */
#include "hostdoc/reader/range_marker_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_block_builder.h"

namespace flt {
namespace {

struct Range {
    uint32_t first;
    uint32_t last;
};

// A marker as the test writes it: 'S' or 'E' and the range's place in the stored order.
struct Expected {
    char kind;
    size_t range;
    // An end marker carries the range's last position itself, not the one after it: {5, 30} closes
    // at 30.
    uint32_t position;
};

struct OrderCase {
    const char* what;
    std::vector<Range> ranges;  // in stored order
    std::vector<Expected> markers;
};

test::Bytes BookmarkBytes(const std::vector<Range>& ranges, uint16_t name = 0) {
    test::CByteWriter out;
    for (const Range& range : ranges) out.Put(test::MakeBookmark(range.first, range.last, name));
    return out.Take();
}

TEST(RangeMarkerList, MarkersFollowTheTextWithNestedRangesInside) {
    const OrderCase cases[] = {
        {"longer first at one start", {{5, 30}, {5, 20}}, {{'S', 0, 5}, {'S', 1, 5}, {'E', 1, 20}, {'E', 0, 30}}},
        {"nested", {{5, 20}, {10, 15}}, {{'S', 0, 5}, {'S', 1, 10}, {'E', 1, 15}, {'E', 0, 20}}},
        {"stored out of order", {{10, 15}, {1, 3}}, {{'S', 1, 1}, {'E', 1, 3}, {'S', 0, 10}, {'E', 0, 15}}},
        {"one ends where the next starts", {{5, 10}, {10, 15}}, {{'S', 0, 5}, {'E', 0, 10}, {'S', 1, 10}, {'E', 1, 15}}},
        {"two ending together close inner first", {{2, 9}, {4, 9}}, {{'S', 0, 2}, {'S', 1, 4}, {'E', 1, 9}, {'E', 0, 9}}},
        {"empty opens before it closes", {{3, 8}, {8, 8}}, {{'S', 0, 3}, {'E', 0, 8}, {'S', 1, 8}, {'E', 1, 8}}},
        {"ending before its start counts as empty", {{6, 2}}, {{'S', 0, 6}, {'E', 0, 6}}},
    };
    for (const OrderCase& c : cases) {
        const test::Bytes entries = BookmarkBytes(c.ranges);
        CStringPool pool;
        uint32_t names = 0;
        // Starting at 10 shows that numbering goes on from the caller's counter. Both markers of a
        // range share one number, 10 plus its stored place: with {10, 15} stored before {1, 3},
        // the first marker out has identifier 11.
        uint32_t identifiers = 10;
        CRangeMarkerList list;
        std::optional<RangeMarker> marker =
            list.Build(HostBookmarks{entries, static_cast<uint32_t>(c.ranges.size())}, CHostStringList{}, {pool, names, identifiers});
        EXPECT_EQ(identifiers, 10 + c.ranges.size()) << c.what;
        for (const Expected& expected : c.markers) {
            // ASSERT, because the checks below dereference the marker.
            ASSERT_TRUE(marker.has_value()) << c.what;
            EXPECT_EQ(marker->isEnd, expected.kind == 'E') << c.what;
            EXPECT_EQ(marker->identifier, 10 + expected.range) << c.what;
            EXPECT_EQ(marker->position, expected.position) << c.what;
            marker = list.Next();
        }
        EXPECT_FALSE(marker.has_value()) << c.what;
    }
}

TEST(RangeMarkerList, EveryRangeGetsAUniqueName) {
    test::CByteWriter out;
    // Only the first use of a name keeps it as it is. The other four draw 1 to 4 from the counter:
    // the empty name becomes qvbm_1_, the repeat qvbm_2_Intro, and indexes 0 and 9 give qvbm_3_
    // and qvbm_4_.
    const uint16_t nameIndexes[] = {1, 2, 3, 0, 9};  // a name, empty, a repeat, none, beyond the list
    for (uint16_t index : nameIndexes) out.Put(test::MakeBookmark(1, 2, index));
    const test::Bytes entries = out.Take();
    test::CByteWriter list;
    list.Text(u"Intro").Text(u"").Text(u"Intro");
    CHostStringList names;
    names.Read(list.Get(), 3, err::ERR_BAD_HOST_DATA);

    CStringPool pool;
    uint32_t nameCounter = 0;
    uint32_t identifiers = 0;
    CRangeMarkerList markers;
    std::vector<std::u16string> starts;
    for (auto m = markers.Build(HostBookmarks{entries, 5}, names, {pool, nameCounter, identifiers}); m; m = markers.Next()) {
        // End markers are passed over, so that each range adds one name.
        if (!m->isEnd) starts.emplace_back(pool.At(m->nameId));
    }
    // All start at 1, so the starts keep the stored order.
    const std::vector<std::u16string> expected = {u"Intro", u"qvbm_1_", u"qvbm_2_Intro", u"qvbm_3_", u"qvbm_4_"};
    EXPECT_EQ(starts, expected);
    EXPECT_EQ(nameCounter, 4u);
}

TEST(RangeMarkerList, TheMainStoryTakesTheDocumentDataBookmarks) {
    test::CDocDataBuilder record;
    record.String(u"Start").Bookmark(test::MakeBookmark(0, 4, 1));
    const test::Bytes bytes = record.Build();
    const std::optional<DocDataLayout> layout = LayOutDocData(bytes);
    ASSERT_TRUE(layout.has_value());
    CHostStringList names;
    names.Read(layout->strings, layout->header.stringCount, err::ERR_GENERIC);

    CStringPool pool;
    uint32_t nameCounter = 0;
    uint32_t identifiers = 0;
    CRangeMarkerList list;
    const std::optional<RangeMarker> first = list.LoadFromTextBlock(layout, names, {pool, nameCounter, identifiers});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(pool.At(first->nameId), u"Start");
    EXPECT_EQ(list.Count(), 2u);
    // Loading again without a layout must drop the two markers of the first load.
    EXPECT_FALSE(list.LoadFromTextBlock(std::nullopt, names, {pool, nameCounter, identifiers}).has_value());
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
}  // namespace flt
