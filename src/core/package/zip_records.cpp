#include "core/package/zip_records.h"

#include <bit>
#include <cstring>
#include <span>

namespace flt {
namespace {

// The records are packed in the archive's own field order, and ZIP is little-endian as the
// machine is: a record is copied as it lies.
static_assert(std::endian::native == std::endian::little, "ZIP records are copied as they lie");

template <class Record>
std::optional<Record> Decode(CZipReader& in) {
    const std::span<const uint8_t> bytes = in.Bytes(sizeof(Record));
    if (in.Failed()) return std::nullopt;
    Record record;
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}

template <class Record>
void Encode(const Record& record, CZipWriter& out) {
    out.Bytes(std::span(reinterpret_cast<const uint8_t*>(&record), sizeof record));
}

}  // namespace

std::optional<ZIP_LOCAL_HEADER> DecodeLocalHeader(CZipReader& in) { return Decode<ZIP_LOCAL_HEADER>(in); }
void EncodeLocalHeader(const ZIP_LOCAL_HEADER& record, CZipWriter& out) { Encode(record, out); }

std::optional<ZIP_CENTRAL_HEADER> DecodeCentralHeader(CZipReader& in) { return Decode<ZIP_CENTRAL_HEADER>(in); }
void EncodeCentralHeader(const ZIP_CENTRAL_HEADER& record, CZipWriter& out) { Encode(record, out); }

std::optional<ZIP_END_RECORD> DecodeEndRecord(CZipReader& in) { return Decode<ZIP_END_RECORD>(in); }
void EncodeEndRecord(const ZIP_END_RECORD& record, CZipWriter& out) { Encode(record, out); }

}  // namespace flt
