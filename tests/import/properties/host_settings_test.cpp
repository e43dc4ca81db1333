/*
 * Covers both directions of the host settings record: CHostSettingsIn takes values out of it, and
 * CHostSettingsOut puts page values and text blocks into it. On the way out, the title and
 * property blocks are made first and Commit then writes the record, handing over the blocks that
 * the option bits ask for. Blocks that are not handed over stay with the CHostSettingsOut object
 * and go when it does. The tests wrap the handles they receive in CGlobalBlock to read the
 * contents back.
 */
#include "import/properties/host_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/error.h"
#include "core/xml/reader/sax_engine.h"
#include "import/properties/document_properties.h"
#include "platform/test_pages.h"
#include "support/docx_builder.h"

namespace flt::imp {
namespace {

// Fields of the packed settings record, copied out before gtest binds references to them.
template <class T>
T Copy(T value) {
    return value;
}

using flt::test::CGlobalBlock;

const char16_t FIRST[] = u"C:\\docs\\";
const char16_t EMPTY[] = u"";
const auto* AsHost(const char16_t* text) { return reinterpret_cast<const uint16_t*>(text); }

std::u16string UnitsOf(const CGlobalBlock& block) {
    const std::vector<uint8_t> bytes = block.Bytes();
    // The length comes from the block's size and not from a terminator, so embedded and trailing
    // zeros stay visible to the comparisons. A block of 12 bytes gives 6 units.
    std::u16string units(bytes.size() / sizeof(char16_t), u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * sizeof(char16_t));
    return units;
}

TEST(HostSettingsIn, ValuesTakenFromTheRecord) {
    test::CTestPages pages(1);
    ASSERT_TRUE(pages.IsMapped() && pages.SetAccess(0, test::PageAccess::none));
    FH_HOST_SETTINGS record{};
    record.version = 1801;
    record.location = AsHost(FIRST);
    record.base_location = AsHost(EMPTY);
    // The pointer leads to a page without any access; the read has to go on and leave the third
    // location empty.
    record.third_location = reinterpret_cast<const uint16_t*>(pages.Page(0));  // unreadable
    record.options = QV_OPT_TITLE_BLOCK | QV_OPT_PROPERTY_BLOCK;
    record.memory_length = 4096;
    CHostSettingsIn settings;
    settings.Read(&record);
    EXPECT_EQ(settings.Version(), std::optional<uint16_t>(1801));
    EXPECT_EQ(settings.Locations().first, FIRST);
    EXPECT_TRUE(settings.Locations().second.empty());
    EXPECT_TRUE(settings.Locations().third.empty());
    EXPECT_TRUE(settings.HasOption(QV_OPT_PROPERTY_BLOCK));
    EXPECT_FALSE(settings.HasOption(QV_OPT_HOST_HYPERLINKS));
    EXPECT_EQ(settings.MemoryLength(), std::optional<uint32_t>(4096));

    FH_HOST_SETTINGS zeroed{};
    CHostSettingsIn defaults;
    defaults.Read(&zeroed);
    EXPECT_FALSE(defaults.Version().has_value());  // 0 asks for no other version
    EXPECT_FALSE(defaults.MemoryLength().has_value());
}

TEST(HostSettingsIn, ARecordThatCannotBeWrittenBackIsRefused) {
    test::CTestPages pages(1);
    ASSERT_TRUE(pages.IsMapped());
    auto* record = reinterpret_cast<FH_HOST_SETTINGS*>(pages.Page(0));
    std::memset(record, 0, sizeof(*record));
    // The access changes only after the memset, which needs a writable page. The record stays
    // readable, so it is the missing write access that leads to the error.
    ASSERT_TRUE(pages.SetAccess(0, test::PageAccess::readOnly));
    CHostSettingsIn settings;
    try {
        settings.Read(record);
        ADD_FAILURE() << "a read-only record was taken";
    } catch (const err::CError& error) {
        EXPECT_EQ(error.Code(), err::ERR_BAD_PARAMETER);
    }
}

TEST(HostSettingsOut, PageValuesAndBlocksPassToTheHost) {
    FH_HOST_SETTINGS record{};
    // A nonzero start value shows that Commit writes a zero here and does not merely leave the
    // field alone.
    record.reserved_36 = 7;
    CHostSettingsOut out;
    out.MakeTitleBlock(u"Title");
    out.MakePropertyBlock({u"2016-07-22T10:30:00", u"", u"Ann", u"", u"Writer", u"a\tb"});
    // The four margins all differ, in the order left, top, right, bottom, so two swapped fields
    // would show up.
    const HOST_PAGE_VALUES page{12240, 15840, 1800, 1440, 1700, 1400, 0x00FF00};
    out.Commit(record, QV_OPT_TITLE_BLOCK | QV_OPT_PROPERTY_BLOCK, page);
    EXPECT_EQ(Copy(record.page_width), 12240u);
    EXPECT_EQ(Copy(record.page_height), 15840u);
    EXPECT_EQ(Copy(record.margin_left), 1800);
    EXPECT_EQ(Copy(record.margin_top), 1440);
    EXPECT_EQ(Copy(record.margin_right), 1700);
    EXPECT_EQ(Copy(record.margin_bottom), 1400);
    EXPECT_EQ(Copy(record.page_color), 0x00FF00u);
    EXPECT_EQ(Copy(record.reserved_36), 0u);
    // After Commit the record holds the handles, and both option bits were passed, so both blocks
    // are there to be taken over.
    const CGlobalBlock title = CGlobalBlock::Adopt(record.title);
    const CGlobalBlock properties = CGlobalBlock::Adopt(record.properties);
    EXPECT_EQ(UnitsOf(title), std::u16string(u"Title\0", 6));
    // Each of the six strings is followed by a zero, and one more zero closes the list: 20 + 1 + 4
    // + 1 + 7 + 4 + 1 = 38 units. The length is given explicitly because a plain literal would end
    // at its first zero.
    EXPECT_EQ(UnitsOf(properties), std::u16string(u"2016-07-22T10:30:00\0\0Ann\0\0Writer\0a\tb\0\0", 38));
}

TEST(HostSettingsOut, NoPropertiesStillGiveSevenTerminators) {
    xml::CSaxEngine engine;
    // Nothing is parsed into this object, so its strings are all empty. The property block still
    // exists and holds six terminators plus the closing one, while an empty title gives no block
    // at all.
    const CDocumentProperties nothingRead(engine);
    FH_HOST_SETTINGS record{};
    CHostSettingsOut out;
    out.MakeTitleBlock(u"");
    out.MakePropertyBlock(nothingRead.HostStrings());
    out.Commit(record, QV_OPT_TITLE_BLOCK | QV_OPT_PROPERTY_BLOCK, HOST_PAGE_VALUES{});
    EXPECT_EQ(Copy(record.title), nullptr);  // no title, no block
    const CGlobalBlock properties = CGlobalBlock::Adopt(record.properties);
    EXPECT_EQ(UnitsOf(properties), std::u16string(7, u'\0'));
}

TEST(HostSettingsOut, BlocksStayWithTheFilterUnlessTheOptionAsks) {
    FH_HOST_SETTINGS record{};
    // The address only serves as a recognisable handle value belonging to the host and is never
    // followed.
    int hostsOwn = 0;
    record.title = &hostsOwn;
    record.properties = &hostsOwn;
    {
        // The inner scope destroys `out` before the checks, which shows that the record does not
        // point at blocks that went with it.
        CHostSettingsOut out;
        out.MakeTitleBlock(u"Title");
        out.MakePropertyBlock({});
        out.Commit(record, 0, HOST_PAGE_VALUES{});
    }  // the blocks it made are freed with it
    EXPECT_EQ(Copy(record.title), &hostsOwn);
    EXPECT_EQ(Copy(record.properties), &hostsOwn);
}

}  // namespace
}  // namespace flt::imp
