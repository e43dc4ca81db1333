// Files that fail the way only a real system makes them fail: a full disk, a file that cannot
// grow any more and a file that holds less than its size says. The export reports the short write with
// ERR_WRITE and the import the short read with ERR_READ.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/test_files.h"
#include "qv_dox/filter.h"
#include "support/host_block_builder.h"

namespace flt::test {
namespace {

// Far smaller than any package, so that the first write of the package is cut short.
constexpr rlim_t FILE_SIZE_LIMIT = 64;

// A full disk as one process sees it: the file may not grow past a limit. Run in a child of its
// own, since the limit holds for the whole process.
[[noreturn]] void ExportIntoAFileThatCannotGrow(QV_FILE file, QV_HGLOBAL document) {
    std::signal(SIGXFSZ, SIG_IGN);  // the write then fails instead of ending the process
    const rlimit limit = {FILE_SIZE_LIMIT, FILE_SIZE_LIMIT};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(EXIT_FAILURE);
    uint32_t size = 0;
    std::_Exit(QV_Export(document, file, nullptr, nullptr, &size));
}

TEST(CallerFilesDeathTest, ExportIntoAFullFileGivesWriteError) {
    const CTestGlobal document(
        CHostDocumentBuilder().Block(CHostBlockBuilder::Paragraphs(u"No room").Build()).Build().bytes);
    const CTempFile file;
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EXIT(ExportIntoAFileThatCannotGrow(file.Handle(), document.Handle()),
                ::testing::ExitedWithCode(QV_ERR_WRITE), "");
}

// The device that is always full takes no package.
TEST(CallerFiles, ExportIntoTheFullDeviceGivesWriteError) {
    const CTestGlobal document(
        CHostDocumentBuilder().Block(CHostBlockBuilder::Paragraphs(u"Nowhere").Build()).Build().bytes);
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    EXPECT_EQ(QV_Export(document.Handle(), full, nullptr, nullptr, nullptr), QV_ERR_WRITE);
    ::close(full);
}

// The kernel's attribute files state a page as their size and hold a few bytes: a file shorter
// than stated, which the import must refuse as a short read rather than read past.
TEST(CallerFiles, ImportFromAFileShorterThanItsSizeGivesReadError) {
    const int file = ::open("/sys/devices/system/cpu/online", O_RDONLY);
    if (file < 0) GTEST_SKIP() << "no attribute file to read";
    struct stat status = {};
    ASSERT_EQ(fstat(file, &status), 0);
    char content[64] = {};
    const ssize_t held = ::pread(file, content, sizeof content, 0);
    if (held < 0 || held >= status.st_size) {
        ::close(file);
        GTEST_SKIP() << "the file holds what its size says";
    }
    uintptr_t cell = QV_HOST_FORMAT_VERSION;
    EXPECT_EQ(QV_Import(nullptr, file, nullptr, &cell, nullptr, 0), QV_ERR_READ);
    EXPECT_EQ(cell, 0u);
    ::close(file);
}

}  // namespace
}  // namespace flt::test
