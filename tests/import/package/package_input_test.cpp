/*
 * Opens a package from global memory, a file or a plain pointer, and compares the bytes obtained
 * or the error raised. One group of tests covers the choice of source and its limits: the file
 * position, empty input and the end of readable memory. The last test passes bytes on to the
 * package opener and builds an archive whose first bytes look like another format. Errors are
 * thrown, so the tests catch them and compare codes.
 */
#include "import/package/package_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/error.h"
#include "platform/test_files.h"
#include "platform/test_pages.h"
#include "support/docx_builder.h"

namespace flt::imp {
namespace {

using flt::test::CGlobalBlock;
using Bytes = std::vector<uint8_t>;

// Begins like a ZIP local header but is no archive. That is enough here, because Open fetches the
// bytes without parsing them.
const Bytes CONTENT = {'P', 'K', 3, 4, 'd', 'a', 't', 'a'};

// The sources are listed as global memory, file, pointer and the pointer's optional length, which
// is also the order in which they are preferred.
int32_t OpenCode(CPackageInput& input, const IMPORT_SOURCES& sources) {
    try {
        input.Open(sources);
        return 0;
    } catch (const err::CError& error) {
        return error.Code();
    }
}

Bytes BytesOf(const CPackageInput& input) { return Bytes(input.Bytes().begin(), input.Bytes().end()); }

TEST(PackageInput, TheFirstSourceGivenIsRead) {
    CGlobalBlock block(CONTENT);
    test::CTempFile file;
    ASSERT_TRUE(file.IsOpen());
    const Bytes other = {'o', 't', 'h', 'e', 'r'};
    CPackageInput all;
    ASSERT_EQ(OpenCode(all, {block.Handle(), file.Handle(), other.data(), std::nullopt}), 0);
    EXPECT_EQ(BytesOf(all), CONTENT);  // read in place: the file is empty, the pointer ignored
    CPackageInput memory;
    // A length of 4 ends the bytes after 'P', 'K', 3, 4, although more memory could be read.
    ASSERT_EQ(OpenCode(memory, {nullptr, platform::NO_FILE, CONTENT.data(), uint32_t{4}}), 0);
    EXPECT_EQ(BytesOf(memory), Bytes(CONTENT.begin(), CONTENT.begin() + 4));  // the host's length
    CPackageInput none;
    // No source at all is ERR_READ, while a source that is present but empty is ERR_BAD_PARAMETER,
    // as the next test shows.
    EXPECT_EQ(OpenCode(none, {nullptr, platform::NO_FILE, nullptr, std::nullopt}), err::ERR_READ);
}

TEST(PackageInput, EmptyGlobalMemoryIsRefused) {
    CGlobalBlock empty(Bytes{});
    CPackageInput input;
    EXPECT_EQ(OpenCode(input, {empty.Handle(), platform::NO_FILE, nullptr, std::nullopt}), err::ERR_BAD_PARAMETER);
}

TEST(PackageInput, FilesAreReadFromTheirPositionToTheEnd) {
    struct Case {
        const char* what;
        size_t fileSize;
        int64_t position;
        int32_t code;
    };
    // The content is 8 bytes long. Position 8 leaves nothing to read and counts as empty input,
    // the same code as for an empty file; position 13 lies past the end and is a read error.
    const Case cases[] = {
        {"from the start", CONTENT.size(), 0, 0},
        {"from the middle", CONTENT.size(), 3, 0},
        {"at the end", CONTENT.size(), static_cast<int64_t>(CONTENT.size()), err::ERR_BAD_PARAMETER},
        {"beyond the end", CONTENT.size(), static_cast<int64_t>(CONTENT.size()) + 5, err::ERR_READ},
        {"an empty file", 0, 0, err::ERR_BAD_PARAMETER},
    };
    for (const Case& c : cases) {
        test::CTempFile file;
        ASSERT_TRUE(file.IsOpen());
        uint32_t written = 0;
        ASSERT_TRUE(c.fileSize == 0 ||
                    platform::WriteToFile(file.Handle(), CONTENT.data(), static_cast<uint32_t>(c.fileSize), written));
        // Writing leaves the position at the end of the file, and Open starts from the current
        // position, so the seek has to come after the write.
        ASSERT_TRUE(file.Seek(c.position));
        CPackageInput input;
        EXPECT_EQ(OpenCode(input, {nullptr, file.Handle(), nullptr, std::nullopt}), c.code) << c.what;
        if (c.code == 0) {
            // From position 3 the bytes 4, 'd', 'a', 't', 'a' are expected.
            EXPECT_EQ(BytesOf(input), Bytes(CONTENT.begin() + static_cast<std::ptrdiff_t>(c.position), CONTENT.end())) << c.what;
        }
    }
}

// Without the host's length, the bytes run to the end of the readable memory.
TEST(PackageInput, MemoryWithoutLengthRunsToTheEndOfItsRegion) {
    // The second page cannot be accessed, and the content ends with the last byte of the first:
    // reading one byte further would fault.
    test::CTestPages pages(2);
    ASSERT_TRUE(pages.IsMapped());
    ASSERT_TRUE(pages.SetAccess(1, test::PageAccess::none));
    uint8_t* start = pages.PageEnd(0) - CONTENT.size();
    std::memcpy(start, CONTENT.data(), CONTENT.size());
    // Without a length, and with one of 100000 that runs into the closed page, the result is the
    // same 8 bytes.
    for (const std::optional<uint32_t> length : {std::optional<uint32_t>(), std::optional<uint32_t>(100000)}) {
        CPackageInput input;
        ASSERT_EQ(OpenCode(input, {nullptr, platform::NO_FILE, start, length}), 0);
        EXPECT_EQ(BytesOf(input), CONTENT);  // a length reaching unreadable memory is not taken
    }
}

// A ZIP archive that begins with the compound-file signature, stretched to `size` bytes by the
// end record's comment.
Bytes ArchiveBehindCompoundSignature(size_t size) {
    constexpr uint8_t SIGNATURE[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    constexpr size_t CENTRAL_LOCAL_OFFSET = 42;
    constexpr size_t END_DIRECTORY_OFFSET = 16;
    constexpr size_t END_COMMENT_LENGTH = 20;
    constexpr size_t END_RECORD = 22;
    constexpr size_t CENTRAL_HEADER = 46;
    Bytes zip = flt::test::CDocxBuilder().AddPart("a.xml", "<a/>").OmitContentTypes().Build();
    const size_t end = zip.size() - END_RECORD;
    uint32_t directory = 0;
    std::memcpy(&directory, &zip[end + END_DIRECTORY_OFFSET], sizeof directory);
    // ZIP offsets count from the start of the bytes, so the 8 signature bytes put in front make
    // each stored offset 8 too small. memcpy is used because the fields may be unaligned.
    const auto shift = [&](size_t at) {
        uint32_t value = 0;
        std::memcpy(&value, &zip[at], sizeof value);
        value += sizeof SIGNATURE;
        std::memcpy(&zip[at], &value, sizeof value);
    };
    // Both fields are patched before the archive is moved, so `directory` still holds the old
    // offset and is right for finding the central entry.
    shift(end + END_DIRECTORY_OFFSET);
    shift(directory + CENTRAL_LOCAL_OFFSET);
    // The central header, 46 bytes, and the 5-character name reach exactly to the end record.
    // There is thus a single entry, and one local offset to shift.
    EXPECT_EQ(directory + CENTRAL_HEADER + std::string_view("a.xml").size(), end);  // one entry
    Bytes bytes(sizeof SIGNATURE + zip.size());
    std::memcpy(bytes.data(), SIGNATURE, sizeof SIGNATURE);
    std::memcpy(bytes.data() + sizeof SIGNATURE, zip.data(), zip.size());
    // The comment length must cover the padding exactly, so that the end record still accounts for
    // all bytes up to the end. `size` must not be smaller than the archive with its signature.
    const auto comment = static_cast<uint16_t>(size - bytes.size());
    std::memcpy(&bytes[sizeof SIGNATURE + end + END_COMMENT_LENGTH], &comment, sizeof comment);
    bytes.resize(size, ' ');
    return bytes;
}

// With the signature in front, 512 bytes are still opened as a ZIP and the part is found; 513
// bytes are refused. The two archives differ only in the length of the comment, so the size alone
// decides.
TEST(PackageInput, CompoundFilesOfMoreThanOneSectorAreRefused) {
    for (const size_t size : {size_t{512}, size_t{513}}) {
        const Bytes bytes = ArchiveBehindCompoundSignature(size);
        ZipPackage package;
        int32_t code = 0;
        try {
            OpenPackageBytes(bytes, package);
        } catch (const err::CError& error) {
            code = error.Code();
        }
        EXPECT_EQ(code, size == 512 ? 0 : err::ERR_BAD_PARAMETER) << size;
        if (size == 512) {
            EXPECT_NE(package.FindPart(u"a.xml"), nullptr);
        }
    }
    ZipPackage package;
    // 600 bytes with neither a signature nor an archive are refused too; only the throw is
    // checked, not its code.
    const Bytes notZip(600, 'x');
    EXPECT_THROW(OpenPackageBytes(notZip, package), err::CError);
}

}  // namespace
}  // namespace flt::imp
