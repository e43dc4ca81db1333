/*
 * Attaching stops before the fault guard when no heap is had; detaching goes in reverse, guard
 * first, then heap.
 */
#include "core/frame/library_lifetime.h"

#include "core/memory/heap.h"
#include "platform/fault_guard.h"
#include "platform/os_version.h"

namespace flt {

bool OnProcessAttach() noexcept {
    if (!GetAllocHeap(INITIAL_HEAP_BYTES)) return false;
    platform::RecordOsVersion();
    platform::InstallFaultGuard();
    return true;
}

void OnProcessDetach() noexcept {
    platform::RemoveFaultGuard();
    DestroyAllocHeap();
}

}  // namespace flt
