/*
 * Checks that the placeholder format name is matched exactly: other case, a trailing blank or no
 * text fail.
 */
#include "hostdoc/objects/host_object.h"

#include <gtest/gtest.h>

namespace flt {
namespace {

TEST(PlaceholderNameTest, PlaceholderNameIsExact) {
    EXPECT_TRUE(IsUnknownFormatName(u"Unknown Format"));
    EXPECT_FALSE(IsUnknownFormatName(u"unknown format"));
    EXPECT_FALSE(IsUnknownFormatName(u"Unknown Format "));
    EXPECT_FALSE(IsUnknownFormatName(u""));
}

}  // namespace
}  // namespace flt
