// The fault guard on 32-bit Windows: a handler of our own on the thread's exception chain.
//
// Each region puts a handler record on the chain that the system walks for every structured
// exception, so handlers registered further in (by system code that handles its own faults) are
// asked first, and the host's handlers further out never see a fault of ours. The handler unwinds
// the records inside the region and jumps back to the region's start. Nothing is installed at
// load; a region costs two stores.
#include "platform/fault_guard.h"

#if defined(QV_DOX_FAULT_GUARD)

#if !defined(__i386__)
#error "the fault guard uses the handler chain of 32-bit Windows"
#endif

#include <windows.h>

#include <malloc.h>

namespace flt::platform {

namespace {

constexpr int JUMP_BUFFER_WORDS = 5;  // what __builtin_setjmp keeps

// The record comes first: the system hands the handler the record's address, which is then the
// region's.
struct GuardRegion {
    EXCEPTION_REGISTRATION_RECORD record;
    void* resume[JUMP_BUFFER_WORDS];
    volatile bool stackOverflow;
};

NT_TIB* ThreadInformation() noexcept { return reinterpret_cast<NT_TIB*>(NtCurrentTeb()); }

EXCEPTION_DISPOSITION NTAPI OnRegionException(EXCEPTION_RECORD* exception, void* frame, CONTEXT*, void*) {
    if ((exception->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) != 0)
        return ExceptionContinueSearch;
    auto* region = static_cast<GuardRegion*>(frame);
    region->stackOverflow = exception->ExceptionCode == static_cast<DWORD>(EXCEPTION_STACK_OVERFLOW);
    // Lets the records registered inside the region run their unwinding, and leaves ours on top.
    RtlUnwind(frame, nullptr, exception, nullptr);
    __builtin_longjmp(region->resume, 1);
}

// Kept apart so that nothing of RunGuarded's own frame changes between the jump's start and end.
[[gnu::noinline]] bool RunInRegion(GuardRegion& region, GuardedBody body, void* context) noexcept {
    if (__builtin_setjmp(region.resume) != 0) return false;
    body(context);
    return true;
}

}  // namespace

void InstallFaultGuard() noexcept {}
void RemoveFaultGuard() noexcept {}

bool RunGuarded(GuardedBody body, void* context) noexcept {
    NT_TIB* thread = ThreadInformation();
    GuardRegion region = {};
    region.record.Next = thread->ExceptionList;
    region.record.Handler = OnRegionException;
    thread->ExceptionList = &region.record;
    const bool completed = RunInRegion(region, body, context);
    thread->ExceptionList = region.record.Next;
    // The page that detects the next overflow was used up by this one.
    if (!completed && region.stackOverflow) _resetstkoflw();
    return completed;
}

}  // namespace flt::platform

#endif  // The build without the guard takes common/no_fault_guard.cpp.
