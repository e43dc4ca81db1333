// Hosts convert on several threads at once: each call must give what it gives alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "export/export_run.h"
#include "support/docx_builder.h"
#include "support/feature_package.h"
#include "support/package_import.h"

namespace flt::test {
namespace {

constexpr int THREADS = 8;
// With six rounds on each of eight threads, 48 conversions are compared with the single one.
constexpr int ROUNDS = 6;

// A failed import leaves the later fields empty and exportCode at 0, so importCode has to be
// looked at first.
struct ROUND_TRIP {
    uint16_t importCode = 0;
    std::vector<uint8_t> block;
    uint16_t exportCode = 0;
    std::string document;  // the exported main part, relationship ids aside
};

// Relationship numbers rise across all exports of the process, by design; the rest must agree.
std::string WithoutRelationshipNumbers(const std::string& part) {
    // Built once on first use, which C++ guards against racing threads; afterwards the pattern is
    // only read. For example, rId12 becomes rId.
    static const std::regex NUMBERED_ID("rId[0-9]+");
    return std::regex_replace(part, NUMBERED_ID, "rId");
}

ROUND_TRIP Convert(const std::vector<uint8_t>& package) {
    ROUND_TRIP result;
    const ImportedPackage imported = ImportFromBlock(package);
    result.importCode = imported.code;
    if (result.importCode != 0) return result;
    result.block = imported.document.Bytes();
    const ExportedPackage exported = ExportToMemory(result.block, nullptr);
    result.exportCode = exported.code;
    if (exported.code == 0) result.document = WithoutRelationshipNumbers(exported.Part("word/document.xml"));
    return result;
}

TEST(ConcurrentCalls, EightThreadsGiveWhatOneGives) {
    const std::vector<uint8_t> package = FeaturePackage();
    const ROUND_TRIP alone = Convert(package);
    ASSERT_EQ(alone.importCode, 0);
    ASSERT_EQ(alone.exportCode, 0);
    // Sized before the first thread starts, so the references to its elements stay valid and each
    // thread appends only to its own list.
    std::vector<std::vector<ROUND_TRIP>> results(THREADS);
    std::vector<std::thread> threads;
    for (auto& mine : results)
        threads.emplace_back([&package, &mine] {
            for (int round = 0; round < ROUNDS; ++round) mine.push_back(Convert(package));
        });
    // Every thread has to finish before the lists are read; the checks then run on the main thread
    // alone.
    for (auto& thread : threads) thread.join();
    for (const auto& mine : results) {
        for (const ROUND_TRIP& result : mine) {
            EXPECT_EQ(result.importCode, 0);
            EXPECT_EQ(result.block, alone.block) << "an import on a busy thread differs";
            EXPECT_EQ(result.exportCode, 0);
            // Compared through EXPECT_TRUE, so a mismatch prints the message and not two whole
            // documents.
            EXPECT_TRUE(result.document == alone.document) << "an export on a busy thread differs";
        }
    }
}

}  // namespace
}  // namespace flt::test
