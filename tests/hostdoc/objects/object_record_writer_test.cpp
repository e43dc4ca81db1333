/*
 * Checks that object records are measured and written to the same length, and that their bytes
 * have the expected layout. Most tests fill a CFObj and pass it through Written, which sizes a
 * buffer with ObjectPayloadLength, lets the writer fill it and compares the two lengths. Fields
 * are then picked out by byte offset, so the offsets in the expectations are the layout under
 * test. OLE items also go back through ReadOleItemStorage, which is tested separately on damaged
 * items. The writer keeps a running item number, so records that should be numbered together must
 * share one writer.
 */
#include "hostdoc/objects/object_record_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hostdoc/reader/reader_test_support.h"
#include "support/docx_builder.h"

#include "hostdoc/objects/picture_format.h"

namespace flt::test {
namespace {

using vocab::ContentType;

// Eight signature bytes and ten digits make 18 bytes, the size the PNG case has to state as
// dataSize.
const std::string PNG_BYTES = std::string("\x89PNG\r\n\x1a\n", 8) + "0123456789";
const std::string BMP_BYTES = "BM0123456789";

// Copies the value out with memcpy because fields may lie at unaligned offsets, for instance
// behind a name of odd length. Nothing is bounds checked here: offset + sizeof(T) must lie inside
// bytes.
template <typename T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// Measures before writing, and that order matters: writing an OLE record empties its data buffer.
// A longer or shorter write shows up as a position that differs from the measured size.
std::vector<uint8_t> Written(CObjectRecordWriter& writer, CFObj& record) {
    // The 0xEE filling makes skipped bytes visible; a zero found later was really written and is
    // not left over from the buffer.
    std::vector<uint8_t> bytes(static_cast<size_t>(ObjectPayloadLength(record)), 0xEE);
    CHostWriter out(bytes);
    writer.WritePayload(out, record);
    // EXPECT is used since the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_EQ(out.Position(), bytes.size()) << "the measure and the writing agree";
    return bytes;
}

std::string Extension(const std::vector<uint8_t>& part) {
    return std::string(reinterpret_cast<const char*>(part.data()) + offsetof(FH_PICTURE_PART_HEADER, extension), 3);
}

// The order of the members matters: bytes is initialised before package and destroyed after it, so
// the archive exists for the whole life of the package opened on it.
struct PackageFixture {
    std::vector<uint8_t> bytes = CDocxBuilder::WithDocument("<w:document/>")
                                     .AddPart("word/media/a.png", PNG_BYTES)
                                     .AddPart("word/media/b.bin", BMP_BYTES)
                                     .Build();
    ZipPackage package;
    PackageFixture() { EXPECT_TRUE(package.Open(bytes)); }
};

// Picture bytes come from the package and are typed by their signature.
TEST(ObjectRecordWriter, PicturePartsFromThePackage) {
    PackageFixture fixture;
    // The size is what the record claims, while extension and bytes are what must come out. The
    // PNG is declared as JPEG and still gets "png", so the signature beats the declared type; the
    // missing part has no signature and falls back to the declared "gif".
    struct Case {
        const char* name;
        std::u16string part;
        ContentType declared;
        uint32_t size;
        std::string extension;
        std::string bytes;  // behind the 26-byte head
    };
    const Case cases[] = {
        {"a PNG", u"/word/media/a.png", ContentType::imageJpeg, 18, "png", PNG_BYTES},
        {"a BMP declared as image/bmp", u"/word/media/b.bin", ContentType::imageBmp, 12, "bmp", BMP_BYTES},
        {"a missing part keeps zeros", u"/word/media/none.png", ContentType::imageGif, 4, "gif", std::string(4, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CObjectRecordWriter writer(&fixture.package, 96, 96);
        CFObj record;
        record.kind = OBJECT_PICTURE;
        record.imagePartName = c.part;
        record.format = c.declared;
        record.dataSize = c.size;
        record.scaleX = 80;
        const std::vector<uint8_t> part = Written(writer, record);
        // For the PNG this is 18 + 26 = 44, and the length field at offset 4 counts the head as
        // well.
        EXPECT_EQ(part.size(), c.size + 26u);
        EXPECT_EQ(At<uint16_t>(part, 2), PICTURE_PART_MARK);
        EXPECT_EQ(At<uint32_t>(part, 4), part.size());
        EXPECT_EQ(At<uint16_t>(part, 8), 80);
        EXPECT_EQ(Extension(part), c.extension);
        EXPECT_EQ(std::string(part.begin() + 26, part.end()), c.bytes);
    }

    // A part that exists must have exactly the stated size: the PNG has 18 bytes, so a dataSize of
    // 17 ends in an error and is not cut to fit.
    CObjectRecordWriter writer(&fixture.package, 96, 96);
    CFObj wrongSize;
    wrongSize.kind = OBJECT_PICTURE;
    wrongSize.imagePartName = u"/word/media/a.png";
    wrongSize.dataSize = 17;
    EXPECT_EQ(CodeOf([&] { Written(writer, wrongSize); }), err::ERR_GENERIC);
}

TEST(ObjectRecordWriter, WmfWithoutItsOwnHeaderGetsAPlaceableOne) {
    const std::string wmf = "metafile";
    // The input size and the placeable header expected for it. A zero width drops the height of
    // 500 too and gives 192 by 192 at 96 units per inch, a square of two inches. Other sizes are
    // kept at 1440 units per inch, with 40000 held at 32767, the largest value of the 16-bit
    // field.
    struct Case {
        int32_t width;
        int32_t height;
        bool own;
        int16_t right;
        int16_t bottom;
        uint16_t units;
    };
    for (const Case c : {Case{0, 500, false, 192, 192, 96}, Case{2000, 1000, false, 2000, 1000, 1440},
                         Case{40000, 1000, false, 32767, 1000, 1440}, Case{2000, 1000, true, 0, 0, 0}}) {
        // No package is needed, because the bytes come from dataPointer; wmf therefore has to
        // outlive the writing.
        CObjectRecordWriter writer(nullptr, 96, 96);
        CFObj record;
        record.kind = OBJECT_PICTURE;
        record.format = ContentType::imageXWmf;
        record.dataPointer = reinterpret_cast<const uint8_t*>(wmf.data());
        record.dataSize = static_cast<uint32_t>(wmf.size());
        record.width = c.width;
        record.height = c.height;
        record.ownPlaceableHeader = c.own;
        const std::vector<uint8_t> part = Written(writer, record);
        EXPECT_EQ(Extension(part), "wmf");
        // With its own header announced, the metafile follows the 26-byte head directly: 26 + 8 =
        // 34 bytes, and there is no header to compare.
        if (c.own) {
            EXPECT_EQ(part.size(), 26 + wmf.size());
            continue;
        }
        // The size must be right before fields are read: 26 for the head, 22 for the placeable
        // header and 8 for the metafile make 56, with the metafile starting at 48.
        ASSERT_EQ(part.size(), 26 + 22 + wmf.size());
        const auto header = At<PLACEABLE_HEADER>(part, 26);
        EXPECT_TRUE(CheckPlaceableHeader(std::span<const uint8_t>(part).subspan(26)));
        EXPECT_EQ(header.right, c.right);
        EXPECT_EQ(header.bottom, c.bottom);
        EXPECT_EQ(header.unitsPerInch, c.units);
        EXPECT_EQ(std::string(part.begin() + 48, part.end()), wmf);
    }
}

TEST(ObjectRecordWriter, LinkedPicturesCarryBothNames) {
    CObjectRecordWriter writer(nullptr, 96, 96);
    CFObj record;
    record.kind = OBJECT_PICTURE;
    record.format = ContentType::imagePng;
    record.linkedFileName = u"C:\\a\u20AC\u4E2D.png";  // the euro sign is in the ANSI code page, the CJK unit not
    const std::vector<uint8_t> part = Written(writer, record);
    // Ten UTF-16 units, counting the escaped backslash once. Both names have ten characters, so
    // the part takes 10 + 20 + 52 = 82 bytes.
    const size_t units = record.linkedFileName.size();
    const size_t ansi = units;  // one byte each, '?' for the CJK unit
    EXPECT_EQ(part.size(), ansi + 2 * units + 52);
    EXPECT_EQ(At<uint16_t>(part, 16), ansi);
    EXPECT_EQ(std::string(part.begin() + 24, part.begin() + 24 + static_cast<ptrdiff_t>(ansi)), "C:\\a\x80?.png");
    // The wide name starts 14 bytes behind the ANSI one, here at 24 + 10 + 14 = 48. The 32-bit
    // value at offset 40 is 22, the 20 bytes of the name plus two.
    const size_t wide = 24 + ansi + 14;
    EXPECT_EQ(At<uint32_t>(part, 24 + ansi + 2), 1u);
    EXPECT_EQ(At<uint32_t>(part, 24 + ansi + 6), 2 * units + 2);
    std::u16string name(units, u'\0');
    std::memcpy(name.data(), part.data() + wide, 2 * units);
    EXPECT_EQ(name, record.linkedFileName);
}

TEST(ObjectRecordWriter, OleItemsAreNumberedAndReadBack) {
    // One writer serves both items, since the count behind the item number lives in it. The two
    // resolutions differ so that swapped axes would show: 1440 wide at 96 dpi gives 96 pixels, 720
    // high at 120 dpi gives 60.
    CObjectRecordWriter writer(nullptr, 96, 120);
    for (uint32_t number = 1; number <= 2; ++number) {
        CFObj record;
        record.kind = OBJECT_OLE;
        // The sizes 601 and 602 differ per item, so a length carried over from the first item
        // would fail on the second.
        const std::string storage(600 + number, 'S');
        std::memcpy(record.data.Resize(static_cast<uint32_t>(storage.size()), RESIZE_DISCARD), storage.data(),
                    storage.size());
        record.dataSize = static_cast<uint32_t>(storage.size());
        record.width = 1440;
        record.height = 720;
        const std::vector<uint8_t> item = Written(writer, record);
        // A head of 42 bytes and a trailer of 16 surround the storage. The first item has 601 + 58
        // = 659 bytes, while its length field says 643 because the trailer is not counted.
        ASSERT_EQ(item.size(), storage.size() + 58);
        EXPECT_EQ(At<uint32_t>(item, 0), storage.size() + 42);
        EXPECT_EQ(At<uint32_t>(item, 24), number);
        EXPECT_EQ(At<uint32_t>(item, 42 + storage.size() + 8), 96u) << "an inch at 96 dpi";
        EXPECT_EQ(At<uint32_t>(item, 42 + storage.size() + 12), 60u);
        EXPECT_EQ(record.data.Size(), 0u) << "the storage bytes are let go";

        const std::span<const uint8_t> read = ReadOleItemStorage(item);
        EXPECT_EQ(std::string(read.begin(), read.end()), storage);
        // Dropping 12 of the 16 trailer bytes leaves four; the length field stays valid as it does
        // not cover the trailer.
        const std::span<const uint8_t> shortTrailer =
            ReadOleItemStorage(std::span<const uint8_t>(item).first(item.size() - 12));
        EXPECT_EQ(shortTrailer.size(), storage.size()) << "a trailer of four bytes is read too";
    }
    EXPECT_EQ(writer.OleItemsWritten(), 2u);
}

TEST(ReadOleItemStorage, RefusesItemsThatDoNotHoldTogether) {
    // The smallest consistent item for this test: head 42, storage 10 and trailer 16. The item
    // length of 52 must equal the head plus the storage, which the damaged copies below break.
    std::vector<uint8_t> good(42 + 10 + 16, 0);
    FH_OLE_ITEM_HEADER header{};
    header.itemLength = 52;
    header.signatureLength = 10;
    std::memcpy(header.signature, OLE_ITEM_SIGNATURE.data(), 10);
    header.storageLength = 10;
    std::memcpy(good.data(), &header, sizeof(header));
    // The undamaged item has to pass first, otherwise the refusals below would prove nothing.
    ASSERT_EQ(ReadOleItemStorage(good).size(), 10u);

    // Overwrites width bytes at offset in a fresh copy of the good item. The low bytes of value
    // are taken from its start, which relies on a little-endian machine.
    struct Case {
        const char* name;
        size_t offset;
        uint32_t value;
        size_t width;
    };
    const Case cases[] = {
        {"signature length", 8, 11, 2},
        {"signature", 12, 'x', 1},
        {"item length", 0, 60, 4},
        {"storage beyond the payload", 38, 1000, 4},
        {"storage and item disagree", 38, 9, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bad = good;
        std::memcpy(bad.data() + c.offset, &c.value, c.width);
        EXPECT_TRUE(ReadOleItemStorage(bad).empty());
    }
    // One more byte makes a trailer of 17, while the fields in the head still agree with one
    // another.
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_TRUE(ReadOleItemStorage(longer).empty()) << "a trailer of neither size";
}

TEST(ObjectRecordWriter, BlobRecordsCarryTheirPreview) {
    CObjectRecordWriter writer(nullptr, 96, 96);
    CFObj record;
    record.kind = OBJECT_DRAWING;
    const std::string xml = "<drawing/>";
    std::memcpy(record.blob.Resize(static_cast<uint32_t>(xml.size()), RESIZE_DISCARD), xml.data(), xml.size());
    const std::vector<uint8_t> bytes = Written(writer, record);
    // The blob head takes 16 bytes and the XML 10, so the preview part starts at 26 and the record
    // ends at 52. The part's own length field, at offset 30, holds 26: a head with no picture
    // behind it.
    ASSERT_EQ(bytes.size(), 16 + xml.size() + 26) << "no preview: a bare picture part";
    EXPECT_EQ(At<uint32_t>(bytes, 0), BLOB_MARK);
    EXPECT_EQ(At<uint32_t>(bytes, 4), 16u);
    EXPECT_EQ(At<uint32_t>(bytes, 8), xml.size());
    EXPECT_EQ(std::string(bytes.begin() + 16, bytes.begin() + 16 + static_cast<ptrdiff_t>(xml.size())), xml);
    EXPECT_EQ(At<uint32_t>(bytes, 16 + xml.size() + 4), 26u);

    record.kind = OBJECT_TEXT_FRAME;
    EXPECT_EQ(ObjectPayloadLength(record), 0u) << "no payload rule here";
}

// Too large a width is held at 32767 and a negative height becomes 0, so neither wraps when
// narrowed to 16 bits.
TEST(ObjectRecordWriter, HeadersClampTheirSixteenBitFields) {
    CFObj record;
    record.kind = OBJECT_PICTURE;
    record.width = 40000;
    record.height = -3;
    record.lockedMove = true;
    const FH_SHORT_OBJECT_HEADER header = CObjectRecordWriter::ShortHeader(record, 7);
    EXPECT_EQ(Field(header.width), 32767);
    EXPECT_EQ(Field(header.height), 0);
    EXPECT_EQ(Field(header.flags), OBJECT_LOCKED_MOVE);
    // The record is still locked against moving, yet the short header of an OLE object leaves that
    // flag out.
    record.kind = OBJECT_OLE;
    EXPECT_EQ(Field(CObjectRecordWriter::ShortHeader(record, 7).flags), OBJECT_IS_OLE) << "exactly the OLE flag";

    // Completing a long header adds to the flags that are already set, so the anchor chosen
    // beforehand must survive.
    FH_LONG_OBJECT_HEADER floating{};
    floating.flags = OBJECT_ANCHOR_RIGHT;
    record.kind = OBJECT_PICTURE;
    CObjectRecordWriter::CompleteLongHeader(floating, record, 9);
    EXPECT_EQ(Field(floating.flags), OBJECT_ANCHOR_RIGHT | OBJECT_LOCKED_MOVE);
    EXPECT_EQ(Field(floating.payloadLength), 9u);
}

TEST(CRecordSizeSum, RefusesTotalsBeyondThirtyTwoBits) {
    CRecordSizeSum sum;
    // The sum may reach UINT32_MAX exactly; one byte more is refused with an error and does not
    // wrap to 0.
    sum.Add(UINT32_MAX - 10);
    sum.Add(10);
    EXPECT_EQ(sum.Total(), UINT32_MAX);
    EXPECT_EQ(CodeOf([&] { sum.Add(1); }), err::ERR_OUT_OF_MEMORY);
}

}  // namespace
}  // namespace flt::test
