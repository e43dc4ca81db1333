// Global memory blocks: how documents and packages cross the boundary with the host.
//
// On Windows these are the system's global memory handles. Elsewhere the library keeps its own
// handles, which hosts reach through the QV_Global* functions of the public header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qv_dox/filter.h"

namespace flt::platform {

using GlobalHandle = QV_HGLOBAL;

enum class GlobalKind : uint8_t {
    movable,  // must be locked to be read; what the host expects of every block it receives
    fixed,
};

// A zero-filled block, or null when it cannot be had.
GlobalHandle AllocateGlobal(size_t bytes, GlobalKind kind) noexcept;

// The block's bytes, or null for a null, freed or empty block. Locks nest.
void* LockGlobalHandle(GlobalHandle handle) noexcept;

// Undoes one lock; answers whether the block is still locked.
bool UnlockGlobalHandle(GlobalHandle handle) noexcept;

// 0 for a null or freed block.
size_t GetGlobalSize(GlobalHandle handle) noexcept;

// False when the handle is not a live block; then nothing is freed.
bool FreeGlobal(GlobalHandle handle) noexcept;

}  // namespace flt::platform
