/*
 * Checks packages in both directions. Parts built from name and data pairs are written into a
 * buffer sized by ComputeSize, inspected byte by byte with a separate parser, then opened again
 * and compared. The later tests hand Open archives assembled or patched by hand, with wrong
 * signatures, duplicate names, overlapping records or surplus end records. They check what it
 * accepts, which entries survive, and that a refused archive leaves the package without parts.
 */
#include "core/package/zip_package.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/package/zip_test_archive.h"

namespace flt {
namespace {

using test::Bytes;
using test::TestEntry;

// The same name in two encodings: the UTF-16 one goes into SetName and FindPart, the UTF-8 one is
// what GetName and the local headers must show.
struct NamedData {
    std::u16string name;
    std::string utf8Name;
    std::string data;
};

std::string Pictureish() {
    std::string bytes;
    // 7919 is odd, so the low byte runs through all 256 values before it repeats: 0, 239, 222 and
    // so on. The data thus has no short repeats, unlike the text of Document().
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 7919) & 0xFF));
    return bytes;
}

std::string Document() {
    std::string xml = "<w:document><w:body>";
    for (int i = 0; i < 200; ++i) xml += "<w:p><w:r><w:t>Paragraph " + std::to_string(i) + "</w:t></w:r></w:p>";
    return xml + "</w:body></w:document>";
}

// Added in this order; written in the byte order of the UTF-8 names.
const std::vector<NamedData> PARTS = {
    {u"word/document.xml", "word/document.xml", Document()},
    {u"[Content_Types].xml", "[Content_Types].xml", "<Types/>"},
    {u"word/media/\u00e9t\u00e9\U0001F600.png", "word/media/\xC3\xA9t\xC3\xA9\xF0\x9F\x98\x80.png", Pictureish()},
    {u"_rels/.rels", "_rels/.rels", "<Relationships/>"},
    {u"docProps/empty.xml", "docProps/empty.xml", ""},
};

Bytes WriteAll(const ZipPackage& package) {
    // The buffer has exactly the computed size, so each successful write also shows that
    // ComputeSize does not come out too small.
    Bytes archive(static_cast<size_t>(package.ComputeSize()));
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_EQ(package.Write(archive), ZIP_OK);
    return archive;
}

// Names must be usable and distinct, since AddPart refuses a part without a name or with one
// already present.
ZipPackage PackageOf(const std::vector<NamedData>& parts) {
    ZipPackage package;
    for (const NamedData& p : parts) {
        Part part;
        EXPECT_TRUE(part.SetName(p.name));
        EXPECT_EQ(part.SetData(test::BytesOf(p.data)), ZIP_OK);
        EXPECT_TRUE(package.AddPart(std::move(part)));
    }
    return package;
}

struct LocalEntry {
    std::string name;
    uint16_t method;
    uint32_t crc;
    uint32_t compressedSize;
    uint32_t uncompressedSize;
};

// The entries before the directory, read with the tests' own parser; the end record must close
// the archive exactly where the directory says.
std::vector<LocalEntry> LocalEntries(const Bytes& archive) {
    // An end record without a comment is 22 bytes long, so this finds it only in archives that end
    // right after it.
    const size_t endAt = archive.size() - 22;
    EXPECT_EQ(test::GetU32(archive, endAt), test::END_SIG);
    const uint32_t directoryOffset = test::GetU32(archive, endAt + 16);
    // Offset 12 holds the directory's size and offset 16 its start; their sum must be the end
    // record's own position, which rules out a gap between the two.
    EXPECT_EQ(directoryOffset + test::GetU32(archive, endAt + 12), endAt);
    std::vector<LocalEntry> entries;
    // Entries must follow each other without gaps. A stray byte would make the next signature
    // check fail.
    for (size_t at = 0; at < directoryOffset;) {
        EXPECT_EQ(test::GetU32(archive, at), test::LOCAL_SIG);
        const uint16_t nameLength = test::GetU16(archive, at + 26);
        LocalEntry e{std::string(archive.begin() + static_cast<ptrdiff_t>(at + 30),
                                 archive.begin() + static_cast<ptrdiff_t>(at + 30 + nameLength)),
                     test::GetU16(archive, at + 8), test::GetU32(archive, at + 14), test::GetU32(archive, at + 18),
                     test::GetU32(archive, at + 22)};
        // The step is the 30 fixed bytes, the name and the data. It counts no extra field and no
        // trailing descriptor, so the writer must produce neither. An empty entry with an 18-byte
        // name advances by 48.
        at += 30 + nameLength + e.compressedSize;
        entries.push_back(std::move(e));
    }
    EXPECT_EQ(test::GetU16(archive, endAt + 10), entries.size());
    return entries;
}

TEST(ZipPackage, WrittenArchiveReadsBack) {
    const ZipPackage written = PackageOf(PARTS);
    const Bytes archive = WriteAll(written);

    std::vector<std::string> order;
    for (const LocalEntry& e : LocalEntries(archive)) order.push_back(e.name);
    // Byte order puts '[' (0x5B) before '_' (0x5F) and both before lower-case letters;
    // "word/document.xml" precedes the media part because 'd' is less than 'm'.
    EXPECT_EQ(order, (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels", "docProps/empty.xml",
                                               "word/document.xml", PARTS[2].utf8Name}));
    // Index 2 is docProps/empty.xml in the sorted order. A part without data must be stored, not
    // deflated, since even an empty deflate stream takes up bytes.
    const LocalEntry empty = LocalEntries(archive)[2];
    EXPECT_EQ(empty.method, ZIP_METHOD_STORED);
    EXPECT_EQ(empty.crc, 0u);
    EXPECT_EQ(empty.compressedSize, 0u);
    EXPECT_EQ(empty.uncompressedSize, 0u);

    ZipPackage read;
    ASSERT_TRUE(read.Open(archive));
    for (const NamedData& p : PARTS) {
        const Part* part = read.FindPart(p.name);
        ASSERT_NE(part, nullptr) << p.utf8Name;
        EXPECT_EQ(part->GetName(), p.utf8Name);
        Bytes data;
        EXPECT_EQ(part->GetData(data), ZIP_OK);
        EXPECT_EQ(data, test::BytesOf(p.data)) << p.utf8Name;
    }
    // One leading slash is ignored and leads to the very same part. Case matters, and a second
    // slash is not dropped.
    EXPECT_EQ(read.FindPart(u"/word/document.xml"), read.FindPart(u"word/document.xml"));
    EXPECT_EQ(read.FindPart(u"Word/document.xml"), nullptr);
    EXPECT_EQ(read.FindPart(u"//word/document.xml"), nullptr);
}

TEST(ZipPackage, WriteNeedsPartsAndRoom) {
    ZipPackage package;
    EXPECT_EQ(package.ComputeSize(), 0u);
    Bytes room(64);
    // The 64 bytes are more than the computed size of 0, so the refusal is due to the missing
    // parts and not to the room.
    EXPECT_EQ(package.Write(room), ZIP_NO_DATA);

    package = PackageOf({PARTS[0], PARTS[1]});
    // One byte less than computed must be refused; together with WriteAll this pins ComputeSize as
    // the exact limit.
    Bytes tooSmall(static_cast<size_t>(package.ComputeSize() - 1));
    EXPECT_EQ(package.Write(tooSmall), ZIP_TOO_LARGE);

    // Adding a name twice keeps the first part.
    Part again;
    ASSERT_TRUE(again.SetName(PARTS[0].name));
    EXPECT_FALSE(package.AddPart(std::move(again)));
    EXPECT_FALSE(package.AddPart(Part()));  // no name
    Bytes data;
    ASSERT_EQ(package.FindPart(PARTS[0].name)->GetData(data), ZIP_OK);
    // The rejected part carried no data, so finding the document's text here proves that the first
    // part was not replaced.
    EXPECT_EQ(data, test::BytesOf(PARTS[0].data));
}

// The entry counts are 16-bit: one part more must fail the write, not wrap the counts.
TEST(ZipPackage, WriteRefusesMorePartsThanTheCountsHold) {
    ZipPackage package;
    auto add = [&](uint32_t i) {
        Part part;
        part.SetNameUtf8("p" + std::to_string(i));
        EXPECT_TRUE(package.AddPart(std::move(part)));
    };
    // Adds p0 to p65534, which makes 65535 parts, the largest number a 16-bit count can hold.
    for (uint32_t i = 0; i < 65535; ++i) add(i);
    const Bytes archive = WriteAll(package);
    ZipPackage read;
    ASSERT_TRUE(read.Open(archive));
    EXPECT_EQ(std::ranges::distance(read.Parts()), 65535);

    add(65535);
    // With 65536 parts a 16-bit count would wrap to 0. The buffer is sized anew for the larger
    // package, so that the count and not the room is put to the test.
    Bytes room(static_cast<size_t>(package.ComputeSize()));
    EXPECT_EQ(package.Write(room), ZIP_TOO_LARGE);
}

// --- Reading archives made elsewhere ---

size_t PartCount(const ZipPackage& package) { return static_cast<size_t>(std::ranges::distance(package.Parts())); }

std::string TextOf(const ZipPackage& package, std::string_view name) {
    const Part* part = package.FindPartUtf8(name);
    Bytes data;
    if (part == nullptr || part->GetData(data) != ZIP_OK) return "<none>";
    return std::string(data.begin(), data.end());
}

TEST(ZipPackage, OpenFindsTheEndRecordBehindALongComment) {
    // The end record claims a comment of 65535 bytes, but 70000 bytes follow it. The search must
    // therefore reach back further than the longest comment allows, and must accept a comment that
    // stops short of the archive's end.
    const Bytes archive = test::BuildArchive({test::DeflatedEntry("a.xml", "<a/>")},
                                             {.beforeEnd = {}, .afterEnd = Bytes(70000, 0), .commentLength = 65535});
    ZipPackage package;
    ASSERT_TRUE(package.Open(archive));
    EXPECT_EQ(TextOf(package, "a.xml"), "<a/>");
}

TEST(ZipPackage, OpenRefusesWhatIsNoArchive) {
    Bytes directoryThenJunk = test::BuildArchive({test::StoredEntry("a", "1"), test::StoredEntry("b", "2")});
    // The second central header (at the directory offset + 47) loses its signature.
    const uint32_t directoryOffset = test::GetU32(directoryThenJunk, directoryThenJunk.size() - 6);
    // 47 is the 46 fixed bytes of the first central header plus its one-byte name "a". The first
    // header stays intact, so Open must not keep the entry it has already read.
    directoryThenJunk[directoryOffset + 47] = 'X';
    Bytes endAlone;
    // Claims one entry in a directory of size 0 at offset 0, where the end record itself lies.
    test::PutEnd(endAlone, 1, 0, 0);
    Bytes noEntries;
    test::PutEnd(noEntries, 0, 0, 0);
    // Eight bytes in front leave room before the end record, so this case differs from the lone
    // record above in more than its entry count.
    noEntries.insert(noEntries.begin(), 8, 0);

    const std::pair<const char*, Bytes> cases[] = {
        {"an end record alone", endAlone},
        {"no end record", Bytes(4096, 'P')},
        {"an end record without entries", noEntries},
        {"a central header of the wrong kind before the last", directoryThenJunk},
    };
    for (const auto& [what, archive] : cases) {
        ZipPackage package;
        EXPECT_FALSE(package.Open(archive)) << what;
        EXPECT_EQ(PartCount(package), 0u) << what;
    }
    ZipPackage package;
    EXPECT_FALSE(package.Open({}));
}

TEST(ZipPackage, DigitalSignatureRecordEndsTheDirectory) {
    Bytes archive = test::BuildArchive({test::StoredEntry("a", "1"), test::StoredEntry("b", "2")});
    const uint32_t directoryOffset = test::GetU32(archive, archive.size() - 6);
    // The second central header becomes a digital-signature record: "a" alone is read.
    archive[directoryOffset + 47 + 2] = 0x05;
    // Only the last two signature bytes change; "PK" stays. The end record is left as it was, so
    // Open has to accept fewer entries than it announces, whereas an unknown signature at the same
    // place makes it fail.
    archive[directoryOffset + 47 + 3] = 0x05;
    ZipPackage package;
    ASSERT_TRUE(package.Open(archive));
    EXPECT_EQ(PartCount(package), 1u);
    EXPECT_EQ(TextOf(package, "a"), "1");
}

TEST(ZipPackage, DuplicateNamesKeepTheFirstEntry) {
    const Bytes archive = test::BuildArchive({test::StoredEntry("a", "first"), test::StoredEntry("a", "second")});
    ZipPackage package;
    ASSERT_TRUE(package.Open(archive));
    EXPECT_EQ(PartCount(package), 1u);
    EXPECT_EQ(TextOf(package, "a"), "first");
}

// A second central entry points at a local header that the archive does not wholly hold: it is
// left out, and the archive's other entry is read as usual.
TEST(ZipPackage, EntryWhoseLocalHeaderLeavesTheArchiveIsSkipped) {
    // The bad entry's local header begins in the gap and continues into the end record, so one set
    // of bytes serves as both.
    struct Layout {
        const char* what;
        Bytes gap;                // between the directory and the end record; ends in the header
        uint32_t headerFromEnd;   // the local header starts this many bytes before the end record
        uint32_t commentLength;   // also read as the local header's extra length
    };
    // In the first layout 4 gap bytes and the 22-byte end record give 26 bytes, less than the 30 a
    // local header needs. In the second, 8 + 22 = 30 hold the header exactly; its extra length at
    // offset 28 falls on the comment length, 5, so the entry's data could start no earlier than
    // byte 35, where the archive ends.
    const Layout layouts[] = {
        {"header runs past the end", {0, 'P', 'K', 3, 4}, 4, 0},
        {"extra field runs past the end", {0, 'P', 'K', 3, 4, 20, 0, 0, 0}, 8, 5},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        const TestEntry good = test::StoredEntry("good", "text");
        Bytes archive;
        test::PutLocal(archive, good);
        const uint32_t directoryOffset = static_cast<uint32_t>(archive.size());
        test::PutCentral(archive, good, 0);
        const size_t directoryWithGood = archive.size();
        // The bad central header needs the end record's position before that record exists, so it
        // is computed ahead: 46 fixed bytes, 3 for the name "bad", then the gap. The assertion
        // below confirms it.
        const uint32_t endAt = static_cast<uint32_t>(directoryWithGood + 46 + 3 + layout.gap.size());
        test::PutCentral(archive, test::StoredEntry("bad", "x"), endAt - layout.headerFromEnd);
        // Measured before the gap is appended, so the gap does not count as part of the directory.
        const uint32_t directorySize = static_cast<uint32_t>(archive.size()) - directoryOffset;
        test::PutBytes(archive, layout.gap);
        ASSERT_EQ(archive.size(), endAt);
        test::PutEnd(archive, 2, directorySize, directoryOffset, layout.commentLength);
        test::PutBytes(archive, Bytes(layout.commentLength, 0xEE));

        ZipPackage package;
        ASSERT_TRUE(package.Open(archive));
        EXPECT_EQ(PartCount(package), 1u);
        EXPECT_EQ(TextOf(package, "good"), "text");
    }
}

// Behind a genuine end record lie thousands of candidates, each claiming one entry more than the
// directory holds, so each walks the whole directory before it is refused. Walking them all
// would take millions of steps; the budget refuses the archive after a few.
TEST(ZipPackage, ManyEndRecordCandidatesExhaustTheWalkBudget) {
    // Unbounded, 2000 candidates walking 2000 entries each would come to 4 million steps.
    constexpr uint32_t ENTRIES = 2000;
    constexpr uint32_t CANDIDATES = 2000;
    std::vector<TestEntry> entries;
    for (uint32_t i = 0; i < ENTRIES; ++i) entries.push_back(test::StoredEntry("e" + std::to_string(i), ""));
    const Bytes genuine = test::BuildArchive(entries);
    ZipPackage package;
    // The unmodified archive must open first, which shows that the budget leaves room for one full
    // walk of a directory this size.
    ASSERT_TRUE(package.Open(genuine));
    EXPECT_EQ(PartCount(package), ENTRIES);

    Bytes crafted = genuine;
    // 10 and 6 bytes before the end are offsets 12 and 16 of the 22-byte end record: the
    // directory's size and start.
    const uint32_t directorySize = test::GetU32(genuine, genuine.size() - 10);
    const uint32_t directoryOffset = test::GetU32(genuine, genuine.size() - 6);
    for (uint32_t i = 0; i < CANDIDATES; ++i) test::PutEnd(crafted, ENTRIES + 1, directorySize, directoryOffset);
    // The same package object still holds the 2000 parts from the first Open; a refused Open must
    // drop them too.
    EXPECT_FALSE(package.Open(crafted));
    EXPECT_EQ(PartCount(package), 0u);
}

}  // namespace
}  // namespace flt
