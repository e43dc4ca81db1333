// The filter's allocation heap: one per process, obtained at load (or on the first allocation)
// and destroyed at unload when the filter created it. Every block it hands out is zero-filled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace flt {

// The initial size the filter asks for when it must create a heap: the heap grows as needed.
inline constexpr size_t INITIAL_HEAP_BYTES = 1;

// True at once when the heap is known; else adopts or creates one. False when there is none.
bool GetAllocHeap(size_t initialSize) noexcept;

// Destroys the heap if the filter created it, and forgets it either way.
void DestroyAllocHeap() noexcept;

bool HasAllocHeap() noexcept;

// A zero-filled block, obtaining the heap first when needed; null on any failure.
void* HeapAllocNoThrow(size_t bytes) noexcept;

// Nothing for null or when the heap is gone (after unload).
void HeapFreeBlock(void* block) noexcept;

// A zero-filled array from the heap, shared, given back to the heap with its last owner.
// Raises std::bad_alloc.
std::shared_ptr<uint8_t[]> MakeSharedHeapArray(size_t bytes);

}  // namespace flt
