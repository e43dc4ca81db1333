#include "core/xml/reader/name_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace flt::xml {
namespace {

using vocab::Attribute;
using vocab::Element;

// Every row, asked for twice over in turn, so that rows sharing a slot keep displacing each
// other: the cache must answer as the table does whatever it holds.
template <class Cache, class Rows>
void ExpectSameAsTable(Cache& cache, const Rows& rows) {
    for (int round = 0; round < 2; ++round) {
        for (size_t row = 0; row < std::size(rows); ++row) {
            SCOPED_TRACE(std::string(rows[row].begin(), rows[row].end()));
            EXPECT_EQ(static_cast<size_t>(cache.Find(rows[row])), row);
        }
    }
}

TEST(NameCache, AnswersEveryElementAndAttributeAsTheTable) {
    CElementNameCache elements;
    ExpectSameAsTable(elements, vocab::ELEMENT_NAMES);
    CAttributeNameCache attributes;
    ExpectSameAsTable(attributes, vocab::ATTRIBUTE_NAMES);
}

// A name that shares a slot's length and end units with one it holds, or that the table lacks,
// is never answered from the slot.
TEST(NameCache, NamesOutsideTheTableStayUnknownAfterTheirNeighbours) {
    CElementNameCache cache;
    struct Case {
        std::u16string_view known;
        std::u16string_view other;  // same length, same first and last units where possible
    };
    for (const Case& c : {Case{u"rPr", u"rXr"}, Case{u"p", u"q"}, Case{u"tbl", u"tql"}, Case{u"r", u""}}) {
        ASSERT_NE(cache.Find(c.known), Element::unknown);
        EXPECT_EQ(cache.Find(c.other), Element::unknown);
        EXPECT_EQ(cache.Find(c.known), vocab::FindElement(c.known));
    }
    CAttributeNameCache attributes;
    EXPECT_EQ(attributes.Find(u"val"), Attribute::val);
    EXPECT_EQ(attributes.Find(u"vxl"), Attribute::unknown);
    EXPECT_EQ(attributes.Find(u"val"), Attribute::val);
}

}  // namespace
}  // namespace flt::xml
