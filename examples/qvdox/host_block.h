// Global memory blocks as a host holds them: the system's on Windows, the library's QV_Global*
// functions elsewhere. A CHostBlock frees the block it owns; Release hands it on.
#pragma once

#include <qv_dox/filter.h>

#include <cstddef>
#include <cstdint>
#include <span>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace qvdox {

namespace global {
#if defined(_WIN32)
inline QV_HGLOBAL Allocate(size_t bytes) { return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes); }
inline void* Lock(QV_HGLOBAL block) { return GlobalLock(block); }
inline void Unlock(QV_HGLOBAL block) { GlobalUnlock(block); }
inline size_t Size(QV_HGLOBAL block) { return GlobalSize(block); }
inline void Free(QV_HGLOBAL block) { GlobalFree(block); }
#else
inline QV_HGLOBAL Allocate(size_t bytes) { return QV_GlobalAlloc(QV_GMEM_MOVEABLE | QV_GMEM_ZEROINIT, bytes); }
inline void* Lock(QV_HGLOBAL block) { return QV_GlobalLock(block); }
inline void Unlock(QV_HGLOBAL block) { QV_GlobalUnlock(block); }
inline size_t Size(QV_HGLOBAL block) { return QV_GlobalSize(block); }
inline void Free(QV_HGLOBAL block) { QV_GlobalFree(block); }
#endif
}  // namespace global

class CHostBlock {
public:
    CHostBlock() = default;
    explicit CHostBlock(QV_HGLOBAL handle) : m_handle(handle) {}
    ~CHostBlock() {
        if (m_handle != nullptr) global::Free(m_handle);
    }
    CHostBlock(CHostBlock&& other) noexcept : m_handle(other.Release()) {}
    CHostBlock& operator=(CHostBlock&& other) noexcept {
        if (this != &other) {
            CHostBlock old(m_handle);
            m_handle = other.Release();
        }
        return *this;
    }

    // A movable, zero-filled block of the given size; an empty holder when there is no memory.
    static CHostBlock Allocate(size_t bytes) { return CHostBlock(global::Allocate(bytes)); }

    QV_HGLOBAL Handle() const { return m_handle; }
    bool IsEmpty() const { return m_handle == nullptr; }
    QV_HGLOBAL Release() {
        QV_HGLOBAL handle = m_handle;
        m_handle = nullptr;
        return handle;
    }

private:
    QV_HGLOBAL m_handle = nullptr;
};

// Keeps a block locked while its bytes are used. An empty range needs no lock (a movable block of
// size 0 cannot be locked at all).
class CLockedBytes {
public:
    CLockedBytes(QV_HGLOBAL handle, size_t size)
        : m_handle(handle),
          m_data(size != 0 && handle != nullptr ? static_cast<uint8_t*>(global::Lock(handle)) : nullptr),
          m_size(size) {}
    explicit CLockedBytes(QV_HGLOBAL handle) : CLockedBytes(handle, handle ? global::Size(handle) : 0) {}
    ~CLockedBytes() {
        if (m_data != nullptr) global::Unlock(m_handle);
    }
    CLockedBytes(const CLockedBytes&) = delete;
    CLockedBytes& operator=(const CLockedBytes&) = delete;

    bool IsUsable() const { return m_size == 0 || m_data != nullptr; }
    std::span<uint8_t> Bytes() const { return {m_data, m_data ? m_size : 0}; }

private:
    QV_HGLOBAL m_handle;
    uint8_t* m_data;
    size_t m_size;
};

}  // namespace qvdox
