// PNG bytes into the reader that turns an object's PNG preview into a metafile. The chunks'
// checksums are set right first, so that mutations reach the decoder instead of stopping there.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/metafile/png_picture.h"

namespace {

constexpr size_t SIGNATURE_SIZE = 8;
constexpr size_t LENGTH_SIZE = 4;
constexpr size_t TYPE_SIZE = 4;
constexpr size_t CRC_SIZE = 4;

uint32_t BigEndianAt(const std::vector<uint8_t>& bytes, size_t at) {
    constexpr unsigned BYTE_BITS = 8;
    uint32_t value = 0;
    for (size_t i = 0; i < LENGTH_SIZE; ++i) value = value << BYTE_BITS | bytes[at + i];
    return value;
}

void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    constexpr unsigned BYTE_BITS = 8;
    for (size_t i = 0; i < CRC_SIZE; ++i) {
        bytes[at + i] = static_cast<uint8_t>(value >> (BYTE_BITS * (CRC_SIZE - 1 - i)));
    }
}

// Every chunk that lies whole inside the bytes gets the checksum of its type and data.
void FixChecksums(std::vector<uint8_t>& bytes) {
    size_t at = SIGNATURE_SIZE;
    while (bytes.size() - at >= LENGTH_SIZE + TYPE_SIZE + CRC_SIZE && at < bytes.size()) {
        const size_t length = BigEndianAt(bytes, at);
        if (length > bytes.size() - at - LENGTH_SIZE - TYPE_SIZE - CRC_SIZE) return;
        const size_t covered = TYPE_SIZE + length;
        const uLong crc = crc32(0, bytes.data() + at + LENGTH_SIZE, static_cast<uInt>(covered));
        PutBigEndian(bytes, at + LENGTH_SIZE + covered, static_cast<uint32_t>(crc));
        at += LENGTH_SIZE + covered + CRC_SIZE;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);  // exactly the input's length
    if (bytes.size() > SIGNATURE_SIZE) FixChecksums(bytes);
    flt::PictureBox box;
    const auto metafile = flt::PngToMetafile(bytes, box);
    if (metafile && (box.right <= 0 || box.bottom <= 0)) {
        std::fprintf(stderr, "finding: a converted picture has an empty box\n");
        std::abort();
    }
    return 0;
}
