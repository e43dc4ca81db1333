/*
 * Checks that the system color lookup answers for assigned indexes alone and that the screen
 * reports a believable number of dots per inch.
 */
#include "platform/display.h"

#include <gtest/gtest.h>

namespace flt::platform {
namespace {

TEST(Display, SystemColorsExistOnlyForAssignedIndexes) {
    EXPECT_FALSE(SystemColor(-1));
    EXPECT_FALSE(SystemColor(SYSTEM_COLOR_LAST + 1));
    EXPECT_FALSE(SystemColor(25));  // unassigned on every system
    int assigned = 0;
    for (int index = 0; index <= SYSTEM_COLOR_LAST; ++index) {
        if (const std::optional<uint32_t> color = SystemColor(index)) {
            ++assigned;
            EXPECT_EQ(*color >> 24, 0u) << index;  // 0x00BBGGRR: no flag byte
        }
    }
    // Indexes 0 to SYSTEM_COLOR_LAST make SYSTEM_COLOR_LAST + 1 values. One of them, 25, has no
    // color, so the count equals the last index.
    EXPECT_EQ(assigned, SYSTEM_COLOR_LAST);
}

TEST(Display, ScreenResolutionIsPlausible) {
    const ScreenResolution dpi = GetScreenDpi();
    EXPECT_GE(dpi.x, 72);
    EXPECT_GE(dpi.y, 72);
}

}  // namespace
}  // namespace flt::platform
