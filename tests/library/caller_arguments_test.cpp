// What the host hands in can be unusable in ways only its own process shows: file handles that
// refuse to read or write, and pointers into memory the filter may not touch. Each gives its
// stated code through the public entry points, and a failed call hands nothing out.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/global_memory.h"
#include "platform/test_files.h"
#include "platform/test_pages.h"
#include "qv_dox/filter.h"
#include "support/docx_builder.h"
#include "support/host_block_builder.h"

namespace flt::test {
namespace {

std::vector<uint8_t> SmallPackage() {
    return CDocxBuilder::WithDocument(DocumentXml("<w:p><w:r><w:t>Text</w:t></w:r></w:p>")).Build();
}

std::vector<uint8_t> SmallDocument() {
    return CHostDocumentBuilder().Block(CHostBlockBuilder::Paragraphs(u"x").Build()).Build().bytes;
}

std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A file the host opened for writing only cannot give the package: a failed read.
TEST(CallerFiles, ImportFromAHandleThatCannotReadGivesReadError) {
    const CDiskFile file("write_only.docx", AsText(SmallPackage()), FileAccess::writeOnly);
    ASSERT_TRUE(file.IsOpen());
    uintptr_t cell = QV_HOST_FORMAT_VERSION;
    EXPECT_EQ(QV_Import(nullptr, file.Handle(), nullptr, &cell, nullptr, 0), QV_ERR_READ);
    EXPECT_EQ(cell, 0u);
}

// A file opened for reading only cannot take the package: nothing is written or cut, and the
// size is not reported.
TEST(CallerFiles, ExportIntoAHandleThatCannotWriteGivesWriteError) {
    const std::string before = "host data that must stay";
    const CDiskFile file("read_only.docx", before, FileAccess::readOnly);
    ASSERT_TRUE(file.IsOpen());
    const CTestGlobal document(SmallDocument());
    uint32_t size = 0xABCDu;
    EXPECT_EQ(QV_Export(document.Handle(), file.Handle(), nullptr, nullptr, &size), QV_ERR_WRITE);
    EXPECT_EQ(size, 0xABCDu);
    EXPECT_EQ(file.Contents(), before);
}

// One page of each access, side by side; a pointer into each shows what the filter makes of it.
class CallerPointers : public ::testing::Test {
protected:
    static constexpr size_t READ_ONLY = 1;  // page 0 stays writable
    static constexpr size_t NO_ACCESS = 2;

    void SetUp() override {
        ASSERT_TRUE(m_pages.IsMapped());
        ASSERT_TRUE(m_pages.SetAccess(READ_ONLY, PageAccess::readOnly));
        ASSERT_TRUE(m_pages.SetAccess(NO_ACCESS, PageAccess::none));
    }

    // A cell at the start of page `index`; a writable one holds the host version first.
    template <class T>
    T* At(size_t index) const {
        return reinterpret_cast<T*>(m_pages.Page(index));
    }

    CTestPages m_pages{3};
};

// The result cell must be writable: without one the import cannot hand anything over.
TEST_F(CallerPointers, ImportWithoutAWritableResultCellIsRefused) {
    const std::vector<uint8_t> package = SmallPackage();
    FH_HOST_SETTINGS settings{};
    settings.memory_length = static_cast<uint32_t>(package.size());
    for (uintptr_t* cell : {static_cast<uintptr_t*>(nullptr), At<uintptr_t>(READ_ONLY), At<uintptr_t>(NO_ACCESS)}) {
        EXPECT_EQ(QV_Import(nullptr, QV_NO_FILE, package.data(), cell, &settings, 0), QV_ERR_BAD_PARAMETER) << cell;
    }
    EXPECT_EQ(*At<uintptr_t>(READ_ONLY), 0u) << "a read-only cell is left as it was";
}

// Package bytes the filter may not read are no package at all; a stated length that runs into
// such memory is not trusted, and the readable bytes are taken instead.
TEST_F(CallerPointers, ImportFromUnreadablePackageBytes) {
    uintptr_t cell = QV_HOST_FORMAT_VERSION;
    EXPECT_EQ(QV_Import(nullptr, QV_NO_FILE, At<uint8_t>(NO_ACCESS), &cell, nullptr, 0), QV_ERR_BAD_PARAMETER);
    EXPECT_EQ(cell, 0u);

    const std::vector<uint8_t> package = SmallPackage();
    ASSERT_LT(package.size(), CTestPages::PageSize());
    uint8_t* start = m_pages.PageEnd(READ_ONLY) - package.size();
    ASSERT_TRUE(m_pages.SetAccess(READ_ONLY, PageAccess::readWrite));
    std::memcpy(start, package.data(), package.size());
    ASSERT_TRUE(m_pages.SetAccess(READ_ONLY, PageAccess::readOnly));
    FH_HOST_SETTINGS settings{};
    settings.memory_length = static_cast<uint32_t>(package.size() + CTestPages::PageSize());
    cell = QV_HOST_FORMAT_VERSION;
    ASSERT_EQ(QV_Import(nullptr, QV_NO_FILE, start, &cell, &settings, 0), QV_OK);
    ASSERT_NE(cell, 0u);
    platform::FreeGlobal(reinterpret_cast<QV_HGLOBAL>(cell));
}

// In memory mode the package needs a writable handle cell; the size cell is optional, and an
// unwritable one is passed over.
TEST_F(CallerPointers, ExportPointersForThePackageAndItsSize) {
    const CTestGlobal document(SmallDocument());
    for (QV_HGLOBAL* out : {static_cast<QV_HGLOBAL*>(nullptr), At<QV_HGLOBAL>(READ_ONLY), At<QV_HGLOBAL>(NO_ACCESS)}) {
        uint32_t size = 0;
        EXPECT_EQ(QV_Export(document.Handle(), QV_NO_FILE, out, nullptr, &size), QV_ERR_WRITE) << out;
        EXPECT_EQ(size, 0u) << out;
    }
    for (uint32_t* size : {At<uint32_t>(READ_ONLY), At<uint32_t>(NO_ACCESS)}) {
        QV_HGLOBAL package = nullptr;
        ASSERT_EQ(QV_Export(document.Handle(), QV_NO_FILE, &package, nullptr, size), QV_OK) << size;
        EXPECT_NE(package, nullptr);
        platform::FreeGlobal(package);
    }
    EXPECT_EQ(*At<uint32_t>(READ_ONLY), 0u) << "a read-only size cell is left as it was";
}

}  // namespace
}  // namespace flt::test
