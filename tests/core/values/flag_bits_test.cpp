/*
 * Checks that switching the bit with mask 0x200 on or off leaves the other 31 bits as they were,
 * also when it already has the wanted state.
 */
#include "core/values/flag_bits.h"

#include <gtest/gtest.h>

namespace flt {
namespace {

TEST(FlagBitsTest, BitNineAloneChanges) {
    struct Case {
        uint32_t before;
        bool on;
        uint32_t after;
    };
    const Case cases[] = {
        {0x0, true, 0x200},
        {0xFFFFFFFF, false, 0xFFFFFDFF},
        {0x201, true, 0x201},
        {0x1, false, 0x1},
    };
    for (const Case& c : cases) {
        uint32_t flags = c.before;
        SetFlagBit9(flags, c.on);
        EXPECT_EQ(flags, c.after) << std::hex << c.before << " " << c.on;
    }
}

}  // namespace
}  // namespace flt
