// CByteBuffer: a growable byte buffer whose storage several buffers may share.
//
// Sharing is copy-on-write: a buffer that is resized to a non-zero size while its storage is
// shared first takes a private copy, so bytes are only ever written through Resize's result.
// Storage comes zero-filled from the allocation heap.
#pragma once

#include <cstdint>
#include <memory>

namespace flt {

enum ResizeFlag : uint8_t {
    RESIZE_PLAIN = 0,
    RESIZE_ZERO_NEW = 0x1,   // zero the bytes that are added or cut off
    RESIZE_ZERO_KEPT = 0x2,  // zero the contents that stay
    RESIZE_SHRINK = 0x4,     // fit the storage to the new size
    RESIZE_DISCARD = 0x8,    // the old contents are not needed
};

constexpr ResizeFlag operator|(ResizeFlag a, ResizeFlag b) noexcept {
    return static_cast<ResizeFlag>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

enum BufferFlag : uint8_t {
    BUFFER_NO_FLAGS = 0,
    BUFFER_ZERO_ON_FREE = 0x1,  // storage is overwritten with zeros before its last owner lets it go
};

class CByteBuffer {
public:
    CByteBuffer() = default;
    ~CByteBuffer() { Free(); }
    CByteBuffer(const CByteBuffer&) = delete;  // say ShareFrom or CopyFrom
    CByteBuffer& operator=(const CByteBuffer&) = delete;
    CByteBuffer(CByteBuffer&& other) noexcept { MoveFrom(other); }
    CByteBuffer& operator=(CByteBuffer&& other) noexcept {
        MoveFrom(other);
        return *this;
    }

    // Sets the size to n and returns the writable bytes (null when there is no storage). Growing
    // beyond the capacity allocates n + grow step; a capacity that does not fit 32 bits raises
    // std::bad_alloc, as does a failed allocation.
    uint8_t* Resize(uint32_t n, ResizeFlag flags);
    void SetSize(uint32_t n) { Resize(n, RESIZE_PLAIN); }

    // Size 0; lets the storage go when the buffer held bytes.
    void Clear() { Resize(0, RESIZE_ZERO_NEW); }

    // Lets the storage go; everything but the grow step becomes 0.
    void Free() noexcept;

    bool IsUnique() const noexcept { return m_storage != nullptr && m_storage.use_count() == 1; }

    void ShareFrom(const CByteBuffer& other) noexcept;
    void CopyFrom(const CByteBuffer& other);
    void MoveFrom(CByteBuffer& other) noexcept;

    const uint8_t* Data() const noexcept { return m_data; }
    uint32_t Size() const noexcept { return m_size; }
    uint32_t Capacity() const noexcept { return m_capacity; }
    uint32_t GrowStep() const noexcept { return m_growStep; }
    void SetGrowStep(uint32_t bytes) noexcept { m_growStep = bytes; }
    BufferFlag Flags() const noexcept { return m_flags; }
    void SetFlags(BufferFlag flags) noexcept { m_flags = flags; }

private:
    using Storage = std::shared_ptr<uint8_t[]>;

    uint32_t GrownCapacity(uint32_t n) const;
    void Reallocate(uint32_t capacity, ResizeFlag flags);
    ResizeFlag Cut(uint32_t n, ResizeFlag flags);
    void Install(Storage storage, uint32_t capacity) noexcept;
    void DropStorage() noexcept;

    Storage m_storage;
    uint8_t* m_data = nullptr;  // the first byte of m_storage
    uint32_t m_size = 0;
    uint32_t m_capacity = 0;
    uint32_t m_growStep = 0;
    BufferFlag m_flags = BUFFER_NO_FLAGS;
};

}  // namespace flt
