// Every package of the shared corpus through Open and the extraction of every entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/package/zip_package.h"
#include "support/corpus.h"

namespace flt {
namespace {

namespace fs = std::filesystem;

// Every entry yields its declared size, or a failure and nothing; the count of entries that
// extracted is returned.
size_t ExtractEvery(const ZipPackage& package, const fs::path& path) {
    size_t extracted = 0;
    for (const Part& part : package.Parts()) {
        std::vector<uint8_t> data = {0xEE};
        const ZipResult result = part.GetData(data);
        if (result == ZIP_OK) {
            EXPECT_EQ(data.size(), part.UncompressedSize()) << path << " " << part.GetName();
            ++extracted;
        } else {
            EXPECT_TRUE(data.empty()) << path << " " << part.GetName();
        }
    }
    return extracted;
}

// Runs `check` on each file of a corpus folder; skips when the folder is not there.
template <class Check>
void ForEachCorpusFile(const char* folder, Check check) {
    const std::vector<fs::path> files = test::CorpusFiles(folder);
    if (files.empty()) GTEST_SKIP() << "no corpus folder " << test::CorpusFolder(folder);
    for (const fs::path& path : files) {
        const std::vector<uint8_t> bytes = test::ReadFileBytes(path);
        ZipPackage package;
        check(path, package.Open(bytes), package);
    }
}

TEST(ZipCorpus, EveryDocumentOpensAndEveryEntryExtracts) {
    ForEachCorpusFile("documents", [](const fs::path& path, bool opened, const ZipPackage& package) {
        ASSERT_TRUE(opened) << path;
        EXPECT_NE(package.FindPart(u"[Content_Types].xml"), nullptr) << path;
        const size_t entries = static_cast<size_t>(std::ranges::distance(package.Parts()));
        EXPECT_EQ(ExtractEvery(package, path), entries) << path;
    });
}

// Damaged, encrypted and hostile packages: opened or refused, each entry extracted or refused,
// never read outside their bytes (the sanitizer build watches that).
TEST(ZipCorpus, BrokenPackagesAreRefusedOrReadSafely) {
    ForEachCorpusFile("broken", [](const fs::path& path, bool opened, const ZipPackage& package) {
        if (opened) {
            ExtractEvery(package, path);
        } else {
            EXPECT_EQ(std::ranges::distance(package.Parts()), 0) << path;
        }
    });
}

}  // namespace
}  // namespace flt
