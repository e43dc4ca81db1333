// Raw deflate streams (no zlib or gzip wrapper, as entries hold them) and the CRC-32 of entries.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/package/zip_result.h"

namespace flt {

uint32_t Crc32(std::span<const uint8_t> bytes);

// Inflates `input` into exactly the whole of `output`: a stream that ends early, runs over, is
// damaged or stops making progress is ZIP_ZLIB_ERROR. Bytes after the stream's end are ignored.
ZipResult InflateRaw(std::span<const uint8_t> input, std::span<uint8_t> output);

// Deflates `input` (default level) into `output`, which ends up holding exactly the stream.
ZipResult DeflateRaw(std::span<const uint8_t> input, std::vector<uint8_t>& output);

// The same for one input after another: zlib's state, a quarter of a megabyte, is set up once
// for a package of thousands of small entries. Each stream is what DeflateRaw gives.
class CDeflater {
public:
    CDeflater();
    ~CDeflater();
    CDeflater(const CDeflater&) = delete;
    CDeflater& operator=(const CDeflater&) = delete;

    ZipResult Deflate(std::span<const uint8_t> input, std::vector<uint8_t>& output);

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
};

}  // namespace flt
