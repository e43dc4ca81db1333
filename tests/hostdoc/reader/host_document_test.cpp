/*
 * Checks that a host block is opened only with a plausible head, and where an export package is to
 * go. A small valid document is built, one head field is overwritten, and OpenCode reports the
 * error code that opening the result gives. The choice of output is tested separately and needs no
 * document.
 */
#include "hostdoc/reader/host_document.h"

#include <gtest/gtest.h>

#include "hostdoc/reader/reader_test_support.h"
#include "support/host_block_builder.h"

namespace flt {
namespace {

using test::CodeOf;

test::Bytes OneBlockDocument() {
    return test::CHostDocumentBuilder().Block(test::CHostBlockBuilder::Paragraphs(u"Hi").Build()).Build().bytes;
}

int32_t OpenCode(const test::Bytes& bytes) {
    // The block is declared before the document, so its memory outlives the document opened on it.
    const test::CTestGlobal block(bytes);
    CHostDocument document;
    return CodeOf([&] { document.OpenHostDocument(block.Handle()); });
}

TEST(HostDocument, OpensAHostBlockAndKeepsItsHead) {
    const test::Bytes bytes = OneBlockDocument();
    const test::CTestGlobal block(bytes);
    CHostDocument document;
    document.OpenHostDocument(block.Handle());
    EXPECT_EQ(document.Bytes().size(), bytes.size());
    EXPECT_EQ(test::Field(document.Header().textBlockCount), 1);
    // The builder puts the first text block directly behind the head, so its offset equals the
    // head's size.
    EXPECT_EQ(test::Field(document.Header().firstTextBlock), sizeof(FH_RESULT_HEADER));
}

TEST(HostDocument, RefusesABadHead) {
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
        size_t width;
        int32_t code;
    };
    // The offsets are checked at both ends: 13 still lies inside the head and 0xFFFFFFF0 far
    // behind the block. The last case sets just the object count, which leaves the record offset
    // at 0.
    const Case cases[] = {
        {"version", 0, 1700, 2, err::ERR_INTERFACE_VERSION},
        {"no text block", 2, 0, 2, err::ERR_BAD_PARAMETER},
        {"first block inside the head", 4, 13, 4, err::ERR_BAD_PARAMETER},
        {"first block beyond", 4, 0xFFFFFFF0, 4, err::ERR_BAD_PARAMETER},
        {"object records beyond", 8, 1, 2, err::ERR_BAD_PARAMETER},  // count 1 at offset 0
    };
    for (const Case& c : cases) {
        test::Bytes bytes = OneBlockDocument();
        // Two-byte fields need a two-byte write. Four bytes at offset 0 would also clear the text
        // block count at offset 2, and the version case would then test two faults at once.
        if (c.width == 2) {
            test::PutAt(bytes, c.offset, static_cast<uint16_t>(c.value));
        } else {
            test::PutAt(bytes, c.offset, c.value);
        }
        EXPECT_EQ(OpenCode(bytes), c.code) << c.what;
    }
    // A block of zeros as long as the head gives the parameter error, not the version error.
    EXPECT_EQ(OpenCode(test::Bytes(sizeof(FH_RESULT_HEADER), 0)), err::ERR_BAD_PARAMETER);
    CHostDocument document;
    EXPECT_EQ(CodeOf([&] { document.OpenHostDocument(nullptr); }), err::ERR_BAD_PARAMETER);
}

TEST(HostDocument, ThePackageGoesToTheFileOrToAWritableCell) {
    QV_HGLOBAL cell = nullptr;
    // With a file handle the missing memory cell does not matter; with QV_NO_FILE the cell is the
    // one place left for the package, so a null cell is a write error.
    EXPECT_EQ(CheckExportOutput(3, nullptr), ExportOutput::file);
    EXPECT_EQ(CheckExportOutput(QV_NO_FILE, &cell), ExportOutput::memory);
    EXPECT_EQ(CodeOf([] { CheckExportOutput(QV_NO_FILE, nullptr); }), err::ERR_WRITE);
}

}  // namespace
}  // namespace flt
