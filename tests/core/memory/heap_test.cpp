#include "core/memory/heap.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/memory/shared_bytes.h"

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
    DestroyAllocHeap();
    EXPECT_FALSE(HasAllocHeap());
    void* block = HeapAllocNoThrow(1);
    EXPECT_NE(block, nullptr);
    EXPECT_TRUE(HasAllocHeap());
    HeapFreeBlock(block);
}

TEST(SharedBytes, CopiesShareOneZeroFilledArray) {
    CSharedBytes bytes;
    uint8_t* data = bytes.Allocate(4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data[3], 0);
    CSharedBytes copy = bytes;
    EXPECT_EQ(copy.Data(), data);
    EXPECT_EQ(bytes.Allocate(0), nullptr);
    EXPECT_EQ(bytes.Size(), 0u);
    EXPECT_EQ(copy.Size(), 4u);  // the copy keeps the array
}

}  // namespace
}  // namespace flt
