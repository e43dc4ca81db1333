// The fault guard on POSIX systems: signal handlers installed at load and chained to the host's.
//
// A fault signal raised by the system on a thread that is inside a guarded region jumps back to
// the region's start. Every other signal, and every fault outside a region, goes on to the
// handler that the host had installed, or to the system's own action.
#include "platform/fault_guard.h"

#if defined(QV_DOX_FAULT_GUARD)

#include <csetjmp>
#include <csignal>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <iterator>

namespace flt::platform {

namespace {

constexpr int GUARDED_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr size_t GUARDED_SIGNAL_COUNT = std::size(GUARDED_SIGNALS);

// Room for the handler after a stack overflow, when the thread's own stack is used up.
constexpr size_t ALTERNATE_STACK_BYTES = size_t{64} * 1024;

struct GuardRegion {
    sigjmp_buf resume{};
    GuardRegion* outer = nullptr;
};

// The innermost open region of this thread. Static TLS, so the handler reads it without the
// allocation that a lazily made TLS block could need.
[[gnu::tls_model("initial-exec")]] thread_local GuardRegion* t_region = nullptr;

std::atomic<bool> g_installed = false;
struct sigaction g_hostActions[GUARDED_SIGNAL_COUNT];

size_t IndexOfSignal(int signal) noexcept {
    size_t index = 0;
    while (index + 1 < GUARDED_SIGNAL_COUNT && GUARDED_SIGNALS[index] != signal) ++index;
    return index;
}

// Positive codes mark signals that the system raised for the faulting instruction; kill() and
// raise() give codes of zero or below.
bool RaisedBySystem(const siginfo_t* info) noexcept { return info != nullptr && info->si_code > 0; }

// Does what would have happened had the guard never been installed.
void PassToHost(int signal, siginfo_t* info, void* context) noexcept {
    const struct sigaction& host = g_hostActions[IndexOfSignal(signal)];
    if ((host.sa_flags & SA_SIGINFO) != 0) {
        host.sa_sigaction(signal, info, context);
        return;
    }
    if (host.sa_handler == SIG_IGN && !RaisedBySystem(info)) return;
    if (host.sa_handler == SIG_DFL || host.sa_handler == SIG_IGN) {
        struct sigaction system = {};
        system.sa_handler = SIG_DFL;
        sigemptyset(&system.sa_mask);
        sigaction(signal, &system, nullptr);
        // A fault recurs when this handler returns; a sent signal is sent again.
        if (!RaisedBySystem(info)) raise(signal);
        return;
    }
    host.sa_handler(signal);
}

void OnFaultSignal(int signal, siginfo_t* info, void* context) {
    GuardRegion* region = t_region;
    if (region != nullptr && RaisedBySystem(info)) siglongjmp(region->resume, 1);
    PassToHost(signal, info, context);
}

bool IsOurs(const struct sigaction& action) noexcept {
    return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == OnFaultSignal;
}

// Gives the thread an alternate signal stack for the region unless it has one of its own.
class CAlternateStackScope {
public:
    CAlternateStackScope() noexcept {
        stack_t current = {};
        if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
        m_memory = std::malloc(ALTERNATE_STACK_BYTES);
        if (m_memory == nullptr) return;
        stack_t ours = {};
        ours.ss_sp = m_memory;
        ours.ss_size = ALTERNATE_STACK_BYTES;
        if (sigaltstack(&ours, nullptr) != 0) {
            std::free(m_memory);
            m_memory = nullptr;
        }
    }

    ~CAlternateStackScope() {
        if (m_memory == nullptr) return;
        stack_t off = {};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        std::free(m_memory);
    }

    CAlternateStackScope(const CAlternateStackScope&) = delete;
    CAlternateStackScope& operator=(const CAlternateStackScope&) = delete;

private:
    void* m_memory = nullptr;
};

// Kept apart so that nothing of RunGuarded's own frame changes between the jump's start and end.
[[gnu::noinline]] bool RunInRegion(GuardRegion& region, GuardedBody body, void* context) noexcept {
    if (sigsetjmp(region.resume, 1) != 0) return false;
    body(context);
    return true;
}

}  // namespace

void InstallFaultGuard() noexcept {
    if (g_installed.exchange(true)) return;
    struct sigaction guard = {};
    guard.sa_sigaction = OnFaultSignal;
    guard.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&guard.sa_mask);
    for (size_t i = 0; i < GUARDED_SIGNAL_COUNT; ++i) {
        g_hostActions[i] = {};
        g_hostActions[i].sa_handler = SIG_DFL;
        sigaction(GUARDED_SIGNALS[i], &guard, &g_hostActions[i]);
    }
}

void RemoveFaultGuard() noexcept {
    if (!g_installed.exchange(false)) return;
    for (size_t i = 0; i < GUARDED_SIGNAL_COUNT; ++i) {
        struct sigaction current = {};
        // A host that replaced the guard since keeps its own handler.
        if (sigaction(GUARDED_SIGNALS[i], nullptr, &current) == 0 && IsOurs(current)) {
            sigaction(GUARDED_SIGNALS[i], &g_hostActions[i], nullptr);
        }
    }
}

bool RunGuarded(GuardedBody body, void* context) noexcept {
    const CAlternateStackScope alternateStack;
    GuardRegion region;
    region.outer = t_region;
    t_region = &region;
    const bool completed = RunInRegion(region, body, context);
    t_region = region.outer;
    return completed;
}

}  // namespace flt::platform

#endif  // The build without the guard takes common/no_fault_guard.cpp.
