// The example host's file handling: what it promises its user is that a failed write leaves no
// new file and an existing one as it was.
#include "../files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qvdox {
namespace {

namespace fs = std::filesystem;

// Runs WriteWholeFile and ReadWholeFile against real files in a temporary directory named after
// the running test. The fixture clears and recreates that directory before each test and removes
// it afterwards. Both functions return a CFileProblem that converts to true on failure, so
// EXPECT_FALSE around a call means it succeeded.
class QvdoxFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / (std::string("qvdox-files-") + test->name());
        // Leftovers of an interrupted run would upset EntryCount, so they go first.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // The empty braces become the end iterator. The walk does not descend, so a subdirectory
    // counts as one entry whatever it holds.
    size_t EntryCount() const { return static_cast<size_t>(std::distance(fs::directory_iterator(m_dir), {})); }

    fs::path m_dir;
};

// The NUL, 0xFF and line-end bytes would expose string handling that stops early or text-mode
// translation.
const std::vector<uint8_t> BYTES = {'P', 'K', 0, 0xFF, '\n', '\r'};

TEST_F(QvdoxFiles, WritesNewAndReplacesExistingFilesLeavingNothingElse) {
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "existing file" : "new file");
        const fs::path target = m_dir / "out.docx";
        // 27 bytes against the 6 of BYTES, so an old tail left behind would show in the
        // comparison.
        if (exists) Put(target, "an older and longer content");
        EXPECT_FALSE(WriteWholeFile(target, BYTES));
        EXPECT_EQ(Contents(target), std::string(BYTES.begin(), BYTES.end()));
        EXPECT_EQ(EntryCount(), 1u);  // no temporary file is left beside it
    }
}

TEST_F(QvdoxFiles, AFailedWriteLeavesTheTargetAsItWas) {
    // A directory in the target's place cannot be replaced by a file.
    const fs::path occupied = m_dir / "occupied";
    fs::create_directory(occupied);
    Put(occupied / "inside", "kept");
    const CFileProblem problem = WriteWholeFile(occupied, BYTES);
    EXPECT_TRUE(problem);
    EXPECT_FALSE(problem.outOfMemory);
    EXPECT_EQ(Contents(occupied / "inside"), "kept");
    // Just "occupied" itself; a leftover temporary file would make it 2.
    EXPECT_EQ(EntryCount(), 1u);

    // A missing parent directory is a failure too, and is not created.
    EXPECT_TRUE(WriteWholeFile(m_dir / "missing" / "out.docx", BYTES));
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
}

TEST_F(QvdoxFiles, ReadsAWholeFileIntoAHostBlock) {
    const fs::path input = m_dir / "in.docx";
    Put(input, std::string(BYTES.begin(), BYTES.end()));
    CHostBlock block;
    ASSERT_FALSE(ReadWholeFile(input, block));
    const CLockedBytes bytes(block.Handle());
    ASSERT_TRUE(bytes.IsUsable());
    EXPECT_EQ(std::vector<uint8_t>(bytes.Bytes().begin(), bytes.Bytes().end()), BYTES);

    for (const fs::path& unreadable : {m_dir / "absent.docx", m_dir}) {
        SCOPED_TRACE(unreadable.string());
        CHostBlock untouched;
        const CFileProblem problem = ReadWholeFile(unreadable, untouched);
        EXPECT_TRUE(problem);
        EXPECT_FALSE(problem.outOfMemory);
        EXPECT_TRUE(untouched.IsEmpty());
    }
}

TEST_F(QvdoxFiles, ReadsAnEmptyFileAsAnEmptyBlock) {
    const fs::path input = m_dir / "empty.docx";
    Put(input, "");
    CHostBlock block;
    ASSERT_FALSE(ReadWholeFile(input, block));
    // IsEmpty means that no block is held, as after a failed read; here a block exists and has
    // zero bytes.
    EXPECT_FALSE(block.IsEmpty());
    EXPECT_TRUE(CLockedBytes(block.Handle()).Bytes().empty());
}

}  // namespace
}  // namespace qvdox
