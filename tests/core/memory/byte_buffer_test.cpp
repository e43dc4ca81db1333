/*
 * Exercises the buffer's storage rules: when two holders share one block, what a cut wipes or
 * merely hides, how capacity is chosen, and which fields travel with a copy, a move or a share.
 * Each test loads known bytes through Fill, changes the buffer, and reads the outcome back as a
 * vector through Bytes. Growing again within the capacity serves as a window on the bytes that lie
 * past the current size.
 */
#include "core/memory/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

namespace flt {
namespace {

std::vector<uint8_t> Bytes(const uint8_t* data, size_t count) { return std::vector<uint8_t>(data, data + count); }

// Resize returns the start of the writable storage, so the bytes are copied in after the size is
// set; the other order would have nowhere to write.
void Fill(CByteBuffer& buffer, const std::vector<uint8_t>& bytes) {
    uint8_t* data = buffer.Resize(static_cast<uint32_t>(bytes.size()), RESIZE_PLAIN);
    std::memcpy(data, bytes.data(), bytes.size());
}

TEST(ByteBuffer, ASharedBufferCopiesBeforeItChanges) {
    CByteBuffer first;
    Fill(first, {1, 2, 3, 4, 5, 6});
    CByteBuffer second;
    second.ShareFrom(first);
    EXPECT_FALSE(first.IsUnique());

    // Asking for a writable size is what separates the two holders, so the write below can't reach
    // the first one. The new block is made for the 4 bytes asked for, not for the 6 that were
    // shared, hence the capacity of 4.
    uint8_t* data = second.Resize(4, RESIZE_PLAIN);
    data[0] = 9;
    EXPECT_TRUE(first.IsUnique());
    EXPECT_TRUE(second.IsUnique());
    EXPECT_EQ(Bytes(second.Data(), second.Size()), (std::vector<uint8_t>{9, 2, 3, 4}));
    EXPECT_EQ(second.Capacity(), 4u);
    EXPECT_EQ(Bytes(first.Data(), first.Size()), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(ByteBuffer, CuttingAndGrowingBackShowsWhatTheFlagsKept) {
    struct Case {
        const char* what;
        ResizeFlag flags;
        // Without RESIZE_SHRINK a cut lowers only the size, so all 6 bytes stay allocated and can
        // be looked at again.
        uint32_t capacity;               // after the cut from 6 bytes to 4
        std::vector<uint8_t> afterRegrow; // after growing back to 6 within the capacity
    };
    const Case cases[] = {
        {"plain", RESIZE_PLAIN, 6, {1, 2, 3, 4, 5, 6}},
        {"zero the cut-off bytes", RESIZE_ZERO_NEW, 6, {1, 2, 3, 4, 0, 0}},
        {"zero what stays", RESIZE_ZERO_KEPT, 6, {0, 0, 0, 0, 0, 0}},
        {"discard alone", RESIZE_DISCARD, 6, {1, 2, 3, 4, 5, 6}},
        {"discard and zero the new", RESIZE_DISCARD | RESIZE_ZERO_NEW, 6, {0, 0, 0, 0, 0, 0}},
        {"shrink", RESIZE_SHRINK, 4, {1, 2, 3, 4}},
        {"shrink and discard", RESIZE_SHRINK | RESIZE_DISCARD, 4, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CByteBuffer buffer;
        Fill(buffer, {1, 2, 3, 4, 5, 6});
        buffer.Resize(4, c.flags);
        EXPECT_EQ(buffer.Size(), 4u) << c.what;
        EXPECT_EQ(buffer.Capacity(), c.capacity) << c.what;
        // Going back only to the expected capacity needs no new block, and a plain resize clears
        // nothing here, so the result is what the cut left behind. With RESIZE_ZERO_NEW the cut
        // from 6 to 4 cleared bytes 4 and 5, which gives 1 2 3 4 0 0; the two shrink cases stay at
        // 4 bytes.
        const uint8_t* data = buffer.Resize(c.capacity, RESIZE_PLAIN);
        EXPECT_EQ(Bytes(data, c.capacity), c.afterRegrow) << c.what;
    }
}

TEST(ByteBuffer, SizeZeroLetsGoOfTheStorage) {
    CByteBuffer buffer;
    buffer.SetGrowStep(8);
    Fill(buffer, {1, 2, 3});
    buffer.Resize(0, RESIZE_ZERO_NEW);
    EXPECT_EQ(buffer.Data(), nullptr);
    EXPECT_EQ(buffer.Capacity(), 0u);
    EXPECT_EQ(buffer.GrowStep(), 8u);  // the grow step stays

    buffer.Clear();  // nothing left to let go
    EXPECT_EQ(buffer.Size(), 0u);
    // The block was let go, so this allocates afresh: 2 bytes asked for plus the kept grow step of
    // 8 make a capacity of 10, and the bytes come zeroed.
    EXPECT_EQ(buffer.Resize(2, RESIZE_PLAIN)[1], 0);
    EXPECT_EQ(buffer.Capacity(), 10u);
}

TEST(ByteBuffer, GrowingAddsTheGrowStepAndRefusesAWrappingCapacity) {
    CByteBuffer buffer;
    buffer.SetGrowStep(6);
    Fill(buffer, {7, 8});
    buffer.Resize(10, RESIZE_PLAIN);
    // 10 bytes asked for plus the step of 6; the two old bytes move along and the eight added ones
    // read as zero.
    EXPECT_EQ(buffer.Capacity(), 16u);
    EXPECT_EQ(Bytes(buffer.Data(), 10), (std::vector<uint8_t>{7, 8, 0, 0, 0, 0, 0, 0, 0, 0}));

    // 17 is one more than the capacity of 16, so the buffer has to grow, and 17 plus this step is
    // exactly 2^32, which wraps to 0 in 32 bits. The refusal has to come before the old block is
    // touched.
    buffer.SetGrowStep(UINT32_MAX - 16);
    EXPECT_THROW(buffer.Resize(17, RESIZE_PLAIN), std::bad_alloc);
    EXPECT_EQ(buffer.Size(), 10u);  // unchanged
    EXPECT_EQ(buffer.Data()[1], 8);
}

TEST(ByteBuffer, CopyMoveAndShareCarryTheirFields) {
    CByteBuffer source;
    source.SetGrowStep(3);
    source.SetFlags(BUFFER_ZERO_ON_FREE);
    Fill(source, {4, 5, 6});

    CByteBuffer copy;
    copy.CopyFrom(source);
    EXPECT_EQ(Bytes(copy.Data(), copy.Size()), (std::vector<uint8_t>{4, 5, 6}));
    EXPECT_NE(copy.Data(), source.Data());
    EXPECT_EQ(copy.GrowStep(), 3u);
    EXPECT_EQ(copy.Flags(), BUFFER_ZERO_ON_FREE);

    CByteBuffer fromEmpty;
    Fill(fromEmpty, {1});
    fromEmpty.CopyFrom(CByteBuffer{});
    EXPECT_EQ(fromEmpty.Size(), 0u);

    // Storage that another buffer still shares is not zeroed when one owner lets go.
    CByteBuffer sharer;
    sharer.ShareFrom(copy);
    // The copy took over BUFFER_ZERO_ON_FREE from its source, so this is a release that would wipe
    // the block if no one else held it.
    copy.Free();
    EXPECT_EQ(Bytes(sharer.Data(), sharer.Size()), (std::vector<uint8_t>{4, 5, 6}));

    CByteBuffer moved;
    // A move hands over the block and also resets the source's grow step, unlike Resize to zero,
    // which keeps it.
    moved.MoveFrom(source);
    EXPECT_EQ(Bytes(moved.Data(), moved.Size()), (std::vector<uint8_t>{4, 5, 6}));
    EXPECT_EQ(moved.GrowStep(), 3u);
    EXPECT_EQ(source.Data(), nullptr);
    EXPECT_EQ(source.Size(), 0u);
    EXPECT_EQ(source.Capacity(), 0u);
    EXPECT_EQ(source.GrowStep(), 0u);
}

}  // namespace
}  // namespace flt
