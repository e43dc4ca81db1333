#include "import/output/result_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/error.h"
#include "hostdoc/format/host_records.h"

namespace flt::imp {
namespace {

using Bytes = std::vector<uint8_t>;

void PutU16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void PutU32(Bytes& out, uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}
uint16_t U16At(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
uint32_t U32At(const uint8_t* at) { return U16At(at) | static_cast<uint32_t>(U16At(at + 2)) << 16; }

// A text block framed as the host reads one: n characters and the terminator, then a count
// header whose end offset covers `tail` more bytes. The records themselves do not matter here.
Bytes TextBlock(std::u16string_view text, size_t tail, uint32_t endOffsetError = 0) {
    Bytes block;
    PutU32(block, static_cast<uint32_t>(text.size()) | HOST_TEXT_UTF16 << 16);
    for (const char16_t unit : text) PutU16(block, unit);
    PutU16(block, HOST_STORY_TERMINATOR);
    const auto rest = static_cast<uint32_t>(sizeof(FH_COUNT_HEADER) - sizeof(uint32_t) + tail);
    PutU32(block, rest + endOffsetError);
    block.resize(block.size() + rest, 0xAB);
    return block;
}

int32_t WriteCode(const RESULT_BLOCK_CONTENT& content, CGlobalMem& out) {
    try {
        WriteResultBlock(content, out);
        return 0;
    } catch (const err::CError& error) {
        return error.Code();
    }
}

TEST(ResultBlock, LaidOutAsTheHostReadsIt) {
    const Bytes first = TextBlock(u"Hello\n", 10);
    const Bytes second = TextBlock(u"\n", 0);
    const std::span<const uint8_t> blocks[] = {first, second};
    const Bytes documentData = {48, 0, 0, 0, 1, 2, 3};
    const Bytes sections = {9, 8, 7};
    CGlobalMem out;
    ASSERT_EQ(WriteCode({HOST_INTERFACE_VERSION, blocks, documentData, 1, sections}, out), 0);
    const size_t size = 14 + first.size() + second.size() + 4 + documentData.size() + 2 + sections.size();
    ASSERT_EQ(out.Size(), size);
    const auto* block = static_cast<const uint8_t*>(out.Lock());
    EXPECT_EQ(U16At(block), HOST_INTERFACE_VERSION);
    EXPECT_EQ(U16At(block + 2), 2);   // text blocks
    EXPECT_EQ(U32At(block + 4), 14u); // the first of them
    EXPECT_EQ(U16At(block + 8), 0);   // no document-level objects
    EXPECT_EQ(U32At(block + 10), 0u);
    const uint8_t* at = block + 14;
    EXPECT_EQ(std::memcmp(at, first.data(), first.size()), 0);
    at += first.size();
    EXPECT_EQ(std::memcmp(at, second.data(), second.size()), 0);
    at += second.size();
    EXPECT_EQ(U32At(at), 0u);  // reserved
    at += 4;
    EXPECT_EQ(std::memcmp(at, documentData.data(), documentData.size()), 0);
    at += documentData.size();
    EXPECT_EQ(U16At(at), 1);
    EXPECT_EQ(std::memcmp(at + 2, sections.data(), sections.size()), 0);
}

TEST(ResultBlock, NoSectionRecordsEndWithTheirZeroCount) {
    const Bytes only = TextBlock(u"", 0);
    const std::span<const uint8_t> blocks[] = {only};
    const Bytes documentData = {48, 0, 0, 0};
    CGlobalMem out;
    ASSERT_EQ(WriteCode({HOST_INTERFACE_VERSION, blocks, documentData, 0, {}}, out), 0);
    ASSERT_EQ(out.Size(), 14 + only.size() + 4 + documentData.size() + 2);
    const auto* block = static_cast<const uint8_t*>(out.Lock());
    EXPECT_EQ(U16At(block + out.Size() - 2), 0);
}

TEST(ResultBlock, ContentThatDoesNotHoldTogetherIsAnInternalError) {
    const Bytes good = TextBlock(u"a", 4);
    const Bytes longer = TextBlock(u"a", 4, 2);   // its end offset reaches beyond its bytes
    const Bytes shorter(good.begin(), good.begin() + 6);
    const std::span<const uint8_t> goodOnly[] = {good};
    const std::span<const uint8_t> withLonger[] = {good, longer};
    const std::span<const uint8_t> withShorter[] = {shorter};
    const Bytes records = {1};
    struct Case {
        const char* what;
        RESULT_BLOCK_CONTENT content;
    };
    const Case cases[] = {
        {"no text block", {HOST_INTERFACE_VERSION, {}, {}, 0, {}}},
        {"a block longer than its bytes", {HOST_INTERFACE_VERSION, withLonger, {}, 0, {}}},
        {"a block cut short", {HOST_INTERFACE_VERSION, withShorter, {}, 0, {}}},
        {"records without a count", {HOST_INTERFACE_VERSION, goodOnly, {}, 0, records}},
        {"a count without records", {HOST_INTERFACE_VERSION, goodOnly, {}, 2, {}}},
    };
    for (const Case& c : cases) {
        CGlobalMem out;
        EXPECT_EQ(WriteCode(c.content, out), err::ERR_GENERIC) << c.what;
        EXPECT_TRUE(out.IsEmpty()) << c.what;
    }
}

}  // namespace
}  // namespace flt::imp
