/*
 * Pins vocabulary lookups to fixed row numbers, so inserting a name ahead of a pinned row shifts
 * that row and fails an expectation here.
 */
#include "core/vocab/vocabulary.h"

#include <gtest/gtest.h>

namespace flt::vocab {
namespace {

TEST(Vocabulary, NamesResolveToTheirRows) {
    EXPECT_EQ(FindElement(u"AlternateContent"), static_cast<Element>(0));
    EXPECT_EQ(FindElement(u"xfrm"), static_cast<Element>(509));
    EXPECT_EQ(FindAttribute(u"ContentType"), static_cast<Attribute>(0));
    EXPECT_EQ(FindAttribute(u"zOrder"), static_cast<Attribute>(374));
    EXPECT_EQ(FindAttribute(u"Val"), Attribute::unknown);  // case-sensitive
    EXPECT_EQ(FindElement(u"sd"), Element::unknown);       // a prefix of "sdt" is not "sdt"
}

TEST(Vocabulary, KeysSeparateStrictFromTransitional) {
    const Namespace strict = FindNamespace(u"http://purl.oclc.org/ooxml/wordprocessingml/main");
    const Namespace transitional = FindNamespace(u"http://schemas.openxmlformats.org/wordprocessingml/2006/main");
    // The namespace row sits above the lower 16 bits that hold the name row: 21 * 65536 + 381 =
    // 1376637 for the strict URI, 59 * 65536 + 381 = 3867005 for the transitional one.
    EXPECT_EQ(MakeNameKey(strict, FindElement(u"sdt")), 21u << 16 | 381u);
    EXPECT_EQ(MakeNameKey(transitional, FindElement(u"sdt")), 59u << 16 | 381u);
    EXPECT_EQ(FindNamespace(u""), Namespace::none);
    EXPECT_EQ(FindNamespace(u"urn:example"), Namespace::unknown);
}

}  // namespace
}  // namespace flt::vocab
