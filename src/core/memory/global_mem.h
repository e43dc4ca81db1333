// CGlobalMem: holds one global memory block, the form in which documents cross the boundary.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/global_memory.h"

namespace flt {

enum class GlobalOwnership : uint8_t {
    owned,     // freed when the holder lets it go
    borrowed,  // somebody else's (the host's input block): only unlocked, never freed here
};

class CGlobalMem {
public:
    CGlobalMem() = default;
    ~CGlobalMem() { Release(); }
    CGlobalMem(const CGlobalMem&) = delete;
    CGlobalMem& operator=(const CGlobalMem&) = delete;

    // Releases first. 0 bytes leaves the holder empty; a block that cannot be had raises
    // std::bad_alloc. The block is zero-filled.
    void Allocate(size_t bytes, platform::GlobalKind kind = platform::GlobalKind::movable);

    // Raises std::bad_alloc when the block cannot be locked; null for an empty holder.
    void* Lock();
    void Unlock() noexcept;

    // Unlocks, frees an owned block and leaves the holder empty.
    void Release() noexcept;

    // The locked bytes, locking when needed.
    void* GetPointer();
    void* AllocateAndGetPointer(size_t bytes, platform::GlobalKind kind = platform::GlobalKind::movable);

    // Takes over a block that exists already; releases what the holder had.
    void Attach(platform::GlobalHandle block, GlobalOwnership ownership) noexcept;

    // Hands the block on, unlocked; the holder is empty afterwards and frees nothing.
    platform::GlobalHandle Detach() noexcept;

    platform::GlobalHandle Handle() const noexcept { return m_handle; }
    size_t Size() const noexcept { return platform::GetGlobalSize(m_handle); }
    bool IsEmpty() const noexcept { return m_handle == nullptr; }

private:
    platform::GlobalHandle m_handle = nullptr;
    void* m_locked = nullptr;
    GlobalOwnership m_ownership = GlobalOwnership::owned;
};

}  // namespace flt
