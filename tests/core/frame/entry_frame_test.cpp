/*
 * Runs small filter objects through RunFilterEntry and checks that errors, foreign exceptions,
 * hardware faults and a missing heap come back as a 16-bit result. The entry builds the object
 * from the arguments it is given and calls Run. Since the object is out of reach once the entry
 * returns, it reports through pointers to the test's own variables, such as the destruction count.
 */
#include "core/frame/entry_frame.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "core/error.h"
#include "platform/test_faults.h"

namespace flt {
namespace {

enum class Stage { construction, run };

// A filter object that does `act` at the chosen stage and counts its destructions.
class CScriptedFilter {
public:
    CScriptedFilter(Stage stage, void (*act)(), int* destroyed) : m_stage(stage), m_act(act), m_destroyed(destroyed) {
        // When this throws, the object was never fully constructed, so its destructor does not run
        // and the count stays 0.
        if (m_stage == Stage::construction) m_act();
    }
    ~CScriptedFilter() { ++*m_destroyed; }
    // A copy would count a destruction of its own and spoil the check for exactly one.
    CScriptedFilter(const CScriptedFilter&) = delete;
    CScriptedFilter& operator=(const CScriptedFilter&) = delete;

    void Run() {
        if (m_stage == Stage::run) m_act();
    }

private:
    Stage m_stage;
    void (*m_act)();
    int* m_destroyed;
};

struct Case {
    const char* what;
    Stage stage;
    void (*act)();
    uint16_t result;
    int destroyed;  // 0 when the constructor failed
};

// Cut to 16 bits this would become 70000 - 65536 = 4464, a code nobody raised; the entry must give
// ERR_GENERIC instead.
constexpr int32_t OUT_OF_RANGE_CODE = 70000;

void RunCases(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        int destroyed = 0;
        EXPECT_EQ(RunFilterEntry<CScriptedFilter>(c->stage, c->act, &destroyed), c->result) << c->what;
        if (c->destroyed >= 0) {
            EXPECT_EQ(destroyed, c->destroyed) << c->what;
        }
    }
}

TEST(EntryFrame, OutcomesBecomeResultCodes) {
    const Case cases[] = {
        {"success", Stage::run, [] {}, err::ERR_NONE, 1},
        {"a filter error", Stage::run, [] { err::ThrowError(err::ERR_READ); }, err::ERR_READ, 1},
        {"no memory", Stage::run, [] { throw std::bad_alloc(); }, err::ERR_OUT_OF_MEMORY, 1},
        {"a standard exception", Stage::run, [] { throw std::runtime_error("x"); }, err::ERR_GENERIC, 1},
        {"something else", Stage::run, [] { throw 7; }, err::ERR_GENERIC, 1},
        {"a code beyond 16 bits", Stage::run, [] { err::ThrowError(OUT_OF_RANGE_CODE); }, err::ERR_GENERIC, 1},
        {"a failing constructor", Stage::construction, [] { err::ThrowError(err::ERR_BAD_PARAMETER); },
         err::ERR_BAD_PARAMETER, 0},
    };
    RunCases(std::begin(cases), std::end(cases));
}

// Abandoned frames are not unwound, so the filter object is not destroyed (-1: not checked).
TEST(EntryFrame, AHardwareFaultIsCodeNineAndTheProcessGoesOn) {
    if (!platform::FAULT_GUARD_BUILT) GTEST_SKIP() << "the fault guard is not built";
    const Case cases[] = {
        {"a null pointer written", Stage::run, test::WriteThroughNull, err::ERR_GENERIC, -1},
        {"a division by zero", Stage::run, test::DivideByZero, err::ERR_GENERIC, -1},
        {"a fault in the constructor", Stage::construction, test::WriteThroughNull, err::ERR_GENERIC, -1},
    };
    RunCases(std::begin(cases), std::end(cases));
    // An ordinary run after the faults shows that the entry still works. The unary plus turns the
    // lambda into the plain function pointer that the constructor takes.
    int destroyed = 0;
    EXPECT_EQ(RunFilterEntry<CScriptedFilter>(Stage::run, +[] {}, &destroyed), err::ERR_NONE);
}

#if !defined(_WIN32)
TEST(EntryFrame, AStackOverflowIsCodeNine) {
    if (!platform::FAULT_GUARD_BUILT) GTEST_SKIP() << "the fault guard is not built";
    // Starts as success, so the test also fails if the call never stores a result.
    uint16_t result = err::ERR_NONE;
    int destroyed = 0;
    auto call = [&] { result = RunFilterEntry<CScriptedFilter>(Stage::run, test::OverflowStack, &destroyed); };
    ASSERT_TRUE(test::RunOnSmallStack(call));
    EXPECT_EQ(result, err::ERR_GENERIC);
}
#endif

struct CArgumentsFilter {
    // The digits show the order: 1 and 2 give 12, and swapped they would give 21.
    CArgumentsFilter(int first, int second, int* out) : m_out(out), m_value(first * 10 + second) {}
    void Run() { *m_out = m_value; }
    int* m_out;
    int m_value;
};

TEST(EntryFrame, TheFilterGetsTheArgumentsInOrder) {
    int out = 0;
    EXPECT_EQ(RunFilterEntry<CArgumentsFilter>(1, 2, &out), err::ERR_NONE);
    EXPECT_EQ(out, 12);
}

TEST(EntryFrame, NoHeapIsCodeNineAndNothingIsMade) {
    DestroyAllocHeap();
    int destroyed = 0;
    const uint16_t result = RunFilterEntry<CScriptedFilter>(Stage::run, +[] {}, &destroyed);
    // The heap is brought back before the results are checked, so that later tests in the process
    // have one again.
    ASSERT_TRUE(GetAllocHeap(INITIAL_HEAP_BYTES));
    EXPECT_EQ(result, err::ERR_GENERIC);
    EXPECT_EQ(destroyed, 0);
}

}  // namespace
}  // namespace flt
