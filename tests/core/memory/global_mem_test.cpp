/*
 * Checks who owns a global memory block and who has it locked as it passes through a holder:
 * allocated inside it, detached from it, or lent to it. The platform calls are used directly on
 * the bare handle to see what state the holder left.
 */
#include "core/memory/global_mem.h"

#include <gtest/gtest.h>

namespace flt {
namespace {

constexpr size_t BLOCK_BYTES = 32;

TEST(GlobalMem, AllocatingNothingLeavesTheHolderEmpty) {
    CGlobalMem holder;
    holder.Allocate(0);
    EXPECT_TRUE(holder.IsEmpty());
    EXPECT_EQ(holder.GetPointer(), nullptr);
}

TEST(GlobalMem, ADetachedBlockIsUnlockedAndStillLive) {
    CGlobalMem holder;
    auto* bytes = static_cast<uint8_t*>(holder.AllocateAndGetPointer(BLOCK_BYTES));
    ASSERT_NE(bytes, nullptr);
    // Read before anything is written, so it shows that the block arrives zeroed up to its end.
    EXPECT_EQ(bytes[BLOCK_BYTES - 1], 0);
    bytes[0] = 0x42;
    platform::GlobalHandle block = holder.Detach();
    EXPECT_TRUE(holder.IsEmpty());
    EXPECT_FALSE(platform::UnlockGlobalHandle(block));  // no lock of ours was left behind
    EXPECT_EQ(static_cast<uint8_t*>(platform::LockGlobalHandle(block))[0], 0x42);
    // Balances the lock taken one line earlier, so the block is unlocked when it is freed.
    platform::UnlockGlobalHandle(block);
    EXPECT_TRUE(platform::FreeGlobal(block));
}

TEST(GlobalMem, ABorrowedBlockOutlivesItsHolder) {
    platform::GlobalHandle block = platform::AllocateGlobal(BLOCK_BYTES, platform::GlobalKind::movable);
    ASSERT_NE(block, nullptr);
    {
        CGlobalMem holder;
        // With borrowed ownership the holder may lock and read the block, but its destructor must
        // drop only the lock, not the memory.
        holder.Attach(block, GlobalOwnership::borrowed);
        EXPECT_EQ(holder.Size(), BLOCK_BYTES);
        EXPECT_NE(holder.GetPointer(), nullptr);
    }
    EXPECT_EQ(platform::GetGlobalSize(block), BLOCK_BYTES);
    EXPECT_FALSE(platform::UnlockGlobalHandle(block));
    EXPECT_TRUE(platform::FreeGlobal(block));
}

}  // namespace
}  // namespace flt
