/*
 * Builds host blocks byte by byte and checks where the layout code finds each part, and with which
 * error code it refuses damaged ones. Small helpers write single records; EverySection gives both
 * the section bytes that go into the full block and the counts expected back, so block and
 * expectation share one source. The refusal tests build a sound block, change a copy of it for
 * each case at a known offset, and compare the code caught by CodeOf. The last tests cover the
 * bounded reader and writer by themselves.
 */
#include "hostdoc/format/block_layout.h"

#include <gtest/gtest.h>

#include <functional>

#include "hostdoc/format/host_bytes.h"

namespace flt {
namespace {

using err::ERR_BAD_HOST_DATA;
using err::ERR_BAD_PARAMETER;
using err::ERR_GENERIC;
using err::ERR_INTERFACE_VERSION;
using test::Bytes;
using test::CByteWriter;
using test::CodeOf;
using test::GetAt;
using test::PutAt;

// The header takes 2 + 14 + 4 = 20 bytes with the payload length at offset 16, where the refusal
// test overwrites it. A payload of 3 bytes makes a record of 23.
Bytes ShortObject(uint16_t kind, Bytes payload) {
    CByteWriter sink;
    sink.U16(kind).Zeros(14).U32(static_cast<uint32_t>(payload.size())).Append(payload);
    return sink.Take();
}

Bytes Table(uint16_t rows, uint16_t cells) {
    CByteWriter sink;
    // The rows are widened first because two uint16_t values multiply as int, which 65535 * 65535
    // would overflow.
    sink.Put(FH_TABLE_HEADER{rows, cells, {}}).Zeros(size_t{rows} * cells * sizeof(FH_CELL));
    return sink.Take();
}

// The entry is 14 bytes long with the data length in its last four, at offset 10; the data follows
// directly.
Bytes Attribute(uint16_t key, uint8_t type, uint32_t value, Bytes data) {
    CByteWriter sink;
    sink.Put(FH_ATTRIBUTE_ENTRY{key, type, {}, value, static_cast<uint32_t>(data.size())}).Append(data);
    return sink.Take();
}

// One optional section: its raw bytes, count word included where it has one, and the record count
// that the layout should report for it.
struct SectionCase {
    HostBlockSection flag;
    Bytes bytes;
    uint16_t count;
    bool counted;  // a count word stands before the records
};

// Distinct counts, so that a tail sized by the wrong count shifts everything behind it.
std::vector<SectionCase> EverySection() {
    CByteWriter longObject;
    longObject.U16(1).Zeros(56).U32(4).U32(0);  // count 1, a 60-byte header, 4 bytes of payload
    CByteWriter strings;
    // The empty string counts as an entry too, so the list holds two.
    strings.U16(2).Text(u"ab").Text(u"");
    CByteWriter tables;
    tables.U16(1).Append(Table(2, 1));
    CByteWriter bookmarks;
    bookmarks.U16(1).Put(FH_BOOKMARK{});
    return {
        {SECTION_CHAR_FORMAT_TAILS, Bytes(3 * 80), 3, false},
        {SECTION_CODE_PAGE, Bytes(20), 1, false},
        {SECTION_PARA_FORMAT_TAILS, Bytes(5 * 32), 5, false},
        {SECTION_RUN_TAILS, Bytes(2 * 18), 2, false},
        {SECTION_PARA_ENTRY_TAILS, Bytes(4 * 18), 4, false},
        {SECTION_EXTRA_TABLES, tables.Get(), 1, true},
        {SECTION_LONG_OBJECTS, longObject.Get(), 1, true},
        {SECTION_SECTION_RANGES, test::SectionRangesSection({test::Range(1, 1, 2), test::Range(2, 3, 3)}), 2, true},
        {SECTION_STRING_LIST, strings.Get(), 2, true},
        {SECTION_OBJECT_NAMES, Bytes(1 * 42), 1, false},
        {SECTION_CELL_FORMAT_TAILS, Bytes(2 * 52), 2, false},
        {SECTION_TABLES, tables.Get(), 1, true},
        {SECTION_BOOKMARKS, bookmarks.Get(), 1, true},
    };
}

test::TextBlockSpec FullSpec() {
    test::TextBlockSpec spec;
    spec.text = u"ab";
    // These counts must agree with EverySection. The tails carry no count word and are sized from
    // the count header: 3 character formats call for 3 * 80 bytes of tails, 5 paragraph formats
    // for 5 * 32.
    spec.runs = 2;
    spec.charFormats = 3;
    spec.paraEntries = 4;
    spec.paraFormats = 5;
    spec.shortObjects = ShortObject(7, Bytes(3));
    spec.shortObjectCount = 1;
    spec.inlineTables = Table(1, 2);
    spec.inlineTableCount = 1;
    spec.cellFormats = 2;
    spec.attributes = Attribute(1, 3, 0, Bytes(5));
    spec.attributeCount = 1;
    // The map sorts by flag, so Build writes the sections in ascending flag order whatever the
    // order of insertion.
    for (const SectionCase& c : EverySection()) spec.sections[c.flag] = c.bytes;
    return spec;
}

TEST(TextBlockLayout, FindsEveryAreaAndSection) {
    const Bytes block = FullSpec().Build();
    CHostReader cursor(block, ERR_BAD_HOST_DATA);
    const TextBlockLayout layout = LayOutTextBlock(cursor);

    EXPECT_EQ(layout.characters, 2);
    EXPECT_EQ(layout.characterWidth, HOST_WIDE_CHARACTER);
    EXPECT_EQ(layout.text, 4u);
    // The text starts behind a 4-byte word and takes three 2-byte units, terminator included: 4 +
    // 6 = 10. The character count of 2 leaves the terminator out.
    EXPECT_EQ(layout.countHeader, 10u);
    // The count header is 22 bytes long. From here each expected start is the one before plus
    // count times record size, as in 32 + 2 * 20 = 72 for the character formats.
    EXPECT_EQ(layout.runs.records, 32u);
    EXPECT_EQ(layout.charFormats.records, 32u + 2 * 20);
    EXPECT_EQ(layout.paraEntries.records, 72u + 3 * 50);
    EXPECT_EQ(layout.paraFormats.records, 222u + 4 * 6);
    EXPECT_EQ(layout.shortObjects.records, 246u + 5 * 62);
    EXPECT_EQ(layout.inlineTables.records, 556u + 23);
    EXPECT_EQ(layout.cellFormats.records, 579u + 12 + 36);
    EXPECT_EQ(layout.attributes.records, 627u + 2 * 28);
    EXPECT_EQ(layout.attributes.end, 683u + 14 + 5);

    // The sections must follow each other without a gap, the first directly behind the attributes.
    // This walk goes in the order of EverySection, which therefore has to list the flags in
    // ascending order, as the block stores them.
    size_t at = layout.attributes.end;
    for (const SectionCase& c : EverySection()) {
        const HostArea& area = layout.Section(c.flag);
        EXPECT_EQ(area.start, at) << c.flag;
        EXPECT_EQ(area.records, at + (c.counted ? 2 : 0)) << c.flag;
        EXPECT_EQ(area.end, at + c.bytes.size()) << c.flag;
        EXPECT_EQ(area.count, c.count) << c.flag;
        at = area.end;
    }
    EXPECT_EQ(layout.parsedEnd, block.size());
    EXPECT_EQ(layout.end, block.size());
    EXPECT_EQ(cursor.Position(), block.size());
}

TEST(TextBlockLayout, OneByteTextAndAbsentSectionsWhereTheyWouldStand) {
    test::TextBlockSpec spec;
    spec.text = u"abc";
    spec.wide = false;
    spec.sections[SECTION_STRING_LIST] = CByteWriter().U16(1).Text(u"x").Take();
    const Bytes block = spec.Build();
    CHostReader cursor(block, ERR_BAD_HOST_DATA);
    const TextBlockLayout layout = LayOutTextBlock(cursor);
    EXPECT_EQ(layout.characterWidth, HOST_BYTE_CHARACTER);
    // One-byte text has a one-byte terminator as well: three characters and a zero make 4 bytes
    // behind the first word.
    EXPECT_EQ(layout.countHeader, 4u + 4);
    const HostArea& strings = layout.Section(SECTION_STRING_LIST);
    EXPECT_TRUE(layout.Has(SECTION_STRING_LIST));
    EXPECT_FALSE(layout.Has(SECTION_SECTION_RANGES));
    // An absent section is an empty area at the place where its bytes would be inserted, so its
    // start is usable even though its count is 0.
    EXPECT_EQ(layout.Section(SECTION_SECTION_RANGES).start, strings.start);  // would go before the strings
    EXPECT_EQ(layout.Section(SECTION_SECTION_RANGES).count, 0);
    EXPECT_EQ(layout.Section(SECTION_BOOKMARKS).start, strings.end);
}

TEST(TextBlockLayout, NextBlockBeginsAtTheStatedEndEvenWithUnparsedBytes) {
    Bytes block = test::TextBlockSpec{}.Build();
    // The default text is empty, which leaves the 4-byte first word and a 2-byte terminator before
    // the count header.
    const size_t countHeader = 4 + 2;
    // The end offset is the first field of the count header. Raising it by 6 takes the six 0xEE
    // bytes into the block, although no count or flag accounts for them.
    PutAt<uint32_t>(block, countHeader, GetAt<uint32_t>(block, countHeader) + 6);
    block.insert(block.end(), 6, 0xEE);
    const Bytes second = test::TextBlock(u"z");
    block.insert(block.end(), second.begin(), second.end());

    CHostReader cursor(block, ERR_BAD_HOST_DATA);
    const TextBlockLayout first = LayOutTextBlock(cursor);
    EXPECT_EQ(first.end - first.parsedEnd, 6u);
    // The second call goes on where the first left the cursor. Had that been the end of the parsed
    // part, it would read the 0xEE bytes as a text length.
    EXPECT_EQ(LayOutTextBlock(cursor).characters, 1);
    EXPECT_EQ(cursor.Remaining(), 0u);
}

// Each mutation of a sound block, and the code that refuses it. The cursor's own code (here
// ERR_GENERIC) is for a block that leaves the enclosing bytes; what leaves the block's own end is
// ERR_BAD_HOST_DATA.
TEST(TextBlockLayout, RefusesHostileValuesWithTheirCodes) {
    const Bytes sound = FullSpec().Build();
    CHostReader probe(sound, ERR_BAD_HOST_DATA);
    // The offsets come from the sound block and hold for each case, because every mutation gets a
    // fresh copy.
    const TextBlockLayout at = LayOutTextBlock(probe);
    const size_t counts = at.countHeader;
    const size_t strings = at.Section(SECTION_STRING_LIST).start;
    const size_t ranges = at.Section(SECTION_SECTION_RANGES).start;

    struct Case {
        const char* what;
        std::function<void(Bytes&)> mutate;
        int32_t code;
    };
    // The end offset counts from behind its own 4 bytes, so the other 18 bytes of the count header
    // are the least it can span; 17 ends the block one byte too early. The run count stands at
    // offset 4 of that header, the paragraph format count at 10.
    const Case cases[] = {
        {"text longer than the bytes", [](Bytes& b) { PutAt<uint16_t>(b, 0, 0xFFFF); }, ERR_GENERIC},
        {"end offset beyond the bytes", [&](Bytes& b) { PutAt<uint32_t>(b, counts, GetAt<uint32_t>(b, counts) + 1); },
         ERR_GENERIC},
        {"end offset that wraps in 32 bits", [&](Bytes& b) { PutAt<uint32_t>(b, counts, 0xFFFFFFFF); }, ERR_GENERIC},
        {"end offset inside the count header", [&](Bytes& b) { PutAt<uint32_t>(b, counts, 17); }, ERR_BAD_HOST_DATA},
        {"no runs", [&](Bytes& b) { PutAt<uint16_t>(b, counts + 4, 0); }, ERR_BAD_PARAMETER},
        {"no paragraph formats", [&](Bytes& b) { PutAt<uint16_t>(b, counts + 10, 0); }, ERR_BAD_PARAMETER},
        {"more runs than the block holds", [&](Bytes& b) { PutAt<uint16_t>(b, counts + 4, 0xFFFF); },
         ERR_BAD_HOST_DATA},
        {"object payload beyond the block",
         [&](Bytes& b) { PutAt<uint32_t>(b, at.shortObjects.start + 16, 0xFFFFFFFF); }, ERR_BAD_HOST_DATA},
        {"table cells beyond the block",
         [&](Bytes& b) {
             // The product is far beyond 32 bits: 65535 * 65535 cells of 18 bytes are some 77
             // billion bytes. The size has to be computed wide enough, or it could wrap to
             // something that fits.
             PutAt(b, at.inlineTables.start, FH_TABLE_HEADER{0xFFFF, 0xFFFF, {}});
         },
         ERR_BAD_HOST_DATA},
        {"attribute data beyond the block", [&](Bytes& b) { PutAt<uint32_t>(b, at.attributes.start + 10, 0xFFFFFFF0); },
         ERR_BAD_HOST_DATA},
        {"section ranges beyond the block", [&](Bytes& b) { PutAt<uint16_t>(b, ranges, 0xFFFF); }, ERR_BAD_HOST_DATA},
        {"more strings than terminators", [&](Bytes& b) { PutAt<uint16_t>(b, strings, 0xFFFF); }, ERR_BAD_HOST_DATA},
        {"a flagged section that is not there",
         [&](Bytes& b) {
             PutAt<uint16_t>(b, counts + 20, 0x1FFF);  // every section flagged, the block ending before them
             // The block now ends with its attributes, while the section bytes still lie behind it
             // in the buffer. The refusal thus has to come from the block's own end, not from the
             // end of the cursor's bytes.
             PutAt(b, counts, static_cast<uint32_t>(at.attributes.end - counts - 4));
         },
         ERR_BAD_HOST_DATA},
    };
    for (const Case& c : cases) {
        Bytes block = sound;
        c.mutate(block);
        CHostReader cursor(block, ERR_GENERIC);
        EXPECT_EQ(CodeOf([&] { LayOutTextBlock(cursor); }), c.code) << c.what;
    }
}

TEST(ObjectRecords, EachFormFindsKindAndLengthWhereItStands) {
    struct Case {
        ObjectHeaderForm form;
        uint16_t storedKind;
        uint16_t kind;
    };
    // A document object comes back with the bit 0x8000 set whether or not it is stored: 0 gives
    // 0x8000 and 0x8008 stays as it is. The other forms return the stored kind.
    const Case cases[] = {
        {SHORT_OBJECT_FORM, 3, 3},         {LONG_OBJECT_FORM, 5, 5},  {DOCUMENT_OBJECT_FORM, 0x8008, 0x8008},
        {DOCUMENT_OBJECT_FORM, 0, 0x8000}, {SHORT_OBJECT_FORM, 0, 0},
    };
    for (const Case& c : cases) {
        // Room for two records: a header with 3 bytes of payload, then a bare header whose length
        // stays 0.
        Bytes record(c.form.headerSize + 3 + c.form.headerSize, 0);
        PutAt<uint16_t>(record, c.form.kindOffset, c.storedKind);
        PutAt<uint32_t>(record, c.form.lengthOffset, 3);
        PutAt<uint16_t>(record, c.form.headerSize + 3 + c.form.kindOffset, 1);
        CHostReader cursor(record, ERR_BAD_HOST_DATA);
        const ObjectRecordSpan first = ReadObjectRecord(cursor, c.form);
        EXPECT_EQ(first.kind, c.kind) << c.form.headerSize;
        EXPECT_EQ(first.payload, c.form.headerSize);
        EXPECT_EQ(first.length, 3u);
        // The second record starts right behind the 3 payload bytes, so records are not padded to
        // an even offset.
        EXPECT_EQ(ReadObjectRecord(cursor, c.form).start, c.form.headerSize + 3u);
        EXPECT_EQ(cursor.Remaining(), 0u);
        cursor.Seek(0);
        // Three records are asked for where two exist, so the third header runs into the end. The
        // cursor must go back to 0 first, as both records have been read.
        EXPECT_EQ(CodeOf([&] { SkipObjectRecords(cursor, 3, c.form); }), ERR_BAD_HOST_DATA);
    }
}

// Puts a 14-byte result header before the text blocks and the tail behind them. The tail is a zero
// word, the size of the document data, the data, a 16-bit section count and the sections. The
// header names no document-level records.
Bytes HostBlock(std::span<const Bytes> textBlocks, Bytes docData, Bytes sections, uint16_t sectionCount) {
    CByteWriter sink;
    sink.Put(FH_RESULT_HEADER{HOST_INTERFACE_VERSION, static_cast<uint16_t>(textBlocks.size()), 14, 0, 0});
    for (const Bytes& block : textBlocks) sink.Append(block);
    sink.U32(0).U32(static_cast<uint32_t>(docData.size())).Append(docData).U16(sectionCount).Append(sections);
    return sink.Take();
}

TEST(DocumentTail, LiesBehindTheLastTextBlock) {
    const Bytes blocks[] = {test::TextBlock(u"one"), FullSpec().Build()};
    const Bytes block = HostBlock(blocks, Bytes(48, 0), Bytes(8, 0), 2);
    const DocumentTail tail = LocateDocumentTail(block, ReadResultHeader(block));
    EXPECT_EQ(tail.start, 14 + blocks[0].size() + blocks[1].size());
    EXPECT_EQ(tail.docData, tail.start + 8);
    EXPECT_EQ(tail.docDataSize, 48u);
    EXPECT_EQ(tail.sectionCount, 2);
    // The 8 section bytes come last in the block, directly behind the count word.
    EXPECT_EQ(tail.firstSection, block.size() - 8);
}

TEST(DocumentTail, EmptyDocumentDataIsFollowedByTheSectionCount) {
    const Bytes blocks[] = {test::TextBlockSpec{}.Build()};
    const Bytes block = HostBlock(blocks, {}, {}, 0);
    const DocumentTail tail = LocateDocumentTail(block, ReadResultHeader(block));
    EXPECT_EQ(tail.docDataSize, 0u);
    EXPECT_EQ(tail.docData + 0, tail.start + 8);
    // With no sections the first one would start at the very end of the block, so this offset must
    // not be read from when the count is 0.
    EXPECT_EQ(tail.firstSection, block.size());
}

TEST(DocumentTail, LiesBehindDocumentLevelRecordsWhateverTheTextBlocks) {
    // The text block area holds garbage; the two records point past it.
    CByteWriter sink;
    // The header claims five text blocks, but only ten zero bytes stand at their place; walking
    // them would fail. The records begin at 24, behind those bytes.
    sink.Put(FH_RESULT_HEADER{HOST_INTERFACE_VERSION, 5, 14, 2, 14 + 10});
    sink.Zeros(10);
    // Each record has a 36-byte header with its length at offset 22. The two take 40 and 36 bytes,
    // so the tail starts at 24 + 76 = 100.
    for (uint32_t length : {4u, 0u}) sink.Zeros(22).U32(length).Zeros(10).Zeros(length);
    const size_t tailStart = sink.Size();
    sink.U32(0).U32(0).U16(0);
    const Bytes block = sink.Take();
    EXPECT_EQ(LocateDocumentTail(block, ReadResultHeader(block)).start, tailStart);
}

TEST(DocumentTail, RefusesWhatDoesNotFitTheBlock) {
    const Bytes blocks[] = {test::TextBlockSpec{}.Build()};
    const Bytes sound = HostBlock(blocks, Bytes(48, 0), {}, 0);
    // The size of the document data follows the tail's leading zero word. A size of 49 instead of
    // 48 still fits the block, but leaves one byte for the two-byte section count.
    const size_t sizeWord = 14 + blocks[0].size() + 4;
    struct Case {
        const char* what;
        std::function<void(Bytes&)> mutate;
    };
    const Case cases[] = {
        {"document data beyond the block", [&](Bytes& b) { PutAt<uint32_t>(b, sizeWord, 49); }},
        {"document data size that wraps", [&](Bytes& b) { PutAt<uint32_t>(b, sizeWord, 0xFFFFFFFE); }},
        {"no section count", [](Bytes& b) { b.resize(b.size() - 1); }},
        {"a text block beyond the block", [](Bytes& b) { PutAt<uint32_t>(b, 14 + 6, 0xFFFFFF00); }},
        {"document records beyond the block",
         [](Bytes& b) {
             PutAt<uint16_t>(b, 8, 1);
             // The record offset lies inside the block, so the header is accepted; with 10 bytes
             // left, the record's own header does not fit, and the search for the tail refuses it.
             PutAt(b, 10, static_cast<uint32_t>(b.size() - 10));
         }},
    };
    for (const Case& c : cases) {
        Bytes block = sound;
        c.mutate(block);
        EXPECT_EQ(CodeOf([&] { LocateDocumentTail(block, ReadResultHeader(block)); }), ERR_BAD_HOST_DATA) << c.what;
    }
}

TEST(ResultHeader, RefusesBadHeadsWithTheirCodes) {
    const Bytes blocks[] = {test::TextBlockSpec{}.Build()};
    const Bytes sound = HostBlock(blocks, {}, {}, 0);
    EXPECT_EQ(ReadResultHeader(sound).firstTextBlock, 14u);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> mutate;
        int32_t code;
    };
    const Case cases[] = {
        {"only the head", [](Bytes& b) { b.resize(14); }, ERR_BAD_PARAMETER},
        {"another version", [](Bytes& b) { PutAt<uint16_t>(b, 0, 1799); }, ERR_INTERFACE_VERSION},
        {"no text block", [](Bytes& b) { PutAt<uint16_t>(b, 2, 0); }, ERR_BAD_PARAMETER},
        {"first block inside the head", [](Bytes& b) { PutAt<uint32_t>(b, 4, 13); }, ERR_BAD_PARAMETER},
        {"first block behind the end", [](Bytes& b) { PutAt<uint32_t>(b, 4, static_cast<uint32_t>(b.size())); },
         ERR_BAD_PARAMETER},
        {"records behind the end",
         [](Bytes& b) {
             // The count is set as well because the sound header has no records and an offset of
             // 0, which is accepted; the offset matters once there is a record.
             PutAt<uint16_t>(b, 8, 1);
             PutAt<uint32_t>(b, 10, 0xFFFFFFFF);
         },
         ERR_BAD_PARAMETER},
    };
    for (const Case& c : cases) {
        Bytes block = sound;
        c.mutate(block);
        EXPECT_EQ(CodeOf([&] { ReadResultHeader(block); }), c.code) << c.what;
    }
}

TEST(HostReader, ReadsInsideItsBytesOnly) {
    const Bytes bytes = CByteWriter().U16(u'h').U16(u'i').U16(0).U16(u'x').Take();
    CHostReader reader(bytes, ERR_GENERIC);
    EXPECT_EQ(reader.ReadTerminatedText(), u"hi");
    EXPECT_EQ(reader.Remaining(), 2u);
    // The one unit left has no terminator behind it. The reads refused here must not move the
    // reader, since the last ReadU16 still has to find the 'x'.
    EXPECT_EQ(CodeOf([&] { reader.ReadTerminatedText(); }), ERR_GENERIC);
    EXPECT_EQ(CodeOf([&] { reader.ReadU32(); }), ERR_GENERIC);
    EXPECT_EQ(CodeOf([&] { reader.Skip(3); }), ERR_GENERIC);
    EXPECT_EQ(reader.ReadU16(), u'x');

    CHostReader outer(bytes, ERR_BAD_HOST_DATA);
    // The inner reader is confined to its 4 bytes and raises the code given here, while the outer
    // one moves past them and keeps its own code.
    CHostReader inner = outer.ReadRecord(4, ERR_GENERIC);
    EXPECT_EQ(outer.Position(), 4u);
    // Four bytes from offset 2 would end at 6, which the outer bytes could serve but the record
    // cannot.
    EXPECT_EQ(CodeOf([&] { inner.At<uint32_t>(2); }), ERR_GENERIC);
    EXPECT_EQ(CodeOf([&] { outer.ReadRecord(5); }), ERR_BAD_HOST_DATA);

    std::u16string text;
    EXPECT_TRUE(ReadTextField(std::span(bytes).first(6), text));
    EXPECT_EQ(text, u"hi");
    // The first 4 bytes hold "hi" without a terminator, which a text field reports by returning
    // false instead of raising an error.
    EXPECT_FALSE(ReadTextField(std::span(bytes).first(4), text));
    EXPECT_FALSE(ReadTextField(std::span(bytes).first(5), text));  // half a unit is no terminator
}

TEST(HostWriter, WritesUpToItsEndAndNoFurther) {
    // The filler differs from all that is written, so a skipped byte would show in the final
    // comparison.
    Bytes bytes(8, 0xAA);
    CHostWriter writer(bytes);
    writer.WriteU16(0x0201);
    writer.WriteTerminatedText(u"A");
    writer.WriteZeros(1);
    EXPECT_EQ(writer.Remaining(), 1u);
    // Seven of the eight bytes are used, so two more do not fit. The refused write must leave the
    // position alone, because the next single byte still has to go into the last place.
    EXPECT_EQ(CodeOf([&] { writer.WriteU16(1); }), ERR_GENERIC);
    writer.WriteU8(7);
    // Words are stored low byte first: 0x0201 becomes 1, 2.
    EXPECT_EQ(bytes, (Bytes{1, 2, 'A', 0, 0, 0, 0, 7}));
}

}  // namespace
}  // namespace flt
