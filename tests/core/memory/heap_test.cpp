/*
 * Checks the allocation heap: blocks come back zeroed, a failed request gives null instead of an
 * exception, and a destroyed heap returns with the next allocation.
 */
#include "core/memory/heap.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace flt {
namespace {

TEST(AllocHeap, BlocksAreZeroFilledAndAFailureIsNull) {
    constexpr size_t BYTES = 256;
    auto* block = static_cast<uint8_t*>(HeapAllocNoThrow(BYTES));
    ASSERT_NE(block, nullptr);
    for (size_t i = 0; i < BYTES; ++i) ASSERT_EQ(block[i], 0) << i;
    HeapFreeBlock(block);
    HeapFreeBlock(nullptr);
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer stops the program on a size it cannot serve
    EXPECT_EQ(HeapAllocNoThrow(SIZE_MAX), nullptr);
#endif
}

TEST(AllocHeap, IsObtainedAgainOnDemand) {
    // The heap must be gone first, or the allocation below would not show that it is created on
    // demand.
    DestroyAllocHeap();
    EXPECT_FALSE(HasAllocHeap());
    void* block = HeapAllocNoThrow(1);
    EXPECT_NE(block, nullptr);
    EXPECT_TRUE(HasAllocHeap());
    HeapFreeBlock(block);
}

}  // namespace
}  // namespace flt
