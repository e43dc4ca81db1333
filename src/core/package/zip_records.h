// The ZIP records the container reads and writes, each copied as it lies in the archive.
//
// Only what a package needs: no ZIP64 records, no encryption, no spanning. Records are read
// through CZipReader, so a record cut short by the end of the archive yields nothing instead of
// reading past it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/package/zip_bytes.h"

namespace flt {

inline constexpr uint32_t ZIP_LOCAL_SIGNATURE = 0x04034B50;
inline constexpr uint32_t ZIP_CENTRAL_SIGNATURE = 0x02014B50;
inline constexpr uint32_t ZIP_END_SIGNATURE = 0x06054B50;
// May follow the last central header; it ends the directory like its end.
inline constexpr uint32_t ZIP_DIGITAL_SIGNATURE = 0x05054B50;

inline constexpr uint16_t ZIP_METHOD_STORED = 0;
inline constexpr uint16_t ZIP_METHOD_DEFLATED = 8;
// Versions needed to extract (major x 10 + minor) that this container reads and writes.
inline constexpr uint16_t ZIP_VERSION_STORED = 10;
inline constexpr uint16_t ZIP_VERSION_DEFLATED = 20;
// The version is the low byte; some writers put their host system into the high byte.
inline constexpr uint16_t ZIP_VERSION_NUMBER_MASK = 0x00FF;
// Sizes and CRC follow the data in a descriptor; the central header holds them too.
inline constexpr uint16_t ZIP_FLAG_DATA_DESCRIPTOR = 0x0008;
// The file attribute "archive", which every entry written here carries.
inline constexpr uint32_t ZIP_ATTRIBUTE_ARCHIVE = 0x20;

// Most entries an archive without 64-bit records can count.
inline constexpr uint32_t ZIP_MAX_ENTRIES = UINT16_MAX;
// Longest name or extra field a header can announce.
inline constexpr uint32_t ZIP_MAX_FIELD_LENGTH = UINT16_MAX;

#pragma pack(push, 1)

// Precedes each entry's name, extra field and data.
struct ZIP_LOCAL_HEADER {
    uint32_t signature = ZIP_LOCAL_SIGNATURE;
    uint16_t versionNeeded = ZIP_VERSION_DEFLATED;
    uint16_t flags = 0;
    uint16_t method = ZIP_METHOD_STORED;
    uint16_t modTime = 0;
    uint16_t modDate = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;
};
static_assert(sizeof(ZIP_LOCAL_HEADER) == 30);

// One per entry in the central directory; followed by the name, extra field and comment.
struct ZIP_CENTRAL_HEADER {
    uint32_t signature = ZIP_CENTRAL_SIGNATURE;
    uint16_t versionMadeBy = ZIP_VERSION_DEFLATED;
    uint16_t versionNeeded = ZIP_VERSION_DEFLATED;
    uint16_t flags = 0;
    uint16_t method = ZIP_METHOD_STORED;
    uint16_t modTime = 0;
    uint16_t modDate = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;
    uint16_t commentLength = 0;
    uint16_t diskNumberStart = 0;
    uint16_t internalAttributes = 0;
    uint32_t externalAttributes = 0;
    uint32_t localHeaderOffset = 0;
};
static_assert(sizeof(ZIP_CENTRAL_HEADER) == 46);

// Closes the archive; only a comment may follow it.
struct ZIP_END_RECORD {
    uint32_t signature = ZIP_END_SIGNATURE;
    uint16_t diskNumber = 0;
    uint16_t directoryDisk = 0;
    uint16_t diskEntries = 0;
    uint16_t totalEntries = 0;
    uint32_t directorySize = 0;
    uint32_t directoryOffset = 0;
    uint16_t commentLength = 0;
};
static_assert(sizeof(ZIP_END_RECORD) == 22);

#pragma pack(pop)

inline constexpr size_t ZIP_LOCAL_HEADER_SIZE = sizeof(ZIP_LOCAL_HEADER);
inline constexpr size_t ZIP_CENTRAL_HEADER_SIZE = sizeof(ZIP_CENTRAL_HEADER);
inline constexpr size_t ZIP_END_RECORD_SIZE = sizeof(ZIP_END_RECORD);

// Bytes of name, extra field and comment after a central header's fixed part.
inline uint32_t VariableLength(const ZIP_CENTRAL_HEADER& header) {
    return uint32_t{header.nameLength} + header.extraLength + header.commentLength;
}

// Each decoder reads the record at the reader's position; no value when it is cut short.
std::optional<ZIP_LOCAL_HEADER> DecodeLocalHeader(CZipReader& in);
std::optional<ZIP_CENTRAL_HEADER> DecodeCentralHeader(CZipReader& in);
std::optional<ZIP_END_RECORD> DecodeEndRecord(CZipReader& in);

void EncodeLocalHeader(const ZIP_LOCAL_HEADER& record, CZipWriter& out);
void EncodeCentralHeader(const ZIP_CENTRAL_HEADER& record, CZipWriter& out);
void EncodeEndRecord(const ZIP_END_RECORD& record, CZipWriter& out);

}  // namespace flt
