#include "platform/global_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace flt::platform {
namespace {

constexpr size_t BLOCK_BYTES = 48;

TEST(GlobalMemory, BlocksAreZeroFilledAndLocksNest) {
    GlobalHandle block = AllocateGlobal(BLOCK_BYTES, GlobalKind::movable);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetGlobalSize(block), BLOCK_BYTES);
    auto* bytes = static_cast<uint8_t*>(LockGlobalHandle(block));
    ASSERT_NE(bytes, nullptr);
    for (size_t i = 0; i < BLOCK_BYTES; ++i) ASSERT_EQ(bytes[i], 0) << i;
    bytes[BLOCK_BYTES - 1] = 0x5A;
    EXPECT_EQ(LockGlobalHandle(block), bytes);
    EXPECT_TRUE(UnlockGlobalHandle(block));  // one lock left
    EXPECT_FALSE(UnlockGlobalHandle(block));
    EXPECT_EQ(static_cast<uint8_t*>(LockGlobalHandle(block))[BLOCK_BYTES - 1], 0x5A);
    UnlockGlobalHandle(block);
    EXPECT_TRUE(FreeGlobal(block));
}

TEST(GlobalMemory, AnEmptyBlockHasNoBytes) {
    GlobalHandle block = AllocateGlobal(0, GlobalKind::movable);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetGlobalSize(block), 0u);
    EXPECT_EQ(LockGlobalHandle(block), nullptr);
    EXPECT_TRUE(FreeGlobal(block));
}

// What no live block is: each is refused without harm. Windows has its own answers for blocks
// that were freed, so only the null handle is shared.
TEST(GlobalMemory, HandlesOfNoLiveBlockAreRefused) {
    std::vector<GlobalHandle> handles = {nullptr};
#if !defined(_WIN32)
    GlobalHandle freed = AllocateGlobal(BLOCK_BYTES, GlobalKind::movable);
    ASSERT_TRUE(FreeGlobal(freed));
    alignas(16) static uint8_t foreign[64] = {0x51, 0x56, 0x42};  // readable, but no header
    handles.push_back(freed);
    handles.push_back(foreign);
    handles.push_back(foreign + 1);
#endif
    for (GlobalHandle handle : handles) {
        EXPECT_EQ(LockGlobalHandle(handle), nullptr) << handle;
        EXPECT_FALSE(UnlockGlobalHandle(handle)) << handle;
        EXPECT_EQ(GetGlobalSize(handle), 0u) << handle;
        EXPECT_FALSE(FreeGlobal(handle)) << handle;
    }
}

}  // namespace
}  // namespace flt::platform
