#include "core/package/zip_records.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace flt {
namespace {

// Each record's fields in the order they stand in the archive: one list serves the decoder and
// the encoder, so the two cannot drift apart.
constexpr auto LOCAL_HEADER_FIELDS =
    std::tuple{&ZIP_LOCAL_HEADER::signature,  &ZIP_LOCAL_HEADER::versionNeeded,  &ZIP_LOCAL_HEADER::flags,
               &ZIP_LOCAL_HEADER::method,     &ZIP_LOCAL_HEADER::modTime,        &ZIP_LOCAL_HEADER::modDate,
               &ZIP_LOCAL_HEADER::crc,        &ZIP_LOCAL_HEADER::compressedSize, &ZIP_LOCAL_HEADER::uncompressedSize,
               &ZIP_LOCAL_HEADER::nameLength, &ZIP_LOCAL_HEADER::extraLength};

constexpr auto CENTRAL_HEADER_FIELDS = std::tuple{&ZIP_CENTRAL_HEADER::signature,
                                                  &ZIP_CENTRAL_HEADER::versionMadeBy,
                                                  &ZIP_CENTRAL_HEADER::versionNeeded,
                                                  &ZIP_CENTRAL_HEADER::flags,
                                                  &ZIP_CENTRAL_HEADER::method,
                                                  &ZIP_CENTRAL_HEADER::modTime,
                                                  &ZIP_CENTRAL_HEADER::modDate,
                                                  &ZIP_CENTRAL_HEADER::crc,
                                                  &ZIP_CENTRAL_HEADER::compressedSize,
                                                  &ZIP_CENTRAL_HEADER::uncompressedSize,
                                                  &ZIP_CENTRAL_HEADER::nameLength,
                                                  &ZIP_CENTRAL_HEADER::extraLength,
                                                  &ZIP_CENTRAL_HEADER::commentLength,
                                                  &ZIP_CENTRAL_HEADER::diskNumberStart,
                                                  &ZIP_CENTRAL_HEADER::internalAttributes,
                                                  &ZIP_CENTRAL_HEADER::externalAttributes,
                                                  &ZIP_CENTRAL_HEADER::localHeaderOffset};

constexpr auto END_RECORD_FIELDS =
    std::tuple{&ZIP_END_RECORD::signature,       &ZIP_END_RECORD::diskNumber,   &ZIP_END_RECORD::directoryDisk,
               &ZIP_END_RECORD::diskEntries,     &ZIP_END_RECORD::totalEntries, &ZIP_END_RECORD::directorySize,
               &ZIP_END_RECORD::directoryOffset, &ZIP_END_RECORD::commentLength};

// Every byte of a record belongs to one listed field.
template <class Record, class Fields>
constexpr size_t ListedBytes(const Fields& fields) {
    return std::apply([](auto... member) { return (sizeof(std::declval<Record&>().*member) + ...); }, fields);
}
static_assert(ListedBytes<ZIP_LOCAL_HEADER>(LOCAL_HEADER_FIELDS) == sizeof(ZIP_LOCAL_HEADER));
static_assert(ListedBytes<ZIP_CENTRAL_HEADER>(CENTRAL_HEADER_FIELDS) == sizeof(ZIP_CENTRAL_HEADER));
static_assert(ListedBytes<ZIP_END_RECORD>(END_RECORD_FIELDS) == sizeof(ZIP_END_RECORD));

template <class Field>
Field ReadField(CZipReader& in) {
    static_assert(std::is_same_v<Field, uint16_t> || std::is_same_v<Field, uint32_t>);
    if constexpr (std::is_same_v<Field, uint16_t>)
        return in.U16();
    else
        return in.U32();
}

void WriteField(CZipWriter& out, uint16_t value) { out.U16(value); }
void WriteField(CZipWriter& out, uint32_t value) { out.U32(value); }

// The fields are assigned through member pointers: a packed record's fields bind to no reference.
template <class Record, class Fields>
std::optional<Record> Decode(CZipReader& in, const Fields& fields) {
    Record r;
    std::apply([&](auto... member) { ((r.*member = ReadField<std::remove_cvref_t<decltype(r.*member)>>(in)), ...); },
               fields);
    if (in.Failed()) return std::nullopt;
    return r;
}

template <class Record, class Fields>
void Encode(const Record& r, const Fields& fields, CZipWriter& out) {
    std::apply([&](auto... member) { (WriteField(out, r.*member), ...); }, fields);
}

}  // namespace

std::optional<ZIP_LOCAL_HEADER> DecodeLocalHeader(CZipReader& in) {
    return Decode<ZIP_LOCAL_HEADER>(in, LOCAL_HEADER_FIELDS);
}

void EncodeLocalHeader(const ZIP_LOCAL_HEADER& r, CZipWriter& out) { Encode(r, LOCAL_HEADER_FIELDS, out); }

std::optional<ZIP_CENTRAL_HEADER> DecodeCentralHeader(CZipReader& in) {
    return Decode<ZIP_CENTRAL_HEADER>(in, CENTRAL_HEADER_FIELDS);
}

void EncodeCentralHeader(const ZIP_CENTRAL_HEADER& r, CZipWriter& out) { Encode(r, CENTRAL_HEADER_FIELDS, out); }

std::optional<ZIP_END_RECORD> DecodeEndRecord(CZipReader& in) { return Decode<ZIP_END_RECORD>(in, END_RECORD_FIELDS); }

void EncodeEndRecord(const ZIP_END_RECORD& r, CZipWriter& out) { Encode(r, END_RECORD_FIELDS, out); }

}  // namespace flt
