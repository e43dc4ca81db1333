/*
 * Checks the exchange of settings with the host: WriteBackSettings copies page values into the
 * settings record and, where the options ask for it, hands over memory blocks with the title and
 * the property strings. ReadTitleBlock and ReadPropertyStringBlock go the other way and must stay
 * within the size of the block they get. They tell a text that is given but empty from one that is
 * not given.
 */
#include "hostdoc/document/host_settings.h"

#include <gtest/gtest.h>

#include <cstring>

#include "hostdoc/format/host_bytes.h"

namespace flt {
namespace {

using test::Bytes;
using test::CByteWriter;

// The memory stays with the holder, so the handle is good while the holder lives and until it
// allocates again.
platform::GlobalHandle BlockOf(const Bytes& bytes, CGlobalMem& holder) {
    std::memcpy(holder.AllocateAndGetPointer(bytes.size()), bytes.data(), bytes.size());
    holder.Unlock();
    return holder.Handle();
}

// Takes over ownership of the block, so a handle can be read this way once. The result spans the
// whole block, terminators included.
std::u16string UnitsOf(platform::GlobalHandle handle) {
    CGlobalMem holder;
    holder.Attach(handle, GlobalOwnership::owned);
    return std::u16string(static_cast<const char16_t*>(holder.GetPointer()), holder.Size() / 2);
}

TEST(HostSettings, WriteBackCarriesPageValuesAndHandsOverTheBlocksAsked) {
    CDocData doc;
    doc.SetPageSize(11906, 16838);
    doc.SetMargins(40000, 720, 0, 1440);
    doc.SetPageColor(0x123456);
    doc.SetTitle(u"Tea");
    const PropertyStrings properties{u"2024-01-02T03:04:05", u"", u"Ann", u"S", u"App", u"k1\tk2"};

    FH_HOST_SETTINGS settings{};
    // A leftover value, to show that writing back clears the field.
    settings.reserved_36 = 7;
    WriteBackSettings(settings, QV_OPT_TITLE_BLOCK | QV_OPT_PROPERTY_BLOCK, doc, properties);
    EXPECT_EQ(settings.page_width, 11906u);
    EXPECT_EQ(settings.page_height, 16838u);
    EXPECT_EQ(settings.margin_left, 32767);  // held to the signed field
    EXPECT_EQ(settings.margin_top, 720);
    EXPECT_EQ(settings.margin_bottom, 1440);
    EXPECT_EQ(settings.page_color, 0x123456u);
    EXPECT_EQ(settings.reserved_36, 0u);
    EXPECT_EQ(UnitsOf(settings.title), std::u16string(u"Tea\0", 4));
    // Each string ends with a zero, also the empty one, and one more zero closes the block: 20 + 1
    // + 4 + 2 + 4 + 6 + 1 = 38 units. The length is spelled out because the literal contains
    // zeros.
    const std::u16string expected(u"2024-01-02T03:04:05\0\0Ann\0S\0App\0k1\tk2\0\0", 38);
    EXPECT_EQ(UnitsOf(settings.properties), expected);
}

TEST(HostSettings, WithoutTheOptionsTheHandlesStayAndWithoutTitleTheTitleHandleIsZero) {
    CDocData doc;
    FH_HOST_SETTINGS settings{};
    // A marker that is compared but not used as memory.
    auto* const untouched = reinterpret_cast<QV_HGLOBAL>(uintptr_t{0x1234});
    settings.title = untouched;
    settings.properties = untouched;
    // Handles are copied out first: the record is packed, so they need not be aligned.
    WriteBackSettings(settings, 0, doc, {});
    QV_HGLOBAL title = settings.title;
    QV_HGLOBAL properties = settings.properties;
    EXPECT_EQ(title, untouched);
    EXPECT_EQ(properties, untouched);

    WriteBackSettings(settings, QV_OPT_TITLE_BLOCK | QV_OPT_PROPERTY_BLOCK, doc, {});
    title = settings.title;
    EXPECT_EQ(title, nullptr);
    // Six empty strings leave six terminators and the closing zero.
    EXPECT_EQ(UnitsOf(settings.properties), std::u16string(7, u'\0'));
}

TEST(HostSettings, TitleBlockIsReadWithinItsSize) {
    struct Case {
        Bytes bytes;
        std::optional<std::u16string> title;
    };
    // The size decides about an empty title: 2 bytes count as none given, 4 bytes as an empty one.
    const Case cases[] = {
        {CByteWriter().Text(u"Tea").Take(), u"Tea"},
        {CByteWriter().Text(u"").U16(0).Take(), u""},  // bigger than a lone terminator: given, empty
        {CByteWriter().Text(u"").Take(), std::nullopt},
        {CByteWriter().U16(u'a').U16(u'b').Take(), std::nullopt},  // no terminator inside the block
    };
    for (const Case& c : cases) {
        CGlobalMem holder;
        EXPECT_EQ(ReadTitleBlock(BlockOf(c.bytes, holder)), c.title) << c.bytes.size();
    }
    EXPECT_EQ(ReadTitleBlock(nullptr), std::nullopt);
}

TEST(HostSettings, PropertyBlockIsReadUpToItsFirstUnterminatedString) {
    CGlobalMem holder;
    // Six terminated strings suffice; the extra closing zero that writing adds is not needed for
    // reading.
    const Bytes six = CByteWriter().Text(u"c").Text(u"m").Text(u"").Text(u"s").Text(u"a").Text(u"k").Take();
    const ReadPropertyStrings full = ReadPropertyStringBlock(BlockOf(six, holder));
    EXPECT_EQ(full[static_cast<size_t>(PropertyString::created)], u"c");
    EXPECT_EQ(full[static_cast<size_t>(PropertyString::creator)], u"");
    EXPECT_EQ(full[static_cast<size_t>(PropertyString::keywords)], u"k");

    // Strings ahead of the unterminated one are kept, and from index 2 on nothing is given, which
    // differs from the empty creator above.
    const ReadPropertyStrings cut =
        ReadPropertyStringBlock(BlockOf(CByteWriter().Text(u"created").Text(u"m").U16(u'x').U16(u'y').Take(), holder));
    EXPECT_EQ(cut[0], u"created");
    EXPECT_EQ(cut[1], u"m");
    for (size_t i = 2; i < PROPERTY_STRING_COUNT; ++i) EXPECT_EQ(cut[i], std::nullopt) << i;

    const ReadPropertyStrings small = ReadPropertyStringBlock(BlockOf(CByteWriter().Text(u"abcdef").Take(), holder));
    EXPECT_EQ(small[0], std::nullopt);  // 14 bytes are ignored
}

}  // namespace
}  // namespace flt
