// The stories of every real document of the shared corpus, read through the body import.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "body_test_support.h"
#include "support/corpus.h"

namespace flt::imp {
namespace {

namespace fs = std::filesystem;

// Every document's main story, headers and footers import, and its section records are written
// to their size and decoded again.
TEST(BodyCorpus, EveryDocumentsStoriesImport) {
    const std::vector<fs::path> files = flt::test::CorpusFiles("documents");
    if (files.empty()) GTEST_SKIP() << "no corpus folder " << flt::test::CorpusFolder("documents");
    for (const fs::path& path : files) {
        test::CBodyHarness harness(flt::test::ReadFileBytes(path));
        EXPECT_EQ(harness.Run(), err::ERR_NONE) << path;
        EXPECT_FALSE(harness.Sections().empty()) << path;
    }
}

// Damaged packages fail with a code or import; the sanitizer build watches that nothing is read
// outside their bytes.
TEST(BodyCorpus, BrokenDocumentsFailCleanly) {
    const std::vector<fs::path> files = flt::test::CorpusFiles("broken");
    if (files.empty()) GTEST_SKIP() << "no corpus folder " << flt::test::CorpusFolder("broken");
    for (const fs::path& path : files) {
        const std::vector<uint8_t> bytes = flt::test::ReadFileBytes(path);
        ZipPackage probe;
        if (!probe.Open(bytes)) continue;
        test::CBodyHarness harness(bytes);
        const int32_t code = harness.Run();
        EXPECT_TRUE(code == err::ERR_NONE || code == err::ERR_BAD_PARAMETER || code == err::ERR_BAD_HOST_DATA ||
                    code == err::ERR_READ || code == err::ERR_GENERIC)
            << path << " " << code;
    }
}

}  // namespace
}  // namespace flt::imp
