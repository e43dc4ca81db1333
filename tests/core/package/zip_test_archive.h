// Archives built byte by byte for the container's tests, independently of its own encoders, so
// that a fault in those shows up as a mismatch rather than cancelling out.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace flt::test {

using Bytes = std::vector<uint8_t>;

inline Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline void PutU16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void PutU32(Bytes& out, uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}
inline void PutBytes(Bytes& out, std::span<const uint8_t> bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }
inline void PutText(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

inline uint16_t GetU16(std::span<const uint8_t> in, size_t at) {
    return static_cast<uint16_t>(in[at] | in[at + 1] << 8);
}
inline uint32_t GetU32(std::span<const uint8_t> in, size_t at) {
    return GetU16(in, at) | static_cast<uint32_t>(GetU16(in, at + 2)) << 16;
}

inline uint32_t TestCrc(std::span<const uint8_t> bytes) {
    return static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

// A raw deflate stream of `data`, made by zlib directly.
inline Bytes RawDeflate(std::span<const uint8_t> data) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<uint8_t*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline constexpr uint32_t LOCAL_SIG = 0x04034B50;
inline constexpr uint32_t CENTRAL_SIG = 0x02014B50;
inline constexpr uint32_t END_SIG = 0x06054B50;
inline constexpr uint16_t FLAG_DESCRIPTOR = 0x8;

// One entry as it is to lie in the archive: the central header's values, and what differs in
// the local header.
struct TestEntry {
    std::string name;
    Bytes stored;  // the bytes after the local header, as they lie in the archive
    uint16_t method = 0;
    uint16_t versionNeeded = 20;
    uint16_t flags = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    bool zeroLocalSizes = false;  // CRC and sizes 0 in the local header (with FLAG_DESCRIPTOR)
};

inline TestEntry StoredEntry(std::string name, std::string_view text) {
    const Bytes data = BytesOf(text);
    const uint32_t size = static_cast<uint32_t>(data.size());
    return {std::move(name), data, 0, 10, 0, TestCrc(data), size, size, false};
}

inline TestEntry DeflatedEntry(std::string name, std::string_view text) {
    const Bytes data = BytesOf(text);
    Bytes deflated = RawDeflate(data);
    const uint32_t compressed = static_cast<uint32_t>(deflated.size());
    return {std::move(name), std::move(deflated), 8, 20, 0, TestCrc(data), compressed,
            static_cast<uint32_t>(data.size()), false};
}

inline void PutLocal(Bytes& out, const TestEntry& e) {
    PutU32(out, LOCAL_SIG);
    PutU16(out, e.versionNeeded);
    PutU16(out, e.flags);
    PutU16(out, e.method);
    PutU32(out, 0);  // time and date
    PutU32(out, e.zeroLocalSizes ? 0 : e.crc);
    PutU32(out, e.zeroLocalSizes ? 0 : e.compressedSize);
    PutU32(out, e.zeroLocalSizes ? 0 : e.uncompressedSize);
    PutU16(out, static_cast<uint32_t>(e.name.size()));
    PutU16(out, 0);
    PutText(out, e.name);
    PutBytes(out, e.stored);
}

inline void PutCentral(Bytes& out, const TestEntry& e, uint32_t localOffset) {
    PutU32(out, CENTRAL_SIG);
    PutU16(out, 20);
    PutU16(out, e.versionNeeded);
    PutU16(out, e.flags);
    PutU16(out, e.method);
    PutU32(out, 0);  // time and date
    PutU32(out, e.crc);
    PutU32(out, e.compressedSize);
    PutU32(out, e.uncompressedSize);
    PutU16(out, static_cast<uint32_t>(e.name.size()));
    PutU32(out, 0);  // extra and comment lengths
    PutU32(out, 0);  // disk and internal attributes
    PutU32(out, 0x20);
    PutU32(out, localOffset);
    PutText(out, e.name);
}

inline void PutEnd(Bytes& out, uint32_t entries, uint32_t directorySize, uint32_t directoryOffset,
                   uint32_t commentLength = 0) {
    PutU32(out, END_SIG);
    PutU32(out, 0);  // disk numbers
    PutU16(out, entries);
    PutU16(out, entries);
    PutU32(out, directorySize);
    PutU32(out, directoryOffset);
    PutU16(out, commentLength);
}

// An archive as the parts below lay it out: local entries, central directory, `beforeEnd`,
// end record, `afterEnd`.
struct TestLayout {
    Bytes beforeEnd;
    Bytes afterEnd;
    uint32_t commentLength = 0;
};

inline Bytes BuildArchive(const std::vector<TestEntry>& entries, const TestLayout& layout = {}) {
    Bytes out;
    std::vector<uint32_t> offsets;
    for (const TestEntry& e : entries) {
        offsets.push_back(static_cast<uint32_t>(out.size()));
        PutLocal(out, e);
    }
    const uint32_t directoryOffset = static_cast<uint32_t>(out.size());
    for (size_t i = 0; i < entries.size(); ++i) PutCentral(out, entries[i], offsets[i]);
    const uint32_t directorySize = static_cast<uint32_t>(out.size()) - directoryOffset;
    PutBytes(out, layout.beforeEnd);
    PutEnd(out, static_cast<uint32_t>(entries.size()), directorySize, directoryOffset, layout.commentLength);
    PutBytes(out, layout.afterEnd);
    return out;
}

}  // namespace flt::test
