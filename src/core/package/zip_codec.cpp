#include "core/package/zip_codec.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>

#include "core/package/zip_bytes.h"

namespace flt {
namespace {

// Entries carry bare deflate data: a negative window size tells zlib there is no wrapper.
constexpr int RAW_WINDOW_BITS = -MAX_WBITS;
constexpr int DEFLATE_MEMORY_LEVEL = 8;
// The deflate output's first size: this share of the input and a little more.
constexpr size_t OUTPUT_START_SHARE = 8;
constexpr size_t OUTPUT_START_MINIMUM = 4096;

// zlib counts in uInt; 64-bit so that the test means the same on every build.
constexpr bool FitsStreamCount(uint64_t count) { return count <= std::numeric_limits<uInt>::max(); }

// Owns a zlib stream from its successful initialisation to its end, however its user leaves.
template <int (*END)(z_streamp)>
class TZlibStream {
public:
    template <class Init>
    explicit TZlibStream(Init init) : m_ready(init(&m_stream) == Z_OK) {}
    ~TZlibStream() {
        if (m_ready) END(&m_stream);
    }
    TZlibStream(const TZlibStream&) = delete;
    TZlibStream& operator=(const TZlibStream&) = delete;

    bool Ready() const { return m_ready; }
    z_stream& Stream() { return m_stream; }

private:
    z_stream m_stream{};
    bool m_ready;
};

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) { return static_cast<uint32_t>(crc32_z(0, bytes.data(), bytes.size())); }

ZipResult InflateRaw(std::span<const uint8_t> input, std::span<uint8_t> output) {
    if (!FitsStreamCount(input.size()) || !FitsStreamCount(output.size())) return ZIP_TOO_LARGE;
    TZlibStream<inflateEnd> inflater([](z_streamp s) { return inflateInit2(s, RAW_WINDOW_BITS); });
    if (!inflater.Ready()) return ZIP_ZLIB_INIT;
    z_stream& stream = inflater.Stream();
    uint8_t noRoom = 0;  // zlib refuses a null output pointer even when no output is wanted
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = output.empty() ? &noRoom : output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    for (;;) {
        const uInt inBefore = stream.avail_in;
        const uInt outBefore = stream.avail_out;
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END) return stream.avail_out == 0 ? ZIP_OK : ZIP_ZLIB_ERROR;
        const bool progressed = stream.avail_in != inBefore || stream.avail_out != outBefore;
        if (status != Z_OK || !progressed) return ZIP_ZLIB_ERROR;
    }
}

ZipResult DeflateRaw(std::span<const uint8_t> input, std::vector<uint8_t>& output) {
    return CDeflater().Deflate(input, output);
}

struct CDeflater::Stream {
    TZlibStream<deflateEnd> zlib{[](z_streamp s) {
        return deflateInit2(s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, RAW_WINDOW_BITS, DEFLATE_MEMORY_LEVEL,
                            Z_DEFAULT_STRATEGY);
    }};
};

CDeflater::CDeflater() = default;
CDeflater::~CDeflater() = default;

ZipResult CDeflater::Deflate(std::span<const uint8_t> input, std::vector<uint8_t>& output) {
    output.clear();
    if (!FitsStreamCount(input.size())) return ZIP_TOO_LARGE;
    if (m_stream == nullptr) {
        m_stream = std::make_unique<Stream>();
    } else if (m_stream->zlib.Ready() && deflateReset(&m_stream->zlib.Stream()) != Z_OK) {
        return ZIP_ZLIB_INIT;
    }
    if (!m_stream->zlib.Ready()) return ZIP_ZLIB_INIT;
    z_stream& stream = m_stream->zlib.Stream();
    const uLong bound = deflateBound(&stream, static_cast<uLong>(input.size()));
    if (!FitsStreamCount(bound)) return ZIP_TOO_LARGE;
    // XML shrinks to a fraction, so the output starts small and doubles, up to the bound, with
    // which the stream surely ends.
    if (!TryResize(output, std::min<size_t>(bound, input.size() / OUTPUT_START_SHARE + OUTPUT_START_MINIMUM))) {
        return ZIP_NO_MEMORY;
    }
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
    for (;;) {
        const size_t produced = stream.total_out;
        stream.next_out = output.data() + produced;
        stream.avail_out = static_cast<uInt>(output.size() - produced);
        const int status = deflate(&stream, Z_FINISH);
        if (status == Z_STREAM_END) break;
        if ((status != Z_OK && status != Z_BUF_ERROR) || stream.avail_out != 0 || output.size() >= bound) {
            output.clear();
            return ZIP_ZLIB_ERROR;
        }
        if (!TryResize(output, std::min<size_t>(bound, output.size() * 2))) return ZIP_NO_MEMORY;
    }
    output.resize(stream.total_out);
    output.shrink_to_fit();
    return ZIP_OK;
}

}  // namespace flt
