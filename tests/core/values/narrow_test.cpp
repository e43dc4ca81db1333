/*
 * Pins the two ways of bringing a number into a smaller type, and the arithmetic built on the same
 * idea. NarrowChecked throws when the value does not fit, while NarrowClamped and the clamped
 * operations give the nearest limit of the type. Mixed signs and widths are covered because a
 * plain cast would silently turn such values into others that look valid.
 */
#include "core/values/narrow.h"

#include <gtest/gtest.h>

#include <limits>

namespace flt {
namespace {

TEST(Narrow, CheckedNarrowingRefusesWhatDoesNotFit) {
    EXPECT_EQ(NarrowChecked<int16_t>(int64_t{-32768}), -32768);
    EXPECT_EQ(NarrowChecked<uint16_t>(65535u), 65535);
    // Turns a throw into its code. Without one it returns ERR_NONE, so a missing refusal shows up
    // as a mismatch in the expectations below.
    const auto codeOf = [](auto narrow) {
        try {
            narrow();
        } catch (const err::CError& error) {
            return error.Code();
        }
        return int32_t{err::ERR_NONE};
    };
    EXPECT_EQ(codeOf([] { return NarrowChecked<int16_t>(int64_t{32768}); }), err::ERR_GENERIC);
    // A cast would give 65535 here, so the sign has to be judged before the type changes.
    EXPECT_EQ(codeOf([] { return NarrowChecked<uint16_t>(-1); }), err::ERR_GENERIC);
    EXPECT_EQ(codeOf([] { return NarrowChecked<uint16_t>(int64_t{65536}); }), err::ERR_GENERIC);
    // As int32_t the low bits alone would read as -1.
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
    // Also proves that the function can be evaluated at compile time.
    static_assert(NarrowClamped<uint8_t>(300) == 255);
}

TEST(Narrow, ArithmeticHoldsToTheRangeInsteadOfWrapping) {
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t a;
        int32_t b;
        int32_t sum;
        int32_t difference;
        int32_t product;
    };
    // The exact result is held to the range once it leaves it: -2 - MAX is one below MIN and so
    // gives MIN, and MIN * -1 is one above MAX and so gives MAX. 65536 * -65536 is -2^32, whose
    // low 32 bits are 0, so wrapping would lose the value entirely.
    const Case cases[] = {
        {7, -3, 4, 10, -21},
        {MAX, 1, MAX, MAX - 1, MAX},
        {MIN, -1, MIN, MIN + 1, MAX},
        {MIN, 1, MIN + 1, MIN, MIN},
        {-2, MAX, MAX - 2, MIN, MIN},
        {65536, -65536, 0, 131072, MIN},
        {-65536, -65536, -131072, 0, MAX},
    };
    for (const Case& c : cases) {
        // Adds both operands to the message of whichever of the three expectations fails.
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(AddClamped(c.a, c.b), c.sum);
        EXPECT_EQ(SubtractClamped(c.a, c.b), c.difference);
        EXPECT_EQ(MultiplyClamped(c.a, c.b), c.product);
    }
    // Unsigned types are held at 0 from below instead of wrapping to a huge value.
    EXPECT_EQ(SubtractClamped(uint32_t{3}, uint32_t{5}), 0u);
    EXPECT_EQ(AddClamped(std::numeric_limits<uint32_t>::max(), uint32_t{1}), std::numeric_limits<uint32_t>::max());
    static_assert(AddClamped(std::numeric_limits<int64_t>::max(), int64_t{1}) == std::numeric_limits<int64_t>::max());
}

}  // namespace
}  // namespace flt
