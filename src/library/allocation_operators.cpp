// The library's own allocation operators: every allocation of the filter comes zero-filled from
// the allocation heap. They live in the shared library alone and are never exported, so the host
// keeps its own operators. Code does not rely on the zero fill.
//
// Under AddressSanitizer the sanitizer's operators stay in charge: it must see every allocation
// and release in matching pairs.
#if !defined(__SANITIZE_ADDRESS__)

#include <cstddef>
#include <new>

#include "core/memory/heap.h"

namespace {

void* AllocateOrThrow(std::size_t bytes) {
    void* block = flt::HeapAllocNoThrow(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

}  // namespace

void* operator new(std::size_t bytes) { return AllocateOrThrow(bytes); }
void* operator new[](std::size_t bytes) { return AllocateOrThrow(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return flt::HeapAllocNoThrow(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return flt::HeapAllocNoThrow(bytes); }

void operator delete(void* block) noexcept { flt::HeapFreeBlock(block); }
void operator delete[](void* block) noexcept { flt::HeapFreeBlock(block); }
void operator delete(void* block, std::size_t) noexcept { flt::HeapFreeBlock(block); }
void operator delete[](void* block, std::size_t) noexcept { flt::HeapFreeBlock(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { flt::HeapFreeBlock(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { flt::HeapFreeBlock(block); }

#endif
