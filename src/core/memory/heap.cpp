/*
 * Keeps the process heap handle and its ownership flag in two atomics that allocation, release and
 * teardown share. Allocation obtains the heap on demand; after DestroyAllocHeap the handle is
 * null, so a late free does nothing, while a late allocation tries to obtain a heap again.
 */
#include "core/memory/heap.h"

#include <atomic>
#include <new>

#include "platform/heap.h"

namespace flt {

namespace {

std::atomic<platform::HeapHandle> g_allocHeap = nullptr;
std::atomic<bool> g_ownsAllocHeap = false;

struct HeapArrayDeleter {
    void operator()(uint8_t* block) const noexcept { HeapFreeBlock(block); }
};

}  // namespace

bool GetAllocHeap(size_t initialSize) noexcept {
    if (g_allocHeap.load(std::memory_order_acquire) != nullptr) return true;
    const platform::HeapChoice choice = platform::ObtainHeap(initialSize);
    if (choice.heap == nullptr) return false;
    platform::HeapHandle none = nullptr;
    // The exchange succeeds only while the handle is still null, so one heap wins; the loser gives
    // its own choice back and the winner's stays in use.
    if (!g_allocHeap.compare_exchange_strong(none, choice.heap, std::memory_order_acq_rel)) {
        platform::DestroyHeap(choice);  // another thread was first
        return true;
    }
    g_ownsAllocHeap.store(choice.created, std::memory_order_release);
    return true;
}

void DestroyAllocHeap() noexcept {
    platform::HeapHandle heap = g_allocHeap.exchange(nullptr, std::memory_order_acq_rel);
    const bool owned = g_ownsAllocHeap.exchange(false, std::memory_order_acq_rel);
    if (heap != nullptr) platform::DestroyHeap(platform::HeapChoice{heap, owned});
}

bool HasAllocHeap() noexcept { return g_allocHeap.load(std::memory_order_acquire) != nullptr; }

void* HeapAllocNoThrow(size_t bytes) noexcept {
    if (!GetAllocHeap(INITIAL_HEAP_BYTES)) return nullptr;
    return platform::AllocateZeroed(g_allocHeap.load(std::memory_order_acquire), bytes);
}

void HeapFreeBlock(void* block) noexcept {
    if (block == nullptr) return;
    platform::HeapHandle heap = g_allocHeap.load(std::memory_order_acquire);
    if (heap != nullptr) platform::FreeBlock(heap, block);
}

std::shared_ptr<uint8_t[]> MakeSharedHeapArray(size_t bytes) {
    auto* block = static_cast<uint8_t*>(HeapAllocNoThrow(bytes));
    if (block == nullptr) throw std::bad_alloc();
    // Should shared_ptr fail to allocate its control block, it calls the deleter on the block
    // before throwing, so nothing leaks.
    return std::shared_ptr<uint8_t[]>(block, HeapArrayDeleter{});
}

}  // namespace flt
