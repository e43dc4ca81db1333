/*
 * Checks how a settings record supplied by the host is turned into values the filter can query.
 * The tests fill an FH_HOST_SETTINGS, pass it to ReadHostSettings and then ask the accessors, with
 * test pages of restricted access standing behind pointers that must not bring the reader down.
 * Zero numbers come back as empty optionals, and a record that cannot be written raises an error.
 */
#include "import/properties/host_settings_reader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/error.h"
#include "platform/test_pages.h"

namespace flt::imp {
namespace {

const char16_t FIRST[] = u"C:\\docs\\";
const char16_t EMPTY[] = u"";
// The record declares its text as uint16_t, which has the same width as char16_t, so only the
// pointer type changes.
const auto* AsHost(const char16_t* text) { return reinterpret_cast<const uint16_t*>(text); }

TEST(HostSettingsReader, ValuesTakenFromTheRecord) {
    test::CTestPages pages(1);
    ASSERT_TRUE(pages.IsMapped() && pages.SetAccess(0, test::PageAccess::none));
    FH_HOST_SETTINGS record{};
    record.version = 1801;
    record.location = AsHost(FIRST);
    record.base_location = AsHost(EMPTY);
    // A location that cannot be read must come out as an empty string, just like the empty one
    // before it, and must not fail the whole read.
    record.third_location = reinterpret_cast<const uint16_t*>(pages.Page(0));  // unreadable
    record.options = QV_OPT_TITLE_BLOCK | QV_OPT_PROPERTY_BLOCK;
    record.memory_length = 4096;
    CHostSettingsReader settings;
    settings.ReadHostSettings(&record);
    EXPECT_EQ(settings.Version(), std::optional<uint16_t>(1801));
    EXPECT_EQ(settings.Locations().first, FIRST);
    EXPECT_TRUE(settings.Locations().second.empty());
    EXPECT_TRUE(settings.Locations().third.empty());
    EXPECT_TRUE(settings.HasOption(QV_OPT_PROPERTY_BLOCK));
    EXPECT_FALSE(settings.HasOption(QV_OPT_HOST_HYPERLINKS));
    EXPECT_EQ(settings.MemoryLength(), std::optional<uint32_t>(4096));

    FH_HOST_SETTINGS zeroed{};
    CHostSettingsReader defaults;
    defaults.ReadHostSettings(&zeroed);
    EXPECT_FALSE(defaults.Version().has_value());  // 0 asks for no other version
    EXPECT_FALSE(defaults.MemoryLength().has_value());
}

TEST(HostSettingsReader, TheReservedFieldBitIsClearedOnlyWithHostFields) {
    struct Case {
        uint32_t given;
        uint32_t kept;
    };
    // The reserved bit disappears only in the first row, where the host fields bit accompanies it.
    // With the title block bit it survives, and the host fields bit itself is kept in both rows
    // that have it.
    constexpr Case CASES[] = {
        {QV_OPT_HOST_FIELDS | QV_OPT_RESERVED_100000, QV_OPT_HOST_FIELDS},
        {QV_OPT_RESERVED_100000 | QV_OPT_TITLE_BLOCK, QV_OPT_RESERVED_100000 | QV_OPT_TITLE_BLOCK},
        {QV_OPT_HOST_FIELDS, QV_OPT_HOST_FIELDS},
    };
    for (const Case& c : CASES) {
        FH_HOST_SETTINGS record{};
        record.options = c.given;
        CHostSettingsReader settings;
        settings.ReadHostSettings(&record);
        EXPECT_EQ(settings.Options(), c.kept) << std::hex << c.given;
    }
}

TEST(HostSettingsReader, ARecordThatCannotBeWrittenBackIsRefused) {
    test::CTestPages pages(1);
    ASSERT_TRUE(pages.IsMapped());
    auto* record = reinterpret_cast<FH_HOST_SETTINGS*>(pages.Page(0));
    // The page has to be zeroed while it is still writable; after SetAccess this write would
    // fault.
    std::memset(record, 0, sizeof(*record));
    ASSERT_TRUE(pages.SetAccess(0, test::PageAccess::readOnly));
    CHostSettingsReader settings;
    try {
        settings.ReadHostSettings(record);
        ADD_FAILURE() << "a read-only record was taken";
    } catch (const err::CError& error) {
        EXPECT_EQ(error.Code(), err::ERR_BAD_PARAMETER);
    }
}

}  // namespace
}  // namespace flt::imp
