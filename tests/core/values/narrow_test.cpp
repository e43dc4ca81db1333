#include "core/values/narrow.h"

#include <gtest/gtest.h>

#include <limits>

namespace flt {
namespace {

TEST(Narrow, CheckedNarrowingRefusesWhatDoesNotFit) {
    EXPECT_EQ(NarrowChecked<int16_t>(int64_t{-32768}), -32768);
    EXPECT_EQ(NarrowChecked<uint16_t>(65535u), 65535);
    const auto codeOf = [](auto narrow) {
        try {
            narrow();
        } catch (const err::CError& error) {
            return error.Code();
        }
        return int32_t{err::ERR_NONE};
    };
    EXPECT_EQ(codeOf([] { return NarrowChecked<int16_t>(int64_t{32768}); }), err::ERR_GENERIC);
    EXPECT_EQ(codeOf([] { return NarrowChecked<uint16_t>(-1); }), err::ERR_GENERIC);
    EXPECT_EQ(codeOf([] { return NarrowChecked<uint16_t>(int64_t{65536}); }), err::ERR_GENERIC);
    EXPECT_EQ(codeOf([] { return NarrowChecked<int32_t>(std::numeric_limits<uint64_t>::max()); }), err::ERR_GENERIC);
}

TEST(Narrow, ClampedNarrowingHoldsToTheRange) {
    struct Case {
        int64_t value;
        int16_t asInt16;
        uint16_t asUint16;
    };
    const Case cases[] = {
        {0, 0, 0},
        {-1, -1, 0},
        {40000, 32767, 40000},
        {70000, 32767, 65535},
        {-70000, -32768, 0},
        {std::numeric_limits<int64_t>::min(), -32768, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NarrowClamped<int16_t>(c.value), c.asInt16) << c.value;
        EXPECT_EQ(NarrowClamped<uint16_t>(c.value), c.asUint16) << c.value;
    }
    EXPECT_EQ(NarrowClamped<int16_t>(std::numeric_limits<uint64_t>::max()), 32767);
    static_assert(NarrowClamped<uint8_t>(300) == 255);
}

}  // namespace
}  // namespace flt
