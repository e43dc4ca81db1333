#include "platform/global_memory.h"

#include <windows.h>

namespace flt::platform {

GlobalHandle AllocateGlobal(size_t bytes, GlobalKind kind) noexcept {
    const UINT movability = kind == GlobalKind::movable ? GMEM_MOVEABLE : GMEM_FIXED;
    return GlobalAlloc(movability | GMEM_ZEROINIT, bytes);
}

void* LockGlobalHandle(GlobalHandle block) noexcept { return block == nullptr ? nullptr : GlobalLock(block); }

bool UnlockGlobalHandle(GlobalHandle block) noexcept { return block != nullptr && GlobalUnlock(block) != FALSE; }

size_t GetGlobalSize(GlobalHandle block) noexcept { return block == nullptr ? 0 : GlobalSize(block); }

bool FreeGlobal(GlobalHandle block) noexcept { return block != nullptr && GlobalFree(block) == nullptr; }

}  // namespace flt::platform
