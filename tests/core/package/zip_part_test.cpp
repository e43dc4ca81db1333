/*
 * Checks how a single archive entry is read and written. A table of entries, some sound and some
 * spoilt, goes through BuildArchive into an archive in memory; Extract opens it and asks the named
 * part for its data, so that result code and bytes are judged together. Further tests damage a
 * stream byte by byte, set and reset a part's data, reuse one deflater for several inputs and try
 * names at the limits of the header.
 */
#include "core/package/zip_part.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/package/zip_package.h"
#include "core/package/zip_test_archive.h"

namespace flt {
namespace {

using test::Bytes;
using test::TestEntry;

// 80 bytes of ASCII. It must stay above EXTRACTION_CASES, whose rows copy it: globals of one file
// are initialised in the order of their definitions.
const std::string TEXT = "<w:document><w:body><w:p><w:r><w:t>Hello</w:t></w:r></w:p></w:body></w:document>";

ZipResult Extract(const Bytes& archive, const std::string& name, Bytes& out) {
    ZipPackage package;
    // EXPECT, not ASSERT: a failing ASSERT returns without a value, which a function with a result
    // does not allow.
    EXPECT_TRUE(package.Open(archive));
    const Part* part = package.FindPartUtf8(name);
    EXPECT_NE(part, nullptr);
    // A missing part gives ZIP_NO_ENTRY, which no caller here accepts, so the caller's own check
    // fails instead of a null pointer being followed.
    return part ? part->GetData(out) : ZIP_NO_ENTRY;
}

struct ExtractionCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table must have no captures.
    TestEntry (*entry)();
    ZipResult expected;
    std::string data;  // what a successful extraction yields
};

// Changes a copy of the entry before BuildArchive writes either header, so local and central
// values agree unless zeroLocalSizes is set. Nothing is recomputed afterwards: a change to the
// stored bytes has to adjust compressedSize itself.
TestEntry With(TestEntry e, const std::function<void(TestEntry&)>& change) {
    change(e);
    return e;
}

// The version rows turn on the low byte: 0x0314 ends in 0x14 = 20 and passes, 0x032D ends in 0x2D
// = 45 and is refused like a plain 45. Rows that expect an error carry empty data, because the
// test wants an empty buffer then.
const ExtractionCase EXTRACTION_CASES[] = {
    {"stored, version 10", [] { return test::StoredEntry("a", TEXT); }, ZIP_OK, TEXT},
    {"stored, version 20",
     [] { return With(test::StoredEntry("a", TEXT), [](TestEntry& e) { e.versionNeeded = 20; }); }, ZIP_OK, TEXT},
    {"deflated, version 20", [] { return test::DeflatedEntry("a", TEXT); }, ZIP_OK, TEXT},
    // Many writers put the version of stored entries into deflated ones.
    {"deflated, version 10",
     [] { return With(test::DeflatedEntry("a", TEXT), [](TestEntry& e) { e.versionNeeded = 10; }); }, ZIP_OK, TEXT},
    {"deflated, version 10 with a host byte",
     [] { return With(test::DeflatedEntry("a", TEXT), [](TestEntry& e) { e.versionNeeded = 0x0A0A; }); }, ZIP_OK,
     TEXT},
    {"deflated, version 21",
     [] { return With(test::DeflatedEntry("a", TEXT), [](TestEntry& e) { e.versionNeeded = 21; }); },
     ZIP_UNSUPPORTED, ""},
    {"stored, version 45",
     [] { return With(test::StoredEntry("a", TEXT), [](TestEntry& e) { e.versionNeeded = 45; }); },
     ZIP_UNSUPPORTED, ""},
    {"deflated, version 45",
     [] { return With(test::DeflatedEntry("a", TEXT), [](TestEntry& e) { e.versionNeeded = 45; }); },
     ZIP_UNSUPPORTED, ""},
    // Some writers put their host system into the high byte; the version is the low byte.
    {"deflated, version 20 with a host byte",
     [] { return With(test::DeflatedEntry("a", TEXT), [](TestEntry& e) { e.versionNeeded = 0x0314; }); }, ZIP_OK,
     TEXT},
    {"deflated, version 45 with a host byte",
     [] { return With(test::DeflatedEntry("a", TEXT), [](TestEntry& e) { e.versionNeeded = 0x032D; }); },
     ZIP_UNSUPPORTED, ""},
    {"another method",
     [] { return With(test::DeflatedEntry("a", TEXT), [](TestEntry& e) { e.method = 12; }); }, ZIP_UNSUPPORTED, ""},
    {"data descriptor: zero CRC and sizes in the local header",
     [] {
         // The local header holds zeros and no descriptor record follows the data, so the central
         // header is the only place with the real CRC and sizes.
         return With(test::DeflatedEntry("a", TEXT), [](TestEntry& e) {
             e.flags = test::FLAG_DESCRIPTOR;
             e.zeroLocalSizes = true;
         });
     },
     ZIP_OK, TEXT},
    {"wrong CRC", [] { return With(test::DeflatedEntry("a", TEXT), [](TestEntry& e) { e.crc ^= 1; }); },
     ZIP_CRC_MISMATCH, ""},
    {"wrong CRC, stored", [] { return With(test::StoredEntry("a", TEXT), [](TestEntry& e) { e.crc ^= 1; }); },
     ZIP_CRC_MISMATCH, ""},
    {"declared size above what the stream yields",
     [] { return With(test::DeflatedEntry("a", TEXT), [](TestEntry& e) { ++e.uncompressedSize; }); },
     ZIP_ZLIB_ERROR, ""},
    {"declared size below what the stream yields",
     [] { return With(test::DeflatedEntry("a", TEXT), [](TestEntry& e) { --e.uncompressedSize; }); },
     ZIP_ZLIB_ERROR, ""},
    {"truncated stream",
     [] {
         return With(test::DeflatedEntry("a", TEXT), [](TestEntry& e) {
             // Resize first, then take the size: compressedSize matches the shortened data, so the
             // stream ends too early without any size pointing outside the archive.
             e.stored.resize(e.stored.size() / 2);
             e.compressedSize = static_cast<uint32_t>(e.stored.size());
         });
     },
     ZIP_ZLIB_ERROR, ""},
    {"deflated with no compressed bytes",
     [] {
         // Even empty text deflates to a few bytes. With those removed, size 0 and CRC 0 still fit
         // an empty result, so only the missing end of the stream can give the error.
         return With(test::DeflatedEntry("a", ""), [](TestEntry& e) {
             e.stored.clear();
             e.compressedSize = 0;
         });
     },
     ZIP_ZLIB_ERROR, ""},
    {"deflated empty stream", [] { return test::DeflatedEntry("a", ""); }, ZIP_OK, ""},
    // Stored: the 4 bytes after the data are the directory's signature, and the CRC covers them, so
    // only the size rule stops bytes of another record from being handed out.
    {"stored size above compressed size",
     [] {
         // The uncompressed size becomes 84 against 80 stored bytes, and the CRC is made to match
         // all 84.
         return With(test::StoredEntry("a", TEXT), [](TestEntry& e) {
             e.uncompressedSize += 4;
             Bytes seen = e.stored;
             test::PutU32(seen, test::CENTRAL_SIG);
             e.crc = test::TestCrc(seen);
         });
     },
     ZIP_NO_DATA, ""},
    {"deflated size beyond what deflate can yield",
     [] {
         // Deflate expands at most 1032 to 1. For 60 compressed bytes the limit is 61920 and this
         // declares 62953, one more than even 61 bytes could give.
         return With(test::DeflatedEntry("a", TEXT),
                     [](TestEntry& e) { e.uncompressedSize = 1032 * e.compressedSize + 1033; });
     },
     ZIP_NO_DATA, ""},
    {"deflated size of 4 GB from a few bytes",
     [] { return With(test::DeflatedEntry("a", TEXT), [](TestEntry& e) { e.uncompressedSize = UINT32_MAX; }); },
     ZIP_NO_DATA, ""},
    {"stored data running past the end",
     [] {
         return With(test::StoredEntry("a", TEXT), [](TestEntry& e) {
             // Both sizes change together, so they still agree as stored data requires and only
             // the end of the archive is overrun.
             e.compressedSize = e.uncompressedSize = 100000;
         });
     },
     ZIP_NO_DATA, ""},
    {"deflated data running past the end",
     [] { return With(test::DeflatedEntry("a", TEXT), [](TestEntry& e) { e.compressedSize = 100000; }); },
     ZIP_NO_DATA, ""},
};

TEST(ZipPart, ExtractionChecksMethodSizesStreamAndCrc) {
    for (const ExtractionCase& c : EXTRACTION_CASES) {
        SCOPED_TRACE(c.what);
        // Starts with a stray byte, so a call that fails without clearing the buffer, or appends
        // to it, is noticed.
        Bytes out = {0xEE};
        EXPECT_EQ(Extract(test::BuildArchive({c.entry()}), "a", out), c.expected);
        EXPECT_EQ(out, test::BytesOf(c.data));
    }
}

// Every byte of the stream damaged in turn: an error, or (where only padding bits changed) the
// original text; never a hang, never other bytes.
TEST(ZipPart, DamagedStreamNeverYieldsOtherBytes) {
    const TestEntry good = test::DeflatedEntry("a", TEXT + TEXT + "tail");
    for (size_t i = 0; i < good.stored.size(); ++i) {
        TestEntry damaged = good;
        // Flips all eight bits of one byte; the sizes and the CRC still describe the undamaged
        // entry.
        damaged.stored[i] ^= 0xFF;
        Bytes out;
        const ZipResult result = Extract(test::BuildArchive({damaged}), "a", out);
        if (result == ZIP_OK) {
            EXPECT_EQ(out, test::BytesOf(TEXT + TEXT + "tail")) << "byte " << i;
        } else {
            // Other codes would be wrong here, since the headers are intact and only the stream is
            // bad.
            EXPECT_TRUE(result == ZIP_ZLIB_ERROR || result == ZIP_CRC_MISMATCH) << "byte " << i << ": " << int{result};
            // Bytes inflated before the error was met must not be left for the caller.
            EXPECT_TRUE(out.empty());
        }
    }
}

TEST(ZipPart, SetDataDeflatesAndResetsOnEmptyData) {
    Part part;
    const Bytes text = test::BytesOf(TEXT + TEXT);
    ASSERT_EQ(part.SetData(text), ZIP_OK);
    EXPECT_EQ(part.LocalHeaderToWrite().method, ZIP_METHOD_DEFLATED);
    // Holds because the text is repeated; data that hardly compresses could come out larger than
    // it went in.
    EXPECT_LT(part.CompressedSize(), text.size());
    EXPECT_EQ(part.UncompressedSize(), text.size());
    Bytes out;
    ASSERT_EQ(part.GetData(out), ZIP_OK);
    EXPECT_EQ(out, text);

    // New empty data leaves nothing of the old: a stored entry, sizes and CRC 0.
    ASSERT_EQ(part.SetData({}), ZIP_OK);
    // The part was deflated a moment ago, so the method has to change back along with the sizes.
    const ZIP_CENTRAL_HEADER central = part.CentralHeaderToWrite(0);
    EXPECT_EQ(central.method, ZIP_METHOD_STORED);
    EXPECT_EQ(central.crc, 0u);
    EXPECT_EQ(central.compressedSize, 0u);
    EXPECT_EQ(central.uncompressedSize, 0u);
    // The buffer still holds the earlier text, so this also shows that empty data clears it.
    ASSERT_EQ(part.GetData(out), ZIP_OK);
    EXPECT_TRUE(out.empty());
}

// One deflater serves every entry of a package: each stream must be what a fresh one gives,
// also when the output outgrows its first size (bytes that hardly compress).
TEST(ZipPart, AReusedDeflaterGivesEachInputItsOwnStream) {
    Bytes noisy(200000);
    // A fixed seed gives the same bytes on every run. The top byte of the state is taken because
    // the low bits of such a generator repeat after short periods.
    uint32_t state = 1;
    for (uint8_t& byte : noisy) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    // Small and empty inputs follow the large one, and the large one returns at the end, so
    // anything left over from an earlier run would alter a later stream.
    const Bytes inputs[] = {test::BytesOf(TEXT), noisy, {}, test::BytesOf(TEXT + TEXT), noisy};
    // Has to stay outside the loop, or nothing would be reused.
    CDeflater deflater;
    for (const Bytes& input : inputs) {
        std::vector<uint8_t> reused;
        std::vector<uint8_t> fresh;
        ASSERT_EQ(deflater.Deflate(input, reused), ZIP_OK);
        ASSERT_EQ(DeflateRaw(input, fresh), ZIP_OK);
        EXPECT_EQ(reused, fresh) << input.size() << " bytes";
        // Given the original's size before inflating; for the empty input that is zero bytes, and
        // ZIP_OK is still expected.
        Bytes back(input.size());
        EXPECT_EQ(InflateRaw(reused, back), ZIP_OK);
        EXPECT_EQ(back, input);
    }
}

TEST(ZipPart, SetNameRefusesWhatAHeaderCannotHold) {
    Part part;
    EXPECT_FALSE(part.SetName(u""));
    // A high surrogate without its partner has no UTF-8 form.
    EXPECT_FALSE(part.SetName(std::u16string{u'a', char16_t{0xD800}}));
    // The name length is a 16-bit field: 65535 is the largest it holds, and 65536 would be stored
    // as 0.
    EXPECT_FALSE(part.SetNameUtf8(std::string(65536, 'n')));
    EXPECT_TRUE(part.SetNameUtf8(std::string(65535, 'n')));
    EXPECT_TRUE(part.SetName(u"word/m\u00e9dia/\U0001F600.png"));
    // The literal is split after \xA9 because the d that follows is a hex digit and would be read
    // as part of the escape.
    EXPECT_EQ(part.GetName(), "word/m\xC3\xA9" "dia/\xF0\x9F\x98\x80.png");
    // The length counts UTF-8 bytes, 20 here, not the 17 UTF-16 units passed in.
    EXPECT_EQ(part.LocalHeaderToWrite().nameLength, part.GetName().size());
}

}  // namespace
}  // namespace flt
