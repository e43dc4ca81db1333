/*
 * Checks the three fixed-size zip records and the byte reader and writer beneath them. Each record
 * is filled with distinct values and laid out a second time by hand with PutU16 and PutU32;
 * ExpectCodec then compares the encoder's output with those bytes and decodes them back. The last
 * test drives the reader and writer to the ends of their buffers, where a failure must stick and a
 * partial value must not be written.
 */
#include "core/package/zip_records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/package/zip_test_archive.h"

namespace flt {
namespace {

using test::Bytes;

// Encodes `record`, compares with the bytes laid out by hand, decodes them back, and checks that
// a copy one byte short decodes to nothing.
template <class Record, class Encode, class Decode>
void ExpectCodec(const Record& record, const Bytes& expected, Encode encode, Decode decode) {
    // Ties the size of the struct to the on-disk size, which memcmp below relies on: a struct with
    // padding would be larger than its laid-out fields. ASSERT leaves only this helper, so the
    // caller goes on to its next record.
    ASSERT_EQ(expected.size(), sizeof(Record));
    Bytes encoded(sizeof(Record));
    CZipWriter out(encoded);
    encode(record, out);
    EXPECT_FALSE(out.Failed());
    EXPECT_EQ(out.Offset(), sizeof(Record));
    EXPECT_EQ(encoded, expected);

    // Decodes the bytes laid out by hand, not the encoder's output, so an error shared by both
    // directions cannot cancel out.
    CZipReader in(expected);
    const std::optional<Record> decoded = decode(in);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(std::memcmp(&*decoded, &record, sizeof(Record)), 0);

    CZipReader shortIn{std::span<const uint8_t>(expected).first(expected.size() - 1)};
    EXPECT_FALSE(decode(shortIn).has_value());
}

// Every field gets a value of its own, so that swapped or misplaced fields show.
TEST(ZipRecords, EachRecordHasItsOnDiskLayout) {
    // The signature is not set here, yet it must appear in the encoded bytes. Values are stored
    // low byte first, so 0x0102 lies as 02 01.
    ZIP_LOCAL_HEADER local;
    local.versionNeeded = 0x0102;
    local.flags = 0x0304;
    local.method = 0x0506;
    local.modTime = 0x0708;
    local.modDate = 0x090A;
    local.crc = 0x11121314;
    local.compressedSize = 0x21222324;
    local.uncompressedSize = 0x31323334;
    local.nameLength = 0x4142;
    local.extraLength = 0x5152;
    Bytes localBytes;
    test::PutU32(localBytes, 0x04034B50);
    // The loops group neighbouring fields of one width, so the values must be listed in on-disk
    // order. The total is 4 + 5*2 + 3*4 + 2*2 = 30 bytes.
    for (uint32_t h : {0x0102u, 0x0304u, 0x0506u, 0x0708u, 0x090Au}) test::PutU16(localBytes, h);
    for (uint32_t w : {0x11121314u, 0x21222324u, 0x31323334u}) test::PutU32(localBytes, w);
    for (uint32_t h : {0x4142u, 0x5152u}) test::PutU16(localBytes, h);
    ExpectCodec(local, localBytes, EncodeLocalHeader, DecodeLocalHeader);

    ZIP_CENTRAL_HEADER central;
    central.versionMadeBy = 0x0102;
    central.versionNeeded = 0x0304;
    central.flags = 0x0506;
    central.method = 0x0708;
    central.modTime = 0x090A;
    central.modDate = 0x0B0C;
    central.crc = 0x11121314;
    central.compressedSize = 0x21222324;
    central.uncompressedSize = 0x31323334;
    central.nameLength = 0x4142;
    central.extraLength = 0x4344;
    central.commentLength = 0x4546;
    central.diskNumberStart = 0x4748;
    central.internalAttributes = 0x494A;
    central.externalAttributes = 0x51525354;
    central.localHeaderOffset = 0x61626364;
    Bytes centralBytes;
    test::PutU32(centralBytes, 0x02014B50);
    // Six 16-bit fields, three 32-bit, five 16-bit and two 32-bit: 4 + 12 + 12 + 10 + 8 = 46
    // bytes.
    for (uint32_t h : {0x0102u, 0x0304u, 0x0506u, 0x0708u, 0x090Au, 0x0B0Cu}) test::PutU16(centralBytes, h);
    for (uint32_t w : {0x11121314u, 0x21222324u, 0x31323334u}) test::PutU32(centralBytes, w);
    for (uint32_t h : {0x4142u, 0x4344u, 0x4546u, 0x4748u, 0x494Au}) test::PutU16(centralBytes, h);
    for (uint32_t w : {0x51525354u, 0x61626364u}) test::PutU32(centralBytes, w);
    ExpectCodec(central, centralBytes, EncodeCentralHeader, DecodeCentralHeader);

    ZIP_END_RECORD end;
    end.diskNumber = 0x0102;
    end.directoryDisk = 0x0304;
    end.diskEntries = 0x0506;
    end.totalEntries = 0x0708;
    end.directorySize = 0x11121314;
    end.directoryOffset = 0x21222324;
    end.commentLength = 0x3132;
    Bytes endBytes;
    test::PutU32(endBytes, 0x06054B50);
    // With the signature, four 16-bit fields, two 32-bit ones and the comment length this makes 22
    // bytes.
    for (uint32_t h : {0x0102u, 0x0304u, 0x0506u, 0x0708u}) test::PutU16(endBytes, h);
    test::PutU32(endBytes, 0x11121314);
    test::PutU32(endBytes, 0x21222324);
    test::PutU16(endBytes, 0x3132);
    ExpectCodec(end, endBytes, EncodeEndRecord, DecodeEndRecord);
}

TEST(ZipBytes, ReaderAndWriterStopAtTheirEnds) {
    const Bytes bytes = {0x01, 0x02, 0x03, 0x04, 0x05};
    CZipReader in(bytes);
    EXPECT_EQ(in.U32(), 0x04030201u);
    EXPECT_EQ(in.U16(), 0u);  // one byte left: nothing is read
    EXPECT_TRUE(in.Failed());
    // One byte is still unread, so the empty result comes from the earlier failure and not from a
    // lack of data.
    EXPECT_TRUE(in.Bytes(1).empty());  // failed for good

    CZipReader seek(bytes);
    // Offset 5 is just past the last byte and is a valid position, with nothing left to read; 6 is
    // not.
    seek.Seek(5);
    EXPECT_FALSE(seek.Failed());
    seek.Seek(6);
    EXPECT_TRUE(seek.Failed());

    // A count that would wrap a 32-bit offset is refused, not wrapped.
    CZipReader huge(bytes);
    // Moves off zero so that offset plus count overflows: 1 + UINT64_MAX wraps to 0, which a plain
    // comparison with the size would let through.
    huge.Skip(1);
    EXPECT_TRUE(huge.Bytes(UINT64_MAX).empty());
    EXPECT_TRUE(huge.Failed());

    Bytes room(3, 0xEE);
    CZipWriter out(room);
    out.U16(0xBBAA);
    out.U16(0xDDCC);  // does not fit: nothing of it is written
    EXPECT_TRUE(out.Failed());
    // The third byte keeps its fill value: half of 0xDDCC would have fitted, but was not written.
    EXPECT_EQ(room, (Bytes{0xAA, 0xBB, 0xEE}));
}

}  // namespace
}  // namespace flt
