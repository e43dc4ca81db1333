/*
 * Round-trips compound files: a small file from the test builder is read, root streams are added,
 * and the bytes from Write are read into a second object. The stream checks look at that second
 * object, so they see what reached the bytes and not what the first still holds in memory. Pattern
 * makes both input and expected data, so a check needs only a size and a seed.
 */
#include "platform/posix/compound_file.h"

#include <gtest/gtest.h>

#include "support/compound_builder.h"

namespace flt::platform {
namespace {

// Seed 1 gives 1, 12, 27 and so on; streams with different seeds differ from their first byte.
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
    // The sizes lie on both sides of the 4096-byte limit for the mini stream; 4095 is the largest
    // below it.
    const std::vector<std::pair<std::u16string, size_t>> added = {
        {u"Big", 5000}, {u"Huge", 300000}, {u"empty", 0}, {u"Tiny", 1}, {u"Mid", 4095}};
    for (const auto& [name, size] : added) file->SetRootStream(name, Pattern(size, static_cast<uint8_t>(size)));
    const std::optional<std::vector<uint8_t>> bytes = file->Write();
    ASSERT_TRUE(bytes);

    const std::optional<CCompoundFile> back = CCompoundFile::Read(*bytes);
    ASSERT_TRUE(back);
    // Two streams from the builder and the five added.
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
    file->SetRootStream(u"Large", Pattern(110 * 128 * 512, 5));
    // The data alone takes 14080 FAT entries, which is all that 110 sectors hold.
    const std::optional<std::vector<uint8_t>> bytes = file->Write();
    ASSERT_TRUE(bytes);
    const std::optional<CCompoundFile> back = CCompoundFile::Read(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->FindRootStream(u"Large")->data, Pattern(110 * 128 * 512, 5));
}

}  // namespace
}  // namespace flt::platform
