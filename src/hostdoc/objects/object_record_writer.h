// The import's writer of host object records: the payload of each kind as the host reads it,
// measured first and then written into room of exactly that size.
//
// Sizes come from outside (declared part sizes, blob lengths), so they are summed in 64 bits and
// a record or a total that leaves 32 bits is an allocation the host cannot make (ERR_OUT_OF_MEMORY).
// 16-bit header fields take their values through one clamp to 0..32,767.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/package/zip_package.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/objects/host_object.h"

namespace flt {

// Bytes of object records, summed without wrap.
class CRecordSizeSum {
public:
    void Add(uint64_t bytes);
    uint32_t Total() const noexcept { return static_cast<uint32_t>(m_total); }

private:
    uint64_t m_total = 0;
};

// A value for a 16-bit size or distance field of an object header.
uint16_t HostExtent(int64_t value) noexcept;

// Bytes behind the header: the picture part of a picture, the item of an OLE object, blob and
// preview of a chart, barcode or drawing; 0 for any other kind (nothing is written for it).
uint64_t ObjectPayloadLength(const CFObj& record);
// One picture part (also the preview of a blob record).
uint64_t PicturePartLength(const CFObj& record);
// Whether a WMF picture gets the placeable header it lacks.
bool NeedsPlaceableHeader(const CFObj& record) noexcept;

// The payload of an OLE record: the item around the object's storage bytes.
uint64_t OleItemLength(uint64_t storageBytes) noexcept;

// The storage bytes of an OLE item: the signature and its u16 length, the item length (storage
// + 42) and a payload of the item length + 16, or + 4 as some hosts write it. Empty when the
// payload is no such item.
std::span<const uint8_t> ReadOleItemStorage(std::span<const uint8_t> payload);

class CObjectRecordWriter {
public:
    // `package` gives the bytes of picture parts that are not in memory; `dpiX`, `dpiY` the
    // screen's resolution for the pixel size of OLE items.
    CObjectRecordWriter(const ZipPackage* package, int32_t dpiX, int32_t dpiY) noexcept
        : m_package(package), m_dpiX(dpiX), m_dpiY(dpiY) {}

    // Writes exactly ObjectPayloadLength(record) bytes. A picture part whose package part is
    // missing keeps zeros; one whose size differs from the record's is ERR_GENERIC; a part that
    // cannot be extracted ERR_READ (ERR_OUT_OF_MEMORY when memory ran out). A written OLE item
    // takes the next item number and lets its storage bytes go.
    void WritePayload(CHostWriter& out, CFObj& record);

    // The short header of an inline record.
    static FH_SHORT_OBJECT_HEADER ShortHeader(const CFObj& record, uint32_t payloadLength);
    // Fills in what the record says of a floating record's header that the caller prepared:
    // kind, scales, flags (or-ed) and payload length.
    static void CompleteLongHeader(FH_LONG_OBJECT_HEADER& header, const CFObj& record, uint32_t payloadLength);

    uint32_t OleItemsWritten() const noexcept { return m_oleItems; }

private:
    void WritePicturePart(CHostWriter& out, CFObj& record);
    std::vector<uint8_t> PictureBytes(const CFObj& record) const;
    void WriteOleItem(CHostWriter& out, CFObj& record);

    const ZipPackage* m_package;
    int32_t m_dpiX;
    int32_t m_dpiY;
    uint32_t m_oleItems = 0;
};

}  // namespace flt
