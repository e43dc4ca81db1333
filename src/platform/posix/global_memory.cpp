// Global memory for hosts on systems that have none.
//
// A handle is the address of a block header. Headers are never given back to the system: a freed
// header keeps a magic that marks it free and waits on a free list, so a freed handle still points
// at memory of ours and is refused without reading anything that was released.
#include "platform/global_memory.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

namespace flt::platform {

namespace {

constexpr uint32_t LIVE_BLOCK = 0x4C42'5651;   // "QVBL"
constexpr uint32_t FREED_BLOCK = 0x4642'5651;  // "QVBF"

struct GlobalBlock {
    std::atomic<uint32_t> magic = FREED_BLOCK;
    std::atomic<uint32_t> locks = 0;
    size_t size = 0;
    void* bytes = nullptr;  // null for a block of size 0
    GlobalBlock* nextFree = nullptr;
};

class CHeaderPool {
public:
    GlobalBlock* Take() noexcept {
        {
            const std::lock_guard<std::mutex> hold(m_mutex);
            if (m_free != nullptr) {
                GlobalBlock* header = m_free;
                m_free = header->nextFree;
                header->nextFree = nullptr;
                return header;
            }
        }
        return new (std::nothrow) GlobalBlock;
    }

    void Give(GlobalBlock* header) noexcept {
        const std::lock_guard<std::mutex> hold(m_mutex);
        header->nextFree = m_free;
        m_free = header;
    }

private:
    std::mutex m_mutex;
    GlobalBlock* m_free = nullptr;
};

CHeaderPool g_headers;

// The live block behind a handle, or null. A pointer that is not even aligned as a header could
// be is refused before it is read.
GlobalBlock* FindLiveBlock(GlobalHandle handle) noexcept {
    if (handle == nullptr || reinterpret_cast<uintptr_t>(handle) % alignof(GlobalBlock) != 0) return nullptr;
    auto* header = static_cast<GlobalBlock*>(handle);
    return header->magic.load(std::memory_order_acquire) == LIVE_BLOCK ? header : nullptr;
}

}  // namespace

GlobalHandle AllocateGlobal(size_t bytes, GlobalKind) noexcept {
    void* data = nullptr;
    if (bytes > 0) {
        data = std::calloc(1, bytes);
        if (data == nullptr) return nullptr;
    }
    GlobalBlock* header = g_headers.Take();
    if (header == nullptr) {
        std::free(data);
        return nullptr;
    }
    header->size = bytes;
    header->bytes = data;
    header->locks.store(0, std::memory_order_relaxed);
    header->magic.store(LIVE_BLOCK, std::memory_order_release);
    return header;
}

void* LockGlobalHandle(GlobalHandle handle) noexcept {
    GlobalBlock* block = FindLiveBlock(handle);
    if (block == nullptr || block->bytes == nullptr) return nullptr;
    block->locks.fetch_add(1, std::memory_order_relaxed);
    return block->bytes;
}

bool UnlockGlobalHandle(GlobalHandle handle) noexcept {
    GlobalBlock* block = FindLiveBlock(handle);
    if (block == nullptr) return false;
    uint32_t locks = block->locks.load(std::memory_order_relaxed);
    while (locks > 0 && !block->locks.compare_exchange_weak(locks, locks - 1, std::memory_order_relaxed)) {}
    return locks > 1;
}

size_t GetGlobalSize(GlobalHandle handle) noexcept {
    const GlobalBlock* block = FindLiveBlock(handle);
    return block == nullptr ? 0 : block->size;
}

bool FreeGlobal(GlobalHandle handle) noexcept {
    GlobalBlock* block = FindLiveBlock(handle);
    if (block == nullptr) return false;
    uint32_t expected = LIVE_BLOCK;
    // Of two threads freeing one block, only the first frees it.
    if (!block->magic.compare_exchange_strong(expected, FREED_BLOCK, std::memory_order_acq_rel)) return false;
    std::free(block->bytes);
    block->bytes = nullptr;
    block->size = 0;
    g_headers.Give(block);
    return true;
}

}  // namespace flt::platform
