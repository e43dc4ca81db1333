#include "core/memory/byte_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "core/memory/heap.h"

namespace flt {

namespace {

bool Has(ResizeFlag flags, ResizeFlag flag) noexcept { return (flags & flag) != 0; }

// Either flag means the old contents need not survive.
bool DropsContents(ResizeFlag flags) noexcept { return Has(flags, RESIZE_ZERO_KEPT) || Has(flags, RESIZE_DISCARD); }

}  // namespace

uint8_t* CByteBuffer::Resize(uint32_t n, ResizeFlag flags) {
    if (n > m_capacity) {
        Reallocate(GrownCapacity(n), flags);
    } else if (n > 0 && !IsUnique()) {
        Reallocate(n, flags);  // copy on write
    } else if (n < m_size) {
        flags = Cut(n, flags);
    }
    // Growing within the capacity leaves the bytes between the old size and n as they are.
    if (Has(flags, RESIZE_ZERO_KEPT) && m_size != 0 && n != 0) std::memset(m_data, 0, m_size);
    m_size = n;
    return m_data;
}

void CByteBuffer::Free() noexcept {
    DropStorage();
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
    m_flags = BUFFER_NO_FLAGS;
}

void CByteBuffer::ShareFrom(const CByteBuffer& other) noexcept {
    if (&other == this) return;
    Storage shared = other.m_storage;  // held first, so storage both already share is not zeroed
    DropStorage();
    m_storage = std::move(shared);
    m_data = other.m_data;
    m_size = other.m_size;
    m_capacity = other.m_capacity;
    m_growStep = other.m_growStep;
    m_flags = other.m_flags;
}

void CByteBuffer::CopyFrom(const CByteBuffer& other) {
    if (&other == this) return;
    m_growStep = 0;
    Resize(other.m_size, RESIZE_DISCARD);
    if (other.m_size != 0) std::memcpy(m_data, other.m_data, other.m_size);
    m_growStep = other.m_growStep;
    m_flags = other.m_flags;
}

void CByteBuffer::MoveFrom(CByteBuffer& other) noexcept {
    if (&other == this) return;
    Free();
    m_storage = std::move(other.m_storage);
    m_data = std::exchange(other.m_data, nullptr);
    m_size = std::exchange(other.m_size, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    m_growStep = std::exchange(other.m_growStep, 0);
    m_flags = std::exchange(other.m_flags, BUFFER_NO_FLAGS);
}

uint32_t CByteBuffer::GrownCapacity(uint32_t n) const {
    if (m_growStep > UINT32_MAX - n) throw std::bad_alloc();
    return n + m_growStep;
}

// New storage of `capacity` bytes that keeps as much of the contents as fits, unless the flags
// drop them. The bytes past the kept ones are zero: the heap hands out zero-filled blocks.
void CByteBuffer::Reallocate(uint32_t capacity, ResizeFlag flags) {
    uint32_t kept = 0;
    if (DropsContents(flags)) {
        Free();
    } else {
        kept = std::min(capacity, m_size);
    }
    Storage fresh = MakeSharedHeapArray(capacity);
    if (kept != 0) std::memcpy(fresh.get(), m_data, kept);
    Install(std::move(fresh), capacity);
    m_size = kept;
}

// Makes the buffer smaller than its size; the storage is this buffer's alone, or n is 0.
ResizeFlag CByteBuffer::Cut(uint32_t n, ResizeFlag flags) {
    if (n == 0) {
        Free();
        return flags;
    }
    // Discarding while zeroing what is added means nothing of the old contents may show.
    if ((flags & (RESIZE_ZERO_NEW | RESIZE_ZERO_KEPT | RESIZE_DISCARD)) == (RESIZE_ZERO_NEW | RESIZE_DISCARD)) {
        flags = flags | RESIZE_ZERO_KEPT;
    }
    if (Has(flags, RESIZE_SHRINK) && DropsContents(flags)) {
        Storage fresh = MakeSharedHeapArray(n);
        Free();
        Install(std::move(fresh), n);
    } else if (Has(flags, RESIZE_SHRINK)) {
        Storage fresh = MakeSharedHeapArray(n);
        std::memcpy(fresh.get(), m_data, n);
        Install(std::move(fresh), n);
    } else if (Has(flags, RESIZE_ZERO_NEW) || Has(flags, RESIZE_ZERO_KEPT)) {
        std::memset(m_data + n, 0, m_size - n);
    }
    return flags;
}

void CByteBuffer::Install(Storage storage, uint32_t capacity) noexcept {
    DropStorage();
    m_storage = std::move(storage);
    m_data = m_storage.get();
    m_capacity = capacity;
}

// Every way storage is let go passes here, so zero-on-free holds for all of them.
void CByteBuffer::DropStorage() noexcept {
    if (m_storage == nullptr) return;
    if ((m_flags & BUFFER_ZERO_ON_FREE) != 0 && m_storage.use_count() == 1 && HasAllocHeap()) {
        std::memset(m_storage.get(), 0, m_capacity);
    }
    m_storage.reset();
}

}  // namespace flt
