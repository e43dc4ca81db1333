// Every allocation of one conversion fails in turn: the call then answers with a code and hands
// nothing out, or passes the failure over where the filter may, and in every case it leaks
// nothing and does not crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "allocation_gate.h"
#include "core/frame/library_lifetime.h"
#include "library/entry_points.h"
#include "package_parts.h"
#include "platform/global_memory.h"
#include "support/feature_package.h"

namespace flt::test {
namespace {

struct CALL_OUTCOME {
    uint16_t code = 0;
    GATE_RESULT gate;
    std::vector<uint8_t> result;  // what a call that answered 0 handed out
};

void FreeIfSet(QV_HGLOBAL block) {
    if (block != nullptr) platform::FreeGlobal(block);
}

// The block's bytes, taken while the gate is open: a copy made then would count as an allocation.
void CopyOut(QV_HGLOBAL block, uint8_t* into, size_t room, size_t& size) {
    size = 0;
    if (block == nullptr) return;
    size = platform::GetGlobalSize(block);
    if (size > room) return;
    const void* bytes = platform::LockGlobalHandle(block);
    if (bytes != nullptr) std::memcpy(into, bytes, size);
    platform::UnlockGlobalHandle(block);
}

// Room for what one conversion of the feature package hands out, reserved before the gate opens.
constexpr size_t RESULT_ROOM = size_t{4} << 20;

CALL_OUTCOME WithResult(uint16_t code, const GATE_RESULT& gate, std::vector<uint8_t>& room, size_t size) {
    CALL_OUTCOME outcome{code, gate, {}};
    if (code == 0 && size <= room.size())
        outcome.result.assign(room.begin(), room.begin() + static_cast<ptrdiff_t>(size));
    return outcome;
}

// One import with the gate armed at `failAt`; what it hands out is freed before the gate closes.
CALL_OUTCOME ImportFailingAt(const std::vector<uint8_t>& package, uint64_t failAt) {
    std::vector<uint8_t> room(RESULT_ROOM);
    size_t size = 0;
    FH_HOST_SETTINGS settings = FeatureSettings(package);
    uintptr_t cell = QV_HOST_FORMAT_VERSION;
    ArmAllocationGate(failAt);
    const uint16_t code = imp::RunImport(nullptr, QV_NO_FILE, package.data(), &cell, &settings, 0);
    // Before the import has taken the version from the cell, a failure leaves the cell as it was.
    if (code != 0) {
        EXPECT_TRUE(cell == 0 || cell == QV_HOST_FORMAT_VERSION)
            << "allocation " << failAt << ": a failed import handed a block over";
    } else {
        CopyOut(reinterpret_cast<QV_HGLOBAL>(cell), room.data(), room.size(), size);
        FreeIfSet(reinterpret_cast<QV_HGLOBAL>(cell));
    }
    FreeIfSet(settings.title);
    FreeIfSet(settings.properties);
    const GATE_RESULT gate = DisarmAllocationGate();
    return WithResult(code, gate, room, size);
}

CALL_OUTCOME ExportFailingAt(QV_HGLOBAL document, uint64_t failAt) {
    std::vector<uint8_t> room(RESULT_ROOM);
    size_t copied = 0;
    FH_HOST_SETTINGS settings{};
    settings.options = FeatureSettings({}).options;
    QV_HGLOBAL package = nullptr;
    uint32_t size = 0;
    ArmAllocationGate(failAt);
    const uint16_t code = exp::RunExport(document, QV_NO_FILE, &package, &settings, &size);
    if (code != 0) {
        EXPECT_EQ(package, nullptr) << "allocation " << failAt << ": a failed export handed a package over";
    }
    CopyOut(package, room.data(), room.size(), copied);
    FreeIfSet(package);
    const GATE_RESULT gate = DisarmAllocationGate();
    return WithResult(code, gate, room, copied);
}

struct FAILURE_COUNTS {
    uint64_t failed = 0;     // allocations failed in turn
    uint64_t refused = 0;    // of them, the call answered with a code
    uint64_t unchanged = 0;  // the call answered 0 with the result of an untroubled call
};

// Empty when two results are the same; otherwise what differs.
using ResultDifference = std::string (*)(std::span<const uint8_t> expected, std::span<const uint8_t> actual);

std::string DifferenceInBytes(std::span<const uint8_t> expected, std::span<const uint8_t> actual) {
    if (std::ranges::equal(expected, actual)) return {};
    return "the result differs in its bytes (" + std::to_string(actual.size()) + " against " +
           std::to_string(expected.size()) + ")";
}

// Runs `call` failing each allocation in turn, until a run makes fewer allocations than the one
// chosen. A call that answers 0 must hand out what an untroubled call does: a failure it passes
// over may cost time, never content. Two untroubled calls must agree first; the first of them
// also warms caches up.
template <typename Call>
FAILURE_COUNTS FailEachAllocation(const char* what, ResultDifference difference, Call call) {
    const CALL_OUTCOME warm = call(0);
    EXPECT_EQ(warm.code, 0) << what << " fails even with every allocation granted";
    EXPECT_FALSE(warm.result.empty()) << what << " handed nothing out";
    const CALL_OUTCOME again = call(0);
    EXPECT_EQ(difference(warm.result, again.result), "") << what << ": two untroubled calls disagree";
    FAILURE_COUNTS counts;
    for (uint64_t n = 1; !::testing::Test::HasFailure(); ++n) {  // one report is enough to act on
        const CALL_OUTCOME outcome = call(n);
        EXPECT_EQ(outcome.gate.alive, 0u) << what << ": allocation " << n << " failed, " << outcome.gate.alive
                                          << " blocks leaked (code " << outcome.code << ")";
        if (!outcome.gate.failed) break;
        ++counts.failed;
        if (outcome.code != 0) {
            ++counts.refused;
            continue;
        }
        const std::string changed = difference(warm.result, outcome.result);
        EXPECT_EQ(changed, "") << what << ": allocation " << n << " failed and the call answered 0 with another result";
        if (changed.empty()) ++counts.unchanged;
    }
    return counts;
}

void Report(const char* what, const FAILURE_COUNTS& counts) {
    std::printf(
        "%s: %llu allocations failed in turn: %llu refused with a code, %llu answered 0 with the untroubled "
        "result\n",
        what, static_cast<unsigned long long>(counts.failed), static_cast<unsigned long long>(counts.refused),
        static_cast<unsigned long long>(counts.unchanged));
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
    std::free(second);  // null unless the gate let it through
}

TEST_F(FailingAllocations, ImportFailsCleanlyAtEveryAllocation) {
    const std::vector<uint8_t> package = FeaturePackage();
    const FAILURE_COUNTS counts =
        FailEachAllocation("import", DifferenceInBytes, [&](uint64_t n) { return ImportFailingAt(package, n); });
    EXPECT_GT(counts.failed, 100u) << "the document made suspiciously few allocations";
    Report("import", counts);
}

TEST_F(FailingAllocations, ExportFailsCleanlyAtEveryAllocation) {
    const std::vector<uint8_t> package = FeaturePackage();
    FH_HOST_SETTINGS settings = FeatureSettings(package);
    uintptr_t cell = QV_HOST_FORMAT_VERSION;
    ASSERT_EQ(imp::RunImport(nullptr, QV_NO_FILE, package.data(), &cell, &settings, 0), 0);
    FreeIfSet(settings.title);
    FreeIfSet(settings.properties);
    auto document = reinterpret_cast<QV_HGLOBAL>(cell);
    const FAILURE_COUNTS counts =
        FailEachAllocation("export", DifferenceBetween, [&](uint64_t n) { return ExportFailingAt(document, n); });
    FreeIfSet(document);
    EXPECT_GT(counts.failed, 100u) << "the export made suspiciously few allocations";
    Report("export", counts);
}

}  // namespace
}  // namespace flt::test
