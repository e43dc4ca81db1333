/*
 * Turns host object records into payload bytes. A caller measures a record first and then has the
 * writer fill room of that size, so the length functions and the write functions take the same
 * branches and must change together. Pictures and the previews of charts, barcodes and drawings
 * share one picture part path, which holds either a linked name or embedded bytes. OLE storage is
 * wrapped in a numbered item, and ReadOleItemStorage takes that wrapping off again. The item count
 * is the writer's one changing state, so numbers follow the order of the WritePayload calls.
 */
#include "hostdoc/objects/object_record_writer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/metafile/metafile.h"
#include "core/values/narrow.h"
#include "core/values/units.h"
#include "hostdoc/objects/picture_format.h"
#include "platform/text.h"

namespace flt {
namespace {

constexpr uint32_t LINKED_NAME_ONE = 1;
constexpr uint32_t OLE_ITEM_ONE = 1;
constexpr int16_t SMALL_PICTURE_SIDE = 192;
constexpr uint16_t SMALL_PICTURE_UNITS = 96;
constexpr char ANSI_SUBSTITUTE = '?';
constexpr size_t ANSI_UNIT_MAX = 4;  // bytes one unit takes in any ANSI code page

bool IsLinked(const CFObj& record) { return !record.linkedFileName.empty(); }

// The name in the ANSI code page; a unit without an exact mapping becomes '?'.
std::string AnsiName(std::u16string_view name) {
    std::string out(name.size() * ANSI_UNIT_MAX, '\0');
    size_t written = platform::EncodeExact(platform::CODE_PAGE_ANSI, name, out);
    // A count of 0 stands for failure, except for an empty name, which has nothing to encode and
    // must not fall through to the slow path.
    if (written != 0 || name.empty()) {
        out.resize(written);
        return out;
    }
    out.clear();
    char unit[ANSI_UNIT_MAX];
    // Reached when the name as a whole has no exact encoding; going unit by unit limits the loss
    // to the units that cannot be mapped. The halves of a surrogate pair reach the encoder
    // separately here.
    for (const char16_t c : name) {
        written = platform::EncodeExact(platform::CODE_PAGE_ANSI, std::u16string_view(&c, 1), unit);
        if (written == 0)
            out.push_back(ANSI_SUBSTITUTE);
        else
            out.append(unit, written);
    }
    return out;
}

// Has to add up to what PartHeader and WriteLinkedName put out. The name is really converted,
// since the bytes per unit depend on the code page. "a.png" at one byte a unit gives 24 + 5 + 14 +
// 12 + 12 = 67, the first 12 being six UTF-16 units with the terminator.
uint64_t LinkedPartLength(const CFObj& record) {
    const uint64_t ansi = AnsiName(record.linkedFileName).size();
    const uint64_t wide = (uint64_t{record.linkedFileName.size()} + 1) * sizeof(char16_t);
    return sizeof(FH_PICTURE_PART_HEADER) + ansi + sizeof(FH_LINKED_NAME_HEADER) + wide + LINKED_NAME_TRAILER;
}

FH_PICTURE_PART_HEADER PartHeader(const CFObj& record, uint64_t length, ContentType format) {
    FH_PICTURE_PART_HEADER header{};
    header.mark = PICTURE_PART_MARK;
    header.partLength = NarrowChecked<uint32_t>(length);
    header.scaleX = HostExtent(record.scaleX);
    if (const auto extension = PictureExtension(format)) {
        // Copies no terminator and at most the three bytes of the field; a format without an
        // extension keeps the zeros set above.
        std::memcpy(header.extension, extension->data(), std::min(extension->size(), sizeof(header.extension)));
    }
    return header;
}

void WriteLinkedName(CHostWriter& out, const CFObj& record) {
    const std::string ansi = AnsiName(record.linkedFileName);
    out.WriteBytes({reinterpret_cast<const uint8_t*>(ansi.data()), ansi.size()});
    FH_LINKED_NAME_HEADER name{};
    name.one = LINKED_NAME_ONE;
    name.wideLength = NarrowChecked<uint32_t>((record.linkedFileName.size() + 1) * sizeof(char16_t));
    out.Write(name);
    out.WriteTerminatedText(record.linkedFileName);
    out.WriteZeros(LINKED_NAME_TRAILER);
}

PlaceableHeaderBytes PlaceableHeaderFor(const CFObj& record) {
    // One missing side makes the other useless as a frame, so both are replaced: 192 units at 96
    // to the inch is a square of 2 inches.
    if (record.width < 1 || record.height < 1) {
        return WritePlaceableHeader(0, 0, SMALL_PICTURE_SIDE, SMALL_PICTURE_SIDE, SMALL_PICTURE_UNITS);
    }
    // HostExtent stops at 32,767, so the casts to int16_t cannot turn a large size negative.
    return WritePlaceableHeader(0, 0, static_cast<int16_t>(HostExtent(record.width)),
                                static_cast<int16_t>(HostExtent(record.height)), TWIPS_PER_INCH);
}

[[noreturn]] void FailExtraction(ZipResult result) {
    err::ThrowError(result == ZIP_NO_MEMORY ? err::ERR_OUT_OF_MEMORY : err::ERR_READ);
}

}  // namespace

void CRecordSizeSum::Add(uint64_t bytes) {
    // Compares against the room left instead of adding first, so a huge count cannot wrap past the
    // test. The total thus stays within 32 bits, which keeps this subtraction from wrapping and
    // makes the cast in Total() lossless.
    if (bytes > UINT32_MAX - m_total) err::ThrowError(err::ERR_OUT_OF_MEMORY);
    m_total += bytes;
}

uint16_t HostExtent(int64_t value) noexcept {
    // Out-of-range values saturate instead of wrapping: -5 becomes 0 and 40,000 becomes 32,767.
    return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, HOST_OBJECT_MAX_EXTENT));
}

bool NeedsPlaceableHeader(const CFObj& record) noexcept {
    return record.format == ContentType::imageXWmf && !record.ownPlaceableHeader;
}

uint64_t PicturePartLength(const CFObj& record) {
    if (IsLinked(record)) return LinkedPartLength(record);
    // The 26 bytes are the 24-byte header and a u16 0, and a picture without data still takes
    // them. The test for the placeable header is repeated in WritePicturePart; if the two
    // differed, the part would not fit its measured room.
    uint64_t length = PICTURE_EMBEDDED_DATA + uint64_t{record.dataSize};
    if (record.dataSize != 0 && NeedsPlaceableHeader(record)) length += sizeof(PLACEABLE_HEADER);
    return length;
}

uint64_t OleItemLength(uint64_t storageBytes) noexcept { return storageBytes + OLE_ITEM_OVERHEAD; }

uint64_t ObjectPayloadLength(const CFObj& record) {
    switch (record.kind) {
    case OBJECT_PICTURE: return PicturePartLength(record);
    // Without storage no item is written at all, so the 58 bytes of overhead must not be counted
    // either. With 100 storage bytes the length is 158.
    case OBJECT_OLE: return record.dataSize == 0 ? 0 : OleItemLength(record.dataSize);
    case OBJECT_CHART:
    case OBJECT_BARCODE:
    case OBJECT_DRAWING: return sizeof(FH_BLOB_HEADER) + uint64_t{record.blob.Size()} + PicturePartLength(record);
    default: return 0;
    }
}

std::span<const uint8_t> ReadOleItemStorage(std::span<const uint8_t> payload) {
    if (payload.size() < sizeof(FH_OLE_ITEM_HEADER)) return {};
    FH_OLE_ITEM_HEADER header{};
    std::memcpy(&header, payload.data(), sizeof(header));
    if (header.signatureLength != OLE_ITEM_SIGNATURE.size() ||
        std::memcmp(header.signature, OLE_ITEM_SIGNATURE.data(), OLE_ITEM_SIGNATURE.size()) != 0) {
        return {};
    }
    // Summed in 64 bits, so a storage length near the 32-bit limit cannot wrap to a small end. For
    // a 158-byte payload with 100 storage bytes the end is 142, which must equal the item length,
    // and 16 bytes remain as trailer.
    const uint64_t storageEnd = sizeof(FH_OLE_ITEM_HEADER) + uint64_t{header.storageLength};
    if (header.itemLength != storageEnd || storageEnd > payload.size()) return {};
    // Cannot go below zero, because the line above has already refused a storage that ends behind
    // the payload.
    const uint64_t trailer = payload.size() - storageEnd;
    if (trailer != sizeof(FH_OLE_ITEM_TRAILER) && trailer != OLE_ITEM_SHORT_TRAILER) return {};
    return payload.subspan(sizeof(FH_OLE_ITEM_HEADER), header.storageLength);
}

FH_SHORT_OBJECT_HEADER CObjectRecordWriter::ShortHeader(const CFObj& record, uint32_t payloadLength) {
    FH_SHORT_OBJECT_HEADER header{};
    header.kind = record.kind;
    if (record.kind == OBJECT_OLE) {
        header.flags = OBJECT_IS_OLE;
    } else {
        if (record.lockedMove) header.flags |= OBJECT_LOCKED_MOVE;
        if (record.lockedResize) header.flags |= OBJECT_LOCKED_SIZE;
    }
    header.scaleX = HostExtent(record.scaleX);
    header.scaleY = HostExtent(record.scaleY);
    header.width = HostExtent(record.width);
    header.height = HostExtent(record.height);
    header.payloadLength = payloadLength;
    return header;
}

void CObjectRecordWriter::CompleteLongHeader(FH_LONG_OBJECT_HEADER& header, const CFObj& record,
                                             uint32_t payloadLength) {
    header.kind = record.kind;
    header.scaleX = HostExtent(record.scaleX);
    header.scaleY = HostExtent(record.scaleY);
    if (record.kind == OBJECT_OLE) {
        // Assigned, not or-ed as below: an OLE record carries this flag alone, so flags the caller
        // had set are dropped.
        header.flags = OBJECT_IS_OLE;
    } else {
        if (record.lockedMove) header.flags |= OBJECT_LOCKED_MOVE;
        if (record.lockedResize) header.flags |= OBJECT_LOCKED_SIZE;
    }
    header.payloadLength = payloadLength;
}

std::vector<uint8_t> CObjectRecordWriter::PictureBytes(const CFObj& record) const {
    // Bytes in memory win over the package; the pointer must give access to dataSize bytes.
    if (record.dataPointer != nullptr) return {record.dataPointer, record.dataPointer + record.dataSize};
    const Part* part = m_package == nullptr ? nullptr : m_package->FindPart(record.imagePartName);
    if (part == nullptr) return std::vector<uint8_t>(record.dataSize, 0);  // the data area stays zero
    std::vector<uint8_t> bytes;
    if (const ZipResult result = part->GetData(bytes); result != ZIP_OK) FailExtraction(result);
    // The part length was measured from dataSize, so extracted bytes of another size would overrun
    // the room or leave it short.
    if (bytes.size() != record.dataSize) err::ThrowError(err::ERR_GENERIC);
    return bytes;
}

void CObjectRecordWriter::WritePicturePart(CHostWriter& out, CFObj& record) {
    const uint64_t length = PicturePartLength(record);
    if (IsLinked(record)) {
        FH_PICTURE_PART_HEADER header = PartHeader(record, length, record.format);
        // Counts encoded bytes, not UTF-16 units, because a reader needs it to find the linked
        // name header behind the ANSI name.
        header.linkedNameLength = NarrowChecked<uint16_t>(AnsiName(record.linkedFileName).size());
        out.Write(header);
        WriteLinkedName(out, record);
        return;
    }
    const bool placeable = record.dataSize != 0 && NeedsPlaceableHeader(record);
    const std::vector<uint8_t> bytes = record.dataSize == 0 ? std::vector<uint8_t>{} : PictureBytes(record);
    // Bytes that come from the package are checked for a signature, so the extension can differ
    // from the record's format. A format set along with bytes in memory is taken as it is.
    const ContentType format =
        record.dataPointer == nullptr ? PictureFormatOfBytes(bytes, record.format) : record.format;
    out.Write(PartHeader(record, length, format));
    // Fills the two bytes between the 24-byte header and offset 26, where the picture bytes begin.
    out.WriteU16(0);
    if (placeable) out.Write(PlaceableHeaderFor(record));
    out.WriteBytes(bytes);
}

void CObjectRecordWriter::WriteOleItem(CHostWriter& out, CFObj& record) {
    // The write below reads dataSize bytes from the buffer, so a shorter buffer has to be refused
    // before anything is put out.
    if (record.data.Size() < record.dataSize) err::ThrowError(err::ERR_GENERIC);
    FH_OLE_ITEM_HEADER header{};
    header.itemLength = NarrowChecked<uint32_t>(uint64_t{record.dataSize} + sizeof(FH_OLE_ITEM_HEADER));
    header.marker = OLE_ITEM_MARKER;
    header.signatureLength = static_cast<uint16_t>(OLE_ITEM_SIGNATURE.size());
    std::memcpy(header.signature, OLE_ITEM_SIGNATURE.data(), OLE_ITEM_SIGNATURE.size());
    header.version = OLE_ITEM_VERSION;
    // Incremented before use, so the first item gets 1 and OleItemsWritten() equals the last
    // number given.
    header.itemNumber = ++m_oleItems;
    header.one28 = OLE_ITEM_ONE;
    header.one34 = OLE_ITEM_ONE;
    header.storageLength = record.dataSize;
    out.Write(header);
    out.WriteBytes({record.data.Data(), record.dataSize});
    FH_OLE_ITEM_TRAILER trailer{};
    // Adding half an inch in twips rounds to the nearest pixel: 1,000 twips at 96 dpi give (96,000
    // + 720) / 1,440 = 67. The product is formed in 64 bits, and negative sizes end as 0.
    const auto pixels = [](int32_t twips, int32_t dpi) {
        return static_cast<uint32_t>(
            std::max<int64_t>(0, (int64_t{twips} * dpi + TWIPS_PER_INCH / 2) / TWIPS_PER_INCH));
    };
    trailer.widthPixels = pixels(record.width, m_dpiX);
    trailer.heightPixels = pixels(record.height, m_dpiY);
    out.Write(trailer);
    // Comes after the storage has been written, and means that a record's OLE payload can be
    // written just once.
    record.data.Free();
}

// Mirrors the cases of ObjectPayloadLength. A blob kind gets its picture part even when the
// preview has no data, and a kind not named here writes nothing, in step with a length of 0.
void CObjectRecordWriter::WritePayload(CHostWriter& out, CFObj& record) {
    switch (record.kind) {
    case OBJECT_PICTURE: WritePicturePart(out, record); break;
    case OBJECT_OLE:
        if (record.dataSize != 0) WriteOleItem(out, record);
        break;
    case OBJECT_CHART:
    case OBJECT_BARCODE:
    case OBJECT_DRAWING: {
        FH_BLOB_HEADER header{};
        header.mark = BLOB_MARK;
        header.headerSize = sizeof(FH_BLOB_HEADER);
        header.blobLength = record.blob.Size();
        out.Write(header);
        out.WriteBytes({record.blob.Data(), record.blob.Size()});
        WritePicturePart(out, record);
        break;
    }
    default: break;
    }
}

}  // namespace flt
