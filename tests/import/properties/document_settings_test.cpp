/*
 * Parses small w:settings documents and checks the values that end up in FI_DOCUMENT_SETTINGS.
 * Read wraps the given child elements in a root of the chosen namespace, runs the reader over them
 * and returns the filled settings by value. MappedSlots goes one step further and applies a parsed
 * colour mapping to a theme, so the colour tests look at the result of the copies and not at the
 * parsed attributes. The engine, settings and theme are local to each call, so no test depends on
 * another.
 */
#include "import/properties/document_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "hostdoc/format/host_records.h"
#include "import/properties/properties_test_support.h"

namespace flt::imp {
namespace {

constexpr std::string_view TRANSITIONAL = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view STRICT = "http://purl.oclc.org/ooxml/wordprocessingml/main";

// The namespace URI alone makes the document strict or transitional, so a test can feed the same
// children to both.
FI_DOCUMENT_SETTINGS Read(std::string_view children, std::string_view ns = TRANSITIONAL) {
    const std::string xml =
        "<w:settings xmlns:w=\"" + std::string(ns) + "\">" + std::string(children) + "</w:settings>";
    FI_DOCUMENT_SETTINGS settings;
    xml::CSaxEngine engine;
    CSettingsReader reader(engine, settings);
    // The reader writes into `settings` while the parse runs, so the result is complete only once
    // this call has returned.
    test::ParseWith(engine, reader.RootHandler(), xml);
    return settings;
}

constexpr uint32_t BOTH_BORDERS = PAGE_BORDER_AROUND_HEADER | PAGE_BORDER_AROUND_FOOTER;

TEST(DocumentSettings, ValuesAndTheirDefaults) {
    struct Case {
        const char* children;
        uint32_t tabInterval;
        bool evenAndOdd;
        uint32_t borderFlags;
    };
    // A bare number is taken as it stands and a unit is converted to twentieths of a point: 0.5in
    // is half of 1440, so 720. 576.4 loses its fraction, and an unreadable measure leaves the
    // default. An on/off element without w:val counts as on, and each border element that is on
    // removes its own bit from the two set by default.
    const Case cases[] = {
        {"", DEFAULT_TAB_INTERVAL, false, BOTH_BORDERS},
        {R"(<w:defaultTabStop w:val="708"/>)", 708, false, BOTH_BORDERS},
        {R"(<w:defaultTabStop w:val="0.5in"/>)", 720, false, BOTH_BORDERS},
        {R"(<w:defaultTabStop w:val="576.4"/>)", 576, false, BOTH_BORDERS},
        {R"(<w:defaultTabStop w:val="wide"/>)", DEFAULT_TAB_INTERVAL, false, BOTH_BORDERS},
        {R"(<w:evenAndOddHeaders/>)", DEFAULT_TAB_INTERVAL, true, BOTH_BORDERS},
        {R"(<w:evenAndOddHeaders w:val="0"/>)", DEFAULT_TAB_INTERVAL, false, BOTH_BORDERS},
        {R"(<w:bordersDoNotSurroundHeader/>)", DEFAULT_TAB_INTERVAL, false, PAGE_BORDER_AROUND_FOOTER},
        {R"(<w:bordersDoNotSurroundHeader w:val="off"/>)", DEFAULT_TAB_INTERVAL, false, BOTH_BORDERS},
        {R"(<w:bordersDoNotSurroundFooter w:val="true"/>)", DEFAULT_TAB_INTERVAL, false, PAGE_BORDER_AROUND_HEADER},
    };
    for (const Case& c : cases) {
        const FI_DOCUMENT_SETTINGS settings = Read(c.children);
        EXPECT_EQ(settings.defaultTabInterval, c.tabInterval) << c.children;
        EXPECT_EQ(settings.evenAndOddHeaders, c.evenAndOdd) << c.children;
        EXPECT_EQ(settings.PageBorderFlags(), c.borderFlags) << c.children;
    }
}

TEST(DocumentSettings, StrictSettingsReadLikeTransitionalOnes) {
    const FI_DOCUMENT_SETTINGS settings =
        Read(R"(<w:defaultTabStop w:val="360"/><w:evenAndOddHeaders/><w:bordersDoNotSurroundFooter/>)", STRICT);
    EXPECT_EQ(settings.defaultTabInterval, 360u);
    EXPECT_TRUE(settings.evenAndOddHeaders);
    EXPECT_EQ(settings.PageBorderFlags(), PAGE_BORDER_AROUND_HEADER);
}

TEST(DocumentSettings, CompatibilityOptionsOnlyInTransitional) {
    constexpr std::string_view COMPAT =
        R"(<w:compat><w:doNotUseHTMLParagraphAutoSpacing/><w:noTabHangInd/><w:noExtraLineSpacing/></w:compat>)";
    // The two checked flags start from opposite defaults: the first is false until its element
    // sets it, the second is true until w:noTabHangInd clears it. In a strict document the whole
    // w:compat element has no effect, so both keep their defaults.
    const FI_DOCUMENT_SETTINGS transitional = Read(COMPAT);
    EXPECT_TRUE(transitional.ignoreHtmlAutoSpacing);
    EXPECT_FALSE(transitional.leftIndentAddsTabStop);
    const FI_DOCUMENT_SETTINGS strict = Read(COMPAT, STRICT);
    EXPECT_FALSE(strict.ignoreHtmlAutoSpacing);
    EXPECT_TRUE(strict.leftIndentAddsTabStop);
    const FI_DOCUMENT_SETTINGS off = Read(R"(<w:compat><w:noTabHangInd w:val="0"/></w:compat>)");
    EXPECT_TRUE(off.leftIndentAddsTabStop);
}

using SlotColors = std::array<vocab::Colorref, vocab::ValueList<vocab::SchemeColor>::COUNT>;

// Each slot of the theme holds a colour of its own number, so that a copy shows where it came
// from.
SlotColors MappedSlots(std::string_view attributes) {
    const FI_DOCUMENT_SETTINGS settings = Read("<w:clrSchemeMapping " + std::string(attributes) + "/>");
    CTheme theme;
    const auto slot = [](size_t i) { return static_cast<vocab::SchemeColor>(i); };
    SlotColors colors{};
    // All slots are filled before the mapping runs, since a copy may read any of them.
    for (size_t i = 0; i < colors.size(); ++i) theme.Color(slot(i)).SetColor(static_cast<vocab::Colorref>(i));
    settings.ApplyColorMapping(theme);
    for (size_t i = 0; i < colors.size(); ++i) colors[i] = theme.Color(slot(i)).Color();
    return colors;
}

TEST(DocumentSettings, ColorMappingCopiesWholeSlotsInOrder) {
    // The expected numbers are the slot indexes of the sources: bg1 is slot 6 and takes 8 from
    // dark1, t1 is slot 15 and takes 12 from light1. Slot 7 is not mapped and keeps its own 7.
    SlotColors slots = MappedSlots(R"(w:bg1="dark1" w:t1="light1")");
    EXPECT_EQ(slots[6], 8u);
    EXPECT_EQ(slots[15], 12u);
    EXPECT_EQ(slots[7], 7u);
    slots = MappedSlots(R"(w:t1="accent1")");
    EXPECT_EQ(slots[15], 0u);
    slots = MappedSlots(R"(w:t1="purple" w:bg2="dark2" w:other="light1")");
    EXPECT_EQ(slots[15], 15u);  // a name outside the table changes nothing
    EXPECT_EQ(slots[7], 9u);
    // A later copy sees an earlier one: accent1 takes dark1, then hyperlink takes accent1.
    slots = MappedSlots(R"(w:accent1="dark1" w:hyperlink="accent1")");
    EXPECT_EQ(slots[0], 8u);
    // Hyperlink ends with 8 and not with accent1's starting 0, so changing the order of the copies
    // would change the result.
    EXPECT_EQ(slots[11], 8u);
}

}  // namespace
}  // namespace flt::imp
