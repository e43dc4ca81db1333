/*
 * Tracks one block's handle, its locked pointer and whether to free it. Allocate and Attach first
 * release the old block, and Release and Detach unlock before the handle is given up.
 */
#include "core/memory/global_mem.h"

#include <new>

namespace flt {

void CGlobalMem::Allocate(size_t bytes, platform::GlobalKind kind) {
    // Released before the new request, so a failed allocation leaves the holder empty.
    Release();
    if (bytes == 0) return;
    m_handle = platform::AllocateGlobal(bytes, kind);
    if (m_handle == nullptr) throw std::bad_alloc();
    m_ownership = GlobalOwnership::owned;
}

void* CGlobalMem::Lock() {
    // A held lock is reused, so repeated calls still need just the one unlock that Unlock makes.
    if (m_handle != nullptr && m_locked == nullptr) {
        m_locked = platform::LockGlobalHandle(m_handle);
        if (m_locked == nullptr) throw std::bad_alloc();
    }
    return m_locked;
}

void CGlobalMem::Unlock() noexcept {
    if (m_locked == nullptr) return;
    platform::UnlockGlobalHandle(m_handle);
    m_locked = nullptr;
}

void CGlobalMem::Release() noexcept {
    Unlock();
    if (m_handle != nullptr && m_ownership == GlobalOwnership::owned) platform::FreeGlobal(m_handle);
    m_handle = nullptr;
    // Back to the default, so a borrowed mark does not outlive its block.
    m_ownership = GlobalOwnership::owned;
}

void* CGlobalMem::GetPointer() { return m_locked != nullptr ? m_locked : Lock(); }

void* CGlobalMem::AllocateAndGetPointer(size_t bytes, platform::GlobalKind kind) {
    Allocate(bytes, kind);
    return GetPointer();
}

void CGlobalMem::Attach(platform::GlobalHandle block, GlobalOwnership ownership) noexcept {
    Release();
    m_handle = block;
    m_ownership = ownership;
}

platform::GlobalHandle CGlobalMem::Detach() noexcept {
    Unlock();
    platform::GlobalHandle block = m_handle;
    m_handle = nullptr;
    m_ownership = GlobalOwnership::owned;
    return block;
}

}  // namespace flt
