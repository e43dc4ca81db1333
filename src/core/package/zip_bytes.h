// The one bounded reader through which archive bytes pass, and its writing twin.
//
// ZIP integers are little-endian and unaligned. A read or write that would pass the end does
// nothing, yields zero and leaves the object failed for good, so a record is decoded or encoded
// field by field and checked once. Offsets and counts are 64-bit, so sums of 32-bit fields taken
// from the archive cannot wrap on the way in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <stdexcept>
#include <vector>

namespace flt {

inline constexpr unsigned ZIP_BITS_PER_BYTE = 8;

// Whether a count fits a 32-bit field; taken as 64-bit so that it means the same on every build.
constexpr bool FitsU32(uint64_t count) { return count <= UINT32_MAX; }

// Sizes a buffer for extraction or compression; false when the memory cannot be had.
inline bool TryResize(std::vector<uint8_t>& buffer, size_t size) {
    try {
        buffer.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

class CZipReader {
public:
    explicit CZipReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    void Seek(uint64_t offset) {
        if (offset > m_bytes.size()) m_failed = true;
        if (!m_failed) m_offset = static_cast<size_t>(offset);
    }
    uint16_t U16() { return static_cast<uint16_t>(ReadLittleEndian(sizeof(uint16_t))); }
    uint32_t U32() { return static_cast<uint32_t>(ReadLittleEndian(sizeof(uint32_t))); }
    // The next `count` bytes, or an empty span once the reader has failed.
    std::span<const uint8_t> Bytes(uint64_t count) {
        if (!Take(count)) return {};
        return m_bytes.subspan(m_offset - static_cast<size_t>(count), static_cast<size_t>(count));
    }
    void Skip(uint64_t count) { Take(count); }

    bool Failed() const { return m_failed; }
    size_t Offset() const { return m_offset; }
    size_t Remaining() const { return m_bytes.size() - m_offset; }

private:
    bool Take(uint64_t count) {
        if (m_failed || count > Remaining()) {
            m_failed = true;
            return false;
        }
        m_offset += static_cast<size_t>(count);
        return true;
    }
    uint32_t ReadLittleEndian(size_t width) {
        const std::span<const uint8_t> bytes = Bytes(width);
        uint32_t value = 0;
        for (size_t i = bytes.size(); i > 0; --i) value = (value << ZIP_BITS_PER_BYTE) | bytes[i - 1];
        return value;
    }

    std::span<const uint8_t> m_bytes;
    size_t m_offset = 0;
    bool m_failed = false;
};

class CZipWriter {
public:
    explicit CZipWriter(std::span<uint8_t> destination) : m_bytes(destination) {}

    void U16(uint16_t value) { WriteLittleEndian(value, sizeof value); }
    void U32(uint32_t value) { WriteLittleEndian(value, sizeof value); }
    void Bytes(std::span<const uint8_t> bytes) {
        uint8_t* out = Take(bytes.size());
        if (out != nullptr) std::copy(bytes.begin(), bytes.end(), out);
    }

    bool Failed() const { return m_failed; }
    size_t Offset() const { return m_offset; }

private:
    uint8_t* Take(size_t count) {
        if (m_failed || count > m_bytes.size() - m_offset) {
            m_failed = true;
            return nullptr;
        }
        uint8_t* out = m_bytes.data() + m_offset;
        m_offset += count;
        return out;
    }
    void WriteLittleEndian(uint32_t value, size_t width) {
        uint8_t* out = Take(width);
        if (out == nullptr) return;
        for (size_t i = 0; i < width; ++i, value >>= ZIP_BITS_PER_BYTE) out[i] = static_cast<uint8_t>(value);
    }

    std::span<uint8_t> m_bytes;
    size_t m_offset = 0;
    bool m_failed = false;
};

}  // namespace flt
