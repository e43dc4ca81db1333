/*
 * Checks that FillFilterInfo reads the caller's size from the first four bytes of the block,
 * copies at most that much of a 56-byte record, and stores the number of bytes written back in the
 * size field. Blocks it cannot use must stay unchanged.
 */
#include "core/frame/filter_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/test_pages.h"

namespace flt {
namespace {

constexpr uint8_t UNTOUCHED = 0xCC;
// Larger than the largest size tried, 100, so a write past the record shows up in the filler
// bytes.
constexpr size_t BLOCK_BYTES = 128;

// The whole record as the host reads it, for a caller size of 56 or more.
const std::vector<uint8_t> FULL_RECORD = {
    56, 0, 0, 0,  0x08, 0x07, 0, 0,  0x08, 0x07, 0, 0,  1, 0, 0, 0,
    4, 0,  0, 0,  127, 0,  33, 0,  0x2C, 0x01,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

std::vector<uint8_t> Expected(uint32_t size) {
    std::vector<uint8_t> block(BLOCK_BYTES, UNTOUCHED);
    std::memcpy(block.data(), &size, sizeof(size));
    // Below 4 the size field itself does not fit, so the block keeps just what the caller put
    // there.
    if (size < 4) return block;
    const size_t written = std::min<size_t>(size, FULL_RECORD.size());
    std::memcpy(block.data(), FULL_RECORD.data(), written);
    // Size 10 gives 10 bytes and a size field of 10; size 100 gives 56 for both.
    const uint32_t sizeField = static_cast<uint32_t>(written);
    std::memcpy(block.data(), &sizeField, sizeof(sizeField));
    return block;
}

TEST(FilterInfo, CopiesAsMuchAsTheCallerSizes) {
    for (uint32_t size : {0u, 3u, 4u, 10u, 56u, 100u}) {
        std::vector<uint8_t> block(BLOCK_BYTES, UNTOUCHED);
        std::memcpy(block.data(), &size, sizeof(size));
        FillFilterInfo(block.data());
        EXPECT_EQ(block, Expected(size)) << "size " << size;
    }
}

TEST(FilterInfo, LeavesBlocksItCannotUseAlone) {
    FillFilterInfo(nullptr);

    // A read-only page, then a writable page whose last bytes are too few for 56, then no access.
    test::CTestPages pages(3);
    ASSERT_TRUE(pages.IsMapped());
    const size_t page = test::CTestPages::PageSize();
    const uint32_t size = 100;
    std::memset(pages.Page(0), UNTOUCHED, 2 * page);
    // Only 8 bytes remain before the page without access, though the size stored there claims 100.
    uint8_t* nearEnd = pages.PageEnd(1) - 2 * sizeof(size);
    std::memcpy(pages.Page(0), &size, sizeof(size));
    std::memcpy(nearEnd, &size, sizeof(size));
    // Access is restricted last, because the filler and the sizes must be written first.
    ASSERT_TRUE(pages.SetAccess(0, test::PageAccess::readOnly));
    ASSERT_TRUE(pages.SetAccess(2, test::PageAccess::none));
    FillFilterInfo(pages.Page(0));
    FillFilterInfo(nearEnd);
    std::vector<uint8_t> expected(2 * page, UNTOUCHED);
    std::memcpy(expected.data(), &size, sizeof(size));
    std::memcpy(expected.data() + (nearEnd - pages.Page(0)), &size, sizeof(size));
    EXPECT_EQ(std::vector<uint8_t>(pages.Page(0), pages.Page(0) + 2 * page), expected);
}

}  // namespace
}  // namespace flt
