/*
 * Checks ReadFileChecked and WriteFileChecked on a temporary file that holds "abc". A failure
 * returns false when the caller passes ERR_NONE, and otherwise throws a CError with the caller's
 * code. The fixture writes the file anew for each test.
 */
#include "core/frame/file_access.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/error.h"
#include "platform/test_files.h"

namespace flt {
namespace {

// The call's own result is dropped, as only a thrown code matters here. A plain function pointer
// allows no captures, so the file is handed over as an argument.
int32_t CodeRaisedBy(bool (*call)(const test::CTempFile&), const test::CTempFile& file) {
    try {
        call(file);
    } catch (const err::CError& error) {
        return error.Code();
    }
    return err::ERR_NONE;
}

class FileAccess : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_file.IsOpen());
        ASSERT_TRUE(WriteFileChecked(m_file.Handle(), "abc", 3, err::ERR_WRITE));
        // Writing left the position behind "abc"; without the rewind the reads would start at the
        // end.
        ASSERT_TRUE(m_file.Seek(0));
    }
    test::CTempFile m_file;
};

TEST_F(FileAccess, ReadsExactlyTheCount) {
    char buffer[8] = {};
    uint32_t got = 0;
    EXPECT_TRUE(ReadFileChecked(m_file.Handle(), buffer, 3, err::ERR_READ, &got));
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(std::memcmp(buffer, "abc", 3), 0);
    // At the end of the file: a failure, or the caller's code.
    EXPECT_FALSE(ReadFileChecked(m_file.Handle(), buffer, 10, err::ERR_NONE, &got));
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(CodeRaisedBy([](const test::CTempFile& f) {
                  char more[10];
                  return ReadFileChecked(f.Handle(), more, 10, err::ERR_READ);
              }, m_file),
              err::ERR_READ);
}

TEST_F(FileAccess, AShortReadFailsButTellsWhatCame) {
    char buffer[8] = {};
    uint32_t got = 0;
    EXPECT_FALSE(ReadFileChecked(m_file.Handle(), buffer, 5, err::ERR_NONE, &got));
    EXPECT_EQ(got, 3u);
}

TEST_F(FileAccess, NothingToTransferSucceedsWithoutAFile) {
    // Starts at 1 so that the 0 checked below must have been stored by the call.
    uint32_t got = 1;
    EXPECT_TRUE(ReadFileChecked(platform::NO_FILE, nullptr, 0, err::ERR_READ, &got));
    EXPECT_EQ(got, 0u);
    EXPECT_TRUE(WriteFileChecked(platform::NO_FILE, nullptr, 0, err::ERR_WRITE));
}

TEST_F(FileAccess, NoFileOrNoBufferFails) {
    char buffer[4] = {};
    // One byte is enough to make the handle and the buffer matter, unlike a count of zero.
    EXPECT_FALSE(ReadFileChecked(platform::NO_FILE, buffer, 1, err::ERR_NONE));
    EXPECT_FALSE(ReadFileChecked(m_file.Handle(), nullptr, 1, err::ERR_NONE));
    EXPECT_FALSE(WriteFileChecked(m_file.Handle(), nullptr, 1, err::ERR_NONE));
    EXPECT_EQ(CodeRaisedBy([](const test::CTempFile&) { return WriteFileChecked(platform::NO_FILE, "x", 1, err::ERR_WRITE); },
                           m_file),
              err::ERR_WRITE);
}

}  // namespace
}  // namespace flt
