/*
 * Stands between the program and the C allocator: the __wrap_ functions take the calls and pass
 * them on to the __real_ ones, and operator new and delete go through the same wrappers. While the
 * gate is armed, a request is first counted and perhaps refused, and a granted block stays in the
 * slot set until it is freed. Arming resets the counters and the set; disarming reports them and
 * leaves the wrappers as plain pass-throughs.
 */
#include "allocation_gate.h"

#include <cstdlib>
#include <new>

extern "C" {
void* __real_malloc(size_t bytes);
void* __real_calloc(size_t count, size_t bytes);
void* __real_realloc(void* block, size_t bytes);
void __real_free(void* block);
}

namespace flt::test {
namespace {

// The blocks made while armed: an open-addressed set in memory of its own, so that keeping it
// allocates nothing. Large enough for every block one conversion of the test documents keeps.
constexpr size_t SLOTS = size_t{1} << 20;
// Address 1 is no block the allocator returns, so it can mark a freed slot that a probe must walk
// past.
void* const TOMBSTONE = reinterpret_cast<void*>(uintptr_t{1});

struct GateState {
    bool armed = false;
    uint64_t count = 0;
    uint64_t failAt = 0;
    bool failed = false;
    size_t alive = 0;
    void** slots = nullptr;
};

GateState g_gate;

size_t SlotOf(const void* block) {
    uintptr_t hash = reinterpret_cast<uintptr_t>(block);
    hash ^= hash >> 17;
    hash *= 0x9E3779B97F4A7C15u;
    return static_cast<size_t>(hash >> 7) & (SLOTS - 1);
}

void Remember(void* block) {
    for (size_t slot = SlotOf(block);; slot = (slot + 1) & (SLOTS - 1)) {
        if (g_gate.slots[slot] == nullptr || g_gate.slots[slot] == TOMBSTONE) {
            g_gate.slots[slot] = block;
            ++g_gate.alive;
            return;
        }
    }
}

// Stops at the first slot not used since arming, so a block made before that is passed over
// quietly. The slot becomes a tombstone and not null, or blocks that collided and landed further
// on could no longer be found.
void Forget(void* block) {
    for (size_t slot = SlotOf(block); g_gate.slots[slot] != nullptr; slot = (slot + 1) & (SLOTS - 1)) {
        if (g_gate.slots[slot] == block) {
            g_gate.slots[slot] = TOMBSTONE;
            --g_gate.alive;
            return;
        }
    }
}

// Counts one allocation; false when it is the one to fail.
bool Permit() {
    if (!g_gate.armed) return true;
    ++g_gate.count;
    // The count is already at least 1 here, so a failAt of 0 matches nothing; with 2, the second
    // request is refused and the third is granted again.
    if (g_gate.count != g_gate.failAt) return true;
    g_gate.failed = true;
    return false;
}

void Track(void* block) {
    if (g_gate.armed && block != nullptr) Remember(block);
}

void Untrack(void* block) {
    if (g_gate.armed && block != nullptr) Forget(block);
}

}  // namespace

void ArmAllocationGate(uint64_t failAt) {
    // Taken from the real calloc once and kept for later runs, so the set itself is not counted.
    if (g_gate.slots == nullptr) g_gate.slots = static_cast<void**>(__real_calloc(SLOTS, sizeof(void*)));
    if (g_gate.slots == nullptr) std::abort();
    for (size_t slot = 0; slot < SLOTS; ++slot) g_gate.slots[slot] = nullptr;
    g_gate.count = 0;
    g_gate.failAt = failAt;
    g_gate.failed = false;
    g_gate.alive = 0;
    g_gate.armed = true;
}

GATE_RESULT DisarmAllocationGate() {
    g_gate.armed = false;
    return {g_gate.count, g_gate.failed, g_gate.alive};
}

}  // namespace flt::test

using flt::test::Permit;
using flt::test::Track;
using flt::test::Untrack;

extern "C" {

void* __wrap_malloc(size_t bytes) {
    if (!Permit()) return nullptr;
    void* block = __real_malloc(bytes);
    Track(block);
    return block;
}

void* __wrap_calloc(size_t count, size_t bytes) {
    if (!Permit()) return nullptr;
    void* block = __real_calloc(count, bytes);
    Track(block);
    return block;
}

void* __wrap_realloc(void* block, size_t bytes) {
    // Resizing to zero is treated as a free: it is neither counted nor refused.
    if (block != nullptr && bytes == 0) {
        Untrack(block);
        return __real_realloc(block, bytes);
    }
    if (!Permit()) return nullptr;
    void* moved = __real_realloc(block, bytes);
    // A failed resize leaves the old block valid, so it stays in the set.
    if (moved != nullptr) {
        Untrack(block);
        Track(moved);
    }
    return moved;
}

void __wrap_free(void* block) {
    Untrack(block);
    __real_free(block);
}

}  // extern "C"

// Operator new on the wrapped allocator, so that the C++ side of the filter passes the gate too.
void* operator new(size_t bytes) {
    // malloc may answer null for zero bytes, which would be thrown as bad_alloc here.
    void* block = __wrap_malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}
void* operator new[](size_t bytes) { return operator new(bytes); }
void* operator new(size_t bytes, const std::nothrow_t&) noexcept { return __wrap_malloc(bytes == 0 ? 1 : bytes); }
void* operator new[](size_t bytes, const std::nothrow_t&) noexcept { return __wrap_malloc(bytes == 0 ? 1 : bytes); }
void operator delete(void* block) noexcept { __wrap_free(block); }
void operator delete[](void* block) noexcept { __wrap_free(block); }
void operator delete(void* block, size_t) noexcept { __wrap_free(block); }
void operator delete[](void* block, size_t) noexcept { __wrap_free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { __wrap_free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { __wrap_free(block); }
