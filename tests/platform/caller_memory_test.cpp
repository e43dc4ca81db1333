/*
 * Checks the functions that judge pointers from a caller before they are used: whether a range can
 * be read or written, how many bytes can be read from an address, and how long a string is. The
 * fixture lays out three neighbouring pages with falling access rights, and the tests aim pointers
 * into them and across their boundaries. The string test unlocks the middle page for a while to
 * fill it, and locks it again before measuring.
 */
#include "platform/caller_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/test_pages.h"

namespace flt::platform {
namespace {

using test::CTestPages;
using test::PageAccess;

// Three adjacent pages: read-write, read-only, no access.
class CallerMemory : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_pages.IsMapped());
        ASSERT_TRUE(m_pages.SetAccess(NO_ACCESS, PageAccess::none));
        ASSERT_TRUE(m_pages.SetAccess(READ_ONLY, PageAccess::readOnly));
    }

    static constexpr size_t READ_WRITE = 0;
    static constexpr size_t READ_ONLY = 1;
    static constexpr size_t NO_ACCESS = 2;
    // A range that straddles a boundary is 2 * EDGE = 16 bytes long, 8 in each page.
    static constexpr size_t EDGE = 8;  // bytes on each side of a page boundary

    CTestPages m_pages{3};
};

// One page without the needed access spoils the whole range. An empty range is never bad, not even
// at null, and a range whose end passes the top of the address space is bad: the last case starts
// 8 bytes below the top and is 16 long.
TEST_F(CallerMemory, RangesAreJudgedByEveryPageTheyTouch) {
    const size_t page = CTestPages::PageSize();
    struct Case {
        const char* what;
        const void* begin;
        size_t length;
        bool badRead;
        bool badWrite;
    };
    const Case cases[] = {
        {"null, empty", nullptr, 0, false, false},
        {"null, one byte", nullptr, 1, true, true},
        {"empty in a page without access", m_pages.Page(NO_ACCESS), 0, false, false},
        {"a whole read-write page", m_pages.Page(READ_WRITE), page, false, false},
        {"read-write into read-only", m_pages.PageEnd(READ_WRITE) - EDGE, 2 * EDGE, false, true},
        {"inside the read-only page", m_pages.Page(READ_ONLY) + EDGE, EDGE, false, true},
        {"read-only into no access", m_pages.PageEnd(READ_ONLY) - EDGE, 2 * EDGE, true, true},
        {"read-write into no access", m_pages.Page(READ_WRITE), 3 * page, true, true},
        {"the last byte before no access", m_pages.PageEnd(READ_ONLY) - 1, 1, false, true},
        {"no access", m_pages.Page(NO_ACCESS), 1, true, true},
        {"wraps from a mapped page", m_pages.Page(READ_WRITE), SIZE_MAX, true, true},
        {"wraps from the top", reinterpret_cast<const void*>(UINTPTR_MAX - EDGE + 1), 2 * EDGE, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsBadReadRange(c.begin, c.length), c.badRead) << c.what;
        EXPECT_EQ(IsBadWriteRange(const_cast<void*>(c.begin), c.length), c.badWrite) << c.what;
    }
}

TEST_F(CallerMemory, ReadableSizeEndsWithTheRegion) {
    const size_t page = CTestPages::PageSize();
    // The answer is page - 8 although the next page can be read too: the count ends where the
    // access rights change.
    EXPECT_EQ(GetReadableSize(m_pages.Page(READ_WRITE) + EDGE), page - EDGE);
    EXPECT_EQ(GetReadableSize(m_pages.Page(READ_ONLY)), page);
    EXPECT_EQ(GetReadableSize(m_pages.Page(NO_ACCESS)), 0u);
    EXPECT_EQ(GetReadableSize(nullptr), 0u);
}

TEST_F(CallerMemory, StringLengthStopsAtUnreadableMemory) {
    const size_t page = CTestPages::PageSize();
    // Fill the read-write page with text; the read-only page gets its contents before it is locked.
    ASSERT_TRUE(m_pages.SetAccess(READ_ONLY, PageAccess::readWrite));
    // Filling both pages leaves no stray zero, so a string ends only at a terminator placed below
    // or at the page without access.
    std::memset(m_pages.Page(READ_WRITE), 'x', 2 * page);
    // The unit count includes the terminator, so abc takes 4 units or 8 bytes. Copying bytes also
    // allows the odd address used below.
    const auto put = [](uint8_t* at, const char16_t* text, size_t units) { std::memcpy(at, text, units * 2); };
    put(m_pages.Page(READ_WRITE), u"abc", 4);
    put(m_pages.Page(READ_WRITE) + 2 * EDGE + 1, u"odd", 4);  // not aligned for char16_t
    put(m_pages.PageEnd(READ_WRITE) + EDGE, u"", 1);          // a terminator past the boundary
    ASSERT_TRUE(m_pages.SetAccess(READ_ONLY, PageAccess::readOnly));
    // The text starts 8 bytes before the boundary and its terminator lies 8 bytes after it: 4 + 4
    // = 8 units.
    const size_t crossingUnits = EDGE / 2 + EDGE / 2;  // units before the terminator, both sides

    struct Case {
        const char* what;
        const void* text;
        int length;
    };
    const Case cases[] = {
        {"null", nullptr, -1},
        {"terminated", m_pages.Page(READ_WRITE), 3},
        {"unaligned", m_pages.Page(READ_WRITE) + 2 * EDGE + 1, 3},
        {"across regions", m_pages.PageEnd(READ_WRITE) - EDGE, static_cast<int>(crossingUnits)},
        {"runs into no access", m_pages.PageEnd(READ_ONLY) - EDGE, -1},
        {"starts in no access", m_pages.Page(NO_ACCESS), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(SafeWcslen(static_cast<const char16_t*>(c.text)), c.length) << c.what;
}

}  // namespace
}  // namespace flt::platform
