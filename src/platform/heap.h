// The process heap that every allocation of the filter comes from.
#pragma once

#include <cstddef>

namespace flt::platform {

// An opaque heap; null stands for none.
using HeapHandle = void*;

struct HeapChoice {
    HeapHandle heap = nullptr;
    bool created = false;  // made by ObtainHeap, so it must be destroyed at unload
};

// The C run time's heap when there is one, else a new growable heap of the given initial size.
// `heap` is null when neither can be had.
HeapChoice ObtainHeap(size_t initialSize) noexcept;

// Destroys a heap that ObtainHeap created; an adopted heap is left to its owner.
void DestroyHeap(const HeapChoice& choice) noexcept;

// A zero-filled block of at least one byte, or null. Safe on several threads at once.
void* AllocateZeroed(HeapHandle heap, size_t bytes) noexcept;

void FreeBlock(HeapHandle heap, void* block) noexcept;

}  // namespace flt::platform
