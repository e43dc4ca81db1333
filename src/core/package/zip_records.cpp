#include "core/package/zip_records.h"

namespace flt {
namespace {

template <class Record>
std::optional<Record> Checked(const CZipReader& in, const Record& record) {
    if (in.Failed()) return std::nullopt;
    return record;
}

}  // namespace

std::optional<ZIP_LOCAL_HEADER> DecodeLocalHeader(CZipReader& in) {
    ZIP_LOCAL_HEADER r;
    r.signature = in.U32();
    r.versionNeeded = in.U16();
    r.flags = in.U16();
    r.method = in.U16();
    r.modTime = in.U16();
    r.modDate = in.U16();
    r.crc = in.U32();
    r.compressedSize = in.U32();
    r.uncompressedSize = in.U32();
    r.nameLength = in.U16();
    r.extraLength = in.U16();
    return Checked(in, r);
}

void EncodeLocalHeader(const ZIP_LOCAL_HEADER& r, CZipWriter& out) {
    out.U32(r.signature);
    out.U16(r.versionNeeded);
    out.U16(r.flags);
    out.U16(r.method);
    out.U16(r.modTime);
    out.U16(r.modDate);
    out.U32(r.crc);
    out.U32(r.compressedSize);
    out.U32(r.uncompressedSize);
    out.U16(r.nameLength);
    out.U16(r.extraLength);
}

std::optional<ZIP_CENTRAL_HEADER> DecodeCentralHeader(CZipReader& in) {
    ZIP_CENTRAL_HEADER r;
    r.signature = in.U32();
    r.versionMadeBy = in.U16();
    r.versionNeeded = in.U16();
    r.flags = in.U16();
    r.method = in.U16();
    r.modTime = in.U16();
    r.modDate = in.U16();
    r.crc = in.U32();
    r.compressedSize = in.U32();
    r.uncompressedSize = in.U32();
    r.nameLength = in.U16();
    r.extraLength = in.U16();
    r.commentLength = in.U16();
    r.diskNumberStart = in.U16();
    r.internalAttributes = in.U16();
    r.externalAttributes = in.U32();
    r.localHeaderOffset = in.U32();
    return Checked(in, r);
}

void EncodeCentralHeader(const ZIP_CENTRAL_HEADER& r, CZipWriter& out) {
    out.U32(r.signature);
    out.U16(r.versionMadeBy);
    out.U16(r.versionNeeded);
    out.U16(r.flags);
    out.U16(r.method);
    out.U16(r.modTime);
    out.U16(r.modDate);
    out.U32(r.crc);
    out.U32(r.compressedSize);
    out.U32(r.uncompressedSize);
    out.U16(r.nameLength);
    out.U16(r.extraLength);
    out.U16(r.commentLength);
    out.U16(r.diskNumberStart);
    out.U16(r.internalAttributes);
    out.U32(r.externalAttributes);
    out.U32(r.localHeaderOffset);
}

std::optional<ZIP_END_RECORD> DecodeEndRecord(CZipReader& in) {
    ZIP_END_RECORD r;
    r.signature = in.U32();
    r.diskNumber = in.U16();
    r.directoryDisk = in.U16();
    r.diskEntries = in.U16();
    r.totalEntries = in.U16();
    r.directorySize = in.U32();
    r.directoryOffset = in.U32();
    r.commentLength = in.U16();
    return Checked(in, r);
}

void EncodeEndRecord(const ZIP_END_RECORD& r, CZipWriter& out) {
    out.U32(r.signature);
    out.U16(r.diskNumber);
    out.U16(r.directoryDisk);
    out.U16(r.diskEntries);
    out.U16(r.totalEntries);
    out.U32(r.directorySize);
    out.U32(r.directoryOffset);
    out.U16(r.commentLength);
}

}  // namespace flt
