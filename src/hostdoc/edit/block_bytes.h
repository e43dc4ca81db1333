// The bytes of one packaged text block while it is edited: unaligned records loaded and stored
// by offset inside the bytes, and gaps opened in the buffer that owns them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>

#include "core/error.h"
#include "core/memory/byte_buffer.h"
#include "hostdoc/format/block_layout.h"

namespace flt {

class CBlockBytes {
public:
    explicit CBlockBytes(CByteBuffer& buffer) noexcept : m_buffer(&buffer) {}
    // Fixed bytes: records may be loaded and stored, no gap opened.
    explicit CBlockBytes(std::span<uint8_t> bytes) noexcept : m_fixed(bytes) {}

    std::span<uint8_t> Bytes() const noexcept {
        if (m_buffer == nullptr) return m_fixed;
        // Writing needs unique storage; Resize to the same size takes the private copy.
        return {m_buffer->Resize(m_buffer->Size(), RESIZE_PLAIN), m_buffer->Size()};
    }
    std::span<uint8_t> Span(size_t offset, size_t count) const {
        const std::span<uint8_t> bytes = Bytes();
        if (offset > bytes.size() || count > bytes.size() - offset) err::ThrowError(err::ERR_GENERIC);
        return bytes.subspan(offset, count);
    }

    template <typename T>
    T Load(size_t offset) const {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        std::memcpy(&value, Span(offset, sizeof(T)).data(), sizeof(T));
        return value;
    }
    template <typename T>
    void Store(size_t offset, const T& value) const {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(Span(offset, sizeof(T)).data(), &value, sizeof(T));
    }

    // The block laid out as it lies in the whole buffer.
    TextBlockLayout LayOut() const {
        CHostReader reader(Bytes(), err::ERR_BAD_HOST_DATA);
        return LayOutTextBlock(reader);
    }

    // Makes sure `growth` more bytes fit in 32 bits before any edit is made (std::bad_alloc).
    void Reserve(uint64_t growth) const {
        if (m_buffer == nullptr) err::ThrowError(err::ERR_GENERIC);
        if (growth > UINT32_MAX - uint64_t{m_buffer->Size()}) throw std::bad_alloc();
    }

    // Opens `count` zero bytes at `offset`; the bytes from there on move up.
    void OpenGap(size_t offset, size_t count) const {
        if (m_buffer == nullptr) err::ThrowError(err::ERR_GENERIC);
        const size_t size = m_buffer->Size();
        if (offset > size) err::ThrowError(err::ERR_GENERIC);
        Reserve(count);
        uint8_t* data = GrowTo(static_cast<uint32_t>(size + count));
        std::memmove(data + offset + count, data + offset, size - offset);
        std::memset(data + offset, 0, count);
    }

    // Removes `count` bytes at `offset`; the bytes behind move down.
    void CloseGap(size_t offset, size_t count) const {
        if (m_buffer == nullptr) err::ThrowError(err::ERR_GENERIC);
        const size_t size = m_buffer->Size();
        if (offset > size || count > size - offset) err::ThrowError(err::ERR_GENERIC);
        uint8_t* data = m_buffer->Resize(static_cast<uint32_t>(size), RESIZE_PLAIN);
        std::memmove(data + offset, data + offset + count, size - offset - count);
        m_buffer->Resize(static_cast<uint32_t>(size - count), RESIZE_PLAIN);
    }

private:
    // A paragraph may take hundreds of records one after another: storage that grows by half of
    // what it holds is moved a few times only. The buffer's own grow step stands again after.
    uint8_t* GrowTo(uint32_t size) const {
        const uint32_t step = m_buffer->GrowStep();
        if (size > m_buffer->Capacity()) {
            m_buffer->SetGrowStep(std::max(step, std::min(m_buffer->Size() / 2, UINT32_MAX - size)));
        }
        uint8_t* data = nullptr;
        try {
            data = m_buffer->Resize(size, RESIZE_ZERO_NEW);
        } catch (...) {
            m_buffer->SetGrowStep(step);
            throw;
        }
        m_buffer->SetGrowStep(step);
        return data;
    }

    CByteBuffer* m_buffer = nullptr;
    std::span<uint8_t> m_fixed;
};

}  // namespace flt
