// One entry of a ZIP archive: read in place from an opened archive, or built for writing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/package/zip_codec.h"
#include "core/package/zip_records.h"
#include "core/package/zip_result.h"

namespace flt {

class Part {
public:
    // Reading: takes the entry that a central header describes from `archive`, whose bytes it
    // borrows. An entry whose local header, name or extra field is not wholly inside the archive
    // is refused (ZIP_NO_DATA); a local header of the wrong kind is ZIP_BAD_SIGNATURE.
    ZipResult ReadHeaders(const ZIP_CENTRAL_HEADER& central, std::span<const uint8_t> archive);

    // Extracts the whole entry, inflated and checked, into `out`; empty on any failure. Sizes the
    // data cannot yield are refused before anything is allocated.
    ZipResult GetData(std::vector<uint8_t>& out) const;

    // Writing: the name as UTF-8 (false for an empty name, one too long for a header, or text
    // that is not valid UTF-16), and the data, deflated. Empty data is stored, sizes and CRC 0.
    bool SetName(std::u16string_view name);
    bool SetNameUtf8(std::string_view name);
    ZipResult SetData(std::span<const uint8_t> bytes);
    ZipResult SetData(std::span<const uint8_t> bytes, CDeflater& deflater);

    const std::string& GetName() const { return m_name; }
    uint32_t UncompressedSize() const { return m_uncompressedSize; }
    uint32_t CompressedSize() const { return m_compressedSize; }

    // The headers this container writes for the entry, with its local header at `localOffset`.
    ZIP_LOCAL_HEADER LocalHeaderToWrite() const;
    ZIP_CENTRAL_HEADER CentralHeaderToWrite(uint32_t localOffset) const;
    // The entry's compressed bytes; no value when a borrowed entry's data runs past the archive.
    std::optional<std::span<const uint8_t>> CompressedData() const;

private:
    // Method and version supported, declared sizes possible.
    ZipResult CheckExtractable() const;
    // The first `count` bytes of the entry's data; no value when the data holds fewer.
    std::optional<std::span<const uint8_t>> DataPrefix(uint32_t count) const;
    void Clear();

    std::string m_name;
    uint16_t m_method = ZIP_METHOD_STORED;
    uint16_t m_versionNeeded = ZIP_VERSION_DEFLATED;
    uint32_t m_crc = 0;
    uint32_t m_compressedSize = 0;
    uint32_t m_uncompressedSize = 0;
    // Borrowed: the archive from the entry's data to its end. Owned: exactly the deflated bytes.
    std::variant<std::span<const uint8_t>, std::vector<uint8_t>> m_data;
};

}  // namespace flt
