// Every allocation of one conversion fails in turn: the call then answers with a code and hands
// nothing out, or passes the failure over where the filter may, and in every case it leaks
// nothing and does not crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "allocation_gate.h"
#include "core/frame/library_lifetime.h"
#include "library/entry_points.h"
#include "platform/global_memory.h"
#include "support/feature_package.h"

namespace flt::test {
namespace {

struct CALL_OUTCOME {
    uint16_t code = 0;
    GATE_RESULT gate;
};

void FreeIfSet(QV_HGLOBAL block) {
    if (block != nullptr) platform::FreeGlobal(block);
}

// One import with the gate armed at `failAt`; what it hands out is freed before the gate closes.
CALL_OUTCOME ImportFailingAt(const std::vector<uint8_t>& package, uint64_t failAt) {
    FH_HOST_SETTINGS settings{};
    settings.options = QV_OPT_TITLE_BLOCK | QV_OPT_PROPERTY_BLOCK | QV_OPT_BOOKMARK_RANGES;
    settings.memory_length = static_cast<uint32_t>(package.size());
    uintptr_t cell = QV_HOST_FORMAT_VERSION;
    ArmAllocationGate(failAt);
    const uint16_t code = imp::RunImport(nullptr, QV_NO_FILE, package.data(), &cell, &settings, 0);
    // Before the import has taken the version from the cell, a failure leaves the cell as it was.
    if (code != 0) {
        EXPECT_TRUE(cell == 0 || cell == QV_HOST_FORMAT_VERSION)
            << "allocation " << failAt << ": a failed import handed a block over";
    } else {
        FreeIfSet(reinterpret_cast<QV_HGLOBAL>(cell));
    }
    FreeIfSet(settings.title);
    FreeIfSet(settings.properties);
    return {code, DisarmAllocationGate()};
}

CALL_OUTCOME ExportFailingAt(QV_HGLOBAL document, uint64_t failAt) {
    FH_HOST_SETTINGS settings{};
    QV_HGLOBAL package = nullptr;
    uint32_t size = 0;
    ArmAllocationGate(failAt);
    const uint16_t code = exp::RunExport(document, QV_NO_FILE, &package, &settings, &size);
    if (code != 0) {
        EXPECT_EQ(package, nullptr) << "allocation " << failAt << ": a failed export handed a package over";
    }
    FreeIfSet(package);
    return {code, DisarmAllocationGate()};
}

// Runs `call` failing each allocation in turn, until a run makes fewer allocations than the one
// chosen; answers how many were failed. The first, unarmed-in-effect run warms caches up.
template <typename Call>
uint64_t FailEachAllocation(const char* what, Call call) {
    const CALL_OUTCOME warm = call(0);
    EXPECT_EQ(warm.code, 0) << what << " fails even with every allocation granted";
    uint64_t failed = 0;
    for (uint64_t n = 1;; ++n) {
        const CALL_OUTCOME outcome = call(n);
        EXPECT_EQ(outcome.gate.alive, 0u) << what << ": allocation " << n << " failed, " << outcome.gate.alive
                                          << " blocks leaked (code " << outcome.code << ")";
        if (!outcome.gate.failed) break;
        ++failed;
        if (::testing::Test::HasFailure()) break;  // one report is enough to act on
    }
    return failed;
}

class FailingAllocations : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(OnProcessAttach()); }
};

// The gate itself: it fails the chosen allocation, and a block kept past the close counts as alive.
TEST_F(FailingAllocations, GateFailsTheChosenAllocationAndSeesWhatIsKept) {
    ArmAllocationGate(2);
    void* first = std::malloc(8);
    void* second = std::malloc(8);
    auto* third = new int(3);
    std::free(first);
    const GATE_RESULT result = DisarmAllocationGate();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.allocations, 3u);
    EXPECT_EQ(result.alive, 1u);
    delete third;
}

TEST_F(FailingAllocations, ImportFailsCleanlyAtEveryAllocation) {
    const std::vector<uint8_t> package = FeaturePackage();
    const uint64_t failed = FailEachAllocation("import", [&](uint64_t n) { return ImportFailingAt(package, n); });
    EXPECT_GT(failed, 100u) << "the document made suspiciously few allocations";
    std::printf("import: %llu allocations failed in turn\n", static_cast<unsigned long long>(failed));
}

TEST_F(FailingAllocations, ExportFailsCleanlyAtEveryAllocation) {
    const std::vector<uint8_t> package = FeaturePackage();
    FH_HOST_SETTINGS settings{};
    settings.memory_length = static_cast<uint32_t>(package.size());
    uintptr_t cell = QV_HOST_FORMAT_VERSION;
    ASSERT_EQ(imp::RunImport(nullptr, QV_NO_FILE, package.data(), &cell, &settings, 0), 0);
    auto document = reinterpret_cast<QV_HGLOBAL>(cell);
    const uint64_t failed = FailEachAllocation("export", [&](uint64_t n) { return ExportFailingAt(document, n); });
    FreeIfSet(document);
    EXPECT_GT(failed, 100u) << "the export made suspiciously few allocations";
    std::printf("export: %llu allocations failed in turn\n", static_cast<unsigned long long>(failed));
}

}  // namespace
}  // namespace flt::test
