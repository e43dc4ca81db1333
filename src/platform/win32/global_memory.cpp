/*
 * Hands out and manages global memory blocks through the Win32 Global functions, answering a null
 * handle with null, zero or false without calling the system.
 */
#include "platform/global_memory.h"

#include <windows.h>

namespace flt::platform {

GlobalHandle AllocateGlobal(size_t bytes, GlobalKind kind) noexcept {
    const UINT movability = kind == GlobalKind::movable ? GMEM_MOVEABLE : GMEM_FIXED;
    return GlobalAlloc(movability | GMEM_ZEROINIT, bytes);
}

void* LockGlobalHandle(GlobalHandle handle) noexcept { return handle == nullptr ? nullptr : GlobalLock(handle); }

// False also when the last lock of a movable block has just gone.
bool UnlockGlobalHandle(GlobalHandle handle) noexcept { return handle != nullptr && GlobalUnlock(handle) != FALSE; }

size_t GetGlobalSize(GlobalHandle handle) noexcept { return handle == nullptr ? 0 : GlobalSize(handle); }

bool FreeGlobal(GlobalHandle handle) noexcept { return handle != nullptr && GlobalFree(handle) == nullptr; }

}  // namespace flt::platform
