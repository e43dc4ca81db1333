#include "platform/common/compound_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/compound_builder.h"

namespace flt::platform {
namespace {

std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed ^ (i * 13));
    return bytes;
}

// What is written reads back stream for stream, whatever mix of small and large streams.
TEST(CompoundFile, WritesWhatItReadsStreamForStream) {
    std::optional<CCompoundFile> file =
        CCompoundFile::Read(test::BuildCompoundFile({{u"A", Pattern(70, 1)}, {u"bb", Pattern(600, 2)}}).bytes);
    ASSERT_TRUE(file);
    const std::vector<std::pair<std::u16string, size_t>> added = {
        {u"Big", 5000}, {u"Huge", 300000}, {u"empty", 0}, {u"Tiny", 1}, {u"Mid", 4095}};
    for (const auto& [name, size] : added) file->SetRootStream(name, Pattern(size, static_cast<uint8_t>(size)));
    const std::optional<std::vector<uint8_t>> bytes = file->Write();
    ASSERT_TRUE(bytes);

    const std::optional<CCompoundFile> back = CCompoundFile::Read(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Root().children.size(), 7u);
    ASSERT_NE(back->FindRootStream(u"a"), nullptr) << "names compare without case";
    EXPECT_EQ(back->FindRootStream(u"A")->data, Pattern(70, 1));
    EXPECT_EQ(back->FindRootStream(u"bb")->data, Pattern(600, 2));
    for (const auto& [name, size] : added) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        const CompoundEntry* stream = back->FindRootStream(name);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->data, Pattern(size, static_cast<uint8_t>(size)));
    }
}

TEST(CompoundFile, ManyFatSectorsNeedTheDifat) {
    std::optional<CCompoundFile> file = CCompoundFile::Read(test::BuildCompoundFile({{u"A", Pattern(70, 1)}}).bytes);
    ASSERT_TRUE(file);
    // 110 FAT sectors cover 110 x 128 sectors: more than 109 needs a DIFAT sector.
    file->SetRootStream(u"Large", Pattern(size_t{110} * 128 * 512, 5));
    const std::optional<std::vector<uint8_t>> bytes = file->Write();
    ASSERT_TRUE(bytes);
    const std::optional<CCompoundFile> back = CCompoundFile::Read(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->FindRootStream(u"Large")->data, Pattern(size_t{110} * 128 * 512, 5));
}

// A chain the system's storage reads only as far as the stream's size is walked whole here.
TEST(CompoundFile, RefusesALoopingMiniChain) {
    test::BuiltCompoundFile file = test::BuildCompoundFile({{u"A", Pattern(200, 1)}});
    ASSERT_TRUE(CCompoundFile::Read(file.bytes));
    const uint32_t loop = 0;
    std::memcpy(file.bytes.data() + file.miniFatOffset + 4, &loop, sizeof(loop));
    EXPECT_FALSE(CCompoundFile::Read(file.bytes));
}

// A file whose entries share one chain would hand every entry a copy of the same sectors, so a
// small file could make the reader hold far more than it. Sound files never share a sector.
TEST(CompoundFile, RefusesEntriesThatShareAChain) {
    constexpr size_t HEADER = 512;
    constexpr size_t FIRST_DIRECTORY = 48;
    constexpr size_t ENTRY_START = 116;  // the first sector, then the 64-bit size
    constexpr size_t START_AND_SIZE = 12;
    std::optional<CCompoundFile> made = CCompoundFile::Read(test::BuildCompoundFile({{u"A", Pattern(1, 1)}}).bytes);
    ASSERT_TRUE(made);
    made->SetRootStream(u"Big", Pattern(5000, 2));  // entry 2, in 512-byte sectors
    made->SetRootStream(u"Mini", Pattern(200, 3));  // entry 3, in the mini stream
    const std::optional<std::vector<uint8_t>> written = made->Write();
    ASSERT_TRUE(written);
    ASSERT_TRUE(CCompoundFile::Read(*written));

    uint32_t directorySector = 0;
    std::memcpy(&directorySector, written->data() + FIRST_DIRECTORY, sizeof(directorySector));
    const size_t directory = HEADER + size_t{directorySector} * test::COMPOUND_SECTOR;
    const auto entryAt = [&](size_t index) { return directory + index * test::COMPOUND_ENTRY; };
    for (const size_t shared : {2u, 3u}) {
        SCOPED_TRACE(shared);
        std::vector<uint8_t> bytes = *written;
        // Entry 1, a one-byte stream, takes over the start and size of the shared one.
        std::memcpy(bytes.data() + entryAt(1) + ENTRY_START, bytes.data() + entryAt(shared) + ENTRY_START,
                    START_AND_SIZE);
        EXPECT_FALSE(CCompoundFile::Read(bytes));
    }
}

}  // namespace
}  // namespace flt::platform
