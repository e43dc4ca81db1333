/*
 * Reads one archive entry in place or builds one for writing, both kinds sharing the same method,
 * size and CRC fields. ReadHeaders records what the headers claim without testing the sizes;
 * GetData tests them, then takes the data through DataPrefix, inflation or a copy, and the CRC
 * check. SetData instead leaves the part owning a deflated stream. CompressedData and the header
 * builders serve either kind, so an opened entry can be written again without being inflated.
 */
#include "core/package/zip_part.h"

#include <algorithm>

#include "core/package/zip_bytes.h"
#include "core/package/zip_codec.h"
#include "core/text/utf.h"

namespace flt {
namespace {

// Deflate turns one input byte into at most 1032 output bytes (a 258-byte match in under two
// bits); a declared size beyond that cannot come from the entry's data.
constexpr uint64_t MAX_INFLATE_RATIO = 1032;

bool DeflatedSizeIsPossible(uint32_t compressed, uint32_t uncompressed) {
    // The 64-bit constant widens the product, so a compressed size near 4 GB cannot wrap it. The
    // added term is slack: 2 compressed bytes admit up to 2 * 1032 + 1032 = 3096.
    return uncompressed <= MAX_INFLATE_RATIO * compressed + MAX_INFLATE_RATIO;
}

// Many writers put 10 into deflated entries too; anything above 20 needs what is not read here
// (64-bit records, encryption, other methods).
ZipResult CheckMethodAndVersion(uint16_t method, uint16_t versionField) {
    // A field of 0x0314 masks to 0x14, which is 20 and passes; 0x002D stays 45 and is refused.
    const uint16_t versionNeeded = versionField & ZIP_VERSION_NUMBER_MASK;
    if (method != ZIP_METHOD_DEFLATED && method != ZIP_METHOD_STORED) return ZIP_UNSUPPORTED;
    return versionNeeded <= ZIP_VERSION_DEFLATED ? ZIP_OK : ZIP_UNSUPPORTED;
}

}  // namespace

ZipResult Part::ReadHeaders(const ZIP_CENTRAL_HEADER& central, std::span<const uint8_t> archive) {
    if (central.signature != ZIP_CENTRAL_SIGNATURE) return ZIP_BAD_SIGNATURE;
    CZipReader in(archive);
    in.Seek(central.localHeaderOffset);
    const std::optional<ZIP_LOCAL_HEADER> local = DecodeLocalHeader(in);
    if (!local) return ZIP_NO_DATA;
    if (local->signature != ZIP_LOCAL_SIGNATURE) return ZIP_BAD_SIGNATURE;
    const std::span<const uint8_t> name = in.Bytes(local->nameLength);
    in.Skip(local->extraLength);
    if (in.Failed()) return ZIP_NO_DATA;

    // Members change only after the last check, so a refused entry leaves the part as it was. The
    // name is the local header's, while method, version and sizes are the central header's.
    m_name.assign(name.begin(), name.end());
    m_method = central.method;
    m_versionNeeded = central.versionNeeded;
    m_compressedSize = central.compressedSize;
    m_uncompressedSize = central.uncompressedSize;
    // With a data descriptor the local header may hold zeros; the central header has the values.
    const bool sizesInDescriptor = (local->flags & ZIP_FLAG_DATA_DESCRIPTOR) != 0;
    m_crc = sizesInDescriptor ? central.crc : local->crc;
    // The declared size is not tested here, so the span runs on over whatever follows the entry;
    // DataPrefix cuts it to length.
    m_data = in.Bytes(in.Remaining());
    return ZIP_OK;
}

ZipResult Part::CheckExtractable() const {
    if (const ZipResult method = CheckMethodAndVersion(m_method, m_versionNeeded); method != ZIP_OK) {
        return method;
    }
    // GetData copies a stored entry by its uncompressed size: 10 declared against 12 compressed
    // passes and yields the first 10 bytes.
    if (m_method == ZIP_METHOD_STORED) return m_uncompressedSize > m_compressedSize ? ZIP_NO_DATA : ZIP_OK;
    // Even a deflate stream that yields nothing occupies some bytes.
    if (m_compressedSize == 0) return ZIP_ZLIB_ERROR;
    return DeflatedSizeIsPossible(m_compressedSize, m_uncompressedSize) ? ZIP_OK : ZIP_NO_DATA;
}

ZipResult Part::GetData(std::vector<uint8_t>& out) const {
    out = {};
    if (const ZipResult refusal = CheckExtractable(); refusal != ZIP_OK) return refusal;
    const bool deflated = m_method == ZIP_METHOD_DEFLATED;
    const std::optional<std::span<const uint8_t>> input = DataPrefix(deflated ? m_compressedSize : m_uncompressedSize);
    if (!input) return ZIP_NO_DATA;
    // Extraction fills a local buffer, so bytes that fail to inflate or to match the CRC never
    // reach `out`.
    std::vector<uint8_t> bytes;
    if (!TryResize(bytes, m_uncompressedSize)) return ZIP_NO_MEMORY;
    if (deflated) {
        if (const ZipResult inflated = InflateRaw(*input, bytes); inflated != ZIP_OK) return inflated;
    } else {
        std::copy(input->begin(), input->end(), bytes.begin());
    }
    if (Crc32(bytes) != m_crc) return ZIP_CRC_MISMATCH;
    out = std::move(bytes);
    return ZIP_OK;
}

bool Part::SetName(std::u16string_view name) {
    const std::optional<std::string> utf8 = Utf16ToUtf8(name);
    return utf8 && SetNameUtf8(*utf8);
}

bool Part::SetNameUtf8(std::string_view name) {
    // The limit counts UTF-8 bytes, not characters, and keeps the 16-bit nameLength casts below
    // from truncating.
    if (name.empty() || name.size() > ZIP_MAX_FIELD_LENGTH) return false;
    m_name.assign(name);
    return true;
}

// Keeps the name, so the name and the data may be set in either order.
void Part::Clear() {
    m_method = ZIP_METHOD_STORED;
    m_versionNeeded = ZIP_VERSION_DEFLATED;
    m_crc = 0;
    m_compressedSize = 0;
    m_uncompressedSize = 0;
    // Assigning a vector also drops a borrowed archive span, leaving the part in its owned form.
    m_data = std::vector<uint8_t>();
}

ZipResult Part::SetData(std::span<const uint8_t> bytes) {
    CDeflater deflater;
    return SetData(bytes, deflater);
}

// `bytes` must not view this part's own data, which is released before the input is read.
ZipResult Part::SetData(std::span<const uint8_t> bytes, CDeflater& deflater) {
    // Whatever happens, no size or CRC of earlier data outlives it.
    Clear();
    if (bytes.empty()) return ZIP_OK;
    if (!FitsU32(bytes.size())) return ZIP_TOO_LARGE;
    std::vector<uint8_t> deflated;
    if (const ZipResult result = deflater.Deflate(bytes, deflated); result != ZIP_OK) return result;
    // Deflate can lengthen input it cannot compress, so the result needs its own 32-bit test.
    if (!FitsU32(deflated.size())) return ZIP_TOO_LARGE;
    m_method = ZIP_METHOD_DEFLATED;
    m_crc = Crc32(bytes);
    m_compressedSize = static_cast<uint32_t>(deflated.size());
    m_uncompressedSize = static_cast<uint32_t>(bytes.size());
    m_data = std::move(deflated);
    return ZIP_OK;
}

ZIP_LOCAL_HEADER Part::LocalHeaderToWrite() const {
    ZIP_LOCAL_HEADER header;
    // Flags stay 0 even for an entry read with a data descriptor, because its sizes and CRC stand
    // in this header.
    header.versionNeeded = ZIP_VERSION_DEFLATED;
    header.method = m_method;
    header.crc = m_crc;
    header.compressedSize = m_compressedSize;
    header.uncompressedSize = m_uncompressedSize;
    header.nameLength = static_cast<uint16_t>(m_name.size());
    return header;
}

ZIP_CENTRAL_HEADER Part::CentralHeaderToWrite(uint32_t localOffset) const {
    ZIP_CENTRAL_HEADER header;
    header.versionMadeBy = ZIP_VERSION_DEFLATED;
    header.versionNeeded = ZIP_VERSION_DEFLATED;
    header.method = m_method;
    header.crc = m_crc;
    header.compressedSize = m_compressedSize;
    header.uncompressedSize = m_uncompressedSize;
    header.nameLength = static_cast<uint16_t>(m_name.size());
    header.externalAttributes = ZIP_ATTRIBUTE_ARCHIVE;
    header.localHeaderOffset = localOffset;
    return header;
}

std::optional<std::span<const uint8_t>> Part::CompressedData() const { return DataPrefix(m_compressedSize); }

std::optional<std::span<const uint8_t>> Part::DataPrefix(uint32_t count) const {
    const std::span<const uint8_t> data =
        std::visit([](const auto& bytes) { return std::span<const uint8_t>(bytes); }, m_data);
    // The reader does the range check: a count of 500 with 300 bytes left fails and gives no
    // value.
    CZipReader in(data);
    const std::span<const uint8_t> prefix = in.Bytes(count);
    if (in.Failed()) return std::nullopt;
    return prefix;
}

}  // namespace flt
