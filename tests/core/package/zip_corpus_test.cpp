// Every package of the shared corpus through Open and the extraction of every entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/package/zip_package.h"

namespace flt {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
    const fs::path dir = fs::path(QV_DOX_SHARED_DIR) / "corpus" / folder;
    if (!fs::is_directory(dir)) GTEST_SKIP() << "no corpus folder " << dir;
    size_t files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        const std::vector<uint8_t> bytes = ReadFile(entry.path());
        ZipPackage package;
        check(entry.path(), package.Open(bytes), package);
        ++files;
    }
    EXPECT_GT(files, 0u) << dir;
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
