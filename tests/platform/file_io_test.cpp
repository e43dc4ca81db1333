/*
 * Runs the file functions on a temporary file, where reads, writes and truncation share one file
 * position, and then on NO_FILE, which each of them must refuse.
 */
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/test_files.h"

namespace flt::platform {
namespace {

TEST(FileIo, WritesReadsAndCutsAtThePosition) {
    test::CTempFile file;
    ASSERT_TRUE(file.IsOpen());
    const char text[] = "0123456789";
    uint32_t done = 0;
    ASSERT_TRUE(WriteToFile(file.Handle(), text, 10, done));
    EXPECT_EQ(done, 10u);
    EXPECT_EQ(QueryFilePosition(file.Handle()), 10u);
    EXPECT_EQ(QueryFileSize(file.Handle()), 10u);

    ASSERT_TRUE(file.Seek(4));
    char read[16] = {};
    ASSERT_TRUE(ReadFromFile(file.Handle(), read, 3, done));
    EXPECT_EQ(done, 3u);
    EXPECT_EQ(std::memcmp(read, "456", 3), 0);

    // Asking for more than is left is no error: `done` tells what came.
    ASSERT_TRUE(ReadFromFile(file.Handle(), read, sizeof(read), done));
    // The read before began at 4 and took three bytes, so 7 is the position and just "789" remains
    // of the ten.
    EXPECT_EQ(done, 3u);

    ASSERT_TRUE(file.Seek(6));
    ASSERT_TRUE(TruncateFileAtPosition(file.Handle()));
    // The cut keeps what lies before the position: bytes 0 to 5.
    EXPECT_EQ(QueryFileSize(file.Handle()), 6u);
}

TEST(FileIo, NoFileFailsEveryOperation) {
    char byte = 0;
    // Starts at 1 so that the zero checked below must come from the failed read itself.
    uint32_t done = 1;
    EXPECT_FALSE(ReadFromFile(NO_FILE, &byte, 1, done));
    EXPECT_EQ(done, 0u);
    EXPECT_FALSE(WriteToFile(NO_FILE, &byte, 1, done));
    EXPECT_FALSE(QueryFileSize(NO_FILE).has_value());
    EXPECT_FALSE(QueryFilePosition(NO_FILE).has_value());
    EXPECT_FALSE(TruncateFileAtPosition(NO_FILE));
}

}  // namespace
}  // namespace flt::platform
