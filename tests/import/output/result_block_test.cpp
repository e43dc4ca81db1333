/*
 * Writes text blocks, document data and section formats into one global memory block and checks
 * the bytes against the layout the host reads. The expected parts are serialized separately by the
 * helpers, and the main test then walks the result with a moving pointer, part after part. The
 * other tests cover a result without sections and text blocks whose size disagrees with their
 * headers. Failures arrive as exceptions, which a helper turns into codes to compare.
 */
#include "import/output/result_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/error.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/format/host_records.h"
#include "hostdoc/sections/section_format.h"
#include "support/host_block_builder.h"

namespace flt::imp {
namespace {

using Bytes = std::vector<uint8_t>;
using flt::test::CHostBlockBuilder;

// Little-endian and byte by byte, so `at` needs no alignment: the bytes 02 00 give 2.
uint16_t U16At(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
uint32_t U32At(const uint8_t* at) { return U16At(at) | static_cast<uint32_t>(U16At(at + 2)) << 16; }

// Leaves four bytes more than SerializedSize, because Serialize writes the size in front of the
// data, and that size does not count itself.
Bytes Serialized(const CDocData& data) {
    Bytes bytes(sizeof(uint32_t) + data.SerializedSize());
    CHostWriter writer(bytes);
    data.Serialize(writer);
    return bytes;
}

// Story pieces as the packager hands them over.
TextBlockList PiecesOf(std::initializer_list<Bytes> blocks) {
    TextBlockList pieces;
    for (const Bytes& bytes : blocks) {
        CByteBuffer buffer;
        const auto size = static_cast<uint32_t>(bytes.size());
        // The bytes are copied into a buffer that the piece then owns, so the caller's vectors
        // need not outlive the list.
        std::memcpy(buffer.Resize(size, RESIZE_DISCARD), bytes.data(), size);
        pieces.push_back(std::make_shared<CFTXTB>(std::move(buffer), CFTXTB::ShapeList{}, 0, 0));
    }
    return pieces;
}

// The vector is sized by SectionFormatSize before writing, so that function and WriteSectionFormat
// must agree on the length.
Bytes Serialized(const SectionFormatSource& section) {
    Bytes bytes(SectionFormatSize(section));
    CHostWriter writer(bytes);
    WriteSectionFormat(writer, section);
    return bytes;
}

// Only err::CError becomes a code; any other exception escapes and fails the test.
int32_t WriteCode(const RESULT_BLOCK_CONTENT& content, CGlobalMem& out) {
    try {
        WriteResultBlock(content, out);
        return 0;
    } catch (const err::CError& error) {
        return error.Code();
    }
}

TEST(ResultBlock, LaidOutAsTheHostReadsIt) {
    const Bytes first = CHostBlockBuilder::Paragraphs(u"Hello\n").Build().bytes;
    const Bytes second = CHostBlockBuilder::Paragraphs(u"World").Build().bytes;
    const TextBlockList blocks = PiecesOf({first, second});
    CDocData data;
    data.SetTitle(u"Title");
    // Both sections are value-initialized and therefore equal, so the bytes of one serve to check
    // the two records.
    const SectionFormatSource sections[2] = {};
    const SectionFormatSource& source = sections[0];
    CGlobalMem out;
    ASSERT_EQ(WriteCode({blocks, data, sections}, out), 0);

    const Bytes dataBytes = Serialized(data);
    const Bytes sectionBytes = Serialized(source);
    // A 14-byte header, the two blocks, 4 reserved bytes, the document data with its size, a
    // 2-byte section count and the two section records.
    ASSERT_EQ(out.Size(), 14 + first.size() + second.size() + 4 + dataBytes.size() + 2 + 2 * sectionBytes.size());
    const auto* block = static_cast<const uint8_t*>(out.Lock());
    EXPECT_EQ(U16At(block), HOST_INTERFACE_VERSION);
    EXPECT_EQ(U16At(block + 2), 2);    // text blocks
    // The header takes 2 + 2 + 4 + 2 + 4 = 14 bytes, so the first text block follows it directly.
    EXPECT_EQ(U32At(block + 4), 14u);  // the first of them
    EXPECT_EQ(U16At(block + 8), 0);    // no document-level objects
    EXPECT_EQ(U32At(block + 10), 0u);
    const uint8_t* at = block + 14;
    EXPECT_EQ(std::memcmp(at, first.data(), first.size()), 0);
    at += first.size();
    EXPECT_EQ(std::memcmp(at, second.data(), second.size()), 0);
    at += second.size();
    EXPECT_EQ(U32At(at), 0u);  // reserved
    at += 4;
    EXPECT_EQ(U32At(at), data.SerializedSize());
    EXPECT_EQ(std::memcmp(at, dataBytes.data(), dataBytes.size()), 0);
    at += dataBytes.size();
    EXPECT_EQ(U16At(at), 2);
    EXPECT_EQ(std::memcmp(at + 2, sectionBytes.data(), sectionBytes.size()), 0);
    EXPECT_EQ(std::memcmp(at + 2 + sectionBytes.size(), sectionBytes.data(), sectionBytes.size()), 0);
}

// An empty CDocData serializes to its header alone. The total is thus 14, the block, 4 reserved, 4
// for the size, DOC_DATA_HEADER_SIZE and 2 for the count, which is written even when it is 0.
TEST(ResultBlock, NoSectionRecordsEndWithTheirZeroCount) {
    const Bytes only = CHostBlockBuilder::Paragraphs(u"").Build().bytes;
    const TextBlockList blocks = PiecesOf({only});
    const CDocData data;
    CGlobalMem out;
    ASSERT_EQ(WriteCode({blocks, data, {}}, out), 0);
    ASSERT_EQ(out.Size(), 14 + only.size() + 4 + 4 + DOC_DATA_HEADER_SIZE + 2);
    const auto* block = static_cast<const uint8_t*>(out.Lock());
    EXPECT_EQ(U16At(block + out.Size() - 2), 0);
}

// A text block must be exactly as long as its headers say: one byte more or less is refused, and
// so is an empty list. In the first bad list the good block comes first, so checking only the
// first block would not be enough.
TEST(ResultBlock, BlocksThatDoNotHoldTogetherAreAnInternalError) {
    const Bytes good = CHostBlockBuilder::Paragraphs(u"a\n").Build().bytes;
    Bytes longer = good;
    longer.push_back(0);  // a byte its headers do not count
    const Bytes shorter(good.begin(), good.end() - 1);
    const TextBlockList none;
    const TextBlockList withLonger = PiecesOf({good, longer});
    const TextBlockList withShorter = PiecesOf({shorter});
    const CDocData data;
    // Holds a reference to its list, so the lists must be named variables that outlive the table.
    struct Case {
        const char* what;
        const TextBlockList& blocks;
    };
    const Case cases[] = {
        {"no text block", none},
        {"a block longer than its headers say", withLonger},
        {"a block cut short", withShorter},
    };
    for (const Case& c : cases) {
        CGlobalMem out;
        EXPECT_EQ(WriteCode({c.blocks, data, {}}, out), err::ERR_GENERIC) << c.what;
        // After a failure the output holds nothing, not even a header.
        EXPECT_TRUE(out.IsEmpty()) << c.what;
    }
}

}  // namespace
}  // namespace flt::imp
