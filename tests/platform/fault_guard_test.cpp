/*
 * Exercises RunFaultGuarded in two settings: in the test process, where a null write must end just
 * the region it happens in, and, outside Windows, in forked children that act as a host with its
 * own SIGSEGV action. A child detaches the library, installs the host's action, attaches again and
 * plays one scenario. It reports by exit code or by dying from the signal, and the parent compares
 * that with a table. Signal actions belong to the whole process, so this order decides whose
 * handler sees a fault first.
 */
#include "platform/fault_guard.h"

#include <gtest/gtest.h>

#include "core/frame/library_lifetime.h"
#include "platform/test_faults.h"

#if !defined(_WIN32)
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace flt::platform {
namespace {

class FaultGuard : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so no test writes through null without
        // a guard to catch it.
        if (!FAULT_GUARD_BUILT) GTEST_SKIP() << "the fault guard is not built";
    }
};

TEST_F(FaultGuard, AFaultEndsOnlyItsOwnRegion) {
    bool innerFaulted = false;
    bool outerFinished = false;
    auto outer = [&]() noexcept {
        auto inner = []() noexcept { test::WriteThroughNull(); };
        // RunFaultGuarded returns false when its region faulted, hence the negation. The next line
        // runs only if control came back into the outer region.
        innerFaulted = !RunFaultGuarded(inner);
        outerFinished = true;
    };
    EXPECT_TRUE(RunFaultGuarded(outer));
    EXPECT_TRUE(innerFaulted);
    EXPECT_TRUE(outerFinished);

    int runs = 0;
    auto clean = [&]() noexcept { ++runs; };
    EXPECT_TRUE(RunFaultGuarded(clean));  // the guard is whole again
    EXPECT_EQ(runs, 1);
}

#if !defined(_WIN32)

// A child process plays a host with its own handler, so that the faults it takes on purpose
// leave the test program alone.
enum ChildExit : int {
    // All codes are nonzero and distinct, so a child that ends with the usual 0 matches no case.
    HOST_HANDLER_RAN = 40,
    GUARD_MISSED_FAULT = 41,
    FAULT_NOT_RAISED = 42,
    HOST_HANDLER_NOT_BACK = 43,
    UNLOADED_CLEANLY = 44,
};

enum class HostAction { siginfoHandler, plainHandler, systemDefault };

// _exit may be called in a signal handler and skips the exit work inherited from the test program.
// Returning instead would run the faulting instruction again.
void OnHostFault(int, siginfo_t*, void*) { _exit(HOST_HANDLER_RAN); }
void OnHostFaultPlain(int) { _exit(HOST_HANDLER_RAN); }

void InstallHostAction(HostAction kind) {
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    // sa_handler and sa_sigaction may share storage, so just the one that the SA_SIGINFO flag
    // selects is set.
    if (kind == HostAction::siginfoHandler) {
        action.sa_flags = SA_SIGINFO;
        action.sa_sigaction = OnHostFault;
    } else {
        action.sa_handler = kind == HostAction::plainHandler ? OnHostFaultPlain : SIG_DFL;
    }
    sigaction(SIGSEGV, &action, nullptr);
}

enum class Scenario {
    faultAfterGuardedFault,   // a guarded fault, then one outside any call
    signalSentInsideRegion,   // a SIGSEGV sent, not raised by a fault, inside a region
    unloadRestoresHost,       // after unload the host's own handler is installed again
    unloadKeepsNewerHandler,  // a handler the host installed after the load survives the unload
};

// True for the siginfo handler alone. The flag is tested first because sa_sigaction has no meaning
// without it; the plain handler and the default action both give false.
bool HostHandlerInstalled() {
    struct sigaction current = {};
    sigaction(SIGSEGV, nullptr, &current);
    return (current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == OnHostFault;
}

[[noreturn]] void RunChild(HostAction host, Scenario scenario) {
    // Some cases must die by SIGSEGV; a core limit of zero keeps them from leaving core files
    // behind.
    const struct rlimit noCoreFile = {0, 0};
    setrlimit(RLIMIT_CORE, &noCoreFile);
    flt::OnProcessDetach();  // undo the test program's load, so that the host's handler comes first
    InstallHostAction(host);
    if (!flt::OnProcessAttach()) _exit(GUARD_MISSED_FAULT);
    switch (scenario) {
    case Scenario::faultAfterGuardedFault: {
        auto fault = []() noexcept { test::WriteThroughNull(); };
        if (RunFaultGuarded(fault)) _exit(GUARD_MISSED_FAULT);
        // This write is outside any region, so the host's action must get it: a handler exits with
        // 40, the default action kills the child. Reaching the end of the function instead gives
        // FAULT_NOT_RAISED.
        test::WriteThroughNull();
        break;
    }
    case Scenario::signalSentInsideRegion: {
        // raise delivers the signal before it returns. Though a region is active, no instruction
        // faulted, so the signal must go to the host and not just end the region.
        auto send = []() noexcept { raise(SIGSEGV); };
        RunFaultGuarded(send);
        break;
    }
    case Scenario::unloadRestoresHost:
        flt::OnProcessDetach();
        _exit(HostHandlerInstalled() ? UNLOADED_CLEANLY : HOST_HANDLER_NOT_BACK);
    case Scenario::unloadKeepsNewerHandler:
        InstallHostAction(HostAction::plainHandler);
        flt::OnProcessDetach();
        // The newer handler is the plain one, so finding the siginfo handler here means that the
        // unload put the older action back over it.
        _exit(HostHandlerInstalled() ? HOST_HANDLER_NOT_BACK : UNLOADED_CLEANLY);
    }
    _exit(FAULT_NOT_RAISED);
}

TEST_F(FaultGuard, TheHostKeepsItsHandlersOutsideOurCalls) {
    struct Case {
        const char* what;
        HostAction host;
        Scenario scenario;
        int exitCode;  // -1: the child must end by SIGSEGV
    };
    const Case cases[] = {
        {"host handler after a call", HostAction::siginfoHandler, Scenario::faultAfterGuardedFault, HOST_HANDLER_RAN},
        {"plain host handler", HostAction::plainHandler, Scenario::faultAfterGuardedFault, HOST_HANDLER_RAN},
        {"no host handler", HostAction::systemDefault, Scenario::faultAfterGuardedFault, -1},
        {"sent signal is the host's", HostAction::siginfoHandler, Scenario::signalSentInsideRegion, HOST_HANDLER_RAN},
        {"sent signal, no host handler", HostAction::systemDefault, Scenario::signalSentInsideRegion, -1},
        {"unload restores", HostAction::siginfoHandler, Scenario::unloadRestoresHost, UNLOADED_CLEANLY},
        {"unload keeps a newer handler", HostAction::siginfoHandler, Scenario::unloadKeepsNewerHandler,
         UNLOADED_CLEANLY},
    };
    for (const Case& c : cases) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // RunChild never returns, so the child cannot go on with the loop and fork children of its
        // own.
        if (child == 0) RunChild(c.host, c.scenario);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (c.exitCode < 0) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << c.what << ": status " << status;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.exitCode) << c.what << ": status " << status;
        }
    }
}

#endif

}  // namespace
}  // namespace flt::platform
