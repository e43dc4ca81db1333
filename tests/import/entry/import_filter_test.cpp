/*
 * Checks the start of an import by CFImport: which interface versions Init accepts, which of
 * several sources becomes the package, and which input it refuses. RunInit turns one attempt into
 * an InitOutcome, so most tests state a request and compare the code, cell, version or bytes that
 * come back. The last test calls Init directly because it needs a null result cell.
 */
#include "import/import_filter.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/error.h"
#include "hostdoc/format/host_records.h"
#include "platform/test_files.h"
#include "support/docx_builder.h"

namespace flt::imp {
namespace {

using flt::test::CDocxBuilder;
using flt::test::CGlobalBlock;
using Bytes = std::vector<uint8_t>;

const Bytes PACKAGE = CDocxBuilder::WithDocument(flt::test::DocumentXml("<w:p/>")).Build();

struct InitOutcome {
    int32_t code = 0;
    uintptr_t cell = 0;
    uint16_t version = 0;
    Bytes packageBytes;
};

// The cell works both ways: it carries the requested version in and is read back after Init
// through the same address. When Init throws a CError, its code is kept while version and bytes
// stay at their defaults, so refusals and successes can be compared alike.
InitOutcome RunInit(uintptr_t requested, QV_HGLOBAL package, QV_FILE file, const void* bytes,
                    FH_HOST_SETTINGS* settings = nullptr) {
    InitOutcome outcome;
    outcome.cell = requested;
    CFImport import(package, file, bytes, &outcome.cell, settings, 0);
    try {
        import.Init();
        outcome.version = import.Version();
        outcome.packageBytes.assign(import.PackageBytes().begin(), import.PackageBytes().end());
    } catch (const err::CError& error) {
        outcome.code = error.Code();
    }
    return outcome;
}

TEST(ImportInit, VersionsAndTheResultCell) {
    CGlobalBlock block(PACKAGE);
    struct Case {
        const char* what;
        uintptr_t cell;
        uint16_t settingsVersion;
        int32_t code;
    };
    // A non-zero version in the settings replaces the one in the cell: 1700 with 1800 in the
    // settings passes, 1800 with 1799 fails. A zero there leaves the choice to the cell.
    const Case cases[] = {
        {"the version produced", 1800, 0, 0},
        {"a newer host gets 1800", 1801, 0, 0},
        {"only the low 16 bits ask", 0xABCD0000u | 1800u, 0, 0},
        {"an older host gets nothing", 1799, 0, err::ERR_INTERFACE_VERSION},
        {"the settings record asks for 1800", 1700, 1800, 0},
        {"the settings record asks for too old a version", 1800, 1799, err::ERR_INTERFACE_VERSION},
    };
    for (const Case& c : cases) {
        FH_HOST_SETTINGS settings{};
        settings.version = c.settingsVersion;
        const InitOutcome outcome = RunInit(c.cell, block.Handle(), QV_NO_FILE, nullptr, &settings);
        EXPECT_EQ(outcome.code, c.code) << c.what;
        EXPECT_EQ(outcome.cell, 0u) << c.what;  // no result yet, whatever happens
        if (c.code == 0) {
            EXPECT_EQ(outcome.version, HOST_INTERFACE_VERSION) << c.what;
        }
    }
}

TEST(ImportInit, TheFirstSourceGivenIsThePackage) {
    CGlobalBlock block(PACKAGE);
    test::CTempFile file;  // empty: it would fail if it were read
    const Bytes junk(100, 'j');
    EXPECT_EQ(RunInit(1800, block.Handle(), file.Handle(), junk.data()).packageBytes, PACKAGE);
    const InitOutcome fromFile = RunInit(1800, nullptr, file.Handle(), PACKAGE.data());
    EXPECT_EQ(fromFile.code, err::ERR_BAD_PARAMETER);  // the empty file, not the good bytes
    FH_HOST_SETTINGS settings{};
    // A bare pointer carries no size, so the settings record has to supply it.
    settings.memory_length = static_cast<uint32_t>(PACKAGE.size());
    EXPECT_EQ(RunInit(1800, nullptr, QV_NO_FILE, PACKAGE.data(), &settings).packageBytes, PACKAGE);
    // With no block, no file and no bytes the outcome is a read error, not a bad parameter.
    EXPECT_EQ(RunInit(1800, nullptr, QV_NO_FILE, nullptr).code, err::ERR_READ);
}

TEST(ImportInit, InputThatIsNoPackageIsRefused) {
    const Bytes notZip(300, 'x');
    FH_HOST_SETTINGS settings{};
    settings.memory_length = static_cast<uint32_t>(notZip.size());
    EXPECT_EQ(RunInit(1800, nullptr, QV_NO_FILE, notZip.data(), &settings).code, err::ERR_BAD_PARAMETER);
}

TEST(ImportInit, AResultCellThatCannotBeWrittenIsRefused) {
    CGlobalBlock block(PACKAGE);
    CFImport import(block.Handle(), QV_NO_FILE, nullptr, nullptr, nullptr, 0);
    try {
        import.Init();
        ADD_FAILURE() << "no result cell was accepted";
    } catch (const err::CError& error) {
        EXPECT_EQ(error.Code(), err::ERR_BAD_PARAMETER);
    }
}

}  // namespace
}  // namespace flt::imp
