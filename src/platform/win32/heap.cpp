/*
 * Picks the heap to allocate from, the C runtime's own or else a new growable one, and allocates
 * and frees blocks in it.
 */
#include "platform/heap.h"

#include <windows.h>

#include <malloc.h>

namespace flt::platform {

HeapChoice ObtainHeap(size_t initialSize) noexcept {
    if (HANDLE runtime = reinterpret_cast<HANDLE>(_get_heap_handle()); runtime != nullptr)
        return HeapChoice{runtime, false};
    HANDLE created = HeapCreate(0, initialSize, 0);
    return HeapChoice{created, created != nullptr};
}

void DestroyHeap(const HeapChoice& choice) noexcept {
    // The runtime's heap is marked as not created, so it is left standing here.
    if (choice.created && choice.heap != nullptr) HeapDestroy(choice.heap);
}

void* AllocateZeroed(HeapHandle heap, size_t bytes) noexcept {
    return HeapAlloc(heap, HEAP_ZERO_MEMORY, bytes == 0 ? 1 : bytes);
}

void FreeBlock(HeapHandle heap, void* block) noexcept {
    if (block != nullptr) HeapFree(heap, 0, block);
}

}  // namespace flt::platform
