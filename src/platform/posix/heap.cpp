#include "platform/heap.h"

#include <cstdlib>

namespace flt::platform {

namespace {

// The C run time's heap has no handle here; this address stands for it. Blocks come from calloc,
// so memory that other code frees with free() (or allocates with malloc) mixes safely.
char g_runtimeHeap;

}  // namespace

HeapChoice ObtainHeap(size_t) noexcept { return HeapChoice{&g_runtimeHeap, false}; }

void DestroyHeap(const HeapChoice&) noexcept {}

void* AllocateZeroed(HeapHandle, size_t bytes) noexcept { return std::calloc(1, bytes == 0 ? 1 : bytes); }

void FreeBlock(HeapHandle, void* block) noexcept { std::free(block); }

}  // namespace flt::platform
